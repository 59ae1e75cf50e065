#include "core/table/Table_Edit.h"

#include "core/base/UComon.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>
#include <utility>

namespace {

constexpr uint32_t Max_Of(CobID_Kind kind) {
    return kind == CobID_Kind::Bits_29 ? 0x1FFFFFFFu : 0x7FFu;
}

// Value and kind in one key; 0 for a cell that is no identifier.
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

} // namespace

std::string No_Room_Text(const Table_Change& change, const std::string& table) {
    return std::to_string(change.Needed) + " rows needed, " + std::to_string(change.Free) +
           " free after the last used row of " + table;
}

std::string Added_Text(const Table_Change& change, const std::string& table) {
    return table + ": " + std::to_string(change.Added) + " rows added, " +
           std::to_string(change.Skipped) + " skipped (already listed)";
}

std::string Rule_Count_Text(uint64_t count, int free, const std::string& table) {
    return std::to_string(count) + " identifiers match, " + std::to_string(free) +
           " rows free after the last used row of " + table;
}

int Free_Rows(const CobID_Table& table) {
    return CobID_Row_Count - Last_Used_Row(table);
}

namespace {

// The rows appended are moved out of `take` when it is given (rows' own).
Table_Change Append(CobID_Table& table, const Imported_Rows& rows, std::vector<CobID_Row>* take,
                    int direction, bool positive) {
    Table_Change change;
    // Each identifier with its place: 0 for the table's rows, 1 + i for row i.
    // Sorted, the first of equal identifiers is the one listed; a row whose
    // identifier comes later in its run repeats one listed already.
    std::vector<std::pair<uint64_t, size_t>> places;
    places.reserve(rows.Rows.size());
    // One pass over the table: its identifiers, its last used row and the
    // first of its rows that fails the checks.
    int last = 0;
    std::optional<CobID_Failure> failure;
    for (int r = 1; r <= CobID_Row_Count; ++r) {
        const CobID_Row& row = table.Row(r);
        if (!Is_Used_Row(row))
            continue;
        places.emplace_back(Identifier_Key(row[CobID_Original], row[Type_CobID_Original]), 0);
        last = r;
        if (!failure)
            failure = Check_CobID_Row(row, r, direction, positive);
    }
    for (size_t i = 0; i < rows.Rows.size(); ++i) {
        const CobID_Row& row = rows.Rows[i];
        // A cell that is no identifier (0) is kept, for the checks to name.
        if (const uint64_t key = Identifier_Key(row[CobID_Original], row[Type_CobID_Original]))
            places.emplace_back(key, 1 + i);
    }
    std::sort(places.begin(), places.end());
    std::vector<bool> repeated(rows.Rows.size());
    for (size_t k = 1; k < places.size(); ++k)
        if (places[k].first == places[k - 1].first && places[k].second > 0)
            repeated[places[k].second - 1] = true;
    std::vector<size_t> kept;
    kept.reserve(rows.Rows.size());
    for (size_t i = 0; i < rows.Rows.size(); ++i) {
        if (repeated[i])
            ++change.Skipped;
        else
            kept.push_back(i);
    }
    change.Needed = static_cast<int>(kept.size());
    change.Free = CobID_Row_Count - last;
    if (change.Needed > change.Free) {
        change.Result = Table_Change::Status::No_Room;
        return change;
    }
    // The rows are checked where they will stand before the table changes, so
    // a refusal leaves it untouched.
    for (size_t k = 0; k < kept.size() && !failure; ++k)
        failure = Check_CobID_Row(rows.Rows[kept[k]], last + 1 + static_cast<int>(k), direction,
                                  positive);
    if (failure) {
        change.Result = Table_Change::Status::Refused;
        change.Failure = *failure;
        if (failure->Row > last)
            change.Source_Line = rows.Line(kept.at(static_cast<size_t>(failure->Row - last - 1)));
        return change;
    }
    change.Added = change.Needed;
    // Into an empty table, rows of their own with room for a whole table
    // become the table's rows, the rest of the table after them: no row is
    // moved that need not be.
    if (take && last == 0 && take->capacity() >= table.Rows.size()) {
        std::vector<CobID_Row>& mine = *take;
        for (size_t k = 0; k < kept.size(); ++k)
            if (kept[k] != k)
                mine[k] = std::move(mine[kept[k]]);
        mine.resize(kept.size());
        for (size_t r = kept.size(); r < table.Rows.size(); ++r)
            mine.push_back(std::move(table.Rows[r]));
        table.Rows.swap(mine);
        return change;
    }
    // Rows past the last used one may still hold cells: the new rows replace them.
    for (size_t k = 0; k < kept.size(); ++k) {
        CobID_Row& target = table.Row(last + 1 + static_cast<int>(k));
        if (take)
            // Moved cell by cell: swapping short strings costs more, and what
            // the target held is not needed.
            for (size_t c = 0; c < CobID_Cell_Count; ++c)
                target[c] = std::move((*take)[kept[k]][c]);
        else
            target = rows.Rows[kept[k]];
    }
    return change;
}

} // namespace

Table_Change Append_Rows(CobID_Table& table, const Imported_Rows& rows, int direction,
                         bool positive) {
    return Append(table, rows, nullptr, direction, positive);
}

Table_Change Append_Rows(CobID_Table& table, Imported_Rows&& rows, int direction, bool positive) {
    return Append(table, rows, &rows.Rows, direction, positive);
}

Table_Change Add_Rule(CobID_Table& table, const Identifier_Rule& rule, int64_t offset,
                      int direction, bool positive) {
    if (rule.Count > static_cast<uint64_t>(2 * CobID_Row_Count)) {
        Table_Change change;
        change.Result = Table_Change::Status::No_Room;
        std::unordered_set<uint64_t> listed;
        for (const CobID_Row& row : table.Rows) {
            const uint64_t key = Identifier_Key(row[CobID_Original], row[Type_CobID_Original]);
            if (Is_Used_Row(row) && key != 0 && Kind_Of(row[Type_CobID_Original]) == rule.Kind &&
                rule.Contains(static_cast<uint32_t>(key)))
                listed.insert(key);
        }
        change.Skipped = static_cast<int>(listed.size());
        // At most 2^29: an int holds it.
        change.Needed = static_cast<int>(rule.Count - listed.size());
        change.Free = Free_Rows(table);
        return change;
    }
    Imported_Rows rows;
    const std::string& kind_text = rule.Kind == CobID_Kind::Bits_29 ? Kind_29_Bits : Kind_11_Bits;
    const std::vector<uint32_t> ids = rule.List();
    rows.Rows.reserve(ids.size());
    for (const uint32_t id : ids) {
        const int64_t modified = int64_t{id} + offset;
        // Out of any kind: the checks refuse the text as no number of the kind.
        const std::string modify = modified >= 0 && modified <= 0xFFFFFFFF
                                       ? Identifier_Text(static_cast<uint32_t>(modified), rule.Kind)
                                       : std::to_string(modified);
        rows.Rows.push_back(
            CobID_Row{Identifier_Text(id, rule.Kind), kind_text, modify, kind_text, ""});
        rows.Lines.push_back(static_cast<int>(rows.Rows.size()));
    }
    return Append_Rows(table, std::move(rows), direction, positive);
}

bool Suggests_Negative_Mode(const Table_Change& change, bool positive) {
    return positive && change.Result == Table_Change::Status::No_Room &&
           change.Needed > CobID_Row_Count;
}

std::string Negative_Mode_Text() {
    return "More identifiers than a table holds: the negative filter mode, which lists the "
           "identifiers to drop instead, may suit";
}

Table_Change Add_Range(CobID_Table& table, uint32_t from, uint32_t to, CobID_Kind kind,
                       int64_t offset, int direction, bool positive) {
    if (kind == CobID_Kind::None)
        throw std::invalid_argument("no kind");
    if (from > to)
        throw std::invalid_argument("the range ends before it starts");
    if (to > Max_Of(kind))
        throw std::invalid_argument("the range goes past " + Identifier_Text(Max_Of(kind), kind));
    Identifier_Rule rule;
    rule.Kind = kind;
    rule.Count = uint64_t{to} - from + 1;
    rule.Contains = [=](uint32_t id) { return id >= from && id <= to; };
    rule.List = [=] {
        std::vector<uint32_t> ids;
        ids.reserve(to - from + 1);
        for (uint64_t id = from; id <= to; ++id)
            ids.push_back(static_cast<uint32_t>(id));
        return ids;
    };
    return Add_Rule(table, rule, offset, direction, positive);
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
