#include "support/Run_Cli.h"

#include "core/platform/Command_Line.h"
#include "core/platform/Wide_Text.h"
#include "support/Test_Support.h"

#include <cstdlib>
#include <windows.h>

namespace {

HANDLE Output_File(const std::string& path) {
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(Wide_Text(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                       CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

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
    std::string line = Quote_Argument(cli);
    for (const std::string& a : args)
        line += " " + Quote_Argument(a);
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    start.hStdOutput = Output_File(out);
    start.hStdError = Output_File(err);
    PROCESS_INFORMATION child{};
    std::wstring command = Wide_Text(line);
    const bool started = start.hStdOutput != INVALID_HANDLE_VALUE &&
                         start.hStdError != INVALID_HANDLE_VALUE &&
                         CreateProcessW(Wide_Text(cli).c_str(), command.data(), nullptr, nullptr,
                                        TRUE, 0, nullptr, nullptr, &start, &child);
    for (const HANDLE h : {start.hStdOutput, start.hStdError})
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
    if (!started) {
        ADD_FAILURE() << "cannot start " << cli;
        return r;
    }
    WaitForSingleObject(child.hProcess, INFINITE);
    DWORD code = 0;
    if (GetExitCodeProcess(child.hProcess, &code))
        r.Exit_Code = static_cast<int>(code);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    r.Out = Read_Test_File(out);
    r.Err = Read_Test_File(err);
    return r;
}
