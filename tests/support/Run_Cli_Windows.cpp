/*
 * Starts the program with both outputs going to files and waits for its end. The arguments are
 * joined into one command line, the files opened as inheritable handles, and the parent's handles
 * closed whether or not the start succeeds.
 */
#include "support/Run_Cli.h"

#include "core/platform/Command_Line.h"
#include "core/platform/Wide_Text.h"

#include <windows.h>

namespace {

// A child can only use a handle marked inheritable, hence the TRUE here and the one passed to
// CreateProcessW.
HANDLE Output_File(const std::string& path) {
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(Wide_Text(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                       CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

bool Run_With_Output(const std::string& program, const std::vector<std::string>& args,
                     const std::string& out, const std::string& err, int& exit_code) {
    // The child's C runtime splits its command line back into these arguments.
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    const std::string line = Join_Arguments(all);
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    start.hStdOutput = Output_File(out);
    start.hStdError = Output_File(err);
    PROCESS_INFORMATION child{};
    // CreateProcessW may write to its command line, so it needs a buffer of its own that can be
    // changed.
    std::wstring command = Wide_Text(line);
    const bool started = start.hStdOutput != INVALID_HANDLE_VALUE &&
                         start.hStdError != INVALID_HANDLE_VALUE &&
                         CreateProcessW(Wide_Text(program).c_str(), command.data(), nullptr,
                                        nullptr, TRUE, 0, nullptr, nullptr, &start, &child);
    // The child holds its own inherited copies, so closing these does not cut off its output.
    for (const HANDLE h : {start.hStdOutput, start.hStdError})
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
    if (!started)
        return false;
    WaitForSingleObject(child.hProcess, INFINITE);
    DWORD code = 0;
    // If the code cannot be read, exit_code keeps the caller's value.
    if (GetExitCodeProcess(child.hProcess, &code))
        exit_code = static_cast<int>(code);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    return true;
}
