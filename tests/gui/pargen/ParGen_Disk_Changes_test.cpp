// The communication window never writes over a ParGen.xml that changed on
// disk behind it without asking.
#include "core/base/UComon.h"
#include "core/pargen/ParGen.h"
#include "gui/app/Changed_On_Disk.h"
#include "gui/pargen/UParGen.h"
#include "support/Find_Control.h"
#include "support/Window_Test.h"

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

using Choice = Prompt::Choice;

class ParGen_Disk : public Window_Test<TFParGen> {
protected:
    void OK() const { QTest::mouseClick(Control<QPushButton>(*window, "Btn_OK"), Qt::LeftButton); }
    QLineEdit* IP4() const { return Control<QLineEdit>(*window, "E_ETH_IP4_D0"); }
    // ParGen.xml as another writer leaves it: device 0 at 192.168.2.<host>.
    void Write_Behind(const char* host) const {
        General_Parameters gp;
        gp.Eth[0].IP[3] = host;
        Write_ParGen_File(ParGen_File, gp);
    }
    size_t Choices() const {
        return static_cast<size_t>(
            std::count_if(prompt.shown.begin(), prompt.shown.end(),
                          [](const auto& s) { return s.kind == Fake_Prompt::Kind::Choice; }));
    }
};

TEST_F(ParGen_Disk, A_File_Changed_Behind_The_Window_Is_Asked_About_And_Each_Answer_Holds) {
    for (const Choice choice : {Choice::First, Choice::Second, Choice::Back}) {
        SCOPED_TRACE(static_cast<int>(choice));
        Write_Behind("10");
        window->setResult(QDialog::Rejected);
        Show();
        IP4()->setText("30");
        Write_Behind("20");
        const std::string behind = Read_Test_File(ParGen_File);
        prompt.shown.clear();
        prompt.Next_Choice(choice);
        OK();
        ASSERT_EQ(Choices(), 1u);
        EXPECT_EQ(prompt.shown.back().text, Txt(Txt_Changed_On_Disk, {ParGen_File}));
        switch (choice) {
        case Choice::First: // reload: the file's values shown, nothing written
            EXPECT_EQ(Read_Test_File(ParGen_File), behind);
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(IP4()->text(), "20");
            EXPECT_FALSE(window->Is_Change);
            break;
        case Choice::Second: // overwrite: the window's values
            EXPECT_EQ(window->result(), QDialog::Accepted);
            EXPECT_EQ(Read_ParGen_File(ParGen_File).Eth[0].IP[3], "30");
            break;
        case Choice::Back: // go back: the file and the window as they were
            EXPECT_EQ(Read_Test_File(ParGen_File), behind);
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(IP4()->text(), "30");
            break;
        }
        window->hide();
    }
}

TEST_F(ParGen_Disk, An_Unchanged_File_Is_Written_Unasked_And_A_New_One_Is_A_Change) {
    Write_Behind("10");
    Show();
    IP4()->setText("30");
    OK();
    EXPECT_TRUE(prompt.shown.empty()) << prompt.shown[0].text;
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(Read_ParGen_File(ParGen_File).Eth[0].IP[3], "30");

    // None at opening, one at OK: the question, and nothing written on going back.
    fs::remove(ParGen_File);
    Show();
    Write_Behind("20");
    const std::string behind = Read_Test_File(ParGen_File);
    OK();
    EXPECT_EQ(Choices(), 1u);
    EXPECT_EQ(Read_Test_File(ParGen_File), behind);
    EXPECT_TRUE(window->isVisible());
}

} // namespace
