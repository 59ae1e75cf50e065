// add-canopen and the import of device descriptions, run as a process.
#include "support/Project_Xml.h"
#include "support/Run_Cli.h"
#include "support/Test_Support.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::HasSubstr;

namespace {

const std::string A = "2.0A 11bits";
const std::string B = "2.0B 29bits";

// A table of `count` 29-bit rows: none of them a CANopen identifier.
std::string Rows_29(int count) {
    // The identifiers run from 1 to count, so a long table holds 385 (0x181) as a 29-bit row. It
    // does not count as node 1's TPDO1, which is 11-bit: the kind is part of the identifier. A
    // count of 0 gives an empty table.
    std::string rows;
    for (int i = 1; i <= count; ++i)
        rows += Row(std::to_string(i), B, std::to_string(i), B);
    return rows;
}

class CANopen_Verbs : public ::testing::Test {
protected:
    // No test writes this file before it needs a certain fill: add-canopen and import accept a
    // project folder without it and start from an empty table.
    std::string Cobid() const { return dir / "CobID_Access.xml"; }
    // The used rows of a direction, one CSV line each after the header.
    std::vector<std::string> Exported(const std::string& direction) {
        const Cli_Result r = Run_Tessavo_Cli({"export", dir.Path(), "--direction", direction});
        EXPECT_EQ(r.Exit_Code, 0) << r.Err;
        std::vector<std::string> lines;
        // Starts behind the header's line end and moves one CRLF at a time. The last row has to
        // end in CRLF too, since that is what brings start to the end of the text and stops the
        // loop.
        for (size_t start = r.Out.find("\r\n") + 2; start < r.Out.size();) {
            const size_t end = r.Out.find("\r\n", start);
            lines.push_back(r.Out.substr(start, end - start));
            start = end + 2;
        }
        return lines;
    }
    Temp_Dir dir;
    // Kept apart from the project folder, for the descriptions to import.
    Temp_Dir files;
};

} // namespace

// Ten nodes with four TPDOs and four RPDOs each make 80 rows. The identifier is a base plus the
// node: 0x180 + 1 = 0x181 for the first row and 0x500 + 10 = 0x50A for the last. Original and
// modified identifier are the same, so the rows let the frames through unchanged.
TEST_F(CANopen_Verbs, All_Pdos_Of_Nodes_1_To_10_Add_80_Rows) {
    Cli_Result r = Run_Tessavo_Cli(
        {"add-canopen", dir.Path(), "--direction", "0", "--nodes", "1-10", "--functions", "pdo"});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    // The count and the free rows first.
    EXPECT_EQ(r.Out, "80 identifiers match, 2048 rows free after the last used row of "
                     "Device0_to_Device1\n"
                     "Device0_to_Device1: 80 rows added, 0 skipped (already listed)\n");
    const std::vector<std::string> rows = Exported("0");
    // Must stop the test on failure, because front() and back() need a row to read.
    ASSERT_EQ(rows.size(), 80u);
    EXPECT_EQ(rows.front(), "0x181,2.0A 11bits,0x181,2.0A 11bits,node 1 TPDO1");
    EXPECT_EQ(rows.back(), "0x50A,2.0A 11bits,0x50A,2.0A 11bits,node 10 RPDO4");

    // Again with the broadcasts: only they are new, once each.
    r = Run_Tessavo_Cli({"add-canopen", dir.Path(), "--direction", "0", "--nodes", "0x1-$2,7",
                         "--functions", "nmt,sync,time,tpdo1"});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    EXPECT_THAT(r.Out, HasSubstr("6 identifiers match, 1968 rows free after the last used row"));
    EXPECT_THAT(r.Out, HasSubstr("Device0_to_Device1: 3 rows added, 3 skipped (already listed)\n"));
    // Index 80 is the first row after the earlier 80: new rows are appended, even NMT with the
    // lowest identifier.
    EXPECT_EQ(Exported("0").at(80), "0x000,2.0A 11bits,0x000,2.0A 11bits,NMT");
}

TEST_F(CANopen_Verbs, More_Rows_Than_Fit_Or_Bad_Arguments_Write_Nothing) {
    // Leaves 79 free rows, one less than the 80 asked for. A partial fill would be the mistake to
    // catch, so the file is kept for a comparison byte by byte at the end.
    Write_Test_File(Cobid(), CobID_Xml(Rows_29(2048 - 79), ""));
    const std::string before = Read_Test_File(Cobid());
    Cli_Result r = Run_Tessavo_Cli(
        {"add-canopen", dir.Path(), "--direction", "0", "--nodes", "1-10", "--functions", "pdo"});
    // Exit 1 stands for a well-formed request that the table cannot take; the faulty calls below
    // end with 2.
    EXPECT_EQ(r.Exit_Code, 1);
    EXPECT_EQ(r.Out, "80 identifiers match, 79 rows free after the last used row of "
                     "Device0_to_Device1\n"
                     "Refused: 80 rows needed, 79 free after the last used row of "
                     "Device0_to_Device1; nothing written\n")
        << r.Err;
    // In order: a range that starts at node 0, a node above 127, a fifth TPDO, a third direction,
    // no functions, no nodes, and a project folder that does not exist.
    const std::vector<std::vector<std::string>> bad = {
        {"add-canopen", dir.Path(), "--direction", "0", "--nodes", "0-3", "--functions", "pdo"},
        {"add-canopen", dir.Path(), "--direction", "0", "--nodes", "128", "--functions", "pdo"},
        {"add-canopen", dir.Path(), "--direction", "0", "--nodes", "1", "--functions", "tpdo5"},
        {"add-canopen", dir.Path(), "--direction", "2", "--nodes", "1", "--functions", "pdo"},
        {"add-canopen", dir.Path(), "--direction", "0", "--nodes", "1"},
        {"add-canopen", dir.Path(), "--direction", "0", "--functions", "pdo"},
        {"add-canopen", files / "none", "--direction", "0", "--nodes", "1", "--functions", "pdo"},
    };
    for (const auto& args : bad) {
        r = Run_Tessavo_Cli(args);
        EXPECT_EQ(r.Exit_Code, 2) << args[4] << " " << args.back();
    }
    EXPECT_EQ(Read_Test_File(Cobid()), before);
}

TEST_F(CANopen_Verbs, Rows_That_Fill_The_Table_Exactly_Are_Added_And_One_More_Is_Refused) {
    // The bound: 8 free rows take a node's 8 PDOs; then one row more is refused.
    Write_Test_File(Cobid(), CobID_Xml(Rows_29(2048 - 8), ""));
    Cli_Result r = Run_Tessavo_Cli(
        {"add-canopen", dir.Path(), "--direction", "0", "--nodes", "127", "--functions", "pdo"});
    EXPECT_EQ(r.Exit_Code, 0) << r.Out << r.Err;
    EXPECT_EQ(Exported("0").size(), 2048u);
    // Node 126's SDO identifier, 0x580 + 126 = 0x5FE, is not in the table yet. It has to be a new
    // one: a listed identifier would be skipped and need no row.
    r = Run_Tessavo_Cli(
        {"add-canopen", dir.Path(), "--direction", "0", "--nodes", "126", "--functions", "sdo-tx"});
    EXPECT_EQ(r.Exit_Code, 1);
    EXPECT_THAT(r.Out, HasSubstr("1 rows needed, 0 free"));
}

TEST_F(CANopen_Verbs, Import_Of_A_Description_Skips_And_Counts_What_Is_Not_Valid) {
    // With node 0x22 (34) the first object gives 0x180 + 34 = 0x1A2. The second has bit 31 set and
    // is counted as not valid. The third has bit 29 set, which makes it a 29-bit identifier, 0x22.
    Write_Test_File(files / "drive.eds", "[1800sub1]\r\nDefaultValue=$NODEID+0x180\r\n"
                                         "[1801sub1]\r\nDefaultValue=$NODEID+0x80000280\r\n"
                                         "[1400sub1]\r\nDefaultValue=0x20000000+$NODEID\r\n");
    Cli_Result r = Run_Tessavo_Cli(
        {"import", dir.Path(), files / "drive.eds", "--direction", "1", "--node", "0x22"});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    EXPECT_EQ(r.Out, files / "drive.eds" +
                         ": 1 COB-IDs marked not valid (bit 31), skipped\n"
                         "Device1_to_Device0: 2 rows added, 0 skipped (already listed)\n");
    // The RPDO of 1400h comes first although the file lists it last: rows follow the object
    // numbers, not the order of the sections.
    EXPECT_EQ(Exported("1"), (std::vector<std::string>{
                                 "0x00000022,2.0B 29bits,0x00000022,2.0B 29bits,node 34 RPDO1",
                                 "0x1A2,2.0A 11bits,0x1A2,2.0A 11bits,node 34 TPDO1"}));

    // A DCF names its node; without one, $NODEID is refused at its line (of
    // the first object that uses it: 1400h).
    Write_Test_File(files / "Drive.DCF",
                    "[DeviceComissioning]\nNodeID=3\n[1014]\nDefaultValue=$NODEID+0x80\n");
    // The ending is taken in capitals as well, and the lines end in a bare LF here where drive.eds
    // has CRLF. The identifier is 3 + 0x80 = 0x83. The table of direction 0 holds this row alone,
    // since the import above went to direction 1.
    r = Run_Tessavo_Cli({"import", dir.Path(), files / "Drive.DCF", "--direction", "0"});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    EXPECT_EQ(Exported("0"),
              std::vector<std::string>{"0x083,2.0A 11bits,0x083,2.0A 11bits,node 3 EMCY"});
    const std::string before = Read_Test_File(Cobid());
    r = Run_Tessavo_Cli({"import", dir.Path(), files / "drive.eds", "--direction", "0"});
    // A description that lacks its node is a fault of the content, so 1; the node arguments
    // refused below give 2.
    EXPECT_EQ(r.Exit_Code, 1);
    EXPECT_THAT(r.Out, HasSubstr("line 6: $NODEID without a node id"));
    // Node 0, a range where one node is wanted, and --node together with a format that has no
    // nodes.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"import", dir.Path(), files / "drive.eds", "--direction", "0", "--node", "0"},
             {"import", dir.Path(), files / "drive.eds", "--direction", "0", "--node", "1-2"},
             {"import", dir.Path(), files / "drive.eds", "--direction", "0", "--node", "1",
              "--format", "csv"},
         }) {
        r = Run_Tessavo_Cli(args);
        EXPECT_EQ(r.Exit_Code, 2) << r.Out;
    }
    EXPECT_EQ(Read_Test_File(Cobid()), before);
}
