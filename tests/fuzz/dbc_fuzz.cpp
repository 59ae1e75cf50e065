// Fuzz target of the DBC table reader against a reading of its rule written
// apart from it, slowly and plainly: a line that opens (after blanks) with
// "BO_" and a blank is a message "BO_ <id> <name>: <length> <sender>", unless
// the line starts within a quoted string (which runs to its closing quote
// across lines, a backslash in it taking the next byte as it is); a string
// never closed refuses the file at the line where it opens. Both readers take
// the same inputs with the same rows and lines, and refuse the same inputs at
// the same line. A line outside strings whose words before "VFrameFormat"
// are BA_DEF_ BO_, BA_DEF_DEF_ or BA_ is an attribute line of one form (its
// ENUM values, the default value's name, a message's value index): the
// messages it makes J1939 ones are the same for both.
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
    std::vector<uint32_t> Raw_Ids; // as the BO_ line writes them
    std::vector<size_t> J1939;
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
    out.Raw_Ids.push_back(*id);
    return true;
}

// The rest of an attribute line as tokens: "quoted" (Bad when it does not
// close or holds a backslash), digits, a comma or semicolon, other words.
struct Token {
    enum Sort { Quoted, Digits, Comma, Semicolon, Word, Bad } Is;
    std::string Text;
};

std::vector<Token> Tokens(const std::string& rest) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < rest.size()) {
        const char c = rest[i];
        if (Blank(c)) {
            ++i;
        } else if (c == '"') {
            std::string text;
            size_t j = i + 1;
            while (j < rest.size() && rest[j] != '"')
                text += rest[j++];
            if (j == rest.size() || text.find('\\') != std::string::npos) {
                out.push_back({Token::Bad, ""});
                return out;
            }
            out.push_back({Token::Quoted, text});
            i = j + 1;
        } else if (c == ',' || c == ';') {
            out.push_back({c == ',' ? Token::Comma : Token::Semicolon, ""});
            ++i;
        } else {
            const bool digits = Digit(c);
            std::string text;
            while (i < rest.size() && !Blank(rest[i]) && rest[i] != '"' && rest[i] != ',' &&
                   rest[i] != ';' && Digit(rest[i]) == digits)
                text += rest[i++];
            out.push_back({digits ? Token::Digits : Token::Word, text});
        }
    }
    return out;
}

struct Frame_Formats {
    int J1939_Index = -1;
    std::optional<std::string> Default;
    std::vector<std::pair<uint32_t, uint32_t>> Given; // in file order
};

// One attribute line's rest; false when it is of no form.
bool Read_Attribute(const std::string& head, const std::string& rest, Frame_Formats& f) {
    const std::vector<Token> t = Tokens(rest);
    const auto is = [&](size_t k, Token::Sort sort) { return k < t.size() && t[k].Is == sort; };
    if (head == "BA_DEF_ BO_") {
        if (!is(0, Token::Word) || t[0].Text != "ENUM")
            return false;
        int index = -1;
        size_t k = 1;
        for (int n = 0;; ++n, k += 2) {
            if (!is(k, Token::Quoted))
                return false;
            if (t[k].Text == "J1939PG" && index < 0)
                index = n;
            if (!is(k + 1, Token::Comma))
                break;
        }
        if (!is(k + 1, Token::Semicolon) || t.size() != k + 2)
            return false;
        f.J1939_Index = index;
        return true;
    }
    if (head == "BA_DEF_DEF_") {
        if (t.size() != 2 || !is(0, Token::Quoted) || !is(1, Token::Semicolon))
            return false;
        f.Default = t[0].Text;
        return true;
    }
    if (t.size() != 4 || !is(0, Token::Word) || t[0].Text != "BO_" || !is(1, Token::Digits) ||
        !is(2, Token::Digits) || !is(3, Token::Semicolon))
        return false;
    const auto id = Value_Of(t[1].Text);
    const auto index = Value_Of(t[2].Text);
    if (!id || !index)
        return false;
    f.Given.emplace_back(*id, *index);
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
            return Expected{{}, {}, {}, {}, static_cast<int>(l) + 1};
    }
    if (quoted)
        return Expected{{}, {}, {}, {}, static_cast<int>(opening_line)};
    Frame_Formats formats;
    const std::string name = "\"VFrameFormat\"";
    for (size_t l = 0; l < lines.size(); ++l) {
        const size_t at = lines[l].find(name);
        if (starts_quoted[l] || at == std::string::npos)
            continue;
        // The words before the name, joined by one blank.
        std::string head;
        for (size_t i = 0; i < at;) {
            while (i < at && Blank(lines[l][i]))
                ++i;
            const size_t from = i;
            while (i < at && !Blank(lines[l][i]))
                ++i;
            if (i > from)
                head += (head.empty() ? "" : " ") + lines[l].substr(from, i - from);
        }
        if (head != "BA_DEF_ BO_" && head != "BA_DEF_DEF_" && head != "BA_")
            continue;
        std::string rest = lines[l].substr(at + name.size());
        if (!rest.empty() && rest.back() == '\r')
            rest.pop_back();
        if (!Read_Attribute(head, rest, formats))
            return Expected{{}, {}, {}, {}, static_cast<int>(l) + 1};
    }
    const bool default_j1939 = formats.J1939_Index >= 0 && formats.Default == "J1939PG";
    for (size_t r = 0; r < out.Raw_Ids.size(); ++r) {
        const uint32_t raw = out.Raw_Ids[r];
        std::optional<uint32_t> given;
        for (const auto& [id, index] : formats.Given)
            if (id == raw)
                given = index;
        if (formats.J1939_Index >= 0 && (raw & 0x80000000u) != 0 &&
            (given ? *given == static_cast<uint32_t>(formats.J1939_Index) : default_j1939))
            out.J1939.push_back(r);
    }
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
        FUZZ_CHECK(rows.J1939 == expected.J1939);
    } catch (const Table_Read_Error& e) {
        FUZZ_CHECK(e.Line >= 1 && e.Line == expected.Refused_Line);
    }
    return 0;
}
