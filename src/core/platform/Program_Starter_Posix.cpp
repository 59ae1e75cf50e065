#include "core/platform/Program_Starter.h"

#include "core/platform/Command_Line.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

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

class Posix_Program final : public Started_Program {
public:
    explicit Posix_Program(pid_t pid) : pid_(pid) {}
    ~Posix_Program() override {
        if (!ended_)
            Reap_Later(pid_);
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

private:
    pid_t pid_;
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

    // No shell: the arguments reach the program exactly as split. The C
    // library reports a failed exec (missing file, no execute right) here.
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0)
        throw Start_Error("Cannot start \"" + program +
                          "\": " + std::generic_category().message(rc));
    return std::make_unique<Posix_Program>(pid);
}

std::string Signal_Name(int number) {
    const char* name = strsignal(number);
    return name ? name : "";
}
