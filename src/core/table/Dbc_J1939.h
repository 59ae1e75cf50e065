// The J1939 messages of a DBC, and their import as "this parameter group from
// these source addresses". A message is one when its attribute VFrameFormat
// is the value named "J1939PG", whose index differs between files:
//   BA_DEF_ BO_ "VFrameFormat" ENUM "StandardCAN","ExtendedCAN",...,"J1939PG";
//   BA_DEF_DEF_ "VFrameFormat" "J1939PG";     (the default, optional)
//   BA_ "VFrameFormat" BO_ <id> <index>;
#pragma once

#include "core/cobid/CobID_Table.h"
#include "core/table/Table_Edit.h"
#include "core/table/Table_Readers.h"

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

class Dbc_Frame_Formats {
public:
    // Reads the VFrameFormat lines of the DBC that are outside its strings;
    // Table_Read_Error for one that is not of those forms.
    explicit Dbc_Frame_Formats(std::string_view bytes);
    // Whether the message of this BO_ id (bit 31: extended) is a J1939 one.
    bool Is_J1939(uint32_t raw_id) const;

private:
    int J1939_Index = -1; // -1: no enum value is named J1939PG
    bool Default_J1939 = false;
    std::map<uint32_t, uint32_t> Given; // BO_ id -> index
};

// The source addresses of the rows' J1939 messages, ascending, each once.
std::vector<uint32_t> J1939_Sources(const Imported_Rows& rows);

// The rows with each J1939 message standing for its parameter group from each
// of `sa` (its priority and, for PDU1, its destination kept), made only when
// they may fit: beyond two tables, No_Room from the count alone. An empty
// `sa` keeps the messages as written. Then as Append_Rows.
Table_Change Append_J1939_Rows(CobID_Table& table, Imported_Rows&& rows,
                               const std::vector<uint32_t>& sa, int direction, bool positive);
// How many rows those are, before any repeat is skipped.
uint64_t J1939_Row_Count(const Imported_Rows& rows, size_t sa_count);
