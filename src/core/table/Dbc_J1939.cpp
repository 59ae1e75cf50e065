/*
 * Finds the VFrameFormat attribute lines of a DBC by searching for the quoted name, and works out
 * from them which messages are J1939. Dbc_Frame_Formats gathers the enum index, the default and
 * the values per message, and Is_J1939 answers from these. The other functions work on imported
 * rows, whose J1939 member holds the indices of the J1939 rows: they list the source addresses,
 * count the rows for a choice of sources and expand them before Append_Rows.
 */
#include "core/table/Dbc_J1939.h"

#include "core/table/Dbc_Strings.h"
#include "core/table/Log_Fields.h"
#include "core/table/Table_J1939.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

// The quotes belong to the search text, so a longer attribute name that contains this one is no
// hit.
constexpr std::string_view Name = "\"VFrameFormat\"";

// The rest of one line, read token by token.
struct Cursor {
    std::string_view Text;
    size_t I = 0;

    void Blanks() {
        while (I < Text.size() && Is_Blank(Text[I]))
            ++I;
    }
    // Compares a prefix only and needs no blank after the word. Leading blanks stay consumed even
    // when the word is not there.
    bool Take(std::string_view word) {
        Blanks();
        if (Text.substr(I, word.size()) != word)
            return false;
        I += word.size();
        return true;
    }
    std::optional<uint32_t> Number() {
        Blanks();
        uint64_t n = 0;
        const size_t from = I;
        // Stops as soon as n exceeds 32 bits, so the 64-bit sum cannot overflow however many
        // digits follow. 4294967295 is read, 4294967296 is not.
        for (; I < Text.size() && Text[I] >= '0' && Text[I] <= '9' && n <= 0xFFFFFFFFu; ++I)
            n = n * 10 + static_cast<uint64_t>(Text[I] - '0');
        if (I == from || n > 0xFFFFFFFFu || (I < Text.size() && Text[I] >= '0' && Text[I] <= '9'))
            return std::nullopt;
        return static_cast<uint32_t>(n);
    }
    // A quoted name without a backslash or a line end in it.
    std::optional<std::string_view> Quoted() {
        Blanks();
        if (I == Text.size() || Text[I] != '"')
            return std::nullopt;
        const size_t close = Text.find('"', I + 1);
        if (close == std::string_view::npos)
            return std::nullopt;
        const std::string_view name = Text.substr(I + 1, close - I - 1);
        if (name.find('\\') != std::string_view::npos)
            return std::nullopt;
        I = close + 1;
        return name;
    }
    bool At_End() {
        Blanks();
        return I == Text.size();
    }
};

// The words before the name, parted by blanks: BA_DEF_ BO_, BA_DEF_DEF_ or BA_.
enum class Line_Kind { Other, Definition, Default, Value };

Line_Kind Line_Kind_Of(std::string_view before) {
    std::vector<std::string_view> words;
    for (size_t i = 0; i < before.size();) {
        while (i < before.size() && Is_Blank(before[i]))
            ++i;
        const size_t from = i;
        while (i < before.size() && !Is_Blank(before[i]))
            ++i;
        if (i > from)
            words.push_back(before.substr(from, i - from));
    }
    // The words must match in number too, so a definition for another object type, such as BA_DEF_
    // SG_, is Other.
    if (words.size() == 2 && words[0] == "BA_DEF_" && words[1] == "BO_")
        return Line_Kind::Definition;
    if (words.size() == 1 && words[0] == "BA_DEF_DEF_")
        return Line_Kind::Default;
    if (words.size() == 1 && words[0] == "BA_")
        return Line_Kind::Value;
    return Line_Kind::Other;
}

} // namespace

Dbc_Frame_Formats::Dbc_Frame_Formats(std::string_view bytes) {
    Dbc_Strings strings(bytes);
    std::optional<std::string> default_name;
    for (size_t hit = bytes.find(Name); hit != std::string_view::npos;
         hit = bytes.find(Name, hit + 1)) {
        // At hit 0, hit - 1 would wrap round and rfind would search the whole text, hence the
        // separate case.
        const size_t newline = hit == 0 ? std::string_view::npos : bytes.rfind('\n', hit - 1);
        const size_t line_start = newline == std::string_view::npos ? 0 : newline + 1;
        const Line_Kind kind = Line_Kind_Of(bytes.substr(line_start, hit - line_start));
        // The hits only grow, which strings.Inside relies on.
        if (kind == Line_Kind::Other || strings.Inside(hit))
            continue;
        size_t end = std::min(bytes.find('\n', hit), bytes.size());
        const size_t line_end = end;
        if (end > hit && bytes[end - 1] == '\r')
            --end;
        Cursor c{bytes.substr(hit + Name.size(), end - hit - Name.size())};
        // The search resumes after this line end, so a second mention of the name in the same line
        // is not read.
        hit = line_end; // one attribute a line
        const auto bad = [&](const char* what) {
            return Table_Read_Error(Line_At(bytes, line_start), what);
        };
        switch (kind) {
        case Line_Kind::Definition: {
            if (!c.Take("ENUM"))
                throw bad("VFrameFormat is no ENUM");
            // A later definition replaces an earlier one, even when it has no J1939PG.
            J1939_Index = -1;
            // Values are numbered from 0: in "StandardCAN","ExtendedCAN","J1939PG" the index is 2.
            // Of repeated names the first counts.
            for (int index = 0;; ++index) {
                const auto value = c.Quoted();
                if (!value)
                    throw bad("VFrameFormat without its ENUM values");
                if (*value == "J1939PG" && J1939_Index < 0)
                    J1939_Index = index;
                if (!c.Take(","))
                    break;
            }
            if (!c.Take(";") || !c.At_End())
                throw bad("VFrameFormat without ';' after its ENUM values");
            break;
        }
        case Line_Kind::Default: {
            const auto value = c.Quoted();
            if (!value || !c.Take(";") || !c.At_End())
                throw bad("BA_DEF_DEF_ VFrameFormat without \"value\";");
            default_name = std::string(*value);
            break;
        }
        case Line_Kind::Value: {
            if (!c.Take("BO_"))
                throw bad("BA_ VFrameFormat without BO_");
            const auto id = c.Number();
            const auto index = c.Number();
            if (!id || !index || !c.Take(";") || !c.At_End())
                throw bad("BA_ VFrameFormat BO_ without <id> <index>;");
            Given[*id] = *index;
            break;
        }
        case Line_Kind::Other:
            break;
        }
    }
    // Settled after the loop, so the default may stand before or after the definition. Without a
    // default line, default_name is empty and compares unequal.
    Default_J1939 = J1939_Index >= 0 && default_name == "J1939PG";
}

bool Dbc_Frame_Formats::Is_J1939(uint32_t raw_id) const {
    if (J1939_Index < 0 || (raw_id & 0x80000000u) == 0)
        return false;
    const auto it = Given.find(raw_id);
    // A value given for the message overrides the default in both directions.
    return it == Given.end() ? Default_J1939 : it->second == static_cast<uint32_t>(J1939_Index);
}

namespace {

uint32_t Id_Of(const CobID_Row& row) {
    return static_cast<uint32_t>(Identifier_Key(row[CobID_Original], row[Type_CobID_Original]));
}

} // namespace

std::vector<uint32_t> J1939_Sources(const Imported_Rows& rows) {
    std::vector<uint32_t> sa;
    for (const size_t i : rows.J1939)
        sa.push_back(J1939_Source_Of(Id_Of(rows.Rows.at(i))));
    // unique removes only neighbouring repeats, so the sort has to come first.
    std::sort(sa.begin(), sa.end());
    sa.erase(std::unique(sa.begin(), sa.end()), sa.end());
    return sa;
}

uint64_t J1939_Row_Count(const Imported_Rows& rows, size_t sa_count) {
    if (sa_count == 0)
        return rows.Rows.size();
    // Each J1939 row is replaced by sa_count rows: 10 rows, 3 of them J1939, with 4 sources make
    // 10 - 3 + 12 = 19.
    return rows.Rows.size() - rows.J1939.size() + uint64_t{rows.J1939.size()} * sa_count;
}

Table_Change Append_J1939_Rows(CobID_Table& table, Imported_Rows&& rows,
                               const std::vector<uint32_t>& sa, int direction, bool positive) {
    if (sa.empty() || rows.J1939.empty())
        return Append_Rows(table, std::move(rows), direction, positive);
    const uint64_t count = J1939_Row_Count(rows, sa.size());
    // Decided from the count before any row is built, which bounds the memory used. The count
    // still includes repeats, so one a little above the room is left to Append_Rows. Needed is
    // capped at 1 << 30 to fit an int.
    if (count > static_cast<uint64_t>(2 * CobID_Row_Count)) {
        Table_Change change;
        change.Result = Table_Change::Status::No_Room;
        change.Needed = static_cast<int>(std::min<uint64_t>(count, 1u << 30));
        change.Free = Free_Rows(table);
        return change;
    }
    Imported_Rows out;
    out.Source = rows.Source;
    out.Not_Valid = rows.Not_Valid;
    // Rows carry either line numbers or offsets; each copy of a message keeps the position of the
    // row it came from.
    const auto keep_line = [&](size_t i) {
        if (!rows.Lines.empty())
            out.Lines.push_back(rows.Lines.at(i));
        else
            out.Offsets.push_back(rows.Offsets.at(i));
    };
    size_t next = 0; // in rows.J1939, ascending
    for (size_t i = 0; i < rows.Rows.size(); ++i) {
        // Walks both lists in step, which works only with ascending indices: one out of order
        // would never match, and the rows after it would be kept as written.
        if (next == rows.J1939.size() || rows.J1939[next] != i) {
            out.Rows.push_back(std::move(rows.Rows[i]));
            keep_line(i);
            continue;
        }
        ++next;
        const uint32_t id = Id_Of(rows.Rows[i]);
        for (const uint32_t s : sa) {
            // Copied, not moved, since the same row serves every source.
            CobID_Row row = rows.Rows[i];
            // Only the lowest byte, the source address, is replaced: 0x18FEF100 with source 0x21
            // becomes 0x18FEF121. Both cells get the same text, so the row passes the identifier
            // unchanged.
            row[CobID_Original] = row[CobID_Modify] =
                Identifier_Text((id & ~0xFFu) | s, CobID_Kind::Bits_29);
            out.Rows.push_back(std::move(row));
            keep_line(i);
        }
    }
    return Append_Rows(table, std::move(out), direction, positive);
}
