/*
 * Maps each CANopen function to its names, base identifier and broadcast flag through one constant
 * table, and builds importable rows from a choice of functions and nodes. The small lookups go
 * through Info, which uses the enum value as the table index, so enum and table must stay in the
 * same order. Read_CANopen_Functions turns a typed list into enum values, and CANopen_Rows
 * combines such values with node numbers.
 */
#include "core/table/CANopen_Ids.h"

#include "core/base/UComon.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace {

struct Function_Info {
    CANopen_Function Function;
    std::string_view Name;
    std::string_view Label;
    uint32_t Base; // the identifier is Base + node, or Base alone when broadcast
    bool Broadcast;
};

constexpr std::array<Function_Info, 15> Functions{{
    {CANopen_Function::Nmt, "nmt", "NMT", 0x000, true},
    {CANopen_Function::Sync, "sync", "SYNC", 0x080, true},
    {CANopen_Function::Emcy, "emcy", "EMCY", 0x080, false},
    {CANopen_Function::Time, "time", "TIME", 0x100, true},
    {CANopen_Function::Tpdo1, "tpdo1", "TPDO1", 0x180, false},
    {CANopen_Function::Tpdo2, "tpdo2", "TPDO2", 0x280, false},
    {CANopen_Function::Tpdo3, "tpdo3", "TPDO3", 0x380, false},
    {CANopen_Function::Tpdo4, "tpdo4", "TPDO4", 0x480, false},
    {CANopen_Function::Rpdo1, "rpdo1", "RPDO1", 0x200, false},
    {CANopen_Function::Rpdo2, "rpdo2", "RPDO2", 0x300, false},
    {CANopen_Function::Rpdo3, "rpdo3", "RPDO3", 0x400, false},
    {CANopen_Function::Rpdo4, "rpdo4", "RPDO4", 0x500, false},
    {CANopen_Function::Sdo_Tx, "sdo-tx", "SDO tx", 0x580, false},
    {CANopen_Function::Sdo_Rx, "sdo-rx", "SDO rx", 0x600, false},
    {CANopen_Function::Heartbeat, "heartbeat", "Heartbeat", 0x700, false},
}};
// Moving an entry in the enum or in the table alone stops the build here, before Info could return
// another function's identifier.
static_assert(
    [] {
        for (size_t i = 0; i < Functions.size(); ++i)
            if (static_cast<size_t>(Functions[i].Function) != i)
                return false;
        return true;
    }(),
    "Functions is indexed by CANopen_Function");

const Function_Info& Info(CANopen_Function f) {
    return Functions.at(static_cast<size_t>(f));
}

// Only a is folded to lower case, so b must already be lower case, as the Name column is. Strings
// of different length are unequal.
bool Same_Ignoring_Case(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return (x >= 'A' && x <= 'Z' ? char(x - 'A' + 'a') : x) == y;
    });
}

} // namespace

std::string_view CANopen_Function_Name(CANopen_Function f) {
    return Info(f).Name;
}

std::string_view CANopen_Function_Label(CANopen_Function f) {
    return Info(f).Label;
}

std::optional<std::vector<CANopen_Function>> Read_CANopen_Functions(std::string_view list) {
    std::array<bool, Functions.size()> chosen{};
    // The body runs at least once, so an empty list gives one empty name, which matches nothing
    // and returns nullopt. "nmt," ends the same way through its empty second name.
    for (;;) {
        const size_t comma = list.find(',');
        const std::string_view name = Trim(list.substr(0, comma));
        if (Same_Ignoring_Case(name, "pdo")) {
            // Needs the eight PDO values to stay adjacent in the enum, from Tpdo1 to Rpdo4.
            for (size_t i = static_cast<size_t>(CANopen_Function::Tpdo1);
                 i <= static_cast<size_t>(CANopen_Function::Rpdo4); ++i)
                chosen[i] = true;
        } else {
            const auto it = std::find_if(Functions.begin(), Functions.end(), [&](const auto& f) {
                return Same_Ignoring_Case(name, f.Name);
            });
            if (it == Functions.end())
                return std::nullopt;
            chosen[static_cast<size_t>(it - Functions.begin())] = true;
        }
        if (comma == std::string_view::npos)
            break;
        list.remove_prefix(comma + 1);
    }
    // Reading the flags in table order drops repeats and the typed order: "sdo-tx,nmt,nmt" gives
    // Nmt, Sdo_Tx.
    std::vector<CANopen_Function> functions;
    for (size_t i = 0; i < Functions.size(); ++i)
        if (chosen[i])
            functions.push_back(Functions[i].Function);
    return functions;
}

bool Is_Broadcast(CANopen_Function f) {
    return Info(f).Broadcast;
}

uint32_t CANopen_Cob_Id(CANopen_Function f, int node) {
    // Tpdo1 for node 5 is 0x180 + 5 = 0x185. The node is not checked here: Emcy with node 0 would
    // give 0x080, the identifier of SYNC.
    return Info(f).Broadcast ? Info(f).Base : Info(f).Base + static_cast<uint32_t>(node);
}

std::string CANopen_Mnemonic(std::string_view label, int node) {
    return node > 0 ? "node " + std::to_string(node) + " " + std::string(label)
                    : std::string(label);
}

Imported_Rows CANopen_Rows(const std::vector<uint32_t>& nodes,
                           const std::vector<CANopen_Function>& functions) {
    Imported_Rows rows;
    const auto add = [&](CANopen_Function f, int node) {
        const std::string id = Identifier_Text(CANopen_Cob_Id(f, node), CobID_Kind::Bits_11);
        rows.Rows.push_back(
            CobID_Row{id, Kind_11_Bits, id, Kind_11_Bits, CANopen_Mnemonic(Info(f).Label, node)});
        rows.Lines.push_back(static_cast<int>(rows.Rows.size()));
    };
    for (const CANopen_Function f : functions)
        if (Is_Broadcast(f))
            add(f, 0);
    for (const uint32_t node : nodes) {
        // Checked while the node is still unsigned, before the cast to int. The exception discards
        // the rows built so far. A node listed twice is not caught and gets its rows twice.
        if (node < CANopen_First_Node || node > CANopen_Last_Node)
            throw std::invalid_argument("node " + std::to_string(node) + " is outside 1-127");
        for (const CANopen_Function f : functions)
            if (!Is_Broadcast(f))
                add(f, static_cast<int>(node));
    }
    return rows;
}
