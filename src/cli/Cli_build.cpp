#include "cli/Cli.h"

#include <cstdio>

int Cli_Build(const Cli_Args&) {
    std::fprintf(stderr, "not built yet\n");
    return 2;
}
