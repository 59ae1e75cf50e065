/*
 * Starts sessions on a temporary directory and compares the state they leave behind: paths,
 * settings, texts and the open configuration. Values enter through the settings file or the
 * globals and are read back from the globals or through the Session_ functions. Because that state
 * is shared, the second test clears it before starting again.
 */
#include "support/Session_Test.h"
#include "core/app/Settings.h"
#include "gui/app/Session.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

using Session = Shared_State_Test;

TEST_F(Session, Start_Takes_What_Start_Up_Fixed_And_Forgets_A_Copied_Row) {
    Temp_Dir dir;
    fs::create_directories(dir / "PROJECTS/Line A");
    Write_Test_File(dir / "Tessavo.xml",
                    "<Conf_Settings><lastproj><projectname>Line A</projectname></lastproj>"
                    "<lastipadd><ipaddress>10.0.0.9</ipaddress></lastipadd></Conf_Settings>");
    // Left over on purpose, so that the empty row below is the work of Start_Session.
    Copied_Row = {"left", "over"};
    EXPECT_EQ(Start_Session(dir.Path()), "");
    EXPECT_TRUE(Copied_Row.empty());
    EXPECT_EQ(Project_Dir, dir / "PROJECTS/Line A");
    EXPECT_EQ(Session_Configuration().CobID_File, dir / "PROJECTS/Line A/CobID_Access.xml");
    EXPECT_EQ(Session_Workspace().Language_Dir, dir / "LANGUAGE");
    EXPECT_EQ(Session_Settings().Last_IP_Address, "10.0.0.9");
    EXPECT_EQ(Session_Settings().Project_Name, "Line A");
    EXPECT_EQ(Txt(9), "None Configuration Opened ");
    EXPECT_EQ(Txt(800), "");
}

TEST_F(Session, Settings_Saved_From_The_Session_Come_Back_At_The_Next_Start) {
    Temp_Dir dir;
    Start_Session(dir.Path());
    Last_IP_Address = "10.1.1.1";
    Jump_Field_Enabled = true;
    Update_Option = 2;
    Read_Back = true;
    Save_Setting(Session_Workspace(), Session_Settings());

    // Wipes the values from memory, so those checked after the second start can only come from the
    // file saved in dir.
    Reset_Shared_State();
    EXPECT_TRUE(Lang_Table.empty());
    Start_Session(dir.Path());
    EXPECT_EQ(Last_IP_Address, "10.1.1.1");
    EXPECT_TRUE(Jump_Field_Enabled);
    EXPECT_EQ(Update_Option, 2);
    EXPECT_TRUE(Read_Back);
}

TEST_F(Session, A_Created_Configuration_Is_The_Open_One_And_A_Refused_One_Changes_Nothing) {
    Temp_Dir dir;
    Start_Session(dir.Path());
    ASSERT_EQ(Create_Session_Configuration("Plant"), 0);
    EXPECT_EQ(Project_Name, "Plant");
    EXPECT_EQ(ParGen_File, dir / "PROJECTS/Plant/ParGen.xml");
    // 106 refuses a name already taken, 107 an empty one; Project_Dir still points at the first
    // Plant.
    EXPECT_EQ(Create_Session_Configuration("Plant"), 106);
    EXPECT_EQ(Create_Session_Configuration(""), 107);
    EXPECT_EQ(Project_Dir, dir / "PROJECTS/Plant");
}

} // namespace
