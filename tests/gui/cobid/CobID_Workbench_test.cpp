// The CobID grids as a workbench: undo and redo of every edit, spreadsheet
// selection, tab-separated copy and paste, several rows at once, import,
// export, ranges, find, and the warnings beside the count of used rows.
#include "core/base/UComon.h"
#include "core/cobid/CobID_Rows.h"
#include "core/lang/ULanguage.h"
#include "core/table/Table_Edit.h"
#include "gui/cobid/CobID_Workbench_Fixture.h"
#include "gui/cobid/UCobIDAccess.h"
#include "support/Fake_File_Chooser.h"
#include "support/Find_Control.h"
#include "support/Gui_Wait.h"
#include "support/Window_Test.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <functional>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------- undo and redo

TEST_F(CobID_Workbench, Undo_And_Redo_Restore_The_Exact_Table_For_Every_Kind_Of_Edit) {
    // The import case needs a file that really changes page 1, which holds identifiers 0 to 3 by
    // then. 0x7F0 is new there, so a row is added even though the second line repeats identifier 3
    // of row 4.
    const std::string csv = dir / "more.csv";
    Write_Test_File(csv, "CobID_Original,Type_CobID_Original,CobID_Modify,Type_CobID_Modify\r\n"
                         "0x7F0,2.0A 11bits,0x7F0,2.0A 11bits\r\n"
                         "3,2.0A 11bits,3,2.0A 11bits\r\n");
    struct Case {
        const char* what;
        std::function<void()> edit;
    };
    // The edits are stored as lambdas and run inside the loop, after the window is shown. They
    // work on page 1 and must leave exactly one step in the history, however many cells or rows
    // they touch: the loop undoes once and then expects nothing more to undo.
    const Case cases[] = {
        {"typed cell",
         [&] {
             Go_To(1, 2, 5);
             Type("xyz");
             Key(Qt::Key_Return);
             // The closing of the cell editor is finished by the event loop. Without this turn the
             // Ctrl+Z that follows could reach the editor instead of the table.
             QCoreApplication::processEvents();
         }},
        {"Delete Row button",
         [&] {
             Go_To(1, 2);
             QTest::mouseClick(Control<QPushButton>(*window, "Btn_DelRow"), Qt::LeftButton);
         }},
        {"Insert Row button",
         [&] {
             Go_To(1, 1);
             QTest::mouseClick(Control<QPushButton>(*window, "Btn_InsRow"), Qt::LeftButton);
         }},
        {"Paste Row button",
         [&] {
             Go_To(1, 1);
             // Copying a row is not an edit and must leave no step; otherwise the single undo in
             // the loop would not account for this case. Rows 1 and 3 differ, so the paste shows.
             QTest::mouseClick(Control<QPushButton>(*window, "Btn_CopyRow"), Qt::LeftButton);
             Go_To(1, 3);
             QTest::mouseClick(Control<QPushButton>(*window, "Btn_PasteRow"), Qt::LeftButton);
         }},
        {"All CobID button",
         [&] {
             Go_To(1, 1);
             QTest::mouseClick(Control<QPushButton>(*window, "Btn_CompileAllCobID"),
                               Qt::LeftButton);
         }},
        {"Cancel All button",
         [&] {
             Go_To(1, 1);
             QTest::mouseClick(Control<QPushButton>(*window, "Btn_CancelAllCobID"), Qt::LeftButton);
         }},
        {"Delete key on a block",
         [&] {
             Go_To(1, 1, 3);
             // The selection is made after Go_To, because setting the current cell can itself
             // change what is selected. Here six cells, rows 1 and 2 by columns 3 to 5, are
             // emptied as one step.
             Select(1, 1, 2, 3, 5);
             Key(Qt::Key_Delete);
         }},
        {"paste of two lines",
         [&] {
             // Rows 2 and 3 are in use, so this paste raises the overwrite question, and the case
             // holds only if it is answered with Yes. Two lines of two cells replace columns 1 and
             // 2 of both rows.
             QApplication::clipboard()->setText("9\t2.0A 11bits\n10\t2.0A 11bits\n");
             Go_To(1, 2);
             Key(Qt::Key_V, Qt::ControlModifier);
         }},
        {"insert of selected rows",
         [&] {
             Go_To(1, 1);
             Select(1, 1, 2);
             Action("A_Insert_Rows")->trigger();
         }},
        {"delete of selected rows",
         [&] {
             Go_To(1, 1);
             Select(1, 1, 2);
             Action("A_Delete_Rows")->trigger();
         }},
        {"import",
         [&] {
             Go_To(1, 1);
             Import(csv);
         }},
        {"cut",
         [&] {
             Go_To(1, 2, 1);
             Select(1, 2, 3, 1, 2);
             Key(Qt::Key_X, Qt::ControlModifier);
         }},
        {"add range",
         [&] {
             Go_To(1, 1);
             Action("A_Add_Range")->trigger();
             auto* form = Control<QDialog>(*window, "FAddRange");
             Control<QLineEdit>(*form, "E_From")->setText("0x10");
             Control<QLineEdit>(*form, "E_To")->setText("0x12");
             QTest::mouseClick(Control<QPushButton>(*form, "Btn_AddRange_OK"), Qt::LeftButton);
             // The dialog was the active window. The main window has to be active again before the
             // loop sends Ctrl+Z, since its shortcuts answer only there.
             QApplication::setActiveWindow(window.get());
         }},
    };
    // Written once for the whole loop: hiding the window saves nothing, and the next showing reads
    // this file again, so a case does not build on the edits of the one before.
    Load(Valid_Rows(3), Valid_Rows(4));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Show(); // each showing starts a history of its own
        // Page 0 is kept to prove at the end of the round that undo and redo on page 1 left the
        // other table alone.
        const Rows other = Shown_Rows(0);
        const Rows before = Shown_Rows(1);
        c.edit();
        const Rows after = Shown_Rows(1);
        // Guards the checks below: if an edit did nothing, before and after would be equal and the
        // comparisons would prove nothing.
        ASSERT_NE(after, before);

        Go_To(0, 1); // undo goes back to the page of the step, whatever is shown
        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Shown_Rows(1), before);
        EXPECT_EQ(Control<QTabWidget>(*window, "PageControl1")->currentIndex(), 1);
        // A second undo must find nothing. An edit recorded as two steps, say one per row, would
        // return true here.
        EXPECT_FALSE(window->Undo()) << "one edit is one step";
        EXPECT_EQ(Shown_Rows(1), before);

        Key(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(Shown_Rows(1), after);
        // Undo once more so that the second redo shortcut, Ctrl+Shift+Z, has something to bring
        // back; Ctrl+Y was tried above.
        Key(Qt::Key_Z, Qt::ControlModifier);
        Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(Shown_Rows(1), after);
        EXPECT_FALSE(window->Redo());
        EXPECT_EQ(Shown_Rows(0), other);
        window->hide();
    }
}

TEST_F(CobID_Workbench, History_Lasts_One_Showing_And_Cancel_Still_Discards_It) {
    Load(Valid_Rows(3));
    // The bytes on disk are kept to compare after Cancel, which must discard the typed cell
    // without touching the file.
    const std::string saved = Read_Test_File(CobID_File);
    Show();
    Go_To(0, 1, 5);
    Type("edited");
    Key(Qt::Key_Return);
    Go_To(0, 2);
    QTest::mouseClick(Control<QPushButton>(*window, "Btn_InsRow"), Qt::LeftButton);
    Key(Qt::Key_Z, Qt::ControlModifier); // the insert is undone, the typed cell stays
    // Row 2 shows identifier 1 again. With the insert still in place it would be an empty row and
    // the 1 would stand in row 3.
    EXPECT_EQ(Shown(0, 2, 1), "1");
    EXPECT_EQ(Shown(0, 1, 5), "edited");

    QTest::mouseClick(Control<QPushButton>(*window, "Btn_Cancel"), Qt::LeftButton);
    // One edit is left after the undo, so Cancel has something to lose and asks exactly once
    // before it closes.
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, Txt(466));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(Read_Test_File(CobID_File), saved);

    Show();
    EXPECT_EQ(Shown(0, 1, 5), "frame 1");
    // The step of the typed cell belonged to the earlier showing. If it survived, undo would apply
    // it to a table freshly read from the file.
    EXPECT_FALSE(window->Undo());
    EXPECT_FALSE(window->Redo());
    EXPECT_EQ(Shown(0, 1, 5), "frame 1");
    // Undoing everything leaves nothing unsaved: Cancel asks nothing.
    Go_To(0, 1, 5);
    Type("x");
    Key(Qt::Key_Return);
    Key(Qt::Key_Z, Qt::ControlModifier);
    // Forget the question of the first Cancel, so that an empty list below means this second
    // Cancel asked nothing.
    prompt.shown.clear();
    QTest::mouseClick(Control<QPushButton>(*window, "Btn_Cancel"), Qt::LeftButton);
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(CobID_Workbench, A_New_Edit_Drops_What_Could_Be_Redone) {
    Load(Valid_Rows(3));
    Show();
    // Each edit is committed and its editor closed before the next key: Ctrl+Z
    // in an open editor would undo its typing, not a step of the tables.
    const auto edit = [&](int r, const char* text) {
        Go_To(0, r, 5);
        Type(text);
        Key(Qt::Key_Return);
        QCoreApplication::processEvents();
        // An ASSERT inside a lambda leaves the lambda, not the test: after a failure here the
        // steps below still run, so look at the first failure reported.
        ASSERT_EQ(Shown(0, r, 5), text);
        // indexWidget() also returns an open cell editor, so null means the editor is gone and the
        // next Ctrl+Z goes to the tables.
        ASSERT_EQ(Grid(0)->indexWidget(Grid(0)->currentIndex()), nullptr);
    };
    edit(1, "a");
    edit(1, "b");
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Shown(0, 1, 5), "a");
    // At this point "b" is waiting to be redone. An edit in another row must drop it too: the redo
    // below returns false and row 1 keeps "a". The history then holds "a" and "c", which the two
    // undos take back in reverse order.
    edit(2, "c");
    EXPECT_FALSE(window->Redo());
    EXPECT_EQ(Shown(0, 1, 5), "a");
    EXPECT_EQ(Shown(0, 2, 5), "c");
    ASSERT_TRUE(window->Undo());
    EXPECT_EQ(Shown(0, 2, 5), "frame 2");
    EXPECT_EQ(Shown(0, 1, 5), "a");
    ASSERT_TRUE(window->Undo());
    EXPECT_EQ(Shown(0, 1, 5), "frame 1");
    EXPECT_FALSE(window->Undo());
}

// ---------------------------------------------------------------- selection, copy, paste

TEST_F(CobID_Workbench, Copy_Gives_The_Selected_Columns_Row_By_Row) {
    Rows rows = Valid_Rows(4);
    // A tab, quotes and a line break inside one cell would be read as cell and row borders on
    // paste. The copy must therefore quote such a cell and double its inner quotes.
    rows[2][Mnemonic] = "two\tcells \"quoted\"\nand a line";
    Load(rows);
    Show();
    Go_To(0, 2, 1);
    // Columns 1, 3 and 5 of rows 2 and 3 are picked with gaps between them. The gaps are closed in
    // the text: row 2 gives 1, 102 and "frame 2" with single tabs, not empty cells for columns 2
    // and 4.
    QItemSelection pick;
    QAbstractItemModel* model = Grid(0)->model();
    for (int c : {1, 3, 5})
        pick.select(model->index(1, c), model->index(2, c));
    Grid(0)->selectionModel()->select(pick, QItemSelectionModel::ClearAndSelect);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
              "1\t102\tframe 2\n2\t103\t\"two\tcells \"\"quoted\"\"\nand a line\"\n");
    EXPECT_EQ(Shown(0, 2, 1), "1"); // copying changes nothing
}

TEST_F(CobID_Workbench, Copied_Rows_Paste_Back_Cell_For_Cell) {
    Rows rows = Valid_Rows(4);
    rows[1][Mnemonic] = "\"quoted\" name; with, marks\tand a tab";
    // An oddly spaced and cased type must come back as it stands. A paste that tidied the text
    // into the usual spelling would fail the comparison below.
    rows[2][Type_CobID_Original] = " 2.0a 11BITS ";
    Load(rows);
    Show();
    Go_To(0, 2);
    Select(0, 2, 4);
    Key(Qt::Key_C, Qt::ControlModifier);
    Go_To(0, 20);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(prompt.shown.empty()); // rows 20..22 were empty
    // Indices count from 0 and grid rows from 1: the copied rows 2 to 4 are rows[1] to rows[3],
    // and the pasted rows 20 to 22 are shown[19] to shown[21].
    const Rows shown = Shown_Rows(0);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(shown[static_cast<size_t>(19 + k)], rows[static_cast<size_t>(1 + k)]) << k;
    // Row 23 lies just below the block and must stay empty. The line end after the last copied row
    // closes that row and starts no fourth one, which the count of 15 selected cells, 3 rows by 5
    // columns, also confirms.
    EXPECT_EQ(shown[22], CobID_Row{});
    // The pasted block is selected; Ctrl+X takes it away again.
    EXPECT_EQ(Grid(0)->selectionModel()->selectedIndexes().size(), 15);
    Key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Shown_Rows(0)[19], CobID_Row{});
    EXPECT_EQ(Shown_Rows(0)[21], CobID_Row{});
}

TEST_F(CobID_Workbench, Paste_Asks_Question_700_When_A_Target_Row_Is_In_Use) {
    // The question depends on all target rows, not just the first. Two lines are pasted, so a
    // start in row 4 covers the empty row 4 and row 5, whose mnemonic alone counts as use.
    // Answering No there leaves cell 1 of row 4 empty.
    struct Case {
        const char* what;
        int row;
        bool yes;
        bool asked;
        const char* row_1_after; // cell 1 of the target row afterwards
    };
    const Case cases[] = {
        {"empty rows", 10, true, false, "77"},
        {"second target row holds a mnemonic only", 4, false, true, ""},
        {"a used row, Yes", 2, true, true, "77"},
        {"a used row, No", 2, false, true, "1"},
    };
    Rows rows = Valid_Rows(3);
    rows.push_back(CobID_Row{});
    rows.push_back({"", "", "", "", "note"});
    Load(rows);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Show();
        prompt.shown.clear();
        // The case that asks nothing leaves its queued answer unused. Without clearing, that Yes
        // would be taken by the next case, which expects No.
        prompt.answers.clear();
        prompt.Next_Answer(c.yes);
        // The lines end in CR LF here, as text from other programs may; the CR must not end up in
        // the second cell or make the row count differ.
        QApplication::clipboard()->setText("77\t2.0A 11bits\r\n78\t2.0A 11bits\r\n");
        Go_To(0, c.row);
        Key(Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(prompt.shown.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Question);
            EXPECT_EQ(prompt.shown[0].text, Txt(700));
        }
        EXPECT_EQ(Shown(0, c.row, 1), c.row_1_after);
        window->hide();
    }
}

TEST_F(CobID_Workbench, Paste_That_Does_Not_Fit_Changes_Nothing) {
    struct Case {
        const char* what;
        const char* text;
        int row, column;
        const char* error;
    };
    // The limits are the last row, 2048, and the Mnemonic column, 5. From row 2047 two lines fit,
    // rows 2047 and 2048; from column 4 two cells fit, columns 4 and 5. Both texts are one too
    // large, and no part of them may be written.
    const Case cases[] = {
        {"past the last row", "1\n2\n3\n", 2047, 1, "The text has 3 lines; from row 2047 2 fit"},
        {"past the Mnemonic column", "a\tb\tc\n", 1, 4,
         "The text is 3 cells wide; from this column 2 fit"},
    };
    Load(Valid_Rows(2));
    Show();
    const Rows before = Shown_Rows(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompt.shown.clear();
        QApplication::clipboard()->setText(c.text);
        Go_To(0, c.row, c.column);
        Key(Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Error);
        // rfind with position 0 tests that the message starts with the expected text; what follows
        // it is left open and is printed on failure.
        EXPECT_EQ(prompt.shown[0].text.rfind(c.error, 0), 0u) << prompt.shown[0].text;
        EXPECT_EQ(Shown_Rows(0), before);
        EXPECT_FALSE(window->Undo());
    }
}

TEST_F(CobID_Workbench, One_Value_Fills_Every_Selected_Cell) {
    Load({});
    Show();
    Go_To(0, 3, 2);
    Select(0, 3, 6, 2, 2);
    // The trailing line end does not make this two lines: it is still a single value, and that is
    // what lets it fill the whole selection instead of one cell.
    QApplication::clipboard()->setText(QString::fromStdString(Kind_29_Bits) + "\n");
    Key(Qt::Key_V, Qt::ControlModifier);
    for (int r = 3; r <= 6; ++r)
        EXPECT_EQ(Shown(0, r, 2), Kind_29_Bits) << r;
    // The row just below the selection shows that the filling stops at its edge.
    EXPECT_EQ(Shown(0, 7, 2), "");
}

TEST_F(CobID_Workbench, Delete_Empties_The_Selected_Cells_Only) {
    Load(Valid_Rows(4));
    Show();
    Go_To(0, 2, 3);
    // The block is rows 2 and 3 by columns 3 and 4. The checks take two opposite corners of it,
    // then cells to its left, to its right and below it.
    Select(0, 2, 3, 3, 4);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Shown(0, 2, 3), "");
    EXPECT_EQ(Shown(0, 3, 4), "");
    EXPECT_EQ(Shown(0, 2, 1), "1");
    EXPECT_EQ(Shown(0, 2, 5), "frame 2");
    EXPECT_EQ(Shown(0, 4, 3), "104");
}

TEST_F(CobID_Workbench, Rows_Are_Selected_On_The_N_Column_And_With_Shift_Space) {
    Load(Valid_Rows(9));
    Show();
    QTableView* grid = Grid(0);
    // visualRect() answers in the coordinates of the viewport, so the clicks must be sent to
    // grid->viewport() and not to the grid itself, whose origin includes the headers.
    auto n_cell = [&](int r) { return grid->visualRect(grid->model()->index(r - 1, 0)).center(); };
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, n_cell(3));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, n_cell(4));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, n_cell(7));
    // selectedIndexes() promises no order, so the cells are compared as a set. Column 0 is not
    // expected in it: a click on the N column selects columns 1 to 5 of the row, which is what
    // copy and delete work on.
    std::set<std::pair<int, int>> selected;
    for (const QModelIndex& i : grid->selectionModel()->selectedIndexes())
        selected.insert({i.row() + 1, i.column()});
    std::set<std::pair<int, int>> expected;
    for (int r : {3, 4, 7})
        for (int c = 1; c <= 5; ++c)
            expected.insert({r, c});
    EXPECT_EQ(selected, expected);

    grid->clearSelection();
    Go_To(0, 5, 2);
    Key(Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(grid->selectionModel()->selectedIndexes().size(), 5);
    // Grid row 5 is model row 4. isRowSelected() may say no when column 0 stays outside the
    // selection, so the row of a selected cell is accepted as well; together with the count of 5
    // this pins down the row.
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(4, QModelIndex()) ||
                grid->selectionModel()->selectedIndexes().front().row() == 4);
    EXPECT_EQ(grid->indexWidget(grid->currentIndex()), nullptr); // no editor opened
}

// ---------------------------------------------------------------- several rows

TEST_F(CobID_Workbench, Several_Rows_Shift_As_The_One_Row_Buttons_Would) {
    struct Case {
        const char* what;
        const char* action;
        std::vector<int> rows;
        const char* question; // "" none
    };
    const Case cases[] = {
        {"delete a run and a row",
         "A_Delete_Rows",
         {3, 4, 7},
         "Are you sure to delete the Row number 3-4, 7"},
        {"delete one row", "A_Delete_Rows", {2}, "Are you sure to delete the Row number 2"},
        {"insert a run and a row", "A_Insert_Rows", {3, 4, 7}, ""},
        {"insert at the end", "A_Insert_Rows", {2047, 2048}, ""},
    };
    Rows rows = Valid_Rows(10);
    // The table is widened to its full length before its last two rows are filled. Rows 2047 and
    // 2048 in use make the shifts show at the end of the table, where an insert pushes rows out.
    rows.resize(CobID_Row_Count);
    rows[2046] = Valid_Row(11);
    rows[2047] = Valid_Row(12);
    Load(rows);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Show();
        prompt.shown.clear();
        // What the buttons do, one row at a time from the last up.
        CobID_Table expected;
        // The starting rows have to be read before the action is triggered, since the expected
        // table is built from them by single-row steps.
        expected.Rows = Shown_Rows(0);
        // From the last run up: Delete Row on each row, Insert Row at the run's
        // first row once per row of the run.
        for (size_t end = c.rows.size(); end > 0;) {
            size_t start = end - 1;
            // Walks back while the row numbers are consecutive. For {3, 4, 7} the first pass stops
            // at once with 7 alone, as 4 is not 6; the second goes from 4 to 3 and takes both as
            // one run. Handling the lower run first keeps the numbers of the rows above it valid.
            while (start > 0 && c.rows[start - 1] == c.rows[start] - 1)
                --start;
            // For the run 3-4, deleting takes row 4 and then row 3, so the first removal does not
            // move the second target. Inserting uses row 3 twice, which puts two empty rows before
            // the old row 3.
            for (size_t k = end; k > start; --k) {
                if (std::string(c.action) == "A_Delete_Rows")
                    Delete_Table_Row(expected, c.rows[k - 1]);
                else
                    Insert_Table_Row(expected, c.rows[start]);
            }
            end = start;
        }
        Go_To(0, c.rows.front());
        // One cell per row, in column 2, is enough: the row actions take the rows the selection
        // touches and do not need them selected over their full width.
        QItemSelection pick;
        QAbstractItemModel* model = Grid(0)->model();
        for (int r : c.rows)
            pick.select(model->index(r - 1, 2), model->index(r - 1, 2));
        Grid(0)->selectionModel()->select(pick, QItemSelectionModel::ClearAndSelect);
        Action(c.action)->trigger();
        if (*c.question) {
            ASSERT_EQ(prompt.shown.size(), 1u);
            EXPECT_EQ(prompt.shown[0].text, c.question);
        } else {
            EXPECT_TRUE(prompt.shown.empty());
        }
        EXPECT_EQ(Shown_Rows(0), expected.Rows);
        window->hide();
    }
}

TEST_F(CobID_Workbench, Delete_Of_Rows_Answered_No_Changes_Nothing) {
    Load(Valid_Rows(5));
    Show();
    const Rows before = Shown_Rows(0);
    Go_To(0, 2);
    Select(0, 2, 3);
    prompt.Next_Answer(false);
    Key(Qt::Key_Minus, Qt::ControlModifier);
    ASSERT_EQ(prompt.shown.size(), 1u);
    // The question is the language text with the row numbers put behind it, consecutive rows
    // written as a run.
    EXPECT_EQ(prompt.shown[0].text, Txt(557) + "2-3");
    EXPECT_EQ(Shown_Rows(0), before);
    // A refused delete must not leave an empty step behind, or the next Ctrl+Z would seem to do
    // nothing.
    EXPECT_FALSE(window->Undo());
}

// ---------------------------------------------------------------- import and export

TEST_F(CobID_Workbench, Import_Reads_Each_Format_By_Its_Extension_After_The_Last_Used_Row) {
    struct Case {
        const char* file;
        std::string bytes;
        // Expected from row 4 on, in this order. A recording gives one row per identifier, 11-bit
        // ones before 29-bit ones: in the .asc case 7FFx is seen first, yet 0x7FF as 11 bits comes
        // first in the table. The same number in both kinds makes two rows.
        Rows added;
        // Counts entries whose identifier the table already has: 0x1 in the CSV repeats row 2, and
        // message 2 in the DBC repeats row 3. The DBC pseudo message and the error frames of the
        // traces are counted neither as added nor as skipped.
        int skipped;
    };
    // In a DBC file bit 31 of the number marks a 29-bit identifier: 2147483921 is 0x80000111, so
    // Engine becomes 0x00000111. In candump text the digits decide, three for 11 bits and eight
    // for 29. The CSV columns are found by their header names, whatever their order, and the
    // extension is matched in capitals too.
    const Case cases[] = {
        {"plant.csv",
         "Mnemonic;CobID_Original;Type_CobID_Original;CobID_Modify;Type_CobID_Modify\n"
         "\"a; b\";0x7F0;2.0A 11bits;5;2.0A 11bits\ndup;0x1;2.0A 11bits;5;2.0A 11bits\n",
         {{"0x7F0", Kind_11_Bits, "5", Kind_11_Bits, "a; b"}},
         1},
        {"machine.DBC",
         "VERSION \"\"\r\nBO_ 2147483921 Engine: 8 ECU\r\n SG_ Speed : 0|16@1+ (1,0) [0|0] \"\" "
         "X\r\n"
         "BO_ 3221225472 VECTOR__INDEPENDENT_SIG_MSG: 0 NoNode\r\nBO_ 2 Brake: 8 ECU\r\n",
         {{"0x00000111", Kind_29_Bits, "0x00000111", Kind_29_Bits, "Engine"}},
         1},
        {"bus.log",
         "(1.000000) can0 123#11\n(1.100000) can0 123#22\n(1.200000) can1 00000010#R\n",
         {{"0x123", Kind_11_Bits, "0x123", Kind_11_Bits, "seen 2 times"},
          {"0x00000010", Kind_29_Bits, "0x00000010", Kind_29_Bits, "seen 1 times"}},
         0},
        {"bus.asc",
         "base hex  timestamps absolute\nBegin Triggerblock\n0.1 1 7FFx Rx d 1 11\n"
         "0.2 1 ErrorFrame\n0.3 2 7FF Tx d 0\n",
         {{"0x7FF", Kind_11_Bits, "0x7FF", Kind_11_Bits, "seen 1 times"},
          {"0x000007FF", Kind_29_Bits, "0x000007FF", Kind_29_Bits, "seen 1 times"}},
         0},
        {"trace.trc",
         ";$FILEVERSION=2.0\n1 1.0 DT 0CF00400 Rx 0\n2 1.0 ER Rx 04 00 02 00 00\n",
         {{"0x0CF00400", Kind_29_Bits, "0x0CF00400", Kind_29_Bits, "seen 1 times"}},
         0},
    };
    Load(Valid_Rows(3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = dir / c.file;
        Write_Test_File(path, c.bytes);
        Show();
        prompt.shown.clear();
        // The import goes to the page shown. The current row, 1, does not matter for the place:
        // the rows land after the last used row.
        Go_To(0, 1);
        Import(path);
        ASSERT_FALSE(chooser.asked.empty());
        EXPECT_FALSE(chooser.asked.back().save);
        EXPECT_NE(chooser.asked.back().filter.find("*.dbc"), std::string::npos);
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Information);
        EXPECT_NE(prompt.shown[0].text.find(std::to_string(c.added.size()) + " rows added, " +
                                            std::to_string(c.skipped) + " skipped"),
                  std::string::npos)
            << prompt.shown[0].text;
        const Rows shown = Shown_Rows(0);
        for (size_t k = 0; k < c.added.size(); ++k)
            EXPECT_EQ(shown[3 + k], c.added[k]) << k;
        // The row after the last added one is empty, so a skipped entry leaves neither a row nor a
        // gap.
        EXPECT_EQ(shown[3 + c.added.size()], CobID_Row{});
        EXPECT_EQ(shown[0], Valid_Row(1));
        // Rows with a mnemonic that differs but the same identifier are not added twice.
        window->hide();
    }
}

TEST_F(CobID_Workbench, An_Import_That_Is_Refused_Says_Why_And_Changes_Nothing) {
    struct Case {
        const char* file;
        std::string bytes;
        const char* says;
    };
    // Three of the 2048 rows are used, which leaves 2045. With 2046 lines the file is one row too
    // long, the smallest excess there is.
    std::string full_csv = "CobID_Original,Type_CobID_Original,CobID_Modify,Type_CobID_Modify\n";
    for (int id = 100; id < 100 + 2046; ++id)
        full_csv += std::to_string(id) + ",2.0A 11bits,1,2.0A 11bits\n";
    const Case cases[] = {
        {"bad.csv",
         "CobID_Original,Type_CobID_Original,CobID_Modify,Type_CobID_Modify\n"
         "5,2.0A 11bits,5,2.0A 11bits\n9000,2.0A 11bits,5,2.0A 11bits\n",
         "line 3: Error in row 5"},
        {"bad.log", "(1.0) can0 12#11\n", "line 1"},
        {"full.csv", full_csv, "2046 rows needed, 2045 free after the last used row of"},
        {"bad.trc", ";$FILEVERSION=1.1\n1) 1.0 Rx 123 0\n", "line 2"},
        {"notes.txt", "anything", "choose a .csv, .dbc, .log (candump), .asc, .trc, .eds or .dcf"},
        {"missing.csv", "", "missing.csv"},
    };
    Load(Valid_Rows(3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = dir / c.file;
        // This file is left out on purpose, so that reading it fails; the error must name it.
        if (std::string(c.file) != "missing.csv")
            Write_Test_File(path, c.bytes);
        Show();
        prompt.shown.clear();
        const Rows before = Shown_Rows(0);
        Go_To(0, 1);
        Import(path);
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Error);
        EXPECT_NE(prompt.shown[0].text.find(c.says), std::string::npos) << prompt.shown[0].text;
        EXPECT_EQ(Shown_Rows(0), before);
        EXPECT_FALSE(window->Undo());
        window->hide();
    }
    // A dialog given up imports nothing and asks nothing.
    Show();
    prompt.shown.clear();
    // No path is queued in the chooser for this call. The Import helper cannot be used here, as it
    // would queue one.
    Action("A_Import")->trigger();
    EXPECT_TRUE(prompt.shown.empty());
}

// A recording of a busy bus: 200000 frames over 64 11-bit and 16 29-bit identifiers.
std::string Long_Log() {
    std::string log;
    // The longest line, with an eight-digit identifier and 16 data digits, takes 51 characters and
    // the closing zero, so 64 is enough. Keep that in mind when lengthening the formats, since
    // snprintf would cut the line and lose its line end.
    char line[64];
    for (int i = 0; i < 200000; ++i) {
        // One frame in five is a 29-bit one: 40000 over 16 identifiers, and 160000 over 64 for the
        // rest. As 5 shares no factor with 16 or 64, both spread evenly and every identifier is
        // seen 2500 times, the number the tests expect.
        if (i % 5 == 4)
            std::snprintf(line, sizeof line, "(1700000000.%06d) can0 %08X#1122334455667788\n",
                          i % 1000000, 0x18DA0000 + i % 16);
        else
            std::snprintf(line, sizeof line, "(1700000000.%06d) can0 %03X#1122\n", i % 1000000,
                          0x100 + i % 64);
        log += line;
    }
    return log;
}

TEST_F(CobID_Workbench, A_Long_Recording_Is_Read_While_The_Window_Answers_And_Lands_As_One_Step) {
    const std::string log = dir / "bus.log";
    Write_Test_File(log, Long_Log());
    Load(Valid_Rows(3));
    Show();
    Go_To(0, 1);
    const Rows before = Shown_Rows(0);
    // Ticks of a timer of the window's thread while the import runs.
    int ticks_while_reading = 0;
    QTimer timer;
    // With interval 0 the timer fires whenever the event loop has nothing else to do. Ticks are
    // counted while the import is disabled, so they prove that the window's thread kept handling
    // events during the reading.
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (!Action("A_Import")->isEnabled())
            ++ticks_while_reading;
    });
    timer.start();
    chooser.paths.push_back(log);
    // Triggered directly because the Import helper would wait for the end. The state between start
    // and finish is what the next checks look at, before the event loop gets a turn.
    Action("A_Import")->trigger();
    // Back at once with nothing applied: the import is disabled and says what it reads.
    EXPECT_FALSE(Action("A_Import")->isEnabled());
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(Shown_Rows(0), before);
    EXPECT_TRUE(Control<QLabel>(*window, "L_Used_Rows")->text().startsWith("Importing bus.log"));
    ASSERT_EVENTUALLY(!prompt.shown.empty(), 30000);
    timer.stop();
    EXPECT_GT(ticks_while_reading, 0);
    EXPECT_TRUE(Action("A_Import")->isEnabled());
    // 3 loaded rows, 64 identifiers of 11 bits and 16 of 29 bits make 83.
    EXPECT_EQ(Control<QLabel>(*window, "L_Used_Rows")->text(), "83 of 2048 rows used");
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Information);
    EXPECT_NE(prompt.shown[0].text.find("80 rows added, 0 skipped"), std::string::npos)
        << prompt.shown[0].text;
    const Rows after = Shown_Rows(0);
    // after[3] is grid row 4, the first added one. The 64 rows of 11 bits fill indices 3 to 66, so
    // the 29-bit ones begin at 3 + 64.
    EXPECT_EQ(after[3],
              (CobID_Row{"0x100", Kind_11_Bits, "0x100", Kind_11_Bits, "seen 2500 times"}));
    EXPECT_EQ(after[3 + 64], (CobID_Row{"0x18DA0000", Kind_29_Bits, "0x18DA0000", Kind_29_Bits,
                                        "seen 2500 times"}));
    // One step takes all of it back.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Shown_Rows(0), before);
    // All 80 rows came as one step, so nothing is left to undo.
    EXPECT_FALSE(window->Undo());
}

TEST_F(CobID_Workbench, Closing_The_Window_While_A_File_Is_Read_Drops_Its_Rows) {
    const std::string log = dir / "bus.log";
    Write_Test_File(log, Long_Log());
    Load(Valid_Rows(3));
    Show();
    const Rows before = Shown_Rows(0);
    // How long a whole reading takes here: a dropped one is given twice as long to turn up.
    Go_To(0, 1);
    const auto start = std::chrono::steady_clock::now();
    Import(log);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    ASSERT_EQ(prompt.shown.size(), 1u);
    // The timed import is taken back so that the tables have no unsaved change. Otherwise the
    // Cancel further down would ask its question and the check for no prompt would fail.
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(Shown_Rows(0), before);
    prompt.shown.clear();

    chooser.paths.push_back(log);
    Action("A_Import")->trigger();
    ASSERT_FALSE(Action("A_Import")->isEnabled());
    // Cancel while it is read: nothing was changed, so nothing is asked.
    QTest::mouseClick(Control<QPushButton>(*window, "Btn_Cancel"), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    // The action is usable again at once, without waiting for the dropped reading to end.
    EXPECT_TRUE(Action("A_Import")->isEnabled());
    // qWait() keeps the event loop running, so rows or a message delivered late would really
    // arrive here and be caught by the checks below.
    QTest::qWait(static_cast<int>(2 * took.count()) + 200);
    EXPECT_TRUE(prompt.shown.empty()) << Last_Text();
    EXPECT_EQ(Shown_Rows(0), before);

    // The next showing imports as before.
    Show();
    Go_To(0, 1);
    const std::string csv = dir / "more.csv";
    Write_Test_File(csv, "CobID_Original,Type_CobID_Original,CobID_Modify,Type_CobID_Modify\n"
                         "0x7F0,2.0A 11bits,0x7F0,2.0A 11bits\n");
    Import(csv);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_NE(prompt.shown[0].text.find("1 rows added"), std::string::npos) << Last_Text();

    // A window gone while it reads takes its reading with it.
    chooser.paths.push_back(log);
    Action("A_Import")->trigger();
    // The window is destroyed in the middle of a reading. From here on nothing may use window,
    // Action or Grid; the prompt belongs to the test and can still be checked. Its one entry is
    // the message of the CSV import above.
    window.reset();
    QTest::qWait(50);
    EXPECT_EQ(prompt.shown.size(), 1u);
}

TEST_F(CobID_Workbench, Export_Writes_The_Shown_Rows_As_Csv_That_Imports_Back) {
    Rows rows = Valid_Rows(3);
    rows[1][Mnemonic] = "with, comma and \"quotes\"";
    // The first table stays empty, so that the export of page 1 can be imported into page 0 later
    // without meeting identifiers that are already there.
    Load({}, rows);
    Show();
    Go_To(1, 2, 5);
    Type("!"); // an edit not yet saved is exported too
    Key(Qt::Key_Return);
    const std::string path = dir / "out/table.csv";
    // The target already exists with other content. The comparison of the whole file below shows
    // that the export replaces it and does not append.
    Write_Test_File(path, "old bytes");
    chooser.paths.push_back(path);
    Action("A_Export")->trigger();
    ASSERT_EQ(chooser.asked.size(), 1u);
    EXPECT_TRUE(chooser.asked[0].save);
    // The proposed name follows the direction of the page shown, here the second one, and the
    // folder is the project's.
    EXPECT_EQ(chooser.asked[0].where, Path_Join(Project_Dir, "Device1_to_Device0.csv"));
    CobID_Table shown;
    shown.Rows = Shown_Rows(1);
    EXPECT_EQ(Shown(1, 2, 5), "!");
    EXPECT_EQ(Read_Test_File(path), Export_Csv(shown));
    // The first 3 of the checks is on literal text, as the comparison with Export_Csv alone would
    // also pass if that function changed its header or line ends.
    EXPECT_EQ(Read_Test_File(path).rfind(
                  "CobID_Original,Type_CobID_Original,CobID_Modify,Type_CobID_Modify,Mnemonic\r\n"
                  "0,",
                  0),
              0u);

    // Back into the empty first page: the same rows.
    Go_To(0, 1);
    Import(path);
    // With no used row in the table the import starts at row 1, so indices 0 to 2 can be compared
    // directly.
    const Rows first = Shown_Rows(0);
    EXPECT_EQ(Rows(first.begin(), first.begin() + 3),
              Rows(shown.Rows.begin(), shown.Rows.begin() + 3));

    // A folder that cannot take the file: the error names it, nothing else changes.
    chooser.paths.push_back(dir / "no such folder/t.csv");
    prompt.shown.clear();
    Action("A_Export")->trigger();
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Error);
    EXPECT_NE(prompt.shown[0].text.find("no such folder"), std::string::npos);
}

// ---------------------------------------------------------------- add range

TEST_F(CobID_Workbench, Add_Range_Appends_One_Row_Per_Identifier_As_One_Step) {
    Load(Valid_Rows(2));
    Show();
    Go_To(0, 1);
    Action("A_Add_Range")->trigger();
    auto* form = Control<QDialog>(*window, "FAddRange");
    ASSERT_TRUE(form->isVisible());
    Control<QLineEdit>(*form, "E_From")->setText("0x100");
    // The bounds may be written in different notations: 258 is 0x102, so the range from 0x100 has
    // three identifiers, both ends included. With offset 0x10 they are passed on as 0x110 to
    // 0x112, in rows 3 to 5 after the two used ones.
    Control<QLineEdit>(*form, "E_To")->setText("258");
    Control<QComboBox>(*form, "CB_Kind")->setCurrentIndex(0);
    QTest::mouseClick(Control<QRadioButton>(*form, "RB_Offset"), Qt::LeftButton);
    Control<QLineEdit>(*form, "E_Offset")->setText("0x10");
    QTest::mouseClick(Control<QPushButton>(*form, "Btn_AddRange_OK"), Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(prompt.shown.empty());
    const Rows shown = Shown_Rows(0);
    EXPECT_EQ(shown[2], (CobID_Row{"0x100", Kind_11_Bits, "0x110", Kind_11_Bits, ""}));
    EXPECT_EQ(shown[4], (CobID_Row{"0x102", Kind_11_Bits, "0x112", Kind_11_Bits, ""}));
    EXPECT_EQ(shown[5], CobID_Row{});
    // The current cell moves to the first added row, so the result is in view.
    EXPECT_EQ(Current_Row(0), 3);
    ASSERT_TRUE(window->Undo());
    EXPECT_EQ(Shown_Rows(0)[2], CobID_Row{});
    EXPECT_FALSE(window->Undo());
}

TEST_F(CobID_Workbench, Add_Range_Refusals_Keep_The_Dialog_Open) {
    struct Case {
        const char* what;
        const char* from;
        const char* to;
        int kind;
        const char* says;
    };
    // Each case breaks one rule. 0 to 0x1FFF is 8192 identifiers, more than the 2046 rows left
    // after two used ones; it is asked for as 29 bits because as 11 bits the range would already
    // be refused for going past 0x7FF.
    const Case cases[] = {
        {"not a number", "12g", "20", 0, "From and To must be identifiers"},
        {"backwards", "20", "10", 0, "the range ends before it starts"},
        {"past the kind", "0x7FE", "0x800", 0, "the range goes past 0x7FF"},
        {"no room", "0", "0x1FFF", 1, "8192 rows needed, 2046 free"},
    };
    Load(Valid_Rows(2));
    Show();
    Go_To(0, 1);
    const Rows before = Shown_Rows(0);
    Action("A_Add_Range")->trigger();
    auto* form = Control<QDialog>(*window, "FAddRange");
    // The dialog is opened once, before the loop. Later cases type into the same form, which works
    // only because a refusal leaves it open.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompt.shown.clear();
        Control<QLineEdit>(*form, "E_From")->setText(c.from);
        Control<QLineEdit>(*form, "E_To")->setText(c.to);
        Control<QComboBox>(*form, "CB_Kind")->setCurrentIndex(c.kind);
        QTest::mouseClick(Control<QPushButton>(*form, "Btn_AddRange_OK"), Qt::LeftButton);
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_NE(prompt.shown[0].text.find(c.says), std::string::npos) << prompt.shown[0].text;
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(Shown_Rows(0), before);
    }
    EXPECT_FALSE(window->Undo());
}

// ---------------------------------------------------------------- find

TEST_F(CobID_Workbench, Find_Takes_An_Identifier_In_Any_Notation_Or_Mnemonic_Text) {
    // The query 0x1A is 26. It must match the number in either identifier column, written as 26,
    // 0x01a or $1A and of either kind, and also the text 0X1A inside a mnemonic, regardless of
    // case.
    Rows rows(12, CobID_Row{});
    rows[4] = {"26", Kind_11_Bits, "5", Kind_11_Bits, "valve"};
    rows[6] = {"7", Kind_11_Bits, "0x01a", Kind_11_Bits, ""};
    rows[8] = {"9", Kind_11_Bits, "9", Kind_11_Bits, "Pump 0X1A side"};
    rows[10] = {"$1A", Kind_29_Bits, "", "", ""};
    Load({}, rows);
    Show();
    Go_To(1, 1);
    Key(Qt::Key_F, Qt::ControlModifier);
    auto* form = Control<QDialog>(*window, "FFind");
    ASSERT_TRUE(form->isVisible());
    QTest::keyClicks(Control<QLineEdit>(*form, "E_Find"), "0x1A");
    QTest::keyClick(Control<QLineEdit>(*form, "E_Find"), Qt::Key_Return);
    // Pairs of grid row and column in the order found. The search goes on from the current cell
    // and wraps: after row 11 it is back at row 5.
    const std::pair<int, int> expected[] = {{5, 1}, {7, 3}, {9, 5}, {11, 1}, {5, 1}};
    for (size_t k = 0; k < std::size(expected); ++k) {
        if (k > 0)
            Action("A_Find_Next")->trigger(); // F3
        EXPECT_EQ(Current_Row(1), expected[k].first) << k;
        EXPECT_EQ(Grid(1)->currentIndex().column(), expected[k].second) << k;
    }
    EXPECT_EQ(Control<QLabel>(*form, "L_Find_Result")->text(), "");
    QTest::keyClick(Control<QLineEdit>(*form, "E_Find"), Qt::Key_F3); // F3 in the box too
    EXPECT_EQ(Current_Row(1), 7);

    Control<QLineEdit>(*form, "E_Find")->setText("nowhere");
    QTest::mouseClick(Control<QPushButton>(*form, "Btn_FindNext"), Qt::LeftButton);
    EXPECT_EQ(Control<QLabel>(*form, "L_Find_Result")->text(), "Not found");
    // A search without a match leaves the current cell where it was.
    EXPECT_EQ(Current_Row(1), 7);

    // Found in row 5 although the current row is 7, so this search wraps as well, and the text
    // matches despite its capitals.
    Control<QLineEdit>(*form, "E_Find")->setText("VALVE");
    QTest::mouseClick(Control<QPushButton>(*form, "Btn_FindNext"), Qt::LeftButton);
    EXPECT_EQ(Current_Row(1), 5);
    EXPECT_EQ(Grid(1)->currentIndex().column(), 5);
}

TEST_F(CobID_Workbench, F3_In_The_Grid_Finds_Next_With_The_Last_Query) {
    Load({{"26", Kind_11_Bits, "", "", ""}, Valid_Row(2), {"0x1a", Kind_11_Bits, "", "", ""}});
    Show();
    Action("A_Find")->trigger();
    auto* form = Control<QDialog>(*window, "FFind");
    Control<QLineEdit>(*form, "E_Find")->setText("26");
    QTest::mouseClick(Control<QPushButton>(*form, "Btn_FindNext"), Qt::LeftButton);
    EXPECT_EQ(Current_Row(0), 3); // from the current row 1 on: the next match
    form->hide();
    // Back to row 1 with the find dialog hidden. F3 now has to use the query typed before; it
    // skips the current cell, which matches too, goes to row 3 and then wraps to row 1.
    Go_To(0, 1);
    Key(Qt::Key_F3);
    EXPECT_EQ(Current_Row(0), 3);
    Key(Qt::Key_F3);
    EXPECT_EQ(Current_Row(0), 1);
}

// ---------------------------------------------------------------- warnings

TEST_F(CobID_Workbench, Warnings_Are_Counted_Listed_And_Lead_To_Their_Row) {
    Rows rows = Valid_Rows(6);
    rows[4][CobID_Original] = "0x1"; // row 5 repeats row 2's identifier
    Load(rows, Valid_Rows(2));
    // Device 1 given device 0's address.
    Write_Test_File(ParGen_File, "<GeneralParameter><Positive>1</Positive>"
                                 "<Eth_IP_Address4_D1>10</Eth_IP_Address4_D1></GeneralParameter>");
    Show();
    auto* label = Control<QLabel>(*window, "L_Warnings");
    ASSERT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), "2 warnings");
    // Beside the count of used rows, not over it.
    EXPECT_FALSE(label->geometry().intersects(Control<QLabel>(*window, "L_Used_Rows")->geometry()));

    // A new duplicate in the second table: counted once the edit has settled.
    Go_To(1, 2, 1);
    // Row 2 of the second table had identifier 1; as 0 it repeats row 1. The key typed replaces
    // the cell's text instead of adding to it.
    Type("0");
    Key(Qt::Key_Return);
    EXPECT_EVENTUALLY(label->text() == "3 warnings", 5000);

    QTest::mouseClick(label, Qt::LeftButton);
    auto* list = Control<QListWidget>(*window, "LB_Warnings");
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->count(), 3);
    // Duplicates are listed by table, the first one's before the second's, and the warning about
    // the addresses comes last. The identifier is written in one form, 0x001, though the cells say
    // 1 and 0x1.
    EXPECT_EQ(list->item(0)->text().toStdString(),
              "Device0_to_Device1 rows 2 and 5: duplicate 0x001 (11-bit)");
    EXPECT_EQ(list->item(1)->text().toStdString(),
              "Device1_to_Device0 rows 1 and 2: duplicate 0x000 (11-bit)");
    EXPECT_NE(list->item(2)->text().toStdString().find("the same IP address 192.168.0.10"),
              std::string::npos);

    // Start from the other page, so that the click has to change the page as well as the row. It
    // leads to row 5, the later of the two duplicates.
    Go_To(1, 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(Control<QTabWidget>(*window, "PageControl1")->currentIndex(), 0);
    EXPECT_EQ(Current_Row(0), 5);
    EXPECT_EQ(window->focusWidget(), Grid(0));

    // Undoing the edit takes its warning away; fixing the parameters is another window's.
    ASSERT_TRUE(window->Undo());
    EXPECT_EVENTUALLY(label->text() == "2 warnings", 5000);
}

TEST_F(CobID_Workbench, No_Warnings_No_Label) {
    Load(Valid_Rows(3));
    Show();
    EXPECT_FALSE(Control<QLabel>(*window, "L_Warnings")->isVisible());
    // The list is checked besides the label: a hidden label alone could also mean warnings that
    // were found but not shown.
    EXPECT_TRUE(window->Warnings().empty());
}

// ---------------------------------------------------------------- the menu

TEST_F(CobID_Workbench, The_Grid_Menu_Offers_The_Workbench) {
    Show();
    QStringList names;
    // Separators have no name of interest and are left out, so regrouping the menu is free, while
    // a new, missing or moved entry fails the comparison.
    for (QAction* a : Control<QMenu>(*window, "M_Grid")->actions())
        if (!a->isSeparator())
            names << a->objectName();
    EXPECT_EQ(names,
              QStringList({"A_Undo", "A_Redo", "A_Cut", "A_Copy", "A_Paste", "A_Clear",
                           "A_Insert_Rows", "A_Delete_Rows", "A_Import", "A_Export", "A_Add_Range",
                           "A_Add_Rule", "A_Find", "A_Find_Next", "A_Warnings", "A_Route"}));
    // The order counts: Qt treats the first sequence as the primary one and shows it in the menu.
    EXPECT_EQ(Action("A_Redo")->shortcuts(),
              QList<QKeySequence>({QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));
}

} // namespace
