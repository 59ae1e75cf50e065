#include "core/twin/Configuration_Diff.h"

#include "core/base/UComon.h"
#include "core/cobid/CobID_File.h"
#include "core/pargen/ParGen.h"
#include "core/table/Table_Edit.h"

#include <map>
#include <optional>

namespace {

using Row_Key = std::pair<uint64_t, std::string>;

Row_Key Key_Of(const CobID_Row& row) {
    const uint64_t key = Identifier_Key(row[CobID_Original], row[Type_CobID_Original]);
    if (key != 0)
        return {key, {}};
    return {0, row[CobID_Original] + '\n' + row[Type_CobID_Original]};
}

std::optional<ParGen_Texts> Parameters_Of(const std::string& dir) {
    return Read_ParGen_Texts(Path_Join(dir, "ParGen.xml"));
}

CobID_Data Tables_Of(const std::string& dir) {
    CobID_Data data;
    Read_CobID_File(Path_Join(dir, "CobID_Access.xml"), Path_Join(dir, "ParGen.xml"), data);
    return data;
}

} // namespace

bool Configuration_Diff::Different() const {
    if (!Parameters.empty())
        return true;
    for (const Table_Rows_Diff& t : Tables)
        if (!t.Added.empty() || !t.Removed.empty() || !t.Changed.empty())
            return true;
    return false;
}

Table_Rows_Diff Diff_Table_Rows(const CobID_Table& old_table, const CobID_Table& new_table) {
    // Each key's old rows in table order, taken one by one by the new rows.
    std::map<Row_Key, std::vector<const CobID_Row*>> old_rows;
    for (auto it = old_table.Rows.rbegin(); it != old_table.Rows.rend(); ++it)
        if (Is_Used_Row(*it))
            old_rows[Key_Of(*it)].push_back(&*it);
    Table_Rows_Diff diff;
    for (const CobID_Row& row : new_table.Rows) {
        if (!Is_Used_Row(row))
            continue;
        const auto found = old_rows.find(Key_Of(row));
        if (found == old_rows.end() || found->second.empty()) {
            diff.Added.push_back(row);
            continue;
        }
        const CobID_Row& old_row = *found->second.back();
        found->second.pop_back();
        if (old_row != row)
            diff.Changed.push_back({old_row, row});
    }
    // What no new row took, in the old table's order.
    for (const CobID_Row& row : old_table.Rows) {
        if (!Is_Used_Row(row))
            continue;
        std::vector<const CobID_Row*>& left = old_rows[Key_Of(row)];
        for (auto it = left.begin(); it != left.end(); ++it)
            if (*it == &row) {
                diff.Removed.push_back(row);
                left.erase(it);
                break;
            }
    }
    return diff;
}

Configuration_Diff Diff_Configurations(const std::string& old_dir, const std::string& new_dir) {
    const std::optional<ParGen_Texts> old_parameters = Parameters_Of(old_dir);
    const std::optional<ParGen_Texts> new_parameters = Parameters_Of(new_dir);
    const CobID_Data old_tables = Tables_Of(old_dir);
    const CobID_Data new_tables = Tables_Of(new_dir);
    Configuration_Diff diff;
    const auto names = ParGen_Element_Names();
    for (size_t i = 0; i < names.size(); ++i) {
        const auto text = [i](const std::optional<ParGen_Texts>& p) -> std::string {
            return p && p->Text[i] ? *p->Text[i] : Missing_Parameter_Text;
        };
        const bool old_there = old_parameters && old_parameters->Text[i];
        const bool new_there = new_parameters && new_parameters->Text[i];
        if (old_there != new_there || text(old_parameters) != text(new_parameters))
            diff.Parameters.push_back({names[i], text(old_parameters), text(new_parameters)});
    }
    diff.Tables[0] = Diff_Table_Rows(old_tables.Device0_to_Device1, new_tables.Device0_to_Device1);
    diff.Tables[1] = Diff_Table_Rows(old_tables.Device1_to_Device0, new_tables.Device1_to_Device0);
    return diff;
}
