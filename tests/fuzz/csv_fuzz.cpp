// Fuzz target of the CSV table reader against a reading of its rules written
// apart from it, slowly and plainly (UTF-16 decoded here by a way of its own):
// both take the same inputs with the same rows and lines, and refuse the same
// inputs at the same line.
#include "core/table/Table_Readers.h"

#include "../support/Lang_Fixture.h"
#include "Fuzz_Support.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Expected_Rows {
    std::vector<CobID_Row> Rows;
    std::vector<int> Lines;
};

// What the reader must give: rows, or the line it refuses.
struct Expected {
    std::optional<Expected_Rows> Rows;
    int Refused_Line = 0;
};

struct Record {
    size_t Start; // offset of its first byte
    std::vector<std::string> Fields;
    bool Blank; // no quoted field, every field empty
};

int Line_Of(std::string_view text, size_t offset) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n'));
}

// A line end: LF, CR LF, or a CR that is the last byte.
size_t Line_End_Length(std::string_view t, size_t i) {
    if (t.substr(i, 1) == "\n" || t.substr(i) == "\r")
        return 1;
    return t.substr(i, 2) == "\r\n" ? 2 : 0;
}

// The records of the text up to where it goes wrong, if it does: bad is then
// the offset the refusal names, the start of the record whose quote is never
// closed, or the byte after a closing quote that neither separates nor ends.
std::vector<Record> Records(std::string_view t, char separator, std::optional<size_t>& bad) {
    std::vector<Record> records;
    size_t i = 0;
    while (i < t.size()) {
        Record record{i, {}, true};
        for (bool more = true; more;) {
            std::string field;
            if (t[i] == '"') {
                record.Blank = false;
                size_t at = i + 1;
                for (;;) {
                    const size_t quote = t.find('"', at);
                    if (quote == std::string_view::npos) {
                        bad = record.Start;
                        return records;
                    }
                    field.append(t.substr(at, quote - at));
                    if (t.substr(quote, 2) == "\"\"") {
                        field += '"';
                        at = quote + 2;
                        continue;
                    }
                    i = quote + 1;
                    break;
                }
                if (i < t.size() && t[i] != separator && Line_End_Length(t, i) == 0) {
                    bad = i;
                    return records;
                }
            } else {
                while (i < t.size() && t[i] != separator && Line_End_Length(t, i) == 0)
                    field += t[i++];
                if (!field.empty())
                    record.Blank = false;
            }
            record.Fields.push_back(field);
            if (i == t.size())
                more = false;
            else if (t[i] == separator)
                ++i;
            else {
                i += Line_End_Length(t, i);
                more = false;
            }
            if (more && i == t.size()) {
                record.Fields.push_back("");
                more = false;
            }
        }
        records.push_back(std::move(record));
    }
    return records;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string_view Without_Controls_Around(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ')
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ')
        s.remove_suffix(1);
    return s;
}

Expected Refusal(int line) {
    return Expected{std::nullopt, line};
}

// UTF-16 after its mark (FF FE little-endian, FE FF big-endian) as UTF-8: a
// surrogate pair as its character, a lone surrogate or a last odd byte as
// U+FFFD. Bytes without the mark as they are.
std::string Text_Of(std::string_view bytes) {
    const bool little = bytes.starts_with("\xFF\xFE");
    if (!little && !bytes.starts_with("\xFE\xFF"))
        return std::string(bytes);
    std::vector<uint32_t> units;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const uint32_t a = static_cast<unsigned char>(bytes[i]);
        const uint32_t b = static_cast<unsigned char>(bytes[i + 1]);
        units.push_back(little ? b * 256 + a : a * 256 + b);
    }
    const auto high = [](uint32_t u) { return u >= 0xD800 && u < 0xDC00; };
    const auto low = [](uint32_t u) { return u >= 0xDC00 && u < 0xE000; };
    std::u32string chars;
    for (size_t k = 0; k < units.size(); ++k) {
        if (high(units[k]) && k + 1 < units.size() && low(units[k + 1])) {
            chars += 0x10000 + (units[k] - 0xD800) * 0x400 + (units[k + 1] - 0xDC00);
            ++k;
        } else {
            chars += high(units[k]) || low(units[k]) ? 0xFFFD : units[k];
        }
    }
    if (bytes.size() % 2 == 1)
        chars += 0xFFFD;
    return Utf8(chars);
}

// The grid's captions, one heading two cells, as a header may use them.
const Cell_Captions Captions[1] = {
    {"Original CobID", "CobID Type", "Modify CobID", "CobID Type", "Mnemonic"}};

Expected Read_Plainly(std::string_view bytes) {
    const std::string decoded = Text_Of(bytes);
    std::string_view text = decoded;
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    // The separator: the first ',', ';' or tab of the first line outside quotes.
    char separator = ',';
    bool quoted = false;
    for (const char c : text) {
        if (c == '"')
            quoted = !quoted;
        if (!quoted && c == '\n')
            break;
        if (!quoted && (c == ',' || c == ';' || c == '\t')) {
            separator = c;
            break;
        }
    }
    std::optional<size_t> bad;
    const std::vector<Record> records = Records(text, separator, bad);
    if (records.empty())
        return Refusal(bad ? Line_Of(text, *bad) : 1);
    if (records[0].Blank)
        return Refusal(1);
    std::vector<int> column_cell;
    for (const std::string& name : records[0].Fields) {
        int cell = -1;
        for (int c = 0; c < CobID_Cell_Count; ++c)
            if (Lower(Without_Controls_Around(name)) ==
                Lower(CobID_Cell_Names[static_cast<size_t>(c)]))
                cell = c;
        auto taken = [&](int c) {
            return std::count(column_cell.begin(), column_cell.end(), c) > 0;
        };
        // A caption names the first cell it heads that no column named yet.
        for (int c = 0; cell < 0 && c < CobID_Cell_Count; ++c)
            if (Lower(Without_Controls_Around(name)) ==
                    Lower(Captions[0][static_cast<size_t>(c)]) &&
                !taken(c))
                cell = c;
        if (cell < 0 || taken(cell))
            return Refusal(1);
        column_cell.push_back(cell);
    }
    const bool passing =
        std::count(column_cell.begin(), column_cell.end(), int{CobID_Modify}) == 0 &&
        std::count(column_cell.begin(), column_cell.end(), int{Type_CobID_Modify}) == 0;
    if (std::count(column_cell.begin(), column_cell.end(), int{CobID_Original}) == 0)
        return Refusal(1);
    Expected_Rows out;
    for (size_t r = 1; r < records.size(); ++r) {
        const Record& record = records[r];
        const int line = Line_Of(text, record.Start);
        if (record.Blank)
            continue;
        if (record.Fields.size() > column_cell.size())
            return Refusal(line);
        CobID_Row row;
        for (size_t f = 0; f < record.Fields.size(); ++f) {
            if (!Fuzz_Is_Utf8(record.Fields[f]))
                return Refusal(line);
            row[static_cast<size_t>(column_cell[f])] = record.Fields[f];
        }
        if (Without_Controls_Around(row[CobID_Original]).empty())
            return Refusal(line);
        if (passing) {
            row[CobID_Modify] = row[CobID_Original];
            row[Type_CobID_Modify] = row[Type_CobID_Original];
        }
        out.Rows.push_back(row);
        out.Lines.push_back(line);
    }
    if (bad)
        return Refusal(Line_Of(text, *bad));
    return Expected{out, 0};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > Max_Csv_Bytes)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Expected expected = Read_Plainly(text);
    try {
        const Imported_Rows rows = Read_Csv_Rows(text, Captions);
        FUZZ_CHECK(expected.Rows.has_value());
        FUZZ_CHECK(rows.Rows == expected.Rows->Rows);
        FUZZ_CHECK(rows.Lines == expected.Rows->Lines);
    } catch (const Table_Read_Error& e) {
        FUZZ_CHECK(!expected.Rows.has_value());
        FUZZ_CHECK(e.Line == expected.Refused_Line);
    }
    return 0;
}
