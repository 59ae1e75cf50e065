/*
 * Drives the options window through its own controls: the pages of languages and flags, the
 * settings boxes and the check for a newer version. A base fixture resets the shared state,
 * prepares a temporary language folder and makes the window; two fixtures built on it add an
 * Italian file with a refresh callback, or switch both connection settings on. Files, settings and
 * endpoint are put in place before show(), because the window reads them at each showing. A chosen
 * language changes the shared texts at once, while the stored settings change only with OK, so the
 * tests look at both after OK and Cancel. The version check runs beside the window against a local
 * server, and the tests wait for its answer with the event loop running.
 */
#include "core/base/UComon.h"
#include "core/lang/Shipped_Languages.h"
#include "core/lang/ULanguage.h"
#include "core/options/Version_Check.h"
#include "core/platform/Http_Client.h"
#include "core/platform/Url_Opener.h"
#include "gui/options/USoftOptions.h"
#include "gui/platform/Services.h"
#include "support/Fake_Prompt.h"
#include "support/Fake_Url_Opener.h"
#include "support/Find_Control.h"
#include "support/Gui_Wait.h"
#include "support/Local_Http_Server.h"
#include "support/Paint_Counter.h"
#include "support/Session_Test.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace {

// English among them, in its sorted place: a folder with English.lng is offered as it is.
const std::vector<std::string> Nato = {"Alfa",    "Bravo", "Charlie", "Delta", "English",
                                       "Foxtrot", "Golf",  "Hotel",   "India", "Juliett",
                                       "Kilo",    "Lima",  "Mike"};

// Writes a 48 by 48 flag in one colour, apart from the white pixel at its bottom left, since y
// counts downwards. The format has no transparency of its own: the window must take that corner's
// colour as background, and the tests look at (0, 47) and at the centre (24, 24) to tell the two
// apart.
void Write_Flag(const std::string& path, QColor colour) {
    QImage image(48, 48, QImage::Format_RGB32);
    image.fill(colour);
    image.setPixelColor(0, 47, Qt::white); // the corner that marks the background
    ASSERT_TRUE(image.save(QString::fromStdString(path), "BMP"));
}

// The window depends on the fakes and the folder, so it is declared after them and made only in
// SetUp(), when the shared language state is ready.
class Options_Window : public Shared_State_Test {
protected:
    void SetUp() override {
        Shared_State_Test::SetUp();
        Lang_Table = Default_Texts();
        Language_Dir = dir / "LANGUAGE";
        Language_Name = "English";
        window = std::make_unique<TFSoftOptions>();
    }
    void TearDown() override {
        // The window has to go before the base class puts the shared state back, so that it does
        // not outlive the state it works on.
        window.reset();
        Shared_State_Test::TearDown();
    }

    void Write_Languages(const std::vector<std::string>& names) {
        // Written last-first: the window must show them sorted, not in creation order.
        for (auto it = names.rbegin(); it != names.rend(); ++it)
            Write_Test_File(Language_Dir + "/" + *it + ".lng", "//VERSION 1.0\n");
    }

    // Returns the names in slot order, leaving hidden slots out. isHidden() tells whether the
    // label itself was hidden; isVisible() would also be false while the window is closed or
    // another tab is in front.
    std::vector<std::string> Shown_Slots() const {
        std::vector<std::string> shown;
        for (int k = 1; k <= 6; ++k)
            if (QLabel* label = Control<QLabel>(*window, "L_L" + std::to_string(k));
                !label->isHidden())
                shown.push_back(label->text().toStdString());
        return shown;
    }

    // Slot (0..5) whose name label shows `name`; -1 when none does.
    int Slot_Index(const std::string& name) const {
        // A hidden slot may still hold the name from an earlier page, so a matching text counts
        // only when the label is not hidden.
        for (int k = 0; k < 6; ++k)
            if (QLabel* label = Control<QLabel>(*window, "L_L" + std::to_string(k + 1));
                label->text().toStdString() == name && !label->isHidden())
                return k;
        return -1;
    }
    // Gives nullptr when the language is not on the current page, so go to its page before
    // clicking the result.
    QLabel* Slot_Of(const std::string& name) const {
        const int k = Slot_Index(name);
        return k < 0 ? nullptr : Control<QLabel>(*window, "L_L" + std::to_string(k + 1));
    }

    Temp_Dir dir;
    Fake_Prompt prompt;
    Fake_Url_Opener urls;
    std::unique_ptr<TFSoftOptions> window;
};

// Six slots to a page: 13 languages fill two pages and leave one, Mike, for the third.
TEST_F(Options_Window, Thirteen_Languages_Make_Three_Pages) {
    Write_Languages(Nato);
    window->show();
    EXPECT_EQ(Control<QTabWidget>(*window, "PC_Options")->currentWidget(),
              Control<QWidget>(*window, "TS_Language"));
    EXPECT_EQ(Control<QLabel>(*window, "L_Sel_Lang")->text(), "Selected Language : English");
    EXPECT_EQ(Control<QLabel>(*window, "L_Page_Lang")->text(), "Page 1 / 3");
    EXPECT_EQ(Shown_Slots(), (std::vector<std::string>(Nato.begin(), Nato.begin() + 6)));
    EXPECT_TRUE(Control<QPushButton>(*window, "Btn_Prev")->isHidden());
    EXPECT_FALSE(Control<QPushButton>(*window, "Btn_Next")->isHidden());

    QTest::mouseClick(Control<QPushButton>(*window, "Btn_Next"), Qt::LeftButton);
    EXPECT_EQ(Control<QLabel>(*window, "L_Page_Lang")->text(), "Page 2 / 3");
    // Page 2 holds the languages 7 to 12, so the 10th is its 10 - 6 = 4th.
    EXPECT_EQ(Control<QLabel>(*window, "L_L4")->text(), "Juliett")
        << "the 10th language is in slot 4 of page 2";
    EXPECT_FALSE(Control<QPushButton>(*window, "Btn_Prev")->isHidden());
    EXPECT_FALSE(Control<QPushButton>(*window, "Btn_Next")->isHidden());

    QTest::mouseClick(Control<QPushButton>(*window, "Btn_Next"), Qt::LeftButton);
    EXPECT_EQ(Control<QLabel>(*window, "L_Page_Lang")->text(), "Page 3 / 3");
    EXPECT_EQ(Shown_Slots(), (std::vector<std::string>{"Mike"}));
    // k counts from 0 like the slot indexes, the control names from 1: this covers I_L2 to I_L6,
    // the pictures beside the five empty slots.
    for (int k = 1; k < 6; ++k)
        EXPECT_TRUE(Control<QLabel>(*window, "I_L" + std::to_string(k + 1))->isHidden())
            << "picture of slot " << k + 1;
    EXPECT_FALSE(Control<QPushButton>(*window, "Btn_Prev")->isHidden());
    EXPECT_TRUE(Control<QPushButton>(*window, "Btn_Next")->isHidden());
    // The button is hidden on the last page, so its handler is called directly. The page number
    // must stay at 3 by the handler's own limit, not just because the button cannot be reached.
    window->Btn_NextClick(Control<QPushButton>(*window, "Btn_Next"));
    EXPECT_EQ(window->Show_Page, 3);

    QTest::mouseClick(Control<QPushButton>(*window, "Btn_Prev"), Qt::LeftButton);
    EXPECT_EQ(Control<QLabel>(*window, "L_Page_Lang")->text(), "Page 2 / 3");
    // The entries 6 to 11 of the list, Golf to Lima: going back must fill all six slots again
    // after a page that used only one.
    EXPECT_EQ(Shown_Slots(), (std::vector<std::string>(Nato.begin() + 6, Nato.begin() + 12)));

    // Each showing starts again on page 1.
    window->hide();
    window->show();
    EXPECT_EQ(window->Show_Page, 1);
    EXPECT_EQ(Control<QLabel>(*window, "L_Page_Lang")->text(), "Page 1 / 3");
}

TEST_F(Options_Window, Page_One_For_Few_Or_No_Languages) {
    struct Case {
        size_t languages;
        const char* line;
        bool prev, next;
        size_t slots_shown;
    };
    // The edges of the page count: 6 languages fill one page exactly, a 7th opens a second. The
    // first six names include English, so none is added to them; without it the list would grow to
    // 7 and need another page.
    const Case cases[] = {
        {6, "Page 1 / 1", false, false, 6},
        {7, "Page 1 / 2", false, true, 6},
        {0, "Page 1 / 1", false, false, 1}, // English alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.languages) + " languages");
        // A folder of its own for each case, so that the files of the case before are not counted.
        // It is removed at the end of the round, after the window was hidden.
        Temp_Dir own;
        Language_Dir = own / "LANGUAGE";
        Write_Languages(std::vector<std::string>(Nato.begin(), Nato.begin() + c.languages));
        window->show();
        EXPECT_EQ(Control<QLabel>(*window, "L_Page_Lang")->text(), c.line);
        EXPECT_EQ(!Control<QPushButton>(*window, "Btn_Prev")->isHidden(), c.prev);
        EXPECT_EQ(!Control<QPushButton>(*window, "Btn_Next")->isHidden(), c.next);
        EXPECT_EQ(Shown_Slots().size(), c.slots_shown);
        window->hide();
    }
}

TEST_F(Options_Window, Without_Language_Files_English_Alone_Is_Offered) {
    window->show();
    // On the only page this must lead nowhere: the page line still reads 1 / 1 afterwards.
    QTest::mouseClick(Control<QPushButton>(*window, "Btn_Next"), Qt::LeftButton);
    EXPECT_EQ(Control<QLabel>(*window, "L_Page_Lang")->text(), "Page 1 / 1");
    EXPECT_EQ(Control<QLabel>(*window, "L_L1")->text(), "English");
    EXPECT_TRUE(Control<QLabel>(*window, "I_L1")->isHidden()) << "no flag picture at all";
    // The language in use can be chosen too; the window asks without comparing the two names.
    QTest::mouseClick(Control<QLabel>(*window, "L_L1"), Qt::LeftButton);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "Do you want to change the Language from English to English?");
}

TEST_F(Options_Window, Flags_Own_Then_Default_Then_None) {
    // Sorted with the added English, Alfa takes slot 1 and Bravo slot 2. Only Alfa has a picture
    // of its own, so Bravo has to fall back on DefaultFlag.bmp.
    Write_Languages({"Alfa", "Bravo"});
    Write_Flag(Language_Dir + "/Alfa.bmp", Qt::red);
    Write_Flag(Language_Dir + "/DefaultFlag.bmp", Qt::green);
    window->show();
    ASSERT_FALSE(Control<QLabel>(*window, "I_L1")->isHidden());
    ASSERT_FALSE(Control<QLabel>(*window, "I_L2")->isHidden());
    const QImage own = Control<QLabel>(*window, "I_L1")->pixmap().toImage();
    const QImage fallback = Control<QLabel>(*window, "I_L2")->pixmap().toImage();
    EXPECT_EQ(own.size(), QSize(48, 48)) << "drawn unscaled";
    EXPECT_EQ(own.pixelColor(24, 24), QColor(Qt::red));
    EXPECT_EQ(fallback.pixelColor(24, 24), QColor(Qt::green));
    // The corner was written white, so an alpha of 0 shows that the marker colour was taken out
    // and not drawn.
    EXPECT_EQ(own.pixelColor(0, 47).alpha(), 0) << "drawn transparent";
    window->hide();

    // With the default gone, the next showing must find nothing for Bravo. That proves the
    // pictures are looked up again each time and not kept from the showing before.
    std::remove((Language_Dir + "/DefaultFlag.bmp").c_str());
    window->show();
    EXPECT_FALSE(Control<QLabel>(*window, "I_L1")->isHidden());
    EXPECT_TRUE(Control<QLabel>(*window, "I_L2")->isHidden());
    EXPECT_FALSE(Control<QLabel>(*window, "L_L2")->isHidden());
    // Answered with no, so the click only proves that the name reacts and the language stays as it
    // is.
    prompt.Next_Answer(false);
    QTest::mouseClick(Control<QLabel>(*window, "L_L2"), Qt::LeftButton);
    ASSERT_EQ(prompt.shown.size(), 1u) << "the name of a language without a flag is clickable";
    EXPECT_EQ(prompt.shown[0].text, "Do you want to change the Language from English to Bravo?");
}

TEST_F(Options_Window, The_Shipped_Languages_Are_Offered_With_Their_Flags_And_Apply) {
    std::filesystem::create_directories(Language_Dir);
    // The returned list names the files put into the folder. English is not among them, yet it is
    // offered below between the other two, as it comes from the program itself.
    EXPECT_EQ(
        Provide_Languages(TESSAVO_LANGUAGES, Language_Dir),
        (std::vector<std::string>{"Deutsch.bmp", "Deutsch.lng", "Italiano.bmp", "Italiano.lng"}));
    window->show();
    EXPECT_EQ(Shown_Slots(), (std::vector<std::string>{"Deutsch", "English", "Italiano"}));
    for (const char* flag : {"I_L1", "I_L3"}) {
        auto* picture = Control<QLabel>(*window, flag);
        ASSERT_FALSE(picture->isHidden()) << flag;
        const QImage shown = picture->pixmap().toImage();
        // The centre must be opaque and the corner transparent, so a shipped picture needs its
        // background colour in the bottom left pixel and another colour in the middle.
        EXPECT_EQ(shown.pixelColor(24, 24).alpha(), 255) << flag << ": the flag itself";
        EXPECT_EQ(shown.pixelColor(0, 47).alpha(), 0) << flag << ": the page around it";
    }
    EXPECT_TRUE(Control<QLabel>(*window, "I_L2")->isHidden()) << "English has no flag";
    prompt.Next_Answer(true);
    QTest::mouseClick(Slot_Of("Italiano"), Qt::LeftButton);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "Do you want to change the Language from English to Italiano?");
    // No On_Language_Changed is set in this test, so these texts prove that the window renews
    // itself after a yes without help from a callback.
    EXPECT_EQ(window->windowTitle(), "Opzioni del software");
    EXPECT_EQ(Control<QPushButton>(*window, "Btn_Cancel")->text(), "Annulla");
    EXPECT_EQ(Control<QLabel>(*window, "L_Sel_Lang")->text(), "Lingua scelta: Italiano");
    EXPECT_EQ(Control<QLabel>(*window, "L_Page_Lang")->text(), "Pagina 1 / 1");
}

// Offers English and Italiano, both with the default flag. Italiano translates only a few texts,
// which lets the tests see the built-in English ones stand in for the rest.
class Options_Language_Change : public Options_Window {
protected:
    void SetUp() override {
        Options_Window::SetUp();
        Write_Languages({"English"});
        Write_Flag(Language_Dir + "/DefaultFlag.bmp", Qt::blue);
        // The \xB6 marks guard blanks at the ends of a text and are dropped on loading: 304
        // becomes "Lingua scelta : " with its last blank, so a name can follow directly. When
        // adding texts, mind that a hex escape takes in every hex digit behind it: \xB6L ends
        // before the L, but \xB6C would be read as one longer number.
        Write_Test_File(Language_Dir + "/Italiano.lng",
                        "//VERSION 3.1\nSTR 302 = Lingua\nSTR 304 = \xB6Lingua scelta : \xB6\n"
                        "STR 313 = Annulla\nSTR 316 = Cambiare lingua da \xB6\n");
        // Stands in for the rest of the program, which renews its texts when told of a new
        // language. Set_Lang() alone leaves the lines without the language name, so the window has
        // to complete them after this call returns.
        window->On_Language_Changed = [this] {
            ++refreshes;
            window->Set_Lang();
        };
    }
    // Counts the calls of the callback: a yes must give exactly one, a no none.
    int refreshes = 0;
};

TEST_F(Options_Language_Change, No_Changes_Nothing) {
    window->show();
    prompt.Next_Answer(false);
    QTest::mouseClick(Slot_Of("Italiano"), Qt::LeftButton);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Question);
    EXPECT_EQ(prompt.shown[0].text, "Do you want to change the Language from English to Italiano?");
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(window->Language_In_Use, "English");
    // The text table is checked as well as the window, since a language loaded before the question
    // was answered would show up only there.
    EXPECT_EQ(Txt(302), "Language");
}

TEST_F(Options_Language_Change, Yes_Applies_At_Once_And_Cancel_Keeps_The_Setting) {
    window->show();
    prompt.Next_Answer(true);
    const int slot = Slot_Index("Italiano");
    ASSERT_GE(slot, 0);
    // Italiano follows English in the sorted list, so its index is 1 and its picture I_L2. This
    // test clicks the picture where the others click the name; both must ask the same question.
    QLabel* flag = Control<QLabel>(*window, "I_L" + std::to_string(slot + 1));
    ASSERT_FALSE(flag->isHidden());
    QTest::mouseClick(flag, Qt::LeftButton);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(window->Language_In_Use, "Italiano");
    // Two values are in play: Language_In_Use follows the choice at once, Language_Name holds the
    // stored setting.
    EXPECT_EQ(Language_Name, "English") << "the setting changes only on OK";
    EXPECT_EQ(Language_Version, "3.1");
    EXPECT_EQ(Control<QTabWidget>(*window, "PC_Options")->tabText(0), "Lingua");
    EXPECT_EQ(Control<QPushButton>(*window, "Btn_Cancel")->text(), "Annulla");
    EXPECT_EQ(Control<QLabel>(*window, "L_Sel_Lang")->text(), "Lingua scelta : Italiano");
    // The file has no text for the page line, so the English one is used.
    EXPECT_EQ(Control<QLabel>(*window, "L_Page_Lang")->text(), "Page 1 / 1");

    // Choosing the language in use asks with the same name twice.
    prompt.Next_Answer(false);
    QTest::mouseClick(Slot_Of("Italiano"), Qt::LeftButton);
    // Text 316 comes from the file, but the word between the two names does not, so the question
    // is half Italian, half English.
    EXPECT_EQ(prompt.shown.back().text, "Cambiare lingua da Italiano to Italiano?");

    QTest::mouseClick(Control<QPushButton>(*window, "Btn_Cancel"), Qt::LeftButton);
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_EQ(Language_Name, "English");
    EXPECT_EQ(Control<QTabWidget>(*window, "PC_Options")->tabText(0), "Lingua")
        << "the texts stay in the chosen language";

    window->show();
    // Each showing starts again from the stored setting, so the line names English although it is
    // written in the Italian text that is still loaded.
    EXPECT_EQ(Control<QLabel>(*window, "L_Sel_Lang")->text(), "Lingua scelta : English");
}

TEST_F(Options_Language_Change, Ok_Stores_The_Language_In_Use) {
    window->show();
    // No answer is queued, and Fake_Prompt then answers yes; the tests below rely on this as well.
    QTest::mouseClick(Slot_Of("Italiano"), Qt::LeftButton);
    QTest::mouseClick(Control<QPushButton>(*window, "Btn_OK"), Qt::LeftButton);
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(Language_Name, "Italiano");
}

TEST_F(Options_Language_Change, Keyboard_Chooses_A_Language_Too) {
    window->show();
    QLabel* slot = Slot_Of("Italiano");
    ASSERT_NE(slot, nullptr);
    // TabFocus lets the Tab key reach the slot but keeps a mouse click from giving it the focus.
    // The next test depends on the second half of this.
    EXPECT_EQ(slot->focusPolicy(), Qt::TabFocus);
    QTest::keyClick(slot, Qt::Key_Return);
    EXPECT_EQ(window->Language_In_Use, "Italiano");
}

TEST_F(Options_Language_Change, Enter_After_A_Click_On_A_Language_Presses_OK) {
    window->show();
    // Key presses are sent to QApplication::focusWidget(), which is null as long as no window is
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QWidget* before = window->focusWidget();
    QTest::mouseClick(Slot_Of("Italiano"), Qt::LeftButton);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(window->focusWidget(), before) << "the click took the focus";
    // Had the click moved the focus to the language, this key would ask the question a second
    // time. With the focus left where it was, Enter reaches the OK button instead, so the number
    // of prompts stays at 1 and the window closes as accepted.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(prompt.shown.size(), 1u) << "Enter asked the language question again";
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(Language_Name, "Italiano");
}

TEST_F(Options_Window, Ok_Stores_The_Boxes_And_Cancel_Does_Not) {
    window->show();
    Control<QCheckBox>(*window, "CB_En_Con")->setChecked(true);
    Control<QCheckBox>(*window, "CB_Update")->setChecked(true);
    Control<QCheckBox>(*window, "CB_Soft_Set_Jump_Table")->setChecked(true);
    Control<QCheckBox>(*window, "CB_DoubleClick_Auto_Size")->setChecked(true);
    QTest::mouseClick(Control<QPushButton>(*window, "Btn_Cancel"), Qt::LeftButton);
    // The four settings start as false, so one that is true here was written in spite of Cancel.
    EXPECT_FALSE(Internet_Enabled || Update_Check_Enabled || Jump_Field_Enabled ||
                 Auto_Size_Enabled);

    window->show();
    EXPECT_FALSE(Control<QCheckBox>(*window, "CB_En_Con")->isChecked())
        << "the boxes come from the shared state";
    // setChecked() also works on a disabled box, and this one is disabled because the connection
    // is off. A user gets the same state by ticking it and then switching the connection off.
    Control<QCheckBox>(*window, "CB_Update")->setChecked(true);
    Control<QCheckBox>(*window, "CB_Soft_Set_Jump_Table")->setChecked(true);
    QTest::mouseClick(Control<QPushButton>(*window, "Btn_OK"), Qt::LeftButton);
    EXPECT_FALSE(Internet_Enabled);
    EXPECT_TRUE(Update_Check_Enabled) << "taken from the box even while it is disabled";
    EXPECT_TRUE(Jump_Field_Enabled);
    EXPECT_FALSE(Auto_Size_Enabled);
}

TEST_F(Options_Window, Connection_Boxes_Follow_The_Enabling_Rule) {
    struct Case {
        bool internet, update;
        bool update_enabled, check_enabled;
    };
    // All four combinations: the update box follows the connection setting alone, the button needs
    // both settings.
    const Case cases[] = {
        {true, true, true, true},
        {true, false, true, false},
        {false, true, false, false},
        {false, false, false, false},
    };
    for (const Case& c : cases) {
        Internet_Enabled = c.internet;
        Update_Check_Enabled = c.update;
        window->show();
        EXPECT_EQ(Control<QCheckBox>(*window, "CB_Update")->isEnabled(), c.update_enabled)
            << c.internet << c.update;
        EXPECT_EQ(Control<QPushButton>(*window, "Btn_Check_Update")->isEnabled(), c.check_enabled)
            << c.internet << c.update;
        window->hide();
    }

    Internet_Enabled = Update_Check_Enabled = true;
    window->show();
    // The tab must be in front before its boxes can be clicked; the window opens on the languages.
    Control<QTabWidget>(*window, "PC_Options")
        ->setCurrentWidget(Control<QWidget>(*window, "TS_Con_Options"));
    // A check box reacts only on its tick mark and text, not on the empty space a layout may give
    // it on the right. 8 pixels from the left edge hits the mark at any width.
    const QPoint box(8, Control<QCheckBox>(*window, "CB_En_Con")->height() / 2);
    QTest::mouseClick(Control<QCheckBox>(*window, "CB_En_Con"), Qt::LeftButton, Qt::NoModifier,
                      box);
    EXPECT_FALSE(Control<QCheckBox>(*window, "CB_Update")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(*window, "Btn_Check_Update")->isEnabled());
    // The tick outlasts the disabling, which is why a single click on CB_En_Con is enough to free
    // the button again below.
    EXPECT_TRUE(Control<QCheckBox>(*window, "CB_Update")->isChecked())
        << "disabling keeps the tick";
    QTest::mouseClick(Control<QCheckBox>(*window, "CB_En_Con"), Qt::LeftButton, Qt::NoModifier,
                      box);
    EXPECT_TRUE(Control<QPushButton>(*window, "Btn_Check_Update")->isEnabled());
}

class Options_Version_Check : public Options_Window {
protected:
    void SetUp() override {
        Options_Window::SetUp();
        // Both settings are needed for the button to be enabled, and they must be set before
        // show(), which copies them into the boxes.
        Internet_Enabled = Update_Check_Enabled = true;
    }
    void Open_Connection_Page(const std::string& endpoint) {
        window->Endpoint = endpoint;
        window->show();
        Control<QTabWidget>(*window, "PC_Options")
            ->setCurrentWidget(Control<QWidget>(*window, "TS_Con_Options"));
    }
    // Presses the button and waits for the check's answer.
    void Check_Against(const std::string& endpoint) {
        // Starts from a hidden result and ends when the label appears, whichever answer it
        // carries. The cursor and the button are checked afterwards because the check changes both
        // while it runs, and must put them back after a failure too.
        Open_Connection_Page(endpoint);
        EXPECT_TRUE(Control<QLabel>(*window, "LL_Check_Update")->isHidden());
        QTest::mouseClick(Control<QPushButton>(*window, "Btn_Check_Update"), Qt::LeftButton);
        ASSERT_EVENTUALLY(!Control<QLabel>(*window, "LL_Check_Update")->isHidden(), 10000);
        EXPECT_NE(window->cursor().shape(), Qt::BusyCursor) << "the busy cursor was left on";
        EXPECT_TRUE(Control<QPushButton>(*window, "Btn_Check_Update")->isEnabled());
    }
};

TEST_F(Options_Version_Check, Newer_Version_Shows_The_Download_Link) {
    // One step above the 1.001 that the next test treats as the same version, so the smallest
    // difference in the last digit has to count as newer.
    Local_Http_Server server(Local_Http_Server::Ok("VER. 1.002"));
    Check_Against(server.Url());
    ASSERT_EQ(server.Requests().size(), 1u);
    // rfind with position 0 compares only the start of the request, so the headers behind the
    // request line may vary.
    EXPECT_EQ(server.Requests()[0].rfind("GET /home/download/GetversionSW.asp?nomesw=SW40518QLR "
                                         "HTTP/1.0",
                                         0),
              0u)
        << server.Requests()[0];
    QLabel* link = Control<QLabel>(*window, "LL_Check_Update");
    EXPECT_FALSE(link->isHidden());
    EXPECT_EQ(link->textFormat(), Qt::RichText);
    const std::string target = Download_Page_Url(server.Url());
    EXPECT_EQ(link->text().toStdString(),
              "<a href=\"" + target + "\">New Version Available. Click Here for more Details</a>");

    // Only the words of a link react to a click, not the rest of the label, so the point is taken
    // 20 pixels from the left, where the text stands, and not in the middle.
    QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, QPoint(20, link->height() / 2));
    EXPECT_EQ(urls.opened, (std::vector<std::string>{target}));

    // Hidden again at the next showing.
    window->hide();
    window->show();
    EXPECT_TRUE(link->isHidden());
}

TEST_F(Options_Version_Check, No_Newer_Version_Shows_Plain_Text) {
    struct Case {
        const char* name;
        std::string reply;
        bool answer;
    };
    // Everything but a good reply with a higher number ends in the same sentence. The 404 carries
    // 9.999 on purpose: its number is higher, so only the status can turn it down. The silent
    // server takes the connection but sends nothing, and the check ends by its time-out.
    const Case cases[] = {
        {"same version", Local_Http_Server::Ok("VER. 1.001"), true},
        {"unknown", Local_Http_Server::Ok("VER. 0.000"), true},
        {"error status", Local_Http_Server::Reply(404, "VER. 9.999", "Not Found"), true},
        {"silent server", "", false},
    };
    // A short time-out for the silent server; the real client waits 10 s.
    System_Http_Client quick(500);
    // The client is set for the whole program and lives on this function's stack, so it has to be
    // taken out again at the end of the test.
    Set_Http(&quick);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a server of its own, and Check_Against() hands its address to the window
        // before the next showing.
        Local_Http_Server server(c.reply, c.answer);
        Check_Against(server.Url());
        EXPECT_FALSE(Control<QLabel>(*window, "LL_Check_Update")->isHidden());
        EXPECT_EQ(Control<QLabel>(*window, "LL_Check_Update")->textFormat(), Qt::PlainText);
        EXPECT_EQ(Control<QLabel>(*window, "LL_Check_Update")->text(), "No Update Available");
        window->hide();
    }
    Set_Http(nullptr);
}

TEST_F(Options_Version_Check, Link_Text_From_A_Language_File_Is_Escaped) {
    // Written straight into the loaded table, as a language file could supply it. The text is
    // placed inside an HTML link, so its angle brackets and ampersand must arrive as &lt;, &gt;
    // and &amp; or they would be read as markup.
    Lang_Table[314] = "<b>new</b> & more";
    Local_Http_Server server(Local_Http_Server::Ok("VER. 2.000"));
    Check_Against(server.Url());
    const QString text = Control<QLabel>(*window, "LL_Check_Update")->text();
    EXPECT_TRUE(text.contains("&lt;b&gt;new&lt;/b&gt; &amp; more")) << text.toStdString();
    EXPECT_FALSE(text.contains("<b>"));
}

TEST_F(Options_Version_Check, A_Slow_Server_Leaves_The_Window_Live_And_Busy) {
    Local_Http_Server server(Local_Http_Server::Ok("VER. 1.002"));
    // The server takes the request but keeps its reply back until Release(), which holds the check
    // in its waiting state for as long as the test needs.
    server.Hold();
    Open_Connection_Page(server.Url());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    Paint_Counter painted(window.get());
    auto* button = Control<QPushButton>(*window, "Btn_Check_Update");
    auto* link = Control<QLabel>(*window, "LL_Check_Update");
    QTest::mouseClick(button, Qt::LeftButton);
    // The click came back while the query waits for its answer.
    ASSERT_EVENTUALLY(server.Requests().size() == size_t(1), 5000);
    EXPECT_EQ(server.Replies_Sent(), 0);
    EXPECT_FALSE(button->isEnabled()) << "a second query could start";
    EXPECT_EQ(window->cursor().shape(), Qt::BusyCursor);
    EXPECT_TRUE(link->isHidden());
    // A paint needs the event loop. If the query blocked it, the count would stay where it was and
    // the wait would run out.
    const int before = painted.paints;
    window->update();
    ASSERT_EVENTUALLY(painted.paints > before, 5000);
    // Ticking the boxes meanwhile does not free the button.
    QTest::keyClick(Control<QCheckBox>(*window, "CB_En_Con"), Qt::Key_Space);
    QTest::keyClick(Control<QCheckBox>(*window, "CB_En_Con"), Qt::Key_Space);
    EXPECT_FALSE(button->isEnabled());

    server.Release();
    ASSERT_EVENTUALLY(!link->isHidden(), 10000);
    EXPECT_EQ(link->text().toStdString(), "<a href=\"" + Download_Page_Url(server.Url()) +
                                              "\">New Version Available. Click Here for more "
                                              "Details</a>");
    EXPECT_TRUE(button->isEnabled());
    EXPECT_NE(window->cursor().shape(), Qt::BusyCursor);
    // Still one request at the end: neither the boxes nor the waiting started a second query.
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(Options_Version_Check,
       Cancel_During_A_Slow_Check_Closes_At_Once_And_The_Late_Answer_Is_Ignored) {
    Local_Http_Server server(Local_Http_Server::Ok("VER. 1.002"));
    server.Hold();
    Open_Connection_Page(server.Url());
    QTest::mouseClick(Control<QPushButton>(*window, "Btn_Check_Update"), Qt::LeftButton);
    // Cancel comes only after the request has reached the server, so there really is an answer
    // left to arrive late.
    ASSERT_EVENTUALLY(server.Requests().size() == size_t(1), 5000);
    QTest::mouseClick(Control<QPushButton>(*window, "Btn_Cancel"), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);

    server.Release();
    // Nothing is expected to happen, so there is no condition to wait for; the pause gives the
    // released answer time to arrive and be shown by mistake.
    QTest::qWait(300);
    EXPECT_TRUE(Control<QLabel>(*window, "LL_Check_Update")->isHidden())
        << "a late answer was shown";
    EXPECT_TRUE(urls.opened.empty());

    // The next showing is not left busy, and its own check goes through.
    Local_Http_Server same(Local_Http_Server::Ok("VER. 1.001"));
    // A full check on the same window object: it would fail if the abandoned query had left the
    // button disabled or its late answer were taken for the new one.
    Check_Against(same.Url());
    EXPECT_EQ(Control<QLabel>(*window, "LL_Check_Update")->text(), "No Update Available");
}

TEST_F(Options_Version_Check, A_Window_Destroyed_During_A_Check_Does_Not_Wait_For_The_Time_Out) {
    Local_Http_Server server("", false); // reads the request, never answers
    Open_Connection_Page(server.Url());
    QTest::mouseClick(Control<QPushButton>(*window, "Btn_Check_Update"), Qt::LeftButton);
    ASSERT_EVENTUALLY(server.Requests().size() == size_t(1), 5000);
    // The standard client with its 10 s time-out is in use here. The limit of 3 s lies well below
    // that and still leaves room for a slow machine.
    const auto start = std::chrono::steady_clock::now();
    // Destroys the window with its query still open; TearDown() then resets an empty pointer,
    // which does nothing.
    window.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(3000))
        << "the window waited for the 10 s time-out of its query";
}

TEST_F(Options_Window, Set_Lang_Gives_The_Short_Lines) {
    Write_Languages(Nato);
    window->show();
    // Page 2 of 3 is open before Set_Lang() is called, so the "Page 1 / 1" below is the text that
    // call writes and not the real position.
    QTest::mouseClick(Control<QPushButton>(*window, "Btn_Next"), Qt::LeftButton);
    Lang_Table[300] = "Optionen";
    window->Set_Lang();
    EXPECT_EQ(window->windowTitle(), "Optionen");
    // Set_Lang() puts in the bare texts. The language name and the page numbers are filled in by
    // the other steps, at a showing or after a choice.
    EXPECT_EQ(Control<QLabel>(*window, "L_Sel_Lang")->text(), "Selected Language : ");
    EXPECT_EQ(Control<QLabel>(*window, "L_Page_Lang")->text(), "Page 1 / 1");
    EXPECT_EQ(Control<QTabWidget>(*window, "PC_Options")->tabText(2), "Software Settings");
    EXPECT_EQ(Control<QCheckBox>(*window, "CB_DoubleClick_Auto_Size")->text(),
              "Enable Auto Size of Table Columns by Double Click");
}

TEST_F(Options_Window, With_Only_Italiano_English_Is_The_Way_Back) {
    Write_Test_File(Language_Dir + "/Italiano.lng", "//VERSION 2.0\nSTR 302 = Lingua\n"
                                                    "STR 313 = Annulla\n");
    // The window is told to renew its texts as the program would do it; without a queued answer
    // both questions below are answered with yes.
    window->On_Language_Changed = [this] { window->Set_Lang(); };
    window->show();
    std::vector<std::string> names;
    // English is added although it has no file, and takes its sorted place before Italiano and not
    // the end of the list.
    for (const char* slot : {"L_L1", "L_L2"})
        names.push_back(Control<QLabel>(*window, slot)->text().toStdString());
    EXPECT_EQ(names, (std::vector<std::string>{"English", "Italiano"}));
    EXPECT_TRUE(Control<QLabel>(*window, "L_L3")->isHidden());

    QTest::mouseClick(Control<QLabel>(*window, "L_L2"), Qt::LeftButton);
    ASSERT_EQ(Txt(302), "Lingua");
    ASSERT_EQ(Language_Version, "2.0");

    // Back to English: the built-in table, since there is no English.lng.
    QTest::mouseClick(Control<QLabel>(*window, "L_L1"), Qt::LeftButton);
    ASSERT_EQ(prompt.shown.size(), 2u);
    // Asked in English while Italiano is loaded, because this file has no text 316 and the
    // built-in one is used.
    EXPECT_EQ(prompt.shown[1].text, "Do you want to change the Language from Italiano to English?");
    // Going back has to replace the whole table: 302 and 313 came from the Italian file and would
    // stay Italian if the built-in texts only filled gaps. The version falls back to "NO VER." for
    // the same reason, as there is no file to give one.
    EXPECT_EQ(Txt(302), "Language");
    EXPECT_EQ(Txt(313), "Cancel");
    EXPECT_EQ(Language_Version, "NO VER.");
    EXPECT_EQ(Control<QTabWidget>(*window, "PC_Options")->tabText(0), "Language");
    QTest::mouseClick(Control<QPushButton>(*window, "Btn_OK"), Qt::LeftButton);
    EXPECT_EQ(Language_Name, "English");
}

} // namespace
