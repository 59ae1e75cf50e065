// Find in a CobID table: an identifier in any notation the tables take, or
// text of a Mnemonic.
#pragma once

#include "core/cobid/CobID_Table.h"
#include "core/table/Table_Workbench.h"

#include <optional>
#include <string_view>

// The cell of a row that matches the query: an identifier cell of the same
// value (original first), else a Mnemonic holding the trimmed query without
// regard to case (Latin, Greek and Cyrillic letters). nullopt when none does
// or the query is blank.
std::optional<int> Matching_Cell(const CobID_Row& row, std::string_view query);

// The first match in the rows after current_row (1..2048; 0 as 1), round to
// current_row itself; nullopt when no row matches.
std::optional<Table_Cell> Find_Next(const CobID_Table& table, std::string_view query,
                                    int current_row);
