// Find in a CobID table: identifiers in any notation, mnemonic text without
// regard to case, the rows after the current one first, round to it.
#include "core/table/Table_Find.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(Table_Find, A_Row_Matches_By_Value_Or_By_Mnemonic_Text) {
    const CobID_Row row{"26", "2.0A 11bits", "0x01B", "2.0A 11bits", "Pump \xC3\x84L side"};
    struct Case {
        const char* query;
        std::optional<int> cell;
    };
    const Case cases[] = {
        {"0x1A", CobID_Original}, {" 26 ", CobID_Original},
        {"$1A", CobID_Original},  {"27", CobID_Modify},
        {"pump", Mnemonic},       {"\xC3\xA4l", Mnemonic}, // the small letter finds the capital
        {"  SIDE ", Mnemonic},    {"28", std::nullopt},
        {"valve", std::nullopt},  {"   ", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(Matching_Cell(row, c.query), c.cell);
    }
    // A number that is also text of the mnemonic: the identifier first.
    EXPECT_EQ(Matching_Cell({"5", "", "", "", "5 volts"}, "5"), CobID_Original);
    EXPECT_EQ(Matching_Cell({"6", "", "", "", "5 volts"}, "5"), Mnemonic);
    // Cells that are no number never match a value.
    EXPECT_EQ(Matching_Cell({"junk", "", "", "", ""}, "0"), std::nullopt);
}

TEST(Table_Find, Next_Starts_Right_After_The_Current_Row_And_Wraps_Round_To_It) {
    CobID_Table table;
    for (int r : {1, 5, 6, 2048})
        table.Row(r)[Mnemonic] = "hit";
    struct Case {
        int current;
        int found;
    };
    const Case cases[] = {
        {4, 5},                       // the very next row
        {5, 6}, {6, 2048}, {2048, 1}, // past the last row to the first
        {1, 5}, {0, 5},               // no current row: as from row 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        const auto at = Find_Next(table, "HIT", c.current);
        ASSERT_TRUE(at);
        EXPECT_EQ(at->Row, c.found);
        EXPECT_EQ(at->Cell, Mnemonic);
    }
    // The only match is the current row: found last, after every other row.
    CobID_Table one;
    one.Row(9)[CobID_Modify] = "0x10";
    const auto self = Find_Next(one, "16", 9);
    ASSERT_TRUE(self);
    EXPECT_EQ(*self, (Table_Cell{9, CobID_Modify}));
    EXPECT_FALSE(Find_Next(one, "17", 9));
}

} // namespace
