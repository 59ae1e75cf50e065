// ASC and TRC logs through import and replay, as the command line takes them.
#include "support/Image_Fixture.h"
#include "support/Run_Cli.h"

#include <gmock/gmock.h>

#include <string>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Device 0 sends 123 on as 456, 29-bit 00000001 as 100 and 11-bit 7FF as
// 1ABCDEF0; device 1 lets 200 through.
class Log_Formats : public ::testing::Test {
protected:
    void SetUp() override {
        // No bit rate or address is given, as replay needs just the tables and the filter kind.
        p.ParGen(ParGen_Document("<Positive>1</Positive>"));
        p.CobID(CobID_Document(Row("0x123", "2.0A 11bits", "0x456", "2.0A 11bits") +
                                   Row("1", "2.0B 29bits", "0x100", "2.0A 11bits") +
                                   Row("0x7FF", "2.0A 11bits", "0x1ABCDEF0", "2.0B 29bits"),
                               Row("0x200", "2.0A 11bits", "0x200", "2.0A 11bits")));
        const Cli_Result b = Run_Tessavo_Cli({"build", p.Path()});
        // A fatal failure in SetUp keeps the test body from running, so no test replays images
        // that were not built.
        ASSERT_EQ(b.Exit_Code, 0) << b.Err;
    }
    // Hands over both images in front of the test's own arguments. The log's path comes first in
    // more, then the options.
    Cli_Result Replay(const std::vector<std::string>& more) {
        std::vector<std::string> args = {"replay", "--d0", p.Bin("bank_D0.bin"), "--d1",
                                         p.Bin("bank_D1.bin")};
        args.insert(args.end(), more.begin(), more.end());
        return Run_Tessavo_Cli(args);
    }
    Project_Folder p;
    Temp_Dir t;
};

// Six frames and six lines without one. The identifiers are hex, a trailing x marks a 29-bit one,
// and r marks a remote frame that has a length but no data. Channel 3 belongs to neither segment
// unless a test says so.
const std::string Asc = "date Tue Jan 5 05:45:00.000 am 2027\n"
                        "base hex  timestamps absolute\n"
                        "Begin Triggerblock Tue Jan 5 05:45:00.000 am 2027\n"
                        "   0.000000 Start of measurement\n"
                        "   0.001000 1  123             Rx   d 1 11\n"
                        "   0.002000 1  7FFx            Rx   d 2 AA BB\n"
                        "   0.003000 1  1x              Tx   d 0\n"
                        "   0.004000 2  200             Rx   r 2\n"
                        "   0.005000 3  123             Rx   d 0\n"
                        "   0.006000 1  7FF             Rx   d 1 01\n"
                        "   0.007000 1  ErrorFrame\n"
                        "End TriggerBlock\n";

// The "x" alone makes 7FFx 29-bit: not the table's 11-bit 7FF, so dropped.
TEST_F(Log_Formats, Replay_Of_An_Asc_Log_Maps_Channels_1_And_2_To_The_Segments) {
    Write_Test_File(t / "bus.asc", Asc);
    const Cli_Result r = Replay({t / "bus.asc"});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    // Each frame leaves on the other segment's channel with the time of the log. 29-bit 1 goes out
    // as 11-bit 100 and 11-bit 7FF as 29-bit 1ABCDEF0, so the kind can change both ways; the
    // remote frame keeps its length as R2.
    EXPECT_EQ(r.Out, "(0.001000) 2 456#11\n"
                     "(0.003000) 2 100#\n"
                     "(0.004000) 1 200#R2\n"
                     "(0.006000) 2 1ABCDEF0#01\n");
    // Channel 1 has four frames: 123, 7FFx, 1x and 7FF. All but 7FFx find a row, and each of those
    // three rows changes the identifier.
    EXPECT_THAT(r.Err, HasSubstr("1 -> 2: 4 seen, 3 crossed, 1 dropped, 3 rewritten\n"
                                 "  dropped most: 000007FF (1)\n"));
    EXPECT_THAT(r.Err, HasSubstr("ignored: 1 frames on other channels"));
    EXPECT_THAT(r.Err, HasSubstr("skipped: 6 lines without a frame"));

    // Other channels, and the format given for a name without its ending.
    Write_Test_File(t / "bus.txt", Asc);
    // Segment 0 moves to channel 3 while segment 1 stays on 2. Now the channel 1 frames are the
    // ignored ones, 123 on channel 3 crosses as 456, and 200 goes from 2 to 3.
    const Cli_Result named = Replay({t / "bus.txt", "--format", "asc", "--seg0", "3"});
    EXPECT_EQ(named.Exit_Code, 0) << named.Err;
    EXPECT_EQ(named.Out, "(0.004000) 3 200#R2\n(0.005000) 2 456#\n");
    EXPECT_THAT(named.Err, HasSubstr("3 -> 2: 1 seen, 1 crossed"));
    EXPECT_THAT(named.Err, HasSubstr("2 -> 3: 1 seen, 1 crossed"));
}

TEST_F(Log_Formats, Replay_Of_A_Trc_Log_Takes_Its_Version_From_The_Header) {
    Write_Test_File(t / "trace.trc",
                    ";$FILEVERSION=2.1\n"
                    ";$STARTTIME=46027.2395833333\n"
                    "      1      1059.900 DT 1      0123 Rx -  1    11\n"
                    "      2      1060.100 DT 1  00000001 Rx -  0\n"
                    "      3      1061.000 ER 1           Rx -  5    00 00 02 00 00\n"
                    "      4      1062.500 RR 2      0200 Rx -  3\n"
                    "      5      1063.000 FD 1  000007FF Rx -  9    "
                    "00 00 00 00 00 00 00 00 00 00 00 00\n");
    // The number of digits tells the kind: 0123 is 11-bit, 00000001 is 29-bit. That is why the
    // last frame, 000007FF, is dropped although the table has an 11-bit 7FF. Its length code 9
    // means 12 bytes, as CAN FD defines it.
    const Cli_Result r = Replay({t / "trace.trc"});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    // The offsets are milliseconds and come out as seconds: 1059.900 becomes 1.059900.
    EXPECT_EQ(r.Out, "(1.059900) 2 456#11\n"
                     "(1.060100) 2 100#\n"
                     "(1.062500) 1 200#R3\n");
    EXPECT_THAT(r.Err, HasSubstr("dropped most: 000007FF (1)"));
    // The two header lines and the error frame.
    EXPECT_THAT(r.Err, HasSubstr("skipped: 3 lines without a frame"));
}

TEST_F(Log_Formats, Replay_Names_A_Bad_Line_Of_The_Format_And_Refuses_Bad_Arguments) {
    Write_Test_File(t / "bus.asc", "base hex timestamps absolute\nBegin Triggerblock\n"
                                   "0.1 1 123 Rx d 1 11\n0.2 1 800 Rx d 0\n0.3 1 123 Rx d 0\n");
    const Cli_Result r = Replay({t / "bus.asc"});
    EXPECT_EQ(r.Exit_Code, 1);
    EXPECT_EQ(r.Out, "(0.1) 2 456#11\n");
    EXPECT_THAT(r.Err, HasSubstr("line 4 is no asc log line"));
    EXPECT_THAT(r.Err, Not(HasSubstr("seen")));

    // An unknown format, an empty one, segment 0 on the channel that segment 1 has by default, and
    // an empty channel. These are refused before a frame is written, unlike the bad line above.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {t / "bus.asc", "--format", "blf"},
             {t / "bus.asc", "--format", ""},
             {t / "bus.asc", "--seg0", "2"},
             {t / "bus.asc", "--seg1", ""},
         }) {
        const Cli_Result e = Replay(bad);
        EXPECT_EQ(e.Exit_Code, 2) << bad[1];
        EXPECT_EQ(e.Out, "");
    }
}

TEST_F(Log_Formats, Import_Takes_Asc_And_Trc_Logs_By_Their_Ending_Or_Format) {
    Write_Test_File(t / "bus.asc", Asc);
    // Without a channel given, frames of all three are taken. The log has five different
    // identifiers; 200 is in device 1's table already, so four are added.
    Cli_Result r = Run_Tessavo_Cli({"import", p.Path(), t / "bus.asc", "--direction", "1"});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    EXPECT_EQ(r.Out, "Device1_to_Device0: 4 rows added, 1 skipped (already listed)\n");
    r = Run_Tessavo_Cli({"export", p.Path(), "--direction", "1"});
    // 123 is seen on channels 1 and 3 and counted together, while 7FF and 7FFx stay two rows
    // because their kinds differ.
    EXPECT_THAT(r.Out, HasSubstr("0x123,2.0A 11bits,0x123,2.0A 11bits,seen 2 times\r\n"
                                 "0x7FF,2.0A 11bits,0x7FF,2.0A 11bits,seen 1 times\r\n"
                                 "0x00000001,2.0B 29bits,0x00000001,2.0B 29bits,seen 1 times\r\n"
                                 "0x000007FF,2.0B 29bits,0x000007FF,2.0B 29bits,seen 1 times\r\n"));

    Write_Test_File(t / "trace.txt",
                    ";$FILEVERSION=1.1\n"
                    "     1)      1059.9  Rx     0CF00400  8  FF FF FF 68 13 FF FF FF\n"
                    "     2)      1060.0  Rx         0400  0\n");
    // The name ends in .txt, so the format has to be given. The log's version 1.1 has other
    // columns than the 2.1 log above; the header line decides how they are read.
    r = Run_Tessavo_Cli(
        {"import", p.Path(), t / "trace.txt", "--direction", "0", "--format", "trc"});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    EXPECT_EQ(r.Out, "Device0_to_Device1: 2 rows added, 0 skipped (already listed)\n");
    r = Run_Tessavo_Cli({"export", p.Path(), "--direction", "0"});
    // The 11-bit row comes first although its frame is the later one.
    EXPECT_THAT(r.Out, HasSubstr("0x400,2.0A 11bits,0x400,2.0A 11bits,seen 1 times\r\n"
                                 "0x0CF00400,2.0B 29bits,0x0CF00400,2.0B 29bits,seen 1 times\r\n"));
}

TEST_F(Log_Formats, Import_Keeps_One_Channel_And_Refuses_A_Bad_Line_Writing_Nothing) {
    Write_Test_File(t / "bus.asc", Asc);
    Cli_Result r =
        Run_Tessavo_Cli({"import", p.Path(), t / "bus.asc", "--direction", "1", "--iface", "2"});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    // Channel 2 carries 200 alone, which is listed. Nothing to add is still a success.
    EXPECT_EQ(r.Out, "Device1_to_Device0: 0 rows added, 1 skipped (already listed)\n");

    // Read after the import above, so the comparison covers the refused call alone.
    const std::string before = Read_Test_File(p.Path() + "/CobID_Access.xml");
    Write_Test_File(t / "bad.trc", ";$FILEVERSION=2.0\n1 1.0 DT 0123 Rx 1 11\n2 1.0 DT 123 Rx 0\n");
    r = Run_Tessavo_Cli({"import", p.Path(), t / "bad.trc", "--direction", "1"});
    EXPECT_EQ(r.Exit_Code, 1);
    EXPECT_THAT(r.Out, HasSubstr("line 3"));
    EXPECT_THAT(r.Out, HasSubstr("nothing written"));
    EXPECT_EQ(Read_Test_File(p.Path() + "/CobID_Access.xml"), before);
}

} // namespace
