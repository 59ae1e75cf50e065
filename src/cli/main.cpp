#include "cli/Cli.h"
#include "cli/Cli_Verbs.h"

#include <cstdio>
#include <cstring>

bool Has_Flag(const Cli_Args& args, const std::string& flag) {
    for (const std::string& a : args)
        if (a == flag)
            return true;
    return false;
}

int main(int argc, char** argv) {
    if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
        Print_Usage(argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    for (const Cli_Verb& v : Cli_Verbs()) {
        if (std::strcmp(argv[1], v.Name) != 0)
            continue;
        Cli_Args args(argv + 2, argv + argc);
        if (Has_Flag(args, "--help") || Has_Flag(args, "-h")) {
            Print_Verb_Help(v, stdout);
            return 0;
        }
        try {
            return v.Run(args);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "tessavo-cli %s: %s\n", v.Name, e.what());
            return 2;
        }
    }
    std::fprintf(stderr, "tessavo-cli: unknown verb '%s'\n", argv[1]);
    Print_Usage(stderr);
    return 2;
}
