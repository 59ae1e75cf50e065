// The grids' edits of several cells and rows, worked out on a table: what a
// copy gives, what a paste changes or why it is refused, what inserting and
// deleting several rows leave.
#include "core/cobid/CobID_Rows.h"
#include "core/table/Tab_Text.h"
#include "core/table/Table_Workbench.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Row r holds "r.c" in cell c, for rows 1..used.
CobID_Table Marked_Table(int used) {
    CobID_Table table;
    for (int r = 1; r <= used; ++r)
        for (int c = 0; c < CobID_Cell_Count; ++c)
            table.Row(r)[static_cast<size_t>(c)] = std::to_string(r) + "." + std::to_string(c);
    return table;
}

CobID_Table Applied(CobID_Table table, Rows_Edit edit) {
    Apply_Rows_Edit(table, std::move(edit));
    return table;
}

TEST(Table_Workbench, Copy_Gives_Only_The_Selected_Cells_Of_Their_Rows_And_Columns) {
    const CobID_Table table = Marked_Table(10);
    struct Case {
        const char* what;
        std::vector<Table_Cell> cells;
        const char* text;
    };
    const Case cases[] = {
        {"one cell", {{3, 2}}, "3.2\n"},
        {"a block", {{2, 0}, {2, 1}, {3, 0}, {3, 1}}, "2.0\t2.1\n3.0\t3.1\n"},
        {"columns apart", {{2, 0}, {2, 4}}, "2.0\t2.4\n"},
        // A diagonal: the cells not chosen stay empty, rows and columns are the selection's.
        {"ragged", {{2, 0}, {4, 2}}, "2.0\t\n\t4.2\n"},
        {"ragged the other way", {{4, 0}, {2, 2}, {2, 0}}, "2.0\t2.2\n4.0\t\n"},
        {"cells outside the table are no cells", {{0, 1}, {2049, 1}, {3, 5}, {3, -1}}, ""},
        {"nothing", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Copied_Cells_Text(table, c.cells), c.text);
    }
}

TEST(Table_Workbench, Clear_Empties_The_Selected_Cells_And_No_Other) {
    const CobID_Table table = Marked_Table(10);
    const Rows_Edit edit = Cleared_Cells(table, {{5, 4}, {3, 1}});
    EXPECT_EQ(edit.First, 3);
    EXPECT_EQ(edit.Last(), 5);
    CobID_Table expected = table;
    expected.Row(3)[1].clear();
    expected.Row(5)[4].clear();
    EXPECT_EQ(Applied(table, edit).Rows, expected.Rows);
    EXPECT_TRUE(Cleared_Cells(table, {}).Rows.empty());
}

TEST(Table_Workbench, Paste_Sets_A_Rectangle_From_The_Current_Cell) {
    const CobID_Table table = Marked_Table(3);
    const Paste_Plan plan = Plan_Paste(table, "a\tb\nc\n", {2, 3}, {{2, 3}});
    ASSERT_EQ(plan.Result, Paste_Plan::Status::Ready);
    EXPECT_TRUE(plan.Overwrites); // rows 2 and 3 are used
    EXPECT_EQ(plan.Edit.First, 2);
    EXPECT_EQ(plan.Edit.Last(), 3);
    EXPECT_EQ(plan.Block_First, (Table_Cell{2, 3}));
    EXPECT_EQ(plan.Block_Last, (Table_Cell{3, 4}));
    CobID_Table expected = table;
    expected.Row(2)[3] = "a";
    expected.Row(2)[4] = "b";
    expected.Row(3)[3] = "c";
    expected.Row(3)[4] = ""; // a short line is filled out with an empty cell
    EXPECT_EQ(Applied(table, plan.Edit).Rows, expected.Rows);

    const Paste_Plan empty_rows = Plan_Paste(table, "7\n8\n", {10, 0}, {});
    ASSERT_EQ(empty_rows.Result, Paste_Plan::Status::Ready);
    EXPECT_FALSE(empty_rows.Overwrites);
    // A row holding only a mnemonic is in use.
    CobID_Table noted = table;
    noted.Row(11)[Mnemonic] = "note";
    EXPECT_TRUE(Plan_Paste(noted, "7\n8\n", {10, 0}, {}).Overwrites);
}

TEST(Table_Workbench, One_Value_Fills_Every_Selected_Cell) {
    const CobID_Table table = Marked_Table(3);
    const std::vector<Table_Cell> selected{{5, 1}, {2, 1}, {4, 3}};
    const Paste_Plan plan = Plan_Paste(table, "x\r\n", {5, 1}, selected);
    ASSERT_EQ(plan.Result, Paste_Plan::Status::Ready);
    EXPECT_TRUE(plan.Overwrites); // row 2
    EXPECT_EQ(plan.Block_Last.Row, 0);
    CobID_Table expected = table;
    for (const Table_Cell& c : selected)
        expected.Row(c.Row)[static_cast<size_t>(c.Cell)] = "x";
    EXPECT_EQ(Applied(table, plan.Edit).Rows, expected.Rows);
    // A single selected cell is a paste at the current cell.
    const Paste_Plan one = Plan_Paste(table, "x", {6, 1}, {{6, 1}});
    EXPECT_EQ(one.Block_Last, (Table_Cell{6, 1}));
    EXPECT_FALSE(one.Overwrites);
}

TEST(Table_Workbench, Paste_Refuses_What_Does_Not_Fit_At_Its_Bounds) {
    const CobID_Table table;
    const std::string at_limit(Max_Tab_Text_Bytes, 'x');
    struct Case {
        const char* what;
        std::string text;
        Table_Cell at;
        Paste_Plan::Status result;
        int size, fit;
    };
    const Case cases[] = {
        {"at the size limit", at_limit, {1, 0}, Paste_Plan::Status::Ready, 0, 0},
        {"one byte past it", at_limit + "x", {1, 0}, Paste_Plan::Status::Too_Large, 0, 0},
        {"as wide as the cells left", "a\tb\n", {1, 3}, Paste_Plan::Status::Ready, 0, 0},
        {"one cell wider", "a\tb\tc\n", {1, 3}, Paste_Plan::Status::Too_Wide, 3, 2},
        {"five cells from the first", "1\t2\t3\t4\t5\n", {1, 0}, Paste_Plan::Status::Ready, 0, 0},
        {"a short line does not make it narrow",
         "a\nb\tc\td\n",
         {1, 3},
         Paste_Plan::Status::Too_Wide,
         3,
         2},
        {"as many lines as rows left", "1\n2\n", {2047, 0}, Paste_Plan::Status::Ready, 0, 0},
        {"one line more", "1\n2\n3\n", {2047, 0}, Paste_Plan::Status::Too_Long, 3, 2},
        {"nothing to paste", "", {1, 0}, Paste_Plan::Status::Nothing, 0, 0},
        {"no current cell", "1", {0, 0}, Paste_Plan::Status::Nothing, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Paste_Plan plan = Plan_Paste(table, c.text, c.at, {c.at});
        EXPECT_EQ(plan.Result, c.result);
        if (c.result == Paste_Plan::Status::Ready) {
            EXPECT_EQ(plan.Edit.First, c.at.Row);
            continue;
        }
        EXPECT_TRUE(plan.Edit.Rows.empty());
        if (c.result == Paste_Plan::Status::Too_Large) {
            EXPECT_EQ(plan.Bytes, Max_Tab_Text_Bytes + 1);
        }
        if (c.result == Paste_Plan::Status::Too_Wide || c.result == Paste_Plan::Status::Too_Long) {
            EXPECT_EQ(plan.Size, c.size);
            EXPECT_EQ(plan.Fit, c.fit);
        }
    }
}

TEST(Table_Workbench, Several_Rows_Shift_As_The_One_Row_Operations_Would) {
    const CobID_Table table = Marked_Table(CobID_Row_Count);
    struct Case {
        const char* what;
        std::vector<int> rows;
        int first; // the first row that changes
    };
    const Case cases[] = {
        {"a run and a row", {3, 4, 7}, 3},
        {"out of order, repeated, and outside the table", {7, 0, 4, 3, 4, 2049}, 3},
        {"the last two rows", {2047, 2048}, 2047},
        {"the first row", {1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CobID_Table inserted = table, deleted = table;
        Insert_Table_Rows(inserted, c.rows);
        Delete_Table_Rows(deleted, c.rows);
        const Rows_Edit insert = Inserted_Rows(table, c.rows);
        const Rows_Edit remove = Deleted_Rows(table, c.rows);
        EXPECT_EQ(insert.First, c.first);
        EXPECT_EQ(remove.First, c.first);
        EXPECT_EQ(insert.Last(), CobID_Row_Count);
        EXPECT_EQ(remove.Last(), CobID_Row_Count);
        EXPECT_EQ(Applied(table, insert).Rows, inserted.Rows);
        EXPECT_EQ(Applied(table, remove).Rows, deleted.Rows);
    }
    EXPECT_TRUE(Inserted_Rows(table, {}).Rows.empty());
    EXPECT_TRUE(Deleted_Rows(table, {0, 2049}).Rows.empty());
}

TEST(Table_Workbench, Row_Ranges_Name_Runs_And_Single_Rows) {
    const std::pair<std::vector<int>, const char*> cases[] = {
        {{2}, "2"}, {{3, 4, 7}, "3-4, 7"}, {{1, 2, 3, 5, 6, 9}, "1-3, 5-6, 9"}, {{}, ""}};
    for (const auto& [rows, text] : cases)
        EXPECT_EQ(Row_Ranges(rows), text);
}

} // namespace
