// The main window's workflow across the windows it opens: step 1 through the
// configuration dialogs, steps 2 to 4, the options with the version timer,
// the language change of every window and the links.
#include "core/base/UComon.h"
#include "core/lang/ULanguage.h"
#include "core/options/Version_Check.h"
#include "core/platform/Command_Line.h"
#include "core/platform/Echo_Client.h"
#include "core/platform/Program_Starter.h"
#include "core/platform/Url_Opener.h"
#include "core/project/Projects.h"
#include "core/update/Updater_Command.h"
#include "gui/app/UStyle.h"
#include "gui/app/UTessavoFirmWare.h"
#include "gui/app/UWindows.h"
#include "gui/cobid/UCobIDAccess.h"
#include "gui/options/UAbout.h"
#include "gui/options/USoftOptions.h"
#include "gui/pargen/UParGen.h"
#include "gui/platform/Services.h"
#include "gui/project/UNew_Project.h"
#include "gui/project/UOpenConf.h"
#include "gui/update/UBoot.h"
#include "support/Fake_Prompt.h"
#include "support/Fake_Url_Opener.h"
#include "support/Find_Control.h"
#include "support/Gui_Wait.h"
#include "support/Local_Http_Server.h"
#include "support/Session_Test.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Works with the full set of windows from the registry. Modal windows go through a replaceable
// hook on the main window, so a test clicks a button, the hook runs its script at the point where
// the dialog would block, and the click returns with the dialog's result already handled.
class Workflow : public Shared_State_Test {
protected:
    // The base class prepares the shared state first, because creating the windows reads and fills
    // it.
    void SetUp() override {
        Shared_State_Test::SetUp();
        Create_All_Windows(dir.Path());
        // A borrowed pointer: the registry owns the window, and the pointer is good only until
        // Destroy_All_Windows.
        main = FTessavoFirmWare;
        ASSERT_NE(main, nullptr);
        // Record every modal window and let the test work it without blocking.
        main->Show_Modal = [this](QDialog* window) {
            shown.push_back(window);
            // Without a script the window counts as cancelled and is never shown, which suits
            // tests that only ask which window was opened.
            return script ? script(window) : int(QDialog::Rejected);
        };
    }
    void TearDown() override {
        // The windows go before the base class cleans up the state they use. The fixture's
        // members, among them dir and prompt, still exist at this point.
        Destroy_All_Windows();
        Shared_State_Test::TearDown();
    }

    void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    std::string Line1() const {
        return Control<QLabel>(*main, "L_Name_Conf")->text().toStdString();
    }
    std::string Line2() const {
        return Control<QLabel>(*main, "L_Name_Conf_L2")->text().toStdString();
    }
    std::string Settings_File() const { return dir / "Tessavo.xml"; }

    // Works the options window as a user would, then presses OK or Cancel.
    void Options(const std::function<void(TFSoftOptions*)>& work, bool ok) {
        // The script holds references to this call's parameters. That works because it runs only
        // inside the click below and is cleared before the function returns.
        script = [&](QDialog* window) {
            EXPECT_EQ(window, static_cast<QDialog*>(FSoftOptions));
            // The hook replaces the usual modal call, so the script has to show the window itself
            // before it can be worked with keys and clicks.
            window->show();
            work(FSoftOptions);
            Click(ok ? Control<QPushButton>(*FSoftOptions, "Btn_OK")
                     : Control<QPushButton>(*FSoftOptions, "Btn_Cancel"));
            // Set by accept or reject when the button above was clicked, and passed on to the main
            // window as if the modal call had returned it.
            return window->result();
        };
        Click(Control<QToolButton>(*main, "Btn_Opz"));
        script = nullptr;
    }
    // Ticks the boxes as a user can (with the space key): the update box only
    // while internet is on.
    void Toggle(QCheckBox* box) {
        // A disabled box ignores the key and keeps its state, so the check below fails when the
        // script tries something a user could not do.
        const bool was = box->isChecked();
        QTest::keyClick(box, Qt::Key_Space);
        ASSERT_NE(box->isChecked(), was) << box->objectName().toStdString();
    }
    // Internet is switched on first, since the update box can be changed only then, and gets its
    // final value last. For internet off with update on, the steps are: internet on, update on,
    // internet off.
    void Set_Connection(TFSoftOptions* w, bool internet, bool update) {
        if (!Control<QCheckBox>(*w, "CB_En_Con")->isChecked())
            Toggle(Control<QCheckBox>(*w, "CB_En_Con"));
        if (Control<QCheckBox>(*w, "CB_Update")->isChecked() != update)
            Toggle(Control<QCheckBox>(*w, "CB_Update"));
        if (Control<QCheckBox>(*w, "CB_En_Con")->isChecked() != internet)
            Toggle(Control<QCheckBox>(*w, "CB_En_Con"));
    }

    Temp_Dir dir;
    Fake_Prompt prompt;
    Fake_Url_Opener urls;
    TFTessavoFirmWare* main = nullptr;
    // Windows in the order they were opened, compared by address and not owned. Tests clear it
    // when they want to look at a single click.
    std::vector<QDialog*> shown;
    // Return value and timing are those of a modal call: what it returns is what the main window
    // sees as the result.
    std::function<int(QDialog*)> script;
};

// ---------------------------------------------------------------- steps

TEST_F(Workflow, Steps_Two_To_Four_Are_Refused_At_A_First_Start) {
    // An empty Project_Dir is the sign that no configuration is open.
    EXPECT_EQ(Project_Dir, "");
    // Entries 9 and 10 are the two lines shown with nothing open. With a configuration open, the
    // first line is entry 11 and the second is the name.
    EXPECT_EQ(Line1(), Txt(9));
    EXPECT_EQ(Line2(), Txt(10));
    for (QPushButton* step : {Control<QPushButton>(*main, "Btn_Prm_Gen"),
                              Control<QPushButton>(*main, "Btn_Set_CobID_Access"),
                              Control<QPushButton>(*main, "Btn_CreateBin0"),
                              Control<QPushButton>(*main, "Btn_CreateBin1")}) {
        SCOPED_TRACE(step->objectName().toStdString());
        prompt.shown.clear();
        Click(step);
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Error);
        EXPECT_EQ(prompt.shown[0].text, "Error! Project not Valid");
        EXPECT_TRUE(shown.empty());
    }
    // The refused clicks must not leave a folder behind either.
    EXPECT_TRUE(List_Folder(Projects_Dir).empty());
}

TEST_F(Workflow, Step_One_About_And_Options_Open_Their_Window_Without_A_Configuration) {
    const std::pair<QAbstractButton*, QDialog*> cases[] = {
        {Control<QPushButton>(*main, "Btn_New"), FNew_Project},
        {Control<QPushButton>(*main, "Btn_Open"), FOpenConf},
        {Control<QToolButton>(*main, "Btn_Info"), FAbout},
        {Control<QToolButton>(*main, "Btn_Opz"), FSoftOptions},
    };
    for (const auto& [button, window] : cases) {
        SCOPED_TRACE(button->objectName().toStdString());
        // Stops a null registry pointer from being compared with the recorded windows below.
        ASSERT_NE(window, nullptr);
        shown.clear();
        Click(button);
        // Comparing the whole list checks two things at once: the right window opened, and no
        // second one followed it.
        EXPECT_EQ(shown, std::vector<QDialog*>{window});
    }
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(Workflow, Steps_Two_And_Three_Open_Their_Window_Once_A_Configuration_Is_Open) {
    // Opens a configuration straight through the session, without the dialogs of step 1. A result
    // of 0 means success.
    ASSERT_EQ(Create_Session_Configuration("Plant"), 0);
    Click(Control<QPushButton>(*main, "Btn_Prm_Gen"));
    Click(Control<QPushButton>(*main, "Btn_Set_CobID_Access"));
    ASSERT_NE(FParGen, nullptr);
    ASSERT_NE(FCobIDAccess, nullptr);
    // The list is not cleared between the two clicks, so it also fixes the order.
    EXPECT_EQ(shown, (std::vector<QDialog*>{FParGen, FCobIDAccess}));
    EXPECT_TRUE(prompt.shown.empty());
}

// ---------------------------------------------------------------- step 1

TEST_F(Workflow, New_Configuration_Opens_It_And_Shows_Its_Name) {
    // A name that markup would change, as the system allows one (Windows
    // refuses "<" and ">" in names, but takes an entity).
#ifdef _WIN32
    static const std::string name = "Line &lt;b&gt;7";
#else
    static const std::string name = "Line <b>7";
#endif
    // The name above is static, which lets this lambda read it without capturing it.
    script = [](QDialog*) {
        FNew_Project->show();
        QTest::keyClicks(Control<QLineEdit>(*FNew_Project, "E_New_Proj"), To_Q(name));
        // Return in the edit field has to confirm the dialog just as the OK button does.
        QTest::keyClick(Control<QLineEdit>(*FNew_Project, "E_New_Proj"), Qt::Key_Return);
        return FNew_Project->result();
    };
    Click(Control<QPushButton>(*main, "Btn_New"));

    EXPECT_EQ(Project_Name, name);
    // A new configuration starts with the empty folder for the images and no parameter files yet.
    EXPECT_EQ(List_Folder(Path_Join(Projects_Dir, name)), std::vector<std::string>{"bin"});
    EXPECT_EQ(Line1(), Txt(11));
    EXPECT_EQ(Line2(), name); // as typed, never read as markup
    // With its default format QLabel guesses, and would take a name containing a tag for rich
    // text.
    EXPECT_EQ(Control<QLabel>(*main, "L_Name_Conf_L2")->textFormat(), Qt::PlainText);

    // Steps 2 to 4 now work.
    shown.clear();
    // Back to the default answer, because the script above works only the new configuration
    // dialog.
    script = nullptr;
    Click(Control<QPushButton>(*main, "Btn_Prm_Gen"));
    EXPECT_EQ(shown, std::vector<QDialog*>{FParGen});
}

TEST_F(Workflow, New_Configuration_Errors_Then_Cancel_Leave_Nothing_Open) {
    // Created on disk alone, without opening it, so the name is taken while the session has no
    // configuration.
    fs::create_directory(Path_Join(Projects_Dir, "Taken"));
    // Three steps in a single showing: OK with an empty name, OK with a name in use, then Cancel.
    // The second message can only appear if the first refusal left the dialog open.
    script = [this](QDialog*) {
        FNew_Project->show();
        Click(Control<QPushButton>(*FNew_Project, "Btn_OK")); // empty name
        QTest::keyClicks(Control<QLineEdit>(*FNew_Project, "E_New_Proj"), "Taken");
        Click(Control<QPushButton>(*FNew_Project, "Btn_OK"));
        Click(Control<QPushButton>(*FNew_Project, "Btn_Cancel"));
        return FNew_Project->result();
    };
    Click(Control<QPushButton>(*main, "Btn_New"));

    ASSERT_EQ(prompt.shown.size(), 2u);
    EXPECT_EQ(prompt.shown[0].text, Txt(107));
    EXPECT_EQ(prompt.shown[1].text, Txt(106));
    // Neither the refused name nor the cancelled dialog may open the existing folder.
    EXPECT_EQ(Project_Dir, "");
    EXPECT_EQ(Line1(), Txt(9));
    EXPECT_EQ(Line2(), Txt(10));
}

TEST_F(Workflow, Open_Configuration_Takes_The_Chosen_Entry) {
    for (const char* name : {"North", "South"})
        fs::create_directory(Path_Join(Projects_Dir, name));
    script = [this](QDialog*) {
        FOpenConf->show();
        // A list entry begins with the name and a space. Searching for "South " finds it without
        // depending on the rest of the entry's text.
        const QList<QListWidgetItem*> found =
            Control<QListWidget>(*FOpenConf, "ListBox1")->findItems("South ", Qt::MatchStartsWith);
        EXPECT_EQ(found.size(), 1);
        // value(0) gives a null pointer for an empty result, where indexing would read past the
        // end. The size check above reports that case.
        const QRect r =
            Control<QListWidget>(*FOpenConf, "ListBox1")->visualItemRect(found.value(0));
        // Item rectangles are relative to the list's viewport, so the click has to go there and
        // not to the list widget.
        QTest::mouseClick(Control<QListWidget>(*FOpenConf, "ListBox1")->viewport(), Qt::LeftButton,
                          {}, r.center());
        Click(Control<QPushButton>(*FOpenConf, "Btn_OK"));
        return FOpenConf->result();
    };
    Click(Control<QPushButton>(*main, "Btn_Open"));

    EXPECT_EQ(Project_Name, "South");
    EXPECT_EQ(Project_Dir, Path_Join(Projects_Dir, "South"));
    // The path of the parameter file has to move along with the configuration folder, as the later
    // steps read it.
    EXPECT_EQ(ParGen_File, Path_Join(Project_Dir, "ParGen.xml"));
    EXPECT_EQ(Line1(), Txt(11));
    EXPECT_EQ(Line2(), "South");
}

TEST_F(Workflow, Open_Configuration_Cancel_Keeps_The_Open_One) {
    ASSERT_EQ(Create_Session_Configuration("Kept"), 0);
    fs::create_directory(Path_Join(Projects_Dir, "Other"));
    // The session opened the configuration without the window's knowledge. Set_Lang refreshes the
    // labels so that Line2 has a name to keep.
    main->Set_Lang();
    script = [](QDialog*) {
        FOpenConf->show();
        // Moves the selection before cancelling, so the test would notice if choosing a row
        // already switched the configuration.
        Control<QListWidget>(*FOpenConf, "ListBox1")
            ->setCurrentRow(Control<QListWidget>(*FOpenConf, "ListBox1")->count() - 1);
        FOpenConf->reject();
        return FOpenConf->result();
    };
    Click(Control<QPushButton>(*main, "Btn_Open"));
    EXPECT_EQ(Project_Name, "Kept");
    EXPECT_EQ(Project_Dir, Path_Join(Projects_Dir, "Kept"));
    EXPECT_EQ(Line2(), "Kept");
}

TEST_F(Workflow, Open_On_An_Empty_List_Leaves_No_Configuration_And_Steps_Refused) {
    ASSERT_EQ(Create_Session_Configuration("Gone"), 0);
    // The configuration is still open in the session, but its folder is gone and the list has no
    // entries. OK then has to close it instead of keeping a path that no longer exists.
    fs::remove_all(Path_Join(Projects_Dir, "Gone"));
    script = [this](QDialog*) {
        FOpenConf->show();
        Click(Control<QPushButton>(*FOpenConf, "Btn_OK"));
        return FOpenConf->result();
    };
    Click(Control<QPushButton>(*main, "Btn_Open"));

    EXPECT_EQ(Project_Dir, "");
    EXPECT_EQ(Line1(), Txt(9));
    EXPECT_EQ(Line2(), Txt(10));
    shown.clear();
    script = nullptr;
    Click(Control<QPushButton>(*main, "Btn_CreateBin0"));
    EXPECT_TRUE(shown.empty());
    ASSERT_FALSE(prompt.shown.empty());
    // Takes the last message, since the earlier OK on the empty list is not checked for messages
    // of its own.
    EXPECT_EQ(prompt.shown.back().text, Txt(18));
}

// ---------------------------------------------------------------- step 4

TEST_F(Workflow, Update_Rebuilds_Both_Images_Then_Opens_The_Update_Window_For_The_Device) {
    ASSERT_NE(FBoot, nullptr);
    ASSERT_EQ(Create_Session_Configuration("Plant"), 0);
    const std::string d0 = Path_Join(Project_Dir, "bin/bank_D0.bin");
    const std::string d1 = Path_Join(Project_Dir, "bin/bank_D1.bin");
    // Device 1 comes first and each turn rebuilds both images, whichever button was pressed.
    const std::pair<QPushButton*, int> cases[] = {
        {Control<QPushButton>(*main, "Btn_CreateBin1"), 1},
        {Control<QPushButton>(*main, "Btn_CreateBin0"), 0}};
    for (const auto& [button, device] : cases) {
        SCOPED_TRACE(device);
        // Stale images from an earlier build must be replaced.
        Write_Test_File(d0, "stale");
        Write_Test_File(d1, "stale");
        // Preset to the other device, so the value seen in the script must have been assigned by
        // this click.
        FBoot->Device = 1 - device;
        std::size_t sizes[2] = {0, 0};
        script = [&](QDialog* window) {
            EXPECT_EQ(window, static_cast<QDialog*>(FBoot));
            EXPECT_EQ(FBoot->Device, device);
            // The files are read while the window is being opened, not after the click. This
            // proves that the build had finished before the user could start an update.
            sizes[0] = Read_Test_File(d0).size();
            sizes[1] = Read_Test_File(d1).size();
            return int(QDialog::Rejected);
        };
        shown.clear();
        Click(button);
        EXPECT_EQ(shown, std::vector<QDialog*>{FBoot});
        // The stale files hold 5 bytes each, so a file that was not rebuilt cannot pass.
        EXPECT_EQ(sizes[0], 18432u); // both written before the window opened
        EXPECT_EQ(sizes[1], 18432u);
    }
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(Workflow, A_Failed_Image_Build_Is_Shown_And_No_Update_Window_Opens) {
    struct Case {
        const char* what;
        std::function<std::string()> spoil; // returns the path the message must name
    };
    const Case cases[] = {
        {"unreadable ParGen.xml",
         [] {
             // The text breaks off inside a closing tag, so the file exists but is not well-formed
             // XML.
             Write_Test_File(ParGen_File, "<ParGen><Baud_Rate_D0>3</Baud");
             return ParGen_File;
         }},
        {"bin is a file",
         [] {
             // Replaces the folder with a plain file of the same name, so no image can be created
             // below it.
             const std::string bin = Path_Join(Project_Dir, "bin");
             fs::remove_all(bin);
             Write_Test_File(bin, "not a folder");
             return bin;
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The counter gives each case its own configuration, Plant0 and then Plant1, and the
        // damage of the first does not reach the second.
        ASSERT_EQ(Create_Session_Configuration("Plant" + std::to_string(n++)), 0);
        // Called only now because the lambdas read ParGen_File and Project_Dir when they run, and
        // these belong to the configuration just created.
        const std::string path = c.spoil();
        prompt.shown.clear();
        shown.clear();
        Click(Control<QPushButton>(*main, "Btn_CreateBin0"));
        EXPECT_TRUE(shown.empty());
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Error);
        EXPECT_NE(prompt.shown[0].text.find(path), std::string::npos) << prompt.shown[0].text;
    }
}

TEST_F(Workflow, Update_Refuses_A_Configuration_That_Breaks_A_Rule_Before_Any_Image) {
    ASSERT_EQ(Create_Session_Configuration("Plant"), 0);
    auto* update1 = Control<QPushButton>(*main, "Btn_CreateBin1");
    const std::string bin = Path_Join(Project_Dir, "bin");
    struct Case {
        // A case fills one of the two file texts and leaves the other empty, so the expected
        // message can come from only one source.
        const char* what;
        std::string pargen, cobid; // "" for no file
        std::string message;
    };
    // 0x800 is 2048, one above 2047, the largest value of an 11-bit identifier. The row is
    // otherwise valid, so this single limit is what gets reported.
    const std::string row_0x800 = "<row CobID_Original=\"0x800\" Type_CobID_Original=\"2.0A "
                                  "11bits\" CobID_Modify=\"1\" Type_CobID_Modify=\"2.0A 11bits\" "
                                  "Mnemonic=\"\"/>";
    // The first case places the row in the second table, which shows that the message names the
    // right direction and counts rows from 1. The second uses 300, outside the range of one
    // address byte.
    const Case cases[] = {
        {"bad table", "",
         "<CobID_Access><Device0_to_Device1/><Device1_to_Device0>" + row_0x800 +
             "</Device1_to_Device0></CobID_Access>",
         "Error in row 1 [From Device 1 to Device 0]!! Original CobID must be between 0 and 2047"},
        {"address byte 300",
         "<GeneralParameter><Eth_IP_Address4_D0>300</Eth_IP_Address4_D0></GeneralParameter>", "",
         "Error Ethernet Device 0!! IP Address 4 must be between 0 and 255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files are removed first, so nothing of the previous case is left. Removing a file
        // that does not exist is not an error here.
        fs::remove(ParGen_File);
        fs::remove(CobID_File);
        if (!c.pargen.empty())
            Write_Test_File(ParGen_File, c.pargen);
        if (!c.cobid.empty())
            Write_Test_File(CobID_File, c.cobid);
        // The first round starts with an empty folder and must leave it empty. The second has
        // older images and must leave them untouched.
        for (const bool earlier_images : {false, true}) {
            if (earlier_images) {
                Write_Test_File(Path_Join(bin, "bank_D0.bin"), "earlier 0");
                Write_Test_File(Path_Join(bin, "bank_D1.bin"), "earlier 1");
            }
            prompt.shown.clear();
            shown.clear();
            Click(update1);
            EXPECT_TRUE(shown.empty()); // the update window stays closed
            ASSERT_EQ(prompt.shown.size(), 1u);
            EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Error);
            EXPECT_EQ(prompt.shown[0].text, c.message);
            if (earlier_images) {
                EXPECT_EQ(Read_Test_File(Path_Join(bin, "bank_D0.bin")), "earlier 0");
                EXPECT_EQ(Read_Test_File(Path_Join(bin, "bank_D1.bin")), "earlier 1");
                // The full listing also shows that no temporary or partly written file was left
                // beside the images.
                EXPECT_EQ(List_Folder(bin),
                          (std::vector<std::string>{"bank_D0.bin", "bank_D1.bin"}));
            } else {
                EXPECT_TRUE(List_Folder(bin).empty());
            }
        }
        // Emptied for the next case, whose first round expects no images.
        fs::remove_all(bin);
        fs::create_directory(bin);
    }
}

TEST_F(Workflow, Each_Update_Window_Opens_With_The_Address_Last_Used_For_Its_Device) {
    // Gives a fixed reply to every ping, so no device or network is needed.
    struct Answering final : Echo_Client {
        Echo_Reply Ping(const std::string&, uint16_t) override { return {1024}; }
    } echo;
    // Reports at once that it has ended with exit code 0 and no output, so an update finishes
    // without a real process.
    struct Ended final : Started_Program {
        bool Has_Ended() override { return true; }
        Program_End End() const override { return {Program_End::Kind::Exited, 0}; }
        std::string Read_Output() override { return ""; }
    };
    // Keeps the split arguments of each start in order and runs nothing. The content of the
    // updater file written below therefore does not matter.
    struct Recording final : Program_Starter {
        std::unique_ptr<Started_Program> Start(const std::string&,
                                               const std::string& parameters) override {
            runs.push_back(Split_Command_Line(parameters));
            return std::make_unique<Ended>();
        }
        std::vector<std::vector<std::string>> runs;
    } starter;
    // Both objects live on this function's stack, so they have to be taken out again before it
    // ends.
    Set_Echo(&echo);
    Set_Starter(&starter);
    ASSERT_EQ(Create_Session_Configuration("Plant"), 0);
    Write_Test_File(Path_Join(Master_Dir, "sim40518QLR.sim"), "firmware");
    Write_Test_File(Updater_Program(App_Dir), "stand-in");

    // Each showing records the address it opened with, then types `type`
    // (when not empty) and updates.
    std::vector<std::string> opened_with;
    std::vector<std::string> type;
    script = [&](QDialog* window) {
        window->show();
        std::string shown_address;
        std::vector<QLineEdit*> fields;
        for (const char* name : {"E_IP1", "E_IP2", "E_IP3", "E_IP4"}) {
            fields.push_back(Control<QLineEdit>(*window, name));
            // Joins the four fields with dots, adding none before the first field.
            shown_address +=
                (shown_address.empty() ? "" : ".") + fields.back()->text().toStdString();
        }
        opened_with.push_back(shown_address);
        if (!type.empty()) {
            for (size_t i = 0; i < 4; ++i)
                fields[i]->setText(QString::fromStdString(type[i]));
            auto* update = Control<QPushButton>(*window, "Btn_Update");
            auto* running = Control<QLabel>(*window, "L_Updater_Running");
            // Counted before the click. The wait then needs one more run than this, an enabled
            // button and a hidden running label, so it cannot end on the idle state from before
            // the update.
            const size_t before = starter.runs.size();
            Click(update);
            EXPECT_EVENTUALLY(
                starter.runs.size() > before && update->isEnabled() && running->isHidden(), 5000);
        }
        window->hide();
        return int(QDialog::Rejected);
    };
    // Five showings follow: device 0 with an update, device 1 only looked at, device 1 with an
    // update, then each device looked at once more.
    type = {"10", "0", "0", "1"};
    Click(Control<QPushButton>(*main, "Btn_CreateBin0"));
    type = {};
    Click(Control<QPushButton>(*main, "Btn_CreateBin1")); // not device 0's address
    type = {"10", "0", "0", "2"};
    Click(Control<QPushButton>(*main, "Btn_CreateBin1"));
    type = {};
    Click(Control<QPushButton>(*main, "Btn_CreateBin0"));
    Click(Control<QPushButton>(*main, "Btn_CreateBin1"));
    // From here on nothing may reach the two local objects through the services.
    Set_Echo(nullptr);
    Set_Starter(nullptr);

    // The second entry is the important one: device 1 still opens with the default although device
    // 0 was just updated at another address. The last two show each device getting its own address
    // back.
    EXPECT_EQ(opened_with, (std::vector<std::string>{"192.168.2.205", "192.168.2.205",
                                                     "192.168.2.205", "10.0.0.1", "10.0.0.2"}));
    // Only the two showings with a typed address started the updater. Its first argument is the
    // address and its last the image of that device.
    ASSERT_EQ(starter.runs.size(), 2u);
    EXPECT_EQ(starter.runs[0].front(), "10.0.0.1");
    EXPECT_EQ(starter.runs[0].back(), Path_Join(Project_Dir, "bin/bank_D0.bin"));
    EXPECT_EQ(starter.runs[1].front(), "10.0.0.2");
    EXPECT_EQ(starter.runs[1].back(), Path_Join(Project_Dir, "bin/bank_D1.bin"));

    // Both are kept in the settings, beside the one last address used.
    main->Save_Setting();
    // The general element holds the address of device 1 because that update came last.
    const std::string xml = Read_Test_File(Settings_File());
    for (const char* element :
         {"<ipaddress>10.0.0.2</ipaddress>", "<ipaddress_d0>10.0.0.1</ipaddress_d0>",
          "<ipaddress_d1>10.0.0.2</ipaddress_d1>"})
        EXPECT_NE(xml.find(element), std::string::npos) << element << " in " << xml;
}

// ---------------------------------------------------------------- language

TEST_F(Workflow, A_Language_Chosen_In_The_Options_Refreshes_Every_Window) {
    // Each window gets its own entry as a title, so a window that was not refreshed can be told
    // from the others.
    Write_Test_File(Path_Join(Language_Dir, "Deutsch.lng"), "//VERSION 2.0\n"
                                                            "STR 9 = Keine Konfiguration\n"
                                                            "STR 15 = Neue Konfiguration\n"
                                                            "STR 23 = Neue anlegen\n"
                                                            "STR 100 = Neu\n"
                                                            "STR 200 = Oeffnen\n"
                                                            "STR 300 = Optionen\n"
                                                            "STR 400 = Kommunikation\n"
                                                            "STR 500 = CobID Tabellen\n"
                                                            "STR 602 = Aktualisieren\n");
    // Noted before the change, since this window must not follow the language.
    const std::string about_title = FAbout->windowTitle().toStdString();
    script = [this](QDialog*) {
        FSoftOptions->show();
        // Looks for the row that shows the language instead of assuming its place among the six.
        // It stays 0 when none matches, and the check below reports that.
        int slot = 0;
        for (int k = 0; k < 6; ++k)
            if (Control<QLabel>(*FSoftOptions, "L_L" + std::to_string(k + 1))->text() == "Deutsch")
                slot = k + 1;
        EXPECT_NE(slot, 0);
        // Queued before LangClick, which asks a question and needs the answer ready.
        prompt.Next_Answer(true);
        FSoftOptions->LangClick(slot);
        Click(Control<QPushButton>(*FSoftOptions,
                                   "Btn_Cancel")); // the language stays applied for this run
        return FSoftOptions->result();
    };
    Click(Control<QToolButton>(*main, "Btn_Opz"));

    EXPECT_EQ(Control<QPushButton>(*main, "Btn_New")->text(), "Neue Konfiguration");
    EXPECT_EQ(Control<QPushButton>(*main, "Btn_New")->toolTip(), "Neue anlegen");
    EXPECT_EQ(Line1(), "Keine Konfiguration");
    EXPECT_EQ(FBoot->windowTitle(), "Aktualisieren");
    EXPECT_EQ(FNew_Project->windowTitle(), "Neu");
    EXPECT_EQ(FOpenConf->windowTitle(), "Oeffnen");
    EXPECT_EQ(FSoftOptions->windowTitle(), "Optionen");
    EXPECT_EQ(FParGen->windowTitle(), "Kommunikation");
    EXPECT_EQ(FCobIDAccess->windowTitle(), "CobID Tabellen");
    EXPECT_EQ(FAbout->windowTitle().toStdString(), about_title); // keeps its English texts
    // The loaded texts and the stored setting are separate: the windows are in the new language
    // while the name that would be saved is still the old one.
    EXPECT_EQ(Language_Name, "English"); // cancelled: the setting is unchanged
    EXPECT_FALSE(File_Exists(Settings_File()));
}

TEST_F(Workflow, Change_Language_Skips_Windows_That_Do_Not_Exist) {
    // Written straight into the table, as Change_Language works from the loaded texts and needs no
    // language file.
    Lang_Table[16] = "Oeffnen";
    Lang_Table[100] = "Neu";
    delete FBoot;
    // The null pointer is what marks a window as missing, both for Change_Language and later for
    // Destroy_All_Windows in TearDown.
    FBoot = nullptr;
    delete FParGen;
    FParGen = nullptr;
    main->Change_Language();
    EXPECT_EQ(Control<QPushButton>(*main, "Btn_Open")->text(), "Oeffnen");
    EXPECT_EQ(FNew_Project->windowTitle(), "Neu");
}

// ---------------------------------------------------------------- options and timer

TEST_F(Workflow, Options_OK_Writes_The_Settings_And_Applies_The_Timer_Rule) {
    ASSERT_FALSE(Control<QTimer>(*main, "Timer_Update")->isActive());
    struct Case {
        bool internet, update, running;
    };
    // The timer goes from on to off, stays off and comes back on. In the third case update stays
    // ticked while internet is off: both flags are stored as set, but the timer does not run.
    const Case cases[] = {
        {true, true, true}, {true, false, false}, {false, true, false}, {true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.internet) + std::to_string(c.update));
        // Removed for each case, so the file read below must have been written by this OK.
        fs::remove(Settings_File());
        Options([&](TFSoftOptions* w) { Set_Connection(w, c.internet, c.update); }, true);
        EXPECT_EQ(Internet_Enabled, c.internet);
        EXPECT_EQ(Update_Check_Enabled, c.update);
        EXPECT_EQ(Control<QTimer>(*main, "Timer_Update")->isActive(), c.running);
        EXPECT_EQ(Control<QTimer>(*main, "Timer_Update")->interval(), 60000);
        const std::string xml = Read_Test_File(Settings_File());
        // The search text ends right after the digit, which is enough to tell 1 from 0.
        EXPECT_NE(xml.find(std::string("<enable_internet>") + (c.internet ? "1" : "0")),
                  std::string::npos)
            << xml;
        EXPECT_NE(xml.find(std::string("<enable_update>") + (c.update ? "1" : "0")),
                  std::string::npos)
            << xml;
    }
}

TEST_F(Workflow, Options_Cancel_Writes_Nothing_And_Leaves_The_Timer) {
    Options([&](TFSoftOptions* w) { Set_Connection(w, true, true); }, false);
    EXPECT_FALSE(File_Exists(Settings_File()));
    // The boxes were ticked in the window only. Cancel must not carry them over to the shared
    // flags.
    EXPECT_FALSE(Internet_Enabled);
    EXPECT_FALSE(Control<QTimer>(*main, "Timer_Update")->isActive());
}

TEST_F(Workflow, Options_OK_Does_Not_Restart_A_Running_Timer) {
    Options([&](TFSoftOptions* w) { Set_Connection(w, true, true); }, true);
    ASSERT_TRUE(Control<QTimer>(*main, "Timer_Update")->isActive());
    // A running QTimer counts down by the clock, even while the thread sleeps and handles no
    // events.
    const int before = Control<QTimer>(*main, "Timer_Update")->remainingTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // OK without any change still applies the timer rule, which is the moment a needless restart
    // could happen.
    Options([](TFSoftOptions*) {}, true);
    EXPECT_TRUE(Control<QTimer>(*main, "Timer_Update")->isActive());
    // Restarted, it would have its whole period again.
    EXPECT_LE(Control<QTimer>(*main, "Timer_Update")->remainingTime(), before - 300);
}

TEST_F(Workflow, The_Timer_Runs_At_Start_Only_With_Both_Flags) {
    struct Case {
        const char* internet;
        const char* update;
        bool running;
    };
    const Case cases[] = {{"1", "1", true}, {"1", "0", false}, {"0", "1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.internet) + c.update);
        // A new start in the middle of a test: the old windows go first, then the shared state is
        // reset, the file is written and the windows are created from it.
        Destroy_All_Windows();
        Reset_Shared_State();
        Write_Test_File(Settings_File(),
                        std::string("<Conf_Settings><lastinternet><enable_internet>") + c.internet +
                            "</enable_internet><enable_update>" + c.update +
                            "</enable_update></lastinternet></Conf_Settings>");
        Create_All_Windows(dir.Path());
        // The old pointer is no longer valid after the windows were destroyed. The modal hook is
        // not installed on the new window, and nothing here opens a dialog.
        main = FTessavoFirmWare;
        EXPECT_EQ(Control<QTimer>(*main, "Timer_Update")->isActive(), c.running);
        EXPECT_EQ(Control<QTimer>(*main, "Timer_Update")->interval(), 60000);
    }
}

// ---------------------------------------------------------------- periodic check

TEST_F(Workflow, Periodic_Check_Shows_Or_Hides_The_Download_Link) {
    struct Case {
        const char* reply;
        bool answer;
        bool shown;
    };
    // Version 1.002 counts as newer and 1.001 does not. A page that is no version reply, or no
    // reply at all, must hide the link just like an old version.
    const Case cases[] = {
        {"VER. 1.002", true, true},  {"VER. 1.001", true, false},
        {"VER. 0.000", true, false}, {"<html>Not found</html>", true, false},
        {"", false, false}, // a server that never answers: the query's time-out
    };
    Internet_Enabled = Update_Check_Enabled = true;
    main->Apply_Timer_Rule();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        Local_Http_Server server(Local_Http_Server::Ok(c.reply), c.answer);
        main->Endpoint = server.Url();
        // A time-out of 1.5 seconds keeps the unanswered case well within the 10 seconds waited
        // below.
        System_Http_Client quick(1500);
        Set_Http(&quick);
        Control<QLabel>(*main, "LL_Update")
            ->setVisible(!c.shown); // the check must set it either way
        // Called directly instead of waiting for the first minute to pass.
        main->Timer_UpdateTimer();
        // The query runs on a worker; its answer starts the next period.
        EXPECT_FALSE(Control<QTimer>(*main, "Timer_Update")->isActive());
        ASSERT_EVENTUALLY(Control<QTimer>(*main, "Timer_Update")->isActive(), 10000);
        // The client is a local of this turn, so it is taken out before it is destroyed. By now
        // the query has ended, as the running timer shows.
        Set_Http(nullptr);

        ASSERT_EQ(server.Requests().size(), 1u);
        // rfind with position 0 can match only at the start, which makes this a prefix test. What
        // follows in the request line is left open.
        EXPECT_EQ(
            server.Requests()[0].rfind("GET /home/download/GetversionSW.asp?nomesw=SW40518QLR", 0),
            0u);
        // The main window is never shown in this test, so isVisible() would be false in every
        // case. isVisibleTo asks whether the link would appear if its window did.
        EXPECT_EQ(Control<QLabel>(*main, "LL_Update")->isVisibleTo(main), c.shown);
        EXPECT_TRUE(Control<QTimer>(*main, "Timer_Update")->isActive());
        // 7200000 ms is two hours, against one minute before the first check. A failed check moves
        // to the long interval too.
        EXPECT_EQ(Control<QTimer>(*main, "Timer_Update")->interval(), 7200000);
        if (c.shown) {
            EXPECT_EQ(Control<QLabel>(*main, "LL_Update")->text(),
                      "<a href=\"" + To_Q(Download_Page_Url(server.Url())).toHtmlEscaped() +
                          "\">New Version Available. Click Here for more Details</a>");
        }
    }
    EXPECT_TRUE(prompt.shown.empty()); // a failed check is never reported
}

TEST_F(Workflow, The_Download_Link_Opens_Through_The_Url_Opener_And_Shows_Its_Text_As_Typed) {
    // The text contains characters with a meaning in HTML. The label shows rich text because of
    // its link, so they have to be escaped to appear as they are.
    Lang_Table[19] = "<b>new & better";
    // The line end after the number must not keep the version from being read.
    Local_Http_Server server(Local_Http_Server::Ok("VER. 2.000\r\n"));
    main->Endpoint = server.Url();
    // The window has to be visible here: the wait below uses isVisible(), and the link is clicked
    // by position.
    main->show();
    main->Timer_UpdateTimer();
    ASSERT_EVENTUALLY(Control<QLabel>(*main, "LL_Update")->isVisible(), 10000);
    EXPECT_NE(Control<QLabel>(*main, "LL_Update")->text().indexOf("&lt;b&gt;new &amp; better"), -1);

    // A point near the left edge at half height lies on the link's text, as a click beside the
    // text would not activate the link.
    QTest::mouseClick(Control<QLabel>(*main, "LL_Update"), Qt::LeftButton, {},
                      QPoint(4, Control<QLabel>(*main, "LL_Update")->height() / 2));
    EXPECT_EQ(urls.opened, std::vector<std::string>{Download_Page_Url(server.Url())});
}

TEST_F(Workflow, The_Makers_Address_Opens_The_Home_Page) {
    // The endpoint is replaced to show that the home page address is built from it. Nothing has to
    // listen there, since the opener only records what it is given.
    main->Endpoint = "http://127.0.0.1:9";
    main->show();
    QTest::mouseClick(Control<QLabel>(*main, "L_Quorix"), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(urls.opened, std::vector<std::string>{Home_Page_Url("http://127.0.0.1:9")});
}

TEST_F(Workflow, The_Timer_Tick_Runs_The_Check_And_Keeps_The_Long_Interval) {
    Local_Http_Server server(Local_Http_Server::Ok("VER. 1.002"));
    main->Endpoint = server.Url();
    Internet_Enabled = Update_Check_Enabled = true;
    // Starts the timer by the usual rule, before its first period is cut short.
    main->Apply_Timer_Rule();
    // Let the first period pass quickly; the interval it leaves behind is the point.
    Control<QTimer>(*main, "Timer_Update")->start(1);
    ASSERT_EVENTUALLY(!Control<QLabel>(*main, "LL_Update")->isHidden(), 5000);
    // Starting the timer with 1 ms also made that its interval, so the value found here must have
    // been set by the finished check.
    EXPECT_EQ(Control<QTimer>(*main, "Timer_Update")->interval(), 7200000);

    // Switched off and on again by the options, the long interval stays.
    Options([&](TFSoftOptions* w) { Set_Connection(w, false, true); }, true);
    EXPECT_FALSE(Control<QTimer>(*main, "Timer_Update")->isActive());
    Options([&](TFSoftOptions* w) { Set_Connection(w, true, true); }, true);
    EXPECT_TRUE(Control<QTimer>(*main, "Timer_Update")->isActive());
    // The options start and stop the timer but do not put back the first interval of one minute.
    EXPECT_EQ(Control<QTimer>(*main, "Timer_Update")->interval(), 7200000);
}

} // namespace
