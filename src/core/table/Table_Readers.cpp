#include "core/table/Table_Readers.h"

#include "core/base/File_Head.h"
#include "core/base/Text_Decode.h"
#include "core/base/UComon.h"
#include "core/base/Utf8.h"
#include "core/table/Dbc_J1939.h"
#include "core/table/Dbc_Strings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <optional>

Table_Read_Error::Table_Read_Error(int line, const std::string& reason)
    : std::runtime_error("line " + std::to_string(line) + ": " + reason), Line(line) {}

namespace {

[[noreturn]] void Too_Large(const std::string& path, size_t limit) {
    throw File_Error(path + " is larger than " + std::to_string(limit >> 20) + " MiB");
}

} // namespace

std::string Read_File_Limited(const std::string& path, size_t limit) {
    File_Head head = Read_File_Head(path, limit);
    if (head.Size > limit)
        Too_Large(path, limit);
    return std::move(head.Bytes);
}

File_Bytes Read_File_Bytes_Limited(const std::string& path, size_t limit) {
    File_Bytes bytes = Read_File_Bytes(path, limit);
    if (bytes.File_Size > limit)
        Too_Large(path, limit);
    return bytes;
}

std::string Identifier_Text(uint32_t id, CobID_Kind kind) {
    // By hand: a DBC or a log makes thousands of these, and snprintf is most of their cost.
    size_t digits = kind == CobID_Kind::Bits_29 ? 8 : 3;
    while (digits < 8 && id >> (4 * digits) != 0)
        ++digits;
    std::string text(2 + digits, '0');
    text[1] = 'x';
    for (size_t d = text.size() - 1; d >= 2; --d, id >>= 4)
        text[d] = "0123456789ABCDEF"[id & 15];
    return text;
}

namespace {

// A row that passes unchanged: the same identifier and kind on both sides.
// Converted where a row is emplaced, so the row is made in its place: moving
// a made row there cost a DBC's import a seventh of its time.
struct Passing_Row {
    uint32_t Id;
    CobID_Kind Kind;
    std::string_view Mnemonic_Text;

    operator CobID_Row() const {
        const std::string id = Identifier_Text(Id, Kind);
        const std::string& kind = Kind == CobID_Kind::Bits_29 ? Kind_29_Bits : Kind_11_Bits;
        return CobID_Row{id, kind, id, kind, std::string(Mnemonic_Text)};
    }
};

bool Same_Name_Ignoring_Case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

// RFC 4180 records; a quoted field may span lines.
class Csv_Parser {
public:
    Csv_Parser(std::string_view text, char separator) : Text(text), Separator(separator) {}

    // The next record and the line it starts on; false at the end.
    bool Next(std::vector<std::string>& fields, int& line, bool& blank) {
        if (Pos >= Text.size())
            return false;
        fields.clear();
        line = Line;
        blank = true;
        for (;;) {
            std::string field;
            if (Pos < Text.size() && Text[Pos] == '"') {
                blank = false;
                ++Pos;
                for (;;) {
                    if (Pos >= Text.size())
                        throw Table_Read_Error(line, "a quoted field is not closed");
                    const char c = Text[Pos++];
                    if (c == '"') {
                        if (Pos < Text.size() && Text[Pos] == '"') {
                            field += '"';
                            ++Pos;
                            continue;
                        }
                        break;
                    }
                    if (c == '\n')
                        ++Line;
                    field += c;
                }
                if (Pos < Text.size() && Text[Pos] != Separator && Text[Pos] != '\n' &&
                    !(Text[Pos] == '\r' && Pos + 1 < Text.size() && Text[Pos + 1] == '\n') &&
                    !(Text[Pos] == '\r' && Pos + 1 == Text.size()))
                    throw Table_Read_Error(Line, "text after a closing quote");
            } else {
                while (Pos < Text.size() && Text[Pos] != Separator && Text[Pos] != '\n' &&
                       !(Text[Pos] == '\r' && (Pos + 1 == Text.size() || Text[Pos + 1] == '\n')))
                    field += Text[Pos++];
                if (!field.empty())
                    blank = false;
            }
            fields.push_back(std::move(field));
            if (Pos >= Text.size())
                return true;
            if (Text[Pos] == Separator) {
                ++Pos;
                continue;
            }
            // End of the record: LF or CRLF.
            Pos += Text[Pos] == '\r' ? 2 : 1;
            ++Line;
            return true;
        }
    }

private:
    std::string_view Text;
    char Separator;
    size_t Pos = 0;
    int Line = 1;
};

// The first ',', ';' or tab of the header outside quotes; ',' when there is none.
char Header_Separator(std::string_view text) {
    bool quoted = false;
    for (char c : text) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == ',' || c == ';' || c == '\t'))
            return c;
        else if (!quoted && c == '\n')
            break;
    }
    return ',';
}

std::string_view Without_Bom(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    return bytes;
}

} // namespace

int Line_At(std::string_view bytes, size_t offset) {
    offset = std::min(offset, bytes.size());
    return 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + offset, '\n'));
}

namespace {

bool Is_Blank(char c) {
    return c == ' ' || c == '\t';
}

bool Ends_Name(char c) {
    return Is_Blank(c) || c == ':' || c == '\r' || c == '\n';
}

// The names a header may use, for the message refusing one it cannot place.
std::string Accepted_Headers(std::span<const Cell_Captions> captions) {
    std::string names;
    auto add = [&](std::string_view name) {
        name = Trim(name);
        if (name.empty() || names.find("\"" + std::string(name) + "\"") != std::string::npos)
            return;
        names += names.empty() ? "\"" : ", \"";
        names += name;
        names += '"';
    };
    for (const char* name : CobID_Cell_Names)
        add(name);
    for (const Cell_Captions& set : captions)
        for (const std::string& caption : set)
            add(caption);
    return names;
}

// The cell a header field names: by its name, else by a caption not yet
// used; CobID_Cell_Count when nothing matches, `named_twice` when only used
// cells do.
size_t Header_Cell(std::string_view field, const std::array<bool, CobID_Cell_Count>& named,
                   std::span<const Cell_Captions> captions, bool& named_twice) {
    named_twice = false;
    for (size_t c = 0; c < CobID_Cell_Count; ++c)
        if (Same_Name_Ignoring_Case(field, CobID_Cell_Names[c])) {
            named_twice = named[c];
            return c;
        }
    for (const Cell_Captions& set : captions)
        for (size_t c = 0; c < CobID_Cell_Count; ++c)
            if (const std::string_view caption = Trim(std::string_view(set[c]));
                !caption.empty() && Same_Name_Ignoring_Case(field, caption)) {
                named_twice = named[c];
                if (!named_twice)
                    return c;
            }
    return CobID_Cell_Count;
}

} // namespace

std::vector<size_t> Csv_Header_Columns(const std::vector<std::string>& fields,
                                       std::span<const char* const> names, int line) {
    std::vector<size_t> column_of;
    std::vector<bool> named(names.size());
    for (const std::string& field : fields) {
        const std::string_view name = Trim(std::string_view(field));
        size_t c = 0;
        while (c < names.size() && !Same_Name_Ignoring_Case(name, names[c]))
            ++c;
        if (c == names.size())
            throw Table_Read_Error(line, "unknown column \"" + std::string(name) + "\"");
        if (named[c])
            throw Table_Read_Error(line, "column " + std::string(name) + " named twice");
        named[c] = true;
        column_of.push_back(c);
    }
    return column_of;
}

void Read_Csv_Records(std::string_view bytes, const Csv_Record_Handler& record) {
    // A spreadsheet saves "Unicode text" as UTF-16 with its mark.
    const std::optional<std::string> decoded = Decode_Utf16_Text(bytes);
    bytes = Without_Bom(decoded ? std::string_view(*decoded) : bytes);
    Csv_Parser parser(bytes, Header_Separator(bytes));
    std::vector<std::string> fields;
    int line = 0;
    bool blank = false;
    if (!parser.Next(fields, line, blank) || blank)
        throw Table_Read_Error(1, "no header naming the columns");
    record(fields, line);
    while (parser.Next(fields, line, blank)) {
        if (blank)
            continue;
        for (const std::string& field : fields)
            if (!Is_Valid_Utf8(field))
                throw Table_Read_Error(line, "not UTF-8 text");
        record(fields, line);
    }
}

Imported_Rows Read_Csv_Rows(std::string_view bytes, std::span<const Cell_Captions> captions) {
    // Column of the file -> cell of the row.
    std::vector<size_t> cell_of;
    bool header = true, passing = false;
    Imported_Rows out;
    Read_Csv_Records(bytes, [&](std::vector<std::string>& fields, int line) {
        if (header) {
            header = false;
            std::array<bool, CobID_Cell_Count> named{};
            for (const std::string& name : fields) {
                const std::string_view trimmed = Trim(std::string_view(name));
                bool twice = false;
                const size_t c = Header_Cell(trimmed, named, captions, twice);
                if (twice)
                    throw Table_Read_Error(line, "column " + std::string(trimmed) + " named twice");
                if (c == CobID_Cell_Count)
                    throw Table_Read_Error(line, "unknown column \"" + std::string(trimmed) +
                                                     "\"; a header names " +
                                                     Accepted_Headers(captions));
                named[c] = true;
                cell_of.push_back(c);
            }
            if (!named[CobID_Original])
                throw Table_Read_Error(line, "the header names no CobID_Original column");
            passing = !named[CobID_Modify] && !named[Type_CobID_Modify];
            return;
        }
        if (fields.size() > cell_of.size())
            throw Table_Read_Error(line, std::to_string(fields.size()) +
                                             " fields, the header names " +
                                             std::to_string(cell_of.size()));
        CobID_Row row;
        for (size_t f = 0; f < fields.size(); ++f)
            row[cell_of[f]] = std::move(fields[f]);
        if (!Is_Used_Row(row))
            throw Table_Read_Error(line, "no CobID_Original");
        if (passing) {
            row[CobID_Modify] = row[CobID_Original];
            row[Type_CobID_Modify] = row[Type_CobID_Original];
        }
        out.Rows.push_back(std::move(row));
        out.Lines.push_back(line);
    });
    return out;
}

Imported_Rows Read_Dbc_Rows(std::string_view bytes) {
    File_Bytes copy;
    copy.Data.reset(new char[bytes.size()]);
    copy.Size = copy.File_Size = bytes.size();
    if (!bytes.empty())
        std::memcpy(copy.Data.get(), bytes.data(), bytes.size());
    return Read_Dbc_Rows(std::move(copy));
}

Imported_Rows Read_Dbc_Rows(File_Bytes bytes_read) {
    constexpr uint32_t Extended_Flag = 0x80000000u;
    constexpr uint32_t Independent_Signals = 0xC0000000u; // signals without a message
    Imported_Rows out;
    out.Source = std::make_shared<const File_Bytes>(std::move(bytes_read));
    const std::string_view bytes = out.Source->View();
    // The messages as found, made into rows once their count is known.
    struct Message {
        size_t Line_Start;
        uint32_t Raw_Id; // bit 31: extended
        CobID_Kind Kind;
        std::string_view Name;
    };
    std::vector<Message> messages;
    Dbc_Strings strings(bytes);
    // Most lines are signals, comments and attributes: each "BO_" is found,
    // and only one that opens its line (after blanks) with a blank after it,
    // outside strings, is a message. Lines are counted only for an error: most
    // imports need none.
    for (size_t hit = bytes.find("BO_"); hit != std::string_view::npos;
         hit = bytes.find("BO_", hit + 1)) {
        size_t line_start = hit;
        while (line_start > 0 && Is_Blank(bytes[line_start - 1]))
            --line_start;
        if ((line_start > 0 && bytes[line_start - 1] != '\n') || hit + 3 >= bytes.size() ||
            !Is_Blank(bytes[hit + 3]))
            continue;
        if (strings.Inside(hit))
            continue;
        const size_t end = std::min(bytes.find('\n', hit), bytes.size());
        const std::string_view line = bytes.substr(hit + 3, end - hit - 3);
        hit = end; // no other message on this line
        size_t i = 0;
        const auto skip_blanks = [&] {
            while (i < line.size() && Is_Blank(line[i]))
                ++i;
        };
        const auto span = [&](auto belongs) {
            const size_t from = i;
            while (i < line.size() && belongs(line[i]))
                ++i;
            return line.substr(from, i - from);
        };
        const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
        const auto bad = [&](const char* what) {
            return Table_Read_Error(Line_At(bytes, line_start), what);
        };
        skip_blanks();
        const std::string_view id_digits = span(is_digit);
        uint64_t id = 0;
        for (size_t k = 0; k < id_digits.size() && id <= 0xFFFFFFFFu; ++k)
            id = id * 10 + static_cast<uint64_t>(id_digits[k] - '0');
        if (id_digits.empty() || id > 0xFFFFFFFFu || (i < line.size() && !Is_Blank(line[i])))
            throw bad("BO_ without a message id of 32 bits");
        skip_blanks();
        const std::string_view name = span([](char c) { return !Ends_Name(c); });
        if (name.empty())
            throw bad("BO_ without a message name");
        skip_blanks();
        if (i == line.size() || line[i] != ':')
            throw bad("BO_ without ':' after the name");
        ++i;
        skip_blanks();
        if (span(is_digit).empty())
            throw bad("BO_ without a length");
        skip_blanks();
        if (i == line.size() || line[i] == '\r')
            throw bad("BO_ without a sender");
        if (!Is_Valid_Utf8(name))
            throw bad("the message name is not UTF-8 text");
        const uint32_t raw = static_cast<uint32_t>(id);
        if (raw == Independent_Signals)
            continue;
        const bool extended = (raw & Extended_Flag) != 0;
        messages.push_back(
            {line_start, raw, extended ? CobID_Kind::Bits_29 : CobID_Kind::Bits_11, name});
    }
    if (strings.Inside(bytes.size()))
        throw Table_Read_Error(Line_At(bytes, strings.Unclosed_Quote()),
                               "a quoted string is not closed");
    // One nearly a table long gets room for a whole table: imported into an
    // empty table, its rows become the table's without a move.
    const size_t count = messages.size();
    out.Rows.reserve(count >= CobID_Row_Count * 3 / 4 ? std::max<size_t>(count, CobID_Row_Count)
                                                      : count);
    out.Offsets.reserve(count);
    for (const Message& m : messages) {
        const uint32_t id = m.Kind == CobID_Kind::Bits_29 ? m.Raw_Id & 0x1FFFFFFFu : m.Raw_Id;
        out.Rows.emplace_back(Passing_Row{id, m.Kind, m.Name});
        out.Offsets.push_back(m.Line_Start);
    }
    // Most databases have no J1939 messages: their attributes are read only
    // when the name occurs at all.
    if (bytes.find("VFrameFormat") != std::string_view::npos) {
        const Dbc_Frame_Formats formats(bytes);
        for (size_t i = 0; i < messages.size(); ++i)
            if (formats.Is_J1939(messages[i].Raw_Id))
                out.J1939.push_back(i);
    }
    return out;
}

int Imported_Rows::Line(size_t i) const {
    if (Lines.empty() && Source)
        return Line_At(Source->View(), Offsets.at(i));
    return Lines.at(i);
}
