// The table verbs: import, export, add-range, lint.
#include "cli/Cli.h"
#include "cli/Cli_Project.h"
#include "cli/Cli_Verbs.h"

#include "core/base/UComon.h"
#include "core/cobid/CobID_File.h"
#include "core/table/CANopen_Ids.h"
#include "core/table/Table_Edit.h"
#include "core/table/Table_Import.h"
#include "core/table/Table_Lint.h"

#include <algorithm>
#include <cstdio>

int Cli_Import(const Cli_Args& args) {
    Parsed_Args p;
    if (!Parse_Args(args, {"--direction", "--format", "--iface", "--node"}, p) ||
        p.Positional.size() != 2 || Direction_Of(p) < 0)
        return Usage_Error("import");
    const int direction = Direction_Of(p);
    const std::string& file = p.Positional[1];
    const std::string format =
        p.Options.count("--format") ? p.Options["--format"] : Import_Format_Of(file);
    if (format != "csv" && format != "dbc" && format != "candump" && format != "eds") {
        std::fprintf(stderr, "tessavo-cli import: give --format csv, dbc, candump or eds for %s\n",
                     file.c_str());
        return 2;
    }
    if (p.Options.count("--iface") && format != "candump")
        return Usage_Error("import");
    int node = 0; // a device description's own NodeID
    if (p.Options.count("--node")) {
        const auto n = Field_Number(p.Options["--node"]);
        if (format != "eds" || !n || *n < CANopen_First_Node || *n > CANopen_Last_Node)
            return Usage_Error("import");
        node = static_cast<int>(*n);
    }
    // Read before the configuration is locked: a long log holds up no other writer.
    Imported_Rows rows;
    try {
        rows = Read_Import_File(file, format, p.Options["--iface"], {}, node);
    } catch (const Table_Read_Error& e) {
        std::printf("Refused: %s %s; nothing written\n", file.c_str(), e.what());
        return 1;
    }
    if (rows.Not_Valid > 0)
        std::printf("%s: %d COB-IDs marked not valid (bit 31), skipped\n", file.c_str(),
                    rows.Not_Valid);
    Project project;
    if (!Open_Project("import", p.Positional[0], project, Access::Change))
        return 2;
    const Table_Change change = Append_Rows(project.Table(direction), std::move(rows), direction,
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
    const std::string csv = Export_Csv(project.Table(Direction_Of(p)));
    // The user's own name: a link there is followed wherever it leads.
    if (p.Options.count("--output"))
        Write_File_Atomic(p.Options["--output"], csv);
    else
        std::fwrite(csv.data(), 1, csv.size(), stdout);
    return 0;
}

int Cli_Add_Range(const Cli_Args& args) {
    Parsed_Args p;
    if (!Parse_Args(args, {"--direction", "--from", "--to", "--kind", "--offset"}, p) ||
        p.Positional.size() != 1 || Direction_Of(p) < 0 || !p.Options.count("--from") ||
        !p.Options.count("--to") || !p.Options.count("--kind"))
        return Usage_Error("add-range");
    const auto from = Field_Number(p.Options["--from"]);
    const auto to = Field_Number(p.Options["--to"]);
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
    return Finish_Change(project, direction, change, "identifier " + Identifier_Text(failed, kind));
}

int Cli_Lint(const Cli_Args& args) {
    Parsed_Args p;
    if (!Parse_Args(args, {}, p) || p.Positional.size() != 1)
        return Usage_Error("lint");
    Project project;
    if (!Open_Project("lint", p.Positional[0], project, Access::Read))
        return 2;
    const Lint_Parameters parameters = Read_Lint_Parameters(project.ParGen);
    const auto warnings = Lint_Configuration(project.Tables, parameters);
    for (const Lint_Warning& w : warnings)
        std::printf("%s\n", w.Text.c_str());
    return warnings.empty() ? 0 : 1;
}
