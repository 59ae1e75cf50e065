/*
 * Runs show and check on small configuration folders and compares exit code, stdout and stderr.
 * Show prints the configuration as it was read, as text or as JSON, with defaults filled in; check
 * prints OK or the first rule that is broken. Both accept a folder without the two XML files, so a
 * test writes just the files it needs. For check, exit 1 means a configuration that was read but
 * breaks a rule, while exit 2 from either command means bad arguments or files that cannot be
 * read.
 */
#include "support/Project_Xml.h"
#include "support/Run_Cli.h"
#include "support/Test_Support.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;

namespace {

// Parameters that a test does not pass are simply absent from the file, and the program supplies
// their defaults.
std::string ParGen_Xml(const std::string& elements) {
    return "<GeneralParameter>" + elements + "</GeneralParameter><!--SW_VERSION = 1.001-->";
}

const std::string A = "2.0A 11bits";
const std::string B = "2.0B 29bits";

class Show_Check : public ::testing::Test {
protected:
    // Replaces the whole file, so a test can call it again to run the same folder with other
    // parameters.
    void ParGen(const std::string& xml) { Write_Test_File(dir / "ParGen.xml", xml); }
    void CobID(const std::string& xml) { Write_Test_File(dir / "CobID_Access.xml", xml); }
    Temp_Dir dir;
};

TEST_F(Show_Check, Show_Of_A_New_Configuration_Gives_The_Defaults) {
    const Cli_Result r = Run_Tessavo_Cli({"show", dir.Path()});
    ASSERT_EQ(r.Exit_Code, 0) << r.Err;
    EXPECT_THAT(r.Out, HasSubstr("ParGen.xml: missing"));
    // The quoted part is the stored text and the brackets hold the rate it selects.
    EXPECT_THAT(r.Out, HasSubstr("  Boud0                  \"0\"  (10K)\n"));
    EXPECT_THAT(r.Out, HasSubstr("  Eth_IP_Address4_D1     \"11\"\n"));
    EXPECT_THAT(r.Out, HasSubstr("Filter mode: positive"));
    EXPECT_THAT(r.Out, HasSubstr("\nDevice0_to_Device1\n  0 used rows\n"));
    EXPECT_THAT(r.Out, HasSubstr("\nDevice1_to_Device0\n  0 used rows\n"));
}

TEST_F(Show_Check, Show_Lists_Parameters_Filter_And_Used_Rows_With_Their_Numbers) {
    // Boud1 holds no usable value and is shown as its default 9, whereas 010 is kept as typed,
    // with its leading zero.
    ParGen(ParGen_Xml("<Boud0>7</Boud0><Boud1>x</Boud1><Positive>0</Positive>"
                      "<Eth_IP_Address1_D0>010</Eth_IP_Address1_D0>"));
    // The XML comment between the rows takes up a number, so the second Row is listed as row 3
    // although only 2 rows are used.
    CobID(CobID_Xml(Row("0x7FF", A, "1", A, "say &quot;hi&quot; &amp; &lt;b&gt;") +
                        "<!-- takes row 2 -->" + Row("5", B),
                    ""));
    const Cli_Result r = Run_Tessavo_Cli({"show", dir.Path()});
    ASSERT_EQ(r.Exit_Code, 0) << r.Err;
    EXPECT_THAT(r.Out, HasSubstr("  Boud0                  \"7\"  (500K)\n"));
    EXPECT_THAT(r.Out, HasSubstr("  Boud1                  \"9\"  (1000K)\n"));
    EXPECT_THAT(r.Out, HasSubstr("  Eth_IP_Address1_D0     \"010\"\n"));
    EXPECT_THAT(r.Out, HasSubstr("Filter mode: negative"));
    // The entities are decoded first, then quotes inside the mnemonic are escaped for the listing,
    // so the < and & appear plain.
    EXPECT_THAT(r.Out, HasSubstr("  row    1: CobID_Original=\"0x7FF\" Type_CobID_Original=\"2.0A "
                                 "11bits\" CobID_Modify=\"1\" Type_CobID_Modify=\"2.0A 11bits\" "
                                 "Mnemonic=\"say \\\"hi\\\" & <b>\"\n"));
    EXPECT_THAT(r.Out, HasSubstr("  row    3: CobID_Original=\"5\""));
    EXPECT_THAT(r.Out, HasSubstr("  2 used rows\n"));
    EXPECT_EQ(r.Out.find("row    2:"), std::string::npos);
}

TEST_F(Show_Check, Show_Json_Holds_The_Same_Configuration) {
    ParGen(ParGen_Xml("<Boud0>7</Boud0><Eth_Enable_GAT_D1>1</Eth_Enable_GAT_D1>"));
    // The second row has a type and a mnemonic but no original identifier, so it counts as unused
    // and must not appear in the JSON.
    CobID(CobID_Xml("", Row("0x100", A, "0x200", A, "tab&#9;here") + Row("", A, "", "", "blank")));
    const Cli_Result r = Run_Tessavo_Cli({"show", dir.Path(), "--json"});
    ASSERT_EQ(r.Exit_Code, 0) << r.Err;
    // rfind with position 0 can match only at the start, so this tests that the output begins with
    // the folder.
    EXPECT_EQ(r.Out.rfind("{\"project_dir\":\"" + dir.Path() + "\"", 0), 0u) << r.Out;
    EXPECT_THAT(r.Out, HasSubstr("\"pargen_file\":true,\"cobid_file\":true"));
    EXPECT_THAT(r.Out, HasSubstr("\"parameters\":{\"Baud_Dip_C0\":\"0\",\"Boud0\":\"7\","));
    // The closing brace is part of the expected text: this parameter must be the last one in the
    // object.
    EXPECT_THAT(r.Out, HasSubstr("\"Eth_Enable_GAT_D1\":\"1\"}"));
    EXPECT_THAT(r.Out, HasSubstr("\"positive_implementation\":true"));
    EXPECT_THAT(r.Out, HasSubstr("\"Device0_to_Device1\":[]"));
    EXPECT_THAT(r.Out, HasSubstr("\"Device1_to_Device0\":[{\"row\":1,\"CobID_Original\":\"0x100\","
                                 "\"Type_CobID_Original\":\"2.0A 11bits\",\"CobID_Modify\":"
                                 "\"0x200\",\"Type_CobID_Modify\":\"2.0A 11bits\",\"Mnemonic\":"
                                 "\"tab\\there\"}]"));
    EXPECT_THAT(r.Out, HasSubstr("\"ignored_nodes\":{\"Device0_to_Device1\":0,"
                                 "\"Device1_to_Device0\":0}}\n"));
}

// The literal is split after \xfc because a hexadecimal escape takes every hexadecimal digit that
// follows it, and the c of the text would be read as part of the number.
TEST_F(Show_Check, Show_Json_Writes_A_Mnemonic_Of_Other_Bytes_As_Utf8) {
    // Windows-1252 "Drücker" saved by a hand editor into a file declared UTF-8.
    CobID(CobID_Xml(Row("0x100", A, "", "",
                        "Dr\xfc"
                        "cker"),
                    ""));
    const Cli_Result r = Run_Tessavo_Cli({"show", dir.Path(), "--json"});
    ASSERT_EQ(r.Exit_Code, 0) << r.Err;
    // The three bytes EF BF BD are the UTF-8 form of U+FFFD, the replacement character, which
    // takes the place of the single invalid byte.
    EXPECT_THAT(r.Out, HasSubstr("\"Mnemonic\":\"Dr\xEF\xBF\xBD"
                                 "cker\""));
    EXPECT_EQ(r.Out.find('\xfc'), std::string::npos);
}

TEST_F(Show_Check, Check_Of_A_Good_Configuration_Says_OK) {
    ParGen(ParGen_Xml("<Eth_Enable_GAT_D0>1</Eth_Enable_GAT_D0>"));
    // 0x7FF and 0x1FFFFFFF are the largest identifiers of their types and must still pass. The row
    // with a blank identifier counts as unused, so its type junk is not checked.
    CobID(CobID_Xml(Row("0x7FF", A, "0x1FFFFFFF", B) + Row(" ", "junk"), Row("1", B, "2", A)));
    const Cli_Result r = Run_Tessavo_Cli({"check", dir.Path()});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    EXPECT_EQ(r.Out, "OK\n");
    EXPECT_EQ(r.Err, "");
    // A configuration without files passes as well.
    Temp_Dir empty;
    const Cli_Result e = Run_Tessavo_Cli({"check", empty.Path()});
    EXPECT_EQ(e.Exit_Code, 0) << e.Err;
    EXPECT_EQ(e.Out, "OK\n");
}

TEST_F(Show_Check, Check_Prints_The_First_Failure_In_English) {
    struct Case {
        std::string pargen; // elements
        std::string d0, d1;
        std::string message;
    };
    // Several cases hold more than one error, which fixes the order of the checks. In the first,
    // Device 0's address is reported before Device 1's address and before the bad row. In the
    // third, row 2 of the first table comes before the faulty row 1 of the second.
    const Case cases[] = {
        {"<Eth_IP_Address3_D0>256</Eth_IP_Address3_D0><Eth_IP_Address1_D1>abc</Eth_IP_Address1_D1>",
         Row("9999", A), "", "Error Ethernet Device 0!! IP Address 3 must be between 0 and 255"},
        {"<Eth_Enable_GAT_D1>1</Eth_Enable_GAT_D1><Eth_GAT_Address3_D1>256</Eth_GAT_Address3_D1>",
         "", "", "Error Ethernet Device 1!! GATEWAY IP 3 must be between 0 and 255"},
        {"", Row("1", A, "1", A) + Row("2048", A, "1", A), Row("1", ""),
         "Error in row 2 [From Device 0 to Device 1]!! Original CobID must be between 0 and 2047"},
        {"", Row("1", A, "1", A), Row("1", A, "1", A) + Row("2", A),
         "Error in row 2 [From Device 1 to Device 0]!! Modify CobID Type must be selected"},
        {"<Positive>0</Positive>", Row("1", A), Row("1", A) + Row("0x20000000", B),
         "Error in row 2 [From Device 1 to Device 0]!! Original CobID must be between 0x00000000 "
         "and 0x1FFFFFFF"},
    };
    for (const Case& c : cases) {
        // Both files are written anew for each case, so nothing from the previous one remains.
        ParGen(ParGen_Xml(c.pargen));
        CobID(CobID_Xml(c.d0, c.d1));
        const Cli_Result r = Run_Tessavo_Cli({"check", dir.Path()});
        EXPECT_EQ(r.Exit_Code, 1) << c.message << "\n" << r.Err;
        // The whole of stdout is compared, so a second message after the first would fail.
        EXPECT_EQ(r.Out, c.message + "\n");
    }
}

TEST_F(Show_Check, Negative_Implementation_Does_Not_Check_The_Modify_Cells) {
    ParGen(ParGen_Xml("<Positive>0</Positive>"));
    CobID(CobID_Xml(Row("1", A, "junk", ""), ""));
    EXPECT_EQ(Run_Tessavo_Cli({"check", dir.Path()}).Out, "OK\n");
    // The table stays as it is and only the mode changes, so the new failure comes from the filter
    // mode alone. The missing type is reported, not the junk identifier beside it.
    ParGen(ParGen_Xml("<Positive>1</Positive>"));
    const Cli_Result r = Run_Tessavo_Cli({"check", dir.Path()});
    EXPECT_EQ(r.Exit_Code, 1);
    EXPECT_THAT(r.Out, HasSubstr("Modify CobID Type must be selected"));
}

TEST_F(Show_Check, Unreadable_Files_Give_The_Parser_Error_And_Exit_2) {
    struct Case {
        const char* file;
        std::string bytes;
        const char* in_error;
    };
    // The first file closes the wrong element and the second ends with elements open. The third is
    // well-formed XML but lacks the second table.
    const Case cases[] = {
        {"ParGen.xml", "<GeneralParameter><Boud0>1</Boud1></GeneralParameter>", "ParGen.xml"},
        {"CobID_Access.xml", "<CobID_Access><Device0_to_Device1>", "CobID_Access.xml"},
        {"CobID_Access.xml", "<CobID_Access><Device0_to_Device1/></CobID_Access>",
         "Device1_to_Device0"},
    };
    for (const Case& c : cases) {
        // A fresh folder per case holds just the one bad file. The other file is missing, which is
        // no error, so the message can only come from the bad one.
        Temp_Dir project;
        Write_Test_File(project / c.file, c.bytes);
        for (const char* verb : {"show", "check"}) {
            const Cli_Result r = Run_Tessavo_Cli({verb, project.Path()});
            EXPECT_EQ(r.Exit_Code, 2) << verb << " " << c.bytes;
            EXPECT_EQ(r.Out, "") << verb << " " << c.bytes;
            EXPECT_THAT(r.Err, HasSubstr(c.in_error)) << verb;
        }
    }
}

TEST_F(Show_Check, Rows_Beyond_2048_Are_Ignored_With_A_Warning) {
    std::string d1;
    // The remainder keeps identifiers within 0 to 2047: rows 2049 to 2051 repeat 0, 1 and 2. The
    // rows are therefore valid, and the only thing to report is that 2051 - 2048 = 3 are too many.
    for (int i = 0; i < 2051; ++i)
        d1 += Row(std::to_string(i % 2048), A, "0", A);
    CobID(CobID_Xml("", d1));
    const Cli_Result r = Run_Tessavo_Cli({"check", dir.Path()});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    EXPECT_EQ(r.Out, "OK\n");
    // The warning goes to stderr alone, so stdout still reads exactly OK and the exit code stays
    // 0.
    EXPECT_EQ(r.Err, "Warning: Device1_to_Device0 holds 3 rows beyond 2048; they are ignored\n");
    const Cli_Result s = Run_Tessavo_Cli({"show", dir.Path()});
    EXPECT_THAT(s.Out, HasSubstr("  2048 used rows\n  3 rows beyond 2048 ignored\n"));
}

TEST_F(Show_Check, Wrong_Arguments_Exit_2) {
    // The last call shows that --json belongs to show: check refuses it even with a good folder.
    const std::vector<std::vector<std::string>> calls{
        {"show"},
        {"check"},
        {"show", dir / "missing"},
        {"check", dir / "missing"},
        {"check", dir.Path(), "extra"},
        {"show", dir.Path(), dir.Path()},
        {"show", dir.Path(), "--xml"},
        {"check", dir.Path(), "--json"},
    };
    Write_Test_File(dir / "file", "x");
    for (const auto& call : calls) {
        const Cli_Result r = Run_Tessavo_Cli(call);
        EXPECT_EQ(r.Exit_Code, 2) << call.size() << " args";
        EXPECT_NE(r.Err, "");
    }
    // The path exists but is a regular file, which is refused just like a missing folder.
    EXPECT_EQ(Run_Tessavo_Cli({"check", dir / "file"}).Exit_Code, 2);
}

} // namespace
