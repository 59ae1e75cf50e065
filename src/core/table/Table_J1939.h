// J1939 identifiers: priority << 26 | PGN << 8 | source address, where a PDU1
// PGN (PDU format below 240) carries the destination address in its PDU
// specific byte. Adding "this PGN from these source addresses".
#pragma once

#include "core/cobid/CobID_Table.h"
#include "core/table/Table_Edit.h"

#include <cstdint>
#include <string>
#include <vector>

inline constexpr uint32_t J1939_Max_Pgn = 0x3FFFF;
inline constexpr uint32_t J1939_Max_Address = 255;
inline constexpr uint32_t J1939_Max_Priority = 7;
inline constexpr uint32_t J1939_Default_Priority = 6;

// PDU format below 240: the PDU specific byte is a destination address.
constexpr bool J1939_Is_Pdu1(uint32_t pgn) {
    return (pgn >> 8 & 0xFF) < 240;
}
constexpr uint32_t J1939_Id(uint32_t priority, uint32_t pgn, uint32_t da, uint32_t sa) {
    const uint32_t group = J1939_Is_Pdu1(pgn) ? (pgn & 0x3FF00) | da : pgn;
    return priority << 26 | group << 8 | sa;
}
// The PGN and, for PDU1, the destination in its low byte: an identifier
// without its priority and source address.
constexpr uint32_t J1939_Group_Of(uint32_t id) {
    return id >> 8 & 0x3FFFF;
}
constexpr uint32_t J1939_Source_Of(uint32_t id) {
    return id & 0xFF;
}

// A PGN as the tables write identifiers: hex, at least three digits.
std::string J1939_Pgn_Text(uint32_t pgn);

struct J1939_Fields {
    uint32_t Pgn = 0;
    std::vector<uint32_t> Sa; // source addresses
    std::vector<uint32_t> Da; // destination addresses: PDU1 only
    std::vector<uint32_t> Priority{J1939_Default_Priority};
};

// The identifiers of every priority, destination and source address, counted
// without listing them. Throws std::invalid_argument naming the fault: a PGN
// past 0x3FFFF, on the reserved page (extended data page set, data page
// clear), or PDU1 with a PDU specific byte other than 0; a PDU1 PGN without
// destination addresses or a PDU2 one with them; no source address or no
// priority; an address past 255, a priority past 7.
Identifier_Rule J1939_Rule(const J1939_Fields& fields);

// One row per identifier of J1939_Rule, each passing unchanged.
Table_Change Add_J1939(CobID_Table& table, const J1939_Fields& fields, int direction,
                       bool positive);
