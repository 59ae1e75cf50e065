/*
 * Runs single rows through Check_CobID_Tables in either direction table, then whole tables, and
 * builds messages from failures. One case list serves both tables: a failure's text number is the
 * table's first number plus an offset for the broken rule. The later tests fix the search order,
 * first table before second and top row first, with blank rows passed over. A failure carries a
 * text number and a row, which CobID_Failure_Message turns into words through the language table.
 */
#include "core/cobid/CobID_Check.h"
#include "core/lang/ULanguage.h"
#include "support/Test_Support.h"

namespace {

const std::string A = "2.0A 11bits";
const std::string B = "2.0B 29bits";

struct Case {
    CobID_Row row;
    // With false the Modify cells are not checked, so "junk" passes there; a wrong Original type
    // still fails.
    bool positive;
    // Offsets 0 to 2 stand for the Original cells' type, 11-bit range and 29-bit range, 3 to 5 for
    // the same rules on the Modify cells. The type comes before the range: "5000" without a type
    // gives 0.
    int offset; // rule offset from the table's first text, -1: passes
};

// One used row checked alone; the expected text is 543 + offset (first table)
// or 549 + offset (second table).
const Case cases[] = {
    {{"5", A, "5", A, ""}, true, -1},
    {{"5", "", "5", A, ""}, true, 0},
    {{"5000", "", "", "", ""}, true, 0},
    {{"5", "2.0C 11bits", "", "", ""}, false, 0},
    {{"5", " 2.0a 11bits ", "5", A, ""}, true, -1},
    {{"2047", A, "0", A, ""}, true, -1},
    {{"2048", A, "0", A, ""}, true, 1},
    {{"2048", B, "0", A, ""}, true, -1},
    {{"0x1FFFFFFF", B, "0", A, ""}, true, -1},
    {{"0x20000000", B, "0", A, ""}, true, 2},
    {{"-1", A, "0", A, ""}, true, 1},
    {{"-1", B, "0", A, ""}, true, 2},
    {{"0x7FF ", A, "0", A, ""}, true, 1},
    {{"12A", A, "0", A, ""}, true, 1},
    {{" 0x7FF", A, "0", A, ""}, true, -1},
    {{"$7FF", A, "0", A, ""}, true, -1},
    {{"0", A, "", "", ""}, true, 3},
    {{"0", A, "", "", ""}, false, -1},
    {{"0", A, "junk", "junk", ""}, false, -1},
    {{"0", A, "5", "", ""}, true, 3},
    {{"0", A, "2048", A, ""}, true, 4},
    {{"0", A, "2048", B, ""}, true, -1},
    {{"0", A, "0x20000000", B, ""}, true, 5},
    {{"0", A, "abc", A, ""}, true, 4},
    {{"0", A, "0x1FFFFFFF", B, ""}, true, -1},
    {{"0x1FFFFFFF", B, "7", A, ""}, true, -1},
    {{"0", A, "0", A, "any <mnemonic> at all"}, true, -1},
    {{"   ", "garbage", "x", "x", "x"}, true, -1},
    {{"\t\r\n", "garbage", "x", "x", "x"}, true, -1},
    {{"0x1FFFFFFF", "2.0b 29bits\t", "0x800", "\t2.0B 29BITS\r\n", ""}, true, -1},
    {{"2048", "2.0A 11bits\t", "0", A, ""}, true, 1},
    {{"0", A, "0x20000000", "\n2.0b 29bits", ""}, true, 5},
    {{"5", "2.0A 11bits\x7f", "5", A, ""}, true, 0},
    {{"", "", "", "", ""}, true, -1},
};

TEST(Check_CobID_Tables, Rules_Per_Row_In_Either_Table) {
    for (int table = 0; table < 2; ++table)
        for (int row : {1, 7, 2048})
            for (const Case& c : cases) {
                // New tables for each case, since a bad row left from an earlier one could be
                // reported first.
                CobID_Table t[2];
                t[table].Row(row) = c.row;
                const auto failure = Check_CobID_Tables(t[0], t[1], c.positive);
                const std::string what = "table " + std::to_string(table) + " row " +
                                         std::to_string(row) + ": '" + c.row[0] + "' '" + c.row[1] +
                                         "' '" + c.row[2] + "' '" + c.row[3] + "'";
                if (c.offset < 0) {
                    EXPECT_FALSE(failure) << what;
                    continue;
                }
                // Stops the test when nothing was found, because the lines below dereference
                // failure.
                ASSERT_TRUE(failure) << what;
                EXPECT_EQ(failure->Text, (table == 0 ? 543 : 549) + c.offset) << what;
                EXPECT_EQ(failure->Row, row) << what;
            }
}

TEST(Check_CobID_Tables, Both_Tables_Blank_Pass) {
    EXPECT_FALSE(Check_CobID_Tables(CobID_Table{}, CobID_Table{}, true));
    EXPECT_FALSE(Check_CobID_Tables(CobID_Table{}, CobID_Table{}, false));
}

TEST(Check_CobID_Tables, First_Table_Completely_Before_The_Second) {
    CobID_Table d0;
    CobID_Table d1;
    // Bad for its missing type, while the first table is valid down to row 2048, so the answer is
    // 549 + 0.
    d1.Row(3) = {"1", "", "", "", ""};
    d0.Row(1) = {"1", A, "1", A, ""};
    d0.Row(2048) = {"1", A, "1", A, ""};
    auto f = Check_CobID_Tables(d0, d1, true);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Text, 549);
    EXPECT_EQ(f->Row, 3);

    // Now 543 + 3 = 546: row 2048 of the first table is reported ahead of row 3 of the second.
    d0.Row(2048) = {"1", A, "", "", ""};
    f = Check_CobID_Tables(d0, d1, true);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Text, 546);
    EXPECT_EQ(f->Row, 2048);
}

TEST(Check_CobID_Tables, The_First_Bad_Row_Wins_And_Blank_Rows_Do_Not_Stop) {
    CobID_Table d0;
    for (int r = 1; r <= 12; ++r)
        d0.Row(r) = {std::to_string(r), A, "0", A, ""};
    d0.Row(9) = {"9", "", "", "", ""};
    // Original range (offset 1) and Modify type (offset 3) are both wrong here; the Original cells
    // are checked first, hence 544. Row 9 has the lower text number but stands further down.
    d0.Row(5) = {"5000", A, "", "", ""};
    auto f = Check_CobID_Tables(d0, CobID_Table{}, true);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Row, 5);
    EXPECT_EQ(f->Text, 544);

    CobID_Table t;
    t.Row(1) = {"1", A, "1", A, ""};
    // A blank first cell makes the row unused, so its type text is not looked at.
    t.Row(4) = {" ", "garbage", "", "", "note"};
    // One above the 29-bit limit 0x1FFFFFFF: 549 + 5 = 554.
    t.Row(10) = {"1", B, "0x20000000", B, ""};
    f = Check_CobID_Tables(CobID_Table{}, t, true);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Row, 10);
    EXPECT_EQ(f->Text, 554);
    // The same table in negative implementation passes.
    EXPECT_FALSE(Check_CobID_Tables(CobID_Table{}, t, false));
}

TEST(Check_CobID_Tables, Leaves_The_Tables_Untouched) {
    CobID_Table d0;
    // Outer blanks and lower case would reveal a trimmed or normalised text written back.
    d0.Row(2) = {" 7 ", " 2.0a 11bits ", "", "", " m "};
    const CobID_Table copy = d0;
    Check_CobID_Tables(d0, d0, true);
    EXPECT_EQ(d0.Rows, copy.Rows);
}

TEST(CobID_Failure_Message_Test, Text_542_Row_And_The_Rule) {
    Text_Table Lang_Table = Default_Texts();
    // Text 542, the row number and the rule text are joined as they are; the rule text brings its
    // own leading blank.
    EXPECT_EQ(CobID_Failure_Message({544, 7}, Lang_Table),
              "Error in row 7 [From Device 0 to Device 1]!! Original CobID must be between 0 "
              "and 2047");
    EXPECT_EQ(CobID_Failure_Message({552, 2048}, Lang_Table),
              "Error in row 2048 [From Device 1 to Device 0]!! Modify CobID Type must be "
              "selected");
    // A translated table is used as it stands.
    Lang_Table[542] = "Fehler in Zeile ";
    Lang_Table[545] = " [0->1] 29";
    EXPECT_EQ(CobID_Failure_Message({545, 12}, Lang_Table), "Fehler in Zeile 12 [0->1] 29");
}

} // namespace
