// The program creates the main window only; every other window is created at
// its first showing and kept, and a language change reaches those that exist.
#include "core/base/UComon.h"
#include "core/lang/Lang_File.h"
#include "core/lang/ULanguage.h"
#include "gui/app/UTessavoFirmWare.h"
#include "gui/app/UWindows.h"
#include "gui/cobid/UCobIDAccess.h"
#include "gui/options/UAbout.h"
#include "gui/options/USoftOptions.h"
#include "gui/pargen/UParGen.h"
#include "gui/project/UNew_Project.h"
#include "gui/project/UOpenConf.h"
#include "gui/update/UBoot.h"
#include "support/Fake_Prompt.h"
#include "support/Find_Control.h"
#include "support/Session_Test.h"

#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <functional>

namespace {

class Lazy_Windows : public Shared_State_Test {
protected:
    void SetUp() override {
        Shared_State_Test::SetUp();
        // The folder has to exist for the remembered project Line to count as open; without an
        // open configuration, steps 2 to 4 would show an error instead of their windows.
        std::filesystem::create_directories(dir / "PROJECTS/Line/bin");
        Write_Test_File(dir / "Tessavo.xml", "<Conf_Settings><lastproj><projectname>Line"
                                             "</projectname></lastproj></Conf_Settings>");
        Write_Test_File(dir / "LANGUAGE/Italiano.lng", "STR 312 = Va bene\nSTR 402 = Bene\n");
        // The settings are read while the window is created, so the files above must be in place
        // by now.
        Create_Main_Window(dir.Path());
        main = FTessavoFirmWare;
        ASSERT_NE(main, nullptr);
        // Stands in for the modal loop: it records the window and returns at once, so a click does
        // not block the test.
        main->Show_Modal = [this](QDialog* window) {
            shown.push_back(window);
            return int(QDialog::Rejected);
        };
    }
    void TearDown() override {
        // Destroys the windows before the base class tears down the shared state; main is a plain
        // pointer and owns nothing.
        Destroy_All_Windows();
        Shared_State_Test::TearDown();
    }
    void Click(const char* button) {
        QTest::mouseClick(Control<QAbstractButton>(*main, button), Qt::LeftButton);
    }

    Temp_Dir dir;
    Fake_Prompt prompt;
    TFTessavoFirmWare* main = nullptr;
    std::vector<QDialog*> shown;
};

TEST_F(Lazy_Windows, Each_Window_Is_Created_At_Its_First_Showing_And_Kept) {
    struct Case {
        const char* button;
        // A function rather than a pointer, because the global is null when the table is built and
        // has to be read again after the click.
        std::function<QDialog*()> window;
    };
    const Case cases[] = {
        {"Btn_New", [] { return FNew_Project; }},
        {"Btn_Open", [] { return FOpenConf; }},
        {"Btn_Info", [] { return FAbout; }},
        {"Btn_Opz", [] { return FSoftOptions; }},
        {"Btn_Prm_Gen", [] { return FParGen; }},
        {"Btn_Set_CobID_Access", [] { return FCobIDAccess; }},
        {"Btn_CreateBin0", [] { return FBoot; }},
    };
    // A loop of its own, before any click, so that no window can have been created by an earlier
    // case.
    for (const Case& c : cases)
        EXPECT_EQ(c.window(), nullptr) << c.button << " exists before its first showing";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        shown.clear();
        Click(c.button);
        QDialog* first = c.window();
        ASSERT_NE(first, nullptr);
        Click(c.button);
        EXPECT_EQ(c.window(), first);
        // Both clicks must have shown the same object: the second neither made a new window nor
        // skipped the showing.
        EXPECT_EQ(shown, (std::vector<QDialog*>{first, first}));
    }
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(Lazy_Windows, A_Language_Change_Reaches_The_Windows_That_Exist_And_Those_Made_Later) {
    Click("Btn_Opz");
    ASSERT_NE(FSoftOptions, nullptr);
    EXPECT_EQ(Control<QPushButton>(*FSoftOptions, "Btn_OK")->text(), "OK");
    Language_Name = "Italiano";
    // The table must be reloaded before Change_Language, which puts the loaded texts on the
    // windows.
    Load_Language(Language_Dir, Language_Name, Lang_Table, Language_Version);
    main->Change_Language();
    // The two OK buttons use different strings, 312 here and 402 below, so each result can be
    // traced to its own window.
    EXPECT_EQ(Control<QPushButton>(*FSoftOptions, "Btn_OK")->text(), "Va bene");
    // The language change itself must not create windows that were not yet shown.
    EXPECT_EQ(FParGen, nullptr);
    Click("Btn_Prm_Gen");
    ASSERT_NE(FParGen, nullptr);
    EXPECT_EQ(Control<QPushButton>(*FParGen, "Btn_OK")->text(), "Bene");
}

TEST_F(Lazy_Windows, A_Main_Window_Made_On_Its_Own_Opens_Nothing) {
    // From here on main points to a destroyed window and must not be used.
    Destroy_All_Windows();
    // Built directly instead of through Create_Main_Window, so there is nothing behind its buttons
    // to open.
    TFTessavoFirmWare alone(dir.Path());
    alone.Show_Modal = [this](QDialog* window) {
        shown.push_back(window);
        return int(QDialog::Rejected);
    };
    QTest::mouseClick(Control<QAbstractButton>(alone, "Btn_Info"), Qt::LeftButton);
    EXPECT_EQ(FAbout, nullptr);
    EXPECT_TRUE(shown.empty());
}

} // namespace
