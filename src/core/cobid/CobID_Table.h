// The CobID tables: 2048 rows of five text cells, one table per direction.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int CobID_Row_Count = 2048;
inline constexpr int CobID_Cell_Count = 5;

// Cell indexes within a row (the grid's data columns 1 to 5 less one).
enum CobID_Cell {
    CobID_Original = 0,
    Type_CobID_Original = 1,
    CobID_Modify = 2,
    Type_CobID_Modify = 3,
    Mnemonic = 4
};

// The cells' names in column order: the attributes of a stored row, written in this order.
inline constexpr std::array<const char*, CobID_Cell_Count> CobID_Cell_Names{
    "CobID_Original", "Type_CobID_Original", "CobID_Modify", "Type_CobID_Modify", "Mnemonic"};

// The two tables, one per direction, under their element names.
inline constexpr std::array<const char*, 2> CobID_Direction_Names{"Device0_to_Device1",
                                                                  "Device1_to_Device0"};

// The kinds' texts, also as literals of a length known when compiled.
inline constexpr std::string_view Kind_11_Text = "2.0A 11bits", Kind_29_Text = "2.0B 29bits";
inline const std::string Kind_11_Bits{Kind_11_Text};
inline const std::string Kind_29_Bits{Kind_29_Text};

using CobID_Row = std::array<std::string, CobID_Cell_Count>;

struct CobID_Table {
    std::vector<CobID_Row> Rows = std::vector<CobID_Row>(CobID_Row_Count);
    // Row r, counted from 1 as the "N" column shows it.
    CobID_Row& Row(int r) { return Rows.at(static_cast<size_t>(r - 1)); }
    const CobID_Row& Row(int r) const { return Rows.at(static_cast<size_t>(r - 1)); }
};

// Used: CobID_Original not empty once trimmed (Trim).
bool Is_Used_Row(const CobID_Row& row);

enum class CobID_Kind { None, Bits_11, Bits_29 };
// Upper-cased and trimmed (Trim), then compared with the two kind texts.
CobID_Kind Kind_Of(std::string_view cell);
// The same; these two only forward.
CobID_Kind Kind_Of(const std::string& cell);
CobID_Kind Kind_Of(const char* cell);
