/*
 * Runs the route and replay commands on the two images that the fixture builds afresh for each
 * test. Route looks identifiers up in one image and prints where each goes. Replay reads a candump
 * log and picks the image by interface: frames from segment 0 go through the Device 0 image and
 * come out on segment 1, and the other way round. Routed results go to stdout, while warnings and
 * statistics go to stderr. A malformed log line ends with exit 1; unusable identifiers, images,
 * logs or arguments end with exit 2.
 */
#include "support/Image_Fixture.h"
#include "support/Run_Cli.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Device 0, positive: 123 -> 456, 00000001 -> 100, 7FF -> 1ABCDEF0, and 123
// listed a second time (to 555), which must lose. Device 1, positive too
// (the filter mode serves both), lets only 200 through.
class Route_Replay : public ::testing::Test {
protected:
    void SetUp() override {
        p.ParGen(ParGen_Document("<Positive>1</Positive>"));
        p.CobID(CobID_Document(Row("0x123", "2.0A 11bits", "0x456", "2.0A 11bits") +
                                   Row("1", "2.0B 29bits", "0x100", "2.0A 11bits") +
                                   Row("0x7FF", "2.0A 11bits", "0x1ABCDEF0", "2.0B 29bits") +
                                   Row("0x123", "2.0A 11bits", "0x555", "2.0A 11bits"),
                               Row("0x200", "2.0A 11bits", "0x200", "2.0A 11bits")));
        const Cli_Result b = Run_Tessavo_Cli({"build", p.Path()});
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test goes on
        // without its images. It also shows that the duplicate 123 does not make build fail.
        ASSERT_EQ(b.Exit_Code, 0) << b.Err;
    }
    Project_Folder p;
};

TEST_F(Route_Replay, Route_Gives_The_Tables_New_Identifier_After_Build) {
    // The number of digits selects the type: three for 11 bits, eight for 29. Lower case is
    // accepted, and 7ff is printed as 7FF.
    const Cli_Result r =
        Run_Tessavo_Cli({"route", p.Bin("bank_D0.bin"), "123", "00000001", "7ff", "124"});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    EXPECT_EQ(r.Out, "123 -> 456  (listed 2 times, the first wins)\n"
                     "00000001 -> 100\n"
                     "7FF -> 1ABCDEF0\n"
                     "124 dropped\n");
    EXPECT_THAT(r.Err, HasSubstr("123 is listed 2 times; entry 1, the first, wins"));
}

TEST_F(Route_Replay, Route_In_Negative_Mode_Drops_Listed_And_Passes_Others) {
    p.ParGen(ParGen_Document("<Positive>0</Positive>"));
    // Route reads the image and not the XML, so the new filter mode takes effect only after this
    // second build.
    ASSERT_EQ(Run_Tessavo_Cli({"build", p.Path()}).Exit_Code, 0);
    const Cli_Result r = Run_Tessavo_Cli({"route", p.Bin("bank_D1.bin"), "200", "00000200", "201"});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    // 200 is listed and therefore dropped. 00000200 has the same number but is a 29-bit
    // identifier, so it is not the listed one and passes unchanged.
    EXPECT_EQ(r.Out, "200 dropped\n00000200 -> 00000200\n201 -> 201\n");
    EXPECT_EQ(r.Err, "");
}

TEST_F(Route_Replay, Route_Refuses_Bad_Identifiers_And_Images) {
    // The first two have a wrong number of digits, 800 is above 7FF, 20000000 is above 1FFFFFFF,
    // and the last two contain a character that is no hexadecimal digit.
    for (const char* id : {"12", "1234", "800", "20000000", "0x123", "12Z"}) {
        // The valid 123 comes first, yet stdout must stay empty: one bad identifier stops the
        // output for the good ones too.
        const Cli_Result r = Run_Tessavo_Cli({"route", p.Bin("bank_D0.bin"), "123", id});
        EXPECT_EQ(r.Exit_Code, 2) << id;
        EXPECT_EQ(r.Out, "") << id;
        EXPECT_THAT(r.Err, HasSubstr(std::string("'") + id + "'"));
    }
    std::string image = p.Image(0);
    // Flipping one bit changes the byte whatever its value was, and the length stays right, so
    // bad.bin can fail only on its content.
    image[0x4028] ^= 1; // the checksum no longer matches
    Write_Test_File(p.Bin("bad.bin"), image);
    // Dropping one byte makes the length wrong.
    Write_Test_File(p.Bin("short.bin"), image.substr(1));
    for (const std::string& path : {p.Bin("bad.bin"), p.Bin("short.bin"), p.Bin("missing.bin")}) {
        const Cli_Result r = Run_Tessavo_Cli({"route", path, "123"});
        EXPECT_EQ(r.Exit_Code, 2) << path;
        EXPECT_EQ(r.Out, "") << path;
    }
}

TEST_F(Route_Replay, Replay_Sends_Each_Crossing_Frame_To_The_Other_Segment) {
    Temp_Dir t;
    // Five lines come from can0: 123, 00000001 and 7FF cross, and 124 is dropped twice. Two come
    // from can1: 200 crosses and 201 is dropped. The can7 line belongs to neither segment.
    Write_Test_File(t / "log", "(1.000001) can0 123#11\n"
                               "(1.000002) can0 124#22\n"
                               "(1.000003) can1 200#R\n"
                               "(1.000004) can1 201##1AA\n"
                               "(1.000005) can7 123#00\n"
                               "(1.000006) can0 00000001#\n"
                               "(1.000007) can0 124#\n"
                               "(1.000008) can0 7FF#0102\n");
    const Cli_Result r = Run_Tessavo_Cli(
        {"replay", "--d0", p.Bin("bank_D0.bin"), "--d1", p.Bin("bank_D1.bin"), t / "log"});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    // Timestamp and data are kept; only the interface and the identifier change. Going from
    // 00000001 to 100 also changes the frame from 29 to 11 bits.
    EXPECT_EQ(r.Out, "(1.000001) can1 456#11\n"
                     "(1.000003) can0 200#R\n"
                     "(1.000006) can1 100#\n"
                     "(1.000008) can1 1ABCDEF0#0102\n");
    EXPECT_THAT(r.Err, HasSubstr("can0 -> can1: 5 seen, 3 crossed, 2 dropped, 3 rewritten\n"
                                 "  dropped most: 124 (2)\n"));
    // 200 maps to itself, so it counts as crossed but not as rewritten.
    EXPECT_THAT(r.Err, HasSubstr("can1 -> can0: 2 seen, 1 crossed, 1 dropped, 0 rewritten\n"
                                 "  dropped most: 201 (1)\n"));
    EXPECT_THAT(r.Err, HasSubstr("ignored: 1 frames on other interfaces"));
    EXPECT_THAT(r.Err, HasSubstr("123 is listed 2 times"));

    // Other interface names: can0 and can1 are now the ignored ones.
    const Cli_Result named =
        Run_Tessavo_Cli({"replay", "--d0", p.Bin("bank_D0.bin"), "--d1", p.Bin("bank_D1.bin"),
                         t / "log", "--seg0", "can7", "--seg1", "vcan1"});
    EXPECT_EQ(named.Exit_Code, 0) << named.Err;
    // With can7 as segment 0 just the fifth line takes part, and the other 7 of the 8 lines are
    // ignored. This call also puts options after the log path.
    EXPECT_EQ(named.Out, "(1.000005) vcan1 456#00\n");
    EXPECT_THAT(named.Err, HasSubstr("ignored: 7 frames"));
}

// Lines of candump's other shapes: blanks around and between the fields,
// the length code of a remote frame and of 8 bytes, an error frame, a
// direction mark.
TEST_F(Route_Replay, Replay_Takes_Every_Shape_Of_Line_Candump_Writes) {
    Temp_Dir t;
    Write_Test_File(t / "log", " (1.000001) can0 123#11\n"
                               "(1.000002)  can0  123#R9 \n"
                               "(1.000003) can0 20000080#0000000000000000\n"
                               "(1.000004) can0 123#1122334455667788_9 T\n"
                               "\n");
    const Cli_Result r = Run_Tessavo_Cli(
        {"replay", "--d0", p.Bin("bank_D0.bin"), "--d1", p.Bin("bank_D1.bin"), t / "log"});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    // Extra blanks and the direction mark are gone from the output, while the length codes R9 and
    // _9 are kept.
    EXPECT_EQ(r.Out, "(1.000001) can1 456#11\n"
                     "(1.000002) can1 456#R9\n"
                     "(1.000004) can1 456#1122334455667788_9\n");
    EXPECT_THAT(r.Err, HasSubstr("can0 -> can1: 3 seen, 3 crossed, 0 dropped, 3 rewritten\n"));
    // The two are the error frame and the empty line. Neither is malformed, so the exit code stays
    // 0.
    EXPECT_THAT(r.Err, HasSubstr("skipped: 2 lines without a frame"));
}

TEST_F(Route_Replay, Replay_Names_The_Malformed_Line_And_Writes_Nothing_After) {
    Temp_Dir t;
    // The third line has a blank where the # belongs. The two lines before it are already written
    // when it is met, and the valid fourth must not follow.
    Write_Test_File(t / "log", "(1.1) can0 123#11\n(1.2) can0 123#11\n(1.3) can0 123 11\n"
                               "(1.4) can0 123#11\n");
    const Cli_Result r = Run_Tessavo_Cli(
        {"replay", "--d0", p.Bin("bank_D0.bin"), "--d1", p.Bin("bank_D1.bin"), t / "log"});
    EXPECT_EQ(r.Exit_Code, 1);
    EXPECT_EQ(r.Out, "(1.1) can1 456#11\n(1.2) can1 456#11\n");
    EXPECT_THAT(r.Err, HasSubstr("line 3 is no candump log line"));
    // A replay that breaks off prints no statistics.
    EXPECT_THAT(r.Err, Not(HasSubstr("seen")));
}

// A log named by a pipe (a FIFO here, /dev/stdin in a shell pipeline) is
// streamed, larger than the replay's chunks as it may be: the same lines as
// from a file.
#ifndef _WIN32 // a FIFO: Linux only
TEST_F(Route_Replay, Replay_Reads_A_Log_Through_A_Pipe_As_From_A_File) {
    Temp_Dir t;
    std::string log;
    // The fraction runs from 100000 to 139999, so it keeps six digits. Interface and identifier
    // alternate at different periods, so both directions have frames that cross and frames that
    // are dropped.
    for (int i = 0; i < 40000; ++i)
        log += "(1700000000." + std::to_string(100000 + i) + ") can" + std::to_string(i % 2) +
               (i % 3 ? " 123#1122" : " 200#33") + "\n";
    // The 13334 lines of 32 bytes and 26666 of 34 make 1333332 bytes, above the 1048576 asked for
    // here.
    ASSERT_GT(log.size(), 1u << 20); // several of the replay's chunks
    Write_Test_File(t / "log", log);
    const std::string d0 = p.Bin("bank_D0.bin"), d1 = p.Bin("bank_D1.bin");
    const Cli_Result from_file = Run_Tessavo_Cli({"replay", "--d0", d0, "--d1", d1, t / "log"});
    ASSERT_EQ(from_file.Exit_Code, 0) << from_file.Err;
    ASSERT_NE(from_file.Out, "");

    const std::string fifo = t / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The writer opens the FIFO once the program has opened it to read (a
    // bounded wait: a program that never opens it fails the test, not hangs it).
    std::thread writer([&log, &fifo] {
        int fd = -1;
        for (int tries = 0; fd < 0 && tries < 2000; ++tries) {
            // Opening a FIFO for writing with O_NONBLOCK fails while nobody has it open for
            // reading, where a plain open would block. That makes the retries possible: 2000 tries
            // with 5 ms between them wait about 10 seconds.
            fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd < 0)
                usleep(5000);
        }
        if (fd < 0)
            return;
        // Back to blocking writes: the log is far larger than a pipe holds, and a non-blocking
        // write to a full pipe would fail instead of waiting for the reader.
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        // Closing matters as much as writing, because the reader sees the end of the log only when
        // the last writer has closed.
        Write_All_And_Close(fd, log);
    });
    const Cli_Result from_pipe = Run_Tessavo_Cli({"replay", "--d0", d0, "--d1", d1, fifo});
    // The thread uses log and fifo by reference and must end before they do. No ASSERT may stand
    // between its start and this join: returning early would destroy a joinable thread and
    // terminate the program.
    writer.join();
    EXPECT_EQ(from_pipe.Exit_Code, 0) << from_pipe.Err;
    EXPECT_EQ(from_pipe.Out, from_file.Out);
    EXPECT_EQ(from_pipe.Err, from_file.Err);
}
#endif

TEST_F(Route_Replay, Replay_Refuses_Unreadable_Images_And_Logs) {
    Temp_Dir t;
    Write_Test_File(t / "log", "(1.1) can0 123#11\n");
    Write_Test_File(t / "short.bin", "x");
    const std::string d0 = p.Bin("bank_D0.bin"), d1 = p.Bin("bank_D1.bin");
    // The last two calls have readable files but bad arguments: one lacks --d1, the other gives
    // segment 1 the name can0, which segment 0 already has by default.
    const std::vector<std::vector<std::string>> calls = {
        {"replay", "--d0", d0, "--d1", d1, t / "missing"},
        {"replay", "--d0", d0, "--d1", d1, t.Path()}, // a folder
        {"replay", "--d0", t / "short.bin", "--d1", d1, t / "log"},
        {"replay", "--d0", d0, "--d1", t / "missing.bin", t / "log"},
        {"replay", "--d0", d0, t / "log"},
        {"replay", "--d0", d0, "--d1", d1, t / "log", "--seg1", "can0"},
    };
    for (const auto& call : calls) {
        const Cli_Result r = Run_Tessavo_Cli(call);
        EXPECT_EQ(r.Exit_Code, 2) << call.back();
        EXPECT_EQ(r.Out, "") << call.back();
    }
}

} // namespace
