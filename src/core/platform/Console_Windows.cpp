#include "core/platform/Console.h"

#include "core/platform/Wide_Text.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

std::vector<std::string> Program_Arguments(int argc, char** argv) {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide)
        return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> args;
    for (int i = 0; i < count; ++i)
        args.push_back(Utf8_Text(wide[i]));
    LocalFree(wide);
    return args;
}

void Use_Byte_Streams() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    SetConsoleOutputCP(CP_UTF8);
}
