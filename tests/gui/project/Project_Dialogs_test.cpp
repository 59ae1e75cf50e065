// The new and open configuration dialogs, driven as a user would.
#include "core/app/Startup.h"
#include "core/base/UComon.h"
#include "core/lang/ULanguage.h"
#include "core/platform/File_System.h"
#include "core/project/Projects.h"
#include "gui/app/UStyle.h"
#include "gui/project/UNew_Project.h"
#include "gui/project/UOpenConf.h"
#include "support/Fake_Prompt.h"
#include "support/File_Time.h"
#include "support/Find_Control.h"
#include "support/Session_Test.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

// Gives each test a session rooted in its own temporary folder, so the dialogs work on real
// folders below Projects_Dir. The tests reach the controls by object name and then look at three
// things: what lies on the disk, the project globals, and the boxes kept in `prompt`.
class Project_Dialogs : public Shared_State_Test {
protected:
    void SetUp() override {
        // The base set-up runs ahead of the session. The tests count on finding Project_Name and
        // Project_Dir empty after it unless they fill them themselves.
        Shared_State_Test::SetUp();
        Start_Session(dir.Path());
    }
    // Makes one level only, so Projects_Dir has to exist already. A folder that is there before
    // the call is no error, while other failures throw and end the test.
    void Make_Folder(const std::string& name) {
        fs::create_directory(Path_Join(Projects_Dir, name));
    }

    Temp_Dir dir;
    // Keeps each box the dialogs raise, with its kind and text. An empty `shown` therefore proves
    // that no box came up.
    Fake_Prompt prompt;
};

// ---------------------------------------------------------------- new configuration

TEST_F(Project_Dialogs, New_Configuration_Holds_Only_An_Empty_Bin_Folder) {
    // Opened with show(), not exec(): the call returns at once and the test itself can type and
    // click. result() then tells how the dialog was closed.
    TFNew_Project dlg;
    dlg.show();
    QTest::keyClicks(Control<QLineEdit>(dlg, "E_New_Proj"), "Line 4");
    QTest::keyClick(Control<QLineEdit>(dlg, "E_New_Proj"),
                    Qt::Key_Return); // Enter in the name field is OK

    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_FALSE(dlg.isVisible());
    const std::string folder = Path_Join(Projects_Dir, "Line 4");
    // The comparison is with the whole listing, so a parameter or CobID file written at creation
    // would fail here.
    EXPECT_EQ(List_Folder(folder), std::vector<std::string>{"bin"});
    EXPECT_TRUE(List_Folder(Path_Join(folder, "bin")).empty());
    EXPECT_EQ(Project_Name, "Line 4");
    EXPECT_EQ(Project_Dir, folder);
    // The two file names are set although neither file exists yet, as the listing above shows.
    // Code that reads them has to cope with a missing file.
    EXPECT_EQ(ParGen_File, Path_Join(folder, "ParGen.xml"));
    EXPECT_EQ(CobID_File, Path_Join(folder, "CobID_Access.xml"));
}

TEST_F(Project_Dialogs, New_Configuration_Keeps_The_Name_As_Typed) {
    TFNew_Project dlg;
    dlg.show();
    // Two blanks on each side. A dialog that trimmed its input would produce "spaced" and fail
    // both checks below, the one on the global and the one on the folder.
    QTest::keyClicks(Control<QLineEdit>(dlg, "E_New_Proj"), "  spaced  ");
    QTest::mouseClick(Control<QPushButton>(dlg, "Btn_OK"), Qt::LeftButton);

    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(Project_Name, "  spaced  ");
    EXPECT_TRUE(Folder_Exists(Path_Join(Projects_Dir, "  spaced  ")));
}

TEST_F(Project_Dialogs, New_Configuration_Errors_Keep_The_Dialog_Open_And_Create_Nothing) {
    // What is typed, and the number of the message in the language table that has to answer it.
    struct Case {
        const char* typed;
        int text;
    };
    // A clash with a folder has its own message, 106. A clash with a file shares 105 with names
    // that are no plain folder name.
    const Case cases[] = {
        {"", 107},         // empty name
        {"Existing", 106}, // a folder of that name exists
        {"Taken", 105},    // a file of that name exists
        {"a/b", 105},      // a name that would leave PROJECTS
        {"..", 105},
    };
    Make_Folder("Existing");
    Write_Test_File(Path_Join(Projects_Dir, "Taken"), "x");
    // Taken after the folder and the file are made, so both belong to the expected listing and
    // only something added or removed by the dialog makes a difference.
    const std::vector<std::string> before = List_Folder(Projects_Dir);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The prompt lives for the whole test while the dialog is new in each pass. Without this
        // the second case would count two boxes.
        prompt.shown.clear();
        TFNew_Project dlg;
        dlg.show();
        QTest::keyClicks(Control<QLineEdit>(dlg, "E_New_Proj"), c.typed);
        QTest::mouseClick(Control<QPushButton>(dlg, "Btn_OK"), Qt::LeftButton);

        // Fatal, because the next lines read the first element.
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Error);
        EXPECT_EQ(prompt.shown[0].text, Txt(c.text));
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(Control<QLineEdit>(dlg, "E_New_Proj")->text(),
                  QString(c.typed)); // the user can correct it
        EXPECT_EQ(List_Folder(Projects_Dir), before);
        // The globals may change only once the name has been accepted. A value set before the
        // checks would leave the program pointing at a configuration that was not created.
        EXPECT_EQ(Project_Dir, "");
        EXPECT_EQ(Project_Name, "");
    }
}

TEST_F(Project_Dialogs, New_Configuration_Cancel_Changes_Nothing) {
    Make_Folder("Old");
    // A configuration is open beforehand, so the test also catches a cancel that empties the
    // globals, not just one that fills them with the new name.
    Project_Name = "Old";
    Project_Dir = Path_Join(Projects_Dir, "Old");
    TFNew_Project dlg;
    dlg.show();
    QTest::keyClicks(Control<QLineEdit>(dlg, "E_New_Proj"), "Fresh");
    QTest::mouseClick(Control<QPushButton>(dlg, "Btn_Cancel"), Qt::LeftButton);

    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_FALSE(Folder_Exists(Path_Join(Projects_Dir, "Fresh")));
    EXPECT_EQ(Project_Name, "Old");
    EXPECT_EQ(Project_Dir, Path_Join(Projects_Dir, "Old"));
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(Project_Dialogs, New_Configuration_Each_Showing_Starts_Empty_With_Focus_In_The_Name) {
    TFNew_Project dlg;
    dlg.show();
    QTest::keyClicks(Control<QLineEdit>(dlg, "E_New_Proj"), "half typed");
    // Escape goes to the dialog itself and rejects it with the text still in the field. The second
    // showing of the same object then has something to clear, which proves that the reset belongs
    // to showing and not to construction.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());

    dlg.show();
    EXPECT_EQ(Control<QLineEdit>(dlg, "E_New_Proj")->text(), QString());
    // The dialog's own focusWidget() is asked, since it names the focused child even when the
    // window is not the active one.
    EXPECT_EQ(dlg.focusWidget(), Control<QLineEdit>(dlg, "E_New_Proj"));
}

TEST_F(Project_Dialogs, New_Configuration_Shows_Code_And_Texts_And_Keeps_Its_Size) {
    TFNew_Project dlg;
    EXPECT_EQ(Control<QLabel>(dlg, "L_SW_Code")->text(), To_Q(SW_Code));
    EXPECT_EQ(dlg.windowTitle(), "Create New Configuration");
    EXPECT_EQ(Control<QLabel>(dlg, "L_SW_Desc")->text(), "Create New Configuration");
    EXPECT_EQ(Control<QLabel>(dlg, "Label1")->text(), "Name of the new Configuration");
    EXPECT_EQ(Control<QLineEdit>(dlg, "E_New_Proj")->toolTip(),
              "Insert here the name of new configuration");
    EXPECT_EQ(Control<QPushButton>(dlg, "Btn_Cancel")->toolTip(), "Cancel the New Configuration");
    // Smallest and largest size are equal, which is what makes the dialog impossible to resize.
    EXPECT_EQ(dlg.minimumSize(), QSize(331, 162));
    EXPECT_EQ(dlg.maximumSize(), QSize(331, 162));
    // Every control lies inside the dialog.
    for (QWidget* w : {static_cast<QWidget*>(Control<QLineEdit>(dlg, "E_New_Proj")),
                       Control<QWidget>(dlg, "P_Button"), Control<QWidget>(dlg, "P_Title"),
                       static_cast<QWidget*>(Control<QLabel>(dlg, "Label1"))})
        EXPECT_TRUE(dlg.rect().contains(w->geometry())) << w->objectName().toStdString();
}

// ---------------------------------------------------------------- open configuration

TEST_F(Project_Dialogs, Open_Lists_Only_Visible_Folders_Newest_First_With_Their_Dates) {
    // A name that markup would change, as the system allows one (Windows
    // refuses "<" and ">" in names, but takes an entity).
#ifdef _WIN32
    const char* const markup = "gamma &lt;b&gt;x";
#else
    const char* const markup = "gamma <b>x";
#endif
    // Raised by 2 in each pass: Beta changed 2 hours ago, alpha 4, .hidden 6 and the markup name
    // 8. Newest first is thus the order of the loop, and .hidden would show up third if it were
    // listed.
    int age = 0;
    for (const char* name : {"Beta", "alpha", ".hidden", markup}) {
        Make_Folder(name);
        ASSERT_TRUE(Set_Changed_Hours_Ago(Path_Join(Projects_Dir, name), age += 2)) << name;
    }
    // Written last, so it is the newest entry of all and would head the list if files were taken
    // for configurations.
    Write_Test_File(Path_Join(Projects_Dir, "notes.txt"), "a file, not a configuration");

    TFOpenConf dlg;
    dlg.show();
    // SL holds the bare names in the order of the rows, so SL[i] belongs to row i. The loop below
    // relies on that.
    EXPECT_EQ(dlg.SL, (std::vector<std::string>{"Beta", "alpha", markup}));
    auto* list = Control<QListWidget>(dlg, "ListBox1");
    ASSERT_EQ(list->count(), 3);
    for (int i = 0; i < 3; ++i) {
        const std::string& name = dlg.SL[static_cast<size_t>(i)];
        File_Info info;
        ASSERT_FALSE(File_Status(Path_Join(Projects_Dir, name), info));
        const std::string date = Change_Date_Text(info.Modified);
        // Checked on its own, because the comparison below uses the same function on both sides
        // and would also pass with an empty date.
        EXPECT_EQ(date.size(), 16u);
        EXPECT_EQ(list->item(i)->text(), To_Q(name + "    " + date));
    }
}

TEST_F(Project_Dialogs, Open_Filter_Narrows_The_List_By_Name_And_The_Choice_Follows) {
    // The folders are made one right after the other, so their order by date is not settled. That
    // is why the checks below compare sets, or read the expected name from the current row.
    for (const char* name : {"Line-A", "Line-B", "Press"})
        Make_Folder(name);
    TFOpenConf dlg;
    dlg.show();
    auto* list = Control<QListWidget>(dlg, "ListBox1");
    auto* filter = Control<QLineEdit>(dlg, "E_Filter");
    EXPECT_EQ(filter->placeholderText(), "Filter by name");
    // geometry() is relative to the parent. The field sits in the button panel, so its rectangle
    // is moved by the panel's corner before it is held against the dialog.
    EXPECT_TRUE(dlg.rect().contains(
        filter->geometry().translated(Control<QWidget>(dlg, "P_Button")->geometry().topLeft())));
    // Takes the part of each row before the first blank: "Line-A" followed by blanks and a date
    // gives "Line-A". This works only for names without a blank, as the three here are.
    const auto listed = [&] {
        std::set<std::string> names;
        for (int i = 0; i < list->count(); ++i)
            names.insert(list->item(i)->text().section(' ', 0, 0).toStdString());
        return names;
    };
    filter->setText("line");
    EXPECT_EQ(listed(), (std::set<std::string>{"Line-A", "Line-B"}));
    EXPECT_EQ(dlg.Name_Conf, list->currentItem()->text().section(' ', 0, 0).toStdString());
    // The choice stays while it is listed, and moves to the first entry when not.
    list->setCurrentRow(1);
    // The second row is chosen on purpose: falling back to the first row after the next filter
    // would give another name. " LINE- " still matches both lines, as outer blanks and letter case
    // do not count.
    const std::string chosen = dlg.Name_Conf;
    filter->setText(" LINE- ");
    EXPECT_EQ(dlg.Name_Conf, chosen);
    filter->setText("press");
    EXPECT_EQ(listed(), (std::set<std::string>{"Press"}));
    EXPECT_EQ(dlg.Name_Conf, "Press");
    filter->setText("nothing");
    EXPECT_EQ(list->count(), 0);
    // With no row left the name has to be emptied. Otherwise OK would hand over "Press", which is
    // no longer in sight.
    EXPECT_EQ(dlg.Name_Conf, "");
    filter->clear();
    EXPECT_EQ(list->count(), 3);
    // Each showing lists every configuration again.
    filter->setText("press");
    dlg.hide();
    dlg.show();
    EXPECT_TRUE(filter->text().isEmpty());
    EXPECT_EQ(list->count(), 3);
}

TEST_F(Project_Dialogs, Open_Preselects_The_Open_Configuration_Ignoring_Letter_Case) {
    for (const char* name : {"first", "Line-ABC", "other"})
        Make_Folder(name);
    Project_Name = "line-abc";
    Project_Dir = Path_Join(Projects_Dir, "line-abc");

    TFOpenConf dlg;
    dlg.show();
    const int row = Control<QListWidget>(dlg, "ListBox1")->currentRow();
    // The current row is -1 when nothing is selected, and item(-1) is null, so the test must stop
    // here in that case.
    ASSERT_GE(row, 0);
    // The blank at the end makes sure the whole name matches and not just its start.
    EXPECT_TRUE(Control<QListWidget>(dlg, "ListBox1")->item(row)->text().startsWith("Line-ABC "));
    EXPECT_TRUE(Control<QListWidget>(dlg, "ListBox1")->item(row)->isSelected());
    // The name is spelled as the folder is, not as the globals had it.
    EXPECT_EQ(dlg.Name_Conf, "Line-ABC");
}

TEST_F(Project_Dialogs, Open_Preselects_The_First_Entry_When_None_Matches) {
    for (const char* name : {"one", "two"})
        Make_Folder(name);
    // Two ways to have no match: no configuration open, and an open one whose folder is not in the
    // list.
    for (const std::string open : {"", "gone"}) {
        SCOPED_TRACE(open);
        Project_Dir = open.empty() ? "" : Path_Join(Projects_Dir, open);
        TFOpenConf dlg;
        dlg.show();
        EXPECT_EQ(Control<QListWidget>(dlg, "ListBox1")->currentRow(), 0);
        EXPECT_TRUE(Control<QListWidget>(dlg, "ListBox1")->item(0)->isSelected());
        EXPECT_EQ(dlg.Name_Conf, dlg.SL[0]);
    }
}

TEST_F(Project_Dialogs, Open_With_An_Empty_Folder_Selects_Nothing) {
    TFOpenConf dlg;
    // A value left from earlier use, which the showing has to clear when there is nothing to
    // select.
    dlg.Name_Conf = "stale";
    dlg.show();
    EXPECT_EQ(Control<QListWidget>(dlg, "ListBox1")->count(), 0);
    EXPECT_TRUE(Control<QListWidget>(dlg, "ListBox1")->selectedItems().isEmpty());
    EXPECT_EQ(dlg.Name_Conf, "");
    QTest::mouseClick(Control<QPushButton>(dlg, "Btn_OK"), Qt::LeftButton);
    // OK is accepted even with an empty list, so a caller has to look at Name_Conf as well: an
    // empty name means that nothing was chosen.
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.Name_Conf, "");
}

TEST_F(Project_Dialogs, Open_Click_And_Arrow_Keys_Choose_The_Name) {
    for (const char* name : {"one", "two", "three"})
        Make_Folder(name);
    TFOpenConf dlg;
    dlg.show();
    ASSERT_EQ(Control<QListWidget>(dlg, "ListBox1")->currentRow(), 0);

    // The rectangle is in the viewport's coordinates, which is why the click below goes to the
    // viewport and not to the list widget.
    const QRect last = Control<QListWidget>(dlg, "ListBox1")
                           ->visualItemRect(Control<QListWidget>(dlg, "ListBox1")->item(2));
    QTest::mouseClick(Control<QListWidget>(dlg, "ListBox1")->viewport(), Qt::LeftButton, {},
                      last.center());
    EXPECT_EQ(dlg.Name_Conf, dlg.SL[2]);

    // From row 2 one step up is row 1. The name has to follow the keyboard as it follows the
    // mouse.
    QTest::keyClick(Control<QListWidget>(dlg, "ListBox1"), Qt::Key_Up);
    EXPECT_EQ(dlg.Name_Conf, dlg.SL[1]);

    // Clicking below the last entry leaves the choice as it was.
    QTest::mouseClick(Control<QListWidget>(dlg, "ListBox1")->viewport(), Qt::LeftButton, {},
                      QPoint(5, Control<QListWidget>(dlg, "ListBox1")->viewport()->height() - 3));
    EXPECT_EQ(dlg.Name_Conf, dlg.SL[1]);

    QTest::keyClick(Control<QListWidget>(dlg, "ListBox1"),
                    Qt::Key_Return); // Enter opens the chosen entry
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(Project_Dialogs, Open_Rebuilds_The_List_At_Each_Showing) {
    Make_Folder("first");
    TFOpenConf dlg;
    dlg.show();
    EXPECT_EQ(Control<QListWidget>(dlg, "ListBox1")->count(), 1);
    QTest::mouseClick(Control<QPushButton>(dlg, "Btn_Cancel"), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);

    Make_Folder("second");
    // Removes the folder only because it is empty. The count is 1 before and after, so it is the
    // name that proves the list was built anew.
    fs::remove(Path_Join(Projects_Dir, "first"));
    dlg.show();
    ASSERT_EQ(Control<QListWidget>(dlg, "ListBox1")->count(), 1);
    EXPECT_TRUE(Control<QListWidget>(dlg, "ListBox1")->item(0)->text().startsWith("second "));
    EXPECT_EQ(dlg.Name_Conf, "second");
}

TEST_F(Project_Dialogs, Open_List_Follows_The_Window_And_Buttons_Stay_Right) {
    TFOpenConf dlg;
    dlg.show();
    EXPECT_EQ(dlg.size(), QSize(377, 351));
    EXPECT_EQ(dlg.windowTitle(), "Open Configuration");
    EXPECT_EQ(Control<QLabel>(dlg, "L_SW_Code")->text(), To_Q(SW_Code));
    EXPECT_EQ(Control<QLabel>(dlg, "Label1")->text(), "List of Avaliable Configurations");
    // Kept from before the resize, as the base for the shifted rectangles below.
    const QRect list = Control<QListWidget>(dlg, "ListBox1")->geometry();
    EXPECT_EQ(list.topLeft(), QPoint(16, 94));
    EXPECT_EQ(list.width(), 335);
    // The list ends above the button panel, never under it.
    EXPECT_LT(list.bottom(), Control<QWidget>(dlg, "P_Button")->geometry().top());

    const QRect ok = Control<QPushButton>(dlg, "Btn_OK")->geometry();
    const QRect cancel = Control<QPushButton>(dlg, "Btn_Cancel")->geometry();
    EXPECT_EQ(ok, QRect(123, 6, 110, 28));
    EXPECT_EQ(cancel, QRect(241, 6, 110, 28));

    // The window grows by 200 in width and 100 in height. The list takes up both, the panel stays
    // 40 high at the bottom (451 - 40 = 411), and the buttons move right by 200, which keeps
    // Cancel 26 from the right edge: 377 - 351 before, 577 - 551 after.
    dlg.resize(577, 451);
    EXPECT_EQ(Control<QListWidget>(dlg, "ListBox1")->geometry(), list.adjusted(0, 0, 200, 100));
    EXPECT_EQ(Control<QWidget>(dlg, "P_Button")->geometry(), QRect(0, 411, 577, 40));
    EXPECT_EQ(Control<QPushButton>(dlg, "Btn_OK")->geometry(), ok.translated(200, 0));
    EXPECT_EQ(Control<QPushButton>(dlg, "Btn_Cancel")->geometry(), cancel.translated(200, 0));
    EXPECT_EQ(Control<QWidget>(dlg, "P_Title")->width(), 577);
}

} // namespace
