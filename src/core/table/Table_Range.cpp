#include "core/table/Table_Range.h"

#include "core/base/UComon.h"

#include <iterator>
#include <stdexcept>

Range_Fields Read_Range_Fields(std::string_view from, std::string_view to, CobID_Kind kind,
                               bool with_offset, std::string_view offset) {
    Range_Fields fields;
    fields.Kind = kind;
    const auto a = Field_Number(from);
    const auto b = Field_Number(to);
    if (!a || *a < 0 || !b || *b < 0) {
        fields.Fault = Range_Fields::Error::Ends;
        return fields;
    }
    fields.From = static_cast<uint32_t>(*a);
    fields.To = static_cast<uint32_t>(*b);
    if (with_offset) {
        const auto o = Field_Number(offset);
        if (!o) {
            fields.Fault = Range_Fields::Error::Offset;
            return fields;
        }
        fields.Offset = *o;
    }
    return fields;
}

Range_Plan Plan_Append(const CobID_Table& table,
                       const std::function<Table_Change(CobID_Table&)>& change) {
    Range_Plan plan;
    CobID_Table grown = table;
    try {
        plan.Change = change(grown);
    } catch (const std::invalid_argument& e) {
        plan.Invalid = e.what();
        return plan;
    }
    if (plan.Change.Result != Table_Change::Status::Done)
        return plan;
    // Only the rows after the last used one can change.
    plan.Edit.First = CobID_Row_Count - Free_Rows(table) + 1;
    plan.Edit.Rows.assign(std::make_move_iterator(grown.Rows.begin() + (plan.Edit.First - 1)),
                          std::make_move_iterator(grown.Rows.end()));
    return plan;
}

Range_Plan Plan_Add_Range(const CobID_Table& table, const Range_Fields& fields, int direction,
                          bool positive) {
    return Plan_Append(table, [&](CobID_Table& grown) {
        return Add_Range(grown, fields.From, fields.To, fields.Kind, fields.Offset, direction,
                         positive);
    });
}
