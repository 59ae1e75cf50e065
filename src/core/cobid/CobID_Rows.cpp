#include "core/cobid/CobID_Rows.h"

#include "core/base/UComon.h"

#include <algorithm>
#include <optional>

namespace {

bool Valid_Row(int a) {
    return a >= 1 && a <= CobID_Row_Count;
}

} // namespace

void Delete_Table_Row(CobID_Table& table, int a) {
    if (!Valid_Row(a))
        return;
    for (int r = a; r < CobID_Row_Count; ++r)
        table.Row(r) = table.Row(r + 1);
    table.Row(CobID_Row_Count) = CobID_Row{};
}

void Insert_Table_Row(CobID_Table& table, int a) {
    if (!Valid_Row(a))
        return;
    // From the bottom up, so that each row is copied before it is overwritten; the old last row is
    // lost.
    for (int r = CobID_Row_Count - 1; r >= a; --r)
        table.Row(r + 1) = table.Row(r);
    table.Row(a) = CobID_Row{};
}

namespace {

// The listed rows that are in the table, each once, as flags by row index.
std::vector<bool> Row_Flags(const std::vector<int>& rows) {
    // Index 0 stays false, which lets Insert_Table_Rows look at r - 1 even for row 1.
    std::vector<bool> listed(CobID_Row_Count + 1);
    for (int r : rows)
        if (Valid_Row(r))
            listed[static_cast<size_t>(r)] = true;
    return listed;
}

} // namespace

void Delete_Table_Rows(CobID_Table& table, const std::vector<int>& rows) {
    const std::vector<bool> listed = Row_Flags(rows);
    int to = 1;
    for (int r = 1; r <= CobID_Row_Count; ++r) {
        if (listed[static_cast<size_t>(r)])
            continue;
        // With rows 2 and 3 listed, row 4 moves to 2 and so on; `to` ends at 2047, so the last two
        // rows are emptied below.
        if (to != r)
            table.Row(to) = std::move(table.Row(r));
        ++to;
    }
    for (; to <= CobID_Row_Count; ++to)
        table.Row(to) = CobID_Row{};
}

void Insert_Table_Rows(CobID_Table& table, const std::vector<int>& rows) {
    const std::vector<bool> listed = Row_Flags(rows);
    const size_t size = CobID_Row_Count;
    std::vector<CobID_Row> out;
    out.reserve(size);
    // With rows 2 and 3 listed, two empty rows take their places and the old row 2 lands on 4.
    for (size_t r = 1; r <= size && out.size() < size; ++r) {
        if (listed[r] && !listed[r - 1]) {
            // A run starts: as many empty rows before it as it is long.
            size_t run = 0;
            while (r + run <= size && listed[r + run])
                ++run;
            out.resize(std::min(size, out.size() + run));
        }
        // The empty rows may just have filled the table.
        if (out.size() < size)
            out.push_back(std::move(table.Rows[r - 1]));
    }
    table.Rows = std::move(out);
}

void Copy_Table_Row(const CobID_Table& table, int a, std::vector<std::string>& copied_row) {
    if (!Valid_Row(a))
        return;
    const CobID_Row& row = table.Row(a);
    copied_row.assign(row.begin(), row.end());
}

// Returns 0 when the paste may go ahead, otherwise the number of the text saying why not.
int Paste_Refusal(bool permission, const std::vector<std::string>& copied_row) {
    if (!permission)
        return Txt_No_Paste_Permission;
    if (copied_row.size() != CobID_Cell_Count)
        return Txt_Nothing_Copied;
    return 0;
}

bool Paste_Needs_Overwrite(const CobID_Table& table, int a) {
    if (!Valid_Row(a))
        return false;
    for (const std::string& cell : table.Row(a))
        if (!Trim(std::string_view(cell)).empty())
            return true;
    return false;
}

void Paste_Table_Row(CobID_Table& table, int a, const std::vector<std::string>& copied_row) {
    if (!Valid_Row(a) || copied_row.size() != CobID_Cell_Count)
        return;
    CobID_Row& row = table.Row(a);
    for (size_t c = 0; c < row.size(); ++c)
        row[c] = copied_row[c];
}

// Row 1 gets 0 and row 2048 gets 2047: the whole 11-bit range, each identifier mapped to itself.
void Compile_All_CobID(CobID_Table& table) {
    for (int r = 1; r <= CobID_Row_Count; ++r) {
        const std::string id = std::to_string(r - 1);
        table.Row(r) = CobID_Row{id, Kind_11_Bits, id, Kind_11_Bits, ""};
    }
}

void Cancel_All_CobID(CobID_Table& table) {
    for (CobID_Row& row : table.Rows)
        row = CobID_Row{};
}

void Type_Cell(CobID_Row& row, int cell, std::string text) {
    if (cell < 0 || cell >= CobID_Cell_Count)
        return;
    const auto at = static_cast<size_t>(cell);
    row[at] = std::move(text);
    if (cell != CobID_Original && cell != CobID_Modify)
        return;
    std::string& kind = row[at + 1];
    const std::optional<int64_t> id = Field_Number(row[at]);
    if (!Trim(kind).empty() || !id || *id < 0 || *id > 0x1FFFFFFF)
        return;
    kind = *id <= 0x7FF ? Kind_11_Bits : Kind_29_Bits;
}
