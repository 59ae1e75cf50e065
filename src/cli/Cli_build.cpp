#include "cli/Cli.h"
#include "cli/Cli_Verbs.h"

#include "core/base/UComon.h"
#include "core/image/USaveBincc.h"
#include "core/lang/ULanguage.h"
#include "core/project/Configuration_Lock.h"

#include <cstdio>

int Cli_Build(const Cli_Args& args) {
    if (Has_Flag(args, "--all"))
        return Cli_Build_All(args);
    if (args.size() != 1) {
        Print_Verb_Usage("build");
        return 2;
    }
    const std::string& dir = args[0];
    if (!Folder_Exists(dir)) {
        std::fprintf(stderr, "tessavo-cli build: %s: no such folder\n", dir.c_str());
        return 2;
    }
    // A file that breaks a rule is refused before any image is written, as
    // "Update Device" refuses it: the earlier images stay as they were.
    // Each file is parsed once, and the tables are walked once, for the
    // checks and the build; no change of the pair is seen half done.
    const Configuration_Lock lock(dir);
    const Project_Files files = Read_Project_Files(dir);
    for (const std::string& note : Missing_File_Notes(files))
        std::fprintf(stderr, "%s\n", note.c_str());
    const Checked_Build build = Check_And_Compile(files, Default_Texts);
    if (!build.Failure.empty()) {
        std::fprintf(stderr, "%s\n", build.Failure.c_str());
        return 1;
    }
    const std::array<Image_Build_Result, 2> results = Write_Device_Images(dir, build.Images);
    for (const Image_Build_Result& r : results) {
        std::printf("%s  CobID_Count %u  Checksum %u (0x%08X)\n", r.Path.c_str(), r.CobID_Count,
                    r.Checksum, r.Checksum);
        if (r.Skipped_Nodes)
            std::fprintf(stderr, "warning: %s: %d comment(s) or blank row(s) skipped\n",
                         r.Path.c_str(), r.Skipped_Nodes);
        if (r.Ignored_Nodes)
            std::fprintf(stderr, "warning: %s: %d row(s) beyond 2048 ignored\n", r.Path.c_str(),
                         r.Ignored_Nodes);
    }
    return 0;
}
