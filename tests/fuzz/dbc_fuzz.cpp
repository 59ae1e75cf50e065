// Fuzz target of the DBC table reader against a reading of its rule written
// apart from it, slowly and plainly: a line that opens (after blanks) with
// "BO_" and a blank is a message "BO_ <id> <name>: <length> <sender>", unless
// the line starts within a quoted string (which runs to its closing quote
// across lines, a backslash in it taking the next byte as it is); a string
// never closed refuses the file at the line where it opens. Both readers take
// the same inputs with the same rows and lines, and refuse the same inputs at
// the same line.
#include "core/table/Table_Readers.h"

#include "Fuzz_Support.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Expected {
    std::vector<CobID_Row> Rows;
    std::vector<int> Lines;
    int Refused_Line = 0; // 0: taken
};

bool Blank(char c) {
    return c == ' ' || c == '\t';
}

bool Digit(char c) {
    return c >= '0' && c <= '9';
}

// The value of a run of decimal digits, compared as text: nullopt past 32 bits.
std::optional<uint32_t> Value_Of(std::string digits) {
    while (digits.size() > 1 && digits[0] == '0')
        digits.erase(0, 1);
    if (digits.size() > 10 || (digits.size() == 10 && digits > "4294967295"))
        return std::nullopt;
    return static_cast<uint32_t>(std::stoull(digits));
}

// One message line; false when it is malformed.
bool Read_Message(std::string_view rest, Expected& out, int line) {
    size_t i = 0;
    const auto blanks = [&] {
        while (i < rest.size() && Blank(rest[i]))
            ++i;
    };
    blanks();
    const size_t id_start = i;
    while (i < rest.size() && Digit(rest[i]))
        ++i;
    if (i == id_start || (i < rest.size() && !Blank(rest[i])))
        return false;
    const std::optional<uint32_t> id = Value_Of(std::string(rest.substr(id_start, i - id_start)));
    if (!id)
        return false;
    blanks();
    const size_t name_start = i;
    while (i < rest.size() && !Blank(rest[i]) && rest[i] != ':' && rest[i] != '\r')
        ++i;
    const std::string name(rest.substr(name_start, i - name_start));
    blanks();
    if (name.empty() || i == rest.size() || rest[i] != ':')
        return false;
    ++i;
    blanks();
    const size_t length_start = i;
    while (i < rest.size() && Digit(rest[i]))
        ++i;
    if (i == length_start)
        return false;
    blanks();
    if (i == rest.size() || rest[i] == '\r' || !Fuzz_Is_Utf8(name))
        return false;
    if (*id == 0xC0000000u) // the signals that belong to no message
        return true;
    char text[16];
    const bool extended = (*id & 0x80000000u) != 0;
    std::snprintf(text, sizeof text, extended ? "0x%08X" : "0x%03X",
                  extended ? *id & 0x1FFFFFFFu : *id);
    const std::string kind = extended ? Kind_29_Bits : Kind_11_Bits;
    out.Rows.push_back(CobID_Row{text, kind, text, kind, name});
    out.Lines.push_back(line);
    return true;
}

Expected Read_Plainly(const std::string& bytes) {
    Expected out;
    std::vector<std::string> lines{""};
    std::vector<bool> starts_quoted{false};
    bool quoted = false, escaped = false;
    size_t opening_line = 0; // of the string open last
    for (const char c : bytes) {
        if (escaped) {
            escaped = false;
        } else if (quoted && c == '\\') {
            escaped = true;
        } else if (c == '"') {
            quoted = !quoted;
            opening_line = lines.size();
        }
        if (c == '\n') {
            lines.emplace_back();
            starts_quoted.push_back(quoted);
        } else {
            lines.back() += c;
        }
    }
    for (size_t l = 0; l < lines.size(); ++l) {
        if (starts_quoted[l])
            continue;
        std::string_view line = lines[l];
        while (!line.empty() && Blank(line[0]))
            line.remove_prefix(1);
        if (line.size() < 4 || line.substr(0, 3) != "BO_" || !Blank(line[3]))
            continue;
        if (!Read_Message(line.substr(3), out, static_cast<int>(l) + 1))
            return Expected{{}, {}, static_cast<int>(l) + 1};
    }
    if (quoted)
        return Expected{{}, {}, static_cast<int>(opening_line)};
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > Max_Dbc_Bytes)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const Expected expected = Read_Plainly(bytes);
    try {
        const Imported_Rows rows = Read_Dbc_Rows(std::string_view(bytes));
        FUZZ_CHECK(expected.Refused_Line == 0);
        FUZZ_CHECK(rows.Rows == expected.Rows);
        std::vector<int> lines;
        for (size_t r = 0; r < rows.Rows.size(); ++r)
            lines.push_back(rows.Line(r));
        FUZZ_CHECK(lines == expected.Lines);
    } catch (const Table_Read_Error& e) {
        FUZZ_CHECK(e.Line >= 1 && e.Line == expected.Refused_Line);
    }
    return 0;
}
