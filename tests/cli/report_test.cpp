// report: the commissioning sheet on stdout or into a file, refused like build.
#include "core/platform/Local_Time.h"
#include "support/Image_Fixture.h"
#include "support/Run_Cli.h"
#include "support/Sheet_Html.h"

#include <gmock/gmock.h>

#include <ctime>
#include <filesystem>
#include <sys/stat.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// These type texts go into the input rows and are expected back in the sheet's cells unchanged.
const std::string A = "2.0A 11bits";
const std::string B = "2.0B 29bits";

// Gives the local date as year-month-day. With a four-digit year that is 10 characters, so with
// the terminator it takes 11 of the 16 bytes.
std::string Today() {
    const std::time_t now = std::time(nullptr);
    const std::tm local = Local_Time(now);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// A configuration folder named Plant, with a mnemonic that is markup.
class Report : public ::testing::Test {
protected:
    // Creating bin also creates the project folder above it, so this has to come before the two
    // files are written. The mnemonic is escaped once for XML and stands for the text <b>&"x' in
    // the configuration.
    void SetUp() override {
        std::filesystem::create_directories(project + "/bin");
        Write_Test_File(project + "/ParGen.xml",
                        ParGen_Document("<Boud0>7</Boud0><Positive>1</Positive>"));
        Write_Test_File(project + "/CobID_Access.xml",
                        CobID_Document(Row("0x123", A, "0x456", A, "&lt;b&gt;&amp;&quot;x&apos;") +
                                           Row("1", B, "0x100", A),
                                       Row("0x7FF", A, "0x1ABCDEF0", B)));
    }
    Temp_Dir dir;
    // Declared after dir because its initializer reads dir, and members are initialized in order
    // of declaration.
    const std::string project = dir / "Plant";
};

TEST_F(Report, Writes_The_Sheet_To_Stdout) {
    // The date is taken on both sides of the run, so a run that crosses midnight still matches one
    // of the two.
    const std::string before = Today();
    // The trailing slash is deliberate input: the heading must still be Plant and not an empty
    // last path component.
    const Cli_Result r = Run_Tessavo_Cli({"report", project + "/"});
    const std::string after = Today();
    ASSERT_EQ(r.Exit_Code, 0) << r.Err;
    EXPECT_EQ(r.Err, "");
    const Sheet_Html sheet(r.Out);
    ASSERT_TRUE(sheet.Parsed()) << sheet.Parse_Error();
    EXPECT_THAT(sheet.Row_Of("heading", "Configuration"), ElementsAre("Plant"));
    const std::string date = sheet.Row_Of("heading", "Date").at(0);
    EXPECT_TRUE(date == before || date == after) << date;
    const auto d0 = sheet.Rows("rows-d0");
    ASSERT_EQ(d0.size(), 2u);
    EXPECT_THAT(d0[0], ElementsAre("1", "0x123", A, "0x456", A, "<b>&\"x'", "123 -> 456"));
    // The route column prints hexadecimal padded by type: the decimal cell 1 with 29 bits becomes
    // 00000001, and 0x100 with 11 bits becomes 100.
    EXPECT_EQ(d0[1][6], "00000001 -> 100");
    EXPECT_THAT(sheet.Rows("rows-d1"),
                ElementsAre(ElementsAre("1", "0x7FF", A, "0x1ABCDEF0", B, "", "7FF -> 1ABCDEF0")));
    // The same checksums and counts as the images build writes next.
    const Cli_Result build = Run_Tessavo_Cli({"build", project});
    // Without a successful build its output would have no lines to compare the sheet with.
    ASSERT_EQ(build.Exit_Code, 0);
    for (const char* image : {"bank_D0.bin", "bank_D1.bin"}) {
        const std::vector<std::string> row = sheet.Row_Of("images", image);
        // Row_Of leaves out the label it searched for, so the two cells are the count and then the
        // checksum. The size must be right before row[1] is read.
        ASSERT_EQ(row.size(), 2u);
        EXPECT_THAT(build.Out, HasSubstr(std::string(image) + "  CobID_Count " + row[0] +
                                         "  Checksum " + row[1] + "\n"));
    }
}

TEST_F(Report, Output_Writes_The_File_Whole_And_Nothing_Else) {
    const std::string out = dir / "sheets/plant.html";
    std::filesystem::create_directories(dir / "sheets");
    // The target exists beforehand, so the run has to replace it. The folder listing below then
    // proves that no temporary file stays beside it.
    Write_Test_File(out, "an older sheet");
    const Cli_Result r = Run_Tessavo_Cli({"report", project, "--output", out});
    ASSERT_EQ(r.Exit_Code, 0) << r.Err;
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(r.Err, "");
    EXPECT_EQ(List_Folder(dir / "sheets"), std::vector<std::string>{"plant.html"});
    EXPECT_TRUE(List_Folder(project + "/bin").empty()) << "the report builds no image file";
    const Sheet_Html sheet(Read_Test_File(out));
    ASSERT_TRUE(sheet.Parsed()) << sheet.Parse_Error();
    EXPECT_EQ(sheet.Rows("rows-d0").size(), 2u);
}

TEST_F(Report, Full_Tables_Come_Back_Row_For_Row) {
    std::string rows[2];
    for (int r = 0; r < 2048; ++r) {
        // Identifiers 0 to 2047 each occur once on both sides, in opposite order, so a shifted or
        // missing row would show. The last row, r = 2047, maps to 0 and must read 7FF -> 000.
        rows[0] += Row(std::to_string(r), A, std::to_string(2047 - r), A,
                       "&lt;m" + std::to_string(r) + "&gt;");
        // The cell holds decimal text: 0x100000 is written as 1048576 and must come back as
        // 00100000.
        rows[1] += Row(std::to_string(0x100000 + r), B, std::to_string(0x100000 + r), B);
    }
    Write_Test_File(project + "/CobID_Access.xml", CobID_Document(rows[0], rows[1]));
    const Cli_Result r = Run_Tessavo_Cli({"report", project});
    ASSERT_EQ(r.Exit_Code, 0) << r.Err;
    const Sheet_Html sheet(r.Out);
    ASSERT_TRUE(sheet.Parsed()) << sheet.Parse_Error();
    const auto d0 = sheet.Rows("rows-d0");
    const auto d1 = sheet.Rows("rows-d1");
    // Fatal checks, because the lines below index up to row 2047.
    ASSERT_EQ(d0.size(), 2048u);
    ASSERT_EQ(d1.size(), 2048u);
    EXPECT_EQ(d0[2047][5], "<m2047>");
    EXPECT_EQ(d0[2047][6], "7FF -> 000");
    EXPECT_EQ(d1[0][6], "00100000 -> 00100000");
    EXPECT_THAT(sheet.Row_Of("images", "bank_D0.bin").at(0), "2048");
}

TEST_F(Report, A_Configuration_Build_Refuses_Gets_Builds_Message_And_Exit_1) {
    // Row 1 is valid, so the refusal comes from row 2: 0x800 is 2048, one above the largest 11-bit
    // identifier.
    Write_Test_File(project + "/CobID_Access.xml",
                    CobID_Document(Row("1", A, "1", A) + Row("0x800", A, "1", A), ""));
    const std::string out = dir / "plant.html";
    Write_Test_File(out, "an older sheet");
    const Cli_Result build = Run_Tessavo_Cli({"build", project});
    const Cli_Result r = Run_Tessavo_Cli({"report", project, "--output", out});
    EXPECT_EQ(build.Exit_Code, 1);
    EXPECT_EQ(r.Exit_Code, 1);
    EXPECT_EQ(r.Err, build.Err);
    EXPECT_THAT(r.Err, HasSubstr("Original CobID must be between 0 and 2047"));
    EXPECT_EQ(r.Out, "");
    // A refused configuration must leave the older sheet as it was.
    EXPECT_EQ(Read_Test_File(out), "an older sheet");
}

TEST_F(Report, Unreadable_Projects_Bad_Arguments_And_Failed_Writes_Exit_2) {
    Write_Test_File(dir / "broken/CobID_Access.xml", "<CobID_Access><Device0_to_Device1>");
    std::filesystem::create_directories(dir / "locked");
#ifdef _WIN32
    const bool locked = false; // a folder's permission bits: Linux only
#else
    // Mode 0500 leaves read and search but no write permission, so no file can be created in the
    // folder.
    chmod((dir / "locked").c_str(), 0500);
    const bool locked = geteuid() != 0; // root writes anyway
#endif
    const struct {
        std::vector<std::string> args;
        const char* err; // part of stderr
    } cases[] = {
        {{"report"}, "usage: tessavo-cli report"},
        {{"report", dir / "missing"}, "no such folder"},
        {{"report", dir / "broken"}, "CobID_Access.xml"},
        {{"report", project, "--output"}, "usage:"},
        {{"report", project, project}, "usage:"},
        {{"report", project, "--format", "pdf"}, "usage:"},
        {{"report", project, "--output", dir / "no/such/folder/x.html"}, "x.html"},
    };
    for (const auto& c : cases) {
        // The last argument labels a failing case; a list of size 1 holds the verb alone.
        SCOPED_TRACE(c.args.size() > 1 ? c.args.back() : "no arguments");
        const Cli_Result r = Run_Tessavo_Cli(c.args);
        EXPECT_EQ(r.Exit_Code, 2);
        EXPECT_THAT(r.Err, HasSubstr(c.err));
        EXPECT_EQ(r.Out, "");
    }
    if (locked) {
        const Cli_Result r =
            Run_Tessavo_Cli({"report", project, "--output", dir / "locked/x.html"});
        EXPECT_EQ(r.Exit_Code, 2);
        // The failed write must not leave a partial or temporary file behind either.
        EXPECT_TRUE(List_Folder(dir / "locked").empty());
    }
}

} // namespace
