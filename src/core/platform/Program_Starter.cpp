#include "core/platform/Program_Starter.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <thread>

extern char** environ;

namespace {

constexpr int Poll_Ms = 10;

// A child still running at the limit is reaped by a small thread of its own
// as soon as it ends, so no zombie is left and no SIGCHLD handler is needed
// (which could take children away from other parts of the program).
void Reap_Later(pid_t pid) {
    std::thread([pid] {
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

} // namespace

bool Posix_Program_Starter::Run_And_Wait(const std::string& program,
                                         const std::vector<std::string>& arguments, int limit_ms,
                                         const std::function<void(int)>& waiting) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    // No shell: the arguments reach the program exactly as split. The child
    // inherits the current folder and the environment.
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return false;

    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(Poll_Ms));
            return true;
        }
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - start)
                                 .count();
        if (elapsed >= limit_ms) {
            Reap_Later(pid);
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(Poll_Ms));
        if (waiting)
            waiting(static_cast<int>(elapsed));
    }
}

namespace {

Posix_Program_Starter system_starter;
Program_Starter* current_starter = &system_starter;

} // namespace

Program_Starter& Starter() {
    return *current_starter;
}

void Set_Starter(Program_Starter* starter) {
    current_starter = starter ? starter : &system_starter;
}
