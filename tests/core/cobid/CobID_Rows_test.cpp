#include "core/base/UComon.h"
#include "core/cobid/CobID_Rows.h"
#include "support/Test_Support.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// Row r holds "r.1" .. "r.5", so every move is visible.
CobID_Row Marked(int r) {
    CobID_Row row;
    for (size_t c = 0; c < CobID_Cell_Count; ++c)
        row[c] = std::to_string(r) + "." + std::to_string(c + 1);
    return row;
}

CobID_Table Marked_Table() {
    CobID_Table t;
    for (int r = 1; r <= CobID_Row_Count; ++r)
        t.Row(r) = Marked(r);
    return t;
}

// The copied row is the test's own, as each window session keeps its own.
class CobID_Rows : public ::testing::Test {
protected:
    std::vector<std::string> Copied_Row;
};

TEST_F(CobID_Rows, Delete_Moves_The_Rows_Below_Up_And_Empties_The_Last) {
    // The two ends, a middle row and the last but one. At 2048 nothing moves up and the row is
    // just emptied.
    for (int a : {1, 5, 2047, 2048}) {
        CobID_Table t = Marked_Table();
        Delete_Table_Row(t, a);
        for (int r = 1; r < a; ++r)
            ASSERT_EQ(t.Row(r), Marked(r)) << "delete at " << a << ", row " << r;
        // Delete at 5: row 5 now holds "6.1" to "6.5", and row 2047 holds what was in 2048.
        for (int r = a; r < CobID_Row_Count; ++r)
            ASSERT_EQ(t.Row(r), Marked(r + 1)) << "delete at " << a << ", row " << r;
        EXPECT_EQ(t.Row(CobID_Row_Count), CobID_Row{}) << "delete at " << a;
    }
}

TEST_F(CobID_Rows, Delete_Row_5_Of_Ten_Used_Rows) {
    CobID_Table t;
    for (int r = 1; r <= 10; ++r)
        t.Row(r) = Marked(r);
    Delete_Table_Row(t, 5);
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(t.Row(r), Marked(r));
    for (int r = 5; r <= 9; ++r)
        EXPECT_EQ(t.Row(r), Marked(r + 1));
    // The empty row 11 moved up into row 10.
    EXPECT_FALSE(Is_Used_Row(t.Row(10)));
}

TEST_F(CobID_Rows, Insert_Moves_The_Rows_Down_And_Loses_The_Last) {
    // At 2048 the new empty row replaces the last one, as nothing is left to move down.
    for (int a : {1, 5, 2047, 2048}) {
        CobID_Table t = Marked_Table();
        Insert_Table_Row(t, a);
        for (int r = 1; r < a; ++r)
            ASSERT_EQ(t.Row(r), Marked(r)) << "insert at " << a << ", row " << r;
        EXPECT_EQ(t.Row(a), CobID_Row{}) << "insert at " << a;
        // Insert at 5: row 6 holds "5.1" to "5.5", and the old row 2048 is lost.
        for (int r = a + 1; r <= CobID_Row_Count; ++r)
            ASSERT_EQ(t.Row(r), Marked(r - 1)) << "insert at " << a << ", row " << r;
    }
}

TEST_F(CobID_Rows, Rows_Outside_The_Table_Change_Nothing) {
    // 0 and 2049 lie directly outside the valid range 1 to 2048.
    for (int a : {0, -1, 2049}) {
        CobID_Table t = Marked_Table();
        // Five texts, a complete copy, so that the row number alone can be what keeps the paste
        // from changing anything.
        Copied_Row = {"k", "k", "k", "k", "k"};
        Delete_Table_Row(t, a);
        Insert_Table_Row(t, a);
        Paste_Table_Row(t, a, Copied_Row);
        Copy_Table_Row(t, a, Copied_Row);
        EXPECT_EQ(t.Rows, Marked_Table().Rows) << "row " << a;
        // A copy from outside the table must not clear or replace the earlier copied row.
        EXPECT_EQ(Copied_Row, (std::vector<std::string>{"k", "k", "k", "k", "k"}));
        EXPECT_FALSE(Paste_Needs_Overwrite(t, a));
    }
}

TEST_F(CobID_Rows, Copy_Takes_The_Five_Cells_Also_Of_A_Blank_Row) {
    const CobID_Table t = Marked_Table();
    // Copying replaces the earlier content, whatever its length, instead of adding to it.
    Copied_Row = {"old"};
    Copy_Table_Row(t, 2048, Copied_Row);
    EXPECT_EQ(Copied_Row,
              (std::vector<std::string>{"2048.1", "2048.2", "2048.3", "2048.4", "2048.5"}));
    Copy_Table_Row(CobID_Table{}, 5, Copied_Row);
    // Five empty texts and not an empty vector: a blank row counts as copied and can be pasted.
    EXPECT_EQ(Copied_Row, std::vector<std::string>(5));
}

TEST_F(CobID_Rows, Paste_Refusals_In_Order) {
    struct Case {
        bool permission;
        std::vector<std::string> copied;
        int refusal;
    };
    // Permission is tested before the copy: without it even an empty copy gives 702. After that
    // exactly five texts are needed, whatever they contain; 0 means no refusal.
    const Case cases[] = {
        {false, {}, 702},
        {false, {"1", "2", "3", "4", "5"}, 702},
        {true, {}, 701},
        {true, {"1", "2", "3", "4"}, 701},
        {true, {"1", "2", "3", "4", "5", "6"}, 701},
        {true, {"1", "2", "3", "4", "5"}, 0},
        {true, {"", "", "", "", ""}, 0},
    };
    for (const Case& c : cases) {
        Copied_Row = c.copied;
        EXPECT_EQ(Paste_Refusal(c.permission, Copied_Row), c.refusal)
            << "permission " << c.permission << ", " << c.copied.size() << " texts";
    }
}

TEST_F(CobID_Rows, Overwrite_Question_When_Any_Cell_Holds_More_Than_Blanks) {
    // Any cell can trigger the question, unlike Is_Used_Row, which looks at the first. Control
    // characters such as \x01 and \x1f count as blank, \x7f does not.
    const std::pair<CobID_Row, bool> cases[] = {
        {CobID_Row{}, false},
        {CobID_Row{"  ", " ", "", "   ", " "}, false},
        {CobID_Row{"", "", "", "", "note"}, true},
        {CobID_Row{"", "2.0A 11bits", "", "", ""}, true},
        {CobID_Row{"", "", "", "", "\t"}, false},
        {CobID_Row{"\r\n", "\t ", "\x01", "", "\x1f"}, false},
        {CobID_Row{"", "", "", "", "\x7f"}, true},
        {CobID_Row{"1", "", "", "", ""}, true},
    };
    for (int a : {1, 5, 2048}) {
        for (const auto& [row, asks] : cases) {
            CobID_Table t;
            t.Row(a) = row;
            EXPECT_EQ(Paste_Needs_Overwrite(t, a), asks) << "row " << a;
        }
    }
}

TEST_F(CobID_Rows, Paste_Fills_The_Row_And_Keeps_The_Copy) {
    for (int a : {1, 5, 2048}) {
        CobID_Table t = Marked_Table();
        // Row 3 is none of the target rows, so each paste brings in different cells.
        Copy_Table_Row(t, 3, Copied_Row);
        Paste_Table_Row(t, a, Copied_Row);
        EXPECT_EQ(t.Row(a), Marked(3)) << "paste at " << a;
        const CobID_Row copied = Marked(3);
        // The copy stays complete, so it can be pasted again.
        EXPECT_EQ(Copied_Row, std::vector<std::string>(copied.begin(), copied.end()));
        // Pasting overwrites one row and moves no others.
        for (int r = 1; r <= CobID_Row_Count; ++r) {
            if (r != a) {
                ASSERT_EQ(t.Row(r), Marked(r)) << "paste at " << a << " changed row " << r;
            }
        }
    }
}

TEST_F(CobID_Rows, All_CobID_Passes_Every_11_Bit_Identifier) {
    // Starts from a filled table, so the empty mnemonics below show that the old ones were
    // removed.
    CobID_Table t = Marked_Table();
    Compile_All_CobID(t);
    // Row r holds the identifier r - 1 in both number cells: the 2048 rows cover exactly 0 to
    // 2047, the whole 11-bit range.
    EXPECT_EQ(t.Row(1), (CobID_Row{"0", "2.0A 11bits", "0", "2.0A 11bits", ""}));
    EXPECT_EQ(t.Row(5), (CobID_Row{"4", "2.0A 11bits", "4", "2.0A 11bits", ""}));
    EXPECT_EQ(t.Row(2048), (CobID_Row{"2047", "2.0A 11bits", "2047", "2.0A 11bits", ""}));
    // The fallback -1 equals no expected number, so a cell that cannot be read as one fails the
    // check.
    for (int r = 1; r <= CobID_Row_Count; ++r)
        ASSERT_EQ(Text_To_Int(t.Row(r)[CobID_Original], -1), r - 1);
}

TEST_F(CobID_Rows, Cancel_All_Empties_Every_Cell) {
    CobID_Table t = Marked_Table();
    Cancel_All_CobID(t);
    EXPECT_EQ(t.Rows, CobID_Table{}.Rows);
}

// A typed identifier fills an empty kind beside it, each bound exactly; a
// kind already there, a text that is no identifier and other cells stay.
TEST(Type_Cell, Fills_An_Empty_Kind_From_The_Identifier_Typed) {
    struct Case {
        int cell;
        const char* typed;
        const char* kind_before;
        std::string kind_after;
    };
    const std::string a = Kind_11_Bits, b = Kind_29_Bits;
    const Case cases[] = {
        {CobID_Original, "0", "", a},
        {CobID_Original, "0x7FF", "", a},
        {CobID_Original, "2047", "", a},
        {CobID_Original, "0x800", "", b},
        {CobID_Original, "0x1FFFFFFF", "", b},
        {CobID_Original, "0x20000000", "", ""},
        {CobID_Original, "-1", "", ""},
        {CobID_Original, "engine", "", ""},
        {CobID_Original, "", "", ""},
        {CobID_Original, "0x800", " ", b},
        {CobID_Original, "0x800", a.c_str(), a},
        {CobID_Modify, " 0x12", "", a},
        {CobID_Modify, "$1000", "", b},
    };
    for (const Case& c : cases) {
        CobID_Row row{"", "", "", "", "m"};
        row[static_cast<size_t>(c.cell) + 1] = c.kind_before;
        Type_Cell(row, c.cell, c.typed);
        EXPECT_EQ(row[static_cast<size_t>(c.cell)], c.typed) << c.typed;
        EXPECT_EQ(row[static_cast<size_t>(c.cell) + 1], c.kind_after) << c.typed;
        EXPECT_EQ(row[Mnemonic], "m");
    }
    // The other side's kind, and cells that are no identifier, fill nothing.
    CobID_Row row;
    Type_Cell(row, CobID_Original, "5");
    EXPECT_EQ(row, (CobID_Row{"5", a, "", "", ""}));
    Type_Cell(row, Mnemonic, "0x800");
    Type_Cell(row, Type_CobID_Original, "0x800");
    EXPECT_EQ(row, (CobID_Row{"5", "0x800", "", "", "0x800"}));
}

TEST(CobID_Table, Used_Row_And_Kind_Rules) {
    // Characters up to the blank are ignored; \x7f and the two bytes \xc2\xa0 count as content.
    const std::pair<const char*, bool> used[] = {
        {"", false},     {" ", false},         {"    ", false},    {"\t", false},
        {"\r\n", false}, {"\x01\x1f ", false}, {"0", true},        {" 0 ", true},
        {"\t0\t", true}, {"\x7f", true},       {"\xc2\xa0", true},
    };
    for (const auto& [cell, is_used] : used)
        EXPECT_EQ(Is_Used_Row(CobID_Row{cell, "", "", "", ""}), is_used) << "'" << cell << "'";
    // The first cell alone decides, however full the others are.
    EXPECT_FALSE(Is_Used_Row(CobID_Row{"", "x", "x", "x", "x"}));

    // Letter case and outer blanks are free, but the two parts need exactly one blank between
    // them: two blanks, none or a tab give None.
    const std::pair<const char*, CobID_Kind> kinds[] = {
        {"2.0A 11bits", CobID_Kind::Bits_11},
        {"2.0B 29bits", CobID_Kind::Bits_29},
        {" 2.0a 11BITS ", CobID_Kind::Bits_11},
        {"2.0b 29bits ", CobID_Kind::Bits_29},
        {"2.0A  11bits", CobID_Kind::None},
        {"2.0A11bits", CobID_Kind::None},
        {"", CobID_Kind::None},
        {"11bits", CobID_Kind::None},
        {"\t2.0A 11bits", CobID_Kind::Bits_11},
        {"2.0b 29bits\t", CobID_Kind::Bits_29},
        {"\r\n2.0B 29BITS\r\n", CobID_Kind::Bits_29},
        {"\x01 2.0a 11bits\x1f", CobID_Kind::Bits_11},
        {"2.0B 29bits\x7f", CobID_Kind::None},
        {"2.0B 29bits\xc2\xa0", CobID_Kind::None},
        {"2.0A\t11bits", CobID_Kind::None},
    };
    for (const auto& [cell, kind] : kinds)
        EXPECT_EQ(Kind_Of(cell), kind) << "'" << cell << "'";
}

} // namespace

namespace {

// Several rows at once must leave the table exactly as the one-row
// operations would, done one at a time.
struct Rows_Case {
    const char* what;
    std::vector<int> rows;
};

const Rows_Case Rows_Cases[] = {
    {"one row", {5}},
    {"a run", {2, 3, 4}},
    {"two runs, unsorted, a repeat", {9, 2, 3, 9, 12}},
    {"the last rows", {2047, 2048}},
    {"the first row", {1}},
    {"rows outside the table", {0, -3, 2049, 7}},
    {"nothing", {}},
};

// Brings a row list into the form the one-row loops below need: ascending, within the table and
// without repeats. The sort has to come before std::unique, which removes only neighbouring
// equals.
std::vector<int> Sorted_Valid(std::vector<int> rows) {
    std::erase_if(rows, [](int r) { return r < 1 || r > CobID_Row_Count; });
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

} // namespace

TEST_F(CobID_Rows, Deleting_Several_Rows_Equals_Deleting_Each_From_The_Last_Up) {
    for (const Rows_Case& c : Rows_Cases) {
        SCOPED_TRACE(c.what);
        CobID_Table expected = Marked_Table();
        const std::vector<int> rows = Sorted_Valid(c.rows);
        // From the bottom up, since a delete renumbers the rows below it. Taking 2 before 3 would
        // remove the old rows 2 and 4.
        for (auto r = rows.rbegin(); r != rows.rend(); ++r)
            Delete_Table_Row(expected, *r);
        CobID_Table t = Marked_Table();
        // Gets the list as it stands, so sorting, repeats and invalid numbers are left to the
        // function under test.
        Delete_Table_Rows(t, c.rows);
        EXPECT_EQ(t.Rows, expected.Rows);
        EXPECT_EQ(t.Rows.size(), static_cast<size_t>(CobID_Row_Count));
    }
}

TEST_F(CobID_Rows, Inserting_Several_Rows_Puts_A_Run_Of_Empty_Rows_Before_Each_Run) {
    for (const Rows_Case& c : Rows_Cases) {
        SCOPED_TRACE(c.what);
        CobID_Table expected = Marked_Table();
        // For {9, 2, 3, 9, 12} this is 2, 3, 9, 12, so the inserts go to 12, then 9, then twice to
        // 2. Working upwards keeps the numbers of the runs above valid.
        const std::vector<int> rows = Sorted_Valid(c.rows);
        // From the last run up, the one-row insert at the run's start, once per row of the run.
        for (size_t end = rows.size(); end > 0;) {
            size_t start = end - 1;
            // Walks back while the numbers are consecutive, so start ends on the first row of the
            // run.
            while (start > 0 && rows[start - 1] == rows[start] - 1)
                --start;
            // k only counts; each insert goes to the same row. For the run 2, 3 the old row 2 ends
            // up in row 4, below two empty rows.
            for (size_t k = start; k < end; ++k)
                Insert_Table_Row(expected, rows[start]);
            // The next run ends right before this one; the loop stops when start has reached 0.
            end = start;
        }
        CobID_Table t = Marked_Table();
        Insert_Table_Rows(t, c.rows);
        EXPECT_EQ(t.Rows, expected.Rows);
        EXPECT_EQ(t.Rows.size(), static_cast<size_t>(CobID_Row_Count));
    }
    // Every row listed: the table ends up empty, nothing is pushed past its end.
    CobID_Table t = Marked_Table();
    // The numbers 1 to 2048 form one run starting at row 1, so all old rows are pushed out.
    std::vector<int> all(CobID_Row_Count);
    std::iota(all.begin(), all.end(), 1);
    Insert_Table_Rows(t, all);
    EXPECT_EQ(t.Rows, CobID_Table{}.Rows);
}
