// The communication window driven as a user would: layout, loading, change
// tracking, the checks at OK, the "." key and file errors.
#include "core/app/Startup.h"
#include "core/base/UComon.h"
#include "core/lang/ULanguage.h"
#include "core/project/Projects.h"
#include "gui/pargen/UParGen.h"
#include "support/Fake_Prompt.h"
#include "support/Find_Control.h"
#include "support/Session_Test.h"
#include "support/Window_Test.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Fixture for driving one window through its named controls. Show() opens the window and loads
// ParGen.xml into it, the helpers below act on it, and the tests then look at the controls, at the
// messages recorded in prompt.shown and at the file. The window object outlives a closing, so
// collapsed groups, control texts and Is_Change carry over to the next Show() within a test unless
// loading replaces them. prompt.shown grows too, which is why loops clear it before they count.
class ParGen_Window : public Window_Test<TFParGen> {
protected:
    // Field, List and Box are shorthands for finding a control of the fixture's window by its
    // object name; the tests that need another widget type call Control directly.
    QLineEdit* Field(const char* name) const { return Control<QLineEdit>(*window, name); }
    QComboBox* List(const char* name) const { return Control<QComboBox>(*window, name); }
    QCheckBox* Box(const char* name) const { return Control<QCheckBox>(*window, name); }
    void Click(const char* name) const {
        QTest::mouseClick(Control<QPushButton>(*window, name), Qt::LeftButton);
    }
    // Texts of the 31 elements of the saved file, by name.
    std::map<std::string, std::string> Saved() const {
        pugi::xml_document doc;
        // EXPECT rather than ASSERT, since a GoogleTest ASSERT returns without a value and cannot
        // stand in a function that returns a map. With no file the document stays empty, the loop
        // finds no children and the caller gets an empty map.
        EXPECT_TRUE(doc.load_file(ParGen_File.c_str()));
        std::map<std::string, std::string> m;
        // first_child() is the root element, so the map holds the elements directly below it.
        // Should a name occur twice, the later text replaces the earlier one.
        for (pugi::xml_node e : doc.first_child().children())
            m[e.name()] = e.text().get();
        return m;
    }
    // Writes a file that holds just the given elements inside the root, so a test can leave others
    // out and see what loading does about the missing ones.
    void Write_ParGen(const std::string& inner) const {
        Write_Test_File(ParGen_File, "<GeneralParameter>" + inner + "</GeneralParameter>");
    }
    // Types text into whichever control of the window has the focus, key by key.
    void Type(const QString& keys) const {
        // The focus is looked up again for each key, because a "." moves it: in "192.168" the
        // first three digits go to one field and the last three to the next. toLatin1() limits the
        // helper to Latin-1 characters.
        for (QChar c : keys)
            QTest::keyClick(window->focusWidget(), c.toLatin1());
    }
};

// Expected vertical positions for one combination of expanded and collapsed groups. tops follows
// the order of the groups array in Expect_Layout, buttons is the y of OK and Cancel, and height is
// that of the client area.
struct Layout {
    int tops[5];
    int buttons;
    int height;
};

// Checks the whole window at once, so a group that moves without the groups, buttons or client
// area below it following is noticed. Just the vertical values vary; x, the widths and the button
// sizes are the same in each state.
void Expect_Layout(const TFParGen& w, const Layout& want) {
    // The order here is the order of Layout::tops and of Group_Names. A change to one of the three
    // has to be made in the others, or positions are compared with the wrong group.
    const QGroupBox* groups[5] = {
        Control<QGroupBox>(w, "GB_Device0"), Control<QGroupBox>(w, "GB_Device1"),
        Control<QGroupBox>(w, "GB_Options"), Control<QGroupBox>(w, "GB_Ethernet_D0"),
        Control<QGroupBox>(w, "GB_Ethernet_D1")};
    for (int g = 0; g < 5; ++g) {
        EXPECT_EQ(groups[g]->y(), want.tops[g]) << groups[g]->objectName().toStdString();
        EXPECT_EQ(groups[g]->x(), 8);
        EXPECT_EQ(groups[g]->width(), 296);
    }
    EXPECT_EQ(Control<QPushButton>(w, "Btn_OK")->y(), want.buttons);
    EXPECT_EQ(Control<QPushButton>(w, "Btn_Cancel")->y(), want.buttons);
    // The right edges line up: Cancel ends at 192 + 112 = 304, as do the groups with 8 + 296. The
    // client width of 312 leaves the same margin of 8 on the right.
    EXPECT_EQ(Control<QPushButton>(w, "Btn_OK")->geometry(), QRect(71, want.buttons, 112, 28));
    EXPECT_EQ(Control<QPushButton>(w, "Btn_Cancel")->geometry(), QRect(192, want.buttons, 112, 28));
    // The client area; the window is as large where the screen has room.
    EXPECT_EQ(Control<QWidget>(w, "Client")->size(), QSize(312, want.height));
    // The user cannot resize the window.
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
}

// Middle part of the object names: index g gives "GB_" + name for the group and, through the two
// functions below, the names of its buttons.
const char* const Group_Names[5] = {"Device0", "Device1", "Options", "Ethernet_D0", "Ethernet_D1"};

// Address field i (0..11: IP 1-4, mask 1-4, gateway 1-4) of device d, e.g. E_ETH_GAT1_D0.
std::string Address_Control(int d, int i) {
    // i / 4 picks the kind and i % 4 + 1 the position within it. For i = 6 and d = 1 that is 6 / 4
    // = 1, "SM", and 6 % 4 + 1 = 3, so E_ETH_SM3_D1.
    const char* const kinds[3] = {"IP", "SM", "GAT"};
    return std::string("E_ETH_") + kinds[i / 4] + std::to_string(i % 4 + 1) + "_D" +
           std::to_string(d);
}

// Ticks both gateway boxes, as a user does before typing a gateway (the fields
// are greyed while the gateway is unused). Not a change: no click.
void Use_Gateways(const QWidget& window) {
    // setChecked emits toggled but not clicked, so the fields become editable while the window
    // sees no user action. Call it after Show(), as loading sets these boxes from the file.
    for (const char* d : {"0", "1"})
        Control<QCheckBox>(window, std::string("CB_ETH_EN_GAT_D") + d)->setChecked(true);
}

// The element that stores an address field, e.g. Eth_GAT_Address1_D0 for E_ETH_GAT1_D0.
std::string Element_Of(const std::string& control) {
    // Searches the 2 x 12 address fields for the control name and takes the element name at the
    // same index. This relies on Address_Element_Names listing its names in the index order of
    // Address_Control.
    for (int d = 0; d < 2; ++d)
        for (int i = 0; i < 12; ++i)
            if (Address_Control(d, i) == control)
                return Address_Element_Names(d)[static_cast<size_t>(i)];
    // An unknown name marks the test as failed but does not stop it; the caller goes on with an
    // empty element name.
    ADD_FAILURE() << control;
    return {};
}

std::string Collapse_Button(int g) {
    return std::string("Btn_") + Group_Names[g] + "_Collapse";
}
// "Expande" is how the buttons' object names are spelled, so the lookup needs it exactly like
// this.
std::string Expand_Button(int g) {
    return std::string("Btn_") + Group_Names[g] + "_Expande";
}

// ---------------------------------------------------------------- layout

TEST_F(ParGen_Window, All_Groups_Expanded_At_Start) {
    Show();
    // The tops follow from the heights with a gap of 6: 70 + 92 + 6 = 168, and 266 + 56 + 6 = 328.
    // The last group ends at 524 + 190 = 714, the buttons come 13 lower at 727, and the client
    // area ends 41 below that at 768.
    Expect_Layout(*window, {{70, 168, 266, 328, 524}, 727, 768});
    EXPECT_EQ(Control<QGroupBox>(*window, "GB_Device0")->height(), 92);
    EXPECT_EQ(Control<QGroupBox>(*window, "GB_Options")->height(), 56);
    EXPECT_EQ(Control<QGroupBox>(*window, "GB_Ethernet_D1")->height(), 190);
    for (int g = 0; g < 5; ++g) {
        EXPECT_TRUE(Control<QPushButton>(*window, Collapse_Button(g))->isVisible());
        EXPECT_FALSE(Control<QPushButton>(*window, Expand_Button(g))->isVisible());
        // Both buttons of a group lie on the same spot, so exactly one of them may be visible at a
        // time; otherwise one would cover the other.
        EXPECT_EQ(Control<QPushButton>(*window, Collapse_Button(g))->geometry(),
                  QRect(280, 10, 11, 11));
        EXPECT_EQ(Control<QPushButton>(*window, Expand_Button(g))->geometry(),
                  QRect(280, 10, 11, 11));
    }
    EXPECT_EQ(Control<QLineEdit>(*window, "E_ETH_GAT4_D1")->geometry(), QRect(214, 154, 60, 21));
    EXPECT_EQ(Control<QComboBox>(*window, "CB_Device0_Baud")->geometry(), QRect(84, 55, 192, 22));
}

// Options shrinks from 56 to 26, so what lies below moves up by 30: 328 becomes 298, 524 becomes
// 494, the buttons go from 727 to 697 and the height from 768 to 738. The groups above keep their
// places, and expanding restores the first layout.
TEST_F(ParGen_Window, Collapsing_Options_Moves_The_Groups_Below_Up) {
    Show();
    Click("Btn_Options_Collapse");
    Expect_Layout(*window, {{70, 168, 266, 298, 494}, 697, 738});
    EXPECT_FALSE(window->GB_Options_Visible);
    EXPECT_EQ(Control<QGroupBox>(*window, "GB_Options")->height(), 26);
    EXPECT_FALSE(Control<QCheckBox>(*window, "CB_Options_Positive_Implementation")->isVisible());
    EXPECT_FALSE(Control<QPushButton>(*window, "Btn_Options_Collapse")->isVisible());
    EXPECT_TRUE(Control<QPushButton>(*window, "Btn_Options_Expande")->isVisible());

    Click("Btn_Options_Expande");
    Expect_Layout(*window, {{70, 168, 266, 328, 524}, 727, 768});
    EXPECT_TRUE(window->GB_Options_Visible);
    EXPECT_TRUE(Control<QCheckBox>(*window, "CB_Options_Positive_Implementation")->isVisible());
}

TEST_F(ParGen_Window, All_Collapsed_And_Back) {
    Show();
    for (int g = 0; g < 5; ++g)
        Click(Collapse_Button(g).c_str());
    // Each collapsed group is 26 high, which with the gap of 6 gives steps of 32 from 70 to 198.
    // The buttons follow at 198 + 26 + 13 = 237 and the height is 237 + 41 = 278.
    Expect_Layout(*window, {{70, 102, 134, 166, 198}, 237, 278});
    // A collapsed group's fields cannot be reached with the keyboard either.
    EXPECT_FALSE(Control<QLineEdit>(*window, "E_ETH_IP1_D0")->isVisible());
    EXPECT_FALSE(Control<QLabel>(*window, "L_Eth_IP_D1")->isVisible());
    // Expanded in the reverse order of collapsing: the layout must depend on which groups are
    // open, not on the path that led there.
    for (int g = 4; g >= 0; --g)
        Click(Expand_Button(g).c_str());
    Expect_Layout(*window, {{70, 168, 266, 328, 524}, 727, 768});
    EXPECT_TRUE(Control<QLineEdit>(*window, "E_ETH_IP1_D0")->isVisible());
}

// Loading replaces values but must leave the collapsed state alone. Device1 shrinks from 92 to 26,
// so the groups below it stand 66 higher than in the full layout, for example 266 - 66 = 200.
TEST_F(ParGen_Window, A_Collapsed_Group_Stays_Collapsed_At_The_Next_Opening) {
    Show();
    Click("Btn_Device1_Collapse");
    Click("Btn_Cancel");
    ASSERT_FALSE(window->isVisible());
    Show();
    EXPECT_FALSE(window->GB_Device1_Visible);
    Expect_Layout(*window, {{70, 168, 200, 262, 458}, 661, 702});
}

// ---------------------------------------------------------------- loading

TEST_F(ParGen_Window, Initial_Values_Until_The_First_Loading) {
    // Not shown yet: nothing loaded.
    EXPECT_EQ(Control<QComboBox>(*window, "CB_Device0_Baud")->currentText(), "1000K");
    EXPECT_EQ(Control<QComboBox>(*window, "CB_Device1_Baud")->currentText(), "1000K");
    EXPECT_FALSE(Control<QCheckBox>(*window, "CB_Options_Positive_Implementation")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(*window, "CB_ETH_EN_GAT_D1")->isChecked());
    for (int d = 0; d < 2; ++d) {
        // Both devices start with the same twelve texts. The different last IP number of device 1,
        // 11 instead of 10, appears only once the defaults are loaded, as the next test shows.
        const char* want[12] = {"192", "168", "0",   "10",  "255", "255",
                                "255", "0",   "192", "168", "0",   "1"};
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(Control<QLineEdit>(*window, Address_Control(d, i))->text(), want[i])
                << d << " " << i;
    }
    EXPECT_EQ(Control<QLabel>(*window, "L_SW_Code")->text().toStdString(), SW_Code_Text);
}

// A missing file is not an error: the window takes the default parameters and shows no message.
// The expected values differ from the initial ones on purpose (10K instead of 1000K, the option
// ticked), so the test fails if Show() loads nothing.
TEST_F(ParGen_Window, Showing_Without_A_File_Loads_The_Defaults) {
    Show();
    EXPECT_EQ(Control<QComboBox>(*window, "CB_Device0_Baud")->currentText(), "10K");
    EXPECT_EQ(Control<QComboBox>(*window, "CB_Device1_Baud")->currentText(), "10K");
    EXPECT_TRUE(Control<QCheckBox>(*window, "CB_Options_Positive_Implementation")->isChecked());
    EXPECT_EQ(Control<QLineEdit>(*window, "E_ETH_IP4_D0")->text(), "10");
    EXPECT_EQ(Control<QLineEdit>(*window, "E_ETH_IP4_D1")->text(), "11");
    EXPECT_TRUE(prompt.shown.empty());
}

// Loading goes over the controls as a whole: the typed "7" is replaced by 192 although the file
// has no element for that field. A missing element is also not the same as a missing file: without
// Boud0 the list shows 1000K, while without a file it shows 10K.
TEST_F(ParGen_Window, Each_Showing_Reloads_The_File) {
    Show();
    Control<QLineEdit>(*window, "E_ETH_IP1_D0")->setText("7");
    Click("Btn_Cancel");
    // Boud1 holds an index into the list, here 4 for 100K. The address part is text, so the
    // leading zero of "010" has to survive.
    Write_ParGen("<Boud1>4</Boud1><Eth_IP_Address3_D1>010</Eth_IP_Address3_D1>"
                 "<Eth_Enable_GAT_D1>1</Eth_Enable_GAT_D1><Positive>0</Positive>");
    Show();
    EXPECT_EQ(Control<QLineEdit>(*window, "E_ETH_IP1_D0")->text(), "192");
    EXPECT_EQ(Control<QComboBox>(*window, "CB_Device1_Baud")->currentText(), "100K");
    EXPECT_EQ(Control<QComboBox>(*window, "CB_Device0_Baud")->currentText(),
              "1000K"); // element missing
    EXPECT_EQ(Control<QLineEdit>(*window, "E_ETH_IP3_D1")->text(), "010");
    EXPECT_TRUE(Control<QCheckBox>(*window, "CB_ETH_EN_GAT_D1")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(*window, "CB_Options_Positive_Implementation")->isChecked());
}

// An index the list cannot show must not be lost by opening the window and pressing OK. The list
// alone cannot supply it: both 12 and -1 appear as currentIndex() -1, yet the file must get back
// 12 and -1 respectively. Neither value holds up OK with a message.
TEST_F(ParGen_Window, A_Baud_Index_Outside_The_List_Shows_No_Selection_And_Is_Written_Back) {
    Write_ParGen("<Boud0>12</Boud0><Boud1>-1</Boud1>");
    Show();
    EXPECT_EQ(Control<QComboBox>(*window, "CB_Device0_Baud")->currentIndex(), -1);
    EXPECT_EQ(Control<QComboBox>(*window, "CB_Device1_Baud")->currentIndex(), -1);
    Click("Btn_OK");
    ASSERT_TRUE(prompt.shown.empty());
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(Saved()["Boud0"], "12");
    EXPECT_EQ(Saved()["Boud1"], "-1");
}

// Takes one value of each kind through OK, the file and a new loading: a list index, a ticked and
// an unticked box, an address with a leading zero and a text that is no number.
TEST_F(ParGen_Window, Saved_Values_Come_Back_Exactly) {
    Show();
    Control<QComboBox>(*window, "CB_Device0_Baud")->setCurrentIndex(3);
    Control<QCheckBox>(*window, "CB_Device1_Baud_DipSwitch")->setChecked(true);
    Control<QLineEdit>(*window, "E_ETH_IP1_D1")->setText("010");
    Control<QCheckBox>(*window, "CB_ETH_EN_GAT_D0")->setChecked(false);
    Control<QLineEdit>(*window, "E_ETH_GAT2_D0")->setText("x"); // gateway off: anything goes
    Click("Btn_OK");
    ASSERT_EQ(window->result(), QDialog::Accepted);
    EXPECT_FALSE(window->isVisible());
    auto saved = Saved();
    EXPECT_EQ(saved["Boud0"], "3");
    EXPECT_EQ(saved["Baud_Dip_C1"], "1");
    EXPECT_EQ(saved["Eth_IP_Address1_D1"], "010");
    EXPECT_EQ(saved["Eth_GAT_Address2_D0"], "x");
    EXPECT_EQ(saved["Eth_Enable_GAT_D0"], "0");

    // Put into the closed window so that the second Show() has something to replace. Without it,
    // "010" could simply be left over in the control and prove nothing about loading.
    Control<QLineEdit>(*window, "E_ETH_IP1_D1")->setText("changed");
    Show();
    EXPECT_EQ(Control<QComboBox>(*window, "CB_Device0_Baud")->currentText(), "62.5K");
    EXPECT_TRUE(Control<QCheckBox>(*window, "CB_Device1_Baud_DipSwitch")->isChecked());
    EXPECT_EQ(Control<QLineEdit>(*window, "E_ETH_IP1_D1")->text(), "010");
    EXPECT_EQ(Control<QLineEdit>(*window, "E_ETH_GAT2_D0")->text(), "x");
}

// ---------------------------------------------------------------- change tracking and Cancel

TEST_F(ParGen_Window, Cancel_Asks_After_A_Click_A_Toggle_Or_Typing) {
    struct Case {
        const char* what;
        std::function<void(TFParGen&)> act;
        bool asks;
    };
    // asks is the expected value of Is_Change as well as whether Cancel puts its question. The
    // flag records that the user touched something, not that a value differs: a mere click into a
    // field counts, and so does ticking a box and unticking it again.
    const Case cases[] = {
        {"nothing touched", [](TFParGen&) {}, false},
        {"click into a field without typing",
         [](TFParGen& w) {
             QTest::mouseClick(Control<QLineEdit>(w, "E_ETH_SM3_D1"), Qt::LeftButton);
         },
         true},
        {"tick and untick a DIP switch box",
         [](TFParGen& w) {
             QTest::mouseClick(Control<QCheckBox>(w, "CB_Device0_Baud_DipSwitch"), Qt::LeftButton);
             QTest::mouseClick(Control<QCheckBox>(w, "CB_Device0_Baud_DipSwitch"), Qt::LeftButton);
         },
         true},
        {"space on a focused check box",
         [](TFParGen& w) {
             Control<QCheckBox>(w, "CB_ETH_EN_GAT_D1")->setFocus();
             QTest::keyClick(Control<QCheckBox>(w, "CB_ETH_EN_GAT_D1"), Qt::Key_Space);
         },
         true},
        {"another baud rate picked with the keyboard",
         [](TFParGen& w) {
             QTest::keyClick(Control<QComboBox>(w, "CB_Device1_Baud"), Qt::Key_Down);
         },
         true},
        {"tab into a field and type",
         [](TFParGen& w) {
             Control<QLineEdit>(w, "E_ETH_IP4_D0")->setFocus(Qt::TabFocusReason);
             QTest::keyClicks(Control<QLineEdit>(w, "E_ETH_IP4_D0"), "77");
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty message list and a fresh loading, which also clears the
        // flag the case before it may have raised.
        prompt.shown.clear();
        Show();
        c.act(*window);
        EXPECT_EQ(window->Is_Change, c.asks);
        Click("Btn_Cancel");
        // No answer is queued in this test, and the window must still close, so the expectation
        // rests on the fake prompt agreeing to a question that has no queued answer.
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(window->result(), QDialog::Rejected);
        if (c.asks) {
            ASSERT_EQ(prompt.shown.size(), 1u);
            EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Question);
            EXPECT_EQ(prompt.shown[0].text, Txt(466));
        } else {
            EXPECT_TRUE(prompt.shown.empty());
        }
        // Normally hidden by now. If a case fails and leaves the window open, this still lets the
        // next one begin with a real opening.
        window->hide();
    }
    EXPECT_FALSE(File_Exists(ParGen_File)); // Cancel never saves
}

// Answering No must leave the window open with the typed text in place. The text is "1689" because
// a mouse click, unlike Tab, does not select the content, so the 9 is added behind the loaded 168.
TEST_F(ParGen_Window, No_To_The_Question_Keeps_The_Window_And_The_Values) {
    Show();
    QTest::mouseClick(Control<QLineEdit>(*window, "E_ETH_IP2_D0"), Qt::LeftButton);
    QTest::keyClicks(Control<QLineEdit>(*window, "E_ETH_IP2_D0"), "9");
    // The answer has to be queued before the click, since the question is put and answered while
    // the click is being handled. The same goes for the Escape key below.
    prompt.Next_Answer(false);
    Click("Btn_Cancel");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Control<QLineEdit>(*window, "E_ETH_IP2_D0")->text(), "1689");

    // Escape is Cancel with its question; the close box closes without asking.
    prompt.Next_Answer(false);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(prompt.shown.size(), 2u);
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(prompt.shown.size(), 2u);
    EXPECT_FALSE(File_Exists(ParGen_File));
}

// Only loading resets Is_Change. After a successful OK it is still true on the closed window,
// which does no harm to the next Cancel because Show() loads first; code that reads the flag
// between the two sees the old value.
TEST_F(ParGen_Window, The_Next_Loading_Clears_The_Change_Flag_But_Saving_Does_Not) {
    Show();
    QTest::mouseClick(Control<QCheckBox>(*window, "CB_Options_Positive_Implementation"),
                      Qt::LeftButton);
    Click("Btn_OK");
    ASSERT_FALSE(window->isVisible());
    EXPECT_TRUE(window->Is_Change);
    Show();
    EXPECT_FALSE(window->Is_Change);
    Click("Btn_Cancel");
    EXPECT_TRUE(prompt.shown.empty());
}

// ---------------------------------------------------------------- checks at OK

TEST_F(ParGen_Window, OK_Shows_Only_The_First_Failing_Field) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> fields;
        bool gateway_d0;
        bool gateway_d1;
        int text; // 0: saved
    };
    // The expected numbers fit 442 + 12 * device + field index as in Address_Control: E_ETH_IP3_D0
    // is 442 + 0 + 2 = 444, E_ETH_SM2_D1 is 442 + 12 + 5 = 459 and E_ETH_GAT3_D1 is 442 + 12 + 10
    // = 464. The first case has two bad fields, and only the one of device 0 is reported. The last
    // case shows that a leading blank and hexadecimal notation pass.
    const Case cases[] = {
        {"device 0 before device 1",
         {{"E_ETH_IP3_D0", "256"}, {"E_ETH_IP1_D1", "abc"}},
         false,
         false,
         444},
        {"IP 4 over 255", {{"E_ETH_IP4_D0", "300"}}, false, false, 445},
        {"empty mask", {{"E_ETH_SM2_D1", ""}}, false, false, 459},
        {"used gateway", {{"E_ETH_GAT3_D1", "256"}}, false, true, 464},
        {"unused gateway holds anything",
         {{"E_ETH_GAT1_D0", "999"},
          {"E_ETH_GAT2_D0", "x"},
          {"E_ETH_GAT3_D0", ""},
          {"E_ETH_GAT4_D0", "1"}},
         false,
         false,
         0},
        {"all valid, both gateways used", {{"E_ETH_IP1_D0", " 0x0A"}}, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, the file saved by an earlier case would be loaded here and would also make
        // the check that nothing was written fail.
        fs::remove(ParGen_File);
        prompt.shown.clear();
        Show();
        for (const auto& [name, text] : c.fields)
            Field(name.c_str())->setText(QString::fromStdString(text));
        // Set after Show(), because loading would overwrite it. This decides whether the gateway
        // fields are checked at all.
        Control<QCheckBox>(*window, "CB_ETH_EN_GAT_D0")->setChecked(c.gateway_d0);
        Control<QCheckBox>(*window, "CB_ETH_EN_GAT_D1")->setChecked(c.gateway_d1);
        Click("Btn_OK");
        if (c.text != 0) {
            ASSERT_EQ(prompt.shown.size(), 1u);
            EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Error);
            EXPECT_EQ(prompt.shown[0].text, Txt(c.text));
            EXPECT_TRUE(window->isVisible());
            EXPECT_FALSE(File_Exists(ParGen_File));
            // A failed check leaves the window open, so it is closed here without Cancel, whose
            // question would add to the messages.
            window->hide();
        } else {
            EXPECT_TRUE(prompt.shown.empty());
            EXPECT_FALSE(window->isVisible());
            EXPECT_EQ(window->result(), QDialog::Accepted);
            auto saved = Saved();
            // The text is stored as typed and not converted to a number: " 0x0A" comes back with
            // its blank, and an unused gateway keeps "999", "x" and the empty text.
            for (const auto& [name, text] : c.fields)
                EXPECT_EQ(saved[Element_Of(name)], text) << name;
        }
    }
}

// The key is sent to the field and not to the window, so the test also covers that the field lets
// Return through and that OK then saves the text just entered.
TEST_F(ParGen_Window, Enter_In_A_Field_Is_OK) {
    Show();
    Control<QLineEdit>(*window, "E_ETH_IP3_D1")->setFocus();
    Control<QLineEdit>(*window, "E_ETH_IP3_D1")->setText("7");
    QTest::keyClick(Control<QLineEdit>(*window, "E_ETH_IP3_D1"), Qt::Key_Return);
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(Saved()["Eth_IP_Address3_D1"], "7");
}

// The click into the field raises the change flag, and a refused OK must not lower it. So the
// error for the first address part comes first and the question of Cancel second.
TEST_F(ParGen_Window, A_Failed_Check_Then_Cancel_Still_Asks) {
    Show();
    QTest::mouseClick(Control<QLineEdit>(*window, "E_ETH_IP1_D0"), Qt::LeftButton);
    Control<QLineEdit>(*window, "E_ETH_IP1_D0")->setText("300");
    Click("Btn_OK");
    Click("Btn_Cancel");
    ASSERT_EQ(prompt.shown.size(), 2u);
    EXPECT_EQ(prompt.shown[0].text, Txt(442));
    EXPECT_EQ(prompt.shown[1].text, Txt(466));
}

// ---------------------------------------------------------------- the "." key

TEST_F(ParGen_Window, Dot_Moves_To_The_Next_Field_Of_The_Same_Device) {
    Show();
    // Emptied first, so that the texts compared below come from the typed keys alone.
    for (const char* name : {"E_ETH_IP1_D0", "E_ETH_IP2_D0", "E_ETH_IP3_D0", "E_ETH_IP4_D0"})
        Field(name)->clear();
    Control<QLineEdit>(*window, "E_ETH_IP1_D0")->setFocus();
    Type("192.168.1.5");
    EXPECT_EQ(Control<QLineEdit>(*window, "E_ETH_IP1_D0")->text(), "192");
    EXPECT_EQ(Control<QLineEdit>(*window, "E_ETH_IP2_D0")->text(), "168");
    EXPECT_EQ(Control<QLineEdit>(*window, "E_ETH_IP3_D0")->text(), "1");
    EXPECT_EQ(Control<QLineEdit>(*window, "E_ETH_IP4_D0")->text(), "5");
    // On to the mask, and what a reached field held is replaced, as after Tab.
    Type(".254");
    EXPECT_EQ(window->focusWidget(), Control<QLineEdit>(*window, "E_ETH_SM1_D0"));
    EXPECT_EQ(Control<QLineEdit>(*window, "E_ETH_SM1_D0")->text(), "254");
    EXPECT_EQ(Control<QLineEdit>(*window, "E_ETH_IP1_D1")->text(),
              "192"); // the other device untouched
}

TEST_F(ParGen_Window, Dot_In_The_Last_Field_Is_Swallowed) {
    Show();
    // Needed before setFocus: a disabled widget does not accept the focus, and the keys would go
    // elsewhere.
    Use_Gateways(*window);
    Control<QLineEdit>(*window, "E_ETH_GAT4_D1")->setFocus();
    Control<QLineEdit>(*window, "E_ETH_GAT4_D1")->setText("1");
    // Puts the cursor behind the text without selecting it, so that the "a" typed further down is
    // added to the 1 instead of replacing it.
    Control<QLineEdit>(*window, "E_ETH_GAT4_D1")->end(false);
    Type(".");
    EXPECT_EQ(window->focusWidget(), Control<QLineEdit>(*window, "E_ETH_GAT4_D1"));
    EXPECT_EQ(Control<QLineEdit>(*window, "E_ETH_GAT4_D1")->text(), "1");
    // Other characters pass: the check at OK refuses them.
    Type("a");
    EXPECT_EQ(Control<QLineEdit>(*window, "E_ETH_GAT4_D1")->text(), "1a");
}

// ---------------------------------------------------------------- file errors

TEST_F(ParGen_Window, An_Unreadable_File_Is_Reported_And_The_Window_Opens_As_It_Was) {
    Show();
    Control<QLineEdit>(*window, "E_ETH_IP1_D0")->setText("11");
    // The click is there to raise Is_Change. OK does not clear it, so the last line of the test
    // can tell a failed loading from a successful one.
    QTest::mouseClick(Control<QLineEdit>(*window, "E_ETH_IP1_D0"), Qt::LeftButton);
    Click("Btn_OK");
    ASSERT_FALSE(window->isVisible());
    Control<QLineEdit>(*window, "E_ETH_IP1_D0")->setText("99"); // shown, not saved
    // The end tag of the root is missing, so reading fails as a whole. The Boud0 in it must not be
    // taken over in part.
    Write_Test_File(ParGen_File, "<GeneralParameter><Boud0>3</Boud0>");
    Show();
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Error);
    EXPECT_FALSE(prompt.shown[0].text.empty());
    EXPECT_EQ(Control<QLineEdit>(*window, "E_ETH_IP1_D0")->text(), "99");
    EXPECT_TRUE(window->Is_Change); // not cleared: nothing was loaded
}

// After a failed reading the window shows values that did not come from the file, here the 21 from
// the first loading. Saving them would destroy what the file holds, so OK must show the same error
// again, stay open and leave the bytes as they are until a later opening succeeds.
TEST_F(ParGen_Window, After_A_Reading_Error_OK_Repeats_It_And_Keeps_The_File) {
    // A first showing loads good values, which the controls keep.
    Write_ParGen("<Boud0>4</Boud0><Eth_IP_Address4_D0>21</Eth_IP_Address4_D0>");
    Show();
    ASSERT_EQ(Field("E_ETH_IP4_D0")->text(), "21");
    Click("Btn_Cancel");
    ASSERT_FALSE(window->isVisible());

    // Two kinds of broken file: one whose root element is not closed, and one with a second root
    // element after a complete first one.
    const char* const unreadable[] = {
        "<GeneralParameter><Boud0>3</Boud0>",
        "<GeneralParameter><Boud0>3</Boud0></GeneralParameter><GeneralParameter/>",
    };
    for (const char* bytes : unreadable) {
        SCOPED_TRACE(bytes);
        Write_Test_File(ParGen_File, bytes);
        prompt.shown.clear();
        Show();
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Error);
        EXPECT_NE(prompt.shown[0].text.find("ParGen.xml"), std::string::npos);

        Click("Btn_OK");
        ASSERT_EQ(prompt.shown.size(), 2u);
        EXPECT_EQ(prompt.shown[1].kind, Fake_Prompt::Kind::Error);
        EXPECT_EQ(prompt.shown[1].text, prompt.shown[0].text);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(Read_Test_File(ParGen_File), bytes);
        Click("Btn_Cancel");
        ASSERT_FALSE(window->isVisible());
    }

    // Readable again: no error, and OK saves what is shown.
    fs::remove(ParGen_File);
    prompt.shown.clear();
    Show();
    Field("E_ETH_IP4_D0")->setText("33");
    Click("Btn_OK");
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(Saved()["Eth_IP_Address4_D0"], "33");
}

TEST_F(ParGen_Window, A_Write_Error_Is_Reported_And_The_Window_Stays_Open) {
    Show();
    Control<QLineEdit>(*window, "E_ETH_IP2_D1")->setText("42");
    // Removed after the opening, so that loading succeeds and only the writing at OK meets a
    // missing folder. The one message expected is the write error, and the entry must remain so
    // the user can try again.
    fs::remove_all(Project_Dir);
    Click("Btn_OK");
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Error);
    EXPECT_NE(prompt.shown[0].text.find("ParGen.xml"), std::string::npos) << prompt.shown[0].text;
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Control<QLineEdit>(*window, "E_ETH_IP2_D1")->text(), "42");
}

// ---------------------------------------------------------------- texts

TEST_F(ParGen_Window, Set_Lang_Takes_Every_Text_From_The_Table) {
    // Each entry is replaced by its own number, so a control that takes the wrong text shows which
    // one it took. Must happen before Set_Lang(), which copies the texts into the controls.
    for (int n = 400; n <= 441; ++n)
        Lang_Table[n] = "T" + std::to_string(n);
    window->Set_Lang();
    EXPECT_EQ(window->windowTitle(), "T400");
    struct Want {
        std::string control;
        const char* property;
        int text;
    };
    // The address tooltips are numbered by field and shared by both devices: 429 + field index, so
    // E_ETH_IP4_D1 is 429 + 3 = 432 and E_ETH_GAT1_D0 is 429 + 8 = 437. The first and last field
    // of each row stand for the row.
    std::vector<Want> wants = {
        {"L_SW_Desc", "text", 401},
        {"Btn_OK", "text", 402},
        {"Btn_Cancel", "text", 403},
        {"GB_Device0", "title", 404},
        {"CB_Device0_Baud_DipSwitch", "text", 405},
        {"L_Device0_Baud", "text", 406},
        {"GB_Device1", "title", 407},
        {"CB_Device1_Baud_DipSwitch", "text", 408},
        {"L_Device1_Baud", "text", 409},
        {"GB_Options", "title", 410},
        {"CB_Options_Positive_Implementation", "text", 411},
        {"CB_Device0_Baud_DipSwitch", "toolTip", 414},
        {"CB_Device0_Baud", "toolTip", 415},
        {"CB_Device1_Baud_DipSwitch", "toolTip", 416},
        {"CB_Device1_Baud", "toolTip", 417},
        {"CB_Options_Positive_Implementation", "toolTip", 418},
        {"Btn_OK", "toolTip", 419},
        {"Btn_Cancel", "toolTip", 420},
        {"GB_Ethernet_D0", "title", 421},
        {"L_Eth_IP_D0", "text", 422},
        {"L_Eth_SM_D0", "text", 423},
        {"CB_ETH_EN_GAT_D0", "text", 424},
        {"GB_Ethernet_D1", "title", 425},
        {"L_Eth_IP_D1", "text", 426},
        {"L_Eth_SM_D1", "text", 427},
        {"CB_ETH_EN_GAT_D1", "text", 428},
        {"CB_ETH_EN_GAT_D0", "toolTip", 441},
        {"CB_ETH_EN_GAT_D1", "toolTip", 441},
        {"E_ETH_IP1_D0", "toolTip", 429},
        {"E_ETH_IP4_D1", "toolTip", 432},
        {"E_ETH_SM1_D1", "toolTip", 433},
        {"E_ETH_SM4_D0", "toolTip", 436},
        {"E_ETH_GAT1_D0", "toolTip", 437},
        {"E_ETH_GAT4_D1", "toolTip", 440},
    };
    for (int g = 0; g < 5; ++g) {
        wants.push_back({Collapse_Button(g), "toolTip", 412});
        wants.push_back({Expand_Button(g), "toolTip", 413});
    }
    for (const Want& w : wants) {
        QWidget* c = Control<QWidget>(*window, w.control);
        // Reads text, title or toolTip through Qt's property system, so one loop serves different
        // widget classes. A property the widget lacks gives an empty string and fails the
        // comparison.
        EXPECT_EQ(c->property(w.property).toString().toStdString(), "T" + std::to_string(w.text))
            << w.control << "." << w.property;
    }
    // The baud list items are fixed.
    EXPECT_EQ(Control<QComboBox>(*window, "CB_Device0_Baud")->itemText(3), "62.5K");
}

TEST_F(ParGen_Window, Activation_Brings_A_Window_Above_The_Screen_Back_To_Top_Zero) {
    Show();
    window->move(40, -30);
    // The event is sent by hand, as real activation depends on the window system of the machine
    // the test runs on. Only the top is corrected: -30 becomes 0 while the left edge stays at 40.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(window.get(), &activate);
    EXPECT_EQ(window->y(), 0);
    EXPECT_EQ(window->x(), 40);
}

// Without a mouse click, the edit itself has to raise the change flag. Backspace does so without
// entering a character: focus by Tab selects the content, and the key deletes it.
TEST_F(ParGen_Window, Typing_In_A_Field_Reached_By_Keyboard_Is_A_Change) {
    for (const char* name : {"E_ETH_IP1_D0", "E_ETH_SM4_D1", "E_ETH_GAT2_D1"}) {
        SCOPED_TRACE(name);
        prompt.shown.clear();
        Show();
        Use_Gateways(*window);
        auto* field = Control<QLineEdit>(*window, name);
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(field, Qt::Key_Backspace);
        prompt.Next_Answer(false);
        Click("Btn_Cancel");
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].text, Txt(466));
        EXPECT_TRUE(window->isVisible()) << "No keeps the typed value";
        // Answering No left the window open; it must be closed before the next Show() counts as an
        // opening that loads and clears the flag.
        window->hide();
    }
    // The "." key only moves on: nothing typed, nothing to ask.
    prompt.shown.clear();
    Show();
    auto* first = Control<QLineEdit>(*window, "E_ETH_IP1_D0");
    first->setFocus(Qt::TabFocusReason);
    QTest::keyClick(first, '.');
    Click("Btn_Cancel");
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(ParGen_Window, Tab_Reaches_The_Fields_In_Reading_Order) {
    std::vector<std::string> want = {"CB_Device0_Baud_DipSwitch", "CB_Device0_Baud",
                                     "CB_Device1_Baud_DipSwitch", "CB_Device1_Baud",
                                     "CB_Options_Positive_Implementation"};
    // Adds 13 names per device: four for the address, four for the mask, then the gateway box
    // ahead of its own four fields. With the five before and the two buttons after, that makes 33.
    for (const char* d : {"_D0", "_D1"}) {
        for (const char* row : {"IP", "SM", "GAT"}) {
            if (std::string(row) == "GAT")
                want.push_back(std::string("CB_ETH_EN_GAT") + d);
            for (int i = 1; i <= 4; ++i)
                want.push_back(std::string("E_ETH_") + row + std::to_string(i) + d);
        }
    }
    want.push_back("Btn_OK");
    want.push_back("Btn_Cancel");
    Show();
    // Tab skips disabled widgets, so with unused gateways eight of the expected names could never
    // be reached.
    Use_Gateways(*window);
    auto* start = Control<QCheckBox>(*window, "CB_Device0_Baud_DipSwitch");
    EXPECT_EQ(window->focusWidget(), start) << "the first field has the focus at opening";
    start->setFocus(Qt::TabFocusReason);
    std::vector<std::string> seen{window->focusWidget()->objectName().toStdString()};
    // Bounded by the expected length and not by a return to the start, so a wrong tab order ends
    // in a failed comparison instead of an endless loop.
    while (seen.size() < want.size()) {
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
        seen.push_back(window->focusWidget()->objectName().toStdString());
    }
    EXPECT_EQ(seen, want);
    // The collapse buttons come after OK and Cancel, and Shift+Tab walks back.
    QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(window->focusWidget(), Control<QPushButton>(*window, "Btn_Device0_Collapse"));
    // Two steps back from the collapse button: the first reaches Cancel, the second OK.
    QTest::keyClick(window->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(window->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(window->focusWidget(), Control<QPushButton>(*window, "Btn_OK"));
}

} // namespace

// What has no effect on the image is greyed: the bit-rate list while the DIP
// switches decide, the gateway fields while the gateway is unused.
TEST_F(ParGen_Window, Dip_Switches_And_An_Unused_Gateway_Grey_Their_Fields) {
    Show();
    for (int d = 0; d < 2; ++d) {
        const std::string n = std::to_string(d);
        auto* dip = Control<QCheckBox>(*window, "CB_Device" + n + "_Baud_DipSwitch");
        auto* baud = Control<QComboBox>(*window, "CB_Device" + n + "_Baud");
        auto* gateway = Control<QCheckBox>(*window, "CB_ETH_EN_GAT_D" + n);
        // Changed from code, not by a click: the greying has to follow the state of the box
        // however it came about, because loading sets the boxes without a click as well.
        dip->setChecked(false);
        EXPECT_TRUE(baud->isEnabled());
        // The point lies near the left edge, on the tick square. By default QTest clicks the
        // centre of the widget, which may fall beyond the label of a wide check box, where a click
        // does not toggle it.
        QTest::mouseClick(dip, Qt::LeftButton, {}, QPoint(5, dip->height() / 2));
        ASSERT_TRUE(dip->isChecked());
        EXPECT_FALSE(baud->isEnabled()) << "device " << d;
        gateway->setChecked(true);
        // Indexes 8 to 11 are the four gateway fields in the numbering of Address_Control; 0 to 7
        // are address and mask, which do not depend on this box.
        for (int i = 8; i < 12; ++i)
            EXPECT_TRUE(Control<QLineEdit>(*window, Address_Control(d, i))->isEnabled());
        QTest::mouseClick(gateway, Qt::LeftButton, {}, QPoint(5, gateway->height() / 2));
        ASSERT_FALSE(gateway->isChecked());
        for (int i = 8; i < 12; ++i)
            EXPECT_FALSE(Control<QLineEdit>(*window, Address_Control(d, i))->isEnabled())
                << Address_Control(d, i);
        // The address and mask stay editable.
        EXPECT_TRUE(Control<QLineEdit>(*window, Address_Control(d, 0))->isEnabled());
    }
}
