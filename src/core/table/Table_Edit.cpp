#include "core/table/Table_Edit.h"

#include "core/base/UComon.h"

#include <stdexcept>
#include <unordered_set>

namespace {

constexpr uint32_t Max_Of(CobID_Kind kind) {
    return kind == CobID_Kind::Bits_29 ? 0x1FFFFFFFu : 0x7FFu;
}

// Value and kind in one key; nullopt-like 0 for a cell that is no identifier.
uint64_t Identifier_Key(const std::string& id_cell, const std::string& kind_cell) {
    const CobID_Kind kind = Kind_Of(kind_cell);
    if (kind == CobID_Kind::None)
        return 0;
    const int32_t id = Text_To_Int(Trim(std::string_view(id_cell)), -1);
    if (id < 0)
        return 0;
    return (uint64_t{kind == CobID_Kind::Bits_29 ? 2u : 1u} << 32) | static_cast<uint32_t>(id);
}

int Last_Used_Row(const CobID_Table& table) {
    for (int r = CobID_Row_Count; r >= 1; --r)
        if (Is_Used_Row(table.Row(r)))
            return r;
    return 0;
}

std::optional<CobID_Failure> Check_Direction(const CobID_Table& table, int direction,
                                             bool positive) {
    const CobID_Table empty;
    return direction == 0 ? Check_CobID_Tables(table, empty, positive)
                          : Check_CobID_Tables(empty, table, positive);
}

} // namespace

int Free_Rows(const CobID_Table& table) {
    return CobID_Row_Count - Last_Used_Row(table);
}

Table_Change Append_Rows(CobID_Table& table, const Imported_Rows& rows, int direction,
                         bool positive) {
    Table_Change change;
    // 11-bit identifiers in a bitmap, the rest hashed: most tables are mostly 11-bit.
    std::vector<bool> listed_11(CobID_Row_Count);
    std::unordered_set<uint64_t> listed;
    auto insert = [&](uint64_t key) {
        if ((key >> 32) == 1 && (key & 0xFFFFFFFF) < CobID_Row_Count) {
            const bool fresh = !listed_11[key & 0xFFFFFFFF];
            listed_11[key & 0xFFFFFFFF] = true;
            return fresh;
        }
        return listed.insert(key).second;
    };
    for (const CobID_Row& row : table.Rows)
        if (Is_Used_Row(row))
            insert(Identifier_Key(row[CobID_Original], row[Type_CobID_Original]));
    std::vector<size_t> kept;
    kept.reserve(rows.Rows.size());
    for (size_t i = 0; i < rows.Rows.size(); ++i) {
        const CobID_Row& row = rows.Rows[i];
        const uint64_t key = Identifier_Key(row[CobID_Original], row[Type_CobID_Original]);
        // A cell that is no identifier is kept, for the checks to name.
        if (key != 0 && !insert(key))
            ++change.Skipped;
        else
            kept.push_back(i);
    }
    const int last = Last_Used_Row(table);
    change.Needed = static_cast<int>(kept.size());
    change.Free = CobID_Row_Count - last;
    if (change.Needed > change.Free) {
        change.Result = Table_Change::Status::No_Room;
        return change;
    }
    // Rows past the last used one may still hold cells; they come back on a refusal.
    std::vector<CobID_Row> before(kept.size());
    for (size_t k = 0; k < kept.size(); ++k) {
        CobID_Row& target = table.Row(last + 1 + static_cast<int>(k));
        before[k] = std::move(target);
        target = rows.Rows[kept[k]];
    }
    if (auto failure = Check_Direction(table, direction, positive)) {
        for (size_t k = 0; k < kept.size(); ++k)
            table.Row(last + 1 + static_cast<int>(k)) = std::move(before[k]);
        change.Result = Table_Change::Status::Refused;
        change.Failure = *failure;
        if (failure->Row > last)
            change.Source_Line =
                rows.Lines.at(kept.at(static_cast<size_t>(failure->Row - last - 1)));
        return change;
    }
    change.Added = change.Needed;
    return change;
}

Table_Change Add_Range(CobID_Table& table, uint32_t from, uint32_t to, CobID_Kind kind,
                       int64_t offset, int direction, bool positive) {
    if (kind == CobID_Kind::None)
        throw std::invalid_argument("no kind");
    if (from > to)
        throw std::invalid_argument("the range ends before it starts");
    if (to > Max_Of(kind))
        throw std::invalid_argument("the range goes past " + Identifier_Text(Max_Of(kind), kind));
    // Counted before any row is made: a range may be far larger than a table.
    const uint64_t count = uint64_t{to} - from + 1;
    if (count > static_cast<uint64_t>(2 * CobID_Row_Count)) {
        Table_Change change;
        change.Result = Table_Change::Status::No_Room;
        std::unordered_set<uint64_t> listed;
        for (const CobID_Row& row : table.Rows) {
            const uint64_t key = Identifier_Key(row[CobID_Original], row[Type_CobID_Original]);
            const uint32_t id = static_cast<uint32_t>(key);
            if (Is_Used_Row(row) && key != 0 && Kind_Of(row[Type_CobID_Original]) == kind &&
                id >= from && id <= to)
                listed.insert(key);
        }
        change.Skipped = static_cast<int>(listed.size());
        change.Needed = static_cast<int>(count - listed.size());
        change.Free = Free_Rows(table);
        return change;
    }
    Imported_Rows rows;
    const std::string& kind_text = kind == CobID_Kind::Bits_29 ? Kind_29_Bits : Kind_11_Bits;
    for (uint32_t id = from;; ++id) {
        const int64_t modified = int64_t{id} + offset;
        // Out of any kind: the checks refuse the text as no number of the kind.
        const std::string modify = modified >= 0 && modified <= 0xFFFFFFFF
                                       ? Identifier_Text(static_cast<uint32_t>(modified), kind)
                                       : std::to_string(modified);
        rows.Rows.push_back(CobID_Row{Identifier_Text(id, kind), kind_text, modify, kind_text, ""});
        rows.Lines.push_back(static_cast<int>(id - from + 1));
        if (id == to)
            break;
    }
    return Append_Rows(table, rows, direction, positive);
}

namespace {

void Append_Csv_Field(std::string& out, const std::string& field) {
    if (field.find_first_of(",;\"\r\n") == std::string::npos) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

} // namespace

std::string Export_Csv(const CobID_Table& table) {
    std::string out;
    for (size_t c = 0; c < CobID_Cell_Count; ++c)
        out += std::string(c ? "," : "") + CobID_Cell_Names[c];
    out += "\r\n";
    for (const CobID_Row& row : table.Rows) {
        if (!Is_Used_Row(row))
            continue;
        for (size_t c = 0; c < CobID_Cell_Count; ++c) {
            if (c)
                out += ',';
            Append_Csv_Field(out, row[c]);
        }
        out += "\r\n";
    }
    return out;
}
