// The "Add range" fields read as a range, and the rows the range adds, worked
// out on the table without touching it.
#include "core/table/Table_Range.h"

#include <gtest/gtest.h>

namespace {

// Read_Range_Fields takes hex with 0x as well as decimal. Its fault tells which input did not
// read: Ends for either identifier, Offset for the offset. The offset's text counts only when
// with_offset is set, so "junk" in the first case raises no fault and leaves an offset of 0.
TEST(Table_Range, Fields_Read_As_Identifiers_And_An_Offset) {
    using E = Range_Fields::Error;
    struct Case {
        const char* from;
        const char* to;
        bool with_offset;
        const char* offset;
        E fault;
        uint32_t a, b;
        int64_t o;
    };
    const Case cases[] = {
        {"0x100", "258", false, "junk", E::None, 0x100, 258, 0},
        {"0", "0", true, "-16", E::None, 0, 0, -16},
        {"1", "2", true, "0x100", E::None, 1, 2, 0x100},
        {"12g", "20", false, "", E::Ends, 0, 0, 0},
        {"", "20", false, "", E::Ends, 0, 0, 0},
        {"1", "-1", false, "", E::Ends, 0, 0, 0},
        {"1", "2", true, "", E::Offset, 0, 0, 0},
        {"1", "2", true, "ten", E::Offset, 0, 0, 0},
        {"0", "99999999999", false, "", E::Ends, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.to + " " + c.offset);
        const Range_Fields f =
            Read_Range_Fields(c.from, c.to, CobID_Kind::Bits_29, c.with_offset, c.offset);
        EXPECT_EQ(f.Fault, c.fault);
        // The kind asked for comes back even with a fault, while the numbers are compared only
        // when there is none.
        EXPECT_EQ(f.Kind, CobID_Kind::Bits_29);
        if (c.fault != E::None)
            continue;
        EXPECT_EQ(f.From, c.a);
        EXPECT_EQ(f.To, c.b);
        EXPECT_EQ(f.Offset, c.o);
    }
}

TEST(Table_Range, A_Range_Gives_The_Rows_After_The_Last_Used_One) {
    CobID_Table table;
    table.Row(1) = {"0x001", Kind_11_Bits, "0x001", Kind_11_Bits, "kept"};
    table.Row(3) = {"0x002", Kind_11_Bits, "0x002", Kind_11_Bits, ""}; // row 2 is empty
    const CobID_Table before = table;
    Range_Fields fields;
    fields.From = 0x1;
    fields.To = 0x4;
    fields.Offset = 0x10;
    // The range 1 to 4 meets 0x001 and 0x002 in the table and skips them. That leaves 3 and 4,
    // which the offset of 0x10 turns into 0x013 and 0x014. Kind is not set here; the expected rows
    // show that it starts as 11 bits.
    const Range_Plan plan = Plan_Add_Range(table, fields, 0, true);
    EXPECT_EQ(table.Rows, before.Rows) << "the table itself is not touched";
    ASSERT_TRUE(plan.Invalid.empty());
    ASSERT_EQ(plan.Change.Result, Table_Change::Status::Done);
    EXPECT_EQ(plan.Change.Added, 2);
    EXPECT_EQ(plan.Change.Skipped, 2); // 0x001 and 0x002 are listed already
    // Row 3 is the last one used, so the edit starts at row 4 and the empty row 2 is not filled.
    // The edit reaches to the end of the table, which is why Rows[2], table row 6, is there and
    // empty.
    EXPECT_EQ(plan.Edit.First, 4);
    EXPECT_EQ(plan.Edit.Last(), CobID_Row_Count);
    EXPECT_EQ(plan.Edit.Rows[0], (CobID_Row{"0x003", Kind_11_Bits, "0x013", Kind_11_Bits, ""}));
    EXPECT_EQ(plan.Edit.Rows[1], (CobID_Row{"0x004", Kind_11_Bits, "0x014", Kind_11_Bits, ""}));
    EXPECT_EQ(plan.Edit.Rows[2], CobID_Row{});
}

TEST(Table_Range, Refusals_Set_No_Rows) {
    CobID_Table table;
    // Fills all but the last two rows. These are 29-bit and the ranges below 11-bit, so an equal
    // number is a different identifier and does not count as listed.
    for (int r = 1; r <= CobID_Row_Count - 2; ++r)
        table.Row(r) = {std::to_string(r), Kind_29_Bits, std::to_string(r), Kind_29_Bits, ""};
    struct Case {
        const char* what;
        uint32_t from, to;
        CobID_Kind kind;
        int64_t offset;
        bool invalid;
        Table_Change::Status result;
    };
    // Bad fields show in Invalid, and the result given for them here is not looked at. A new
    // identifier out of bounds, 0x7FF + 1 = 0x800 for 11 bits, shows as Refused in the change
    // instead.
    const Case cases[] = {
        {"backwards", 20, 10, CobID_Kind::Bits_11, 0, true, Table_Change::Status::Done},
        {"past the kind", 0x7FE, 0x800, CobID_Kind::Bits_11, 0, true, Table_Change::Status::Done},
        {"exactly the free rows", 0x10, 0x11, CobID_Kind::Bits_11, 0, false,
         Table_Change::Status::Done},
        {"one row more than free", 0x10, 0x12, CobID_Kind::Bits_11, 0, false,
         Table_Change::Status::No_Room},
        {"a new identifier past the kind", 0x7FF, 0x7FF, CobID_Kind::Bits_11, 1, false,
         Table_Change::Status::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Range_Fields fields;
        fields.From = c.from;
        fields.To = c.to;
        fields.Kind = c.kind;
        fields.Offset = c.offset;
        const Range_Plan plan = Plan_Add_Range(table, fields, 1, true);
        EXPECT_EQ(!plan.Invalid.empty(), c.invalid) << plan.Invalid;
        if (c.invalid) {
            EXPECT_TRUE(plan.Edit.Rows.empty());
            continue;
        }
        EXPECT_EQ(plan.Change.Result, c.result);
        EXPECT_EQ(plan.Edit.Rows.empty(), c.result != Table_Change::Status::Done);
    }
}

} // namespace
