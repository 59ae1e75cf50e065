// add-mask and add-j1939 run as the tool: the count first, then the rows
// written, or a refusal that leaves the file as it was.
#include "core/platform/File_Lock.h"
#include "support/Project_Xml.h"
#include "support/Run_Cli.h"
#include "support/Test_Support.h"

#include <gmock/gmock.h>

#include <chrono>
#include <cstdio>

using ::testing::HasSubstr;

namespace {

// What a verb left in the folder, the lock's own file aside where the system
// locks files alone (Windows).
std::vector<std::string> Files_In(const std::string& folder) {
    std::vector<std::string> files = List_Folder(folder);
    std::erase(files, Folder_Lock_File());
    return files;
}

const std::string A = "2.0A 11bits";
const std::string B = "2.0B 29bits";
const std::string Header =
    "CobID_Original,Type_CobID_Original,CobID_Modify,Type_CobID_Modify,Mnemonic\r\n";
const std::string Negative_Hint = "More identifiers than a table holds: the negative filter mode, "
                                  "which lists the identifiers to drop instead, may suit\n";

std::string Hex29(uint32_t id) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", id);
    return text;
}

class Add_Rule_Verbs : public ::testing::Test {
protected:
    std::string Cobid() const { return dir / "CobID_Access.xml"; }
    std::string Exported(const std::string& direction) {
        const Cli_Result r = Run_Tessavo_Cli({"export", dir.Path(), "--direction", direction});
        EXPECT_EQ(r.Exit_Code, 0) << r.Err;
        return r.Out;
    }
    Cli_Result Run(const std::string& verb, const std::string& direction,
                   const std::vector<std::string>& options) {
        std::vector<std::string> call{verb, dir.Path(), "--direction", direction};
        call.insert(call.end(), options.begin(), options.end());
        return Run_Tessavo_Cli(call);
    }
    // 2032 rows, 16 free: 0x2000 to 0x200E first, passing unchanged.
    void Leave_16_Rows_Free() {
        std::string rows;
        for (uint32_t r = 1; r <= 2032; ++r) {
            const std::string id = Hex29(r <= 15 ? 0x2000 + r - 1 : 0x100000 + r);
            rows += Row(id, B, id, B);
        }
        Write_Test_File(Cobid(), CobID_Xml(rows, ""));
    }
    Temp_Dir dir;
};

TEST_F(Add_Rule_Verbs, Add_Mask_Prints_The_Count_Then_Writes_Every_Match) {
    Cli_Result r = Run("add-mask", "0", {"--id", "0x100", "--mask", "0x7F0", "--kind", "11"});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    EXPECT_EQ(r.Out, "16 identifiers match, 2048 rows free after the last used row of "
                     "Device0_to_Device1\n"
                     "Device0_to_Device1: 16 rows added, 0 skipped (already listed)\n");
    std::string expected = Header;
    for (int id = 0x100; id <= 0x10F; ++id) {
        char line[64];
        std::snprintf(line, sizeof line, "0x%03X,%s,0x%03X,%s,\r\n", id, A.c_str(), id, A.c_str());
        expected += line;
    }
    EXPECT_EQ(Exported("0"), expected);

    r = Run("add-mask", "1",
            {"--id", "$18FEF1FF", "--mask", "0x1FFFFFFE", "--kind", "29", "--offset", "-0x100"});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    EXPECT_EQ(Exported("1"), Header + "0x18FEF1FE," + B + ",0x18FEF0FE," + B + ",\r\n" +
                                 "0x18FEF1FF," + B + ",0x18FEF0FF," + B + ",\r\n");
    // The same again: all listed already.
    r = Run("add-mask", "0", {"--id", "0x10A", "--mask", "0x7F0", "--kind", "11"});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    EXPECT_THAT(r.Out, HasSubstr("0 rows added, 16 skipped"));
    EXPECT_EQ(Run_Tessavo_Cli({"check", dir.Path()}).Out, "OK\n");
}

TEST_F(Add_Rule_Verbs, Add_Mask_Fits_Exactly_The_Free_Rows_And_Refuses_One_More) {
    Leave_16_Rows_Free();
    const std::string before = Read_Test_File(Cobid());
    // 32 match, 15 listed: 17 needed.
    Cli_Result r = Run("add-mask", "0", {"--id", "0x2000", "--mask", "0x1FFFFFE0", "--kind", "29"});
    EXPECT_EQ(r.Exit_Code, 1) << r.Err;
    EXPECT_EQ(r.Out, "32 identifiers match, 16 rows free after the last used row of "
                     "Device0_to_Device1\n"
                     "Refused: 17 rows needed, 16 free after the last used row of "
                     "Device0_to_Device1; nothing written\n");
    EXPECT_TRUE(Read_Test_File(Cobid()) == before);
    r = Run("add-mask", "0", {"--id", "0x3000", "--mask", "0x1FFFFFF0", "--kind", "29"});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    EXPECT_THAT(r.Out, HasSubstr("Device0_to_Device1: 16 rows added, 0 skipped"));
    EXPECT_THAT(Exported("0"), HasSubstr("0x0000300F," + B + ",0x0000300F," + B + ",\r\n"));
}

TEST_F(Add_Rule_Verbs, A_Large_Mask_Is_Refused_From_Its_Count_With_The_Negative_Mode_Named) {
    Cli_Result r = Run("add-mask", "1", {"--id", "0", "--mask", "0", "--kind", "29"});
    EXPECT_EQ(r.Exit_Code, 1) << r.Err;
    EXPECT_EQ(r.Out, "536870912 identifiers match, 2048 rows free after the last used row of "
                     "Device1_to_Device0\n"
                     "Refused: 536870912 rows needed, 2048 free after the last used row of "
                     "Device1_to_Device0; nothing written\n" +
                         Negative_Hint);
    EXPECT_EQ(Files_In(dir.Path()), std::vector<std::string>{});
    // Already negative: nothing to suggest.
    Write_Test_File(dir / "ParGen.xml",
                    "<GeneralParameter><Positive>0</Positive></GeneralParameter>");
    r = Run("add-mask", "1", {"--id", "0", "--mask", "0", "--kind", "29"});
    EXPECT_EQ(r.Exit_Code, 1) << r.Err;
    EXPECT_THAT(r.Out, ::testing::Not(HasSubstr("negative filter mode")));
}

TEST_F(Add_Rule_Verbs, Add_Mask_Refusals_Exit_1_And_Bad_Arguments_Exit_2) {
    Write_Test_File(Cobid(), CobID_Xml(Row("0x001", A, "0x001", A), ""));
    const std::string before = Read_Test_File(Cobid());
    struct Case {
        std::vector<std::string> options;
        int exit_code;
        std::string out;
    };
    const Case cases[] = {
        {{"--id", "0x800", "--mask", "0x7FF", "--kind", "11"},
         1,
         "Refused: the identifier is past 0x7FF; nothing written\n"},
        {{"--id", "0", "--mask", "0x20000000", "--kind", "29"},
         1,
         "Refused: the mask is past 0x1FFFFFFF; nothing written\n"},
        {{"--id", "0x7F8", "--mask", "0x7F8", "--kind", "11", "--offset", "8"},
         1,
         "Refused: identifier 0x7F8: Error in row 2 [From Device 0 to Device 1]!! Modify CobID "
         "must be between 0 and 2047; nothing written\n"},
        {{"--id", "0x100", "--mask", "0x7F0"}, 2, ""},
        {{"--id", "0x100", "--mask", "0x7F0", "--kind", "12"}, 2, ""},
        {{"--id", "x", "--mask", "0x7F0", "--kind", "11"}, 2, ""},
        {{"--id", "1", "--mask", "-1", "--kind", "11"}, 2, ""},
        {{"--id", "1", "--mask", "1", "--kind", "11", "--offset", "ten"}, 2, ""},
        {{"--id", "1", "--mask", "1", "--kind", "11", "--from", "1"}, 2, ""},
    };
    for (const Case& c : cases) {
        const Cli_Result r = Run("add-mask", "0", c.options);
        EXPECT_EQ(r.Exit_Code, c.exit_code) << c.options[1];
        if (c.exit_code == 1)
            EXPECT_THAT(r.Out, HasSubstr(c.out)) << c.options[1];
        else
            EXPECT_THAT(r.Err, HasSubstr("usage: tessavo-cli add-mask")) << c.options[1];
        EXPECT_TRUE(Read_Test_File(Cobid()) == before) << c.options[1];
    }
    EXPECT_EQ(Run_Tessavo_Cli({"add-mask", dir / "none", "--direction", "0", "--id", "1", "--mask",
                               "1", "--kind", "11"})
                  .Exit_Code,
              2);
    EXPECT_EQ(Run_Tessavo_Cli({"add-mask", dir.Path(), "--direction", "2", "--id", "1", "--mask",
                               "1", "--kind", "11"})
                  .Exit_Code,
              2);
}

TEST_F(Add_Rule_Verbs, Add_J1939_Writes_A_PGN_From_Its_Sources) {
    Cli_Result r = Run("add-j1939", "0", {"--pgn", "0xFEF1", "--sa", "0-2"});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    EXPECT_EQ(r.Out, "3 identifiers match, 2048 rows free after the last used row of "
                     "Device0_to_Device1\n"
                     "Device0_to_Device1: 3 rows added, 0 skipped (already listed)\n");
    EXPECT_EQ(Exported("0"), Header + "0x18FEF100," + B + ",0x18FEF100," + B + ",\r\n" +
                                 "0x18FEF101," + B + ",0x18FEF101," + B + ",\r\n" + "0x18FEF102," +
                                 B + ",0x18FEF102," + B + ",\r\n");
    // PDU1, in other notations, at two priorities.
    r = Run("add-j1939", "1",
            {"--pgn", "61184", "--sa", "$80", "--da", "5,0xFF", "--priority", "3,7"});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    EXPECT_EQ(Exported("1"), Header + "0x0CEF0580," + B + ",0x0CEF0580," + B + ",\r\n" +
                                 "0x0CEFFF80," + B + ",0x0CEFFF80," + B + ",\r\n" + "0x1CEF0580," +
                                 B + ",0x1CEF0580," + B + ",\r\n" + "0x1CEFFF80," + B +
                                 ",0x1CEFFF80," + B + ",\r\n");
    // The last PGN there is.
    r = Run("add-j1939", "1", {"--pgn", "0x3FFFF", "--sa", "255", "--priority", "7"});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    EXPECT_THAT(Exported("1"), HasSubstr("0x1FFFFFFF," + B));
    EXPECT_EQ(Run_Tessavo_Cli({"check", dir.Path()}).Out, "OK\n");
}

TEST_F(Add_Rule_Verbs, Add_J1939_Refusals_Exit_1_And_Bad_Lists_Exit_2) {
    Write_Test_File(Cobid(), CobID_Xml(Row("0x001", A, "0x001", A), ""));
    const std::string before = Read_Test_File(Cobid());
    struct Case {
        std::vector<std::string> options;
        int exit_code;
        std::string said; // on stdout (1) or stderr (2)
    };
    const Case cases[] = {
        {{"--pgn", "0x40000", "--sa", "0"},
         1,
         "Refused: PGN 0x40000 is past 0x3FFFF; nothing written\n"},
        {{"--pgn", "0x2FEF1", "--sa", "0"}, 1, "Refused: PGN 0x2FEF1 is on the reserved page"},
        {{"--pgn", "0xEF00", "--sa", "0"}, 1, "it needs destination addresses; nothing written"},
        {{"--pgn", "0xEF05", "--sa", "0", "--da", "5"}, 1, "it ends in 00"},
        {{"--pgn", "0xFEF1", "--sa", "0", "--da", "5"}, 1, "it takes no destination address"},
        // 8 x 256 identifiers, 2047 rows free.
        {{"--pgn", "0xFEF1", "--sa", "0-255", "--priority", "0-7"},
         1,
         "2048 identifiers match, 2047 rows free after the last used row of Device0_to_Device1\n"
         "Refused: 2048 rows needed, 2047 free after the last used row of Device0_to_Device1; "
         "nothing written\n"},
        {{"--pgn", "0xEF00", "--sa", "0-255", "--da", "0-255", "--priority", "0-7"},
         1,
         "Refused: 524288 rows needed, 2047 free after the last used row of Device0_to_Device1; "
         "nothing written\n" +
             Negative_Hint},
        {{"--pgn", "0xFEF1", "--sa", "256"},
         2,
         "tessavo-cli add-j1939: --sa: \"256\" is no number from 0 to 255\n"},
        {{"--pgn", "0xFEF1", "--sa", "1,,2"}, 2, "--sa: an empty item in the list"},
        {{"--pgn", "0xEF00", "--sa", "1", "--da", "x"},
         2,
         "--da: \"x\" is no number from 0 to 255"},
        {{"--pgn", "0xFEF1", "--sa", "1", "--priority", "8"},
         2,
         "--priority: \"8\" is no number from 0 to 7"},
        {{"--pgn", "0xFEF1", "--sa", "3-1"}, 2, "--sa: the range 3-1 ends before it starts"},
        {{"--pgn", "0xFEF1"}, 2, "usage: tessavo-cli add-j1939"},
        {{"--pgn", "-1", "--sa", "1"}, 2, "usage: tessavo-cli add-j1939"},
        {{"--pgn", "FEF1", "--sa", "1"}, 2, "usage: tessavo-cli add-j1939"},
        {{"--sa", "1"}, 2, "usage: tessavo-cli add-j1939"},
    };
    for (const Case& c : cases) {
        const Cli_Result r = Run("add-j1939", "0", c.options);
        EXPECT_EQ(r.Exit_Code, c.exit_code) << c.said;
        EXPECT_THAT(c.exit_code == 1 ? r.Out : r.Err, HasSubstr(c.said));
        EXPECT_TRUE(Read_Test_File(Cobid()) == before) << c.said;
    }
    EXPECT_EQ(Run_Tessavo_Cli(
                  {"add-j1939", dir / "none", "--direction", "0", "--pgn", "0xFEF1", "--sa", "1"})
                  .Exit_Code,
              2);
}

// The configuration held by another writer: both wait for it, then give up
// with nothing written.
TEST_F(Add_Rule_Verbs, A_Held_Configuration_Is_Refused_After_The_Wait) {
    Write_Test_File(Cobid(), CobID_Xml("", ""));
    const std::string before = Read_Test_File(Cobid());
    Folder_Lock held;
    ASSERT_FALSE(held.Lock(dir.Path(), std::chrono::milliseconds(0)));
    for (const auto& [verb, options] :
         {std::pair<std::string, std::vector<std::string>>{
              "add-mask", {"--id", "0x100", "--mask", "0x7F0", "--kind", "11"}},
          {"add-j1939", {"--pgn", "0xFEF1", "--sa", "1"}}}) {
        const Cli_Result r = Run(verb, "0", options);
        EXPECT_EQ(r.Exit_Code, 2) << verb;
        EXPECT_EQ(r.Out, "") << verb;
        EXPECT_THAT(r.Err, HasSubstr("Cannot change the configuration " + dir.Path() +
                                     ": another program has been changing it for 5 s"));
    }
    EXPECT_EQ(Read_Test_File(Cobid()), before);
    EXPECT_EQ(Files_In(dir.Path()), std::vector<std::string>{"CobID_Access.xml"});
}

TEST_F(Add_Rule_Verbs, Lint_Names_A_PGN_That_Misses_A_Source_The_Others_Have) {
    ASSERT_EQ(Run("add-j1939", "0", {"--pgn", "0xFEF1", "--sa", "1-3"}).Exit_Code, 0);
    ASSERT_EQ(Run("add-j1939", "0", {"--pgn", "0xF004", "--sa", "1,2"}).Exit_Code, 0);
    const Cli_Result r = Run_Tessavo_Cli({"lint", dir.Path()});
    EXPECT_EQ(r.Exit_Code, 1);
    EXPECT_EQ(r.Out, "Device0_to_Device1 row 4: PGN 0xF004 is not listed for source address 3, "
                     "as other PGNs of the same sources are: a controller that takes another "
                     "address would lose these frames\n");
}

} // namespace
