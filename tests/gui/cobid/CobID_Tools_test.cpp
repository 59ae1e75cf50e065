// The CobID window's tools as a keyboard user finds them: undo and redo
// following the history, the menu bar and its letters, the cell editor's
// menu, whole rows by Shift+Space, the found row in sight, the kind an
// identifier fills in.
#include "core/lang/Lang_File.h"
#include "core/lang/ULanguage.h"
#include "gui/cobid/CobID_Workbench_Fixture.h"

#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

#include <set>

namespace {

// Text of a kind cell for an 11-bit identifier; the import test compares both kind columns of its
// expected rows with it.
const std::string A_Kind = "2.0A 11bits";

// Adds menu lookups to the workbench fixture. The window's own menus are found by object name
// through the window, while the popup of a cell editor has to be sought among the application's
// top-level widgets.
class CobID_Tools : public CobID_Workbench {
protected:
    QMenu* Menu(const char* name) const { return Control<QMenu>(*window, name); }
    // The visible menu named `name` among the application's windows, or nullptr.
    static QMenu* Shown_Menu(const char* name) {
        // A popup is a top-level widget in Qt, and a closed one may still exist for a while, hence
        // the test for visibility besides the name.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* menu = qobject_cast<QMenu*>(w);
                menu && menu->objectName() == name && menu->isVisible())
                return menu;
        // The null result has a use of its own: the editor menu test polls for it to learn that
        // the popup has closed.
        return nullptr;
    }
};

// Builds a history of two steps, an import and then a typed cell, and walks it back and forth with
// Ctrl+Z and Ctrl+Y. Each action must be enabled just while there is a step in its direction.
TEST_F(CobID_Tools, Undo_And_Redo_Follow_The_History_By_Key_Without_A_Menu) {
    const std::string csv = dir / "ids.csv";
    Write_Test_File(csv, "CobID_Original,Type_CobID_Original\n0x10,2.0A 11bits\n");
    // Two rows are in use, so the imported row lands in row 3 although the current cell is in row
    // 1; that is where the checks below look for 0x10.
    Load(Valid_Rows(2));
    Show();
    // Loading the file is no step of the history: both actions start disabled.
    EXPECT_FALSE(Action("A_Undo")->isEnabled());
    EXPECT_FALSE(Action("A_Redo")->isEnabled());
    Go_To(0, 1);
    Import(csv);
    EXPECT_TRUE(Action("A_Undo")->isEnabled());
    Go_To(0, 1, 5);
    Type("typed");
    Key(Qt::Key_Return);
    // The grid commits after the key, so pending events have to run before Ctrl+Z; without this
    // the typed text might not be a step yet.
    QCoreApplication::processEvents();

    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Shown(0, 1, 5), "frame 1");
    EXPECT_TRUE(Action("A_Redo")->isEnabled());
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Shown(0, 1, 5), "typed");
    EXPECT_FALSE(Action("A_Redo")->isEnabled());
    Key(Qt::Key_Z, Qt::ControlModifier);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Shown(0, 3, 1), ""); // the import is undone too
    EXPECT_FALSE(Action("A_Undo")->isEnabled());
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Shown(0, 3, 1), "0x10");
    EXPECT_TRUE(Action("A_Undo")->isEnabled());
    // One redo leaves the history between its two steps: the import can be undone and the typed
    // text can still be redone.
    EXPECT_TRUE(Action("A_Redo")->isEnabled());
    // A new showing starts with nothing to undo.
    window->hide();
    Show();
    EXPECT_FALSE(Action("A_Undo")->isEnabled());
    EXPECT_FALSE(Action("A_Redo")->isEnabled());
}

TEST_F(CobID_Tools, The_Menu_Bar_Holds_Every_Action_With_Its_Letter_And_Keys) {
    Show();
    auto* bar = Control<QMenuBar>(*window, "M_Bar");
    EXPECT_TRUE(bar->isVisible());
    // Names are gathered from Edit first and Tools second, and the grid's menu must list the same
    // ones in the same order. An action added to one side alone fails the comparison below.
    QStringList names;
    for (const char* menu : {"M_Edit", "M_Tools"})
        for (QAction* a : Menu(menu)->actions())
            if (!a->isSeparator())
                names << a->objectName();
    QStringList grid;
    std::set<QChar> letters;
    for (QAction* a : Menu("M_Grid")->actions()) {
        if (a->isSeparator())
            continue;
        grid << a->objectName();
        // The letter after the ampersand is the menu key. In "I&mport" the mark is at 1 and the
        // letter is m. Letters are compared in lower case, and an insert into the set that reports
        // false means two entries share one.
        const qsizetype mark = a->text().indexOf('&');
        ASSERT_GE(mark, 0) << a->text().toStdString();
        EXPECT_TRUE(letters.insert(a->text().at(mark + 1).toLower()).second)
            << a->text().toStdString();
        // Whether Qt shows shortcuts in a context menu depends on the platform unless the action
        // asks for it, so the flag itself is checked.
        EXPECT_TRUE(a->isShortcutVisibleInContextMenu());
    }
    EXPECT_EQ(names, grid);
    EXPECT_EQ(Menu("M_Edit")->title(), "&Edit");
    EXPECT_EQ(Menu("M_Tools")->title(), "&Tools");
    // The marked letter is the m, the key the next test presses in the open Tools menu.
    EXPECT_EQ(Action("A_Import")->text(), QString::fromUtf8("I&mport\xE2\x80\xA6"));
}

// Import… is two keys away from the grid: Alt+T, then its letter.
TEST_F(CobID_Tools, Import_Is_Reached_By_Keys_Through_The_Menu_Bar) {
    const std::string csv = dir / "ids.csv";
    Write_Test_File(csv, "CobID_Original,Type_CobID_Original\n0x10,2.0A 11bits\n");
    Show();
    Go_To(0, 1);
    // The chooser's answer is queued before the menu letter is pressed, because the import asks
    // for a path on its way.
    chooser.paths.push_back(csv);
    Key(Qt::Key_T, Qt::AltModifier);
    EXPECT_EVENTUALLY(Menu("M_Tools")->isVisible(), 2000);
    // The letter goes to the open menu itself, not to the focused widget of the window.
    QTest::keyClick(Menu("M_Tools"), Qt::Key_M);
    EXPECT_EVENTUALLY(Shown(0, 1, 1) == "0x10" && Action("A_Import")->isEnabled(), 20000);
    // The file has no modify column, yet column 3 shows 0x10: the import passes the identifier on
    // unchanged.
    EXPECT_EQ(Shown(0, 1, 3), "0x10");
}

TEST_F(CobID_Tools, A_Cell_Editor_Menu_Offers_The_Tools_After_Its_Own_Entries) {
    Load(Valid_Rows(2));
    Show();
    Go_To(0, 1, 5);
    Type("x");
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    // With this policy Qt emits a signal instead of building the menu itself, so emitting that
    // signal by hand stands for a right click.
    ASSERT_EQ(editor->contextMenuPolicy(), Qt::CustomContextMenu);
    emit editor->customContextMenuRequested(QPoint(2, 2));
    QMenu* menu = Shown_Menu("M_Editor");
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> entries = menu->actions();
    // The lookup compares pointers: the editor's menu must hold the window's own QAction objects,
    // so that their enabled state and handlers are shared. The index check after it wants at least
    // four entries ahead of Undo.
    for (const char* name : {"A_Undo", "A_Import", "A_Find", "A_Route"})
        EXPECT_TRUE(entries.contains(Action(name))) << name;
    // The editor's own entries come first.
    EXPECT_GT(entries.indexOf(Action("A_Undo")), 3);
    menu->close();
    EXPECT_EVENTUALLY(Shown_Menu("M_Editor") == nullptr, 2000);
}

TEST_F(CobID_Tools, Shift_Space_Then_Shift_Arrows_Select_Whole_Rows) {
    Load(Valid_Rows(6));
    Show();
    Go_To(0, 2, 1);
    Key(Qt::Key_Space, Qt::ShiftModifier);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    // A set reduces the selected cells to their row numbers, counted from 1.
    std::set<int> rows;
    for (const QModelIndex& i : Grid(0)->selectionModel()->selectedIndexes())
        rows.insert(i.row() + 1);
    EXPECT_EQ(rows, (std::set<int>{2, 3, 4}));
    // Three rows of five data cells; the column with the row number stays out of the selection.
    EXPECT_EQ(Grid(0)->selectionModel()->selectedIndexes().size(), 15);
    EXPECT_EQ(Current_Row(0), 4);

    Key(Qt::Key_C, Qt::ControlModifier);
    Go_To(0, 20);
    Key(Qt::Key_V, Qt::ControlModifier);
    const Rows shown = Shown_Rows(0);
    // Row 20 is element 19, so k = 0 compares it with the copied row 2 and k = 2 compares row 22
    // with row 4.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(shown[static_cast<size_t>(19 + k)], Valid_Row(2 + k)) << k;

    // Back up over the anchor: the rows above it, the anchor's included.
    Go_To(0, 4, 3);
    // Row 4 is the anchor. Two steps up select rows 2 to 4, and one step down gives row 2 back,
    // which leaves 3 and 4.
    Key(Qt::Key_Space, Qt::ShiftModifier);
    Key(Qt::Key_Up, Qt::ShiftModifier);
    Key(Qt::Key_Up, Qt::ShiftModifier);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    rows.clear();
    for (const QModelIndex& i : Grid(0)->selectionModel()->selectedIndexes())
        rows.insert(i.row() + 1);
    EXPECT_EQ(rows, (std::set<int>{3, 4}));
    // Another key ends it: Shift+Down then extends cells again.
    Key(Qt::Key_Right);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Grid(0)->selectionModel()->selectedIndexes().size(), 2);
}

TEST_F(CobID_Tools, The_Row_Found_Stays_In_Sight_Of_The_Find_Box) {
    Rows rows = Valid_Rows(8);
    rows[5][Mnemonic] = "needle";
    Load(rows);
    Show();
    Go_To(0, 1);
    Action("A_Find")->trigger();
    auto* find = Control<QDialog>(*window, "FFind");
    ASSERT_TRUE(find->isVisible());
    // The box sits right over row 6 of the grid.
    QTableView* grid = Grid(0);
    // visualRect answers in viewport coordinates while the dialog is placed on the screen, hence
    // the mapping to global ones before the two are compared.
    const QRect cell = grid->visualRect(grid->model()->index(5, 5));
    const QPoint row_at = grid->viewport()->mapToGlobal(QPoint(0, cell.top()));
    find->move(row_at.x(), row_at.y() - 4);
    // Precondition of the test: the box does cover the row now. Otherwise the last checks would
    // pass without anything having moved.
    ASSERT_TRUE(find->frameGeometry().intersects(
        QRect(row_at, QSize(grid->viewport()->width(), cell.height()))));
    Control<QLineEdit>(*find, "E_Find")->setText("needle");
    QTest::mouseClick(Control<QPushButton>(*find, "Btn_FindNext"), Qt::LeftButton);
    EXPECT_EQ(Current_Row(0), 6);
    // The rectangle is taken anew, since the grid may have scrolled to bring the row into sight.
    const QRect found = grid->visualRect(grid->currentIndex());
    const QRect band(grid->viewport()->mapToGlobal(QPoint(0, found.top())),
                     QSize(grid->viewport()->width(), found.height()));
    EXPECT_FALSE(find->frameGeometry().intersects(band));
    // Clearing the row by pushing the box off the screen does not count.
    EXPECT_TRUE(find->screen()->availableGeometry().contains(find->frameGeometry()));
}

TEST_F(CobID_Tools, A_Typed_Identifier_Fills_The_Empty_Kind_As_One_Undo_Step) {
    struct Case {
        int row, column;
        const char* typed;
        const char* kind;
    };
    // The limits of both kinds: 0x7FF is the largest 11-bit value, 0x800 the first that needs 29
    // bits, 0x1FFFFFFF the largest of those. A word that is no number leaves the kind empty. The
    // kind is expected one column right of the identifier.
    const Case cases[] = {
        {1, 1, "0x7FF", "2.0A 11bits"},
        {2, 1, "0x800", "2.0B 29bits"},
        {3, 3, "0x1FFFFFFF", "2.0B 29bits"},
        {4, 1, "engine", ""},
    };
    Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Go_To(0, c.row, c.column);
        Type(c.typed);
        Key(Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(Shown(0, c.row, c.column), c.typed);
        EXPECT_EQ(Shown(0, c.row, c.column + 1), c.kind);
    }
    // One step takes both cells back; the kind stays the user's to change.
    Key(Qt::Key_Z, Qt::ControlModifier);
    // The first undo took back "engine" in row 4, this one takes back row 3 with its filled-in
    // kind; row 2 is an older step and stays.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Shown(0, 3, 3), "");
    EXPECT_EQ(Shown(0, 3, 4), "");
    EXPECT_EQ(Shown(0, 2, 2), "2.0B 29bits");
    Grid(0)->model()->setData(Grid(0)->model()->index(1, 2), "2.0A 11bits");
    Go_To(0, 2, 1);
    Type("5");
    Key(Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(Shown(0, 2, 2), "2.0A 11bits");
}

// Files people keep: a CSV headed with the grid's captions, English or of the
// language shown, and a list of identifiers alone, which passes unchanged.
TEST_F(CobID_Tools, Import_Takes_The_Captions_Shown_And_Lists_Of_Identifiers) {
    // Texts 513, 514 and 517 are the captions of grid columns 1, 2 and 5, the three the Italian
    // file is headed with.
    Write_Test_File(Language_Dir + "/Italiano.lng", "//VERSION 1.0\n"
                                                    "STR 513 = CobID originale\n"
                                                    "STR 514 = Tipo CobID\n"
                                                    "STR 517 = Mnemonico\n");
    Language_Name = "Italiano";
    Load_Language(Language_Dir, Language_Name, Lang_Table, Language_Version);
    // Loading only fills the text table; the window takes its captions from there when Set_Lang
    // runs.
    window->Set_Lang();
    const std::string italian = dir / "italiano.csv";
    Write_Test_File(italian, "CobID originale;Tipo CobID;Mnemonico\n0x10;2.0A 11bits;pompa\n");
    const std::string english = dir / "english.csv";
    // The caption "CobID Type" heads two columns here, so its place has to tell the original's
    // kind from the modified one's.
    Write_Test_File(english, "Original CobID,CobID Type,Modify CobID,CobID Type\n"
                             "0x11,2.0A 11bits,0x12,2.0A 11bits\n");
    const std::string ids = dir / "ids.csv";
    Write_Test_File(ids, "CobID_Original,Type_CobID_Original\n0x7FF,2.0A 11bits\n");
    // The table starts empty, so the three imports fill rows 1, 2 and 3 in the order of the list.
    Load({});
    Show();
    Go_To(0, 1);
    for (const std::string& file : {italian, english, ids})
        Import(file);
    EXPECT_EQ(Shown_Rows(0)[0], (CobID_Row{"0x10", A_Kind, "0x10", A_Kind, "pompa"}));
    EXPECT_EQ(Shown_Rows(0)[1], (CobID_Row{"0x11", A_Kind, "0x12", A_Kind, ""}));
    EXPECT_EQ(Shown_Rows(0)[2], (CobID_Row{"0x7FF", A_Kind, "0x7FF", A_Kind, ""}));
    // Prompts of another sort may appear during an import; just errors are ruled out.
    for (const Fake_Prompt::Shown& shown : prompt.shown)
        EXPECT_NE(shown.kind, Fake_Prompt::Kind::Error) << shown.text;

    // A header it cannot place is refused with the names it takes.
    const std::string bad = dir / "bad.csv";
    Write_Test_File(bad, "Identifier\n1\n");
    prompt.shown.clear();
    Import(bad);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_NE(prompt.shown[0].text.find("unknown column \"Identifier\"; a header names "
                                        "\"CobID_Original\""),
              std::string::npos)
        << prompt.shown[0].text;
    EXPECT_NE(prompt.shown[0].text.find("\"CobID originale\""), std::string::npos);
    EXPECT_NE(prompt.shown[0].text.find("\"Original CobID\""), std::string::npos);
}

} // namespace
