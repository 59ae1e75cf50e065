// The CobID window driven as a user would: loading, the row buttons and their
// questions, paste permissions, the checks at OK, the Enter jump, hints.
#include "core/app/Startup.h"
#include "core/base/UComon.h"
#include "core/lang/ULanguage.h"
#include "core/project/Projects.h"
#include "gui/app/UStyle.h"
#include "gui/cobid/CobID_Model.h"
#include "gui/cobid/UCobIDAccess.h"
#include "support/Fake_Prompt.h"
#include "support/Find_Control.h"
#include "support/Session_Test.h"
#include "support/Window_Test.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolTip>

#include <filesystem>
#include <functional>
#include <memory>
#include <pugixml.hpp>

namespace fs = std::filesystem;

namespace {

using Rows = std::vector<CobID_Row>;

// Rows 1..n of a valid 11-bit table: row r passes identifier r - 1 on as 100 + r.
Rows Valid_Rows(int n) {
    // Row 1 is {"0", 11 bits, "101", 11 bits, "frame 1"}, row 2 passes "1" on as "102". The
    // modified identifiers stay within 2047 up to n = 1947, which matters to a test that presses
    // OK.
    Rows rows;
    for (int r = 1; r <= n; ++r)
        rows.push_back({std::to_string(r - 1), Kind_11_Bits, std::to_string(100 + r), Kind_11_Bits,
                        "frame " + std::to_string(r)});
    return rows;
}

// A CobID_Access.xml holding the given rows in both directions.
void Write_CobID_Xml(const std::string& path, const Rows& d0_to_d1, const Rows& d1_to_d0) {
    // Makes one element per direction under the root and one "row" element per table row. All
    // cells are written as attributes, empty ones too, and no check is made, so a test can plant
    // bad rows.
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("CobID_Access");
    const Rows* tables[2] = {&d0_to_d1, &d1_to_d0};
    for (int d = 0; d < 2; ++d) {
        pugi::xml_node direction = root.append_child(CobID_Direction_Names[d]);
        for (const CobID_Row& cells : *tables[d]) {
            pugi::xml_node row = direction.append_child("row");
            for (int c = 0; c < CobID_Cell_Count; ++c)
                row.append_attribute(CobID_Cell_Names[c]).set_value(cells[c].c_str());
        }
    }
    // An ASSERT leaves just this helper, not the calling test, and is allowed here because the
    // function returns void.
    ASSERT_TRUE(doc.save_file(path.c_str()));
}

// The rows of one direction of a saved file, cells by attribute.
Rows Saved_Rows(const std::string& path, int direction) {
    pugi::xml_document doc;
    // EXPECT instead of ASSERT, since the function returns a value. After a failed load the walk
    // below finds no nodes and the result is empty.
    EXPECT_TRUE(doc.load_file(path.c_str()));
    Rows rows;
    // The root is taken whatever its name. A missing direction gives a null node without children,
    // so it reads the same as an empty table.
    for (pugi::xml_node row :
         doc.first_child().child(CobID_Direction_Names[direction]).children()) {
        CobID_Row cells;
        // A missing attribute reads as an empty string, so these rows cannot tell an absent cell
        // from an empty one.
        for (int c = 0; c < CobID_Cell_Count; ++c)
            cells[c] = row.attribute(CobID_Cell_Names[c]).value();
        rows.push_back(cells);
    }
    return rows;
}

// Drives a real window with simulated keys and clicks. Show() loads the files, Go_To picks the
// cell a button works on, and results are read from the grid (Shown), from the tables behind it
// (Table) or from the saved file (Saved_Rows). Questions and errors are collected in prompt, which
// answers Yes unless a test queues another answer.
class CobID_Window : public Window_Test<TFCobIDAccess> {
protected:
    // Types into whichever widget has the focus, key by key (the first key
    // in a grid opens the cell's editor, which takes the rest).
    static void Type(const char* keys) {
        // The focus is looked up again for each key, because the first one moves it from the grid
        // into the editor.
        for (const char* k = keys; *k; ++k)
            QTest::keyClick(QApplication::focusWidget(), *k);
    }
    void Click(QPushButton* button) const { QTest::mouseClick(button, Qt::LeftButton); }
    // Makes row r (1..2048), column c the current cell of a page's grid.
    void Go_To(int page, int r, int c = 1) const {
        // The page has to be switched first: Active_Grid returns the grid of the page in front.
        Control<QTabWidget>(*window, "PageControl1")->setCurrentIndex(page);
        QTableView* grid = window->Active_Grid();
        // Rows are counted from 1 by the tests and from 0 by the model. Columns need no shift, as
        // model column 0 is the row number and the cells start at 1.
        grid->setCurrentIndex(grid->model()->index(r - 1, c));
    }
    // Cell c (1..5) of row r as the grid of a page shows it.
    std::string Shown(int page, int r, int c) const {
        // Reads the grid by name, not through Active_Grid, so a test can look at the page in the
        // background without switching to it.
        QTableView* grid =
            page == 0 ? Control<QTableView>(*window, "sga1") : Control<QTableView>(*window, "sga2");
        return grid->model()->index(r - 1, c).data().toString().toStdString();
    }
    // Page 0 is the direction from device 0 to device 1. Row() of the table counts from 1 but its
    // cells count from 0, so grid column c is cell c - 1.
    const CobID_Table& Table(int page) const {
        return page == 0 ? window->Data.Device0_to_Device1 : window->Data.Device1_to_Device0;
    }
};

// ---------------------------------------------------------------- layout and loading

TEST_F(CobID_Window, Grids_Are_Laid_Out_With_Their_Headers_Widths_And_Row_Height) {
    Show();
    // The client area; the window is as large where the screen has room.
    EXPECT_EQ(Control<QWidget>(*window, "Client")->size(), QSize(964, 337));
    EXPECT_EQ(Control<QTabWidget>(*window, "PageControl1")->currentWidget(),
              Control<QWidget>(*window, "TS_Device0"));
    EXPECT_EQ(Control<QLabel>(*window, "L_SW_Code")->text().toStdString(), SW_Code_Text);
    // Row number, original identifier and its kind, modified identifier and its kind, mnemonic;
    // 930 pixels together.
    const int widths[6] = {40, 120, 120, 120, 120, 410};
    for (QTableView* grid :
         {Control<QTableView>(*window, "sga1"), Control<QTableView>(*window, "sga2")}) {
        SCOPED_TRACE(grid->objectName().toStdString());
        EXPECT_EQ(grid->model()->rowCount(), 2048);
        EXPECT_EQ(grid->model()->columnCount(), 6);
        EXPECT_FALSE(grid->horizontalHeader()->isHidden());
        // First and last row are measured, so a height set for part of the rows would show.
        EXPECT_EQ(grid->rowHeight(0), 21);
        EXPECT_EQ(grid->rowHeight(2047), 21);
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(grid->columnWidth(c), widths[c]) << c;
        // The row number column cannot be dragged, the mnemonic column can.
        EXPECT_EQ(grid->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        EXPECT_EQ(grid->horizontalHeader()->sectionResizeMode(5), QHeaderView::Interactive);
        EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "1");
        EXPECT_EQ(grid->model()->index(2047, 0).data().toString(), "2048");
    }
    // The captions are two runs of six texts: 512 to 517 for the first grid, 518 to 523 for the
    // second.
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(Control<QTableView>(*window, "sga1")
                      ->model()
                      ->headerData(c, Qt::Horizontal)
                      .toString()
                      .toStdString(),
                  Txt(512 + c));
        EXPECT_EQ(Control<QTableView>(*window, "sga2")
                      ->model()
                      ->headerData(c, Qt::Horizontal)
                      .toString()
                      .toStdString(),
                  Txt(518 + c));
    }
    EXPECT_EQ(window->focusWidget(), Control<QTableView>(*window, "sga1"));
}

TEST_F(CobID_Window, Kind_Columns_Offer_Exactly_The_Two_Kinds) {
    Show();
    // The two kind columns, original and modified.
    for (int column : {2, 4}) {
        SCOPED_TRACE(column);
        // Model row 2 is row 3 of the table, which is read back below.
        const QModelIndex cell = Control<QTableView>(*window, "sga1")->model()->index(2, column);
        Control<QTableView>(*window, "sga1")->setCurrentIndex(cell);
        Control<QTableView>(*window, "sga1")->edit(cell);
        // An open editor is the index widget of its cell, so this gets hold of the list that
        // edit() has just opened.
        auto* list =
            qobject_cast<QComboBox*>(Control<QTableView>(*window, "sga1")->indexWidget(cell));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->itemText(0).toStdString(), Kind_11_Bits);
        EXPECT_EQ(list->itemText(1).toStdString(), Kind_29_Bits);
        EXPECT_FALSE(list->isEditable());
        list->setCurrentIndex(1);
        QTest::keyClick(list, Qt::Key_Return);
        QCoreApplication::processEvents(); // the grid commits after the key
        // Grid columns 2 and 4 are cells 1 and 3 of the row.
        EXPECT_EQ(Table(0).Row(3)[column - 1], Kind_29_Bits);
    }
    // The other columns take free text.
    const QModelIndex cell = Control<QTableView>(*window, "sga1")->model()->index(2, 5);
    Control<QTableView>(*window, "sga1")->setCurrentIndex(cell);
    Control<QTableView>(*window, "sga1")->edit(cell);
    auto* text = qobject_cast<QLineEdit*>(Control<QTableView>(*window, "sga1")->indexWidget(cell));
    ASSERT_NE(text, nullptr);
    QTest::keyClicks(text, "free <text>");
    QTest::keyClick(text, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(Table(0).Row(3)[Mnemonic], "free <text>");
}

TEST_F(CobID_Window, A_Kind_Typed_Otherwise_Stays_As_Typed_Unless_Another_Is_Picked) {
    Write_CobID_Xml(CobID_File, {{"1", " 2.0b 29BITS ", "", "", ""}}, {});
    Show();
    const QModelIndex cell = Control<QTableView>(*window, "sga1")->model()->index(0, 2);
    Control<QTableView>(*window, "sga1")->setCurrentIndex(cell);
    Control<QTableView>(*window, "sga1")->edit(cell);
    auto* list = qobject_cast<QComboBox*>(Control<QTableView>(*window, "sga1")->indexWidget(cell));
    ASSERT_NE(list, nullptr);
    // Matching ignores case and the blanks around the text.
    EXPECT_EQ(list->currentIndex(), 1); // recognised as the 29-bit kind
    QTest::keyClick(list, Qt::Key_Return);
    QCoreApplication::processEvents();
    // Return was pressed without another choice. The commit must then leave the cell alone;
    // writing the list's own spelling back would alter the user's text and count as an edit.
    EXPECT_EQ(Table(0).Row(1)[Type_CobID_Original], " 2.0b 29BITS ");
}

// Codes up to 32 around a kind are trimmed as a blank is: the list shows the
// kind, OK accepts the row and stores the cell as it was.
TEST_F(CobID_Window, A_Tab_Around_A_Kind_Still_Names_The_Kind) {
    const CobID_Row row{"0x1FFFFFFF", "2.0b 29bits\t", "5", "\r\n2.0a 11BITS\t", ""};
    // The second row has a tab for an identifier and a junk kind. Since the tab counts as blank,
    // the row is neither checked nor saved.
    Write_CobID_Xml(CobID_File, {row, {"\t", "junk", "", "", ""}}, {});
    Show();
    auto* grid = Control<QTableView>(*window, "sga1");
    const std::pair<int, int> kinds[] = {{2, 1}, {4, 0}}; // column, list index
    for (const auto& [column, index] : kinds) {
        SCOPED_TRACE(column);
        const QModelIndex cell = grid->model()->index(0, column);
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        auto* list = qobject_cast<QComboBox*>(grid->indexWidget(cell));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->currentIndex(), index);
        // Escape leaves the list without a commit, so the cells reach OK just as they were loaded.
        QTest::keyClick(list, Qt::Key_Escape);
        QCoreApplication::processEvents();
    }
    auto* ok = Control<QPushButton>(*window, "Btn_OK");
    Click(ok);
    // The message is built only when the check fails, so reading element 0 cannot run past an
    // empty list.
    EXPECT_TRUE(prompt.shown.empty()) << prompt.shown[0].text;
    // 0x1FFFFFFF is in range for 29 bits alone, so acceptance also shows that the check recognised
    // the kind despite its tab.
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(Saved_Rows(CobID_File, 0), Rows{row}); // the tab-only row is blank
}

TEST_F(CobID_Window, Each_Showing_Reloads_And_Cancel_Discards) {
    Write_CobID_Xml(CobID_File, Valid_Rows(3), {{"0x1FFFFFFF", Kind_29_Bits, "", "", "q\"<>&"}});
    Show();
    EXPECT_EQ(Shown(0, 3, 1), "2");
    EXPECT_EQ(Shown(0, 3, 5), "frame 3");
    EXPECT_EQ(Shown(1, 1, 1), "0x1FFFFFFF");
    EXPECT_EQ(Shown(1, 1, 5), "q\"<>&");
    EXPECT_TRUE(window->Data.Positive_Implementation);
    const std::string before = Read_Test_File(CobID_File);

    // Leaves the second page in front, so that the next showing has to return to the first.
    Control<QTabWidget>(*window, "PageControl1")->setCurrentIndex(1);
    // Overwrites the "0" of row 1 through the model, which is an unsaved edit.
    Control<QTableView>(*window, "sga1")
        ->model()
        ->setData(Control<QTableView>(*window, "sga1")->model()->index(0, 1), "999");
    Click(Control<QPushButton>(*window, "Btn_Cancel")); // Yes to giving up the edit
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_EQ(Read_Test_File(CobID_File), before);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, Txt(466));

    // Changed while the window is hidden: the next showing must read this file again as well as
    // the table file.
    Write_Test_File(ParGen_File, "<GeneralParameter><Positive>0</Positive></GeneralParameter>");
    Show();
    // The loaded value is back and the discarded "999" is gone.
    EXPECT_EQ(Shown(0, 1, 1), "0");
    EXPECT_EQ(Control<QTabWidget>(*window, "PageControl1")->currentIndex(), 0);
    EXPECT_FALSE(window->Data.Positive_Implementation);
}

// ---------------------------------------------------------------- row buttons

TEST_F(CobID_Window, Delete_Row_Asks_With_The_Row_Number) {
    Write_CobID_Xml(CobID_File, Valid_Rows(13), {});
    Show();
    // Checks the model's signals and indexes while rows move, and stops the program at the first
    // breach.
    QAbstractItemModelTester tester(Control<QTableView>(*window, "sga1")->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The current column is not the first on purpose: the button goes by the row alone.
    Go_To(0, 12, 3);
    // The answer has to be queued before the click, because the question is asked and answered
    // inside it.
    prompt.Next_Answer(false);
    Click(Control<QPushButton>(*window, "Btn_DelRow"));
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Question);
    EXPECT_EQ(prompt.shown[0].text, "Are you sure to delete the Row number 12");
    EXPECT_EQ(Shown(0, 12, 1), "11");

    Click(Control<QPushButton>(*window, "Btn_DelRow")); // Yes
    // Rows below the deleted one move up: row 12 now holds what was row 13, with identifier "12",
    // and row 13 is empty. Row 11 stays.
    EXPECT_EQ(Shown(0, 12, 1), "12");
    EXPECT_EQ(Shown(0, 12, 5), "frame 13");
    EXPECT_EQ(Shown(0, 13, 1), "");
    EXPECT_EQ(Shown(0, 11, 1), "10");
    EXPECT_EQ(Shown(0, 12, 0), "12"); // row numbers stay
}

TEST_F(CobID_Window, Insert_Row_Asks_Nothing_And_Empties_The_Current_Row) {
    Write_CobID_Xml(CobID_File, Valid_Rows(5), Valid_Rows(5));
    Show();
    Go_To(1, 2, 5);
    Click(Control<QPushButton>(*window, "Btn_InsRow"));
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(Shown(1, 2, 1), "");
    // The old rows 2 to 5 move down by one: identifier "1" goes from row 2 to row 3 and "4" from
    // row 5 to row 6.
    EXPECT_EQ(Shown(1, 3, 1), "1");
    EXPECT_EQ(Shown(1, 6, 1), "4");
    EXPECT_EQ(Control<QTableView>(*window, "sga2")->currentIndex().row(), 1);
    EXPECT_EQ(Shown(0, 2, 1), "1"); // the other page is untouched
}

TEST_F(CobID_Window, Table_Wide_Buttons_Ask_First_And_Act_On_The_Active_Page) {
    // One click per case on the second page. Row 1 and row 2048 are enough to tell the outcomes
    // apart: a filled table ends in "2047", a loaded one has nothing there, a cleared one has
    // nothing in row 1 either.
    struct Case {
        const char* what;
        const char* button;
        int question;
        bool yes;
        const char* row1; // cell 1 of row 1 of the second page afterwards
        const char* row2048;
    };
    const Case cases[] = {
        {"All CobID, No", "Btn_CompileAllCobID", 556, false, "0", ""},
        {"All CobID, Yes", "Btn_CompileAllCobID", 556, true, "0", "2047"},
        {"Cancel All, No", "Btn_CancelAllCobID", 555, false, "0", ""},
        {"Cancel All, Yes", "Btn_CancelAllCobID", 555, true, "", ""},
    };
    Write_CobID_Xml(CobID_File, Valid_Rows(4), Valid_Rows(4));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Showing the window reloads the file, so each case starts from the same four rows
        // whatever the one before did.
        Show();
        prompt.shown.clear();
        prompt.Next_Answer(c.yes);
        Go_To(1, 1);
        Click(Control<QPushButton>(*window, c.button));
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Question);
        EXPECT_EQ(prompt.shown[0].text, Txt(c.question));
        EXPECT_EQ(Shown(1, 1, 1), c.row1);
        EXPECT_EQ(Shown(1, 2048, 1), c.row2048);
        EXPECT_EQ(Shown(0, 4, 5), "frame 4"); // first page untouched
        // Hiding bypasses the question about unsaved changes, which closing the window would
        // raise.
        window->hide();
    }
    // After All CobID a row reads r - 1 twice, 11-bit both sides, no mnemonic.
    Show();
    Go_To(1, 1);
    Click(Control<QPushButton>(*window, "Btn_CompileAllCobID"));
    EXPECT_EQ(Table(1).Row(2048), (CobID_Row{"2047", Kind_11_Bits, "2047", Kind_11_Bits, ""}));
    // The loaded "frame 4" is gone: filling the table replaces mnemonics too.
    EXPECT_EQ(Shown(1, 4, 5), "");
}

TEST_F(CobID_Window, Paste_Needs_A_Copy_From_The_Same_Page_In_This_Showing) {
    Write_CobID_Xml(CobID_File, Valid_Rows(2), Valid_Rows(3));
    Show();
    Go_To(0, 2);
    Click(Control<QPushButton>(*window, "Btn_CopyRow"));
    EXPECT_TRUE(prompt.shown.empty());
    // The copy holds the five cells without the row number.
    EXPECT_EQ(Copied_Row,
              (std::vector<std::string>{"1", Kind_11_Bits, "102", Kind_11_Bits, "frame 2"}));

    // The refused paste comes first, while the copy of the first page is still valid; the error
    // must not use it up, as the next step shows.
    Go_To(1, 10); // the other page
    Click(Control<QPushButton>(*window, "Btn_PasteRow"));
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Error);
    EXPECT_EQ(prompt.shown[0].text, Txt(702));
    EXPECT_EQ(Shown(1, 10, 1), "");

    Go_To(0, 10); // the same page: pasted, and again elsewhere
    Click(Control<QPushButton>(*window, "Btn_PasteRow"));
    Go_To(0, 11);
    Click(Control<QPushButton>(*window, "Btn_PasteRow"));
    // Still the one error from before: pasting into empty rows asks nothing.
    EXPECT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(Shown(0, 10, 5), "frame 2");
    EXPECT_EQ(Shown(0, 11, 3), "102");

    // A new showing takes the permission away, though the copy is still held.
    window->hide();
    Show();
    Go_To(0, 12);
    Click(Control<QPushButton>(*window, "Btn_PasteRow"));
    ASSERT_EQ(prompt.shown.size(), 2u);
    EXPECT_EQ(prompt.shown[1].text, Txt(702));
    EXPECT_EQ(Shown(0, 12, 1), "");

    // Copy on the second page, paste there; the first page is refused now.
    Go_To(1, 3);
    // Copying here moves the permission to this page, so that one page at a time accepts a paste.
    Click(Control<QPushButton>(*window, "Btn_CopyRow"));
    Go_To(1, 20);
    Click(Control<QPushButton>(*window, "Btn_PasteRow"));
    EXPECT_EQ(Shown(1, 20, 5), "frame 3");
    Go_To(0, 20);
    Click(Control<QPushButton>(*window, "Btn_PasteRow"));
    ASSERT_EQ(prompt.shown.size(), 3u);
    EXPECT_EQ(prompt.shown[2].text, Txt(702));
}

TEST_F(CobID_Window, Paste_Over_A_Used_Row_Asks_First) {
    Write_CobID_Xml(CobID_File,
                    {{"7", Kind_11_Bits, "8", Kind_11_Bits, "src"}, {"", "", "", "", "note only"}},
                    {});
    Show();
    Go_To(0, 1);
    Click(Control<QPushButton>(*window, "Btn_CopyRow"));

    Go_To(0, 2); // only the mnemonic is filled: still asked
    // No leaves the row as it was; the copy stays usable for the next click.
    prompt.Next_Answer(false);
    Click(Control<QPushButton>(*window, "Btn_PasteRow"));
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Question);
    EXPECT_EQ(prompt.shown[0].text, Txt(700));
    EXPECT_EQ(Shown(0, 2, 5), "note only");
    Click(Control<QPushButton>(*window, "Btn_PasteRow")); // Yes
    EXPECT_EQ(Shown(0, 2, 5), "src");

    Go_To(0, 3); // empty row: no question
    Click(Control<QPushButton>(*window, "Btn_PasteRow"));
    // Two questions so far, both for row 2; the empty row added none.
    EXPECT_EQ(prompt.shown.size(), 2u);
    EXPECT_EQ(Shown(0, 3, 1), "7");
}

TEST_F(CobID_Window, Paste_Refuses_A_Copy_That_Is_Not_Five_Cells) {
    Show();
    Go_To(0, 1);
    Click(Control<QPushButton>(*window, "Btn_CopyRow")); // a blank row may be copied
    // Shortens the held copy behind the window's back. The permission from the click is still
    // there, so just the length can be the reason for the refusal.
    Copied_Row.pop_back();
    Go_To(0, 2);
    Click(Control<QPushButton>(*window, "Btn_PasteRow"));
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, Txt(701));
}

// ---------------------------------------------------------------- OK

TEST_F(CobID_Window, OK_Reports_The_First_Bad_Row_And_Saves_Nothing) {
    Rows first = Valid_Rows(9);
    // One past the largest 11-bit identifier, 2047.
    first[6][CobID_Original] = "2048";  // row 7
    first[8][Type_CobID_Original] = ""; // row 9: later, not reported
    Rows second = Valid_Rows(3);
    // Bad as well, but in the second table, which is checked after the first.
    second[2][CobID_Modify] = "";
    Write_CobID_Xml(CobID_File, first, second);
    const std::string before = Read_Test_File(CobID_File);
    Show();
    // Starting on the second page makes the jump back to the first visible.
    Go_To(1, 1);
    Click(Control<QPushButton>(*window, "Btn_OK"));
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Error);
    EXPECT_EQ(prompt.shown[0].text, "Error in row 7 [From Device 0 to Device 1]!! Original CobID "
                                    "must be between 0 and 2047");
    EXPECT_TRUE(window->isVisible());
    // Both tables are checked before anything is written, so a bad row leaves the file byte for
    // byte as it was.
    EXPECT_EQ(Read_Test_File(CobID_File), before);
    // The cursor waits on the row to correct.
    EXPECT_EQ(Control<QTabWidget>(*window, "PageControl1")->currentIndex(), 0);
    EXPECT_EQ(Control<QTableView>(*window, "sga1")->currentIndex().row(), 6);

    // Once the first table passes, the second table's row is reported on its page.
    Control<QTableView>(*window, "sga1")
        ->model()
        ->setData(Control<QTableView>(*window, "sga1")->model()->index(6, 1), "6");
    // Row 9 would be the next failure of the first table; both have to be mended before the second
    // table gets its turn.
    Control<QTableView>(*window, "sga1")
        ->model()
        ->setData(Control<QTableView>(*window, "sga1")->model()->index(8, 2), To_Q(Kind_11_Bits));
    Click(Control<QPushButton>(*window, "Btn_OK"));
    ASSERT_EQ(prompt.shown.size(), 2u);
    // Row 3 of the second table has a kind but no modified identifier.
    EXPECT_EQ(prompt.shown[1].text, "Error in row 3" + Txt(553));
    EXPECT_EQ(Control<QTabWidget>(*window, "PageControl1")->currentIndex(), 1);
    EXPECT_EQ(Control<QTableView>(*window, "sga2")->currentIndex().row(), 2);
    EXPECT_EQ(Read_Test_File(CobID_File), before);
}

TEST_F(CobID_Window, OK_Writes_Both_Tables_And_Closes) {
    // The mnemonic holds characters that XML has to escape, so the round trip covers them too.
    Rows second = {{"0x7FF", Kind_11_Bits, "0x1A", Kind_29_Bits, "<a & b>"}};
    Write_CobID_Xml(CobID_File, Valid_Rows(2), second);
    Show();
    Go_To(0, 3, 1);
    Control<QTableView>(*window, "sga1")->setFocus();
    Type("77");
    // Moving to another cell closes the editor that typing has opened and commits the "77".
    Go_To(0, 3, 2);
    Control<QTableView>(*window, "sga1")
        ->model()
        ->setData(Control<QTableView>(*window, "sga1")->model()->index(2, 2), To_Q(Kind_11_Bits));
    Control<QTableView>(*window, "sga1")
        ->model()
        ->setData(Control<QTableView>(*window, "sga1")->model()->index(2, 3), "78");
    Control<QTableView>(*window, "sga1")
        ->model()
        ->setData(Control<QTableView>(*window, "sga1")->model()->index(2, 4), To_Q(Kind_11_Bits));
    Click(Control<QPushButton>(*window, "Btn_OK"));
    EXPECT_TRUE(prompt.shown.empty()) << prompt.shown[0].text;
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Accepted);
    // The loaded rows plus the one entered in row 3; the empty rest of the 2048 rows is not
    // written.
    Rows first = Valid_Rows(2);
    first.push_back({"77", Kind_11_Bits, "78", Kind_11_Bits, ""});
    EXPECT_EQ(Saved_Rows(CobID_File, 0), first);
    EXPECT_EQ(Saved_Rows(CobID_File, 1), second);
}

TEST_F(CobID_Window, OK_With_Blank_Tables_Writes_Both_Empty_Elements) {
    Show();
    Click(Control<QPushButton>(*window, "Btn_OK"));
    EXPECT_TRUE(prompt.shown.empty());
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(CobID_File.c_str()));
    const pugi::xml_node root = doc.first_child();
    EXPECT_STREQ(root.name(), "CobID_Access");
    EXPECT_TRUE(root.child("Device0_to_Device1"));
    EXPECT_TRUE(root.child("Device1_to_Device0"));
    // Both elements must be there even without rows, because a file that lacks a direction is
    // refused as a reading error.
    EXPECT_FALSE(root.child("Device0_to_Device1").first_child());
    EXPECT_FALSE(root.child("Device1_to_Device0").first_child());
}

TEST_F(CobID_Window, Negative_Implementation_Leaves_The_Modify_Cells_Unchecked) {
    // This setting turns Positive_Implementation off, and with it the check of the modified
    // identifier and its kind. With the setting on, an empty modified identifier stops OK.
    Write_Test_File(ParGen_File, "<GeneralParameter><Positive>0</Positive></GeneralParameter>");
    Write_CobID_Xml(CobID_File, {{"5", Kind_11_Bits, "", "", ""}}, {});
    Show();
    Click(Control<QPushButton>(*window, "Btn_OK"));
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

// ---------------------------------------------------------------- file errors

TEST_F(CobID_Window, After_A_Reading_Error_OK_Repeats_It_And_Keeps_The_Files) {
    struct Case {
        const char* what;
        const char* pargen; // nullptr: no file
        const char* cobid;
    };
    // Each case breaks one thing: the table file's syntax, its second direction, or the parameter
    // file beside a sound table file.
    const Case cases[] = {
        {"CobID file not well-formed", nullptr,
         "<CobID_Access><Device0_to_Device1><row CobID_Original=\"1\"/>"},
        {"second direction missing", nullptr,
         "<CobID_Access><Device0_to_Device1><row CobID_Original=\"1\" "
         "Type_CobID_Original=\"2.0A 11bits\" CobID_Modify=\"1\" Type_CobID_Modify=\"2.0A "
         "11bits\"/></Device0_to_Device1></CobID_Access>"},
        {"ParGen file not well-formed", "<GeneralParameter><Positive>",
         "<CobID_Access><Device0_to_Device1><row CobID_Original=\"1\"/></Device0_to_Device1>"
         "<Device1_to_Device0/></CobID_Access>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes what an earlier case has written; for a file that is not there this does
        // nothing.
        fs::remove(ParGen_File);
        if (c.pargen)
            Write_Test_File(ParGen_File, c.pargen);
        Write_Test_File(CobID_File, c.cobid);
        prompt.shown.clear();
        Show();
        EXPECT_TRUE(window->isVisible());
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Error);
        EXPECT_FALSE(prompt.shown[0].text.empty());

        Click(Control<QPushButton>(*window, "Btn_OK"));
        ASSERT_EQ(prompt.shown.size(), 2u);
        // OK repeats the loading error instead of checking the tables. Saving at this point would
        // overwrite a file that was never read in full.
        EXPECT_EQ(prompt.shown[1].text, prompt.shown[0].text);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(Read_Test_File(CobID_File), c.cobid);
        // No cell was changed, so Cancel closes without a question.
        Click(Control<QPushButton>(*window, "Btn_Cancel"));
        EXPECT_FALSE(window->isVisible());
    }
    // A good file again: no error, and OK saves.
    fs::remove(ParGen_File);
    // The error belongs to one showing: after a good load OK works again.
    Write_CobID_Xml(CobID_File, Valid_Rows(1), {});
    prompt.shown.clear();
    Show();
    Click(Control<QPushButton>(*window, "Btn_OK"));
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

TEST_F(CobID_Window, A_Write_Error_Is_Reported_And_The_Window_Stays_Open) {
    Show();
    // An edit to look for after the failure.
    Control<QTableView>(*window, "sga1")
        ->model()
        ->setData(Control<QTableView>(*window, "sga1")->model()->index(0, 5), "kept");
    // With the project's directory gone the save has nowhere to write to and must fail.
    fs::remove_all(Project_Dir);
    Click(Control<QPushButton>(*window, "Btn_OK"));
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Error);
    EXPECT_NE(prompt.shown[0].text.find("CobID_Access.xml"), std::string::npos)
        << prompt.shown[0].text;
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Shown(0, 1, 5), "kept");
}

// ---------------------------------------------------------------- keys, hints, sizing

TEST_F(CobID_Window, Enter_Jumps_To_The_Next_Field_On_Both_Grids) {
    struct Case {
        int row, column, to_row, to_column;
    };
    // The jump goes to the next cell, from the mnemonic to column 1 of the next row, and from the
    // last cell of the table back to the first.
    const Case cases[] = {{7, 5, 8, 1}, {3, 2, 3, 3}, {2048, 5, 1, 1}, {1, 1, 1, 2}};
    Jump_Field_Enabled = true;
    Show();
    for (int page = 0; page < 2; ++page) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(page) + ": " + std::to_string(c.row) + "," +
                         std::to_string(c.column));
            Go_To(page, c.row, c.column);
            QTableView* grid = window->Active_Grid();
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_Return);
            // The model's row counts from 0 and is shifted to match the cases; the column needs no
            // shift.
            EXPECT_EQ(grid->currentIndex().row() + 1, c.to_row);
            EXPECT_EQ(grid->currentIndex().column(), c.to_column);
        }
    }
    // None of the Returns reached the OK button, which would have closed the window.
    EXPECT_TRUE(window->isVisible());
}

TEST_F(CobID_Window, Enter_While_Editing_Keeps_The_Text_And_Jumps) {
    Jump_Field_Enabled = true;
    Show();
    Go_To(0, 7, 5);
    Control<QTableView>(*window, "sga1")->setFocus();
    Type("door"); // typing opens the editor
    QWidget* editor = QApplication::focusWidget();
    // Makes sure an editor took the focus, so that the Return below goes through it and not
    // straight to the grid.
    ASSERT_NE(editor, Control<QTableView>(*window, "sga1"));
    QTest::keyClick(editor, Qt::Key_Return);
    // No events are run in between: with the jump on, the text must be in the table by the time
    // the key press returns.
    EXPECT_EQ(Table(0).Row(7)[Mnemonic], "door");
    EXPECT_EQ(Control<QTableView>(*window, "sga1")->currentIndex(),
              Control<QTableView>(*window, "sga1")->model()->index(7, 1));
}

TEST_F(CobID_Window, Without_The_Jump_Enter_Moves_Nothing_And_Does_Not_Close) {
    Show();
    Go_To(1, 7, 5);
    Control<QTableView>(*window, "sga2")->setFocus();
    QTest::keyClick(Control<QTableView>(*window, "sga2"), Qt::Key_Return);
    // Model row 6 is row 7, the cell the test started from.
    EXPECT_EQ(Control<QTableView>(*window, "sga2")->currentIndex(),
              Control<QTableView>(*window, "sga2")->model()->index(6, 5));
    EXPECT_TRUE(window->isVisible());
    // A file on disk would mean that Return had pressed OK.
    EXPECT_FALSE(File_Exists(CobID_File));
}

TEST_F(CobID_Window, Header_Hints_Come_From_The_Hint_Lists) {
    Show();
    // The hints are two runs of five texts: 532 to 536 for the first grid, 537 to 541 for the
    // second. The row number column has none.
    for (int c = 1; c <= 5; ++c) {
        EXPECT_EQ(window->sga2GridHint(Control<QTableView>(*window, "sga1"), c).toStdString(),
                  Txt(531 + c));
        EXPECT_EQ(window->sga2GridHint(Control<QTableView>(*window, "sga2"), c).toStdString(),
                  Txt(536 + c));
    }
    EXPECT_TRUE(window->sga2GridHint(Control<QTableView>(*window, "sga1"), 0).isEmpty());

    // Resting the mouse on a header shows its hint, also after a change of language.
    Lang_Table[539] = "new hint";
    // Text 539 is the hint for column 3 of the second grid (536 + 3). Set_Lang has to rebuild the
    // hint lists before the new text can show.
    window->Set_Lang();
    Control<QTabWidget>(*window, "PageControl1")->setCurrentIndex(1);
    QHeaderView* header = Control<QTableView>(*window, "sga2")->horizontalHeader();
    // A point ten pixels into section 3, in the coordinates of the header's viewport.
    const QPoint at(header->sectionViewportPosition(3) + 10, header->height() / 2);
    QHelpEvent help(QEvent::ToolTip, at, header->viewport()->mapToGlobal(at));
    // The tool tip event is sent directly, so the test does not depend on where the mouse rests or
    // on the hover delay.
    QApplication::sendEvent(header->viewport(), &help);
    EXPECT_EQ(QToolTip::text(), "new hint");
    EXPECT_TRUE(QToolTip::isVisible());
    // Ten pixels from the left is inside the row number column, which is 40 wide and has no hint.
    const QPoint on_n(10, header->height() / 2);
    QHelpEvent none(QEvent::ToolTip, on_n, header->viewport()->mapToGlobal(on_n));
    QApplication::sendEvent(header->viewport(), &none);
    // Qt may hide a tool tip with a delay, so its disappearance is awaited.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
}

TEST_F(CobID_Window, Double_Click_On_A_Header_Sizes_The_Column_When_Allowed) {
    // A mnemonic of one letter, so that fitting the column to its content must make it narrower
    // than 410.
    Write_CobID_Xml(CobID_File, {{"1", "", "", "", "x"}}, {});
    for (bool allowed : {false, true}) {
        SCOPED_TRACE(allowed);
        Auto_Size_Enabled = allowed;
        Show();
        QHeaderView* header = Control<QTableView>(*window, "sga1")->horizontalHeader();
        // Both rounds start from the same width, which the unsized case must keep.
        header->resizeSection(5, 410);
        const QPoint at(header->sectionViewportPosition(5) + 100, header->height() / 2);
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        if (allowed)
            EXPECT_LT(Control<QTableView>(*window, "sga1")->columnWidth(5), 410);
        else
            EXPECT_EQ(Control<QTableView>(*window, "sga1")->columnWidth(5), 410);
        // A double click below the header sizes nothing.
        Control<QTableView>(*window, "sga1")->setColumnWidth(4, 120);
        window->sga1DblClickCell(Control<QTableView>(*window, "sga1"), 1, 4);
        EXPECT_EQ(Control<QTableView>(*window, "sga1")->columnWidth(4), 120);
        window->hide();
    }
}

// ---------------------------------------------------------------- texts

TEST_F(CobID_Window, Set_Lang_Takes_Every_Text_From_The_Table) {
    // Gives each number its own text, such as "T504" for 504, so a text taken from the wrong place
    // shows up by its number.
    for (int n = 500; n <= 541; ++n)
        Lang_Table[n] = "T" + std::to_string(n);
    window->Set_Lang();
    const auto T = [](int n) { return QString::fromStdString("T" + std::to_string(n)); };
    EXPECT_EQ(window->windowTitle(), T(500));
    EXPECT_EQ(Control<QLabel>(*window, "L_SW_Desc")->text(), T(501));
    EXPECT_EQ(Control<QTabWidget>(*window, "PageControl1")->tabText(0), T(502));
    EXPECT_EQ(Control<QTabWidget>(*window, "PageControl1")->tabText(1), T(503));
    // The order matters: button i takes caption 504 + i and tool tip 524 + i. Btn_DelRow, at 2,
    // has T506 and T526.
    const char* buttons[8] = {
        "Btn_OK",      "Btn_Cancel",   "Btn_DelRow",          "Btn_InsRow",
        "Btn_CopyRow", "Btn_PasteRow", "Btn_CompileAllCobID", "Btn_CancelAllCobID"};
    for (int i = 0; i < 8; ++i) {
        auto* b = Control<QPushButton>(*window, buttons[i]);
        EXPECT_EQ(b->text(), T(504 + i)) << buttons[i];
        EXPECT_EQ(b->toolTip(), T(524 + i)) << buttons[i];
    }
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(
            Control<QTableView>(*window, "sga1")->model()->headerData(c, Qt::Horizontal).toString(),
            T(512 + c));
        EXPECT_EQ(
            Control<QTableView>(*window, "sga2")->model()->headerData(c, Qt::Horizontal).toString(),
            T(518 + c));
    }
    QStringList d0, d1;
    for (int i = 0; i < 5; ++i) {
        d0 << T(532 + i);
        d1 << T(537 + i);
    }
    EXPECT_EQ(window->Hint_D0_D1, d0);
    EXPECT_EQ(window->Hint_D1_D0, d1);
    // A second run on the same table must leave five hints, not ten.
    window->Set_Lang(); // rebuilt, not appended
    EXPECT_EQ(window->Hint_D0_D1, d0);
}

// ---------------------------------------------------------------- unsaved edits

class CobID_Window_Keys : public CobID_Window {
protected:
    QTableView* Grid(const char* name) const { return Control<QTableView>(*window, name); }
    QPushButton* Button(const char* name) const { return Control<QPushButton>(*window, name); }
    // Keys go to the window's focused control, as a user's would.
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) const {
        // The window's own focus widget is asked for, not the application's, so the key finds its
        // target even when the window is not the active one.
        QTest::keyClick(window->focusWidget(), static_cast<Qt::Key>(key), mods);
    }
    void Keys(const char* keys) const {
        // Looked up for each character, as the first one opens an editor that takes the focus.
        for (const char* k = keys; *k; ++k)
            QTest::keyClick(window->focusWidget(), *k);
    }
    // Types into the current cell of a grid and commits with Enter (the jump is off).
    void Type_Cell(QTableView* grid, int r, int c, const char* text) const {
        // Making the cell current and focusing the grid come first; the keys would otherwise go to
        // whichever control had the focus.
        grid->setCurrentIndex(grid->model()->index(r - 1, c));
        grid->setFocus();
        Keys(text);
        Key(Qt::Key_Return);
        QCoreApplication::processEvents(); // the grid commits after the key
    }
};

TEST_F(CobID_Window_Keys, Cancel_Escape_And_The_Close_Box_Ask_Before_Dropping_Edits) {
    struct Case {
        const char* what;
        std::function<void()> close;
    };
    // Three ways out of the window that must all behave alike; each goes through the same steps
    // below.
    const Case cases[] = {
        {"Cancel", [this] { Click(Button("Btn_Cancel")); }},
        {"Escape", [this] { Key(Qt::Key_Escape); }},
        {"close box", [this] { window->close(); }},
    };
    Write_CobID_Xml(CobID_File, Valid_Rows(2), Valid_Rows(1));
    const std::string before = Read_Test_File(CobID_File);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Nothing changed: closes at once.
        prompt.shown.clear();
        Show();
        c.close();
        EXPECT_FALSE(window->isVisible());
        EXPECT_TRUE(prompt.shown.empty());

        // A typed identifier on the second page: No keeps the window and the edit.
        Show();
        Control<QTabWidget>(*window, "PageControl1")->setCurrentIndex(1);
        Type_Cell(Grid("sga2"), 5, 1, "42");
        // Without a committed edit the question would rightly stay away, so this is made sure of
        // first.
        ASSERT_EQ(Table(1).Row(5)[CobID_Original], "42");
        prompt.Next_Answer(false);
        c.close();
        EXPECT_TRUE(window->isVisible());
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Question);
        EXPECT_EQ(prompt.shown[0].text, "Do you want to exit without saving changes?");
        EXPECT_EQ(Shown(1, 5, 1), "42");

        // Yes gives the edit up: closed as cancelled, the file untouched.
        Grid("sga2")->setFocus();
        // The edit survived the first answer, so the second attempt asks again; two questions in
        // all.
        prompt.Next_Answer(true);
        c.close();
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(window->result(), QDialog::Rejected);
        EXPECT_EQ(prompt.shown.size(), 2u);
        EXPECT_EQ(Read_Test_File(CobID_File), before);
    }
}

TEST_F(CobID_Window_Keys, Row_Buttons_And_Open_Editors_Count_As_Edits_And_Undone_Ones_Do_Not) {
    Write_CobID_Xml(CobID_File, Valid_Rows(3), {});
    struct Case {
        const char* what;
        std::function<void()> act;
        bool asks;
    };
    // Each action is followed by Cancel, and whether a question came tells if it counted as an
    // edit.
    const Case cases[] = {
        {"Insert Row", [this] { Click(Button("Btn_InsRow")); }, true},
        {"text still in an open editor",
         [this] {
             Go_To(0, 9, 5);
             Grid("sga1")->setFocus();
             // No Return is sent: the text is still in the editor when Cancel is clicked, and must
             // not be lost unasked.
             Keys("note");
         },
         true},
        {"a cell changed and changed back",
         [this] {
             Type_Cell(Grid("sga1"), 2, 1, "77");
             // Row 2 was loaded with "1", so the tables equal the file again. What counts is the
             // content, not that something was typed.
             Type_Cell(Grid("sga1"), 2, 1, "1");
         },
         false},
        {"Copy Row", [this] { Click(Button("Btn_CopyRow")); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompt.shown.clear();
        Show();
        c.act();
        Click(Button("Btn_Cancel"));
        // Closed in all cases, since the prompt answers Yes when it is asked.
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(prompt.shown.size(), c.asks ? 1u : 0u);
    }
}

TEST_F(CobID_Window_Keys, Escape_In_A_Cell_Editor_Only_Leaves_The_Editor) {
    Write_CobID_Xml(CobID_File, Valid_Rows(1), {});
    Show();
    QTableView* grid = Grid("sga1");
    Go_To(0, 4, 3);
    grid->setFocus();
    Keys("99");
    ASSERT_NE(window->focusWidget(), grid) << "typing opens the cell's editor";
    // The first Escape belongs to the editor: it drops the "99" and gives the focus back to the
    // grid, and must not reach the window.
    Key(Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(Shown(0, 4, 3), "");
    EXPECT_EQ(window->focusWidget(), grid);

    // The same for the drop-down list of a kind cell.
    Go_To(0, 1, 2);
    grid->edit(grid->currentIndex());
    ASSERT_NE(grid->indexWidget(grid->currentIndex()), nullptr);
    // The list gets the focus explicitly, because Key sends to whatever the window has focused.
    grid->indexWidget(grid->currentIndex())->setFocus();
    Key(Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    // The list is gone while the window stays, so the Escape was used up by the editor.
    EXPECT_EQ(grid->indexWidget(grid->currentIndex()), nullptr);

    // With nothing changed the next Escape closes without a question.
    Key(Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(prompt.shown.empty());
}

// ---------------------------------------------------------------- orientation

TEST_F(CobID_Window_Keys, Each_Showing_Opens_At_Row_One_On_The_First_Cell) {
    // Full tables, so that both grids can be scrolled far down.
    Write_CobID_Xml(CobID_File, Valid_Rows(2048), Valid_Rows(2048));
    Show();
    // Scrolls both grids and ends with the first page in front.
    for (int page : {1, 0}) {
        Go_To(page, 2040, 4);
        window->Active_Grid()->scrollTo(window->Active_Grid()->currentIndex());
    }
    // The position must have changed, or the check after the next showing would prove nothing.
    ASSERT_GT(Grid("sga1")->verticalScrollBar()->value(), 0);
    window->hide();
    Show();
    EXPECT_EQ(Control<QTabWidget>(*window, "PageControl1")->currentIndex(), 0);
    for (const char* name : {"sga1", "sga2"}) {
        SCOPED_TRACE(name);
        QTableView* grid = Grid(name);
        EXPECT_EQ(grid->currentIndex(), grid->model()->index(0, 1));
        EXPECT_EQ(grid->verticalScrollBar()->value(), 0);
    }
    EXPECT_EQ(window->focusWidget(), Grid("sga1"));
    // rowAt takes a height in pixels: the row just below the top edge is model row 0.
    EXPECT_EQ(Grid("sga1")->rowAt(1), 0) << "row 1 is the first row shown";
}

TEST_F(CobID_Window_Keys, The_Count_Of_Used_Rows_Follows_The_Active_Table) {
    Rows first = Valid_Rows(12);
    // A kind and a note without an identifier do not make a row used, so the count stays 12.
    first.push_back({"", Kind_11_Bits, "", "", "only a note"}); // blank: not counted
    Write_CobID_Xml(CobID_File, first, Valid_Rows(3));
    Show();
    QLabel* used = Control<QLabel>(*window, "L_Used_Rows");
    EXPECT_TRUE(used->isVisible());
    EXPECT_EQ(used->text(), "12 of 2048 rows used");
    Control<QTabWidget>(*window, "PageControl1")->setCurrentIndex(1);
    EXPECT_EQ(used->text(), "3 of 2048 rows used");
    // A row far below the others counts like any other; the rows need not be adjacent.
    Type_Cell(Grid("sga2"), 100, 1, "5");
    EXPECT_EQ(used->text(), "4 of 2048 rows used");
    Click(Button("Btn_CancelAllCobID"));
    EXPECT_EQ(used->text(), "0 of 2048 rows used");
    Click(Button("Btn_CompileAllCobID"));
    EXPECT_EQ(used->text(), "2048 of 2048 rows used");
    // The first table was not touched by the buttons, and the label has to follow the page as well
    // as the edits.
    Control<QTabWidget>(*window, "PageControl1")->setCurrentIndex(0);
    EXPECT_EQ(used->text(), "12 of 2048 rows used");
    // The title line stays where it was.
    EXPECT_EQ(Control<QLabel>(*window, "L_SW_Desc")->geometry(), QRect(16, 42, 932, 18));
}

TEST_F(CobID_Window_Keys, The_Mnemonic_Column_Takes_The_Width_The_Window_Gains) {
    Show();
    // 300 pixels wider than the normal 964, all of which go to the mnemonic column: 410 + 300 =
    // 710.
    window->resize(1264, 437);
    for (const char* name : {"sga1", "sga2"}) {
        SCOPED_TRACE(name);
        QTableView* grid = Grid(name);
        EXPECT_EQ(grid->columnWidth(5), 710);
        for (int c = 1; c < 5; ++c)
            EXPECT_EQ(grid->columnWidth(c), 120) << c;
        EXPECT_EQ(grid->columnWidth(0), 40);
    }
    // Shrinking must take back exactly what was gained.
    window->resize(964, 337);
    EXPECT_EQ(Grid("sga1")->columnWidth(5), 410);
    EXPECT_EQ(Grid("sga2")->columnWidth(5), 410);
}

// ---------------------------------------------------------------- keyboard

TEST_F(CobID_Window_Keys, Ctrl_Page_Keys_Switch_Between_The_Tables) {
    Show();
    ASSERT_EQ(window->focusWidget(), Grid("sga1"));
    Key(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(Control<QTabWidget>(*window, "PageControl1")->currentIndex(), 1);
    EXPECT_EQ(window->focusWidget(), Grid("sga2"));
    // The key is taken before the grid sees it, for the grid would move its current cell by a
    // page.
    EXPECT_EQ(Grid("sga2")->currentIndex(), Grid("sga2")->model()->index(0, 1))
        << "not a page down inside the grid";
    Key(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(Control<QTabWidget>(*window, "PageControl1")->currentIndex(), 0);
    EXPECT_EQ(window->focusWidget(), Grid("sga1"));
    EXPECT_EQ(Grid("sga1")->currentIndex().row(), 0);
    // From the button bar as well.
    Button("Btn_InsRow")->setFocus();
    Key(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(Control<QTabWidget>(*window, "PageControl1")->currentIndex(), 1);
    EXPECT_EQ(window->focusWidget(), Grid("sga2"));
}

TEST_F(CobID_Window_Keys, Ctrl_Tab_Moves_Out_Of_The_Grid_To_The_Buttons_And_Back) {
    Show();
    Go_To(0, 30, 3);
    QTableView* grid = Grid("sga1");
    grid->setFocus();
    // Plain Tab walks through the cells, so Ctrl+Tab is the short way out; it leads to the first
    // button.
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(window->focusWidget(), Button("Btn_OK"));
    Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(window->focusWidget(), grid);
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(29, 3)) << "the cell is kept";
    // Backwards from the grid comes the last button, and forwards from there the grid again: the
    // order forms a ring.
    Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(window->focusWidget(), Button("Btn_CancelAllCobID"));
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(window->focusWidget(), grid);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(CobID_Window_Keys, Tab_Leaves_The_Grid_At_Either_End_Instead_Of_Wrapping) {
    Show();
    QTableView* grid = Grid("sga1");
    struct Case {
        const char* what;
        int row, column;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int to_row, to_column; // 0: the focus left the grid
    };
    // Shift+Tab is tried in both forms it can arrive in, as Backtab and as Tab with the shift key.
    // The other cases fix the two ends of the table and the steps between rows.
    const Case cases[] = {
        {"Shift+Tab on the first cell", 1, 1, Qt::Key_Backtab, Qt::ShiftModifier, 0, 0},
        {"Shift+Tab as a tab with shift", 1, 1, Qt::Key_Tab, Qt::ShiftModifier, 0, 0},
        {"Tab on the last cell", 2048, 5, Qt::Key_Tab, Qt::NoModifier, 0, 0},
        {"Tab inside a row", 1, 1, Qt::Key_Tab, Qt::NoModifier, 1, 2},
        {"Tab at the end of a row", 7, 5, Qt::Key_Tab, Qt::NoModifier, 8, 1},
        {"Shift+Tab at the start of a row", 8, 1, Qt::Key_Backtab, Qt::ShiftModifier, 7, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Go_To(0, c.row, c.column);
        grid->setFocus();
        Key(c.key, c.mods);
        // Row 0 in a case stands for leaving the grid, as real rows start at 1. The current cell
        // must then stay where it was.
        if (c.to_row == 0) {
            EXPECT_NE(window->focusWidget(), grid);
            EXPECT_EQ(grid->currentIndex(), grid->model()->index(c.row - 1, c.column))
                << "no wrap to the other end";
        } else {
            EXPECT_EQ(window->focusWidget(), grid);
            EXPECT_EQ(grid->currentIndex(), grid->model()->index(c.to_row - 1, c.to_column));
        }
    }
}

TEST_F(CobID_Window_Keys, A_Failed_Check_Puts_The_Focus_On_The_Failing_Cell) {
    struct Case {
        const char* what;
        int direction; // table holding the bad row
        CobID_Row bad;
        int column; // grid column of the failing cell
    };
    const std::string k11 = Kind_11_Bits, k29 = Kind_29_Bits;
    // One bad row per check. 2048 and 0x20000000 are each one past the largest value of their
    // kind, and "5000" without a kind is reported for the kind in column 2, not for its range.
    const Case cases[] = {
        {"original kind", 0, {"5000", "", "1", k11, ""}, 2},
        {"original 11-bit range", 0, {"2048", k11, "1", k11, ""}, 1},
        {"original 29-bit range", 1, {"0x20000000", k29, "1", k11, ""}, 1},
        {"modify kind", 1, {"1", k11, "1", "junk", ""}, 4},
        {"modify 11-bit range", 0, {"1", k11, "-1", k11, ""}, 3},
        {"modify 29-bit range", 1, {"1", k11, "0x20000000", k29, ""}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rows rows = Valid_Rows(6);
        rows.push_back(c.bad); // row 7
        // The bad row goes into the table of the case as row 7; the other table gets two good
        // rows, so nothing else can stop OK.
        Write_CobID_Xml(CobID_File, c.direction == 0 ? rows : Valid_Rows(2),
                        c.direction == 1 ? rows : Valid_Rows(2));
        prompt.shown.clear();
        Show();
        // The focus starts on the button, so finding it on the grid afterwards shows that the
        // failed check moved it.
        Button("Btn_OK")->setFocus();
        Click(Button("Btn_OK"));
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Error);
        QTableView* grid = Grid(c.direction == 0 ? "sga1" : "sga2");
        EXPECT_EQ(Control<QTabWidget>(*window, "PageControl1")->currentIndex(), c.direction);
        // Model row 6 is row 7, and the column must be that of the failing cell, not just the
        // first of the row.
        EXPECT_EQ(grid->currentIndex(), grid->model()->index(6, c.column));
        EXPECT_EQ(window->focusWidget(), grid);
        window->hide();
    }
}

} // namespace
