// What changed between two configuration folders: the parameters of
// ParGen.xml, then the rows of each CobID table.
#pragma once

#include "core/cobid/CobID_Table.h"
#include "core/twin/Image_Diff.h"

#include <array>
#include <string>
#include <vector>

struct Row_Change {
    CobID_Row Old, New;
};

// A row is known by its original identifier (value and kind, in any
// notation); a row without one by its original cells as written. Of rows
// known alike within a table, the first is matched with the first, and so on.
struct Table_Rows_Diff {
    std::vector<CobID_Row> Added, Removed; // in the order of the new and the old table
    std::vector<Row_Change> Changed;       // same identifier, another cell
};

struct Configuration_Diff {
    // By element of ParGen.xml, in file order; Missing_Parameter_Text for one that is not there.
    std::vector<Field_Change> Parameters;
    std::array<Table_Rows_Diff, 2> Tables; // by direction
    bool Different() const;
};

inline constexpr const char* Missing_Parameter_Text = "(missing)";

// Reads both configurations as the windows read them (a missing file: no
// parameters, empty tables). Throws File_Error for a file there that cannot
// be read or parsed.
Configuration_Diff Diff_Configurations(const std::string& old_dir, const std::string& new_dir);

// The rows of two tables compared; blank rows are not compared.
Table_Rows_Diff Diff_Table_Rows(const CobID_Table& old_table, const CobID_Table& new_table);
