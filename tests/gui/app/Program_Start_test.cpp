// The built program, started as a user starts it (offscreen), ends by itself
// right after its main window's first paint when TESSAVO_QUIT_AFTER_FIRST_PAINT
// is set: what the start-up benchmark relies on.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// The exit code, or -1 when the program did not end by itself within the bound.
int Run_Until_Exit(const std::vector<std::string>& env_changes, std::chrono::seconds bound) {
    // The changes in place of the variables of the same names.
    std::vector<std::string> env = env_changes;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool changed = false;
        for (const std::string& c : env_changes)
            changed = changed || entry.compare(0, c.find('=') + 1, c, 0, c.find('=') + 1) == 0;
        if (!changed)
            env.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = TESSAVO_GUI;
    char* argv[] = {program.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
        return -2;
    const auto deadline = std::chrono::steady_clock::now() + bound;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Program_Start, Ends_After_The_First_Paint_When_Told) {
    EXPECT_EQ(Run_Until_Exit({"QT_QPA_PLATFORM=offscreen", "TESSAVO_QUIT_AFTER_FIRST_PAINT=1"},
                             std::chrono::seconds(30)),
              0);
}

} // namespace
