// A reading of the CSV rules written apart from the readers, slowly and
// plainly (UTF-16 decoded by a way of its own), for the fuzz targets of the
// readers built on them.
#pragma once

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

// The separator: the first ',', ';' or tab of the first line outside quotes.
char Separator_Of(std::string_view text) {
    bool quoted = false;
    for (const char c : text) {
        if (c == '"')
            quoted = !quoted;
        if (!quoted && c == '\n')
            break;
        if (!quoted && (c == ',' || c == ';' || c == '\t'))
            return c;
    }
    return ',';
}

} // namespace
