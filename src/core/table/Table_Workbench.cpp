/*
 * Works out what clearing, pasting, inserting or deleting would make of a table's rows and returns
 * it as a Rows_Edit; Apply_Rows_Edit alone writes to the caller's table. Cell lists first pass
 * through Valid_Cells, which drops cells outside the table and gives the row span for Rows_Of to
 * copy, and Cell_Of then changes cells in that copy. Inserting and deleting move the rows below as
 * well, so they work on a copy of the whole table and return its tail.
 */
#include "core/table/Table_Workbench.h"

#include "core/cobid/CobID_Rows.h"
#include "core/table/Tab_Text.h"

#include <algorithm>
#include <set>

namespace {

bool Valid(const Table_Cell& c) {
    return c.Row >= 1 && c.Row <= CobID_Row_Count && c.Cell >= 0 && c.Cell < CobID_Cell_Count;
}

// Rows first..last as they stand, to be changed and set back.
Rows_Edit Rows_Of(const CobID_Table& table, int first, int last) {
    Rows_Edit edit;
    edit.First = first;
    // Rows count from 1 and elements from 0: rows 3 to 5 are elements 2 to 4. The test keeps the
    // reversed span of an empty selection away from assign.
    if (first <= last)
        edit.Rows.assign(table.Rows.begin() + (first - 1), table.Rows.begin() + last);
    return edit;
}

// The cell's row must lie within the edit, which is not checked: row 7 of an edit starting at row
// 5 is Rows[2].
std::string& Cell_Of(Rows_Edit& edit, const Table_Cell& c) {
    return edit.Rows[static_cast<size_t>(c.Row - edit.First)][static_cast<size_t>(c.Cell)];
}

// The valid cells and the rows they span (first > last: none).
std::vector<Table_Cell> Valid_Cells(const std::vector<Table_Cell>& cells, int& first, int& last) {
    std::vector<Table_Cell> valid;
    // Both start beyond the opposite end, so the first valid cell replaces them, and without one
    // first stays above last.
    first = CobID_Row_Count + 1;
    last = 0;
    for (const Table_Cell& c : cells) {
        if (!Valid(c))
            continue;
        valid.push_back(c);
        first = std::min(first, c.Row);
        last = std::max(last, c.Row);
    }
    return valid;
}

bool Any_In_Use(const CobID_Table& table, const std::set<int>& rows) {
    return std::any_of(rows.begin(), rows.end(),
                       [&](int r) { return Paste_Needs_Overwrite(table, r); });
}

// From the first listed row to the end, after `change` on a copy of those rows.
template <class Change>
Rows_Edit Shifted_Rows(const CobID_Table& table, const std::vector<int>& rows, Change change) {
    int first = CobID_Row_Count + 1;
    for (int r : rows)
        if (r >= 1 && r <= CobID_Row_Count)
            first = std::min(first, r);
    if (first > CobID_Row_Count)
        return {};
    // The whole table is copied because the change moves rows down to its end.
    CobID_Table shifted = table;
    // The list is passed on as given, with its order, repeats and rows outside the table.
    change(shifted, rows);
    Rows_Edit edit;
    edit.First = first;
    edit.Rows.assign(std::make_move_iterator(shifted.Rows.begin() + (first - 1)),
                     std::make_move_iterator(shifted.Rows.end()));
    return edit;
}

} // namespace

void Apply_Rows_Edit(CobID_Table& table, Rows_Edit&& edit) {
    // An edit reaching past either end is dropped whole, not cut. An empty one from row 2049 has
    // Last() 2048 and passes, moving nothing.
    if (edit.First < 1 || edit.Last() > CobID_Row_Count)
        return;
    std::move(edit.Rows.begin(), edit.Rows.end(), table.Rows.begin() + (edit.First - 1));
}

std::string Copied_Cells_Text(const CobID_Table& table, const std::vector<Table_Cell>& cells) {
    int first = 0, last = 0;
    const std::vector<Table_Cell> valid = Valid_Cells(cells, first, last);
    // The sets put rows and columns in ascending order, each once, however the cells were
    // selected. Cells (2,0) and (5,3) give two lines of two cells, the second of row 2 and the
    // first of row 5 empty; rows 3 and 4 do not appear.
    std::set<int> rows, columns;
    std::set<Table_Cell> chosen;
    for (const Table_Cell& c : valid) {
        rows.insert(c.Row);
        columns.insert(c.Cell);
        chosen.insert(c);
    }
    Tab_Cells text;
    for (int r : rows) {
        std::vector<std::string>& line = text.emplace_back();
        for (int c : columns)
            line.push_back(chosen.count({r, c}) ? table.Row(r)[static_cast<size_t>(c)] : "");
    }
    return Write_Tab_Text(text);
}

Rows_Edit Cleared_Cells(const CobID_Table& table, const std::vector<Table_Cell>& cells) {
    int first = 0, last = 0;
    const std::vector<Table_Cell> valid = Valid_Cells(cells, first, last);
    Rows_Edit edit = Rows_Of(table, first, last);
    // Rows between the first and last that hold no selected cell are in the edit too, unchanged.
    for (const Table_Cell& c : valid)
        Cell_Of(edit, c).clear();
    return edit;
}

Paste_Plan Plan_Paste(const CobID_Table& table, std::string_view bytes, Table_Cell current,
                      const std::vector<Table_Cell>& selected) {
    Paste_Plan plan;
    if (!Valid(current))
        return plan;
    if (bytes.size() > Max_Tab_Text_Bytes) {
        plan.Result = Paste_Plan::Status::Too_Large;
        plan.Bytes = bytes.size();
        return plan;
    }
    const Tab_Cells text = Read_Tab_Text(bytes);
    if (text.empty())
        return plan;

    int first = 0, last = 0;
    const std::vector<Table_Cell> targets = Valid_Cells(selected, first, last);
    // With one valid target or none, a single value takes the general way below and lands in the
    // current cell, not in the target.
    if (text.size() == 1 && text[0].size() == 1 && targets.size() > 1) {
        // Rows lying between targets are in the edit but keep their cells, so they do not count as
        // overwritten.
        std::set<int> rows;
        for (const Table_Cell& c : targets)
            rows.insert(c.Row);
        plan.Result = Paste_Plan::Status::Ready;
        plan.Overwrites = Any_In_Use(table, rows);
        plan.Edit = Rows_Of(table, first, last);
        for (const Table_Cell& c : targets)
            Cell_Of(plan.Edit, c) = text[0][0];
        return plan;
    }

    size_t width = 0;
    for (const auto& line : text)
        width = std::max(width, line.size());
    const int fit_cells = CobID_Cell_Count - current.Cell;
    if (width > static_cast<size_t>(fit_cells)) {
        plan.Result = Paste_Plan::Status::Too_Wide;
        plan.Size = static_cast<int>(width);
        plan.Fit = fit_cells;
        return plan;
    }
    // The current row itself takes a line, hence the 1: from row 2047 two lines fit.
    const int fit_rows = CobID_Row_Count - current.Row + 1;
    if (text.size() > static_cast<size_t>(fit_rows)) {
        plan.Result = Paste_Plan::Status::Too_Long;
        plan.Size = static_cast<int>(text.size());
        plan.Fit = fit_rows;
        return plan;
    }
    const int lines = static_cast<int>(text.size());
    std::set<int> rows;
    for (int r = current.Row; r < current.Row + lines; ++r)
        rows.insert(r);
    plan.Result = Paste_Plan::Status::Ready;
    plan.Overwrites = Any_In_Use(table, rows);
    plan.Edit = Rows_Of(table, current.Row, current.Row + lines - 1);
    for (int i = 0; i < lines; ++i) {
        const auto& line = text[static_cast<size_t>(i)];
        for (size_t k = 0; k < width; ++k)
            Cell_Of(plan.Edit, {current.Row + i, current.Cell + static_cast<int>(k)}) =
                k < line.size() ? line[k] : std::string();
    }
    // Both corners belong to the block: two lines of three cells pasted at row 4, cell 1 end at
    // row 5, cell 3.
    plan.Block_First = current;
    plan.Block_Last = {current.Row + lines - 1, current.Cell + static_cast<int>(width) - 1};
    return plan;
}

Rows_Edit Inserted_Rows(const CobID_Table& table, const std::vector<int>& rows) {
    return Shifted_Rows(table, rows, Insert_Table_Rows);
}

Rows_Edit Deleted_Rows(const CobID_Table& table, const std::vector<int>& rows) {
    return Shifted_Rows(table, rows, Delete_Table_Rows);
}

std::string Row_Ranges(const std::vector<int>& rows) {
    std::string out;
    for (size_t i = 0; i < rows.size();) {
        size_t j = i;
        // Leaves j on the last row of the run that starts at i: 3, 4, 5, 9 gives "3-5", then "9".
        // A repeated row ends a run.
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        if (!out.empty())
            out += ", ";
        out += std::to_string(rows[i]);
        if (j > i)
            out += "-" + std::to_string(rows[j]);
        i = j + 1;
    }
    return out;
}
