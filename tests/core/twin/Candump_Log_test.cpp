// The replay against a reading of the log line by line with the parser and
// the routes, in one pass and by threads: logs of several blocks and chunks,
// long lines, carriage returns, a malformed line late in the log.
#include "support/Test_Support.h"

#include "core/image/Image_Decode.h"
#include "core/image/Image_Layout.h"
#include "core/twin/Image_Route.h"
#include "core/twin/Log_Replay.h"
#include "support/Read_Seam.h"
#include "support/Replay_Reference.h"
#include "support/Stdio_File.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <thread>
#include <unistd.h>

namespace {

// Many 11-bit and 29-bit rows, some rewritten to the other kind.
Image_Route Route_Of(bool positive, uint32_t salt) {
    std::vector<CobID_Pair> pairs;
    for (uint32_t i = 0; i < 600; ++i) {
        const bool ext = i % 2 == 0;
        const uint32_t id =
            ext ? ((0x1000 + i * 3 + salt) | Kind_29_Bit_Marker) : (((i * 3 + salt) % 0x800) << 18);
        const uint32_t to =
            i % 5 == 0 ? ((0x1ABC0000 + i) | Kind_29_Bit_Marker) : (((i * 7) % 0x800) << 18);
        pairs.push_back({id, to});
    }
    Sort_CobID_Pairs(pairs);
    Device_Parameters p;
    p.Flags = positive ? Flag_Positive : 0;
    return Image_Route(Decode_Device_Image(Compose_Device_Image(p, pairs)));
}

// Lines of every usual shape, and some the window does not hold: long time
// stamps, FD frames of up to 64 bytes, carriage returns, long names.
std::string Make_Log(size_t lines, uint32_t seed) {
    std::mt19937 rng(seed);
    std::string log;
    const char* const ifaces[] = {"can0", "can1", "can0", "can1", "vcan3", "abcdefghijklmno"};
    for (size_t n = 0; n < lines; ++n) {
        const uint32_t r = rng(), r2 = rng();
        char line[600];
        int len = std::snprintf(line, sizeof line, "(%u.%0*u) %s ", r % 7 == 0 ? r : r % 100,
                                static_cast<int>(1 + r2 % 9), r2 % 1000, ifaces[r % 6]);
        const bool ext = (r >> 3) % 2 == 0;
        // Near the rows' identifiers, so that both listed and unlisted come.
        const uint32_t id = ext ? 0x1000 + (r >> 4) % 2000 : (r >> 4) % 0x800;
        len += std::snprintf(line + len, sizeof line - len, ext ? "%08x" : "%03X", id);
        const unsigned kind = (r >> 20) % 8;
        if (kind == 0) {
            len += std::snprintf(line + len, sizeof line - len, "#R");
        } else if (kind == 1) {
            len += std::snprintf(line + len, sizeof line - len, "#R%u", r2 % 9);
        } else {
            const bool fd = kind == 2;
            const unsigned size = fd ? r2 % 65 : r2 % 9;
            len += std::snprintf(line + len, sizeof line - len, fd ? "##%X" : "#", r2 % 16);
            for (unsigned b = 0; b < size; ++b)
                len += std::snprintf(line + len, sizeof line - len,
                                     (r2 >> (b % 32)) & 1 ? "%02X" : "%02x", (r + b * 31) & 0xFF);
        }
        log.append(line, static_cast<size_t>(len));
        log += (r >> 24) % 13 == 0 ? "\r\n" : "\n";
    }
    return log;
}

struct Way {
    const char* Name;
    Replay_Options Options;
};

// One pass; threads with chunks of the smallest size (a line's bound), of a
// few lines, and as large as usual.
const Way ways[] = {
    {"one pass", {.Threads = 1}},
    {"one pass, smallest blocks", {.Threads = 1, .Chunk_Size = 1}},
    {"2 threads, smallest chunks", {.Threads = 2, .Chunk_Size = 1}},
    {"2 threads, 4 KiB chunks", {.Threads = 2, .Chunk_Size = 4096}},
    {"3 threads, 1000-byte chunks", {.Threads = 3, .Chunk_Size = 1000}},
    {"8 threads, 4 KiB chunks", {.Threads = 8, .Chunk_Size = 4096}},
    {"the defaults", {}},
};

class Replay_Ways : public ::testing::Test {
protected:
    std::string Run(const std::string& log, const Replay_Options& options, Replay_Result& r) {
        const File_Ptr in = Temp_File(log);
        const File_Ptr out = Temp_File("");
        r = Replay_Log(in.get(), out.get(), d0, d1, names[0], names[1], options);
        return Contents(out.get());
    }
    // Every way the processor has gives the expected bytes and counts (or
    // every way with threads).
    void Expect_Every_Way(const std::string& log, const Expected& e, bool threads_only = false) {
        for (const Way& way : ways) {
            if (threads_only && way.Options.Threads == 1)
                continue;
            SCOPED_TRACE(way.Name);
            Replay_Result r;
            EXPECT_EQ(Run(log, way.Options, r), e.Out);
            Expect_Same(r, e);
        }
    }
    Image_Route d0 = Route_Of(true, 0), d1 = Route_Of(false, 1);
    const Image_Route* routes[2] = {&d0, &d1};
    const std::string names[2] = {"can0", "can1"};
};

TEST_F(Replay_Ways, Every_Way_Gives_What_The_Parser_And_The_Routes_Give) {
    // About 320 kB: several of the replay's 64 KiB blocks, lines across their ends.
    const std::string log = Make_Log(8000, 14);
    ASSERT_GT(log.size(), 4u << 16);
    const Expected e = Expect(log, routes, names);
    ASSERT_EQ(e.Result.Malformed_Line, 0u);
    // The log must hold what the fast paths could get wrong.
    ASSERT_GT(e.Result.Direction[0].Crossed, 100u);
    ASSERT_GT(e.Result.Direction[0].Dropped, 100u);
    ASSERT_GT(e.Result.Direction[0].Rewritten, 100u);
    ASSERT_GT(e.Result.Direction[1].Crossed, 100u);
    ASSERT_GT(e.Result.Direction[1].Dropped, 100u);
    ASSERT_GT(e.Result.Ignored, 100u);
    Expect_Every_Way(log, e);
}

// Full tables of 29-bit rows: far more originals than the replay's lookup
// keeps side by side, so that some share a place and are looked up further.
TEST_F(Replay_Ways, Full_Tables_Of_29_Bit_Rows_Route_As_The_Image_Does) {
    const auto full = [](bool positive, uint32_t salt) {
        std::vector<CobID_Pair> pairs;
        for (uint32_t i = 0; i < 2048; ++i) {
            // At even steps, as tables often are; every third one rewritten
            // to an 11-bit identifier.
            const uint32_t to = i % 3 == 0 ? ((i * 7) % 0x800) << 18
                                           : (0x2000000 + i * 5 + salt) | Kind_29_Bit_Marker;
            pairs.push_back({(0x100000 + i * 21 + salt) | Kind_29_Bit_Marker, to});
        }
        Sort_CobID_Pairs(pairs);
        Device_Parameters p;
        p.Flags = positive ? Flag_Positive : 0;
        return Image_Route(Decode_Device_Image(Compose_Device_Image(p, pairs)));
    };
    d0 = full(true, 0);
    d1 = full(false, 4);
    std::mt19937 rng(21);
    std::string log;
    for (int n = 0; n < 20000; ++n) {
        const uint32_t r = rng();
        // Listed identifiers of either table, unlisted ones near them, some
        // 11-bit ones.
        const uint32_t id = r & 2 ? 0x100000 + (r >> 8) % 2048 * 21 + (r & 4)
                                  : 0x100000 + (r >> 8) % (2048 * 21 + 8);
        char line[80];
        if (r % 5 == 0)
            std::snprintf(line, sizeof line, "(1.%06u) can%u %03X#%02X\n", r % 1000000, r >> 31,
                          id % 0x800, r & 0xFF);
        else
            std::snprintf(line, sizeof line, "(1.%06u) can%u %08X#%02X\n", r % 1000000, r >> 31, id,
                          r & 0xFF);
        log += line;
    }
    const Expected e = Expect(log, routes, names);
    ASSERT_EQ(e.Result.Malformed_Line, 0u);
    // Listed ones cross rewritten one way and are held back the other.
    for (size_t dir = 0; dir < 2; ++dir) {
        ASSERT_GT(e.Result.Direction[dir].Crossed, 1000u);
        ASSERT_GT(e.Result.Direction[dir].Dropped, 1000u);
    }
    ASSERT_GT(e.Result.Direction[0].Rewritten, 1000u);
    Expect_Every_Way(log, e);
}

// A malformed line early, across a block's end, late, and last without its
// end; a line over the bound, longer than a chunk, late. Nothing after it is
// written, whichever thread reads what follows.
TEST_F(Replay_Ways, A_Malformed_Line_Anywhere_Stops_Every_Way_There) {
    const std::string log = Make_Log(8000, 15);
    const std::string bad = "(1.5) can0 123#1";
    const std::string huge = "(1.5) can0 123#" + std::string(20000, '0');
    // The usual time stamp but for one byte.
    const std::string stamps[] = {
        "[1700000000.123456) can0 123#11", "(1700000000:123456) can0 123#11",
        "(170000000a.123456) can0 123#11", "(1700000000.12345a) can0 123#11",
        "(1700000000.123456] can0 123#11", "(1700000000.123456)_can0 123#11",
    };
    // An FD line past 64 bytes with a bad digit, or one too few, past them.
    const std::string fd = "(1700000000.123456) can0 1ABCDEF0##1" + std::string(40, 'A');
    const std::string long_lines[] = {fd + "G" + std::string(3, 'A'), fd + "A"};
    const size_t block = size_t{1} << 16;
    struct Case {
        size_t At;
        const std::string& Line;
    };
    for (const Case c :
         {Case{300, bad}, Case{block - 5, bad}, Case{block + 10, bad}, Case{3 * block + 7, bad},
          Case{log.size(), bad}, Case{block + 10, huge}, Case{log.size(), huge},
          Case{200, stamps[0]}, Case{block + 20, stamps[1]}, Case{2 * block, stamps[2]},
          Case{100, stamps[3]}, Case{block - 30, stamps[4]}, Case{5000, stamps[5]},
          Case{400, long_lines[0]}, Case{block - 60, long_lines[0]}, Case{700, long_lines[1]}}) {
        SCOPED_TRACE(::testing::Message() << c.At << " " << c.Line.size());
        // Put in at the start of the line that holds byte At.
        const bool end = c.At == log.size();
        const size_t line = end ? c.At : log.rfind('\n', c.At) + 1;
        const std::string broken =
            log.substr(0, line) + c.Line + (end ? "" : "\n") + log.substr(line);
        const Expected e = Expect(broken, routes, names);
        ASSERT_GT(e.Result.Malformed_Line, 0u);
        Expect_Every_Way(broken, e);
    }
}

// Threads read the log by position: a chunk holds the lines that start in
// it. A line end moved one byte at a time across the chunks' edges, the log
// ending at every place near one, with and without its last line feed,
// with carriage returns, and with a line over the bound across an edge.
TEST_F(Replay_Ways, Lines_Meet_Every_Chunk_Edge_Read_Once) {
    std::string body;
    for (int n = 0; n < 120; ++n) {
        char line[64];
        // Listed and unlisted identifiers on both interfaces and a third one.
        std::snprintf(line, sizeof line, "(1700000000.%06d) %s %03X#%02X11223344\n", n,
                      n % 5 == 0 ? "vcan7"
                      : n % 2    ? "can1"
                                 : "can0",
                      (n * 37) % 0x800, n);
        body += line;
    }
    const std::string crlf = [&] {
        std::string t;
        for (const char c : body)
            t += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return t;
    }();
    const std::string huge = "(1.5) can0 123#" + std::string(600, '0') + "\n";
    const size_t middle = body.find('\n', 1500) + 1;
    struct Case {
        const char* Name;
        std::string Rest;
        size_t Cut; // bytes taken off the end
        bool Malformed;
    };
    const Case cases[] = {
        {"whole lines", body, 0, false},
        {"no last line feed", body, 1, false},
        {"the last line two bytes shorter", body, 5, false},
        {"carriage returns", crlf, 0, false},
        {"carriage returns, no last line feed", crlf, 2, false},
        {"a line over the bound", body.substr(0, middle) + huge + body.substr(middle), 0, true},
    };
    for (const Case& c : cases) {
        // A first line one byte longer each time moves every later line end
        // (lines of 40 and 41 bytes) across the edges of 514- and 1000-byte
        // chunks.
        for (size_t shift = 0; shift < 42; ++shift) {
            SCOPED_TRACE(::testing::Message() << c.Name << ", shift " << shift);
            std::string log = "(1." + std::string(1 + shift, '0') + ") can0 7FF#\n" + c.Rest;
            log.resize(log.size() - c.Cut);
            const Expected e = Expect(log, routes, names);
            ASSERT_EQ(e.Result.Malformed_Line != 0, c.Malformed);
            Expect_Every_Way(log, e, true);
        }
    }
}

// A line of the bound's length reads wherever it falls in the smallest
// blocks and chunks (a line's bound and its end); one byte more stops the
// replay there. A first line one byte longer each time moves the long lines
// across every place of them.
TEST_F(Replay_Ways, A_Line_At_The_Bound_Reads_Anywhere_And_One_Past_It_Stops) {
    const std::string at_bound = "(1.5) can0 123#11" + std::string(Candump_Line_Max - 17, ' ');
    std::string rest;
    for (int n = 0; n < 40; ++n)
        rest += "(1.000001) can1 7FF#1122\n";
    const Replay_Options smallest[] = {{.Threads = 1, .Chunk_Size = 1},
                                       {.Threads = 2, .Chunk_Size = 1}};
    for (size_t shift = 0; 15 + shift <= Candump_Line_Max; ++shift) {
        SCOPED_TRACE(shift);
        const std::string first = "(1." + std::string(1 + shift, '0') + ") can0 7FF#\n";
        const std::string log = first + at_bound + "\n" + rest + at_bound + "\n" + rest;
        const std::string past = first + rest + at_bound + " \n" + rest;
        const Expected e = Expect(log, routes, names), p = Expect(past, routes, names);
        ASSERT_EQ(e.Result.Malformed_Line, 0u);
        ASSERT_EQ(p.Result.Malformed_Line, 42u);
        for (const Replay_Options& options : smallest) {
            Replay_Result r;
            EXPECT_EQ(Run(log, options, r), e.Out);
            Expect_Same(r, e);
            EXPECT_EQ(Run(past, options, r), p.Out);
            Expect_Same(r, p);
        }
        ASSERT_FALSE(HasFailure()); // one shift that differs says enough
    }
}

// A log read from where its stream stands: after a first line read through
// the stream, whose buffer holds bytes beyond it.
TEST_F(Replay_Ways, Starts_Where_The_Stream_Stands) {
    const std::string header = "# a first line that is no frame\n";
    const std::string log = Make_Log(3000, 16);
    const Expected e = Expect(log, routes, names);
    ASSERT_EQ(e.Result.Malformed_Line, 0u);
    ASSERT_GT(e.Result.Direction[0].Dropped, 10u);
    for (const Way& way : ways) {
        SCOPED_TRACE(way.Name);
        const File_Ptr in = Temp_File(header + log);
        char first[64];
        ASSERT_NE(std::fgets(first, sizeof first, in.get()), nullptr);
        ASSERT_EQ(std::string(first), header);
        const File_Ptr out = Temp_File("");
        const Replay_Result r =
            Replay_Log(in.get(), out.get(), d0, d1, names[0], names[1], way.Options);
        EXPECT_EQ(Contents(out.get()), e.Out);
        Expect_Same(r, e);
    }
}

// A log that comes through a pipe cannot be read by position: every way
// reads it in one pass, whatever its length.
TEST_F(Replay_Ways, A_Log_Through_A_Pipe_Replays_Every_Way) {
    const std::string log = Make_Log(3000, 17);
    ASSERT_GT(log.size(), 64u << 10); // far more than two of the smallest chunks
    const Expected e = Expect(log, routes, names);
    ASSERT_EQ(e.Result.Malformed_Line, 0u);
    ASSERT_GT(e.Result.Direction[1].Crossed, 10u);
    for (const Way& way : ways) {
        SCOPED_TRACE(way.Name);
        int fds[2];
        ASSERT_TRUE(Make_Pipe(fds));
        const File_Ptr in(fdopen(fds[0], "rb"), std::fclose);
        ASSERT_NE(in, nullptr);
        // Written from another thread: the log is larger than the pipe holds.
        std::thread writer([&log, fd = fds[1]] { Write_All_And_Close(fd, log); });
        const File_Ptr out = Temp_File("");
        const Replay_Result r =
            Replay_Log(in.get(), out.get(), d0, d1, names[0], names[1], way.Options);
        // Whatever the replay left unread, so that the writer ends.
        char rest[4096];
        while (std::fread(rest, 1, sizeof rest, in.get()) > 0) {
        }
        writer.join();
        EXPECT_FALSE(r.Read_Error);
        EXPECT_EQ(Contents(out.get()), e.Out);
        Expect_Same(r, e);
    }
}

// A log that cannot be read past some byte (a bad spot on the disk): the
// whole lines before it are replayed, as one pass reading up to there would,
// and the replay says it could not read the rest. Threads read by position,
// each its own chunks, so the spot falls in every place of a chunk.
TEST_F(Replay_Ways, A_Read_Failure_Keeps_The_Whole_Lines_Before_It) {
    const std::string log = Make_Log(3000, 18);
    const Replay_Options threads = {.Threads = 2, .Chunk_Size = 4096};
    ASSERT_GT(log.size(), 16u * threads.Chunk_Size);
    for (const size_t bad : {size_t{0}, size_t{1}, size_t{4095}, size_t{4096}, size_t{4097},
                             log.size() / 2, log.size() / 2 + 3, log.size() - 1}) {
        SCOPED_TRACE("unreadable from byte " + std::to_string(bad));
        const size_t whole = log.rfind('\n', bad == 0 ? 0 : bad - 1);
        const std::string before =
            bad == 0 || whole == std::string::npos ? "" : log.substr(0, whole + 1);
        const Expected e = Expect(before, routes, names);
        ASSERT_EQ(e.Result.Malformed_Line, 0u);
        const File_Ptr in = Temp_File(log);
        const File_Ptr out = Temp_File("");
        const uint64_t old = Set_Unreadable_From(bad);
        const Replay_Result r =
            Replay_Log(in.get(), out.get(), d0, d1, names[0], names[1], threads);
        Set_Unreadable_From(old);
        EXPECT_TRUE(r.Read_Error);
        EXPECT_EQ(Contents(out.get()), e.Out);
        Replay_Result counts = r;
        counts.Read_Error = false;
        Expect_Same(counts, e);
    }
}

// Which 29-bit identifiers are counted one by one depends on the order they
// come in: threads must count them in the log's order. Past 65536 distinct
// dropped ones, only those seen before are counted.
TEST_F(Replay_Ways, The_Bound_Of_Distinct_Drops_Falls_As_In_One_Pass) {
    std::string log;
    const auto add = [&](uint32_t id, int times) {
        for (int n = 0; n < times; ++n) {
            char line[64];
            std::snprintf(line, sizeof line, "(1.%d) can0 %08X#\n", n, id);
            log += line;
        }
    };
    // None of these is listed by device 0 (positive): all are dropped.
    const uint32_t early = 0x1ABCDEF, late = 0x1ABCDF0, first = 0x100100;
    add(early, 10);
    for (uint32_t i = 0; i < 70000; ++i)
        add(first + i, 1);
    // Past the bound: late is never counted, the others were seen before it.
    add(late, 50);
    add(early, 50);
    for (uint32_t i = 5; i < 10; ++i)
        add(first + i, 40);
    for (const Way& way : ways) {
        SCOPED_TRACE(way.Name);
        Replay_Result r;
        Run(log, way.Options, r);
        const Replay_Direction& d = r.Direction[0];
        EXPECT_EQ(d.Dropped, 70000u + 110u + 200u);
        EXPECT_TRUE(d.Top_Approximate);
        const std::vector<std::pair<Can_Id, uint64_t>> top = {{{early, true}, 60},
                                                              {{first + 5, true}, 41},
                                                              {{first + 6, true}, 41},
                                                              {{first + 7, true}, 41},
                                                              {{first + 8, true}, 41}};
        EXPECT_EQ(d.Top_Dropped, top);
    }
}

} // namespace
