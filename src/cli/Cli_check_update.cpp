#include "cli/Cli.h"

#include <cstdio>

int Cli_Check_Update(const Cli_Args&) {
    std::fprintf(stderr, "not built yet\n");
    return 2;
}
