/*
 * Runs the command line tool as a process on a small generated project and checks what build
 * writes and what dump reads back. The fixture writes the two XML inputs before each of its tests;
 * a test that needs an image runs build first and hands the bank file, or an altered copy of it,
 * to dump. The exit codes are the contract held throughout: 0 for a sound image, 1 for a file that
 * turns out to be none, 2 when the arguments are bad or a path cannot be used.
 */
#include "support/Image_Fixture.h"
#include "support/Pipe_Watchdog.h"
#include "support/Run_Cli.h"

#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class Build_Dump : public ::testing::Test {
protected:
    void SetUp() override {
        p.ParGen(ParGen_Document("<Boud0>7</Boud0><Positive>1</Positive>"
                                 "<Eth_IP_Address1_D0>10</Eth_IP_Address1_D0>"
                                 "<Eth_IP_Address4_D0>7</Eth_IP_Address4_D0>"));
        // The 29-bit row is listed first here, yet dump must print 0x123 as row 1: the order in
        // the image is not the order of the XML.
        p.CobID(CobID_Document(Row("1", "2.0B 29bits", "0x100", "2.0A 11bits", "engine") +
                                   Row("0x123", "2.0A 11bits", "0x456", "2.0A 11bits"),
                               Row("0x1FFFFFFF", "2.0B 29bits", "5", "2.0B 29bits")));
    }
    Project_Folder p;
};

// The checksum is a sum of bytes: 500000 is 0x07A120, and 0x07 + 0xA1 + 0x20 = 200, which replaces
// the 355 of 250000 (0x03 + 0xD0 + 0x90). Rows enter it by their count, not by their identifiers.
// For device 1, 1000000 is 0x0F4240 and gives 145, so 3566 - 355 + 145 + 2 + 1 = 3359.
TEST_F(Build_Dump, Build_Prints_Both_Images_With_Count_And_Checksum) {
    const Cli_Result r = Run_Tessavo_Cli({"build", p.Path()});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    // Device 0: 3566 - 355 + 200 (500000) - 567 + 10+168+2+7 + 2 (positive) + 2 (count)
    EXPECT_THAT(r.Out,
                HasSubstr(p.Bin("bank_D0.bin") + "  CobID_Count 2  Checksum 3035 (0x00000BDB)\n"));
    // Device 1: 1000000 bit/s (no Boud1), start address, positive, one row.
    EXPECT_THAT(r.Out,
                HasSubstr(p.Bin("bank_D1.bin") + "  CobID_Count 1  Checksum 3359 (0x00000D1F)\n"));
    // A name that is not found gives npos and would pass this comparison for bank_D1.bin; the two
    // checks above rule that out.
    EXPECT_LT(r.Out.find("bank_D0.bin"), r.Out.find("bank_D1.bin"));
    // Two rows or one, an image has the same size.
    EXPECT_EQ(p.Image(0).size(), 18432u);
    EXPECT_EQ(p.Image(1).size(), 18432u);
}

TEST_F(Build_Dump, Dump_Reads_Back_What_Build_Wrote) {
    ASSERT_EQ(Run_Tessavo_Cli({"build", p.Path()}).Exit_Code, 0);
    const Cli_Result r = Run_Tessavo_Cli({"dump", p.Bin("bank_D0.bin")});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    EXPECT_EQ(r.Err, "");
    // Each line is looked for on its own, so a change in the order of the fields does not fail
    // here.
    for (const char* line :
         {"Baud_Rate    500000\n", "IP_Address   10.168.2.7\n", "SM_Address   255.255.255.0\n",
          "GAT_Address  255.255.255.255\n",
          "(baud from DIP switches: no, positive implementation: yes)\n", "CobID_Count  2\n",
          "  0x1B8 uint32 417792  ok\n", "stored 3035 (0x00000BDB), computed 3035: ok\n",
          "     1  2.0A 11bits 0x123 (291) -> 2.0A 11bits 0x456 (1110)\n",
          "     2  2.0B 29bits 0x1 (1) -> 2.0A 11bits 0x100 (256)\n"})
        EXPECT_THAT(r.Out, HasSubstr(line));
    EXPECT_THAT(r.Out, Not(HasSubstr("Problem")));

    // The raw value is the identifier with bit 29 set for a 29-bit one: 0x1FFFFFFF + 0x20000000 =
    // 0x3FFFFFFF.
    const Cli_Result j = Run_Tessavo_Cli({"dump", p.Bin("bank_D1.bin"), "--json"});
    EXPECT_EQ(j.Exit_Code, 0) << j.Err;
    for (const char* part :
         {"\"Baud_Rate\":1000000", "\"IP_Address\":\"192.168.2.205\"", "\"Positive\":true",
          "\"CobID_Count\":1",
          "\"pairs\":[{\"original\":{\"kind\":\"2.0B 29bits\",\"id\":536870911,\"hex\":"
          "\"0x1FFFFFFF\",\"raw\":\"0x3FFFFFFF\"},\"modify\":{\"kind\":\"2.0B 29bits\",\"id\":5,",
          "\"Checksum\":{\"stored\":3359,\"computed\":3359,\"ok\":true}", "\"problems\":[]}"})
        EXPECT_THAT(j.Out, HasSubstr(part));
}

TEST_F(Build_Dump, Dump_Refuses_A_File_Of_The_Wrong_Size) {
    // Empty, one byte short and one byte over: the size has to match exactly.
    for (size_t size : {size_t{0}, size_t{18431}, size_t{18433}}) {
        Write_Test_File(p.Bin("short.bin"), std::string(size, '\0'));
        const Cli_Result r = Run_Tessavo_Cli({"dump", p.Bin("short.bin")});
        EXPECT_EQ(r.Exit_Code, 1) << size;
        EXPECT_THAT(r.Err, HasSubstr(std::to_string(size) + " bytes, not a device image"));
        EXPECT_EQ(r.Out, "");
    }
}

// Known by its size without being read: /dev/zero used to fill the memory.
TEST_F(Build_Dump, Dump_Tells_A_Large_File_By_Its_Size) {
    // resize_file needs an existing file, hence the empty one first.
    Write_Test_File(p.Bin("huge.bin"), "");
    std::filesystem::resize_file(p.Bin("huge.bin"), 50'000'000);
    const auto start = std::chrono::steady_clock::now();
    const Cli_Result r = Run_Tessavo_Cli({"dump", p.Bin("huge.bin")});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(r.Exit_Code, 1);
    EXPECT_EQ(r.Err, "tessavo-cli dump: " + p.Bin("huge.bin") +
                         ": 50000000 bytes, not a device image (a device image has exactly "
                         "18432 bytes)\n");
    EXPECT_EQ(r.Out, "");
}

// A device or a pipe never ends or blocks: refused before it is opened, like
// a file that cannot be read (exit 2).
#ifndef _WIN32 // a FIFO and /dev/zero: Linux only
TEST_F(Build_Dump, Dump_Refuses_A_Device_Or_A_Pipe_At_Once) {
    const Pipe_Watchdog pipe(p.Bin("pipe.bin"));
    const std::pair<std::string, std::string> cases[] = {
        {"/dev/zero", "/dev/zero: it is a character device, not a regular file\n"},
        {pipe.Path(), pipe.Path() + ": it is a pipe, not a regular file\n"},
    };
    // Opening a FIFO to read blocks until a writer comes, and /dev/zero has no end, so the time
    // limit catches a tool that tries either.
    for (const auto& [path, reason] : cases) {
        const auto start = std::chrono::steady_clock::now();
        const Cli_Result r = Run_Tessavo_Cli({"dump", path});
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4)) << path;
        EXPECT_EQ(r.Exit_Code, 2) << path;
        EXPECT_EQ(r.Err, "tessavo-cli dump: Cannot read " + reason);
        EXPECT_EQ(r.Out, "");
    }
    // A quick refusal is not enough: the pipe must not have been opened at all.
    EXPECT_FALSE(pipe.Opened());
}
#endif

TEST_F(Build_Dump, Dump_Says_So_When_The_Checksum_Does_Not_Match) {
    ASSERT_EQ(Run_Tessavo_Cli({"build", p.Path()}).Exit_Code, 0);
    std::string img = p.Image(0);
    // The first address byte goes from 10 to 11, so the computed sum rises by one to 3036 while
    // the stored one stays 3035.
    Put(img, 0x4028, {11}); // IP byte raised without the checksum
    Write_Test_File(p.Bin("bank_D0.bin"), img);
    const Cli_Result r = Run_Tessavo_Cli({"dump", p.Bin("bank_D0.bin")});
    EXPECT_EQ(r.Exit_Code, 1);
    EXPECT_THAT(r.Out, HasSubstr("computed 3036: MISMATCH"));
    EXPECT_THAT(r.Err, HasSubstr("checksum mismatch: stored 3035, computed 3036"));
}

TEST(Build_Dump_Errors, Errors_Go_To_Stderr_With_A_Non_Zero_Exit) {
    Temp_Dir t;
    // The bin folder exists here, which leaves the unclosed ParGen.xml as the cause of the error.
    // The nobin project is the reverse: its ParGen.xml is well formed and bin is absent. It has no
    // CobID_Access.xml either, and the error named is still the image's.
    Write_Test_File(t / "broken/bin/keep", "");
    Write_Test_File(t / "broken/ParGen.xml", "<GeneralParameter>");
    Write_Test_File(t / "nobin/ParGen.xml", ParGen_Document(""));
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{"build", t / "missing"}, t / "missing: no such folder"},
        {{"build", t / "broken"}, t / "broken/ParGen.xml"},
        {{"build", t / "nobin"}, t / "nobin/bin/bank_D0.bin: No such file or directory"},
        {{"build"}, "usage: tessavo-cli build PROJECT_DIR"},
        {{"dump", t / "none.bin"}, t / "none.bin"},
        {{"dump", "--json"}, "usage: tessavo-cli dump IMAGE [--json]"},
    };
    for (const Case& c : cases) {
        const Cli_Result r = Run_Tessavo_Cli(c.args);
        // The usage case of build has a single argument, so args[1] may be read only after the
        // size check.
        EXPECT_EQ(r.Exit_Code, 2) << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "");
        EXPECT_THAT(r.Err, HasSubstr(c.err));
        EXPECT_EQ(r.Out, "");
    }
}

} // namespace
