// The plant window on generated workspaces: rows filling in from the worker,
// sorting, filtering, the site's warnings, and opening a configuration.
#include "gui/plant/UPlant.h"

#include "core/plant/Plant_Texts.h"
#include "core/plant/Site_Table.h"
#include "gui/app/Session.h"
#include "gui/app/UTessavoFirmWare.h"
#include "gui/app/UWindows.h"
#include "support/Fake_File_Chooser.h"
#include "support/Fake_Prompt.h"
#include "support/Find_Control.h"
#include "support/Gui_Wait.h"
#include "support/Plant_Fixture.h"
#include "support/Session_Test.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

class Plant_Window : public Shared_State_Test {
protected:
    void SetUp() override {
        Shared_State_Test::SetUp();
        Start_Session(dir.Path());
        Make_Plant_Workspace(dir.Path(), 5, 6);
    }
    QTableView* Grid(TFPlant& w) { return Control<QTableView>(w, "Grid_Plant"); }
    std::string Cell(TFPlant& w, int row, int column) {
        return Grid(w)->model()->index(row, column).data().toString().toStdString();
    }
    Temp_Dir dir;
};

} // namespace

TEST_F(Plant_Window, Rows_Fill_In_Then_The_Summary_And_Warnings) {
    General_Parameters gp = Plant_Parameters(4);
    gp.Eth[0].IP = Plant_Parameters(1).Eth[0].IP;
    Write_ParGen_File(Path_Join(Projects_Dir, "P004/ParGen.xml"), gp);
    TFPlant w;
    QAbstractItemModelTester tester(Grid(w)->model());
    w.show();
    ASSERT_EVENTUALLY(w.Survey_Done(), 10000);
    EXPECT_EQ(w.Rows_Shown(), 5);
    EXPECT_EQ(Cell(w, 0, 0), "P000");
    EXPECT_EQ(Cell(w, 0, 1), "10.0.0.10");
    EXPECT_EQ(Cell(w, 0, 3), "250K / 500K");
    EXPECT_EQ(Cell(w, 0, 4), Txt(Txt_Plant_Positive));
    EXPECT_EQ(Cell(w, 0, 5), "6 / 6");
    EXPECT_EQ(Cell(w, 0, 6).rfind(Txt(Txt_Plant_Current) + ", ", 0), 0u) << Cell(w, 0, 6);
    EXPECT_EQ(Cell(w, 4, 6).rfind(Txt(Txt_Plant_Out_Of_Date), 0), 0u) << Cell(w, 4, 6);
    EXPECT_EQ(Cell(w, 0, 9), Txt(Txt_Plant_Never));
    auto* warnings = Control<QListWidget>(w, "List_Warnings");
    ASSERT_EQ(warnings->count(), 2);
    EXPECT_EQ(warnings->item(0)->text().toStdString(),
              "10.0.1.10 is the address of device 0 of P001 and of device 0 of P004");
    EXPECT_EQ(warnings->item(1)->text().toStdString(), "P004: the images in bin are out of date");
    EXPECT_EQ(Control<QLabel>(w, "L_Progress")->text().toStdString(),
              "5 configurations, 2 site warnings");
    EXPECT_EQ(w.windowTitle().toStdString(), Txt(Txt_Plant_Title));
    EXPECT_EQ(Grid(w)->model()->headerData(0, Qt::Horizontal).toString().toStdString(),
              Txt(Txt_Plant_Column_First));
}

TEST_F(Plant_Window, Sorts_And_Filters) {
    Make_Plant_Configuration(Projects_Dir, "Big", 9, 30, false);
    TFPlant w;
    w.show();
    ASSERT_EVENTUALLY(w.Survey_Done(), 10000);
    Grid(w)->sortByColumn(5, Qt::DescendingOrder); // used rows, as numbers
    EXPECT_EQ(Cell(w, 0, 0), "Big");
    Grid(w)->sortByColumn(0, Qt::DescendingOrder);
    EXPECT_EQ(Cell(w, 0, 0), "P004");
    QTest::keyClicks(Control<QLineEdit>(w, "E_Filter"), "10.0.2.");
    ASSERT_EQ(Grid(w)->model()->rowCount(), 1);
    EXPECT_EQ(Cell(w, 0, 0), "P002");
    Control<QLineEdit>(w, "E_Filter")->clear();
    QTest::keyClicks(Control<QLineEdit>(w, "E_Filter"), Txt(Txt_Plant_Not_Built).c_str());
    ASSERT_EQ(Grid(w)->model()->rowCount(), 1);
    EXPECT_EQ(Cell(w, 0, 0), "Big");
}

TEST_F(Plant_Window, Enter_Or_A_Double_Click_Chooses_The_Row) {
    TFPlant w;
    w.show();
    ASSERT_EVENTUALLY(w.Survey_Done(), 10000);
    QTest::keyClicks(Control<QLineEdit>(w, "E_Filter"), "P003");
    Grid(w)->setCurrentIndex(Grid(w)->model()->index(0, 2));
    QTest::keyClick(Grid(w), Qt::Key_Return);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.Name_Conf, "P003");

    w.show();
    ASSERT_EVENTUALLY(w.Survey_Done(), 10000);
    EXPECT_EQ(w.Name_Conf, "");
    Control<QLineEdit>(w, "E_Filter")->clear();
    QTableView* grid = Grid(w);
    const QRect cell = grid->visualRect(grid->model()->index(1, 0));
    // A double click is a click and then its second press.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.Name_Conf, "P001");
}

TEST_F(Plant_Window, A_Reading_Given_Up_Delivers_Nothing_Late) {
    TFPlant w;
    w.show();
    // Shown again at once: the first reading's rows must not join the second's.
    w.hide();
    w.show();
    ASSERT_EVENTUALLY(w.Survey_Done(), 10000);
    QTest::qWait(50);
    EXPECT_EQ(w.Rows_Shown(), 5);
}

TEST_F(Plant_Window, Opened_From_The_Main_Window_By_Its_Shortcut) {
    Create_All_Windows(dir.Path());
    TFTessavoFirmWare* main = FTessavoFirmWare;
    std::string chosen;
    main->Show_Modal = [&](QDialog* window) {
        auto* plant = qobject_cast<TFPlant*>(window);
        EXPECT_NE(plant, nullptr);
        if (!plant)
            return int(QDialog::Rejected);
        plant->show();
        EXPECT_EVENTUALLY(plant->Survey_Done(), 10000);
        Control<QTableView>(*plant, "Grid_Plant")
            ->setCurrentIndex(Control<QTableView>(*plant, "Grid_Plant")->model()->index(2, 0));
        QTest::keyClick(Control<QTableView>(*plant, "Grid_Plant"), Qt::Key_Enter);
        return plant->result();
    };
    main->show();
    auto* act = Control<QAction>(*main, "Act_Plant");
    EXPECT_EQ(act->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
    EXPECT_EQ(act->text().toStdString(), Txt(Txt_Plant_Button));
    EXPECT_TRUE(main->actions().contains(act)); // in the context menu
    act->trigger();
    EXPECT_EQ(Project_Name, "P002");
    EXPECT_EQ(Project_Dir, Path_Join(Projects_Dir, "P002"));
    Destroy_All_Windows();
}

TEST_F(Plant_Window, Exports_And_Imports_The_Site_Table) {
    Fake_File_Chooser chooser;
    Fake_Prompt prompt;
    TFPlant w;
    w.show();
    ASSERT_EVENTUALLY(w.Survey_Done(), 10000);
    chooser.paths = {dir / "site.csv"};
    QTest::mouseClick(Control<QPushButton>(w, "Btn_Export"), Qt::LeftButton);
    ASSERT_EVENTUALLY(File_Exists(dir / "site.csv"), 10000);
    EXPECT_EQ(Read_Test_File(dir / "site.csv"), Site_Table_Csv(Projects_Dir));
    ASSERT_EQ(chooser.asked.size(), 1u);
    EXPECT_TRUE(chooser.asked[0].save);
    EXPECT_EQ(chooser.asked[0].filter, Txt(Txt_Plant_Csv_Filter));

    // A refused line: said, and nothing changes.
    Write_Test_File(dir / "bad.csv", "Name,D0_Address\nNew,10.0.0.256\n");
    chooser.paths = {dir / "bad.csv"};
    QTest::mouseClick(Control<QPushButton>(w, "Btn_Import"), Qt::LeftButton);
    ASSERT_EVENTUALLY(!prompt.shown.empty(), 10000);
    EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Error);
    EXPECT_NE(prompt.shown[0].text.find("line 2: New: "), std::string::npos)
        << prompt.shown[0].text;
    EXPECT_FALSE(Folder_Exists(Path_Join(Projects_Dir, "New")));

    Write_Test_File(dir / "good.csv", "Name,D0_Address,D1_Address\nNew,10.9.0.1,10.9.0.2\n");
    chooser.paths = {dir / "good.csv"};
    QTest::mouseClick(Control<QPushButton>(w, "Btn_Import"), Qt::LeftButton);
    ASSERT_EVENTUALLY(prompt.shown.size() == 2, 10000);
    EXPECT_EQ(prompt.shown[1].text, "1 configurations created, 0 updated");
    // The rows are read anew, the new configuration among them.
    ASSERT_EVENTUALLY(w.Survey_Done() && w.Rows_Shown() == 6, 10000);
}
