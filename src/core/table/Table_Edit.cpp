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
    return Identifier_Key_Of(static_cast<uint32_t>(id), kind);
}

// Cells as the readers write them, read without the general parsers: a kind
// cell that is exactly one of the two kind texts, an identifier cell that is
// exactly "0x" and one to eight hex digits up to the largest 29-bit value.
// Anything else goes the general way, so the results are the same.
CobID_Kind Plain_Kind(const std::string& cell) {
    if (cell == Kind_11_Bits)
        return CobID_Kind::Bits_11;
    if (cell == Kind_29_Bits)
        return CobID_Kind::Bits_29;
    return CobID_Kind::None;
}

constexpr uint32_t No_Plain_Id = 0xFFFFFFFFu;

uint32_t Plain_Id(const std::string& cell) {
    const size_t n = cell.size();
    if (n < 3 || n > 10 || cell[0] != '0' || cell[1] != 'x')
        return No_Plain_Id;
    uint32_t v = 0;
    for (size_t i = 2; i < n; ++i) {
        const char c = cell[i];
        uint32_t d;
        if (c >= '0' && c <= '9')
            d = static_cast<uint32_t>(c - '0');
        else if (c >= 'A' && c <= 'F')
            d = static_cast<uint32_t>(c - 'A' + 10);
        else if (c >= 'a' && c <= 'f')
            d = static_cast<uint32_t>(c - 'a' + 10);
        else
            return No_Plain_Id;
        v = v << 4 | d;
    }
    return v <= 0x1FFFFFFFu ? v : No_Plain_Id;
}

// Identifier_Key of a row's original, the plain way when its cells allow.
uint64_t Original_Key(const CobID_Row& row) {
    const CobID_Kind kind = Plain_Kind(row[Type_CobID_Original]);
    const uint32_t id = Plain_Id(row[CobID_Original]);
    if (kind == CobID_Kind::None || id == No_Plain_Id)
        return Identifier_Key(row[CobID_Original], row[Type_CobID_Original]);
    return Identifier_Key_Of(id, kind);
}

// True when Check_CobID_Row surely finds nothing: plain cells within their kinds.
bool Plainly_Valid(const CobID_Row& row, bool positive) {
    const auto valid = [&row](int kind_cell, int id_cell) {
        const CobID_Kind kind = Plain_Kind(row[static_cast<size_t>(kind_cell)]);
        const uint32_t id = Plain_Id(row[static_cast<size_t>(id_cell)]);
        return kind != CobID_Kind::None && id != No_Plain_Id && id <= Max_Of(kind);
    };
    return valid(Type_CobID_Original, CobID_Original) &&
           (!positive || valid(Type_CobID_Modify, CobID_Modify));
}

// 64-bit keys in an open-addressed table (0 is never a key): the sets here
// hold a few thousand, and a node per key costs more than the lookups.
class Key_Set {
public:
    // False when it was there already.
    bool Insert(uint64_t key) {
        if ((size_ + 1) * 2 > keys_.size())
            Grow();
        size_t i = Slot(key);
        while (keys_[i] != 0) {
            if (keys_[i] == key)
                return false;
            i = (i + 1) & (keys_.size() - 1);
        }
        keys_[i] = key;
        ++size_;
        return true;
    }

private:
    size_t Slot(uint64_t key) const {
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15u) >> 32) & (keys_.size() - 1);
    }
    void Grow() {
        std::vector<uint64_t> old = std::move(keys_);
        keys_.assign(old.empty() ? 1024 : old.size() * 2, 0);
        size_ = 0;
        for (const uint64_t k : old)
            if (k)
                Insert(k);
    }
    std::vector<uint64_t> keys_;
    size_t size_ = 0;
};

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

int Free_Rows(const CobID_Table& table) {
    return CobID_Row_Count - Last_Used_Row(table);
}

namespace {

// The rows appended are moved out of `take` when it is given (rows' own).
Table_Change Append(CobID_Table& table, const Imported_Rows& rows, std::vector<CobID_Row>* take,
                    int direction, bool positive) {
    Table_Change change;
    // 11-bit identifiers in a bitmap, the rest hashed: most tables are mostly 11-bit.
    std::vector<bool> listed_11(CobID_Row_Count);
    Key_Set listed;
    auto insert = [&](uint64_t key) {
        if ((key >> 32) == 1 && (key & 0xFFFFFFFF) < CobID_Row_Count) {
            const bool fresh = !listed_11[key & 0xFFFFFFFF];
            listed_11[key & 0xFFFFFFFF] = true;
            return fresh;
        }
        return listed.Insert(key);
    };
    // One pass over the table: its identifiers, its last used row and the
    // first of its rows that fails the checks.
    int last = 0;
    std::optional<CobID_Failure> failure;
    for (int r = 1; r <= CobID_Row_Count; ++r) {
        const CobID_Row& row = table.Row(r);
        // Most rows of a table are empty: they cost no call.
        if (row[CobID_Original].empty() || !Is_Used_Row(row))
            continue;
        insert(Original_Key(row));
        last = r;
        if (!failure && !Plainly_Valid(row, positive))
            failure = Check_CobID_Row(row, r, direction, positive);
    }
    // A reader's plain rows come with their keys, and surely pass the checks.
    const auto plain_key = [&rows](size_t i) {
        return rows.Plain_Keys.empty() ? 0 : rows.Plain_Keys.at(i);
    };
    std::vector<size_t> kept;
    kept.reserve(rows.Rows.size());
    for (size_t i = 0; i < rows.Rows.size(); ++i) {
        const uint64_t plain = plain_key(i);
        const uint64_t key = plain ? plain : Original_Key(rows.Rows[i]);
        // A cell that is no identifier is kept, for the checks to name.
        if (key != 0 && !insert(key))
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
        if (!plain_key(kept[k]) && !Plainly_Valid(rows.Rows[kept[k]], positive))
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
