// Every text a window shows comes from the text table: with a language file
// that marks each of the 800 slots as «n», no window may show a word that is
// not marked, apart from the data it shows and the program's fixed texts.
#include "core/app/Main_Texts.h"
#include "core/options/Version_Check.h"
#include "core/update/Updater_Command.h"
#include "gui/app/Session.h"
#include "gui/app/UTessavoFirmWare.h"
#include "gui/app/UWindows.h"
#include "gui/cobid/UCobIDAccess.h"
#include "gui/options/UAbout.h"
#include "gui/options/USoftOptions.h"
#include "gui/pargen/UParGen.h"
#include "gui/project/UNew_Project.h"
#include "gui/project/UOpenConf.h"
#include "gui/update/UBoot.h"
#include "support/Fake_File_Chooser.h"
#include "support/Fake_Prompt.h"
#include "support/Find_Control.h"
#include "support/Gui_Wait.h"
#include "support/Session_Test.h"
#include "support/Shipped_Languages_Fixture.h"
#include "support/Started_Windows.h"

#include <gmock/gmock.h>

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>

#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// "STR n = «n»" for every slot, UTF-8 with its mark.
std::string Marked_Language() {
    std::string file = "\xEF\xBB\xBF//VERSION marked\r\n";
    for (int n = 0; n < 800; ++n)
        file += "STR " + std::to_string(n) + " = \xC2\xAB" + std::to_string(n) + "\xC2\xBB\r\n";
    return file;
}

class Marked_Windows : public Started_Windows {
protected:
    void SetUp() override {
        Started_Windows::SetUp();
        Start("Marked", Marked_Language(), "Line");
        Data = {"Line", "Marked", "English", SW_Code_Text, Maker_Site_Text(Default_Endpoint())};
        ASSERT_EQ(Txt(0), "\xC2\xAB"
                          "0\xC2\xBB");
    }

    // What is left of a text without its marks and the data it may carry.
    QString Unmarked(QString text) const {
        text.remove(QRegularExpression(QString::fromUtf8("\xC2\xAB\\d+\xC2\xBB")));
        for (const std::string& d : Data)
            text.remove(QString::fromStdString(d));
        text.remove(QRegularExpression("\\b0x[0-9A-Fa-f]+\\b"));
        return text;
    }
    // Fails for each text that holds a word outside the marks and the data.
    void Expect_Marked(const QWidget& window, const std::vector<std::string>& fixed = {}) const {
        ASSERT_FALSE(Texts_Of(window).empty());
        for (const Shown_Text& s : Texts_Of(window)) {
            const std::string control = s.where.substr(0, s.where.find(' '));
            if (std::find(fixed.begin(), fixed.end(), control) != fixed.end())
                continue;
            EXPECT_FALSE(Unmarked(s.text).contains(QRegularExpression("\\p{L}")))
                << window.objectName().toStdString() << ": " << s.where << " shows \""
                << s.text.toStdString() << "\"";
        }
    }
    void Expect_Marked_Prompts() const {
        for (const Fake_Prompt::Shown& s : prompt.shown)
            EXPECT_FALSE(
                Unmarked(QString::fromStdString(s.text)).contains(QRegularExpression("\\p{L}")))
                << "message box: \"" << s.text << "\"";
    }

    // Shown as they are, in every language: the open configuration's name,
    // the languages' names (their files', English always offered), the
    // software code of every title panel and the maker's web address under
    // the main window's steps. Filled after start-up.
    std::vector<std::string> Data;
};

TEST_F(Marked_Windows, Main_Window_Shows_Only_Texts_Of_The_Table) {
    FTessavoFirmWare->show();
    // Its title and the software description are the program's own, fixed
    // like the software code; so is the About window as a whole.
    Expect_Marked(*FTessavoFirmWare, {"FTessavoFirmWare", "L_SW_Desc"});
    EXPECT_EQ(FTessavoFirmWare->windowTitle().toStdString(), Main_Title);
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(Marked_Windows, Dialogs_Show_Only_Texts_Of_The_Table) {
    const std::vector<QWidget*> dialogs = {New_Project_Window(), Open_Conf_Window(),
                                           Soft_Options_Window(), ParGen_Window(), Boot_Window()};
    for (QWidget* dialog : dialogs) {
        ASSERT_NE(dialog, nullptr);
        dialog->show(); // each showing fills what it shows
        Expect_Marked(*dialog);
        dialog->hide();
    }
    // The options window's other pages as they are shown.
    Soft_Options_Window()->show();
    auto* tabs = Control<QTabBar>(*Soft_Options_Window(), "qt_tabwidget_tabbar");
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        Expect_Marked(*Soft_Options_Window());
    }
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(Marked_Windows, Status_Line_And_Message_Boxes_Of_An_Update_Are_Texts_Of_The_Table) {
    FTessavoFirmWare->show();
    QTest::mouseClick(Control<QPushButton>(*FTessavoFirmWare, "Btn_CreateBin0"), Qt::LeftButton);
    ASSERT_TRUE(FBoot && FBoot->isVisible())
        << "the images were not built: " << (prompt.shown.empty() ? "" : prompt.shown[0].text);
    EXPECT_FALSE(Control<QLabel>(*FTessavoFirmWare, "L_Status")->text().isEmpty());
    Expect_Marked(*FTessavoFirmWare, {"FTessavoFirmWare", "L_SW_Desc"});

    // No firmware, then no updater: refused with their messages; with both, the question.
    QTest::mouseClick(Control<QPushButton>(*FBoot, "Btn_Update"), Qt::LeftButton);
    Write_Test_File(dir / "MASTER/sim40518QLR.sim", "firmware");
    QTest::mouseClick(Control<QPushButton>(*FBoot, "Btn_Update"), Qt::LeftButton);
    Write_Test_File(Updater_Program(App_Dir), "stand-in");
    prompt.default_answer = false;
    QTest::mouseClick(Control<QPushButton>(*FBoot, "Btn_Update"), Qt::LeftButton);
    ASSERT_EQ(prompt.shown.size(), 3u);
    EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Error);
    EXPECT_EQ(prompt.shown[1].kind, Fake_Prompt::Kind::Error);
    EXPECT_EQ(prompt.shown[2].kind, Fake_Prompt::Kind::Question);
    Expect_Marked_Prompts();
}

TEST_F(Marked_Windows, About_Window_Keeps_Its_Fixed_English_Texts) {
    About_Window()->show();
    for (const Shown_Text& s : Texts_Of(*About_Window()))
        EXPECT_FALSE(s.text.contains(QString::fromUtf8("\xC2\xAB"))) << s.where;
    EXPECT_EQ(About_Window()->windowTitle(), "About...");
    EXPECT_EQ(Control<QLabel>(*About_Window(), "Label7")->text(), "marked");
}

// Disabled until the CobID window and its dialogs take their texts from the table.
TEST_F(Marked_Windows, CobID_Window_And_Its_Dialogs_Show_Only_Texts_Of_The_Table) {
    QWidget* cobid = CobID_Access_Window();
    cobid->show();
    // Its smaller windows are its own children once opened: each is checked with it.
    for (const char* action : {"A_Add_Range", "A_Find", "A_Route"})
        Control<QAction>(*cobid, action)->trigger();
    EXPECT_EQ(cobid->findChildren<QDialog*>().size(), 3);
    Expect_Marked(*cobid);
    Expect_Marked_Prompts();
}

// The slots the shipped languages translate (every slot with an English text)
// hold every slot a window or a message box shows: the marks seen name no
// other slot.
TEST_F(Marked_Windows, Every_Slot_Shown_Is_One_The_Languages_Translate) {
    std::set<int> shown;
    const QRegularExpression mark(QString::fromUtf8("\xC2\xAB(\\d+)\xC2\xBB"));
    auto collect = [&](QString text) {
        text.remove('&'); // the menus' mnemonic marks
        for (auto it = mark.globalMatch(text); it.hasNext();)
            shown.insert(it.next().captured(1).toInt());
    };
    Visit_Windows([&](const QWidget& window) {
        for (const Shown_Text& s : Texts_Of(window))
            collect(s.text);
    });
    // The update question, its lines composed of slots too.
    FBoot->show();
    Write_Test_File(dir / "MASTER/sim40518QLR.sim", "firmware");
    Write_Test_File(Updater_Program(App_Dir), "stand-in");
    prompt.default_answer = false;
    QTest::mouseClick(Control<QPushButton>(*FBoot, "Btn_Update"), Qt::LeftButton);
    ASSERT_EQ(prompt.shown.size(), 1u);
    collect(QString::fromStdString(prompt.shown[0].text));

    const std::vector<int> translated = Slots_To_Translate();
    for (const int n : shown)
        EXPECT_TRUE(std::binary_search(translated.begin(), translated.end(), n))
            << "slot " << n << " is shown but holds no English text to translate";
    // Each window's hundred among them, the update question's lines too.
    for (const int n : {0, 15, 100, 200, 300, 400, 500, 558, 602, 620, 642, 703})
        EXPECT_EQ(shown.count(n), 1u) << "slot " << n;
}

// ---------------------------------------------------------- a real language

class Translated_Messages : public Started_Windows {
protected:
    void SetUp() override {
        Started_Windows::SetUp();
        Start("Italiano",
              "\xEF\xBB\xBFSTR 33 = Salvataggio della scheda in %1\xE2\x80\xA6\n"
              "STR 35 = La scheda non \xC3\xA8 stata salvata (%1)\n"
              "STR 642 = Aggiornare il dispositivo %1 con \xC2\xAB%2\xC2\xBB?\n"
              "STR 656 = Indirizzo: %1\n",
              "Linea %2");
        FTessavoFirmWare->show();
    }
    Fake_File_Chooser chooser;
};

TEST_F(Translated_Messages, A_Failed_Commissioning_Sheet_Save) {
    const std::string out = dir / "no/such/folder/sheet.pdf";
    chooser.paths.push_back(out);
    auto* save = Control<QAction>(*FTessavoFirmWare, "Act_Save_Sheet");
    save->trigger();
    EXPECT_EQ(Control<QLabel>(*FTessavoFirmWare, "L_Status")->text().toStdString(),
              "Salvataggio della scheda in " + out + "\xE2\x80\xA6");
    ASSERT_EVENTUALLY(save->isEnabled(), 90000);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Error);
    EXPECT_THAT(prompt.shown[0].text, StartsWith("La scheda non \xC3\xA8 stata salvata ("));
    EXPECT_THAT(prompt.shown[0].text, HasSubstr(out));
    EXPECT_EQ(prompt.shown[0].text.back(), ')');
}

TEST_F(Translated_Messages, The_Update_Question) {
    QTest::mouseClick(Control<QPushButton>(*FTessavoFirmWare, "Btn_CreateBin1"), Qt::LeftButton);
    ASSERT_TRUE(FBoot->isVisible());
    Write_Test_File(dir / "MASTER/sim40518QLR.sim", "firmware");
    Write_Test_File(Updater_Program(App_Dir), "stand-in");
    prompt.default_answer = false;
    QTest::mouseClick(Control<QPushButton>(*FBoot, "Btn_Update"), Qt::LeftButton);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Question);
    // The name goes in as it is, "%2" and all; untranslated lines stay English.
    EXPECT_THAT(prompt.shown[0].text,
                HasSubstr("Aggiornare il dispositivo 1 con \xC2\xABLinea %2\xC2\xBB?\n"
                          "It sends the firmware and this image.\n"));
    EXPECT_THAT(prompt.shown[0].text, testing::EndsWith("\nIndirizzo: 192.168.2.205"));
}

} // namespace
