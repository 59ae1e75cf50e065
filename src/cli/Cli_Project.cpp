/*
 * Carries the shared steps of the verbs that change a table. Parse_Args splits the command line
 * and Direction_Of reads one option from the result; Open_Project then loads the configuration
 * into a Project. The verb's new rows must already be in p.Tables when Finish_Change runs, as that
 * is what it checks and writes. Exit codes are 2 for usage, 1 for a refusal, 0 once written.
 */
#include "cli/Cli_Project.h"
#include "cli/Cli_Verbs.h"

#include "core/base/UComon.h"
#include "core/cobid/CobID_Check.h"
#include "core/lang/ULanguage.h"

#include <cstdio>

bool Parse_Args(const Cli_Args& args, const std::set<std::string>& names, Parsed_Args& out) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.rfind("--", 0) != 0) {
            out.Positional.push_back(a);
            continue;
        }
        // The size test also keeps args[++i] below in range.
        if (!names.count(a) || i + 1 == args.size() || out.Options.count(a))
            return false;
        // The value is taken unseen, so "--offset -5" works, and so would a value starting with
        // "--".
        out.Options[a] = args[++i];
    }
    return true;
}

int Usage_Error(const char* verb) {
    Print_Verb_Usage(verb);
    return 2;
}

int Direction_Of(const Parsed_Args& p) {
    const auto it = p.Options.find("--direction");
    if (it == p.Options.end())
        return -1;
    // Only the exact texts count: "01" gives -1, like a missing option.
    return it->second == "0" ? 0 : it->second == "1" ? 1 : -1;
}

bool Open_Project(const std::string& verb, const std::string& dir, Project& p, Access access) {
    if (!Folder_Exists(dir)) {
        std::fprintf(stderr, "tessavo-cli %s: %s is not a folder\n", verb.c_str(), dir.c_str());
        return false;
    }
    // Locked before the read; otherwise another writer could change the file between this read and
    // Finish_Change's write.
    if (access == Access::Change)
        p.Lock = std::make_unique<Configuration_Lock>(dir);
    p.Dir = dir;
    p.ParGen = Path_Join(dir, "ParGen.xml");
    p.CobID = Path_Join(dir, "CobID_Access.xml");
    Read_CobID_File(p.CobID, p.ParGen, p.Tables);
    for (int d = 0; d < 2; ++d)
        if (p.Tables.Ignored_Nodes[d] > 0)
            std::fprintf(stderr, "Warning: %s holds %d rows beyond 2048; they are ignored\n",
                         CobID_Direction_Names[d], p.Tables.Ignored_Nodes[d]);
    return true;
}

int Finish_Change(Project& p, int direction, const Table_Change& change, const std::string& where) {
    const char* name = CobID_Direction_Names[direction];
    switch (change.Result) {
    case Table_Change::Status::No_Room:
        std::printf("Refused: %s; nothing written\n", No_Room_Text(change, name).c_str());
        return 1;
    case Table_Change::Status::Refused:
        if (change.Source_Line > 0)
            std::printf("Refused: %s: %s; nothing written\n", where.c_str(),
                        CobID_Failure_Message(change.Failure, Default_Texts()).c_str());
        else
            std::printf("Refused: the table already fails its checks: %s; nothing written\n",
                        CobID_Failure_Message(change.Failure, Default_Texts()).c_str());
        return 1;
    case Table_Change::Status::Done:
        break;
    }
    // Both tables are checked, not just the changed one, because the file is written with both.
    if (auto failure = Check_CobID_Tables(p.Tables.Device0_to_Device1, p.Tables.Device1_to_Device0,
                                          p.Tables.Positive_Implementation)) {
        std::printf("Refused: %s; nothing written\n",
                    CobID_Failure_Message(*failure, Default_Texts()).c_str());
        return 1;
    }
    Write_CobID_File(p.CobID, p.Tables.Device0_to_Device1, p.Tables.Device1_to_Device0);
    std::printf("%s\n", Added_Text(change, name).c_str());
    return 0;
}
