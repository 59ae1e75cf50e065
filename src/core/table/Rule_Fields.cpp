#include "core/table/Rule_Fields.h"

#include "core/base/UComon.h"
#include "core/table/CANopen_Ids.h"
#include "core/table/Table_J1939.h"
#include "core/table/Table_List.h"
#include "core/table/Table_Mask.h"

#include <stdexcept>

namespace {

using Field = Rule_Read::Field;

Rule_Read Fault(Field field, std::string reason = {}) {
    Rule_Read read;
    read.Fault = field;
    read.Reason = std::move(reason);
    return read;
}

// A number that is no negative one.
std::optional<uint32_t> Unsigned_Field(std::string_view text) {
    const auto n = Field_Number(text);
    if (!n || *n < 0 || *n > 0xFFFFFFFF)
        return std::nullopt;
    return static_cast<uint32_t>(*n);
}

} // namespace

Rule_Read Read_Mask_Fields(std::string_view id, std::string_view mask, CobID_Kind kind,
                           bool with_offset, std::string_view offset) {
    const auto i = Unsigned_Field(id);
    if (!i)
        return Fault(Field::Id);
    const auto m = Unsigned_Field(mask);
    if (!m)
        return Fault(Field::Mask);
    Rule_Read read;
    if (with_offset) {
        const auto o = Field_Number(offset);
        if (!o)
            return Fault(Field::Offset);
        read.Offset = *o;
    }
    try {
        read.Rule = Mask_Rule(*i, *m, kind);
    } catch (const std::invalid_argument& e) {
        return Fault(Field::Rule, e.what());
    }
    return read;
}

Rule_Read Read_J1939_Fields(std::string_view pgn, std::string_view sa, std::string_view da,
                            std::string_view priority) {
    const auto p = Unsigned_Field(pgn);
    if (!p)
        return Fault(Field::Pgn);
    J1939_Fields fields;
    fields.Pgn = *p;
    const struct {
        std::string_view Text;
        uint32_t Max;
        Field Name;
        std::vector<uint32_t>& Out;
        bool May_Be_Blank;
    } lists[] = {{sa, J1939_Max_Address, Field::Sa, fields.Sa, false},
                 {da, J1939_Max_Address, Field::Da, fields.Da, true},
                 {priority, J1939_Max_Priority, Field::Priority, fields.Priority, true}};
    for (const auto& list : lists) {
        if (list.May_Be_Blank && Trim(list.Text).empty())
            continue;
        List_Read values = Read_List(list.Text, list.Max);
        if (!values.Error.empty())
            return Fault(list.Name, values.Error);
        list.Out = std::move(values.Values);
    }
    Rule_Read read;
    try {
        read.Rule = J1939_Rule(fields);
    } catch (const std::invalid_argument& e) {
        return Fault(Field::Rule, e.what());
    }
    return read;
}

Rule_Read Read_CANopen_Fields(std::string_view nodes, std::string_view functions) {
    const List_Read n = Read_List(nodes, CANopen_Last_Node);
    if (!n.Error.empty())
        return Fault(Field::Nodes, n.Error);
    if (n.Values.front() < CANopen_First_Node)
        return Fault(Field::Nodes, "node 0 is no node (1-127)");
    const auto f = Read_CANopen_Functions(functions);
    if (!f)
        return Fault(Field::Functions);
    Rule_Read read;
    read.Listed = true;
    read.Rows = CANopen_Rows(n.Values, *f);
    return read;
}

Range_Plan Plan_Rule(const CobID_Table& table, const Rule_Read& fields, int direction,
                     bool positive) {
    return Plan_Append(table, [&](CobID_Table& grown) {
        return fields.Listed ? Append_Rows(grown, fields.Rows, direction, positive)
                             : Add_Rule(grown, fields.Rule, fields.Offset, direction, positive);
    });
}
