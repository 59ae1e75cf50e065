// The route tester of the CobID window: the tables as they stand, edits not
// yet saved included, compiled in memory and routed in both directions.
#include "core/base/UComon.h"
#include "gui/cobid/UCobIDAccess.h"
#include "gui/cobid/URoute_Tester.h"
#include "support/Find_Control.h"
#include "support/Image_Fixture.h"
#include "support/Session_Test.h"
#include "support/Window_Test.h"

#include <gmock/gmock.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using ::testing::HasSubstr;

namespace {

// The two kinds as the grid cells spell them. The tester repeats the same text in its answers, so
// "crosses as 0x457 (2.0A 11bits)" ends in this string.
const std::string A = "2.0A 11bits";
const std::string B = "2.0B 29bits";

class Route_Tester : public Window_Test<TFCobIDAccess> {
protected:
    // Call it before Show(), so that the window opens on these tables. The first grid gets 0x123
    // rewritten to 0x456 and 0x124 rewritten to itself, the second gets 0x7FF rewritten to the
    // 29-bit 0x1ABCDEF0. With two rows in sga1, row 3 is its first free row, which the tests below
    // fill in.
    void Files(bool positive) {
        Write_Test_File(ParGen_File, ParGen_Document(std::string("<Positive>") +
                                                     (positive ? "1" : "0") + "</Positive>"));
        Write_Test_File(CobID_File,
                        CobID_Document(Row("0x123", A, "0x456", A) + Row("0x124", A, "0x124", A),
                                       Row("0x7FF", A, "0x1ABCDEF0", B)));
    }
    // Sets a cell of a grid as an edit would, without saving.
    void Edit(const char* grid, int row, int column, const char* text) {
        // Rows are counted from 1 by the callers and from 0 by the model; columns go through
        // unchanged: 1 identifier, 2 its kind, 3 new identifier, 4 new kind.
        QAbstractItemModel* model = Control<QTableView>(*window, grid)->model();
        ASSERT_TRUE(model->setData(model->index(row - 1, column), QString(text)));
    }
    // Opens the tester through the grids' context menu action.
    TFRoute_Tester* Open() {
        // Triggering the action needs no menu on the screen. The tester is looked up by name under
        // the window, so it must be a child of it.
        Control<QAction>(*window, "A_Route")->trigger();
        return Control<TFRoute_Tester>(*window, "FRoute_Tester");
    }
    // The two routes shown for an identifier typed with its kind.
    std::pair<std::string, std::string> Route(TFRoute_Tester* tester, const char* id, bool is_29) {
        // The labels are read straight after the input, so the tester has to answer within the
        // typing and the change of kind. When the kind is the same as in the case before, the
        // index does not change and the typing alone must have renewed the routes.
        auto* field = Control<QLineEdit>(*tester, "E_Route_Id");
        field->clear();
        QTest::keyClicks(field, id);
        Control<QComboBox>(*tester, "CB_Route_Kind")->setCurrentIndex(is_29 ? 1 : 0);
        return {Control<QLabel>(*tester, "L_Route_D0")->text().toStdString(),
                Control<QLabel>(*tester, "L_Route_D1")->text().toStdString()};
    }
};

// The kind belongs to the identifier: 0x123 with 11 bits and 0x123 with 29 bits are two different
// entries with different routes.
struct Route_Case {
    const char* id;
    bool is_29;
    const char* d0;
    const char* d1;
};

TEST_F(Route_Tester, Routes_The_Unsaved_Tables_In_Positive_Implementation) {
    Files(true);
    Show();
    const std::string saved = Read_Test_File(CobID_File);
    Edit("sga1", 1, 3, "0x457");      // row 1 now rewrites 0x123 to 0x457
    Edit("sga1", 3, 1, "0x1ABCDEF0"); // a new row, typed but not saved
    Edit("sga1", 3, 2, B.c_str());
    TFRoute_Tester* tester = Open();
    ASSERT_TRUE(tester->isVisible());
    EXPECT_EQ(tester->focusWidget(), Control<QLineEdit>(*tester, "E_Route_Id"));
    EXPECT_THAT(Control<QLabel>(*tester, "L_Route_Mode")->text().toStdString(),
                HasSubstr("positive"));
    // In positive implementation only listed identifiers cross, each by the table of its own
    // direction. 291 is 0x123 in decimal (256 + 32 + 3), so it must take the same route. 0x123 as
    // a 29-bit identifier is in no row and is dropped both ways.
    const Route_Case cases[] = {
        {"0x123", false, "crosses as 0x457 (2.0A 11bits)", "dropped"},
        {"291", false, "crosses as 0x457 (2.0A 11bits)", "dropped"},
        {"0x124", false, "crosses unchanged", "dropped"},
        {"0x7FF", false, "dropped", "crosses as 0x1ABCDEF0 (2.0B 29bits)"},
        {"0x123", true, "dropped", "dropped"},
        // Typed without a new identifier: compiled as 0 until corrected.
        {"0x1ABCDEF0", true, "crosses as 0x000 (2.0A 11bits)", "dropped"},
    };
    for (const Route_Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + (c.is_29 ? " 29-bit" : " 11-bit"));
        EXPECT_EQ(Route(tester, c.id, c.is_29),
                  std::make_pair(std::string(c.d0), std::string(c.d1)));
    }
    // Row 3 has no new identifier yet: it compiles, but OK would refuse it.
    EXPECT_THAT(Control<QLabel>(*tester, "L_Route_Note")->text().toStdString(), HasSubstr("row 3"));
    EXPECT_EQ(Read_Test_File(CobID_File), saved) << "the tester saves nothing";
    EXPECT_TRUE(List_Folder(Project_Dir + "/bin").empty()) << "nor writes an image";
}

TEST_F(Route_Tester, Routes_In_Negative_Implementation_And_Follows_Later_Edits) {
    Files(false);
    Show();
    TFRoute_Tester* tester = Open();
    EXPECT_THAT(Control<QLabel>(*tester, "L_Route_Mode")->text().toStdString(),
                HasSubstr("negative"));
    // In negative implementation the tables list what is stopped, and the new identifiers play no
    // part: 0x7FF is dropped in the second direction instead of becoming 0x1ABCDEF0. 0x125 is in
    // neither table and crosses both ways.
    const Route_Case cases[] = {
        {"0x123", false, "dropped", "crosses unchanged"},
        {"0x125", false, "crosses unchanged", "crosses unchanged"},
        {"0x7FF", false, "crosses unchanged", "dropped"},
        {"0x7FF", true, "crosses unchanged", "crosses unchanged"},
    };
    for (const Route_Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + (c.is_29 ? " 29-bit" : " 11-bit"));
        EXPECT_EQ(Route(tester, c.id, c.is_29),
                  std::make_pair(std::string(c.d0), std::string(c.d1)));
    }
    // Both tables are complete here, so there is no row to warn about.
    EXPECT_EQ(Control<QLabel>(*tester, "L_Route_Note")->text(), "");
    // Closed, edited, opened again: the tester shows the edit.
    Control<QPushButton>(*tester, "Btn_Close")->click();
    EXPECT_FALSE(tester->isVisible());
    Edit("sga1", 3, 1, "0x125");
    Edit("sga1", 3, 2, A.c_str());
    EXPECT_EQ(Open(), tester) << "one tester, shown again";
    // 0x7FF is the identifier of the last case above, so a change to the order of the cases
    // changes this value too.
    EXPECT_EQ(Control<QLineEdit>(*tester, "E_Route_Id")->selectedText(), "0x7FF")
        << "the last identifier, selected to be typed over";
    // Before the edit 0x125 crossed in this direction; the new row 3 now stops it, which shows
    // that the tables are compiled again at each opening.
    EXPECT_EQ(Route(tester, "0x125", false).first, "dropped");
}

TEST_F(Route_Tester, A_Duplicate_Says_The_First_Row_Wins) {
    Files(true);
    Show();
    // Row 3 repeats the identifier and kind of row 1 with another target, 0x555. The answer must
    // keep the 0x456 of row 1 and count both rows.
    Edit("sga1", 3, 1, "0x123");
    Edit("sga1", 3, 2, A.c_str());
    Edit("sga1", 3, 3, "0x555");
    Edit("sga1", 3, 4, A.c_str());
    TFRoute_Tester* tester = Open();
    EXPECT_EQ(Route(tester, "0x123", false).first,
              "crosses as 0x456 (2.0A 11bits); listed 2 times, the first row wins");
}

TEST_F(Route_Tester, Says_What_Is_No_Identifier_Of_The_Kind) {
    Files(true);
    Show();
    TFRoute_Tester* tester = Open();
    const char* no_11 = "not an identifier of this kind (0 to 0x7FF)";
    const char* no_29 = "not an identifier of this kind (0 to 0x1FFFFFFF)";
    // The limits from both sides: 0x800 is one above the 11-bit range, while 0x1FFFFFFF is the
    // last 29-bit identifier, so it is accepted and merely dropped as unlisted. An empty field
    // gets a request instead of an error, and blanks around a number are ignored.
    const Route_Case cases[] = {
        {"", false, "type an identifier", "type an identifier"},
        {"0x800", false, no_11, no_11},
        {"-1", false, no_11, no_11},
        {"12g", false, no_11, no_11},
        {"0x20000000", true, no_29, no_29},
        {"0x1FFFFFFF", true, "dropped", "dropped"},
        {" 0x7FF ", false, "dropped", "crosses as 0x1ABCDEF0 (2.0B 29bits)"},
    };
    for (const Route_Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Route(tester, c.id, c.is_29),
                  std::make_pair(std::string(c.d0), std::string(c.d1)));
    }
}

TEST_F(Route_Tester, An_Unreadable_ParGen_Is_Said_Instead_Of_Routes) {
    Files(true);
    Show();
    // Cut off only after Show(), so the window itself opened on a good file. The tester has to
    // read ParGen again when it opens, and the line of the mode then names the file.
    Write_Test_File(ParGen_File, "<GeneralParameter><Positive>1</Posi");
    TFRoute_Tester* tester = Open();
    EXPECT_THAT(Control<QLabel>(*tester, "L_Route_Mode")->text().toStdString(),
                HasSubstr("ParGen.xml"));
    EXPECT_EQ(Route(tester, "0x123", false), std::make_pair(std::string(), std::string()));
}

TEST_F(Route_Tester, Is_In_The_Context_Menu_Of_Both_Grids) {
    auto* action = Control<QAction>(*window, "A_Route");
    EXPECT_TRUE(Control<QMenu>(*window, "M_Grid")->actions().contains(action));
    EXPECT_EQ(action->text(), QString::fromUtf8("Rou&te\u2026")); // its letter: T
    // With this policy Qt shows no menu by itself but signals the request to the window. A grid
    // left on another policy would not send that signal.
    for (const char* grid : {"sga1", "sga2"})
        EXPECT_EQ(Control<QTableView>(*window, grid)->contextMenuPolicy(), Qt::CustomContextMenu)
            << grid;
}

} // namespace
