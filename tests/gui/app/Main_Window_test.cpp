/*
 * Runs the main window against a temporary program folder and checks its look, texts, keyboard
 * handling, settings and version timer. A typical test writes the files first, then calls Create,
 * because the window picks up its language, options and remembered configuration while it is
 * built. After that the test drives the widgets, looked up by object name, and reads the result
 * from the labels, from the recorded prompts or from the settings file. Part of the state sits in
 * globals such as Language_Name, Lang_Table and Project_Name, so some tests change those directly
 * between building the window and acting on it.
 */
#include "core/app/Settings.h"
#include "core/base/UComon.h"
#include "core/base/Xml_Util.h"
#include "core/lang/Lang_File.h"
#include "core/lang/ULanguage.h"
#include "gui/app/UStyle.h"
#include "gui/app/UTessavoFirmWare.h"
#include "gui/app/UWindows.h"
#include "support/Failing_Sync.h"
#include "support/Fake_Prompt.h"
#include "support/Find_Control.h"
#include "support/Session_Test.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <memory>

namespace {

class Main_Window : public Shared_State_Test {
protected:
    // Files that should influence the start have to exist in dir before this call. The window is
    // shown because a child of an unshown window never reports isVisible() as true. The caller
    // owns the result, so it is destroyed at the end of the test body, before dir and prompt.
    std::unique_ptr<TFTessavoFirmWare> Create() {
        auto w = std::make_unique<TFTessavoFirmWare>(dir.Path());
        w->show();
        return w;
    }
    // Takes the inner groups as one string, so several can be joined, such as lastproj followed by
    // lastlang. Each call writes the same path, which lets a test change the options between two
    // windows.
    void Settings_File(const std::string& groups) {
        Write_Test_File(dir / "Tessavo.xml", "<Conf_Settings>" + groups + "</Conf_Settings>");
    }
    // QLabel and QAbstractButton have no common base with a text(), hence the two casts. Any other
    // widget gives "?", so a table row that expects a text from a frame fails its comparison
    // instead of crashing.
    static QString Text_Of(QWidget* w) {
        if (auto* l = qobject_cast<QLabel*>(w))
            return l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            return b->text();
        return "?";
    }
    Temp_Dir dir;
    Fake_Prompt prompt;
};

// One expected row for the layout test. In geometry, a width of -1 means that only the position is
// checked: QRect(16, 84, -1, -1) still returns left 16, top 84 and width -1. A null hint skips the
// tooltip check.
struct Placed_Control {
    const char* name;
    QRect geometry;
    const char* text; // nullptr: not checked
    const char* hint;
};

// The texts are compared exactly, including the trailing space of L_Name_Conf. L_Quorix has no
// text here, and the test only requires it to be non-empty.
const Placed_Control English_Controls[] = {
    {"L_Begin", {16, 84, -1, -1}, "Begin", nullptr},
    {"L_Step_1", {16, 128, -1, -1}, "Step 1", nullptr},
    {"L_Step_2", {16, 172, -1, -1}, "Step 2", nullptr},
    {"L_Step_3", {16, 216, -1, -1}, "Step 3", nullptr},
    {"L_Step_4", {16, 260, -1, -1}, "Step 4", nullptr},
    {"Shape2", {80, 70, 348, 36}, nullptr, nullptr},
    {"L_Name_Conf", {87, 75, -1, -1}, "None Configuration Opened ", nullptr},
    {"L_Name_Conf_L2", {87, 88, -1, -1}, "Use Step1 to open or create new configuration", nullptr},
    {"Btn_New",
     {80, 112, 170, 36},
     "New Configuration",
     "Create a new configuration for the device"},
    {"Btn_Open", {258, 112, 170, 36}, "Open Configuration", "Open an exists configuration"},
    {"Btn_Prm_Gen",
     {80, 156, 170, 36},
     "Set Communication",
     "Set the main parameters of CAN ports"},
    {"Btn_Set_CobID_Access", {80, 200, 170, 36}, "Set CobID Access", "Set rules for CAN Filters"},
    {"Btn_CreateBin0",
     {80, 244, 170, 36},
     "Update Device 0",
     "Update the actual Firmware and/or Configuration in the device 0"},
    {"Btn_CreateBin1",
     {258, 244, 170, 36},
     "Update Device 1",
     "Update the actual Firmware and/or Configuration in the device 1"},
    {"Shape1", {10, 295, 674, 1}, nullptr, nullptr},
    {"L_Quorix", {565, 260, -1, -1}, nullptr, nullptr},
    {"LL_Update", {208, 19, 294, 17}, nullptr, nullptr},
    {"Btn_Info", {516, 8, 50, 50}, nullptr, "Information"},
    {"Btn_Opz", {574, 8, 50, 50}, nullptr, "Options"},
    {"Btn_Close", {632, 8, 50, 50}, nullptr, "Close Configurator"},
    {"L_SW_Code", {16, 8, -1, -1}, "SW40518QLR", nullptr},
    {"L_SW_Desc", {16, 42, -1, -1}, "CAN / Optic Fiber - Repeater - Extender bus line", nullptr},
};

// No settings or language file is written, so this pins what a first start shows.
TEST_F(Main_Window, English_Layout_Texts_And_Hints) {
    auto w = Create();
    EXPECT_EQ(w->windowTitle(), "Quorix - Configurator SW40518QLR - CAN / Optic Fiber ");
    EXPECT_EQ(w->size(), QSize(694, 396));
    // Equal minimum and maximum sizes mean that the user cannot resize the window, which the fixed
    // coordinates in the table rely on.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_EQ(w->palette().color(QPalette::Window), QColor(248, 247, 237));
    for (const Placed_Control& c : English_Controls) {
        auto* control = Control<QWidget>(*w, c.name);
        const QRect g = control->geometry();
        EXPECT_EQ(g.left(), c.geometry.left()) << c.name;
        if (c.geometry.top() >= 0) {
            EXPECT_EQ(g.top(), c.geometry.top()) << c.name;
        }
        // The width stands for both dimensions: a row either gives a full size or leaves it to the
        // label.
        if (c.geometry.width() >= 0) {
            EXPECT_EQ(g.size(), c.geometry.size()) << c.name;
        }
        // Nothing reaches past the window's edge.
        EXPECT_LE(g.right(), 693) << c.name;
        // QRect edges are inclusive, so a window of 694 by 396 ends at 693 and 395. Shape1, for
        // example, starts at 10 with width 674 and ends at 683.
        EXPECT_LE(g.bottom(), 395) << c.name;
        if (c.text) {
            EXPECT_EQ(Text_Of(control), QString::fromUtf8(c.text)) << c.name;
        }
        if (c.hint) {
            EXPECT_EQ(control->toolTip(), QString::fromUtf8(c.hint)) << c.name;
        }
    }
    // The update link passed the geometry check above although it is hidden, since a widget keeps
    // its geometry while it is not shown.
    EXPECT_FALSE(Control<QLabel>(*w, "LL_Update")->isVisible());
    EXPECT_TRUE(Control<QLabel>(*w, "L_Quorix")->isVisible());
    EXPECT_FALSE(Control<QLabel>(*w, "L_Quorix")->text().isEmpty());
    EXPECT_EQ(Control<QLabel>(*w, "L_Quorix")->cursor().shape(), Qt::PointingHandCursor);
    for (QToolButton* b :
         {Control<QToolButton>(*w, "Btn_Info"), Control<QToolButton>(*w, "Btn_Opz"),
          Control<QToolButton>(*w, "Btn_Close")})
        EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();
    EXPECT_FALSE(Control<QTimer>(*w, "Timer_Update")->isActive());
    // The interval is already set while the timer is stopped, so starting it needs no further
    // value. 60000 ms is one minute.
    EXPECT_EQ(Control<QTimer>(*w, "Timer_Update")->interval(), 60000);
    EXPECT_TRUE(prompt.shown.empty());
}

// The colours as drawn: the box around the configuration name, the line above
// the footer, and the grey title's and blue address's text.
TEST_F(Main_Window, Frames_And_Texts_Are_Drawn_In_Their_Colours) {
    auto w = Create();
    const QImage shot = w->grab().toImage();
    // Translates a point in a control to window coordinates and reads the grabbed picture there.
    // This holds while the picture has one image pixel for each widget pixel.
    const auto at = [&shot](QWidget* control, int x, int y) {
        return QColor(shot.pixel(control->mapTo(control->window(), QPoint(x, y))));
    };
    auto* box = Control<QFrame>(*w, "Shape2");
    // Last valid pixel indexes, not sizes: a box of 348 by 36 gives 347 and 35. The points below
    // are the four corners and the middles of the top and left edges.
    const int right = box->width() - 1, bottom = box->height() - 1;
    for (const QPoint p : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom),
                           QPoint(right / 2, 0), QPoint(0, bottom / 2)})
        EXPECT_EQ(at(box, p.x(), p.y()), QColor(192, 192, 192)) << p.x() << "," << p.y();
    // Inside the box, away from the labels over it: the window's background.
    EXPECT_EQ(at(box, 2, 2), QColor(248, 247, 237));
    auto* line = Control<QFrame>(*w, "Shape1");
    // With a height of 1, row 0 is the whole line, so checking its two ends at y = 0 is enough.
    ASSERT_EQ(line->height(), 1);
    EXPECT_EQ(at(line, 0, 0), QColor(160, 160, 160));
    EXPECT_EQ(at(line, line->width() - 1, 0), QColor(160, 160, 160));
    // A text's darkest pixel is its colour (antialiased edges are lighter).
    const auto darkest = [&](QWidget* control) {
        QColor best(255, 255, 255);
        for (int y = 0; y < control->height(); ++y)
            for (int x = 0; x < control->width(); ++x) {
                const QColor c = at(control, x, y);
                // Lightness is the mean of the largest and smallest colour component. Blue (0, 0,
                // 160) gives 80 and the background (248, 247, 237) about 242, so a solid text
                // pixel wins over both the background and the blended edges.
                if (c.lightness() < best.lightness())
                    best = c;
            }
        return best;
    };
    EXPECT_EQ(darkest(Control<QLabel>(*w, "L_SW_Code")), QColor(128, 128, 128));
    EXPECT_EQ(darkest(Control<QLabel>(*w, "L_Quorix")), QColor(0, 0, 160));
}

TEST_F(Main_Window, Every_Label_Text_Fits_Its_Label) {
    auto w = Create();
    for (QLabel* l : w->findChildren<QLabel*>()) {
        // Hidden labels are left out, such as the update link at the start, because their text is
        // not on screen.
        if (l->text().isEmpty() || !l->isVisible())
            continue;
        const int needed = l->fontMetrics().horizontalAdvance(l->text());
        EXPECT_LE(needed, l->width()) << l->objectName().toStdString();
        // The font height may exceed the label by up to two pixels: a label 15 high accepts a font
        // height of 17.
        EXPECT_LE(l->fontMetrics().height(), l->height() + 2) << l->objectName().toStdString();
    }
}

TEST_F(Main_Window, Fixture_Language_And_Open_Configuration) {
    // The pilcrow (C2 B6 in UTF-8) marks where a text starts or ends, which keeps the trailing
    // space of entry 11 and makes entry 15 an empty text. The literal is split before
    // "Configurazione" because the C is a hexadecimal digit and would otherwise be read as part of
    // the \xB6 escape.
    Write_Test_File(dir / "LANGUAGE/Italiano.lng", "\xEF\xBB\xBF//VERSION 1.0\r\n"
                                                   "STR 0 = Inizio\r\n"
                                                   "STR 4 = Passo 4\r\n"
                                                   "STR 11 = \xC2\xB6"
                                                   "Configurazione aperta: \xC2\xB6\r\n"
                                                   "STR 14 = Chiudi\r\n"
                                                   "STR 15 = \xC2\xB6\r\n"
                                                   "STR 22 = Aggiorna dispositivo 1\r\n"
                                                   "STR 28 = Aggiorna il dispositivo 1\r\n");
    // From UTF-8 as the program names it (a plain string would be the code page on Windows).
    std::filesystem::create_directories(std::filesystem::path(dir.Path()) /
                                        std::filesystem::path(u8"PROJECTS/Linea \u00E8"));
    // The name is given as UTF-8 bytes, C3 A8 being the same letter as U+00E8 in the folder
    // created above. Both must match for the configuration to be found.
    Settings_File("<lastproj><projectname>Linea \xC3\xA8</projectname></lastproj>"
                  "<lastlang><language>Italiano</language></lastlang>");
    auto w = Create();
    EXPECT_EQ(Control<QLabel>(*w, "L_Begin")->text(), "Inizio");
    EXPECT_EQ(Control<QLabel>(*w, "L_Step_4")->text(), "Passo 4");
    // Entry 3 is not in the file, so the label keeps its English text.
    EXPECT_EQ(Control<QLabel>(*w, "L_Step_3")->text(), "Step 3");
    EXPECT_EQ(Control<QLabel>(*w, "L_Name_Conf")->text(), "Configurazione aperta: ");
    EXPECT_EQ(Control<QLabel>(*w, "L_Name_Conf_L2")->text(), QString::fromUtf8("Linea \xC3\xA8"));
    EXPECT_EQ(Control<QToolButton>(*w, "Btn_Close")->toolTip(), "Chiudi");
    // An entry that is present but empty is shown empty. It does not fall back to English as a
    // missing one does.
    EXPECT_EQ(Control<QPushButton>(*w, "Btn_New")->text(), "");
    EXPECT_EQ(Control<QPushButton>(*w, "Btn_CreateBin1")->text(), "Aggiorna dispositivo 1");
    EXPECT_EQ(Control<QPushButton>(*w, "Btn_CreateBin1")->toolTip(), "Aggiorna il dispositivo 1");
    // The program's own texts are the same in every language.
    EXPECT_EQ(Control<QLabel>(*w, "L_SW_Code")->text(), "SW40518QLR");
    EXPECT_EQ(w->windowTitle(), "Quorix - Configurator SW40518QLR - CAN / Optic Fiber ");
}

TEST_F(Main_Window, Set_Lang_Applies_Another_Language_Everywhere) {
    // This file has no byte order mark and holds the pilcrow as the single byte B6. One mark at
    // the end is enough to keep the space after "Keine".
    Write_Test_File(dir / "LANGUAGE/Deutsch.lng", "STR 9 = Keine \xB6\nSTR 10 = Schritt 1\n"
                                                  "STR 12 = Info\nSTR 20 = Kommunikation\n"
                                                  "STR 25 = Parameter\n");
    auto w = Create();
    Language_Name = "Deutsch";
    // Loading only refills the shared table. The widgets change when Set_Lang copies the texts
    // into them.
    Load_Language(Language_Dir, Language_Name, Lang_Table, Language_Version);
    w->Set_Lang();
    EXPECT_EQ(Control<QLabel>(*w, "L_Name_Conf")->text(), "Keine ");
    EXPECT_EQ(Control<QLabel>(*w, "L_Name_Conf_L2")->text(), "Schritt 1");
    EXPECT_EQ(Control<QToolButton>(*w, "Btn_Info")->toolTip(), "Info");
    EXPECT_EQ(Control<QPushButton>(*w, "Btn_Prm_Gen")->text(), "Kommunikation");
    EXPECT_EQ(Control<QPushButton>(*w, "Btn_Prm_Gen")->toolTip(), "Parameter");
    EXPECT_EQ(Control<QPushButton>(*w, "Btn_Open")->text(), "Open Configuration");
    // Running it twice changes nothing.
    w->Set_Lang();
    EXPECT_EQ(Control<QLabel>(*w, "L_Name_Conf")->text(), "Keine ");
}

TEST_F(Main_Window, Missing_Remembered_Configuration_Shows_None_Open) {
    // No PROJECTS/Gone folder is created, so the remembered name alone must not count as an open
    // configuration.
    Settings_File("<lastproj><projectname>Gone</projectname></lastproj>");
    auto w = Create();
    EXPECT_EQ(Control<QLabel>(*w, "L_Name_Conf")->text(), "None Configuration Opened ");
    EXPECT_EQ(Control<QLabel>(*w, "L_Name_Conf_L2")->text(),
              "Use Step1 to open or create new configuration");
}

TEST_F(Main_Window, Steps_2_To_4_Are_Refused_Without_A_Configuration) {
    auto w = Create();
    for (const char* name :
         {"Btn_Prm_Gen", "Btn_Set_CobID_Access", "Btn_CreateBin0", "Btn_CreateBin1"}) {
        auto* b = Control<QAbstractButton>(*w, name);
        // Cleared for each button, so that the count of one below belongs to this click alone.
        prompt.shown.clear();
        QTest::mouseClick(b, Qt::LeftButton);
        ASSERT_EQ(prompt.shown.size(), 1u) << b->objectName().toStdString();
        EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Error);
        EXPECT_EQ(prompt.shown[0].text, "Error! Project not Valid");
    }
    // The keyboard works the same way.
    prompt.shown.clear();
    Control<QPushButton>(*w, "Btn_CreateBin1")->setFocus();
    QTest::keyClick(Control<QPushButton>(*w, "Btn_CreateBin1"), Qt::Key_Space);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "Error! Project not Valid");
    EXPECT_TRUE(w->isVisible());
}

TEST_F(Main_Window, Refusal_Uses_The_Language_Loaded_Last) {
    Write_Test_File(dir / "LANGUAGE/Italiano.lng", "STR 18 = Errore! Progetto non valido\n");
    auto w = Create();
    Language_Name = "Italiano";
    // Set_Lang is deliberately not called here: the message has to be looked up in the table at
    // the moment of the click, not kept from when the window was built.
    Load_Language(Language_Dir, Language_Name, Lang_Table, Language_Version);
    QTest::mouseClick(Control<QPushButton>(*w, "Btn_Prm_Gen"), Qt::LeftButton);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "Errore! Progetto non valido");
}

TEST_F(Main_Window, Steps_Are_Not_Refused_With_A_Configuration_Open) {
    std::filesystem::create_directories(dir / "PROJECTS/Line");
    Settings_File("<lastproj><projectname>Line</projectname></lastproj>");
    auto w = Create();
    // Confirms that the configuration really is open. The loop below would also pass with no
    // prompts at all, so it says little without this.
    ASSERT_EQ(Project_Dir, dir / "PROJECTS/Line");
    QTest::mouseClick(Control<QPushButton>(*w, "Btn_Prm_Gen"), Qt::LeftButton);
    for (const Fake_Prompt::Shown& s : prompt.shown)
        EXPECT_NE(s.text, "Error! Project not Valid");
}

TEST_F(Main_Window, Step_1_And_Picture_Buttons_Are_Never_Refused) {
    auto w = Create();
    for (const char* name : {"Btn_New", "Btn_Open", "Btn_Info", "Btn_Opz"}) {
        auto* b = Control<QAbstractButton>(*w, name);
        // Whatever the button opens, close it again so the test does not wait.
        QTimer::singleShot(0, [] {
            // Runs inside the event loop of a modal window opened by the click, which would
            // otherwise hold mouseClick until someone closed it. The pointer is null when the
            // button opened nothing modal.
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        QTest::mouseClick(b, Qt::LeftButton);
        // Delivers the queued closing call when no modal loop has done so, which keeps it from
        // firing during the next button's turn.
        QCoreApplication::processEvents();
        for (const Fake_Prompt::Shown& s : prompt.shown)
            EXPECT_NE(s.text, "Error! Project not Valid") << b->objectName().toStdString();
    }
}

TEST_F(Main_Window, Close_Button_Writes_The_Settings_And_Closes) {
    auto w = Create();
    // Changed after the window was built, so the values read back can only come from the shared
    // state at closing time.
    Project_Name = "Chosen";
    Last_IP_Address = "10.1.2.3";
    Update_Option = -1;
    Internet_Enabled = true;
    QTest::mouseClick(Control<QToolButton>(*w, "Btn_Close"), Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(prompt.shown.empty());

    // A fresh Settings object is filled from the same folder, so the check goes through the file
    // and not through the globals. The -1 shows that a negative option survives the round trip.
    Settings saved;
    Read_Settings(Make_Workspace(dir.Path()), saved);
    EXPECT_EQ(saved.Project_Name, "Chosen");
    EXPECT_EQ(saved.Last_IP_Address, "10.1.2.3");
    EXPECT_EQ(saved.Update_Option, -1);
    EXPECT_TRUE(saved.Internet_Enabled);
}

TEST_F(Main_Window, Close_Box_Writes_The_Settings_Too) {
    auto w = Create();
    Language_Name = "Deutsch";
    // QWidget::close() returns true only when the close event was accepted, so this also shows
    // that saving did not stop the window from closing.
    EXPECT_TRUE(w->close());
    EXPECT_NE(Read_Test_File(dir / "Tessavo.xml").find("<language>Deutsch</language>"),
              std::string::npos);
}

TEST_F(Main_Window, Failed_Settings_Write_Is_Shown_And_The_Window_Still_Closes) {
    auto w = Create();
    {
        // The inner block limits the failing sync to the closing itself, and the checks after it
        // run under normal conditions again.
        Failing_Sync sync;
        EXPECT_TRUE(w->close());
    }
    EXPECT_FALSE(w->isVisible());
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Error);
    EXPECT_NE(prompt.shown[0].text.find("Tessavo.xml"), std::string::npos);
}

TEST_F(Main_Window, Unreadable_Language_Is_Shown_And_English_Used) {
#ifdef _WIN32
    GTEST_SKIP() << "no /proc on Windows";
#endif
    // On Linux /proc/self/mem can be opened, but a read at its start fails because nothing is
    // mapped there. A link to it gives a language file that exists yet cannot be read, even for
    // root, whom file permissions would not stop.
    if (!File_Exists("/proc/self/mem"))
        GTEST_SKIP() << "no /proc";
    std::filesystem::create_directories(dir / "LANGUAGE");
    std::filesystem::create_symlink("/proc/self/mem", dir / "LANGUAGE/Italiano.lng");
    Settings_File("<lastlang><language>Italiano</language></lastlang>");
    auto w = Create();
    // The one message is already recorded when Create returns, since the language is loaded while
    // the window is built.
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Error);
    EXPECT_NE(prompt.shown[0].text.find("Italiano.lng"), std::string::npos);
    EXPECT_EQ(Control<QPushButton>(*w, "Btn_New")->text(), "New Configuration");
}

TEST_F(Main_Window, Version_Timer_Runs_Only_With_Both_Options) {
    Settings_File("<lastinternet><enable_internet>1</enable_internet>"
                  "<enable_update>1</enable_update></lastinternet>");
    auto on = Create();
    EXPECT_TRUE(Control<QTimer>(*on, "Timer_Update")->isActive());
    // Ends the first window before the file is rewritten, so that the second starts only from the
    // new options.
    on.reset();
    Settings_File("<lastinternet><enable_internet>1</enable_internet>"
                  "<enable_update>0</enable_update></lastinternet>");
    auto off = Create();
    EXPECT_FALSE(Control<QTimer>(*off, "Timer_Update")->isActive());
}

TEST_F(Main_Window, Registry_Creates_The_Main_Window_First) {
    // Goes through the registry instead of Create, so the shared pointer FTessavoFirmWare is what
    // gets set here and must be null again after Destroy_All_Windows.
    Create_All_Windows(dir.Path());
    ASSERT_NE(FTessavoFirmWare, nullptr);
    EXPECT_EQ(Lang_Table.size(), 800u);
    EXPECT_EQ(SW_Code_Text, "SW40518QLR");
    Destroy_All_Windows();
    EXPECT_EQ(FTessavoFirmWare, nullptr);
}

// ::Control is the checked lookup; the Control above is this file's table row.
TEST_F(Main_Window, Enter_On_A_Focused_Button_Presses_It) {
    auto w = Create();
    struct Case {
        const char* button;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    };
    // Covers both keys: Return from the main block and Enter from the keypad, which Qt reports
    // with KeypadModifier. By default Qt presses a button outside a dialog with Space, so these
    // presses need handling of their own.
    const Case cases[] = {
        {"Btn_Prm_Gen", Qt::Key_Return, Qt::NoModifier},
        {"Btn_Set_CobID_Access", Qt::Key_Enter, Qt::KeypadModifier},
        {"Btn_CreateBin0", Qt::Key_Return, Qt::NoModifier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        prompt.shown.clear();
        auto* b = ::Control<QPushButton>(*w, c.button);
        b->setFocus();
        QTest::keyClick(b, c.key, c.mods);
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].text, "Error! Project not Valid");
    }
    // Another modifier is not a press.
    prompt.shown.clear();
    QTest::keyClick(::Control<QPushButton>(*w, "Btn_Prm_Gen"), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(prompt.shown.empty());
    // The picture buttons too: Enter on the close button ends the program.
    auto* close = ::Control<QToolButton>(*w, "Btn_Close");
    close->setFocus();
    QTest::keyClick(close, Qt::Key_Return);
    EXPECT_FALSE(w->isVisible());
    // Nothing wrote this file earlier in the test, so its presence shows that Enter took the
    // normal closing path with its save.
    EXPECT_TRUE(File_Exists(dir / "Tessavo.xml"));
}

TEST_F(Main_Window, A_Long_Configuration_Name_Is_Cut_With_Its_Whole_Text_In_The_Hint) {
    // 120 wide letters are far more than the 336 pixels of the label can hold, whatever the font
    // in use.
    const std::string name(120, 'W');
    std::filesystem::create_directories(dir / ("PROJECTS/" + name));
    Settings_File("<lastproj><projectname>" + name + "</projectname></lastproj>");
    auto w = Create();
    auto* line = ::Control<QLabel>(*w, "L_Name_Conf_L2");
    const QString shown = line->text();
    // U+2026 is the single ellipsis character, not three dots.
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith("WWW"));
    EXPECT_LE(QFontMetrics(line->font()).horizontalAdvance(shown), line->width());
    EXPECT_EQ(line->toolTip().toStdString(), name);
    EXPECT_EQ(line->geometry(), QRect(87, 88, 336, 15)) << "the label keeps its place";

    // A name that fits is shown whole, without a hint.
    std::filesystem::create_directories(dir / "PROJECTS/Short");
    Settings_File("<lastproj><projectname>Short</projectname></lastproj>");
    // The second window is built while the first still exists and takes the new name from the
    // rewritten settings file.
    auto other = Create();
    EXPECT_EQ(::Control<QLabel>(*other, "L_Name_Conf_L2")->text(), "Short");
    EXPECT_TRUE(::Control<QLabel>(*other, "L_Name_Conf_L2")->toolTip().isEmpty());
}

} // namespace
