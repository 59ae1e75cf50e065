// Checks of both CobID tables before CobID_Access.xml is written.
#pragma once

#include "core/cobid/CobID_Table.h"
#include "core/lang/ULanguage.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The first rule text of each table (Device0_to_Device1, Device1_to_Device0).
inline constexpr int First_Rule_Text[2] = {543, 549};

struct CobID_Failure {
    int Text; // 543..554
    int Row;  // 1..2048
};

// First failure over the Device0_to_Device1 table, then the other; nullopt when both pass.
std::optional<CobID_Failure> Check_CobID_Tables(const CobID_Table& d0_to_d1,
                                                const CobID_Table& d1_to_d0, bool positive);

// The same for row r of a table alone (nullopt for a row not in use),
// direction 0 or 1 naming its rules.
std::optional<CobID_Failure> Check_CobID_Row(const CobID_Row& row, int r, int direction,
                                             bool positive);

// The same from a row's four identifier cells, in the row's order (the
// mnemonic is never checked), without copying them.
using Identifier_Cells = std::array<std::string_view, Mnemonic>;
std::optional<CobID_Failure> Check_CobID_Cells(const Identifier_Cells& cells, int r, int direction,
                                               bool positive);

// Text 542 + row + the rule's text.
std::string CobID_Failure_Message(const CobID_Failure& failure, const Text_Table& texts);
