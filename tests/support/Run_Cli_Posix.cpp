#include "support/Run_Cli.h"

#include "support/Test_Support.h"

#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

Cli_Result Run_Tessavo_Cli(const std::vector<std::string>& args) {
    Cli_Result r;
    const char* cli = std::getenv("TESSAVO_CLI");
    if (!cli) {
        ADD_FAILURE() << "TESSAVO_CLI is not set";
        return r;
    }
    // Files, not pipes: a large output cannot block the child.
    Temp_Dir io;
    const std::string out = io / "out";
    const std::string err = io / "err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> all{cli};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, cli, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        ADD_FAILURE() << "cannot start " << cli;
        return r;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    r.Exit_Code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.Out = Read_Test_File(out);
    r.Err = Read_Test_File(err);
    return r;
}
