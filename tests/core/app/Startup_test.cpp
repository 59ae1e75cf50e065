#include "core/app/Settings.h"
#include "core/app/Startup.h"
#include "core/app/Workspace_Folder.h"
#include "core/base/UComon.h"
#include "core/lang/ULanguage.h"
#include "support/Test_Support.h"

#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;

class Startup : public ::testing::Test {
protected:
    // Starts in app_dir; the state is the test's own, so nothing needs a reset.
    std::string Start(const std::string& app_dir) {
        // Replaces the whole state, so a loop can start again and again without values left over
        // from the round before. Only the language error is returned; everything else is read from
        // st.
        st = Start_Up(app_dir);
        return st.Language_Error;
    }
    void Settings_File(const std::string& groups) {
        Write_Test_File(dir / "Tessavo.xml", "<Conf_Settings>" + groups + "</Conf_Settings>");
    }
    // Writes the entire settings file anew, so it cannot be combined with another Settings_File
    // call: the later one wins.
    void Remember(const std::string& project) {
        Settings_File("<lastproj><projectname>" + project + "</projectname></lastproj>");
    }
    Temp_Dir dir;
    Start_State st;
};

TEST_F(Startup, First_Start_In_An_Empty_Folder) {
    EXPECT_EQ(Start(dir.Path()), "");
    EXPECT_EQ(st.Work.App_Dir, dir.Path());
    // Program folder and workspace are the same here, which is the portable arrangement.
    EXPECT_EQ(st.Work.Workspace_Dir, dir.Path());
    EXPECT_EQ(st.Work.Master_Dir, dir / "MASTER");
    EXPECT_EQ(st.Work.Projects_Dir, dir / "PROJECTS");
    EXPECT_EQ(st.Work.Language_Dir, dir / "LANGUAGE");
    for (const char* sub : {"MASTER", "PROJECTS", "LANGUAGE"})
        EXPECT_TRUE(Folder_Exists(dir / sub)) << sub;
    // Starting creates the three folders but no settings file; that appears only with a save.
    EXPECT_FALSE(File_Exists(dir / "Tessavo.xml"));
    EXPECT_EQ(st.Set.Language_Name, "English");
    EXPECT_EQ(st.Language_Version, "NO VER.");
    // Stops the test at once if the table has the wrong size, because the next line looks up an
    // entry in it. The full 800 texts are there although no language file exists.
    ASSERT_EQ(st.Texts.size(), 800u);
    EXPECT_EQ(st.Texts.Txt(9), "None Configuration Opened ");
    EXPECT_EQ(st.Conf.Project_Dir, "");
    EXPECT_EQ(st.Set.Last_IP_Address, "192.168.2.205");
    EXPECT_FALSE(Version_Timer_Wanted(st.Set));
    EXPECT_EQ(st.Main_Title, "Quorix - Configurator SW40518QLR - CAN / Optic Fiber ");
    EXPECT_EQ(st.SW_Code_Text, "SW40518QLR");
    EXPECT_EQ(st.SW_Desc_Text, "CAN / Optic Fiber - Repeater - Extender bus line");
}

TEST_F(Startup, Trailing_Separator_Of_The_Program_Folder_Is_Dropped) {
    // Paths are compared as plain text, so the same folder with and without the slash would count
    // as different.
    Start(dir.Path() + "/");
    EXPECT_EQ(st.Work.App_Dir, dir.Path());
    EXPECT_EQ(st.Work.Master_Dir, dir / "MASTER");
}

TEST_F(Startup, Remembered_Configuration_Present_Is_Open) {
    // The folder is all that makes a configuration open. Neither ParGen.xml nor CobID_Access.xml
    // is created here; their paths are only derived from the folder.
    fs::create_directories(dir / "PROJECTS/Line A/bin");
    Remember("Line A");
    Start(dir.Path());
    EXPECT_EQ(st.Conf.Project_Name, "Line A");
    EXPECT_EQ(st.Conf.Project_Dir, dir / "PROJECTS/Line A");
    EXPECT_EQ(st.Conf.ParGen_File, dir / "PROJECTS/Line A/ParGen.xml");
    EXPECT_EQ(st.Conf.CobID_File, dir / "PROJECTS/Line A/CobID_Access.xml");
}

TEST_F(Startup, Remembered_Configuration_Missing_Is_Closed_But_Kept_For_Next_Time) {
    Remember("Gone");
    Start(dir.Path());
    EXPECT_EQ(st.Conf.Project_Dir, "");
    EXPECT_EQ(st.Conf.Project_Name, "Gone");
    // An empty Project_Dir is what marks the configuration as closed. The name stays in the
    // settings, so this save writes it back and the configuration can open again once its folder
    // returns.
    Save_Setting(st.Work, st.Set);
    EXPECT_NE(Read_Test_File(dir / "Tessavo.xml").find("<projectname>Gone</projectname>"),
              std::string::npos);
}

TEST_F(Startup, Remembered_Name_Outside_The_Projects_Folder_Is_Not_Opened) {
    fs::create_directories(dir / "PROJECTS");
    // Each name leads to a folder that exists: ".." to the program folder, "." and "../PROJECTS"
    // to the projects folder itself, "a/b" to a nested one. A check for existence alone would open
    // them all, so the name itself must be examined.
    for (const char* name : {"..", ".", "../PROJECTS", "a/b"}) {
        fs::create_directories(dir / "PROJECTS/a/b");
        Remember(name);
        Start(dir.Path());
        EXPECT_EQ(st.Conf.Project_Dir, "") << name;
    }
}

TEST_F(Startup, Remembered_File_Is_Not_A_Configuration) {
    // The name exists, but as a file, and only a folder counts as a configuration.
    Write_Test_File(dir / "PROJECTS/Plain", "x");
    Remember("Plain");
    Start(dir.Path());
    EXPECT_EQ(st.Conf.Project_Dir, "");
}

TEST_F(Startup, Language_Of_The_Settings_Is_Loaded) {
    Write_Test_File(dir / "LANGUAGE/Italiano.lng", "//VERSION 1.3\nSTR 0 = Inizio\n");
    Settings_File("<lastlang><language>Italiano</language></lastlang>");
    EXPECT_EQ(Start(dir.Path()), "");
    EXPECT_EQ(st.Texts.Txt(0), "Inizio");
    EXPECT_EQ(st.Texts.Txt(1), "Step 1");
    EXPECT_EQ(st.Language_Version, "1.3");
}

#ifndef _WIN32 // a link to /proc/self/mem: Linux only
TEST_F(Startup, Unreadable_Language_Is_Reported_And_English_Stays) {
    if (!File_Exists("/proc/self/mem"))
        GTEST_SKIP() << "no /proc";
    fs::create_directories(dir / "LANGUAGE");
    fs::create_symlink("/proc/self/mem", dir / "LANGUAGE/Italiano.lng");
    Settings_File("<lastlang><language>Italiano</language></lastlang>");
    const std::string error = Start(dir.Path());
    EXPECT_NE(error.find("Italiano.lng"), std::string::npos) << error;
    EXPECT_EQ(st.Texts.Txt(15), "New Configuration");
    EXPECT_EQ(st.Language_Version, "NO VER.");
}
#endif

TEST_F(Startup, Folder_That_Cannot_Be_Created_Is_Ignored) {
    // A file under the same name blocks the creation of the folder even for root. It must be left
    // alone, and the two remaining folders must still be created.
    Write_Test_File(dir / "MASTER", "a file in the folder's place");
    EXPECT_EQ(Start(dir.Path()), "");
    EXPECT_TRUE(File_Exists(dir / "MASTER"));
    EXPECT_TRUE(Folder_Exists(dir / "PROJECTS"));
    EXPECT_TRUE(Folder_Exists(dir / "LANGUAGE"));
}

TEST_F(Startup, Folders_Are_Created_One_Level_Only) {
    // The parent "not" is missing, so creating a single level fails and nothing may appear on the
    // disk. The state is nevertheless filled, with its full table of texts.
    Start(dir / "not/there");
    EXPECT_FALSE(Folder_Exists(dir / "not"));
    EXPECT_EQ(st.Texts.size(), 800u);
}

TEST_F(Startup, Version_Timer_Needs_Both_Flags) {
    const struct {
        const char* internet;
        const char* update;
        bool wanted;
    } cases[] = {{"1", "1", true}, {"1", "0", false}, {"0", "1", false}, {"0", "0", false}};
    for (const auto& c : cases) {
        Settings_File(std::string("<lastinternet><enable_internet>") + c.internet +
                      "</enable_internet><enable_update>" + c.update +
                      "</enable_update></lastinternet>");
        Start(dir.Path());
        EXPECT_EQ(Version_Timer_Wanted(st.Set), c.wanted) << c.internet << c.update;
    }
}

// Start-up fills only what it returns: two program folders side by side, one
// of them on a worker thread, each keep their own language and configuration.
TEST_F(Startup, Two_Workspaces_In_One_Process_And_On_A_Worker_Thread) {
    Temp_Dir other;
    fs::create_directories(dir / "PROJECTS/Line A");
    Remember("Line A");
    Write_Test_File(other / "LANGUAGE/Italiano.lng", "//VERSION 2.0\nSTR 9 = Nessuna\n");
    Write_Test_File(other / "Tessavo.xml", "<Conf_Settings><lastlang><language>Italiano"
                                           "</language></lastlang></Conf_Settings>");

    // Written by the worker and read only after the join, so it needs no lock. Checking it any
    // earlier would race with the assignment.
    Start_State in_thread;
    std::thread worker([&] { in_thread = Start_Up(other.Path()); });
    // Runs before the join so that both starts can overlap; data shared between them could then
    // show up as the wrong language or configuration.
    Start(dir.Path());
    worker.join();

    EXPECT_EQ(st.Conf.Project_Dir, dir / "PROJECTS/Line A");
    EXPECT_EQ(st.Texts.Txt(9), "None Configuration Opened ");
    EXPECT_EQ(st.Language_Version, "NO VER.");
    EXPECT_EQ(in_thread.Work.Projects_Dir, other / "PROJECTS");
    EXPECT_EQ(in_thread.Conf.Project_Dir, "");
    EXPECT_EQ(in_thread.Set.Language_Name, "Italiano");
    EXPECT_EQ(in_thread.Texts.Txt(9), "Nessuna");
    EXPECT_EQ(in_thread.Language_Version, "2.0");

    // Starting again in the first folder gives the same state as before.
    const Start_State again = Start_Up(dir.Path());
    EXPECT_EQ(again.Conf.Project_Dir, st.Conf.Project_Dir);
    EXPECT_EQ(again.Texts, st.Texts);
}

} // namespace

// The Linux rule of an installed copy (XDG_DATA_HOME); Windows' rule has its
// cases in Workspace_Folder_test.
#ifndef _WIN32
namespace {

// Installed mode without root: the test's folder counts as installed.
class Installed_Startup : public ::testing::Test {
protected:
    void SetUp() override {
        Set_Env("TESSAVO_INSTALLED_UNDER", root.Path().c_str());
        Set_Env("XDG_DATA_HOME", (root / "home/data").c_str());
        fs::create_directories(program);
    }
    void TearDown() override {
        Unset_Env("TESSAVO_INSTALLED_UNDER");
        Unset_Env("XDG_DATA_HOME");
    }
    std::string Start(const std::string& app_dir) {
        st = Start_Up(app_dir);
        return st.Language_Error;
    }
    Temp_Dir root;
    const std::string program = root / "usr/bin";
    const std::string workspace = root / "home/data/Tessavo";
    Start_State st;
};

} // namespace

// Nothing of the workspace exists yet, not even the home folder above it. Start-up has to create
// the whole chain, ending in a folder whose permission bits are exactly 0700.
TEST_F(Installed_Startup, Keeps_Everything_In_The_Users_Data_Folder) {
    EXPECT_EQ(Start(program), "");
    EXPECT_EQ(st.Work.App_Dir, program);
    EXPECT_EQ(st.Work.Workspace_Dir, workspace);
    EXPECT_EQ(st.Work.Master_Dir, workspace + "/MASTER");
    EXPECT_EQ(st.Work.Projects_Dir, workspace + "/PROJECTS");
    EXPECT_EQ(st.Work.Language_Dir, workspace + "/LANGUAGE");
    for (const char* sub : {"MASTER", "PROJECTS", "LANGUAGE"})
        EXPECT_TRUE(Folder_Exists(workspace + "/" + sub)) << sub;
    // Created private, and nothing beside the program.
    EXPECT_EQ(fs::status(workspace).permissions() & fs::perms::all, fs::perms::owner_all);
    // SetUp created this folder empty, so an empty listing means the start added nothing to it.
    EXPECT_EQ(List_Folder(program), std::vector<std::string>{});

    st.Set.Jump_Field_Enabled = true;
    // The workspace path travels in st.Work, so the save needs no knowledge of whether the program
    // is installed.
    Save_Setting(st.Work, st.Set);
    EXPECT_TRUE(File_Exists(workspace + "/Tessavo.xml"));
    EXPECT_FALSE(File_Exists(program + "/Tessavo.xml"));
}

TEST_F(Installed_Startup, Reads_The_Settings_Languages_And_Configurations_Of_The_Workspace) {
    fs::create_directories(workspace + "/PROJECTS/Line A/bin");
    Write_Test_File(workspace + "/LANGUAGE/Italiano.lng", "//VERSION 2.004\nSTR 9 = Nessuna\n");
    Write_Test_File(workspace + "/Tessavo.xml",
                    "<Conf_Settings><lastproj><projectname>Line A</projectname></lastproj>"
                    "<lastlang><language>Italiano</language></lastlang></Conf_Settings>");
    // The same beside the program must not be taken.
    Write_Test_File(program + "/Tessavo.xml", "<Conf_Settings><lastproj><projectname>B"
                                              "</projectname></lastproj></Conf_Settings>");
    EXPECT_EQ(Start(program), "");
    EXPECT_EQ(st.Conf.Project_Dir, workspace + "/PROJECTS/Line A");
    EXPECT_EQ(st.Language_Version, "2.004");
    EXPECT_EQ(st.Texts.Txt(9), "Nessuna");
}
#endif
