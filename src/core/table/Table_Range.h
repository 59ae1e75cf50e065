// Adding a range of identifiers to a CobID table from the fields of the
// "Add range" dialog, worked out on the table without touching it.
#pragma once

#include "core/cobid/CobID_Table.h"
#include "core/table/Table_Edit.h"
#include "core/table/Table_Workbench.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct Range_Fields {
    enum class Error { None, Ends, Offset };
    Error Fault = Error::None; // the first field that is no number of its sort
    uint32_t From = 0;
    uint32_t To = 0;
    CobID_Kind Kind = CobID_Kind::Bits_11;
    int64_t Offset = 0;
};

// From and To as identifiers in any notation (Ends: blank, no number or
// negative), the offset only when with_offset (Offset: no number).
Range_Fields Read_Range_Fields(std::string_view from, std::string_view to, CobID_Kind kind,
                               bool with_offset, std::string_view offset);

struct Range_Plan {
    // Add_Range's outcome: Done, No_Room or Refused.
    Table_Change Change;
    // Set when the range (or rule) itself cannot be: it ends before it
    // starts, or goes past its kind. Nothing else is then set.
    std::string Invalid;
    // Done: the rows from the first free one on, the range appended.
    Rows_Edit Edit;
};
// A change that appends rows (Add_Range, Add_Mask, Add_J1939 on the table it
// is given) worked out on a copy of the table: its std::invalid_argument
// becomes Invalid.
Range_Plan Plan_Append(const CobID_Table& table,
                       const std::function<Table_Change(CobID_Table&)>& change);
// Add_Range of the fields (free of Fault) to the table of direction.
Range_Plan Plan_Add_Range(const CobID_Table& table, const Range_Fields& fields, int direction,
                          bool positive);
