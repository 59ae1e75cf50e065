#include "core/platform/Program_Starter.h"

#include "core/platform/Wide_Text.h"

#include <windows.h>

#include <algorithm>
#include <system_error>
#include <thread>

namespace {

// A program still running when its handle goes may still write: a small
// thread of its own reads and drops that, so it never stops on a full pipe.
void Drain_Later(HANDLE output) {
    std::thread([output] {
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(output, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        }
        CloseHandle(output);
    }).detach();
}

// Nothing is left of a program that ended when its handle is closed, so a
// handle dropped while the program still runs simply lets it run on.
class Windows_Program final : public Started_Program {
public:
    Windows_Program(HANDLE process, HANDLE output) : process_(process), output_(output) {}
    ~Windows_Program() override {
        CloseHandle(process_);
        if (ended_)
            CloseHandle(output_);
        else
            Drain_Later(output_);
    }
    Windows_Program(const Windows_Program&) = delete;
    Windows_Program& operator=(const Windows_Program&) = delete;

    bool Has_Ended() override {
        if (ended_)
            return true;
        if (WaitForSingleObject(process_, 0) != WAIT_OBJECT_0)
            return false;
        ended_ = true;
        DWORD code = 0;
        if (GetExitCodeProcess(process_, &code))
            end_ = {Program_End::Kind::Exited, static_cast<int>(code)};
        return true;
    }
    Program_End End() const override { return end_; }

    // Only what the pipe holds is read, so ReadFile never waits.
    std::string Read_Output() override {
        std::string out;
        char buffer[4096];
        while (out.size() < Output_Read_Max) {
            DWORD waiting = 0;
            if (!PeekNamedPipe(output_, nullptr, 0, nullptr, &waiting, nullptr) || waiting == 0)
                break; // nothing more yet, or every writer has closed it
            const DWORD want = static_cast<DWORD>(
                std::min<size_t>({waiting, sizeof buffer, Output_Read_Max - out.size()}));
            DWORD got = 0;
            if (!ReadFile(output_, buffer, want, &got, nullptr) || got == 0)
                break;
            out.append(buffer, got);
        }
        return out;
    }

private:
    HANDLE process_;
    HANDLE output_;
    bool ended_ = false;
    Program_End end_;
};

} // namespace

std::unique_ptr<Started_Program> Windows_Program_Starter::Start(const std::string& program,
                                                                const std::string& parameters) {
    // The name is given apart, so no search path and no blank in it can pick
    // another program; the command line repeats it quoted (a Windows name
    // holds no quote) because the child reads its arguments from there.
    const std::wstring name = Wide_Text(program);
    std::wstring command_line = L"\"" + name + L"\" " + Wide_Text(parameters);
    const auto fail = [&program](DWORD error) {
        return Start_Error("Cannot start \"" + program +
                           "\": " + std::system_category().message(static_cast<int>(error)));
    };
    // One pipe for both streams keeps their order. Only its write end is
    // inheritable; our other handles are made without inheritance.
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    if (!CreatePipe(&read_end, &write_end, &inheritable, 0))
        throw fail(GetLastError());
    SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = write_end;
    startup.hStdError = write_end;
    PROCESS_INFORMATION started{};
    const BOOL ok = CreateProcessW(name.c_str(), command_line.data(), nullptr, nullptr, TRUE, 0,
                                   nullptr, nullptr, &startup, &started);
    const DWORD error = GetLastError();
    CloseHandle(write_end);
    if (!ok) {
        CloseHandle(read_end);
        throw fail(error);
    }
    CloseHandle(started.hThread);
    return std::make_unique<Windows_Program>(started.hProcess, read_end);
}

// Windows programs end with an exit code only.
std::string Signal_Name(int) {
    return "";
}
