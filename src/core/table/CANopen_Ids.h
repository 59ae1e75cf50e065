// The standard identifiers of CANopen (the predefined connection set): a
// node's functions and the objects of a device description that name them.
#pragma once

#include "core/table/Table_Readers.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr uint32_t CANopen_First_Node = 1;
inline constexpr uint32_t CANopen_Last_Node = 127;

enum class CANopen_Function {
    Nmt,
    Sync,
    Emcy,
    Time,
    Tpdo1,
    Tpdo2,
    Tpdo3,
    Tpdo4,
    Rpdo1,
    Rpdo2,
    Rpdo3,
    Rpdo4,
    Sdo_Tx,
    Sdo_Rx,
    Heartbeat,
};

// "nmt", "tpdo1", "sdo-tx"... as the command line names them.
std::string_view CANopen_Function_Name(CANopen_Function f);
// "NMT", "TPDO1", "SDO tx"... as a row's mnemonic names them.
std::string_view CANopen_Function_Label(CANopen_Function f);

// "tpdo1,sdo-tx" (any case, blanks around the names ignored; "pdo" for the
// eight PDOs): each function once, in the order of the enum; nullopt for a
// blank list or an unknown name.
std::optional<std::vector<CANopen_Function>> Read_CANopen_Functions(std::string_view list);

// NMT, SYNC and TIME are one identifier for the whole bus: they take no node.
bool Is_Broadcast(CANopen_Function f);

// The function's identifier for node 1..127 (11 bits).
uint32_t CANopen_Cob_Id(CANopen_Function f, int node);

// The mnemonic of a node's row: "node 5 TPDO1"; the label alone for node 0.
std::string CANopen_Mnemonic(std::string_view label, int node);

// One row per identifier of the functions of the nodes (each 1..127), passing
// unchanged: the broadcast functions once, first, then each node's functions
// node by node. Its size is the count a dialog shows before adding; the rows
// go into a table with Append_Rows. Lines number the rows from 1.
Imported_Rows CANopen_Rows(const std::vector<uint32_t>& nodes,
                           const std::vector<CANopen_Function>& functions);
