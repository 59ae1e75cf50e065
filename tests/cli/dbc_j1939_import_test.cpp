// import of a DBC's J1939 messages run as the tool: each message's parameter
// group from the source addresses of --sa, or as written without it.
#include "support/Run_Cli.h"
#include "support/Test_Support.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;

namespace {

const std::string B = "2.0B 29bits";
// An export of an empty table is this line alone.
const std::string Header =
    "CobID_Original,Type_CobID_Original,CobID_Modify,Type_CobID_Modify,Mnemonic\r\n";

// PGN FEF1 from 0x00 (J1939), and 0x18FEF200 whose frame format is another.
const std::string Dbc =
    "VERSION \"\"\r\n\r\nBO_ 2566844672 Engine: 8 A\r\nBO_ 2566844928 Plain_Ext: 8 A\r\n"
    "BA_DEF_ BO_ \"VFrameFormat\" ENUM \"StandardCAN\",\"ExtendedCAN\",\"reserved\","
    "\"J1939PG\";\r\n"
    "BA_ \"VFrameFormat\" BO_ 2566844672 3;\r\nBA_ \"VFrameFormat\" BO_ 2566844928 1;\r\n";

// The import's source file lies in the project folder itself, and a test that needs other messages
// overwrites it before calling Import.
class Dbc_J1939_Import : public ::testing::Test {
protected:
    void SetUp() override { Write_Test_File(File, Dbc); }
    Cli_Result Import(const std::vector<std::string>& options) const {
        std::vector<std::string> call{"import", dir.Path(), File, "--direction", "0"};
        call.insert(call.end(), options.begin(), options.end());
        return Run_Tessavo_Cli(call);
    }
    std::string Exported() const {
        const Cli_Result r = Run_Tessavo_Cli({"export", dir.Path(), "--direction", "0"});
        EXPECT_EQ(r.Exit_Code, 0) << r.Err;
        return r.Out;
    }
    // A row that passes the identifier on unchanged, in the column order of Header.
    static std::string Row(const std::string& id, const std::string& name) {
        return id + "," + B + "," + id + "," + B + "," + name + "\r\n";
    }
    Temp_Dir dir;
    // Must stay declared after dir: members are initialised in this order, and the path is built
    // from dir.
    std::string File = dir / "truck.dbc";
};

TEST_F(Dbc_J1939_Import, Sa_Gives_Each_J1939_Message_From_Every_Address_Listed) {
    // The DBC number 2566844672 is 0x98FEF100: bit 31 marks an extended identifier and the rest is
    // 0x18FEF100. Its low byte is the source address, which --sa replaces with 01, 02 and 80.
    // Plain_Ext has frame format 1, ExtendedCAN, so it keeps its identifier and gives one row: 3 +
    // 1 = 4.
    const Cli_Result r = Import({"--sa", "1-2,0x80"});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    EXPECT_EQ(r.Out, "Device0_to_Device1: 4 rows added, 0 skipped (already listed)\n");
    EXPECT_EQ(Exported(), Header + Row("0x18FEF101", "Engine") + Row("0x18FEF102", "Engine") +
                              Row("0x18FEF180", "Engine") + Row("0x18FEF200", "Plain_Ext"));
}

TEST_F(Dbc_J1939_Import, Without_Sa_The_Messages_Keep_Their_Own_Address_And_Say_So) {
    const Cli_Result r = Import({});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    // The note counts Engine alone; Plain_Ext is no J1939 message.
    EXPECT_THAT(r.Out, HasSubstr("1 J1939 messages, each from its own source address"));
    EXPECT_EQ(Exported(), Header + Row("0x18FEF100", "Engine") + Row("0x18FEF200", "Plain_Ext"));
}

TEST_F(Dbc_J1939_Import, Bad_Source_Lists_Exit_2_And_Too_Many_Rows_Exit_1_Writing_Nothing) {
    struct Case {
        std::vector<std::string> options;
        int code;
        const char* says;
    };
    // A range that runs backwards, an address that does not fit in a byte, an empty list, and --sa
    // with a format that has no source addresses.
    const Case cases[] = {
        {{"--sa", "3-1"}, 2, "--sa:"},
        {{"--sa", "256"}, 2, "--sa:"},
        {{"--sa", ""}, 2, "--sa:"},
        {{"--sa", "1", "--format", "csv"}, 2, "usage:"},
    };
    for (const Case& c : cases) {
        const Cli_Result r = Import(c.options);
        EXPECT_EQ(r.Exit_Code, c.code) << c.options[1];
        EXPECT_THAT(r.Out + r.Err, HasSubstr(c.says)) << c.options[1];
    }
    // 9 J1939 messages from all 256 addresses: 2304 rows; 8 fill a table exactly.
    std::string many = "BA_DEF_ BO_ \"VFrameFormat\" ENUM \"J1939PG\";\n"
                       "BA_DEF_DEF_ \"VFrameFormat\" \"J1939PG\";\n";
    // The messages step by 256, which leaves the low byte free for the address and makes nine
    // different groups. None has a frame format of its own; the default set above makes them all
    // J1939.
    for (int m = 0; m < 9; ++m)
        many += "BO_ " + std::to_string(0x98FE0000u + static_cast<unsigned>(m) * 256) + " M" +
                std::to_string(m) + ": 8 A\n";
    Write_Test_File(File, many);
    Cli_Result r = Import({"--sa", "0-255"});
    EXPECT_EQ(r.Exit_Code, 1) << r.Err;
    EXPECT_THAT(r.Out, HasSubstr("Refused: 2304 rows needed, 2048 free"));
    // Holds for the refused lists above as well: none of the calls so far has left a row.
    EXPECT_EQ(Exported(), Header);
    // Cuts from the last message to the end, leaving 8 x 256 = 2048 rows.
    many.erase(many.rfind("BO_ "));
    Write_Test_File(File, many);
    r = Import({"--sa", "0-255"});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    EXPECT_THAT(r.Out, HasSubstr("2048 rows added"));
}

} // namespace
