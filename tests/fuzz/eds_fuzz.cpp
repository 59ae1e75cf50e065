// Fuzz target of the EDS/DCF reader against a reading of its rules written
// apart from it, plainly: the input's first byte gives the node id (0: the
// file's own), the rest is the file. Both readers take the same inputs with
// the same identifiers, kinds, lines and count of entries not valid, and
// refuse the same inputs at the same line.
#include "core/table/Eds_Reader.h"

#include "Fuzz_Support.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// Ids, Kinds and Lines run in parallel: position i in each describes one identifier. After a
// refusal the three are empty, Not_Valid is 0 and only Refused_Line is set.
struct Expected {
    std::vector<std::string> Ids, Kinds;
    std::vector<int> Lines;
    int Not_Valid = 0;
    int Refused_Line = 0; // 0: taken
};

// Thrown from any depth of Read_Plainly and caught at its end, so the first broken rule ends the
// reading.
struct Refusal {
    int Line;
};

std::string Stripped(const std::string& s) {
    size_t b = 0, e = s.size();
    // The cast matters where char is signed: without it, bytes from 0x80 up would compare as
    // negative and be cut off as blanks.
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ')
        --e;
    return s.substr(b, e - b);
}

std::string Lowered(std::string s) {
    // Only ASCII letters change, whatever the locale; the other bytes of a name pass through as
    // they are.
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return s;
}

int Hex_Digit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Digits of a base, all of them, within 32 bits.
std::optional<uint64_t> Digits(const std::string& s, int base) {
    if (s.empty())
        return std::nullopt;
    uint64_t v = 0;
    for (char c : s) {
        const int d = Hex_Digit(c);
        if (d < 0 || d >= base)
            return std::nullopt;
        v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
        // Checked after each digit, so v is below 2^32 before the next multiplication and 64 bits
        // can't wrap, however long the text. Leading zeros do no harm.
        if (v > 0xFFFFFFFFu)
            return std::nullopt;
    }
    return v;
}

// A number of the file: Text_To_Int's without a sign, as a 32-bit pattern.
std::optional<uint32_t> Number(const std::string& s) {
    // The sign has to be turned away here, since the cast below would make a large positive number
    // out of a negative one.
    if (s.empty() || s[0] == '-' || s[0] == '+')
        return std::nullopt;
    const auto v = Fuzz_Text_To_Int(s);
    return v ? std::optional<uint32_t>(static_cast<uint32_t>(*v)) : std::nullopt;
}

struct Value {
    std::string Text;
    int Line;
};

Expected Read_Plainly(const std::string& input, int node) {
    std::string bytes = input;
    // Left in place, the mark would hide a '[' at the start of the first line, and that section's
    // keys would be lost or filed elsewhere. An input shorter than three bytes simply compares
    // unequal.
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        bytes.erase(0, 3);
    // section name -> key -> first value
    std::map<std::string, std::map<std::string, Value>> sections;
    std::string section;
    bool in_section = false;
    int line = 0;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = bytes.find('\n', pos);
        if (end == std::string::npos)
            end = bytes.size();
        const std::string text = Stripped(bytes.substr(pos, end - pos));
        pos = end + 1;
        // Counted before any line is skipped, so blank lines and comments keep their numbers and
        // the first line is 1.
        ++line;
        if (text.empty() || text[0] == ';' || text[0] == '#')
            continue;
        if (text[0] == '[') {
            const size_t close = text.find(']');
            // A name without its closing bracket runs to the end of the line. For "[1005]" close
            // is 5, so four characters are taken from position 1; text after the bracket is
            // ignored.
            section = Lowered(Stripped(
                text.substr(1, close == std::string::npos ? std::string::npos : close - 1)));
            in_section = true;
            continue;
        }
        const size_t eq = text.find('=');
        if (!in_section || eq == std::string::npos)
            continue;
        std::string value = text.substr(eq + 1);
        // A comment after the value is dropped: "0x80 ; note" leaves "0x80". Without a ';' the
        // whole rest is kept.
        value = Stripped(value.substr(0, value.find(';')));
        // emplace leaves an existing key alone, so the first line wins even if its value is empty.
        // A section that appears twice goes on filling the same map.
        sections[section].emplace(Lowered(Stripped(text.substr(0, eq))), Value{value, line});
    }
    Expected out;
    try {
        if (node == 0) {
            // Of the two spellings' keys, the one on the earlier line.
            const Value* id = nullptr;
            for (const char* name : {"devicecomissioning", "devicecommissioning"}) {
                auto s = sections.find(name);
                if (s == sections.end() || !s->second.count("nodeid"))
                    continue;
                const Value& v = s->second.at("nodeid");
                if (!id || v.Line < id->Line)
                    id = &v;
            }
            if (id) {
                const auto n = Number(id->Text);
                // An empty or unreadable node id refuses the file too, even if no value uses
                // $NODEID. With no such key at all, node stays 0.
                if (!n || *n < 1 || *n > 127)
                    throw Refusal{id->Line};
                node = static_cast<int>(*n);
            }
        }
        // Objects by (index, sub): a section of four hex digits, "sub" and one or two.
        std::map<std::pair<int, int>, std::vector<const std::map<std::string, Value>*>> objects;
        for (const auto& [name, keys] : sections) {
            if (name.size() < 4)
                continue;
            const auto index = Digits(name.substr(0, 4), 16);
            if (!index)
                continue;
            int sub = 0;
            if (name.size() > 4) {
                if (name.compare(4, 3, "sub") != 0 || name.size() < 8 || name.size() > 9)
                    continue;
                const auto s = Digits(name.substr(7), 16);
                if (!s)
                    continue;
                sub = static_cast<int>(*s);
            }
            // "1400" and "1400sub0" both land on (0x1400, 0). The pointers stay good because
            // sections no longer changes.
            objects[{static_cast<int>(*index), sub}].push_back(&keys);
        }
        // The map's order, by index and then sub, sets the order of the identifiers and also which
        // of several bad values is the one refused.
        for (const auto& [key, parts] : objects) {
            const auto [index, sub] = key;
            const bool cob =
                (sub == 0 && (index == 0x1005 || index == 0x1012 || index == 0x1014)) ||
                (index >= 0x1200 && index <= 0x12FF && (sub == 1 || sub == 2)) ||
                (index == 0x1028 && sub >= 1 && sub <= 127) ||
                (((index >= 0x1400 && index <= 0x15FF) || (index >= 0x1800 && index <= 0x19FF)) &&
                 sub == 1);
            // Skipped before the value is looked at, so an unreadable value in any other object
            // refuses nothing.
            if (!cob)
                continue;
            // Sections of one object written in several spellings ("1400sub1",
            // "1400sub01"): the first line of each key counts.
            const Value* parameter = nullptr;
            const Value* fallback = nullptr;
            for (const auto* keys : parts) {
                if (auto p = keys->find("parametervalue"); p != keys->end())
                    if (!parameter || p->second.Line < parameter->Line)
                        parameter = &p->second;
                if (auto d = keys->find("defaultvalue"); d != keys->end())
                    if (!fallback || d->second.Line < fallback->Line)
                        fallback = &d->second;
            }
            // An empty parameter value gives way to the default; one that is present but
            // unreadable does not, and is refused below.
            const Value* v = parameter && !parameter->Text.empty() ? parameter : fallback;
            if (!v || v->Text.empty())
                continue;
            uint64_t sum = 0;
            std::string rest = v->Text;
            // Adds up the terms between plus signs: "$NODEID+0x180" with node 5 gives 0x185. An
            // empty term, as after a trailing '+', is no number and refuses the file.
            for (;;) {
                const size_t plus = rest.find('+');
                const std::string term = Stripped(rest.substr(0, plus));
                if (Lowered(term) == "$nodeid") {
                    if (node == 0)
                        throw Refusal{v->Line};
                    sum += static_cast<uint64_t>(node);
                } else {
                    const auto n = Number(term);
                    if (!n)
                        throw Refusal{v->Line};
                    sum += *n;
                }
                // Tested after each term, so the sum stays within 32 bits before the next one is
                // added.
                if (sum > 0xFFFFFFFFu)
                    throw Refusal{v->Line};
                if (plus == std::string::npos)
                    break;
                rest = rest.substr(plus + 1);
            }
            const bool flags_of_use = index == 0x1005 || index == 0x1012;
            // Bit 31 marks an entry as not valid, except at 0x1005 and 0x1012, where it is
            // ignored. This comes before the range check, so such an entry is counted and never
            // refused for its identifier.
            if (!flags_of_use && (sum >> 31) == 1) {
                ++out.Not_Valid;
                continue;
            }
            const bool extended = ((sum >> 29) & 1) == 1;
            const uint64_t id = sum % (uint64_t{1} << 29);
            // Without bit 29 the identifier must fit 11 bits: 0x800 is refused, while 0x20000800
            // is taken as "0x00000800".
            if (!extended && id >= 0x800)
                throw Refusal{v->Line};
            char text[16];
            // The texts are compared as strings, so the width and capital digits count. The
            // longest, ten characters and the terminator, fits the buffer.
            std::snprintf(text, sizeof text, extended ? "0x%08llX" : "0x%03llX",
                          static_cast<unsigned long long>(id));
            out.Ids.push_back(text);
            out.Kinds.push_back(extended ? Kind_29_Bits : Kind_11_Bits);
            out.Lines.push_back(v->Line);
        }
    } catch (const Refusal& r) {
        // A fresh result drops whatever identifiers and counts were gathered before the refusal.
        return Expected{{}, {}, {}, 0, r.Line};
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Large inputs add nothing the reader's loop has not seen; the limit is the caller's.
    if (size == 0 || size > (64u << 10))
        return 0;
    // Gives 0 to 127, so byte 128 also means the file's own id.
    const int node = data[0] % 128;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const Expected expected = Read_Plainly(bytes, node);
    try {
        const Imported_Rows rows = Read_Eds_Rows(bytes, node);
        // Reached only if the reader took the input, so an expected refusal fails here.
        FUZZ_CHECK(expected.Refused_Line == 0);
        FUZZ_CHECK(rows.Not_Valid == expected.Not_Valid);
        FUZZ_CHECK(rows.Rows.size() == expected.Ids.size());
        for (size_t i = 0; i < rows.Rows.size(); ++i) {
            const CobID_Row& r = rows.Rows[i];
            FUZZ_CHECK(r[CobID_Original] == expected.Ids[i]);
            FUZZ_CHECK(r[Type_CobID_Original] == expected.Kinds[i]);
            FUZZ_CHECK(r[CobID_Modify] == r[CobID_Original]);
            FUZZ_CHECK(r[Type_CobID_Modify] == r[Type_CobID_Original]);
            FUZZ_CHECK(rows.Line(i) == expected.Lines[i]);
        }
    } catch (const Table_Read_Error& e) {
        // An input the plain reading took has Refused_Line 0, which no line from 1 up can equal,
        // so a refusal by the reader alone fails too.
        FUZZ_CHECK(e.Line >= 1 && e.Line == expected.Refused_Line);
    }
    return 0;
}
