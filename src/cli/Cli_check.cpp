#include "cli/Cli.h"
#include "cli/Cli_Verbs.h"

#include "core/base/UComon.h"
#include "core/cobid/CobID_Check.h"
#include "core/cobid/CobID_File.h"
#include "core/cobid/CobID_Table.h"
#include "core/image/USaveBincc.h"
#include "core/lang/ULanguage.h"
#include "core/pargen/ParGen.h"
#include "core/pargen/ParGen_Check.h"

#include <cstdio>

int Cli_Check(const Cli_Args& args) {
    if (args.size() != 1 || args[0].rfind("--", 0) == 0) {
        Print_Verb_Usage("check");
        return 2;
    }
    const std::string& dir = args[0];
    if (!Folder_Exists(dir)) {
        std::fprintf(stderr, "tessavo-cli check: %s is not a folder\n", dir.c_str());
        return 2;
    }
    const Project_Check check = Check_Project_Files(dir, Default_Texts());
    for (int d = 0; d < 2; ++d)
        if (check.CobID.Ignored_Nodes[d] > 0)
            std::fprintf(stderr, "Warning: %s holds %d rows beyond 2048; they are ignored\n",
                         CobID_Direction_Names[d], check.CobID.Ignored_Nodes[d]);
    if (!check.Failure.empty()) {
        std::printf("%s\n", check.Failure.c_str());
        return 1;
    }
    std::printf("OK\n");
    return 0;
}
