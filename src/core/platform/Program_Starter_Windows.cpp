#include "core/platform/Program_Starter.h"

#include "core/platform/Wide_Text.h"

#include <windows.h>

#include <system_error>

namespace {

// Nothing is left of a program that ended when its handle is closed, so a
// handle dropped while the program still runs simply lets it run on.
class Windows_Program final : public Started_Program {
public:
    explicit Windows_Program(HANDLE process) : process_(process) {}
    ~Windows_Program() override { CloseHandle(process_); }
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

private:
    HANDLE process_;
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
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(name.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &started)) {
        const DWORD error = GetLastError();
        throw Start_Error("Cannot start \"" + program +
                          "\": " + std::system_category().message(static_cast<int>(error)));
    }
    CloseHandle(started.hThread);
    return std::make_unique<Windows_Program>(started.hProcess);
}

// Windows programs end with an exit code only.
std::string Signal_Name(int) {
    return "";
}
