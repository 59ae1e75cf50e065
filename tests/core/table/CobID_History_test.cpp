// The undo history on its own: a step keeps only the rows that changed, undo
// and redo swap them back exactly, and the oldest steps go past the limit.
#include "core/table/CobID_History.h"

#include <gtest/gtest.h>

#include <string>

namespace {

CobID_Row Marked(int r, const std::string& tag = "") {
    return {std::to_string(r) + tag, "k", "m", "k", "row " + std::to_string(r)};
}

struct History_Test : ::testing::Test {
    History_Test() {
        for (int r = 1; r <= CobID_Row_Count; ++r) {
            d0.Row(r) = Marked(r);
            d1.Row(r) = Marked(r, "b");
        }
    }
    CobID_Table d0, d1;
    CobID_History history{d0, d1};
};

TEST_F(History_Test, A_Step_Keeps_Only_The_Rows_That_Changed) {
    const CobID_Table before = d1;
    history.Begin(1, 1, CobID_Row_Count);
    d1.Row(7)[Mnemonic] = "changed";
    d1.Row(9)[CobID_Original] = "";
    ASSERT_TRUE(history.End());
    EXPECT_EQ(history.Held_Rows(), 3u); // rows 7..9
    const CobID_Table after = d1;

    const auto undone = history.Undo();
    ASSERT_TRUE(undone);
    EXPECT_EQ(undone->Direction, 1);
    EXPECT_EQ(undone->First, 7);
    EXPECT_EQ(undone->Last, 9);
    EXPECT_EQ(d1.Rows, before.Rows);
    EXPECT_FALSE(history.Undo());
    ASSERT_TRUE(history.Redo());
    EXPECT_EQ(d1.Rows, after.Rows);
    EXPECT_FALSE(history.Redo());
}

TEST_F(History_Test, A_Change_That_Changes_Nothing_Is_No_Step) {
    history.Begin(0, 1, 10);
    d0.Row(3) = Marked(3); // the same cells again
    EXPECT_FALSE(history.End());
    EXPECT_FALSE(history.Can_Undo());
    EXPECT_EQ(history.Held_Rows(), 0u);
}

TEST_F(History_Test, The_Oldest_Steps_Go_When_Too_Many_Rows_Are_Held) {
    const size_t full_steps = CobID_History::Max_Held_Rows / CobID_Row_Count;
    const CobID_Table first = d0;
    for (size_t k = 0; k < full_steps + 2; ++k) {
        history.Begin(0, 1, CobID_Row_Count);
        for (CobID_Row& row : d0.Rows)
            row[Mnemonic] = "pass " + std::to_string(k);
        ASSERT_TRUE(history.End());
        EXPECT_LE(history.Held_Rows(), CobID_History::Max_Held_Rows);
    }
    size_t undone = 0;
    while (history.Undo())
        ++undone;
    EXPECT_EQ(undone, full_steps);
    // Back as far as the history reaches: after the two steps that went.
    EXPECT_EQ(d0.Row(5)[Mnemonic], "pass 1");
    EXPECT_NE(d0.Rows, first.Rows);
}

TEST_F(History_Test, A_New_Step_After_An_Undo_Drops_The_Steps_That_Could_Be_Redone) {
    const CobID_Table first = d0;
    for (const char* text : {"a", "b"}) {
        history.Begin(0, 1, 1);
        d0.Row(1)[Mnemonic] = text;
        ASSERT_TRUE(history.End());
    }
    ASSERT_TRUE(history.Undo());
    ASSERT_EQ(d0.Row(1)[Mnemonic], "a");
    const size_t held = history.Held_Rows();
    history.Begin(0, 2, 2);
    d0.Row(2)[Mnemonic] = "c";
    ASSERT_TRUE(history.End());
    EXPECT_FALSE(history.Can_Redo());
    EXPECT_FALSE(history.Redo());
    EXPECT_EQ(d0.Row(1)[Mnemonic], "a");
    EXPECT_EQ(d0.Row(2)[Mnemonic], "c");
    // The step of "b" went with its rows: the new step's row is all that is added.
    EXPECT_EQ(history.Held_Rows(), held);
    // Back through "c" and "a" to the start, and no further.
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(d0.Row(2)[Mnemonic], "row 2");
    EXPECT_EQ(d0.Row(1)[Mnemonic], "a");
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(d0.Rows, first.Rows);
    EXPECT_FALSE(history.Undo());
}

TEST_F(History_Test, Clear_Forgets_Every_Step) {
    history.Begin(0, 4, 4);
    d0.Row(4)[Mnemonic] = "x";
    ASSERT_TRUE(history.End());
    history.Clear();
    EXPECT_FALSE(history.Undo());
    EXPECT_EQ(d0.Row(4)[Mnemonic], "x");
}

} // namespace
