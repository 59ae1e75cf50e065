/*
 * Runs the import, export, add-range, check and lint verbs of the command line tool on a throwaway
 * configuration folder and compares exit code, output and stored table. A test writes
 * CobID_Access.xml or starts without it, keeps import sources in a second folder, runs a verb,
 * then reads the result back through export or as raw bytes. Exit code 0 is success, 1 a refusal
 * over content or a lint warning, 2 a call or a file that cannot be used. Refusals with 1 are
 * expected in Out, failures with 2 in Err. Direction 0 is the table Device0_to_Device1, direction
 * 1 the reverse.
 */
#include "support/Lang_Fixture.h"
#include "support/Pipe_Watchdog.h"
#include "support/Project_Xml.h"
#include "support/Run_Cli.h"
#include "support/Test_Support.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <utility>
#include <vector>

using ::testing::HasSubstr;

namespace {

// The two kinds of identifier as the XML and the CSV spell them. 11 bits reach 2047 (0x7FF), 29
// bits reach 0x1FFFFFFF, and one number in both kinds counts as two identifiers.
const std::string A = "2.0A 11bits";
const std::string B = "2.0B 29bits";
// First line of an export and also the head of most CSV sources here. Exported records end in CRLF
// like it; check.csv below follows it with LF rows, so import has to take both line ends.
const std::string Header =
    "CobID_Original,Type_CobID_Original,CobID_Modify,Type_CobID_Modify,Mnemonic\r\n";

class Table_Verbs : public ::testing::Test {
protected:
    std::string Cobid() const { return dir / "CobID_Access.xml"; }
    // The table of a direction as export prints it.
    std::string Exported(const std::string& direction) {
        // Reading back through the tool shows that the stored file parses again, not merely that
        // the import reported success.
        const Cli_Result r = Run_Tessavo_Cli({"export", dir.Path(), "--direction", direction});
        EXPECT_EQ(r.Exit_Code, 0) << r.Err;
        return r.Out;
    }
    // The configuration under test, empty until a test or a verb writes into it. Sources and
    // exported files go to the other folder, so a listing of this one shows just what the tool
    // left there.
    Temp_Dir dir;
    Temp_Dir files;
};

TEST_F(Table_Verbs, Import_Of_Each_Format_Appends_And_Writes_The_File) {
    // 0x123 is 291, the id of Engine in the DBC below, so that message is already listed although
    // the two are spelled differently. 2147483905 is 0x80000101: in a DBC bit 31 marks an extended
    // frame, and the remaining 0x101 becomes a 29-bit row.
    Write_Test_File(Cobid(), CobID_Xml(Row("0x123", A, "0x123", A, "kept"), ""));
    Write_Test_File(files / "a.dbc", "BO_ 291 Engine: 8 X\r\nBO_ 2147483905 Ext: 8 X\r\n"
                                     " SG_ S : 0|8@1+ (1,0) [0|1] \"\" X\r\n");
    Cli_Result r = Run_Tessavo_Cli({"import", dir.Path(), files / "a.dbc", "--direction", "0"});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    EXPECT_EQ(r.Out, "Device0_to_Device1: 1 rows added, 1 skipped (already listed)\n");
    // The old row stays first and keeps its mnemonic instead of taking Engine. The new row is
    // named after its message, is padded to eight digits for 29 bits, and passes the identifier
    // unchanged.
    EXPECT_EQ(Exported("0"), Header + "0x123,2.0A 11bits,0x123,2.0A 11bits,kept\r\n"
                                      "0x00000101,2.0B 29bits,0x00000101,2.0B 29bits,Ext\r\n");

    // --iface can0 drops the frame of can1. The two can0 frames share 7FF, one of them a remote
    // frame, and give one row whose mnemonic holds the count; a repeat inside the log is not
    // reported as skipped.
    Write_Test_File(files / "bus.log", "(1.000001) can0 7FF#00\n(1.000002) can1 001#\n"
                                       "(1.000003) can0 7FF#R\n");
    r = Run_Tessavo_Cli(
        {"import", dir.Path(), files / "bus.log", "--direction", "1", "--iface", "can0"});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    EXPECT_EQ(r.Out, "Device1_to_Device0: 1 rows added, 0 skipped (already listed)\n");
    EXPECT_EQ(Exported("1"), Header + "0x7FF,2.0A 11bits,0x7FF,2.0A 11bits,seen 2 times\r\n");

    // --format wins over the extension; the file is proper XML the other verbs read.
    Write_Test_File(files / "sheet.txt",
                    "\xEF\xBB\xBFMnemonic;CobID_Original;Type_CobID_Original;CobID_Modify;"
                    "Type_CobID_Modify\r\n\"a;b & <c>\";26;2.0A 11bits;1;2.0A 11bits\r\n");
    // The sheet starts with a UTF-8 mark, is split by semicolons and has the mnemonic first, so
    // the separator must be detected and the columns found by their names.
    r = Run_Tessavo_Cli(
        {"import", dir.Path(), files / "sheet.txt", "--direction", "1", "--format", "csv"});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    // 26 and 1 keep their decimal spelling, since CSV text is stored as written, while identifiers
    // from a DBC or a log come out in hex. The mnemonic is quoted again because of its semicolon.
    EXPECT_EQ(Exported("1"), Header + "0x7FF,2.0A 11bits,0x7FF,2.0A 11bits,seen 2 times\r\n"
                                      "26,2.0A 11bits,1,2.0A 11bits,\"a;b & <c>\"\r\n");
    EXPECT_EQ(Run_Tessavo_Cli({"check", dir.Path()}).Out, "OK\n");
}

TEST_F(Table_Verbs, Import_Refusals_Exit_1_And_Write_Nothing) {
    std::string rows;
    // Identifiers 0 to 2045 take 2046 of the 2048 rows. That leaves 2 rows free, and 2046 (0x7FE)
    // and 2047 (0x7FF) are still unlisted.
    for (int i = 0; i < 2046; ++i)
        rows += Row(std::to_string(i), A, "0", A);
    const std::string xml = CobID_Xml(rows, Row("1", A, "1", A));
    Write_Test_File(Cobid(), xml);
    struct Case {
        const char* file;
        std::string bytes;
        std::string out;
    };
    const Case cases[] = {
        {"full.csv",
         Header + "0x7FE,2.0A 11bits,0,2.0A 11bits,\r\n0x10,2.0A 11bits,,,\r\n" +
             "0x7FF,2.0A 11bits,0,2.0A 11bits,\r\n1,2.0B 29bits,0,2.0A 11bits,\r\n",
         "Refused: 3 rows needed, 2 free after the last used row of Device0_to_Device1; nothing "
         "written\n"},
        {"check.csv",
         Header + "2047,2.0A 11bits,0,2.0A 11bits,\n0x1000,2.0A 11bits,0,2.0A 11bits,\n",
         "line 3: Error in row 2048 [From Device 0 to Device 1]!! Original CobID must be between "
         "0 and 2047; nothing written\n"},
        {"bad.dbc", "VERSION \"\"\n\nBO_ 1 A: 8 X\nBO_ two B: 8 X\n",
         "line 4: BO_ without a message id of 32 bits; nothing written\n"},
        // Numbered from its offset when the checks refuse it, after CRLF lines.
        {"check.dbc", "VERSION \"\"\r\n\r\nBO_ 1 A: 8 X\r\n\r\n BO_ 4095 TooBig: 8 X\r\n",
         "line 5: Error in row "},
        {"bad.log", "(1.0) can0 123#00\n(1.0) can0 123#0\n", "line 2: frame data"},
    };
    for (const Case& c : cases) {
        Write_Test_File(files / c.file, c.bytes);
        const Cli_Result r =
            Run_Tessavo_Cli({"import", dir.Path(), files / c.file, "--direction", "0"});
        EXPECT_EQ(r.Exit_Code, 1) << c.file << r.Err;
        EXPECT_THAT(r.Out, HasSubstr(c.out)) << c.file;
        // The cases share one table, so a refusal that wrote anything would also spoil the next
        // case. Comparing inside EXPECT_TRUE keeps a failure from printing 2046 rows of XML.
        EXPECT_TRUE(Read_Test_File(Cobid()) == xml) << c.file;
    }
}

TEST_F(Table_Verbs, Import_Of_An_Unreadable_File_Or_Project_Exits_2) {
    Write_Test_File(files / "ok.csv", Header);
    Temp_Dir broken;
    Write_Test_File(broken / "CobID_Access.xml", "<CobID_Access><Device0_to_Device1>");
    // The empty folder and the header-only ok.csv are acceptable in themselves, so a call fails by
    // the one thing wrong in it: a missing or unreadable source, a missing or malformed
    // configuration, an absent option, or a value or option the verb does not take.
    const std::vector<std::vector<std::string>> calls{
        {"import", dir.Path(), files / "missing.csv", "--direction", "0"},
        {"import", dir.Path(), files / "missing.log", "--direction", "0"},
        {"import", dir.Path(), files.Path(), "--direction", "0", "--format", "dbc"},
        {"import", dir / "none", files / "ok.csv", "--direction", "0"},
        {"import", broken.Path(), files / "ok.csv", "--direction", "0"},
        {"import", dir.Path(), files / "ok.txt", "--direction", "0"}, // no format known
        {"import", dir.Path(), files / "ok.csv", "--direction", "2"},
        {"import", dir.Path(), files / "ok.csv"},
        {"import", dir.Path(), files / "ok.csv", "--direction", "0", "--format", "xls"},
        {"import", dir.Path(), files / "ok.csv", "--direction", "0", "--iface", "can0"},
        {"export", dir.Path()},
        {"export", dir / "none", "--direction", "0"},
        {"export", broken.Path(), "--direction", "1"},
        {"add-range", dir.Path(), "--direction", "0", "--from", "1", "--to", "2"},
        {"add-range", dir.Path(), "--direction", "0", "--from", "x", "--to", "2", "--kind", "11"},
        {"add-range", dir.Path(), "--direction", "0", "--from", "1", "--to", "2", "--kind", "12"},
        {"add-range", broken.Path(), "--direction", "0", "--from", "1", "--to", "2", "--kind",
         "11"},
        {"lint"},
        {"lint", dir / "none"},
        {"lint", broken.Path()},
        {"lint", dir.Path(), "--json"},
    };
    for (const auto& call : calls) {
        const Cli_Result r = Run_Tessavo_Cli(call);
        EXPECT_EQ(r.Exit_Code, 2) << call[0] << " " << call.back();
        EXPECT_NE(r.Err, "") << call[0] << " " << call.back();
    }
    // Import can create CobID_Access.xml in an empty folder, so the listing proves that none of
    // the failed calls got that far.
    EXPECT_EQ(List_Folder(dir.Path()), std::vector<std::string>{});
}

// A pipe never ends or blocks the reader: refused before it is read, as a
// file that cannot be read is, whatever format it is read as.
#ifndef _WIN32 // a FIFO: Linux only
TEST_F(Table_Verbs, Import_Refuses_A_Pipe_At_Once_With_Exit_2) {
    const Pipe_Watchdog csv(files / "fifo.csv");
    const Pipe_Watchdog dbc(files / "fifo.dbc");
    const Pipe_Watchdog log(files / "fifo.log");
    // The three extensions select the three readers, and the last call reads the csv pipe as a
    // DBC, so the refusal cannot depend on the format.
    const std::vector<std::pair<std::string, std::vector<std::string>>> calls{
        {csv.Path(), {"import", dir.Path(), csv.Path(), "--direction", "0"}},
        {dbc.Path(), {"import", dir.Path(), dbc.Path(), "--direction", "1"}},
        {log.Path(), {"import", dir.Path(), log.Path(), "--direction", "1"}},
        {csv.Path(), {"import", dir.Path(), csv.Path(), "--direction", "0", "--format", "dbc"}},
    };
    for (const auto& [path, call] : calls) {
        const Cli_Result r = Run_Tessavo_Cli(call);
        EXPECT_EQ(r.Exit_Code, 2) << path;
        EXPECT_EQ(r.Err, "tessavo-cli import: Cannot read " + path +
                             ": it is a pipe, not a regular file\n");
        EXPECT_EQ(r.Out, "");
    }
    // Opening a FIFO for reading blocks until a writer comes, so the kind of file has to be found
    // out without opening it.
    EXPECT_FALSE(csv.Opened());
    EXPECT_FALSE(dbc.Opened());
    EXPECT_FALSE(log.Opened());
    EXPECT_FALSE(std::filesystem::exists(Cobid()));
}
#endif

// Files as people have them: a spreadsheet's "Unicode text" (UTF-16 of either
// order with its mark, tab separated) and a DBC whose comment holds a line
// that reads like a message.
TEST_F(Table_Verbs, Import_Takes_Unicode_Text_And_Skips_What_A_Dbc_String_Holds) {
    // The tabs must be recognised from the content, as the extension is csv. The second argument
    // of Utf16 selects the byte order, true for big endian.
    const std::u32string text = U"CobID_Original\tType_CobID_Original\tCobID_Modify\t"
                                U"Type_CobID_Modify\tMnemonic\r\n0x12\t2.0A 11bits\t0x13\t"
                                U"2.0A 11bits\tBrake\r\n";
    Write_Test_File(files / "le.csv", Utf16(text, false));
    Write_Test_File(files / "be.csv", Utf16(text, true));
    // The CM_ string runs over three lines. Its second line would pass for message 512 if the
    // reader took lines one by one without tracking the quotes, so Engine must be the sole row.
    Write_Test_File(files / "notes.dbc",
                    "BO_ 291 Engine: 8 ECU1\nCM_ BO_ 291 \"Sent every 10 ms;\n"
                    "BO_ 512 Phantom: 8 ECU1\n  BO_ is the keyword of a message\";\n");
    // le.csv and notes.dbc go into the same table one after the other, which is why Brake stands
    // before Engine in direction 0. No CobID_Access.xml exists yet, so the first import has to
    // create it.
    const std::pair<std::string, std::string> cases[] = {
        {"le.csv", "0"}, {"be.csv", "1"}, {"notes.dbc", "0"}};
    for (const auto& [file, direction] : cases) {
        const Cli_Result r =
            Run_Tessavo_Cli({"import", dir.Path(), files / file, "--direction", direction});
        EXPECT_EQ(r.Exit_Code, 0) << file << r.Out << r.Err;
    }
    const std::string brake = "0x12,2.0A 11bits,0x13,2.0A 11bits,Brake\r\n";
    EXPECT_EQ(Exported("0"), Header + brake + "0x123,2.0A 11bits,0x123,2.0A 11bits,Engine\r\n");
    EXPECT_EQ(Exported("1"), Header + brake);
}

TEST_F(Table_Verbs, Export_To_A_File_Imports_Back_To_The_Same_Rows) {
    // The blank row between the two used ones must not reach the CSV. Quote, comma and line break
    // are the characters that force a cell into quotes.
    Write_Test_File(Cobid(), CobID_Xml(Row("0x1A", A, "27", A, "quote &quot; comma , end") +
                                           Row("", "") + Row("0x1FFFFFFF", B, "1", B, "line&#10;2"),
                                       ""));
    Cli_Result r =
        Run_Tessavo_Cli({"export", dir.Path(), "--direction", "0", "--output", files / "out.csv"});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    EXPECT_EQ(r.Out, "");
    const std::string csv = Read_Test_File(files / "out.csv");
    // A quote inside a cell is doubled, and the line break in the mnemonic stays a bare LF while
    // records end in CRLF. An import that split at each line end would cut the second record in
    // two.
    EXPECT_EQ(csv, Header + "0x1A,2.0A 11bits,27,2.0A 11bits,\"quote \"\" comma , end\"\r\n"
                            "0x1FFFFFFF,2.0B 29bits,1,2.0B 29bits,\"line\n2\"\r\n");
    r = Run_Tessavo_Cli({"import", dir.Path(), files / "out.csv", "--direction", "1"});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    // The second table must export to the same bytes, so 27 is still decimal and 0x1A still hex
    // after the trip.
    EXPECT_EQ(Exported("1"), csv);
    // Into the same table every row is already listed.
    r = Run_Tessavo_Cli({"import", dir.Path(), files / "out.csv", "--direction", "0"});
    EXPECT_EQ(r.Out, "Device0_to_Device1: 0 rows added, 2 skipped (already listed)\n");
}

TEST_F(Table_Verbs, Add_Range_Writes_Or_Refuses_With_The_Identifier) {
    // Bounds may be hex or decimal: 0x10 to 18 is 16, 17 and 18, both ends included. The offset
    // 0x100 is added to give the modified identifier, so 0x10 becomes 0x110.
    Cli_Result r = Run_Tessavo_Cli({"add-range", dir.Path(), "--direction", "1", "--from", "0x10",
                                    "--to", "18", "--kind", "29", "--offset", "0x100"});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    EXPECT_EQ(r.Out, "Device1_to_Device0: 3 rows added, 0 skipped (already listed)\n");
    EXPECT_EQ(Exported("1"), Header + "0x00000010,2.0B 29bits,0x00000110,2.0B 29bits,\r\n"
                                      "0x00000011,2.0B 29bits,0x00000111,2.0B 29bits,\r\n"
                                      "0x00000012,2.0B 29bits,0x00000112,2.0B 29bits,\r\n");
    const std::string written = Read_Test_File(Cobid());
    struct Case {
        std::vector<std::string> range;
        std::string out;
    };
    // Direction 1 holds three rows by now. In the first case 0x7FE plus 1 still fits row 4, but
    // 0x7FF plus 1 is 0x800 and fails in row 5. The second asks for 2049 identifiers, of which 16
    // to 18 are listed, so 2046 are needed and 2048 - 3 = 2045 are free. The third would not fit
    // either, yet names the 11-bit limit, so the bounds are checked before the room.
    const Case cases[] = {
        {{"--from", "0x7FE", "--to", "0x7FF", "--kind", "11", "--offset", "1"},
         "Refused: identifier 0x7FF: Error in row 5 [From Device 1 to Device 0]!! Modify CobID "
         "must be between 0 and 2047; nothing written\n"},
        {{"--from", "0", "--to", "2048", "--kind", "29"}, "Refused: 2046 rows needed, 2045 free"},
        {{"--from", "0", "--to", "0x800", "--kind", "11"}, "Refused: the range goes past 0x7FF"},
        {{"--from", "3", "--to", "2", "--kind", "11"}, "Refused: the range ends before it starts"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> call{"add-range", dir.Path(), "--direction", "1"};
        call.insert(call.end(), c.range.begin(), c.range.end());
        r = Run_Tessavo_Cli(call);
        EXPECT_EQ(r.Exit_Code, 1) << c.out;
        EXPECT_THAT(r.Out, HasSubstr(c.out));
        // The expected counts and row numbers hold for the later cases just because a refused
        // range leaves the three rows as they were.
        EXPECT_TRUE(Read_Test_File(Cobid()) == written) << c.out;
    }
}

TEST_F(Table_Verbs, Lint_Prints_One_Line_Per_Warning) {
    // An empty folder gives no warning: a missing ParGen.xml is not treated like one without a
    // Positive element.
    Cli_Result r = Run_Tessavo_Cli({"lint", dir.Path()});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    EXPECT_EQ(r.Out, "");
    std::string d0;
    // Rows 3 and 17 hold the same identifier as 0x123 and 291. The others run from 1001 to 1016
    // and map to their row number, so they add no warning. The pair also shares its modified
    // identifier but is reported once, as a duplicate and not as a collision.
    for (int row = 1; row <= 17; ++row)
        d0 += row == 3 || row == 17 ? Row(row == 3 ? "0x123" : "291", A, "0x123", A)
                                    : Row(std::to_string(1000 + row), A, std::to_string(row), A);
    // Different originals with one result make a collision. The second result is written with $
    // for hex, so values are compared, not spellings.
    Write_Test_File(Cobid(), CobID_Xml(d0, Row("0x18FEF105", B, "0x18FEF107", B) +
                                               Row("0x18FEF106", B, "$18FEF107", B)));
    Write_Test_File(dir / "ParGen.xml",
                    "<GeneralParameter><Baud_Dip_C1>1</Baud_Dip_C1><Boud1>9</Boud1>"
                    "<Eth_IP_Address4_D1>10</Eth_IP_Address4_D1><Eth_Enable_GAT_D0>1"
                    "</Eth_Enable_GAT_D0><Eth_GAT_Address1_D0>10</Eth_GAT_Address1_D0>"
                    "</GeneralParameter>");
    r = Run_Tessavo_Cli({"lint", dir.Path()});
    EXPECT_EQ(r.Exit_Code, 1) << r.Err;
    // The whole text is compared, so the order counts too: the two tables first, then the findings
    // from ParGen.xml.
    EXPECT_EQ(r.Out,
              "Device0_to_Device1 rows 3 and 17: duplicate 0x123 (11-bit)\n"
              "Device1_to_Device0 rows 1 and 2: collision, both become 0x18FEF107 (29-bit)\n"
              "ParGen.xml has no Positive element: the windows show positive implementation, but "
              "the images are built as negative, so the listed identifiers are discarded, not "
              "passed\n"
              "Device 0 and Device 1: the same IP address 192.168.0.10\n"
              "Device 0: gateway 10.168.0.1 is outside the subnet 192.168.0.0 mask 255.255.255.0\n"
              "Device 1: the DIP switches are ticked, so the bit rate 1000K is not used\n");
}

TEST_F(Table_Verbs, Lint_Names_A_Comment_Among_The_Rows_With_Its_Row) {
    // The comment stands second and so takes row 2, which pushes the identifier 2 to the third
    // row. In the other direction the processing instruction comes first and takes row 1.
    Write_Test_File(Cobid(), CobID_Xml(Row("1", A) + "<!-- moved to the end -->" + Row("2", A),
                                       "<?pi?>" + Row("3", A)));
    const Cli_Result r = Run_Tessavo_Cli({"lint", dir.Path()});
    EXPECT_EQ(r.Exit_Code, 1) << r.Err;
    EXPECT_EQ(r.Out, "Device0_to_Device1 row 2: a comment stands among the rows and takes one of "
                     "the 2048, in the window and in the image\n"
                     "Device1_to_Device0 row 1: a processing instruction stands among the rows and "
                     "takes one of the 2048, in the window and in the image\n");
}

} // namespace
