/*
 * Finds the first identifier that breaks a rule in the CobID tables. Whole tables and single rows
 * both end in Check_CobID_Cells, which turns a rule offset into a text number and adds the row.
 * Nothing is kept between calls, so a row checked alone gets the same verdict as within its table.
 */
#include "core/cobid/CobID_Check.h"

#include "core/base/UComon.h"
#include "core/lang/ULanguage.h"

namespace {

// Text numbers of one table's rules, offsets from its first text.
enum Rule { Original_Kind = 0, Original_11 = 1, Original_29 = 2, Modify_Kind = 3 };
constexpr int32_t Max_11_Bits = 2047;
constexpr int32_t Max_29_Bits = 0x1FFFFFFF;

// Kind, then value of one identifier; the rule offset of the failure, or -1.
int Check_Identifier(std::string_view kind_cell, std::string_view id_cell) {
    const CobID_Kind kind = Kind_Of(kind_cell);
    if (kind == CobID_Kind::None)
        return Original_Kind;
    // The cell as typed: a trailing blank makes it no number.
    const int32_t id = Text_To_Int(id_cell, -1);
    // The fallback of -1 fails both range tests, so a text that is no number is reported as out of
    // range.
    if (kind == CobID_Kind::Bits_11)
        return id >= 0 && id <= Max_11_Bits ? -1 : Original_11;
    return id >= 0 && id <= Max_29_Bits ? -1 : Original_29;
}

std::optional<CobID_Failure> Check_Table(const CobID_Table& table, int direction, bool positive) {
    for (int r = 1; r <= CobID_Row_Count; ++r)
        if (auto failure = Check_CobID_Row(table.Row(r), r, direction, positive))
            return failure;
    return std::nullopt;
}

} // namespace

std::optional<CobID_Failure> Check_CobID_Row(const CobID_Row& row, int r, int direction,
                                             bool positive) {
    return Check_CobID_Cells(
        {row[CobID_Original], row[Type_CobID_Original], row[CobID_Modify], row[Type_CobID_Modify]},
        r, direction, positive);
}

std::optional<CobID_Failure> Check_CobID_Cells(const Identifier_Cells& cells, int r, int direction,
                                               bool positive) {
    // A blank original identifier marks the row as not in use: its other cells go unchecked even
    // when filled.
    if (Trim(cells[CobID_Original]).empty())
        return std::nullopt;
    int rule = Check_Identifier(cells[Type_CobID_Original], cells[CobID_Original]);
    if (rule < 0 && positive) {
        rule = Check_Identifier(cells[Type_CobID_Modify], cells[CobID_Modify]);
        if (rule >= 0)
            rule += Modify_Kind;
    }
    // For direction 1, a 29-bit modify identifier above 0x1FFFFFFF gives 2 + 3 = 5, and 549 + 5 is
    // text 554.
    if (rule >= 0)
        return CobID_Failure{First_Rule_Text[direction == 0 ? 0 : 1] + rule, r};
    return std::nullopt;
}

std::optional<CobID_Failure> Check_CobID_Tables(const CobID_Table& d0_to_d1,
                                                const CobID_Table& d1_to_d0, bool positive) {
    if (auto failure = Check_Table(d0_to_d1, 0, positive))
        return failure;
    return Check_Table(d1_to_d0, 1, positive);
}

std::string CobID_Failure_Message(const CobID_Failure& failure, const Text_Table& texts) {
    return texts.Txt(542) + std::to_string(failure.Row) + texts.Txt(failure.Text);
}
