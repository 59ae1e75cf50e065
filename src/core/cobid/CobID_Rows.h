// Row operations of the CobID tables (rows counted from 1; a row outside
// 1..2048 changes nothing).
#pragma once

#include "core/cobid/CobID_Table.h"

#include <string>
#include <vector>

void Delete_Table_Row(CobID_Table& table, int a);
void Insert_Table_Row(CobID_Table& table, int a);
// Several rows at once, in one pass, as the one-row operations would leave the
// table: Delete_Table_Row of each listed row from the last up; Insert puts as
// many empty rows before each run of consecutive listed rows as the run is
// long. Rows outside 1..2048 and repeats are ignored.
void Delete_Table_Rows(CobID_Table& table, const std::vector<int>& rows);
void Insert_Table_Rows(CobID_Table& table, const std::vector<int>& rows);
// copied_row := the five cells of row a (the caller keeps it between tables).
void Copy_Table_Row(const CobID_Table& table, int a, std::vector<std::string>& copied_row);

// Texts of pasting a row.
inline constexpr int Txt_Overwrite_Question = 700;
inline constexpr int Txt_Nothing_Copied = 701;
inline constexpr int Txt_No_Paste_Permission = 702;

// Why a paste cannot go ahead: Txt_No_Paste_Permission, Txt_Nothing_Copied
// (copied_row is not five texts); 0 when it may.
int Paste_Refusal(bool permission, const std::vector<std::string>& copied_row);
// True when row a holds anything (question Txt_Overwrite_Question before overwriting).
bool Paste_Needs_Overwrite(const CobID_Table& table, int a);
// Cells of row a := copied_row.
void Paste_Table_Row(CobID_Table& table, int a, const std::vector<std::string>& copied_row);

// A cell typed in: an identifier typed into a row whose kind cell beside it
// is empty also gets its kind, 11-bit up to 0x7FF, 29-bit above (to 0x1FFFFFFF).
void Type_Cell(CobID_Row& row, int cell, std::string text);

// "All CobID": row r gets r - 1 in both identifiers, both kinds 11-bit, no mnemonic.
void Compile_All_CobID(CobID_Table& table);
// "Cancel All": every cell empty.
void Cancel_All_CobID(CobID_Table& table);
