// A CANopen device description, EDS or DCF (an INI file), read for the
// identifiers its communication objects name.
#pragma once

#include "core/table/Table_Readers.h"

#include <cstddef>
#include <string_view>

// Read whole: larger files are refused before reading.
inline constexpr size_t Max_Eds_Bytes = 8u << 20;

// One row per COB-ID, passing unchanged, in the order of the objects: the
// SYNC (1005h), TIME (1012h) and EMCY (1014h) COB-IDs, the SDO server and
// client COB-IDs (1200h-12FFh sub 1 and 2), the emergency consumers (1028h
// sub 1-127), the RPDOs (1400h-15FFh sub 1) and the TPDOs (1800h-19FFh sub 1).
// Each value is the ParameterValue (a DCF's), else the DefaultValue, a number
// in any notation or a sum with $NODEID ("$NODEID+0x180"). $NODEID is node_id
// (1..127), or with 0 the NodeID of [DeviceComissioning]. Bit 31 set means
// "not valid" (for SYNC and TIME it only says who produces them): the entry
// is skipped and counted in Not_Valid. Bit 29 makes a 29-bit identifier.
// Sections, keys and $NODEID in any case; blanks, ';' and '#' comment lines,
// inline "; ..." after a value, LF or CRLF, a UTF-8 byte order mark and
// missing sections or keys are taken. Throws Table_Read_Error at the line of
// a value that is no number or sum, an 11-bit value beyond 0x7FF, $NODEID
// with no node id (as Eds_Node_Missing), or a NodeID outside 1..127.
Imported_Rows Read_Eds_Rows(std::string_view bytes, int node_id);

// A value uses $NODEID and the file names no NodeID: the caller may ask for
// one and read again with it.
class Eds_Node_Missing : public Table_Read_Error {
public:
    explicit Eds_Node_Missing(int line);
};
