// The table verbs: import, export, add-range, lint.
#include "cli/Cli.h"
#include "cli/Cli_Table_Common.h"
#include "cli/Cli_Verbs.h"

#include "core/base/UComon.h"
#include "core/cobid/CobID_Check.h"
#include "core/lang/ULanguage.h"
#include "core/project/Configuration_Lock.h"
#include "core/table/CANopen_Ids.h"
#include "core/table/Dbc_J1939.h"
#include "core/table/Log_Line.h"
#include "core/table/Table_Edit.h"
#include "core/table/Table_Import.h"
#include "core/table/Table_J1939.h"
#include "core/table/Table_Lint.h"
#include "core/table/Table_List.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <set>

// Sorts arguments into positional ones and options, where each option takes the next argument as
// its value. False means an option that is not in names, is given twice or has no value after it.
// With --direction allowed, "dir --direction 0" gives one positional argument and the option value
// "0". On false, out may already hold the arguments read so far.
bool Parse_Args(const Cli_Args& args, const std::set<std::string>& names, Parsed_Args& out) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.rfind("--", 0) != 0) {
            out.Positional.push_back(a);
            continue;
        }
        if (!names.count(a) || i + 1 == args.size() || out.Options.count(a))
            return false;
        // The value is not examined here, so it may itself begin with two dashes; the increment
        // keeps the loop from reading it as an argument of its own.
        out.Options[a] = args[++i];
    }
    return true;
}

int Usage_Error(const char* verb) {
    Print_Verb_Usage(verb);
    return 2;
}

// Returns -1 for a missing option as well as for a value other than exactly "0" or "1"; "01" is
// refused too. Callers must test for a negative result before they use it as a table index.
int Direction_Of(const Parsed_Args& p) {
    const auto it = p.Options.find("--direction");
    if (it == p.Options.end())
        return -1;
    return it->second == "0" ? 0 : it->second == "1" ? 1 : -1;
}

// Fills p from the folder and returns false only if the folder does not exist. With Access::Change
// the lock is taken before the tables are read, because a table read earlier could be out of date
// by the time it is written back. The lock belongs to p, so the caller has to keep p until
// Finish_Change has written.
bool Open_Project(const std::string& verb, const std::string& dir, Project& p, Access access) {
    if (!Folder_Exists(dir)) {
        std::fprintf(stderr, "tessavo-cli %s: %s is not a folder\n", verb.c_str(), dir.c_str());
        return false;
    }
    if (access == Access::Change)
        p.Lock = std::make_unique<Configuration_Lock>(dir);
    p.Dir = dir;
    p.ParGen = Path_Join(dir, "ParGen.xml");
    p.CobID = Path_Join(dir, "CobID_Access.xml");
    Read_CobID_File(p.CobID, p.ParGen, p.Tables);
    // Ignored rows only cause a warning; the project still counts as opened.
    for (int d = 0; d < 2; ++d)
        if (p.Tables.Ignored_Nodes[d] > 0)
            std::fprintf(stderr, "Warning: %s holds %d rows beyond 2048; they are ignored\n",
                         CobID_Direction_Names[d], p.Tables.Ignored_Nodes[d]);
    return true;
}

// Turns the outcome of a table edit into messages and the verb's exit code: 0 when the file was
// written, 1 when the change was refused. The edit so far exists only in p's memory, so each early
// return leaves the file on disk as it was. where names the refused entry and is used only when
// Source_Line is positive.
int Finish_Change(Project& p, int direction, const Table_Change& change, const std::string& where) {
    const char* name = CobID_Direction_Names[direction];
    switch (change.Result) {
    case Table_Change::Status::No_Room:
        std::printf("Refused: %s; nothing written\n", No_Room_Text(change, name).c_str());
        if (Suggests_Negative_Mode(change, p.Tables.Positive_Implementation))
            std::printf("%s\n", Negative_Mode_Text().c_str());
        return 1;
    case Table_Change::Status::Refused:
        // A positive Source_Line points at the new entry that failed. Otherwise the failure lies
        // in rows that were there before, and naming a new entry would mislead.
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
    // The edit concerned one direction, but the file holds both, so both tables have to pass under
    // the current filter mode before it is written. A fault in the other table therefore also
    // refuses the change.
    if (auto failure = Check_CobID_Tables(p.Tables.Device0_to_Device1, p.Tables.Device1_to_Device0,
                                          p.Tables.Positive_Implementation)) {
        std::printf("Refused: %s; nothing written\n",
                    CobID_Failure_Message(*failure, Default_Texts()).c_str());
        return 1;
    }
    // Both tables are passed, the unchanged one too, since they share one file.
    Write_CobID_File(p.CobID, p.Tables.Device0_to_Device1, p.Tables.Device1_to_Device0);
    std::printf("%s\n", Added_Text(change, name).c_str());
    return 0;
}

// Appends the rows of a CSV file, database, log or device description to one direction's table.
// Options are checked against the format first, then the file is read, and only then is the
// project opened, locked and changed. Bad options or a missing folder give 2, refused content 1.
int Cli_Import(const Cli_Args& args) {
    Parsed_Args p;
    if (!Parse_Args(args, {"--direction", "--format", "--iface", "--node", "--sa"}, p) ||
        p.Positional.size() != 2 || Direction_Of(p) < 0)
        return Usage_Error("import");
    const int direction = Direction_Of(p);
    const std::string& file = p.Positional[1];
    // An explicit --format wins over what the file name suggests.
    const std::string format =
        p.Options.count("--format") ? p.Options["--format"] : Import_Format_Of(file);
    const bool log = Log_Format_Named(format).has_value();
    if (format != "csv" && format != "dbc" && format != "eds" && !log) {
        std::fprintf(
            stderr, "tessavo-cli import: give --format csv, dbc, candump, asc, trc or eds for %s\n",
            file.c_str());
        return 2;
    }
    // Options that the chosen format has no use for are refused instead of being silently ignored;
    // --node and --sa are treated likewise below.
    if (p.Options.count("--iface") && !log)
        return Usage_Error("import");
    int node = 0; // a device description's own NodeID
    if (p.Options.count("--node")) {
        // The result is empty for text that is no number, so it is tested before it is
        // dereferenced. Without the option, node stays 0.
        const auto n = Field_Number(p.Options["--node"]);
        if (format != "eds" || !n || *n < CANopen_First_Node || *n > CANopen_Last_Node)
            return Usage_Error("import");
        node = static_cast<int>(*n);
    }
    // The source addresses of a database's J1939 messages.
    std::vector<uint32_t> sa;
    if (p.Options.count("--sa")) {
        if (format != "dbc")
            return Usage_Error("import");
        List_Read list = Read_List(p.Options["--sa"], J1939_Max_Address);
        if (!list.Error.empty()) {
            std::fprintf(stderr, "tessavo-cli import: --sa: %s\n", list.Error.c_str());
            return 2;
        }
        sa = std::move(list.Values);
    }
    // Read before the configuration is locked: a long log holds up no other writer.
    Imported_Rows rows;
    try {
        // When --iface was not given, operator[] adds it with an empty text, which is what the
        // reader then receives.
        rows = Read_Import_File(file, format, p.Options["--iface"], {},
                                Grid_Captions(Default_Texts()), node);
    } catch (const Table_Read_Error& e) {
        // At this point the project has not been opened, so the refusal leaves the configuration
        // untouched.
        std::printf("Refused: %s %s; nothing written\n", file.c_str(), e.what());
        return 1;
    }
    if (rows.Not_Valid > 0)
        std::printf("%s: %d COB-IDs marked not valid (bit 31), skipped\n", file.c_str(),
                    rows.Not_Valid);
    // Without --sa the list stays empty and each message keeps its own source address; the notice
    // tells the user so.
    if (!rows.J1939.empty() && sa.empty())
        std::printf("%s: %zu J1939 messages, each from its own source address (--sa LIST "
                    "for others)\n",
                    file.c_str(), rows.J1939.size());
    Project project;
    if (!Open_Project("import", p.Positional[0], project, Access::Change))
        return 2;
    // The rows are moved into the call, so nothing below may read them; the line number for the
    // message comes from change.
    const Table_Change change =
        Append_J1939_Rows(project.Table(direction), std::move(rows), sa, direction,
                          project.Tables.Positive_Implementation);
    return Finish_Change(project, direction, change,
                         file + " line " + std::to_string(change.Source_Line));
}

int Cli_Export(const Cli_Args& args) {
    Parsed_Args p;
    if (!Parse_Args(args, {"--direction", "--output"}, p) || p.Positional.size() != 1 ||
        Direction_Of(p) < 0)
        return Usage_Error("export");
    Project project;
    if (!Open_Project("export", p.Positional[0], project, Access::Read))
        return 2;
    // The direction was checked above, so it is a valid table index here.
    const std::string csv = Export_Csv(project.Table(Direction_Of(p)));
    // The user's own name: a link there is followed wherever it leads.
    if (p.Options.count("--output"))
        Write_File_Atomic(p.Options["--output"], csv);
    else
        std::fwrite(csv.data(), 1, csv.size(), stdout);
    return 0;
}

// Adds one run of identifiers to a table. --from, --to, --kind and --direction are required, while
// --offset is optional. Bad arguments end with the usage text before the folder is opened, and a
// range that Add_Range rejects by exception ends with 1.
int Cli_Add_Range(const Cli_Args& args) {
    Parsed_Args p;
    if (!Parse_Args(args, {"--direction", "--from", "--to", "--kind", "--offset"}, p) ||
        p.Positional.size() != 1 || Direction_Of(p) < 0 || !p.Options.count("--from") ||
        !p.Options.count("--to") || !p.Options.count("--kind"))
        return Usage_Error("add-range");
    const auto from = Field_Number(p.Options["--from"]);
    const auto to = Field_Number(p.Options["--to"]);
    // Without --offset the result is an optional holding 0, not an empty one, so the test below
    // fails only for an offset that was given but is no number.
    const auto offset = p.Options.count("--offset") ? Field_Number(p.Options["--offset"]) : 0;
    const std::string& kind_text = p.Options["--kind"];
    if (!from || !to || !offset || *from < 0 || *to < 0 || (kind_text != "11" && kind_text != "29"))
        return Usage_Error("add-range");
    const CobID_Kind kind = kind_text == "11" ? CobID_Kind::Bits_11 : CobID_Kind::Bits_29;
    const int direction = Direction_Of(p);
    Project project;
    if (!Open_Project("add-range", p.Positional[0], project, Access::Change))
        return 2;
    Table_Change change;
    try {
        change = Add_Range(project.Table(direction), static_cast<uint32_t>(*from),
                           static_cast<uint32_t>(*to), kind, *offset, direction,
                           project.Tables.Positive_Implementation);
    } catch (const std::invalid_argument& e) {
        std::printf("Refused: %s; nothing written\n", e.what());
        return 1;
    }
    // The identifier, not its place in the range.
    const uint32_t failed = static_cast<uint32_t>(*from + std::max(change.Source_Line, 1) - 1);
    // Source_Line counts from 1: with --from 256 and Source_Line 3 the identifier is 256 + 3 - 1 =
    // 258. The max turns a Source_Line of 0 into 1, so that the sum does not fall below the start
    // of the range.
    return Finish_Change(project, direction, change, "identifier " + Identifier_Text(failed, kind));
}

int Cli_Lint(const Cli_Args& args) {
    Parsed_Args p;
    // The empty set of names makes any option a usage error.
    if (!Parse_Args(args, {}, p) || p.Positional.size() != 1)
        return Usage_Error("lint");
    Project project;
    if (!Open_Project("lint", p.Positional[0], project, Access::Read))
        return 2;
    const Lint_Parameters parameters = Read_Lint_Parameters(project.ParGen);
    const auto warnings = Lint_Configuration(project.Tables, parameters);
    for (const Lint_Warning& w : warnings)
        std::printf("%s\n", w.Text.c_str());
    // Warnings give exit code 1, so a script can tell them from a configuration without any, which
    // gives 0, and from a failed call, which gives 2.
    return warnings.empty() ? 0 : 1;
}
