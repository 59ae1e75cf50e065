/*
 * Checks the about window from the outside: its texts, the places of its controls, its links and
 * its closing. The fixture points the shared language state at an empty temporary folder, and the
 * tests then change that state or the workspace folder before calling show(), because the window
 * takes the changing texts over at each showing. Clicks on the links end in a fake opener, whose
 * list of addresses is compared instead of starting a browser.
 */
#include "core/base/UComon.h"
#include "core/lang/Lang_File.h"
#include "core/lang/ULanguage.h"
#include "core/options/Version_Check.h"
#include "core/platform/Url_Opener.h"
#include "gui/options/UAbout.h"
#include "support/Fake_Url_Opener.h"
#include "support/Find_Control.h"
#include "support/Session_Test.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The window is declared last and is therefore destroyed first, while the opener and the folder it
// may use still exist.
class About_Window : public Shared_State_Test {
protected:
    void SetUp() override {
        Shared_State_Test::SetUp();
        Language_Dir = dir / "LANGUAGE";
        Language_Name = "English";
        // There is no language file in the folder, so this gives the built-in English texts and
        // the version "NO VER.", which the first test expects in Label7.
        Load_Language(Language_Dir, Language_Name, Lang_Table, Language_Version);
    }
    Temp_Dir dir;
    Fake_Url_Opener urls;
    TFAbout about;
};

TEST_F(About_Window, Shows_The_Fixed_Texts_And_The_Language_Version_Of_Each_Showing) {
    about.show();
    EXPECT_EQ(about.windowTitle(), "About...");
    EXPECT_EQ(about.size(), QSize(435, 162));
    const std::pair<QLabel*, const char*> shown[] = {
        {Control<QLabel>(about, "Label1"), "Software Tessavo "},
        {Control<QLabel>(about, "Label2"), "CAN / Optic Fiber - Repeater - Extender bus line"},
        {Control<QLabel>(about, "Label6"), "Software Code : "},
        {Control<QLabel>(about, "Label9"), "SW40518QLR"},
        {Control<QLabel>(about, "Label3"), "Version :"},
        {Control<QLabel>(about, "Label10"), "1.001"},
        {Control<QLabel>(about, "Label8"), "Document Code :"},
        {Control<QLabel>(about, "Label12"), "MN40518QLR"},
        {Control<QLabel>(about, "Label5"), "Language Ver :"},
        {Control<QLabel>(about, "Label7"), "NO VER."},
    };
    for (const auto& [label, text] : shown) {
        EXPECT_EQ(label->text(), text) << label->objectName().toStdString();
        // The window has a fixed size of 435 by 162, so a label that grows with its text or font
        // could run over the edge without changing its position.
        EXPECT_TRUE(about.rect().contains(label->geometry()))
            << label->objectName().toStdString() << " is cut off";
    }
    about.hide();

    // A language with a version line, its texts in another language: the
    // version follows, the window's own texts stay English.
    Write_Test_File(Language_Dir + "/Italiano.lng", "//VERSION 2.004\nSTR 312 = Va bene\n");
    Language_Name = "Italiano";
    Load_Language(Language_Dir, Language_Name, Lang_Table, Language_Version);
    about.show();
    EXPECT_EQ(Control<QLabel>(about, "Label7")->text(), "2.004");
    EXPECT_EQ(Control<QPushButton>(about, "LbButton1")->text(), "OK");
    EXPECT_EQ(Control<QLabel>(about, "Label5")->text(), "Language Ver :");
}

TEST_F(About_Window, Controls_Stand_At_Their_Places) {
    struct Place {
        const char* name;
        QPoint at;
        // An entry of {} is a default QSize of -1 by -1, which isEmpty() reports as empty; only
        // the picture and the button have a size to compare.
        QSize size; // empty: not checked
    };
    const Place places[] = {
        {"Image2", {32, 24}, {96, 96}},      {"Label1", {143, 24}, {}},
        {"Label2", {143, 39}, {}},           {"Label6", {143, 62}, {}},
        {"Label9", {255, 62}, {}},           {"Label3", {143, 77}, {}},
        {"Label10", {255, 77}, {}},          {"Label8", {143, 92}, {}},
        {"Label12", {255, 92}, {}},          {"Label5", {143, 107}, {}},
        {"Label7", {255, 107}, {}},          {"LbButton1", {32, 132}, {96, 22}},
        {"Label_Workspace", {143, 122}, {}}, {"Label_Workspace_Dir", {255, 122}, {}},
    };
    about.show();
    for (const Place& p : places) {
        auto* control = Control<QWidget>(about, p.name);
        EXPECT_EQ(control->pos(), p.at) << p.name;
        if (!p.size.isEmpty()) {
            EXPECT_EQ(control->size(), p.size) << p.name;
        }
    }
    // The title line is in larger type than the lines below it.
    auto* title = Control<QLabel>(about, "Label1");
    auto* desc = Control<QLabel>(about, "Label2");
    // pixelSize() gives -1 for a font set in points, so the title has to be set in pixels for this
    // to hold.
    EXPECT_GT(title->font().pixelSize(), desc->font().pixelSize());
    EXPECT_TRUE(title->font().bold());
}

TEST_F(About_Window, Language_Version_Is_Shown_As_Typed) {
    Language_Version = "<b>9</b>";
    about.show();
    // The format is the check that counts: text() returns the same string for rich text, but a
    // label left on Qt's automatic format would draw a bold 9 and hide the tags.
    EXPECT_EQ(Control<QLabel>(about, "Label7")->textFormat(), Qt::PlainText);
    EXPECT_EQ(Control<QLabel>(about, "Label7")->text(), "<b>9</b>");
}

TEST_F(About_Window, Picture_And_Address_Open_The_Home_Page) {
    about.Endpoint = "http://127.0.0.1:8080";
    about.show();
    QTest::mouseClick(Control<QLabel>(about, "Label4"), Qt::LeftButton);
    QTest::mouseClick(Control<QLabel>(about, "Image2"), Qt::LeftButton);
    // The expected address is built by the same function the program has for it, from the endpoint
    // given above. Each of the two clicks must open it once.
    const std::string home = Home_Page_Url("http://127.0.0.1:8080");
    EXPECT_EQ(urls.opened, (std::vector<std::string>{home, home}));
    EXPECT_TRUE(about.rect().contains(Control<QLabel>(about, "Label4")->geometry()));
}

TEST_F(About_Window, Ok_Closes) {
    about.show();
    QTest::mouseClick(Control<QPushButton>(about, "LbButton1"), Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
    EXPECT_TRUE(urls.opened.empty());
}

} // namespace

// The fixture sits in the unnamed namespace above, which is still visible here because it is the
// same source file.
TEST_F(About_Window, Shows_The_Workspace_Folder_Whole_Or_Shortened_In_Its_Middle) {
    // Label_Workspace_Dir starts at x 255 in a window 435 wide, which leaves at most 180 pixels.
    // The 120 letters in the middle cannot fit there at a readable size.
    const std::string long_dir =
        "/home/a-user-with-a-long-name/.local/share/" + std::string(120, 'x') + "/Tessavo";
    // A short folder fits whole on every system (temporary folders are long on Windows).
    const std::string short_dir = "/srv/Tessavo";
    for (const std::string& folder : {short_dir, long_dir}) {
        Workspace_Dir = folder;
        about.show();
        QLabel* shown = Control<QLabel>(about, "Label_Workspace_Dir");
        EXPECT_EQ(Control<QLabel>(about, "Label_Workspace")->text(), "Workspace :");
        EXPECT_EQ(shown->textFormat(), Qt::PlainText);
        // The tool tip carries the whole folder, so a shortened label loses nothing.
        EXPECT_EQ(shown->toolTip().toStdString(), folder);
        const std::string text = shown->text().toStdString();
        if (folder == long_dir) {
            EXPECT_NE(text, folder);
            // rfind with position 0 finds only a match at the very start, so this asks whether the
            // text begins with the folder's beginning. The next check takes the last 8 characters,
            // the length of the final folder name with its slash. Together they place the cut in
            // the middle.
            EXPECT_EQ(text.rfind("/home/a-user", 0), 0u) << text;
            EXPECT_EQ(text.substr(text.size() - 8), "/Tessavo") << text;
        } else {
            EXPECT_EQ(text, folder);
        }
        EXPECT_TRUE(about.rect().contains(shown->geometry())) << text;
        EXPECT_EQ(about.size(), QSize(435, 162));
        // Hidden between the rounds, so that the next show() is a new showing and takes the other
        // folder over.
        about.hide();
    }
}
