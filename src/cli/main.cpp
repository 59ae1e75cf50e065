/*
 * Finds the verb named by the first argument in the Cli_Verbs table and runs it with the arguments
 * after it, returning the verb's own status; a missing or unknown verb, or a std::exception that
 * leaves the verb, gives 2.
 */
#include "cli/Cli.h"
#include "cli/Cli_Verbs.h"
#include "core/platform/Console.h"

#include <cstdio>

bool Has_Flag(const Cli_Args& args, const std::string& flag) {
    for (const std::string& a : args)
        if (a == flag)
            return true;
    return false;
}

int main(int argc, char** argv) {
    Use_Byte_Streams();
    const std::vector<std::string> all = Program_Arguments(argc, argv);
    if (all.size() < 2 || all[1] == "--help" || all[1] == "-h") {
        Print_Usage(all.size() < 2 ? stderr : stdout);
        return all.size() < 2 ? 2 : 0;
    }
    for (const Cli_Verb& v : Cli_Verbs()) {
        if (all[1] != v.Name)
            continue;
        Cli_Args args(all.begin() + 2, all.end());
        // A help flag anywhere after the verb wins over the other arguments, so the verb does not
        // run.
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
    std::fprintf(stderr, "tessavo-cli: unknown verb '%s'\n", all[1].c_str());
    Print_Usage(stderr);
    return 2;
}
