// The CobID grids' edits of several cells and rows at once, worked out on a
// table without touching it: each gives the rows to set, which the window
// applies as one undo step.
#pragma once

#include "core/cobid/CobID_Table.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A cell: row 1..2048 as the "N" column counts, cell 0..4 (CobID_Cell).
struct Table_Cell {
    int Row = 1;
    int Cell = 0;
    auto operator<=>(const Table_Cell&) const = default;
};

// Rows First.. of a table become Rows; nothing when Rows is empty.
struct Rows_Edit {
    int First = 1;
    std::vector<CobID_Row> Rows;
    int Last() const { return First + static_cast<int>(Rows.size()) - 1; }
    bool operator==(const Rows_Edit&) const = default;
};

// Moves the edit's rows into the table.
void Apply_Rows_Edit(CobID_Table& table, Rows_Edit&& edit);

// The selected cells as tab-separated text: a line for each row and a cell for
// each column the selection touches, the cells not selected left empty.
// "" for no cells.
std::string Copied_Cells_Text(const CobID_Table& table, const std::vector<Table_Cell>& cells);

// The cells emptied.
Rows_Edit Cleared_Cells(const CobID_Table& table, const std::vector<Table_Cell>& cells);

// Pasting tab-separated text at the current cell.
struct Paste_Plan {
    enum class Status { Nothing, Ready, Too_Large, Too_Wide, Too_Long };
    Status Result = Status::Nothing;
    // Too_Large: the text's bytes. Too_Wide: its widest line's cells and those
    // that fit from the current cell. Too_Long: its lines and the rows that fit.
    size_t Bytes = 0;
    int Size = 0;
    int Fit = 0;
    // Ready: the rows to set, and whether a row they overwrite is in use
    // (question 700 first).
    Rows_Edit Edit;
    bool Overwrites = false;
    // Ready: the block pasted, first and last cell, which stays selected; a
    // single value filling the selected cells leaves Block_Last.Row at 0.
    Table_Cell Block_First{0, 0};
    Table_Cell Block_Last{0, 0};
};
// One value over several selected cells fills each of them; any other text
// goes from the current cell right and down as a rectangle, short lines
// filled out with empty cells. Text over Max_Tab_Text_Bytes is refused unread.
Paste_Plan Plan_Paste(const CobID_Table& table, std::string_view text, Table_Cell current,
                      const std::vector<Table_Cell>& selected);

// The listed rows (any order, repeats and rows outside 1..2048 ignored) as
// Insert_Table_Rows and Delete_Table_Rows leave them: from the first listed
// row to the end. Nothing for no row.
Rows_Edit Inserted_Rows(const CobID_Table& table, const std::vector<int>& rows);
Rows_Edit Deleted_Rows(const CobID_Table& table, const std::vector<int>& rows);

// "3-7, 9": ascending rows as runs, for the question before deleting them.
std::string Row_Ranges(const std::vector<int>& rows);
