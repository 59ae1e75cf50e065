#include "core/cobid/CobID_Rows.h"

#include "core/base/UComon.h"

namespace {

bool Valid_Row(int a) {
    return a >= 1 && a <= CobID_Row_Count;
}

} // namespace

void Delete_Table_Row(CobID_Table& table, int a) {
    if (!Valid_Row(a))
        return;
    for (int r = a; r < CobID_Row_Count; ++r)
        table.Row(r) = table.Row(r + 1);
    table.Row(CobID_Row_Count) = CobID_Row{};
}

void Insert_Table_Row(CobID_Table& table, int a) {
    if (!Valid_Row(a))
        return;
    for (int r = CobID_Row_Count - 1; r >= a; --r)
        table.Row(r + 1) = table.Row(r);
    table.Row(a) = CobID_Row{};
}

void Copy_Table_Row(const CobID_Table& table, int a, std::vector<std::string>& copied_row) {
    if (!Valid_Row(a))
        return;
    const CobID_Row& row = table.Row(a);
    copied_row.assign(row.begin(), row.end());
}

int Paste_Refusal(bool permission, const std::vector<std::string>& copied_row) {
    if (!permission)
        return Txt_No_Paste_Permission;
    if (copied_row.size() != CobID_Cell_Count)
        return Txt_Nothing_Copied;
    return 0;
}

bool Paste_Needs_Overwrite(const CobID_Table& table, int a) {
    if (!Valid_Row(a))
        return false;
    for (const std::string& cell : table.Row(a))
        if (!Trim(std::string_view(cell)).empty())
            return true;
    return false;
}

void Paste_Table_Row(CobID_Table& table, int a, const std::vector<std::string>& copied_row) {
    if (!Valid_Row(a) || copied_row.size() != CobID_Cell_Count)
        return;
    CobID_Row& row = table.Row(a);
    for (size_t c = 0; c < row.size(); ++c)
        row[c] = copied_row[c];
}

void Compile_All_CobID(CobID_Table& table) {
    for (int r = 1; r <= CobID_Row_Count; ++r) {
        const std::string id = std::to_string(r - 1);
        table.Row(r) = CobID_Row{id, Kind_11_Bits, id, Kind_11_Bits, ""};
    }
}

void Cancel_All_CobID(CobID_Table& table) {
    for (CobID_Row& row : table.Rows)
        row = CobID_Row{};
}
