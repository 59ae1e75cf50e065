// Adding every identifier an identifier and a mask match.
#include "core/table/Table_Mask.h"

#include "core/table/Table_Range.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// References to the library's own kind texts, so the expected rows follow them if their spelling
// changes.
const std::string& A = Kind_11_Bits;
const std::string& B = Kind_29_Bits;

TEST(Table_Mask, Counts_Lists_And_Tests_The_Identifiers_That_Match) {
    struct Case {
        uint32_t id, mask;
        CobID_Kind kind;
        // Wide enough to hold the count for a mask of 0, which leaves all bits of the kind free.
        uint64_t count;
        std::vector<uint32_t> first; // the first identifiers listed (all when the count is small)
    };
    // The count is 2 to the number of mask bits that are 0 within the kind. 0x7FA leaves bits 0
    // and 2 free: 4 identifiers, 0, 1, 4 and 5. 0x03FFFF00 leaves the low 8 and the top 3 of 29
    // bits free: 2 to the 11th, 2048.
    const Case cases[] = {
        {0x100, 0x7F0, CobID_Kind::Bits_11, 16, {0x100, 0x101, 0x102}},
        // Bits of ID outside the mask do not matter.
        {0x10F, 0x7F0, CobID_Kind::Bits_11, 16, {0x100, 0x101}},
        {0x123, 0x7FF, CobID_Kind::Bits_11, 1, {0x123}},
        {0x000, 0x000, CobID_Kind::Bits_11, 2048, {0, 1, 2}},
        // Free bits apart from each other: every subset of them, ascending.
        {0x000, 0x7FA, CobID_Kind::Bits_11, 4, {0x000, 0x001, 0x004, 0x005}},
        {0x18FEF100, 0x1FFFFF00, CobID_Kind::Bits_29, 256, {0x18FEF100, 0x18FEF101}},
        {0x18FEF100, 0x03FFFF00, CobID_Kind::Bits_29, 2048, {0x00FEF100, 0x00FEF101}},
        {0, 0, CobID_Kind::Bits_29, uint64_t{1} << 29, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + std::to_string(c.mask));
        const Identifier_Rule rule = Mask_Rule(c.id, c.mask, c.kind);
        EXPECT_EQ(rule.Kind, c.kind);
        EXPECT_EQ(rule.Count, c.count);
        // The rule knows its count without listing. Listing 2 to the 29th identifiers here would
        // cost far too much time and memory.
        if (c.count > 4096)
            continue;
        const auto ids = rule.List();
        ASSERT_EQ(ids.size(), c.count);
        EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
        EXPECT_TRUE(std::equal(c.first.begin(), c.first.end(), ids.begin()));
        // With the right count and ascending order already checked, this shows that what is listed
        // also matches, by the rule's own test and by the mask arithmetic.
        for (const uint32_t id : ids)
            EXPECT_TRUE(rule.Contains(id) && (id & c.mask) == (c.id & c.mask));
    }
    // Contains takes no identifier past the kind, and none that differs in the mask.
    const Identifier_Rule rule = Mask_Rule(0x100, 0x700, CobID_Kind::Bits_11);
    EXPECT_TRUE(rule.Contains(0x1FF));
    EXPECT_FALSE(rule.Contains(0x200));
    // 0x900 & 0x700 is 0x100, so the mask alone would accept it. It is refused because it is above
    // 0x7FF.
    EXPECT_FALSE(rule.Contains(0x900));
}

// Identifier and mask are each checked against the kind, so a bit too high in either one throws
// instead of being cut off.
TEST(Table_Mask, An_Identifier_Or_Mask_Past_The_Kind_Is_Invalid) {
    EXPECT_NO_THROW(Mask_Rule(0x7FF, 0x7FF, CobID_Kind::Bits_11));
    EXPECT_THROW(Mask_Rule(0x800, 0x7FF, CobID_Kind::Bits_11), std::invalid_argument);
    EXPECT_THROW(Mask_Rule(0x7FF, 0x800, CobID_Kind::Bits_11), std::invalid_argument);
    EXPECT_NO_THROW(Mask_Rule(0x1FFFFFFF, 0x1FFFFFFF, CobID_Kind::Bits_29));
    EXPECT_THROW(Mask_Rule(0x20000000, 0, CobID_Kind::Bits_29), std::invalid_argument);
    EXPECT_THROW(Mask_Rule(0, 0x20000000, CobID_Kind::Bits_29), std::invalid_argument);
}

TEST(Table_Mask, Adds_Unchanged_Or_With_An_Offset_Skipping_Those_Listed) {
    CobID_Table table;
    table.Row(1) = {"0x102", A, "0x102", A, "kept"};
    // Mask 0x7FC leaves two bits free: 0x100 to 0x103. 0x102 is listed already and is skipped, so
    // three rows follow after row 1.
    Table_Change change = Add_Mask(table, 0x100, 0x7FC, CobID_Kind::Bits_11, 0, 0, true);
    ASSERT_EQ(change.Result, Table_Change::Status::Done);
    EXPECT_EQ(change.Added, 3);
    EXPECT_EQ(change.Skipped, 1);
    EXPECT_EQ(table.Row(2), (CobID_Row{"0x100", A, "0x100", A, ""}));
    EXPECT_EQ(table.Row(4), (CobID_Row{"0x103", A, "0x103", A, ""}));
    // The offset applies to the new value only, and it may be negative: 0x18FEF100 - 0x100 is
    // 0x18FEF000.
    change = Add_Mask(table, 0x18FEF100, 0x1FFFFFFE, CobID_Kind::Bits_29, -0x100, 0, true);
    ASSERT_EQ(change.Result, Table_Change::Status::Done);
    EXPECT_EQ(table.Row(5), (CobID_Row{"0x18FEF100", B, "0x18FEF000", B, ""}));
    EXPECT_EQ(table.Row(6), (CobID_Row{"0x18FEF101", B, "0x18FEF001", B, ""}));
    // An offset past the kind: the checks refuse the row, the table stays.
    const CobID_Table before = table;
    // 0x7F0 to 0x7F7 still fit with 8 added, the last giving 0x7FF. The ninth identifier is the
    // first that does not, and Source_Line counts from 1.
    change = Add_Mask(table, 0x7F0, 0x7F0, CobID_Kind::Bits_11, 8, 0, true);
    EXPECT_EQ(change.Result, Table_Change::Status::Refused);
    EXPECT_EQ(change.Source_Line, 9); // 0x7F8 + 8 is past 0x7FF
    // All or nothing: the eight rows that would have been valid are not left in the table.
    EXPECT_EQ(table.Rows, before.Rows);
}

TEST(Table_Mask, A_Count_Equal_To_The_Free_Rows_Fits_And_One_More_Does_Not) {
    // 16 rows free; 0x2000 to 0x200E listed already.
    CobID_Table table;
    // The first 15 rows take 0x2000 to 0x200E. The rest start at 0x10010, outside what the masks
    // below match, so they use up rows without being skipped as listed.
    for (int r = 1; r <= CobID_Row_Count - 16; ++r) {
        const std::string id =
            Identifier_Text(r <= 15 ? 0x2000 + r - 1 : 0x10000 + r, CobID_Kind::Bits_29);
        table.Row(r) = {id, B, id, B, ""};
    }
    const CobID_Table before = table;
    struct Case {
        uint32_t id, mask;
        Table_Change::Status result;
        int needed, skipped;
    };
    const Case cases[] = {
        {0x3000, 0x1FFFFFF0, Table_Change::Status::Done, 16, 0},
        // 32 match, 15 listed: 17 needed.
        {0x2000, 0x1FFFFFE0, Table_Change::Status::No_Room, 17, 15},
        // 16 match, 15 listed.
        {0x2000, 0x1FFFFFF0, Table_Change::Status::Done, 1, 15},
    };
    for (const Case& c : cases) {
        // A case that succeeds fills the table, so each one starts again from the saved state with
        // 16 free rows.
        table = before;
        const Table_Change change = Add_Mask(table, c.id, c.mask, CobID_Kind::Bits_29, 0, 0, true);
        EXPECT_EQ(change.Result, c.result) << c.id;
        EXPECT_EQ(change.Needed, c.needed) << c.id;
        EXPECT_EQ(change.Skipped, c.skipped) << c.id;
        // Free is the room before the change, also when the rows were added.
        EXPECT_EQ(change.Free, 16) << c.id;
        if (c.result == Table_Change::Status::Done)
            EXPECT_EQ(change.Added, c.needed) << c.id;
        else
            EXPECT_EQ(table.Rows, before.Rows) << c.id;
    }
}

TEST(Table_Mask, A_Large_Set_Is_Refused_From_Its_Count_And_Suggests_The_Negative_Mode) {
    CobID_Table table;
    table.Row(1) = {"0x00000005", B, "", "", ""};
    const Table_Change change = Add_Mask(table, 0, 0, CobID_Kind::Bits_29, 0, 0, true);
    EXPECT_EQ(change.Result, Table_Change::Status::No_Room);
    // All 2 to the 29th identifiers less the one in row 1. The refusal still reports how many rows
    // would have been needed.
    EXPECT_EQ(change.Needed, (1 << 29) - 1);
    EXPECT_EQ(change.Skipped, 1);
    EXPECT_EQ(change.Free, CobID_Row_Count - 1);
    // The suggestion depends on the flag as well: the same refused change gives none when it is
    // false.
    EXPECT_TRUE(Suggests_Negative_Mode(change, true));
    EXPECT_FALSE(Suggests_Negative_Mode(change, false));
    // Larger than the free rows, but not than a table: no suggestion.
    table.Row(1000) = {"0x7FF", A, "", "", ""};
    // Row 1000 is now the last used row, which leaves 1048. The 2048 identifiers of 11 bits less
    // the listed 0x7FF need 2047, too many for that room but not for an empty table. The 29-bit 5
    // in row 1 does not count as listed here.
    const Table_Change small = Add_Mask(table, 0, 0, CobID_Kind::Bits_11, 0, 0, true);
    EXPECT_EQ(small.Result, Table_Change::Status::No_Room);
    EXPECT_EQ(small.Needed, 2047);
    EXPECT_FALSE(Suggests_Negative_Mode(small, true));
}

TEST(Table_Mask, A_Plan_Gives_The_Rows_Without_Touching_The_Table) {
    CobID_Table table;
    table.Row(2) = {"0x001", A, "0x001", A, ""};
    const CobID_Table before = table;
    // The callback works on the table it is handed, not on the caller's, and the rows it adds come
    // back in Edit.
    const Range_Plan plan = Plan_Append(table, [](CobID_Table& t) {
        return Add_Mask(t, 0x000, 0x7FE, CobID_Kind::Bits_11, 0, 0, true);
    });
    EXPECT_EQ(table.Rows, before.Rows);
    ASSERT_EQ(plan.Change.Result, Table_Change::Status::Done);
    // Rows are appended after the last used one, so the gap at row 1 is not filled. The mask
    // matches 0x000 and 0x001, and the second is listed already.
    EXPECT_EQ(plan.Edit.First, 3);
    EXPECT_EQ(plan.Edit.Rows[0], (CobID_Row{"0x000", A, "0x000", A, ""}));
    const Range_Plan invalid = Plan_Append(table, [](CobID_Table& t) {
        return Add_Mask(t, 0x800, 0x7FF, CobID_Kind::Bits_11, 0, 0, true);
    });
    // The invalid identifier comes back as text in the plan, not as an exception, and with no rows
    // to apply.
    EXPECT_EQ(invalid.Invalid, "the identifier is past 0x7FF");
    EXPECT_TRUE(invalid.Edit.Rows.empty());
}

} // namespace
