// The grid's adapter over a CobID table.
#include "gui/cobid/CobID_Model.h"
#include "support/Test_Support.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QSignalSpy>

namespace {

// Drives the grid's model directly over a table, with no view. The tests read cells through `data`
// and write either through `setData`, as an editor does, or straight into the table, as the core
// does. The tester listens to the model's signals all along and, in Fatal mode, aborts the run at
// the first broken rule of Qt's item model contract.
class CobID_Model_Test : public ::testing::Test {
protected:
    // The table is filled after the model was built on it and no signal is sent, so the reads that
    // follow show that the model looks cells up in the table itself.
    void SetUp() override {
        table.Row(1) = {"0x7FF", "2.0A 11bits", "12", "2.0B 29bits", "a <note>"};
        table.Row(2048) = {"5", "", "", "", ""};
    }

    // Order matters here: the model refers to the table and the tester to the model, so each must
    // be built after, and destroyed before, the one it uses.
    CobID_Table table;
    CobID_Model model{table};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(CobID_Model_Test, Shows_The_Row_Number_Then_The_Five_Cells) {
    EXPECT_EQ(model.rowCount(), 2048);
    EXPECT_EQ(model.columnCount(), 6);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "1");
    // Model rows count from 0 and table rows from 1, so index 2047 is row 2048.
    EXPECT_EQ(model.data(model.index(2047, 0)).toString(), "2048");
    const char* row1[5] = {"0x7FF", "2.0A 11bits", "12", "2.0B 29bits", "a <note>"};
    for (int c = 1; c <= 5; ++c) {
        EXPECT_EQ(model.data(model.index(0, c)).toString(), row1[c - 1]);
        EXPECT_EQ(model.data(model.index(0, c), Qt::EditRole).toString(), row1[c - 1]);
    }
    EXPECT_EQ(model.data(model.index(2047, 1)).toString(), "5");
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), "");
}

TEST_F(CobID_Model_Test, Editing_A_Cell_Changes_The_Table_And_Signals_It) {
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    const QModelIndex cell = model.index(9, 3); // row 10, CobID_Modify
    ASSERT_TRUE(model.setData(cell, " 0x1A "));
    // The blanks around the value survive: the model neither trims nor checks what it is given.
    EXPECT_EQ(table.Row(10)[CobID_Modify], " 0x1A "); // as typed
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex(), cell);
    EXPECT_EQ(changed[0][1].toModelIndex(), cell);
}

TEST_F(CobID_Model_Test, The_Row_Number_Is_Not_Editable) {
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    EXPECT_FALSE(model.setData(model.index(3, 0), "99"));
    EXPECT_EQ(model.data(model.index(3, 0)).toString(), "4");
    EXPECT_EQ(changed.count(), 0);
    // Column 0 can't be selected either, which keeps it out of a selection of cells.
    EXPECT_FALSE(model.flags(model.index(3, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.flags(model.index(3, 0)) & Qt::ItemIsSelectable);
    for (int c = 1; c <= 5; ++c)
        EXPECT_TRUE(model.flags(model.index(3, c)) & Qt::ItemIsEditable) << c;
}

TEST_F(CobID_Model_Test, Columns_Are_Coloured_By_Their_Side) {
    struct Want {
        int column;
        QColor colour;
    };
    const Want wants[] = {{1, QColor(168, 255, 168)},
                          {2, QColor(168, 255, 168)},
                          {3, QColor(224, 250, 254)},
                          {4, QColor(224, 250, 254)},
                          {5, QColor(Qt::white)}};
    for (const Want& w : wants)
        EXPECT_EQ(
            model.data(model.index(100, w.column), Qt::BackgroundRole).value<QBrush>().color(),
            w.colour)
            << w.column;
}

TEST_F(CobID_Model_Test, Headers_Follow_The_Texts_Given) {
    QSignalSpy headers(&model, &QAbstractItemModel::headerDataChanged);
    model.Set_Headers({"N", "a", "b", "c", "d", "e"});
    // One signal has to cover all six columns.
    EXPECT_EQ(headers.count(), 1);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "N");
    EXPECT_EQ(model.headerData(5, Qt::Horizontal).toString(), "e");
    model.Set_Headers({"N", "1", "2", "3", "4", "5"});
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "2");
}

TEST_F(CobID_Model_Test, A_Change_Made_By_The_Core_Reaches_The_View) {
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Writing to the table tells the view nothing; `Rows_Changed` has to follow.
    table.Row(5)[Mnemonic] = "moved";
    model.Rows_Changed(5, 2048);
    ASSERT_EQ(changed.count(), 1);
    // Table rows 5 to 2048 become indexes 4 to 2047. The range starts at column 1 because the row
    // number in column 0 doesn't change.
    EXPECT_EQ(changed[0][0].toModelIndex(), model.index(4, 1));
    EXPECT_EQ(changed[0][1].toModelIndex(), model.index(2047, 5));
    EXPECT_EQ(model.data(model.index(4, 5)).toString(), "moved");
}

} // namespace
