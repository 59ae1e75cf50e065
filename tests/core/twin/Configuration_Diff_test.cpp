/*
 * Compares two configurations and checks which rows and parameters are reported as added, removed
 * or changed. Tables are first compared in memory, where rows are paired by original identifier
 * and not by place; whole project folders follow, with parameters and both tables together.
 * Missing files count as an empty configuration, a file that cannot be parsed as an error.
 */
#include "core/twin/Configuration_Diff.h"

#include "support/Image_Fixture.h"

#include <gtest/gtest.h>

namespace {

const std::string A = "2.0A 11bits";
const std::string B = "2.0B 29bits";

// Fills the table from row 1 without gaps, as rows are numbered from 1 and the vector from 0.
CobID_Table Table_Of(const std::vector<CobID_Row>& rows) {
    CobID_Table t;
    for (size_t i = 0; i < rows.size(); ++i)
        t.Row(static_cast<int>(i) + 1) = rows[i];
    return t;
}

} // namespace

TEST(Diff_Table_Rows, Rows_Are_Known_By_Their_Original_Identifier) {
    const CobID_Row kept{"0x100", A, "0x100", A, "kept"};
    const CobID_Row moved{"0x101", A, "0x101", A, "moved"};
    const CobID_Row dropped{"0x102", A, "", "", ""};
    const CobID_Row same_value_29{"0x100", B, "0x100", B, ""};
    const CobID_Row no_id{"free text", "", "", "", "a"};
    const CobID_Table old_table = Table_Of({kept, dropped, moved, no_id});
    // Reordered, another mnemonic, another notation, the same value of another kind.
    CobID_Row renamed = moved;
    // The identifier stays, so this is a change to one row and not a removal with an addition.
    renamed[Mnemonic] = "renamed";
    CobID_Row decimal = kept;
    // 256 is 0x100, so the row still meets `kept`, but its text differs and it is reported as
    // changed.
    decimal[CobID_Original] = "256";
    const CobID_Table new_table = Table_Of({renamed, decimal, same_value_29, no_id});
    const Table_Rows_Diff d = Diff_Table_Rows(old_table, new_table);
    // The same number as a 29-bit identifier is another identifier. The row without a readable
    // one, equal on both sides, turns up in none of the lists.
    EXPECT_EQ(d.Added, std::vector<CobID_Row>{same_value_29});
    EXPECT_EQ(d.Removed, std::vector<CobID_Row>{dropped});
    ASSERT_EQ(d.Changed.size(), 2u);
    // Changes come in the order of the new table: there 0x101 stands before 0x100, in the old one
    // after it.
    EXPECT_EQ(d.Changed[0].Old, moved);
    EXPECT_EQ(d.Changed[0].New, renamed);
    EXPECT_EQ(d.Changed[1].Old, kept);
    EXPECT_EQ(d.Changed[1].New, decimal);

    // Blank rows and the rows' places play no part.
    CobID_Table spread;
    spread.Row(5) = kept;
    spread.Row(2048) = moved;
    // A row whose original identifier is only blanks counts as blank, even with its other cells
    // filled.
    spread.Row(7) = {"  ", A, "1", A, "blank"};
    const Table_Rows_Diff none = Diff_Table_Rows(Table_Of({moved, kept}), spread);
    EXPECT_TRUE(none.Added.empty() && none.Removed.empty() && none.Changed.empty());
}

TEST(Diff_Table_Rows, Of_Rows_Listed_Twice_The_First_Meets_The_First) {
    const CobID_Row a1{"5", A, "5", A, "first"}, a2{"0x5", A, "0x5", A, "second"};
    // Both old rows mean identifier 5. The first old row is paired with the first new one although
    // the second would match it exactly, so a1 is changed into a2 and the old a2 is left over as
    // removed.
    const Table_Rows_Diff d = Diff_Table_Rows(Table_Of({a1, a2}), Table_Of({a2}));
    ASSERT_EQ(d.Changed.size(), 1u);
    EXPECT_EQ(d.Changed[0].Old, a1);
    EXPECT_EQ(d.Removed, std::vector<CobID_Row>{a2});
    EXPECT_TRUE(d.Added.empty());
    const Table_Rows_Diff twice = Diff_Table_Rows(Table_Of({a1}), Table_Of({a1, a1}));
    EXPECT_EQ(twice.Added, std::vector<CobID_Row>{a1});
    EXPECT_TRUE(twice.Removed.empty() && twice.Changed.empty());
}

TEST(Diff_Configurations, Parameters_In_File_Order_Then_Both_Tables) {
    Project_Folder a, b;
    a.ParGen(ParGen_Document("<Boud0>3</Boud0><Positive>1</Positive>"));
    b.ParGen(ParGen_Document("<Positive>0</Positive><Boud0>3</Boud0><Boud1>4</Boud1>"));
    a.CobID(CobID_Document(Row("0x1", A, "0x1", A), ""));
    b.CobID(CobID_Document(Row("0x1", A, "0x1", A), Row("0x2", A)));
    // Boud0 is equal and left out. Boud1 is reported before Positive although b's file has them
    // the other way round, so the result does not follow b's order.
    const Configuration_Diff d = Diff_Configurations(a.Path(), b.Path());
    ASSERT_EQ(d.Parameters.size(), 2u);
    EXPECT_EQ(d.Parameters[0].Field, "Boud1");
    EXPECT_EQ(d.Parameters[0].Old, Missing_Parameter_Text);
    EXPECT_EQ(d.Parameters[0].New, "4");
    EXPECT_EQ(d.Parameters[1].Field, "Positive");
    EXPECT_TRUE(d.Tables[0].Added.empty() && d.Tables[0].Removed.empty());
    EXPECT_EQ(d.Tables[1].Added, (std::vector<CobID_Row>{{"0x2", A, "", "", ""}}));
    EXPECT_TRUE(d.Different());

    // An element that is there but empty differs from one that is missing.
    Project_Folder c, e;
    c.ParGen(ParGen_Document("<Boud1></Boud1>"));
    e.ParGen(ParGen_Document(""));
    // One side has an empty text, the other the text for a missing parameter, which makes exactly
    // one difference.
    EXPECT_EQ(Diff_Configurations(c.Path(), e.Path()).Parameters.size(), 1u);
    EXPECT_FALSE(Diff_Configurations(c.Path(), c.Path()).Different());
    // Folders without files are alike.
    Project_Folder empty1, empty2;
    EXPECT_FALSE(Diff_Configurations(empty1.Path(), empty2.Path()).Different());
    // A file that cannot be parsed is no configuration.
    e.CobID("<CobID_Access>");
    EXPECT_THROW(Diff_Configurations(c.Path(), e.Path()), File_Error);
}
