#include "cli/Cli.h"

#include <cstdio>
#include <cstring>

namespace {

struct Verb {
    const char* name;
    const char* usage;
    int (*run)(const Cli_Args&);
};

const Verb verbs[] = {
    {"lang", "lang FILE [--json]          a language file over the English texts", Cli_Lang},
    {"show", "show PROJECT_DIR [--json]   a configuration as the windows load it", Cli_Show},
    {"check", "check PROJECT_DIR           the address rules and the table checks", Cli_Check},
    {"build", "build PROJECT_DIR           both device images into PROJECT_DIR/bin", Cli_Build},
    {"dump", "dump IMAGE [--json]         decode a device image", Cli_Dump},
    {"route", "route IMAGE ID [ID ...]     what a device does with candump identifiers", Cli_Route},
    {"replay",
     "replay --d0 IMG0 --d1 IMG1 LOG [--seg0 IF] [--seg1 IF]  a candump log through the pair",
     Cli_Replay},
    {"diff", "diff OLD.bin NEW.bin         parameters and identifier pairs that changed", Cli_Diff},
    {"ping", "ping A.B.C.D                the reachability check of the update window", Cli_Ping},
    {"check-update", "check-update [--endpoint URL]  the online version check", Cli_Check_Update},
    {"import",
     "import PROJECT_DIR FILE --direction 0|1 [--format csv|dbc|candump] [--iface NAME]\n"
     "                              append a file's identifiers to a table",
     Cli_Import},
    {"export", "export PROJECT_DIR --direction 0|1 [--output FILE]   a table's used rows as CSV",
     Cli_Export},
    {"add-range",
     "add-range PROJECT_DIR --direction 0|1 --from ID --to ID --kind 11|29 [--offset N]\n"
     "                              append one row per identifier of a range",
     Cli_Add_Range},
    {"lint", "lint PROJECT_DIR            warnings that never block a build", Cli_Lint},
    {"report", "report PROJECT_DIR [--output FILE.html]   the commissioning sheet as HTML",
     Cli_Report},
};

void Usage(std::FILE* out) {
    std::fprintf(out, "usage: tessavo-cli VERB ARGS...   (tessavo-cli VERB --help for one verb)\n");
    for (const Verb& v : verbs)
        std::fprintf(out, "  %s\n", v.usage);
}

} // namespace

bool Has_Flag(const Cli_Args& args, const std::string& flag) {
    for (const std::string& a : args)
        if (a == flag)
            return true;
    return false;
}

int main(int argc, char** argv) {
    if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
        Usage(argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    for (const Verb& v : verbs) {
        if (std::strcmp(argv[1], v.name) != 0)
            continue;
        Cli_Args args(argv + 2, argv + argc);
        if (Has_Flag(args, "--help") || Has_Flag(args, "-h")) {
            std::printf("usage: tessavo-cli %s\n", v.usage);
            return 0;
        }
        try {
            return v.run(args);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "tessavo-cli %s: %s\n", v.name, e.what());
            return 2;
        }
    }
    std::fprintf(stderr, "tessavo-cli: unknown verb '%s'\n", argv[1]);
    Usage(stderr);
    return 2;
}
