// add-canopen: the standard identifiers of CANopen nodes' functions.
#include "cli/Cli.h"
#include "cli/Cli_Table_Common.h"

#include "core/table/CANopen_Ids.h"
#include "core/table/Table_List.h"

#include <cstdio>

int Cli_Add_CANopen(const Cli_Args& args) {
    Parsed_Args p;
    if (!Parse_Args(args, {"--direction", "--nodes", "--functions"}, p) ||
        p.Positional.size() != 1 || Direction_Of(p) < 0 || !p.Options.count("--nodes") ||
        !p.Options.count("--functions"))
        return Usage_Error("add-canopen");
    const List_Read nodes = Read_List(p.Options["--nodes"], CANopen_Last_Node);
    if (!nodes.Error.empty() || nodes.Values.front() < CANopen_First_Node) {
        std::fprintf(stderr, "tessavo-cli add-canopen: --nodes: %s\n",
                     nodes.Error.empty() ? "node 0 is no node (1-127)" : nodes.Error.c_str());
        return 2;
    }
    const auto functions = Read_CANopen_Functions(p.Options["--functions"]);
    if (!functions)
        return Usage_Error("add-canopen");
    const int direction = Direction_Of(p);
    // Made before the configuration is locked; 127 nodes of every function fit a table.
    const Imported_Rows rows = CANopen_Rows(nodes.Values, *functions);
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
