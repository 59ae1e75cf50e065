/*
 * Spawns the program with descriptors 1 and 2 opened on the two files, then blocks until it ends.
 */
#include "support/Run_Cli.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

bool Run_With_Output(const std::string& program, const std::vector<std::string>& args,
                     const std::string& out, const std::string& err, int& exit_code) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of all, which must not change before the spawn; the null
    // pointer marks the end.
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    // Exit status 3 gives 3; a child ended by a signal has no exit status and gives -1.
    exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
}
