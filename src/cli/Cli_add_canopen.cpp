// add-canopen: the standard identifiers of CANopen nodes' functions.
#include "cli/Cli.h"
#include "cli/Cli_Project.h"

#include "core/table/CANopen_Ids.h"
#include "core/table/Value_List.h"

#include <cstdio>

int Cli_Add_CANopen(const Cli_Args& args) {
    Parsed_Args p;
    if (!Parse_Args(args, {"--direction", "--nodes", "--functions"}, p) ||
        p.Positional.size() != 1 || Direction_Of(p) < 0 || !p.Options.count("--nodes") ||
        !p.Options.count("--functions"))
        return Usage_Error("add-canopen");
    const auto nodes = Read_Value_List(p.Options["--nodes"], CANopen_First_Node, CANopen_Last_Node);
    const auto functions = Read_CANopen_Functions(p.Options["--functions"]);
    if (!nodes || !functions)
        return Usage_Error("add-canopen");
    const int direction = Direction_Of(p);
    // Made before the configuration is locked; 127 nodes of every function fit a table.
    const Imported_Rows rows = CANopen_Rows(*nodes, *functions);
    Project project;
    if (!Open_Project("add-canopen", p.Positional[0], project, Access::Change))
        return 2;
    const Table_Change change = Append_Rows(project.Table(direction), rows, direction,
                                            project.Tables.Positive_Implementation);
    const int line = change.Source_Line;
    return Finish_Change(project, direction, change,
                         line > 0 ? rows.Rows.at(static_cast<size_t>(line - 1))[Mnemonic] : "");
}
