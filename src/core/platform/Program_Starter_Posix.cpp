#include "core/platform/Program_Starter.h"

#include "core/platform/Command_Line.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// A child still running when its handle goes is reaped by a small thread of
// its own as soon as it ends, so no zombie is left and no SIGCHLD handler is
// needed (which could take children away from other parts of the program).
void Reap_Later(pid_t pid) {
    std::thread([pid] {
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

// What such a child still writes is read and dropped by another, until every
// writer has closed the pipe: a closed pipe would kill the child at its next
// write, a full one would stop it. Apart from the reaping, so that a
// grandchild holding the pipe keeps no zombie.
void Drain_Later(int output) {
    std::thread([output] {
        fcntl(output, F_SETFL, fcntl(output, F_GETFL) & ~O_NONBLOCK);
        char buffer[4096];
        for (;;) {
            const ssize_t n = read(output, buffer, sizeof buffer);
            if (n == 0 || (n < 0 && errno != EINTR))
                break;
        }
        close(output);
    }).detach();
}

class Posix_Program final : public Started_Program {
public:
    Posix_Program(pid_t pid, int output) : pid_(pid), output_(output) {}
    ~Posix_Program() override {
        if (ended_) {
            close(output_);
        } else {
            Drain_Later(output_);
            Reap_Later(pid_);
        }
    }
    Posix_Program(const Posix_Program&) = delete;
    Posix_Program& operator=(const Posix_Program&) = delete;

    bool Has_Ended() override {
        if (ended_)
            return true;
        int status = 0;
        pid_t done = 0;
        do
            done = waitpid(pid_, &status, WNOHANG);
        while (done < 0 && errno == EINTR);
        // ECHILD: someone else reaped it; it has ended all the same.
        ended_ = done == pid_ || done < 0;
        if (done == pid_) {
            if (WIFEXITED(status))
                end_ = {Program_End::Kind::Exited, WEXITSTATUS(status)};
            else if (WIFSIGNALED(status))
                end_ = {Program_End::Kind::Signalled, WTERMSIG(status)};
        }
        return ended_;
    }
    Program_End End() const override { return end_; }

    std::string Read_Output() override {
        std::string out;
        char buffer[4096];
        while (out.size() < Output_Read_Max) {
            const ssize_t n =
                read(output_, buffer, std::min(sizeof buffer, Output_Read_Max - out.size()));
            if (n > 0)
                out.append(buffer, static_cast<size_t>(n));
            else if (n < 0 && errno == EINTR)
                continue;
            else
                break; // nothing more yet (EAGAIN), or every writer has closed it
        }
        return out;
    }

private:
    pid_t pid_;
    int output_;
    bool ended_ = false;
    Program_End end_;
};

} // namespace

std::unique_ptr<Started_Program> Posix_Program_Starter::Start(const std::string& program,
                                                              const std::string& parameters) {
    const std::vector<std::string> arguments = Split_Command_Line(parameters);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    const auto fail = [&program](int error) {
        return Start_Error("Cannot start \"" + program +
                           "\": " + std::generic_category().message(error));
    };
    // One pipe for both streams keeps their order. Both ends are closed on
    // exec; the child's stdout and stderr are copies of the write end.
    int pipe_ends[2];
    if (pipe2(pipe_ends, O_CLOEXEC) != 0)
        throw fail(errno);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDERR_FILENO);

    // No shell: the arguments reach the program exactly as split. The C
    // library reports a failed exec (missing file, no execute right) here.
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_ends[1]);
    if (rc != 0) {
        close(pipe_ends[0]);
        throw fail(rc);
    }
    fcntl(pipe_ends[0], F_SETFL, fcntl(pipe_ends[0], F_GETFL) | O_NONBLOCK);
    return std::make_unique<Posix_Program>(pid, pipe_ends[0]);
}

std::string Signal_Name(int number) {
    const char* name = strsignal(number);
    return name ? name : "";
}
