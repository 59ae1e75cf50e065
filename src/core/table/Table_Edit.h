// Edits of a whole CobID table in memory: appending imported rows, adding a
// range, exporting as CSV. A window calls them on its table and keeps or
// discards the result; the command line writes the file after them.
#pragma once

#include "core/cobid/CobID_Check.h"
#include "core/cobid/CobID_Table.h"
#include "core/table/Table_Readers.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Table_Change {
    enum class Status { Done, No_Room, Refused };
    Status Result = Status::Done;
    int Added = 0;   // rows appended (Done)
    int Skipped = 0; // rows whose identifier (value and kind) was already listed
    int Needed = 0;  // No_Room: rows the change needs
    int Free = 0;    // No_Room: rows free after the last used row
    // Refused: the first failing check, its row in the table, and the line of
    // the source that row came from (0: a row that was there before).
    CobID_Failure Failure{};
    int Source_Line = 0;
};

// The words of a change that did not fit into the table called `table`
// ("N rows needed, M free after the last used row of TABLE")...
std::string No_Room_Text(const Table_Change& change, const std::string& table);
// ...and of one that did ("TABLE: N rows added, M skipped (already listed)").
std::string Added_Text(const Table_Change& change, const std::string& table);

// The words shown before a rule's rows are added ("N identifiers match, M
// rows free after the last used row of TABLE").
std::string Rule_Count_Text(uint64_t count, int free, const std::string& table);

// Rows after the last used row.
int Free_Rows(const CobID_Table& table);

// Appends the rows after the last used row of the table of `direction` (0 or
// 1), skipping those whose identifier is already listed (in the table or
// earlier in `rows`). All or nothing: when the rest does not fit, or the
// table then fails its checks (positive: the filter mode), the table is left
// as it was.
Table_Change Append_Rows(CobID_Table& table, const Imported_Rows& rows, int direction,
                         bool positive);
// The same, moving the rows into the table rather than copying them; into an
// empty table their vector may become the table's rows.
Table_Change Append_Rows(CobID_Table& table, Imported_Rows&& rows, int direction, bool positive);

// The identifiers of one kind that a rule (a range, a mask, J1939 fields)
// stands for, counted and tested without listing them: a rule may match far
// more identifiers than a table holds.
struct Identifier_Rule {
    CobID_Kind Kind = CobID_Kind::Bits_11;
    uint64_t Count = 0;
    std::function<bool(uint32_t)> Contains;
    // The identifiers, ascending; called only when Count is small.
    std::function<std::vector<uint32_t>()> List;
};

// One row per identifier of the rule, each passing unchanged (offset 0) or
// given the original plus offset, appended as Append_Rows does. Source_Line of
// a refusal is the position in List(), from 1. A rule of more identifiers than
// two tables hold is refused from its count, its rows never made.
Table_Change Add_Rule(CobID_Table& table, const Identifier_Rule& rule, int64_t offset,
                      int direction, bool positive);

// Whether a refusal for want of room is of a rule so large that even an
// empty table could not list it: the negative filter mode, which lists the
// identifiers dropped instead, may then suit (Negative_Mode_Text).
bool Suggests_Negative_Mode(const Table_Change& change, bool positive);
std::string Negative_Mode_Text();

// One row per identifier from..to of one kind; the new identifier is the
// original plus offset (0: passes unchanged). Source_Line of a refusal is the
// position in the range, from 1. Throws std::invalid_argument when from > to
// or either end is outside the kind.
Table_Change Add_Range(CobID_Table& table, uint32_t from, uint32_t to, CobID_Kind kind,
                       int64_t offset, int direction, bool positive);

// The used rows as CSV: the header naming the five cells, comma, CRLF, fields
// quoted when they hold a comma, a quote or a line end.
std::string Export_Csv(const CobID_Table& table);
