// add-canopen: the standard identifiers of CANopen nodes' functions.
#include "cli/Cli.h"
#include "cli/Cli_Table_Common.h"

#include "core/table/Rule_Fields.h"

#include <cstdio>

int Cli_Add_CANopen(const Cli_Args& args) {
    Parsed_Args p;
    if (!Parse_Args(args, {"--direction", "--nodes", "--functions"}, p) ||
        p.Positional.size() != 1 || Direction_Of(p) < 0 || !p.Options.count("--nodes") ||
        !p.Options.count("--functions"))
        return Usage_Error("add-canopen");
    // Made before the configuration is locked; 127 nodes of every function fit a table.
    const Rule_Read fields = Read_CANopen_Fields(p.Options["--nodes"], p.Options["--functions"]);
    if (fields.Fault == Rule_Read::Field::Nodes) {
        std::fprintf(stderr, "tessavo-cli add-canopen: --nodes: %s\n", fields.Reason.c_str());
        return 2;
    }
    if (fields.Fault != Rule_Read::Field::None)
        return Usage_Error("add-canopen");
    const int direction = Direction_Of(p);
    const Imported_Rows& rows = fields.Rows;
    Project project;
    if (!Open_Project("add-canopen", p.Positional[0], project, Access::Change))
        return 2;
    CobID_Table& table = project.Table(direction);
    std::printf("%s\n", Rule_Count_Text(rows.Rows.size(), Free_Rows(table),
                                        CobID_Direction_Names[direction])
                            .c_str());
    const Table_Change change =
        Append_Rows(table, rows, direction, project.Tables.Positive_Implementation);
    const int line = change.Source_Line;
    return Finish_Change(project, direction, change,
                         line > 0 ? rows.Rows.at(static_cast<size_t>(line - 1))[Mnemonic] : "");
}
