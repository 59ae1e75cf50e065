// Runs a program of ours without a shell and gives back its exit code and output.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Run_Captured points the child's stdout and stderr at two temporary files, waits for it to end,
// then reads both back through Slurp and deletes them. Because these are files and not pipes, a
// child with much output cannot block on a full pipe while the parent sits in waitpid.
extern char** environ;

struct Captured {
    // Stays -1 when a temporary file or the spawn fails, and is -1 too when a signal ended the
    // child; a normal exit gives 0 to 255.
    int exit_code = -1;
    std::string out;
    std::string err;
};

inline std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The command-line program under test, as the build names it to the tests
// (or found beside the other built programs).
inline std::string Cli_Path() {
    // TESSAVO_CLI wins over TESSAVO_TEST_BIN; with neither set the path is empty.
    if (const char* cli = std::getenv("TESSAVO_CLI"))
        return cli;
    if (const char* bin = std::getenv("TESSAVO_TEST_BIN"))
        return std::string(bin) + "/tessavo-cli";
    return "";
}

inline Captured Run_Captured(const std::string& program, const std::vector<std::string>& args) {
    char out_name[] = "/tmp/tessavo-out-XXXXXX";
    char err_name[] = "/tmp/tessavo-err-XXXXXX";
    const int out_fd = mkstemp(out_name);
    const int err_fd = mkstemp(err_name);
    Captured c;
    if (out_fd < 0 || err_fd < 0)
        return c;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out_fd, 1);
    posix_spawn_file_actions_adddup2(&actions, err_fd, 2);
    // These pointers borrow from program and args, so both must outlive the spawn.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        // A signal handler can interrupt waitpid with EINTR, so it is called again.
        while (waitpid(pid, &status, 0) < 0) {
        }
        c.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(out_fd);
    close(err_fd);
    c.out = Slurp(out_name);
    c.err = Slurp(err_name);
    unlink(out_name);
    unlink(err_name);
    return c;
}
