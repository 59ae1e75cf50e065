#include "core/table/Table_Readers.h"

#include "core/base/Digits.h"
#include "core/base/File_Head.h"
#include "core/base/UComon.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstring>
#include <optional>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

namespace {

// Identifier_Text into out (at least 10 chars); returns the length.
size_t Write_Identifier_Text(uint32_t id, CobID_Kind kind, char* out) {
    // By hand: a DBC or a log makes thousands of these, and snprintf is most of their cost.
    const int digits =
        kind == CobID_Kind::Bits_29 ? 8 : std::max(3, (32 - __builtin_clz(id | 1) + 3) / 4);
    out[0] = '0';
    out[1] = 'x';
    for (int d = digits + 1; d >= 2; --d, id >>= 4)
        out[d] = "0123456789ABCDEF"[id & 15];
    return static_cast<size_t>(digits) + 2;
}

} // namespace

std::string Identifier_Text(uint32_t id, CobID_Kind kind) {
    char text[10];
    return std::string(text, Write_Identifier_Text(id, kind, text));
}

namespace {

// A cell's text, copied with a length known when compiled for each length a
// string holds without an allocation: a call to memcpy per cell is much of a
// DBC's cost, and names and identifiers are short.
std::string Cell_Text(std::string_view text) {
    const char* const s = text.data();
    switch (text.size()) {
    case 1:
        return std::string(s, 1);
    case 2:
        return std::string(s, 2);
    case 3:
        return std::string(s, 3);
    case 4:
        return std::string(s, 4);
    case 5:
        return std::string(s, 5);
    case 6:
        return std::string(s, 6);
    case 7:
        return std::string(s, 7);
    case 8:
        return std::string(s, 8);
    case 9:
        return std::string(s, 9);
    case 10:
        return std::string(s, 10);
    case 11:
        return std::string(s, 11);
    case 12:
        return std::string(s, 12);
    case 13:
        return std::string(s, 13);
    case 14:
        return std::string(s, 14);
    case 15:
        return std::string(s, 15);
    default:
        return std::string(text);
    }
}

// A row that passes unchanged: the same identifier and kind on both sides.
// Converted into a row where one is emplaced, so that each cell is made in
// its place from its text: a DBC makes thousands, and filling cells made
// empty first (or moving temporaries) costs more.
struct Passing_Row {
    uint32_t Id;
    CobID_Kind Kind;
    std::string_view Mnemonic_Text;

    operator CobID_Row() const {
        char text[10];
        const size_t n = Write_Identifier_Text(Id, Kind, text);
        const std::string_view id(text, n);
        const std::string& kind = Kind == CobID_Kind::Bits_29 ? Kind_29_Bits : Kind_11_Bits;
        return CobID_Row{Cell_Text(id), Cell_Text(kind), Cell_Text(id), Cell_Text(kind),
                         Cell_Text(Mnemonic_Text)};
    }
};

// Well-formed UTF-8, no overlong forms or surrogates: the cells end up in XML.
bool Valid_Utf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n;
        uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            n = 1, cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2, cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3, cp = c & 0x07;
        } else {
            return false;
        }
        if (i + n >= s.size())
            return false;
        for (size_t k = 1; k <= n; ++k) {
            const unsigned char t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80)
                return false;
            cp = cp << 6 | (t & 0x3F);
        }
        if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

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

// The first ',' or ';' of the header outside quotes; ',' when there is none.
char Header_Separator(std::string_view text) {
    bool quoted = false;
    for (char c : text) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == ',' || c == ';'))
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

// The line (from 1) that holds the byte at offset: the line ends before it, counted.
int Line_At(std::string_view bytes, size_t offset) {
    offset = std::min(offset, bytes.size());
    return 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + offset, '\n'));
}

bool Is_Blank(char c) {
    return c == ' ' || c == '\t';
}

// The bytes that end a message name: a table, for the bytes past sixteen.
constexpr std::array<bool, 256> Ends_Name = [] {
    std::array<bool, 256> ends{};
    for (const unsigned char c : {' ', '\t', ':', '\r', '\n'})
        ends[c] = true;
    return ends;
}();

// The spans of a DBC's message line, each ended by the first byte not of it.
// A loop per byte mispredicts its end once per field, so where SSE2 is at hand
// sixteen bytes are looked at together and the span's end is a bit count;
// spans of sixteen and more (rare) go the byte way.

// The length of a name at p (at most `left` bytes); ascii is false when a byte
// of it is not ASCII, for the UTF-8 check.
size_t Name_Length(const char* p, size_t left, bool& ascii) {
#ifdef __SSE2__
    if (left >= 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const auto is = [&x](char c) { return _mm_cmpeq_epi8(x, _mm_set1_epi8(c)); };
        const unsigned ends = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
            _mm_or_si128(_mm_or_si128(is(' '), is('\t')), _mm_or_si128(is(':'), is('\r'))),
            is('\n'))));
        if (ends) {
            const unsigned length = static_cast<unsigned>(std::countr_zero(ends));
            ascii = (static_cast<unsigned>(_mm_movemask_epi8(x)) & ((1u << length) - 1)) == 0;
            return length;
        }
    }
#endif
    unsigned char bits = 0;
    size_t i = 0;
    while (i < left && !Ends_Name[static_cast<unsigned char>(p[i])])
        bits |= static_cast<unsigned char>(p[i++]);
    ascii = (bits & 0x80) == 0;
    return i;
}

// The count of decimal digits at p (at most `left` bytes).
size_t Digit_Count(const char* p, size_t left) {
#ifdef __SSE2__
    if (left >= 16) {
        const __m128i x =
            _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), _mm_set1_epi8('0'));
        const __m128i digits = _mm_cmpeq_epi8(_mm_min_epu8(x, _mm_set1_epi8(9)), x);
        const unsigned others = ~static_cast<unsigned>(_mm_movemask_epi8(digits)) & 0xFFFFu;
        if (others)
            return static_cast<size_t>(std::countr_zero(others));
    }
#endif
    size_t i = 0;
    while (i < left && p[i] >= '0' && p[i] <= '9')
        ++i;
    return i;
}

} // namespace

Imported_Rows Read_Csv_Rows(std::string_view bytes) {
    bytes = Without_Bom(bytes);
    Csv_Parser parser(bytes, Header_Separator(bytes));
    std::vector<std::string> fields;
    int line = 0;
    bool blank = false;
    if (!parser.Next(fields, line, blank) || blank)
        throw Table_Read_Error(1, "no header naming the columns");
    // Column of the file -> cell of the row.
    std::vector<size_t> cell_of;
    std::array<bool, CobID_Cell_Count> named{};
    for (const std::string& name : fields) {
        const std::string_view trimmed = Trim(std::string_view(name));
        size_t c = 0;
        while (c < CobID_Cell_Count && !Same_Name_Ignoring_Case(trimmed, CobID_Cell_Names[c]))
            ++c;
        if (c == CobID_Cell_Count)
            throw Table_Read_Error(line, "unknown column \"" + std::string(trimmed) + "\"");
        if (named[c])
            throw Table_Read_Error(line, "column " + std::string(trimmed) + " named twice");
        named[c] = true;
        cell_of.push_back(c);
    }
    if (!named[CobID_Original])
        throw Table_Read_Error(line, "the header names no CobID_Original column");

    Imported_Rows out;
    while (parser.Next(fields, line, blank)) {
        if (blank)
            continue;
        if (fields.size() > cell_of.size())
            throw Table_Read_Error(line, std::to_string(fields.size()) +
                                             " fields, the header names " +
                                             std::to_string(cell_of.size()));
        CobID_Row row;
        for (size_t f = 0; f < fields.size(); ++f) {
            if (!Valid_Utf8(fields[f]))
                throw Table_Read_Error(line, "not UTF-8 text");
            row[cell_of[f]] = std::move(fields[f]);
        }
        if (!Is_Used_Row(row))
            throw Table_Read_Error(line, "no CobID_Original");
        out.Rows.push_back(std::move(row));
        out.Lines.push_back(line);
    }
    return out;
}

Imported_Rows Read_Dbc_Rows(std::string_view bytes, Vector_Scan scan) {
    File_Bytes copy;
    copy.Data.reset(new char[bytes.size()]);
    copy.Size = copy.File_Size = bytes.size();
    if (!bytes.empty())
        std::memcpy(copy.Data.get(), bytes.data(), bytes.size());
    return Read_Dbc_Rows(std::move(copy), scan);
}

Imported_Rows Read_Dbc_Rows(File_Bytes bytes_read, Vector_Scan scan) {
    constexpr uint32_t Extended_Flag = 0x80000000u;
    constexpr uint32_t Independent_Signals = 0xC0000000u; // signals without a message
    Imported_Rows out;
    out.Source = std::make_shared<const File_Bytes>(std::move(bytes_read));
    const std::string_view bytes = out.Source->View();
    const char* const p = bytes.data();
    const size_t n = bytes.size();
    // Only "BO_" lines count, and most lines are signals, comments and
    // attributes: each 'B' is found from the bytes' marks (below), and only one
    // that opens a line (after blanks) with "BO_ " is a message. Lines are
    // counted only for an error.
    // A message is read as soon as it is found, while its bytes are still at
    // hand in the cache, and noted in a few words; the rows are made after,
    // once their count is known.
    // A short name is copied into its note: the rows are then made from the
    // notes alone, not from lines the cache has let go meanwhile.
    struct Message {
        size_t Start, Name;
        uint32_t Name_Length, Value;
        CobID_Kind Kind;
        char Short_Name[16];
    };
    std::vector<Message> messages;
    // Where the search goes on: past the 'B' looked at, or past a message read.
    size_t from = 0;
    const auto message_at = [&](size_t hit) {
        from = hit + 1;
        if (hit + 3 >= n || p[hit + 1] != 'O' || p[hit + 2] != '_' || !Is_Blank(p[hit + 3]))
            return;
        // Most messages open their line; blanks before one are walked back over.
        size_t start = hit;
        if (start > 0 && p[start - 1] != '\n') {
            while (start > 0 && Is_Blank(p[start - 1]))
                --start;
            if (start != 0 && p[start - 1] != '\n')
                return;
        }
        // The line is read up to its end ('\n') or the end of the bytes.
        size_t i = hit + 3;
        const auto ends = [&](size_t at) { return at >= n || p[at] == '\n'; };
        auto skip_blanks = [&] {
            while (i < n && Is_Blank(p[i]))
                ++i;
        };
        auto bad = [&](const char* what) { return Table_Read_Error(Line_At(bytes, start), what); };
        skip_blanks();
        const size_t id_digits = Digit_Count(p + i, n - i);
        uint64_t id = 0;
        if (id_digits <= 10 && n - i >= 16) {
            // The first digits beyond eight, then eight.
            const unsigned head = id_digits > 8 ? static_cast<unsigned>(id_digits) - 8 : 0;
            id = Up_To_Eight_Digits(p + i, head) * 100000000u +
                 Up_To_Eight_Digits(p + i + head, static_cast<unsigned>(id_digits) - head);
        } else {
            for (size_t k = 0; k < id_digits && id <= 0xFFFFFFFFu; ++k)
                id = id * 10 + static_cast<uint64_t>(p[i + k] - '0');
        }
        i += id_digits;
        if (id_digits == 0 || id > 0xFFFFFFFFu || (!ends(i) && !Is_Blank(p[i])))
            throw bad("BO_ without a message id of 32 bits");
        skip_blanks();
        // Names are mostly ASCII: the UTF-8 check is needed only when a byte is not.
        bool ascii = true;
        const std::string_view name = bytes.substr(i, Name_Length(p + i, n - i, ascii));
        i += name.size();
        if (name.empty())
            throw bad("BO_ without a message name");
        skip_blanks();
        if (ends(i) || p[i] != ':')
            throw bad("BO_ without ':' after the name");
        ++i;
        skip_blanks();
        const size_t dlc_digits = Digit_Count(p + i, n - i);
        if (dlc_digits == 0)
            throw bad("BO_ without a length");
        i += dlc_digits;
        skip_blanks();
        if (ends(i) || p[i] == '\r')
            throw bad("BO_ without a sender");
        from = i; // a 'B' further on this line opens no line
        if (!ascii && !Valid_Utf8(name))
            throw bad("the message name is not UTF-8 text");
        const uint32_t raw = static_cast<uint32_t>(id);
        if (raw == Independent_Signals)
            return;
        const bool extended = (raw & Extended_Flag) != 0;
        Message& m = messages.emplace_back();
        m.Start = start;
        m.Name = static_cast<size_t>(name.data() - p);
        m.Name_Length = static_cast<uint32_t>(name.size());
        m.Value = extended ? raw & 0x1FFFFFFFu : raw;
        m.Kind = extended ? CobID_Kind::Bits_29 : CobID_Kind::Bits_11;
        if (name.size() < sizeof m.Short_Name) {
            if (n - m.Name >= sizeof m.Short_Name)
                std::memcpy(m.Short_Name, name.data(), sizeof m.Short_Name); // one move
            else
                std::memcpy(m.Short_Name, name.data(), name.size());
        }
    };
    // The 'B's of whole words of 64 bytes from their marks, some hundreds of
    // words at a time (a call per 'B' cost more than reading the file); those
    // of the last bytes with memchr.
    const Byte_Marker mark = Byte_Marker_For(scan);
    constexpr size_t Words_A_Round = 512;
    uint64_t marks[Words_A_Round];
    const size_t words = n / 64;
    for (size_t first = 0; first < words; first += Words_A_Round) {
        const size_t count = std::min(Words_A_Round, words - first);
        mark(p + 64 * first, count, 'B', marks);
        for (size_t w = 0; w < count; ++w)
            for (uint64_t bits = marks[w]; bits != 0; bits &= bits - 1) {
                const size_t hit = 64 * (first + w) + static_cast<size_t>(std::countr_zero(bits));
                if (hit >= from)
                    message_at(hit);
            }
    }
    for (from = std::max(from, 64 * words); from < n;) {
        const void* const found = std::memchr(p + from, 'B', n - from);
        if (!found)
            break;
        message_at(static_cast<size_t>(static_cast<const char*>(found) - p));
    }
    // Rows made in place in a vector sized once (no row moves as it grows).
    // One nearly a table long gets room for a whole table: imported into an
    // empty table it becomes the table's rows. Room a file does not need is
    // not asked for: a block larger than the rows may cost a fresh mapping of
    // the allocator's, a page fault per page.
    const size_t count = messages.size();
    out.Rows.reserve(count >= CobID_Row_Count * 3 / 4 ? std::max<size_t>(count, CobID_Row_Count)
                                                      : count);
    out.Offsets.reserve(count);
    out.Plain_Keys.reserve(count);
    for (const Message& m : messages) {
        const char* const name = m.Name_Length < sizeof m.Short_Name ? m.Short_Name : p + m.Name;
        out.Rows.emplace_back(Passing_Row{m.Value, m.Kind, std::string_view(name, m.Name_Length)});
        out.Offsets.push_back(m.Start);
        // An 11-bit id above 7FF is left to the checks to name.
        out.Plain_Keys.push_back(m.Kind == CobID_Kind::Bits_29 || m.Value <= 0x7FFu
                                     ? Identifier_Key_Of(m.Value, m.Kind)
                                     : 0);
    }
    return out;
}

int Imported_Rows::Line(size_t i) const {
    if (Lines.empty() && Source)
        return Line_At(Source->View(), Offsets.at(i));
    return Lines.at(i);
}
