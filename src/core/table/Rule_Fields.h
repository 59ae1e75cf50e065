// The fields of the "Add by rule" dialog (by mask, by J1939, by CANopen) read
// into the identifiers they stand for, counted before anything is added.
#pragma once

#include "core/cobid/CobID_Table.h"
#include "core/table/Table_Edit.h"
#include "core/table/Table_Range.h"

#include <cstdint>
#include <string>
#include <string_view>

struct Rule_Read {
    // The first field that cannot be read (Rule: the fields read, but stand
    // for no identifiers), with the reader's words in Reason.
    enum class Field { None, Id, Mask, Offset, Pgn, Sa, Da, Priority, Nodes, Functions, Rule };
    Field Fault = Field::None;
    std::string Reason;
    // Mask and J1939: the rule; CANopen: its rows, listed (a few thousand at most).
    Identifier_Rule Rule;
    int64_t Offset = 0;
    bool Listed = false;
    Imported_Rows Rows;

    // The identifiers the fields stand for (0 with a fault).
    uint64_t Count() const { return Listed ? Rows.Rows.size() : Rule.Count; }
};

// An identifier and a mask in any notation, and the offset only when with_offset.
Rule_Read Read_Mask_Fields(std::string_view id, std::string_view mask, CobID_Kind kind,
                           bool with_offset, std::string_view offset);
// A PGN in any notation, source addresses, destination addresses (blank for a
// PDU2 PGN) and priorities as lists (blank: the default priority).
Rule_Read Read_J1939_Fields(std::string_view pgn, std::string_view sa, std::string_view da,
                            std::string_view priority);
// Nodes as a list of 1..127, functions as add-canopen names them.
Rule_Read Read_CANopen_Fields(std::string_view nodes, std::string_view functions);

// Adding the rows of fields free of Fault to the table of direction, worked
// out on a copy as Plan_Append does.
Range_Plan Plan_Rule(const CobID_Table& table, const Rule_Read& fields, int direction,
                     bool positive);
