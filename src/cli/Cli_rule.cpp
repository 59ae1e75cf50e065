// How the verbs that add a rule's identifiers (add-mask, add-j1939) end.
#include "cli/Cli_Table_Common.h"

#include "core/table/Table_Readers.h"

#include <cstdio>

int Add_Rule_And_Finish(Project& p, int direction, const Identifier_Rule& rule, int64_t offset) {
    CobID_Table& table = p.Table(direction);
    std::printf(
        "%s\n",
        Rule_Count_Text(rule.Count, Free_Rows(table), CobID_Direction_Names[direction]).c_str());
    const Table_Change change =
        Add_Rule(table, rule, offset, direction, p.Tables.Positive_Implementation);
    // The identifier, not its place in the rule.
    std::string where;
    if (change.Result == Table_Change::Status::Refused && change.Source_Line > 0)
        where =
            "identifier " +
            Identifier_Text(rule.List().at(static_cast<size_t>(change.Source_Line - 1)), rule.Kind);
    return Finish_Change(p, direction, change, where);
}
