#include "core/platform/Command_Line.h"
#include "core/platform/File_System.h"
#include "core/update/Updater_Command.h"
#include "support/Test_Support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

using Args = std::vector<std::string>;

// The tokens form two pairs, firmware first, then image. Option 0 fills both, 1 the first, 2 the
// second, and -1 adds nothing. read_back turns the second token of a chosen pair from NO into FR
// or PR; a pair not chosen stays NO NO. The blank at the end separates the tokens from the path
// that follows.
TEST(Update_Options, Tokens_For_Each_Option_And_Read_Back) {
    struct Case {
        int option;
        bool read_back;
        const char* tokens;
    };
    const Case cases[] = {
        {0, true, "FW FR PW PR "},
        {0, false, "FW NO PW NO "},
        {1, true, "FW FR NO NO "},
        {1, false, "FW NO NO NO "},
        {2, true, "NO NO PW PR "},
        {2, false, "NO NO PW NO "},
        {-1, true, ""},
        {-1, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Update_Options("1.2.3.4 2007 ", c.option, c.read_back),
                  std::string("1.2.3.4 2007 ") + c.tokens)
            << c.option << ' ' << c.read_back;
}

// Both paths are quoted although neither contains a blank, so the form of the line does not depend
// on the folder names.
TEST(Updater_Parameter_Text, The_Worked_Example_With_Paths_Of_This_System) {
    EXPECT_EQ(Updater_Parameter_Text({"192", "168", "2", "205"}, 0, true, "/opt/Cfg/MASTER",
                                     "/opt/Cfg/PROJECTS/Line1", 1),
              "192.168.2.205 2007 FW FR PW PR \"/opt/Cfg/MASTER/sim40518QLR.sim\" "
              "\"/opt/Cfg/PROJECTS/Line1/bin/bank_D1.bin\"");
}

TEST(Updater_Parameter_Text, Device_Zero_Passes_Its_Own_Image_And_The_Same_Firmware) {
    // Both paths are passed whatever the option sends: option 2 leaves the firmware out, yet its
    // path is still there.
    EXPECT_EQ(Updater_Parameter_Text({"10", "0", "0", "7"}, 2, false, "/m", "/p", 0),
              "10.0.0.7 2007 NO NO PW NO \"/m/sim40518QLR.sim\" \"/p/bin/bank_D0.bin\"");
    // Any device number but 0 means device 1.
    EXPECT_EQ(Updater_Parameter_Text({"10", "0", "0", "7"}, 1, true, "/m", "/p", 5),
              "10.0.0.7 2007 FW FR NO NO \"/m/sim40518QLR.sim\" \"/p/bin/bank_D1.bin\"");
}

TEST(Updater_Parameter_Text, Address_Fields_That_Are_No_Address_Go_In_As_Typed) {
    EXPECT_EQ(Updater_Parameter_Text({"192", "", " 2", "x"}, -1, true, "/m", "/p", 0),
              "192.. 2.x 2007 \"/m/sim40518QLR.sim\" \"/p/bin/bank_D0.bin\"");
}

// The updater gets the address that was pinged: a leading zero would be
// octal to a reader of the text that follows the C library.
TEST(Updater_Parameter_Text, Address_Bytes_Go_In_As_Plain_Decimal) {
    const std::pair<std::array<std::string, 4>, const char*> cases[] = {
        {{"010", "0", "0", "1"}, "10.0.0.1"},
        {{"0010", "0", "0", "1"}, "10.0.0.1"},
        {{"1", "02", "003", "4"}, "1.2.3.4"},
    };
    for (const auto& [fields, address] : cases)
        EXPECT_EQ(Split_Command_Line(Updater_Parameter_Text(fields, 2, false, "/m", "/p", 0)),
                  (Args{address, "2007", "NO", "NO", "PW", "NO", "/m/sim40518QLR.sim",
                        "/p/bin/bank_D0.bin"}));
}

TEST(Split_Command_Line, Table) {
    struct Case {
        const char* text;
        Args args;
    };
    // Blanks and tabs separate, quotes join and vanish, and an empty pair of quotes still counts
    // as an argument. A backslash is plain text unless it stands before a quote: one makes the
    // quote an ordinary character, two become one backslash and the quote closes. Shell characters
    // mean nothing here.
    const Case cases[] = {
        {"", {}},
        {"   ", {}},
        {"a b  c", {"a", "b", "c"}},
        {" \ta\t b ", {"a", "b"}},
        {"\"two words\" x", {"two words", "x"}},
        {"pre\"fix and\"post", {"prefix andpost"}},
        {"\"\"", {""}},
        {"a \"\" b", {"a", "", "b"}},
        {"C:\\Cfg\\MASTER\\x.sim", {"C:\\Cfg\\MASTER\\x.sim"}},
        {"\"C:\\Cfg dir\\x.sim\" y", {"C:\\Cfg dir\\x.sim", "y"}},
        {"a\\\"b", {"a\"b"}},
        {"\"a\\\\\" b", {"a\\", "b"}},
        {"\"unterminated here", {"unterminated here"}},
        {"$HOME;rm -rf x", {"$HOME;rm", "-rf", "x"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Split_Command_Line(c.text), c.args) << c.text;
}

TEST(Split_Command_Line, Gives_Back_Every_Path_Of_The_Parameter_Text_Intact) {
    const char* folders[] = {
        "/srv/Cfg/PROJECTS/Line 1",      "/srv/Cfg/PROJECTS/my \"best\" line",
        "/srv/Cfg/PROJECTS/$(reboot);x", "/srv/Cfg/PROJECTS/back\\slash\\",
        "/srv/Cfg/PROJECTS/q\\\"x",      "/srv/Cfg/PROJECTS/tab\there",
    };
    for (const char* project : folders) {
        const std::string master = std::string(project) + "/MASTER";
        const Args args = Split_Command_Line(
            Updater_Parameter_Text({"192", "168", "2", "205"}, 0, false, master, project, 1));
        const Args expected = {"192.168.2.205", "2007", "FW", "NO", "PW", "NO",
                               master + "/sim40518QLR.sim",
                               // Joined as the system joins (a "\\" ends a folder on Windows).
                               Path_Join(Path_Join(project, "bin"), "bank_D1.bin")};
        EXPECT_EQ(args, expected) << project;
    }
}

TEST(Updater_Program, Lies_In_The_Program_Folder) {
    const std::string name = std::string("TCP_40518QLR_Update") + Program_Suffix;
    EXPECT_EQ(Updater_Program("/opt/tessavo"), "/opt/tessavo/" + name);
    EXPECT_EQ(Updater_Program("/opt/tessavo/"), "/opt/tessavo/" + name);
}

// Has to agree with Update_Options, where options 0 and 1 yield the token FW and 2 and -1 do not.
TEST(Sends_Firmware, Exactly_The_Options_With_The_Firmware_Token) {
    EXPECT_TRUE(Sends_Firmware(0));
    EXPECT_TRUE(Sends_Firmware(1));
    EXPECT_FALSE(Sends_Firmware(2));
    EXPECT_FALSE(Sends_Firmware(-1));
    EXPECT_EQ(Firmware_Path("/opt/a b/MASTER"), "/opt/a b/MASTER/sim40518QLR.sim");
}

TEST(Updater_End_Text, Finished_Or_The_Code_Or_The_Signal) {
    using K = Program_End::Kind;
    const std::pair<Program_End, std::string> cases[] = {
        {{K::Exited, 0}, "The updater finished (exit code 0)."},
        {{K::Exited, 1}, "The updater ended with code 1."},
        {{K::Exited, 255}, "The updater ended with code 255."},
        {{K::Unknown, 0}, "The updater ended; how it ended is not known."},
    };
    const Text_Table english = Default_Texts();
    for (const auto& [end, text] : cases)
        EXPECT_EQ(Updater_End_Text(end, english), text);
    // Named where the system names signals (Windows has none).
    const std::string name = Signal_Name(9);
    EXPECT_EQ(Updater_End_Text({K::Signalled, 9}, english),
              name.empty() ? "The updater was killed by signal 9."
                           : "The updater was killed by signal 9 (" + name + ").");
    EXPECT_EQ(Updater_Still_Running_Text(150, english),
              "The updater is still running after 150 s. It was not stopped: it goes on by "
              "itself, and its own window tells how it ends.");
    EXPECT_EQ(Missing_Firmware_Text("/m/sim40518QLR.sim", english),
              "The firmware file \"/m/sim40518QLR.sim\" does not exist. Nothing was started.");
}

TEST(Updater_End_Text, Speaks_The_Language_Loaded) {
    using K = Program_End::Kind;
    Text_Table texts = Default_Texts();
    texts[659] = "Codice %1.";
    texts[660] = "Segnale %1 (%2).";
    texts[661] = "Segnale %1.";
    texts[663] = "Ancora in corso dopo %1 s.";
    EXPECT_EQ(Updater_End_Text({K::Exited, 3}, texts), "Codice 3.");
    const std::string name = Signal_Name(9);
    EXPECT_EQ(Updater_End_Text({K::Signalled, 9}, texts),
              name.empty() ? "Segnale 9." : "Segnale 9 (" + name + ").");
    EXPECT_EQ(Updater_Still_Running_Text(150, texts), "Ancora in corso dopo 150 s.");
}

TEST(Updater_Program, The_Workspace_First_Then_Beside_The_Program) {
    struct Case {
        bool in_workspace, beside;
        const char* updater_in; // "workspace" or "program"
        const char* firmware_in;
    };
    const Case cases[] = {
        {true, true, "workspace", "workspace"},
        {true, false, "workspace", "workspace"},
        {false, true, "program", "program"},
        // Neither: the workspace's firmware path and the program's updater, so
        // the messages name where the user would put them.
        {false, false, "program", "workspace"},
    };
    for (const Case& c : cases) {
        // A new root for each case, as files left by the case before would otherwise decide the
        // search.
        Temp_Dir root;
        const std::string workspace = root / "ws";
        const std::string program = root / "bin";
        // Both MASTER folders exist in each case, so the choice has to depend on the files in
        // them.
        fs::create_directories(workspace + "/MASTER");
        fs::create_directories(program + "/MASTER");
        if (c.in_workspace) {
            Write_Test_File(Updater_Program(workspace), "#!/bin/sh\n");
            Write_Test_File(workspace + "/MASTER/sim40518QLR.sim", "fw");
        }
        if (c.beside) {
            Write_Test_File(Updater_Program(program), "#!/bin/sh\n");
            Write_Test_File(program + "/MASTER/sim40518QLR.sim", "fw");
        }
        // Compared as std::string, because == on two char pointers would compare addresses.
        const std::string updater_dir =
            c.updater_in == std::string("workspace") ? workspace : program;
        const std::string firmware_dir =
            c.firmware_in == std::string("workspace") ? workspace : program;
        // With two folders Updater_Program chooses one, with a single folder it just builds the
        // path; so the second form gives the expected value for the first.
        EXPECT_EQ(Updater_Program(workspace, program), Updater_Program(updater_dir))
            << c.in_workspace << c.beside;
        EXPECT_EQ(Firmware_Master_Dir(workspace + "/MASTER", program), firmware_dir + "/MASTER")
            << c.in_workspace << c.beside;
    }
}
