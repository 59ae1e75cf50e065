#include "cli/Cli.h"

#include "core/base/UComon.h"
#include "core/cobid/CobID_Check.h"
#include "core/cobid/CobID_File.h"
#include "core/lang/ULanguage.h"
#include "core/pargen/ParGen.h"
#include "core/pargen/ParGen_Check.h"

#include <cstdio>

int Cli_Check(const Cli_Args& args) {
    if (args.size() != 1 || args[0].rfind("--", 0) == 0) {
        std::fprintf(stderr, "usage: tessavo-cli check PROJECT_DIR\n");
        return 2;
    }
    const std::string& dir = args[0];
    if (!Folder_Exists(dir)) {
        std::fprintf(stderr, "tessavo-cli check: %s is not a folder\n", dir.c_str());
        return 2;
    }
    Load_Default_Texts();
    const std::string pargen = Path_Join(dir, "ParGen.xml");
    // Both files are read before any rule runs, so an unreadable file always gives 2.
    const General_Parameters gp = Read_ParGen_File(pargen);
    CobID_Data data;
    Read_CobID_File(Path_Join(dir, "CobID_Access.xml"), pargen, data);
    for (int d = 0; d < 2; ++d)
        if (data.Ignored_Nodes[d] > 0)
            std::fprintf(stderr, "Warning: %s holds %d rows beyond 2048; they are ignored\n",
                         CobID_Direction_Names[d], data.Ignored_Nodes[d]);
    if (const int text = Check_Addresses(gp)) {
        std::printf("%s\n", Txt(text).c_str());
        return 1;
    }
    if (const auto failure = Check_CobID_Tables(data.Device0_to_Device1, data.Device1_to_Device0,
                                                data.Positive_Implementation)) {
        std::printf("%s\n", CobID_Failure_Message(*failure).c_str());
        return 1;
    }
    std::printf("OK\n");
    return 0;
}
