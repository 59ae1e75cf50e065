/*
 * Reads the COB-IDs of a CANopen device description into rows, in two passes. Parse_Ini collects
 * the raw values of the object sections and the node id with their lines; Read_Eds_Rows then
 * evaluates those that Cob_Object_Of recognises. Evaluating late lets the node id stand anywhere
 * in the file. The values are views into the given bytes, and the rows come out by index and sub,
 * not in file order.
 */
#include "core/table/Eds_Reader.h"

#include "core/base/UComon.h"
#include "core/table/CANopen_Ids.h"

#include <charconv>
#include <map>
#include <optional>
#include <string>

namespace {

// A value as it stands in the file, with its line.
struct Eds_Value {
    std::string_view Text;
    int Line = 0;
};

// The keys read, of the sections that matter; the first of a key counts.
struct Object_Keys {
    std::optional<Eds_Value> Parameter_Value, Default_Value;
};

struct Eds_File {
    std::map<std::pair<uint32_t, uint32_t>, Object_Keys> Objects; // (index, sub)
    std::optional<Eds_Value> Node_Id;
};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    return out;
}

// from_chars stops at the first character that is no hex digit, so comparing its end pointer
// refuses partly numeric text. The callers allow at most 4 digits, so 32 bits suffice.
std::optional<uint32_t> Hex_Of(std::string_view digits, size_t min_size, size_t max_size) {
    uint32_t v = 0;
    const char* end = digits.data() + digits.size();
    if (digits.size() < min_size || digits.size() > max_size ||
        std::from_chars(digits.data(), end, v, 16).ptr != end)
        return std::nullopt;
    return v;
}

// "1400sub1" (lower case): index 0x1400, sub 1; "1005": sub 0.
std::optional<std::pair<uint32_t, uint32_t>> Object_Of(std::string_view name) {
    // A name shorter than four characters fails the minimum size, which makes the remove_prefix(4)
    // below valid.
    const auto index = Hex_Of(name.substr(0, 4), 4, 4);
    if (!index)
        return std::nullopt;
    name.remove_prefix(4);
    if (name.empty())
        return std::pair{*index, 0u};
    if (!name.starts_with("sub"))
        return std::nullopt;
    // The sub is hex as well: "1400sub1a" is sub 26.
    const auto sub = Hex_Of(name.substr(3), 1, 2);
    if (!sub)
        return std::nullopt;
    return std::pair{*index, *sub};
}

Eds_File Parse_Ini(std::string_view bytes) {
    // With the byte order mark left in place, a section header on the first line would not start
    // with '['.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    Eds_File file;
    Object_Keys* object = nullptr;
    bool commissioning = false;
    int line = 0;
    while (!bytes.empty()) {
        // Counted before blank and comment lines are skipped, so the numbers in errors match the
        // file.
        ++line;
        const size_t end = bytes.find('\n');
        const std::string_view text = Trim(bytes.substr(0, end));
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (text.empty() || text[0] == ';' || text[0] == '#')
            continue;
        if (text[0] == '[') {
            // For "[1005]" the bracket is at 5, and 4 characters from position 1 give "1005".
            // Without a closing bracket the count is huge and substr takes the rest of the line.
            const std::string name = Lower(Trim(text.substr(1, text.find(']') - 1)));
            const auto key = Object_Of(name);
            // A map keeps its elements in place when others are added, so the pointer stays valid.
            // A section that appears twice continues the same entry; any other section sets null,
            // and its keys are passed over.
            object = key ? &file.Objects[*key] : nullptr;
            commissioning = name == "devicecomissioning" || name == "devicecommissioning";
            continue;
        }
        const size_t equals = text.find('=');
        if (equals == std::string_view::npos || (!object && !commissioning))
            continue;
        const std::string key = Lower(Trim(text.substr(0, equals)));
        std::string_view value = text.substr(equals + 1);
        value = Trim(value.substr(0, value.find(';')));
        std::optional<Eds_Value>* slot = nullptr;
        if (object && key == "parametervalue")
            slot = &object->Parameter_Value;
        else if (object && key == "defaultvalue")
            slot = &object->Default_Value;
        else if (commissioning && key == "nodeid")
            slot = &file.Node_Id;
        // An empty value takes the slot too, so a later repeat of the key does not replace it.
        if (slot && !*slot)
            *slot = Eds_Value{value, line};
    }
    return file;
}

// A number of the file: not negative, 32 bits, in any notation.
std::optional<uint32_t> Eds_Number(std::string_view text) {
    if (text.empty() || text[0] == '-' || text[0] == '+')
        return std::nullopt;
    const auto n = Field_Number(text);
    if (!n)
        return std::nullopt;
    // The two casts keep the 32-bit pattern, so a number with bit 31 set comes out as a large
    // unsigned value.
    return static_cast<uint32_t>(static_cast<int32_t>(*n));
}

// A value or a sum of values and $NODEID.
uint32_t Evaluate(const Eds_Value& value, int node_id) {
    // Summed in 64 bits and checked after each term, so it cannot wrap. "$NODEID+0x180" with node
    // 5 gives 0x185. A trailing '+' leaves an empty term, which is an error.
    uint64_t sum = 0;
    std::string_view rest = value.Text;
    for (;;) {
        const size_t plus = rest.find('+');
        const std::string_view term = Trim(rest.substr(0, plus));
        if (Lower(term) == "$nodeid") {
            // Node 0 stands for no node given; only a value that uses $NODEID needs one.
            if (node_id == 0)
                throw Eds_Node_Missing(value.Line);
            sum += static_cast<uint64_t>(node_id);
        } else if (const auto n = Eds_Number(term)) {
            sum += *n;
        } else {
            throw Table_Read_Error(value.Line, "\"" + std::string(value.Text) +
                                                   "\" is no number nor sum with $NODEID");
        }
        if (sum > 0xFFFFFFFFu)
            throw Table_Read_Error(value.Line,
                                   "\"" + std::string(value.Text) + "\" is more than 32 bits");
        if (plus == std::string_view::npos)
            return static_cast<uint32_t>(sum);
        rest.remove_prefix(plus + 1);
    }
}

// What an object is, by its index and sub: its label, and whether bit 31 says
// "not valid"; no label for an object that names no COB-ID.
struct Cob_Object {
    std::string Label;
    bool Validity_Bit = true;
};

std::optional<Cob_Object> Cob_Object_Of(uint32_t index, uint32_t sub) {
    // The order of the tests does not matter, as the index ranges do not overlap. For SYNC and
    // TIME bit 31 does not mean "not valid", so it is ignored.
    if (index == 0x1005 && sub == 0)
        return Cob_Object{"SYNC", false};
    if (index == 0x1012 && sub == 0)
        return Cob_Object{"TIME", false};
    if (index == 0x1014 && sub == 0)
        return Cob_Object{"EMCY", true};
    if (index >= 0x1200 && index <= 0x12FF && (sub == 1 || sub == 2)) {
        // The server receives on sub 1 and sends on sub 2; a client the other way.
        const bool server = index < 0x1280;
        // Numbered from 1 within each half, and 1 is left out of the label: 0x1200 sub 2 is "SDO
        // tx", 0x1281 sub 1 is "SDO client 2 tx".
        const uint32_t n = index - (server ? 0x1200 : 0x1280) + 1;
        const bool sends = (sub == 2) == server;
        return Cob_Object{std::string(server ? "SDO" : "SDO client") +
                              (n > 1 ? " " + std::to_string(n) : "") + (sends ? " tx" : " rx"),
                          true};
    }
    if (index == 0x1028 && sub >= 1 && sub <= 0x7F)
        return Cob_Object{"EMCY consumer " + std::to_string(sub), true};
    // The PDO number follows from the index: 0x1400 is RPDO1, 0x15FF is RPDO512.
    if (index >= 0x1400 && index <= 0x15FF && sub == 1)
        return Cob_Object{"RPDO" + std::to_string(index - 0x1400 + 1), true};
    if (index >= 0x1800 && index <= 0x19FF && sub == 1)
        return Cob_Object{"TPDO" + std::to_string(index - 0x1800 + 1), true};
    return std::nullopt;
}

} // namespace

Eds_Node_Missing::Eds_Node_Missing(int line)
    : Table_Read_Error(line, "$NODEID without a node id (give one)") {}

Imported_Rows Read_Eds_Rows(std::string_view bytes, int node_id) {
    const Eds_File file = Parse_Ini(bytes);
    // The caller's node id has precedence; the one in the file is then not even checked.
    if (node_id == 0 && file.Node_Id) {
        const auto n = Eds_Number(file.Node_Id->Text);
        if (!n || *n < CANopen_First_Node || *n > CANopen_Last_Node)
            throw Table_Read_Error(file.Node_Id->Line, "the NodeID is outside 1-127");
        node_id = static_cast<int>(*n);
    }
    Imported_Rows rows;
    for (const auto& [key, keys] : file.Objects) {
        const auto object = Cob_Object_Of(key.first, key.second);
        // An empty ParameterValue counts as absent and gives way to the default.
        const std::optional<Eds_Value>& value =
            keys.Parameter_Value && !keys.Parameter_Value->Text.empty() ? keys.Parameter_Value
                                                                        : keys.Default_Value;
        // Skipped before Evaluate, so unreadable text in an object without a COB-ID does not stop
        // the import.
        if (!object || !value || value->Text.empty())
            continue;
        const uint32_t cob_id = Evaluate(*value, node_id);
        if (object->Validity_Bit && (cob_id & 0x80000000u)) {
            ++rows.Not_Valid;
            continue;
        }
        const bool extended = (cob_id & 0x20000000u) != 0;
        // Drops the three flag bits: 0x40000080 becomes 0x080.
        const uint32_t id = cob_id & 0x1FFFFFFFu;
        // Refused rather than cut to 11 bits, which would yield another identifier.
        if (!extended && id > 0x7FF)
            throw Table_Read_Error(value->Line, "COB-ID " + std::string(value->Text) +
                                                    " is beyond 11 bits without the 29-bit bit");
        const CobID_Kind kind = extended ? CobID_Kind::Bits_29 : CobID_Kind::Bits_11;
        const std::string text = Identifier_Text(id, kind);
        const std::string& kind_text = extended ? Kind_29_Bits : Kind_11_Bits;
        rows.Rows.push_back(
            CobID_Row{text, kind_text, text, kind_text, CANopen_Mnemonic(object->Label, node_id)});
        rows.Lines.push_back(value->Line);
    }
    return rows;
}
