/*
 * Composes small device images, decodes them again and checks where each identifier goes: across,
 * rewritten or dropped. Upon that the replay is tested, which reads a candump log, sends each
 * frame through the route of the device on its side and writes what crosses under the other
 * interface's name. The fixture keeps one positive and one negative route for these tests and
 * takes a new output file for each run. The largest test changes log lines character by character
 * and compares output and counts with a separate reference.
 */
#include "support/Test_Support.h"

#include "core/image/Image_Decode.h"
#include "core/image/Image_Layout.h"
#include "core/twin/Image_Route.h"
#include "core/twin/Log_Replay.h"
#include "support/Replay_Reference.h"
#include "support/Stdio_File.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <memory>

using ::testing::HasSubstr;

namespace {

constexpr const char* A = "2.0A 11bits";
constexpr const char* B = "2.0B 29bits";

// One table row in the texts a user would type; both replacement fields may be empty when the
// filter only drops.
struct Row_Text {
    const char *original, *kind, *modify, *modify_kind;
};

// The rows as the compiler lays them out: encoded, then sorted stably.
Device_Image Make_Image(bool positive, std::initializer_list<Row_Text> rows) {
    std::vector<CobID_Pair> pairs;
    for (const Row_Text& r : rows)
        pairs.push_back({Encode_CobID(r.original, r.kind), Encode_CobID(r.modify, r.modify_kind)});
    // Puts 11-bit entries before 29-bit ones and equal originals side by side in the order they
    // were given. Without a stable sort the row to 0x555 could come ahead of the one to 0x456 and
    // win.
    Sort_CobID_Pairs(pairs);
    Device_Parameters p;
    p.Flags = positive ? Flag_Positive : 0;
    return Compose_Device_Image(p, pairs);
}

// 0x123 is listed twice; the row read first (to 0x456) must win.
const std::initializer_list<Row_Text> table = {
    {"0x123", A, "0x456", A},           {"1", B, "0x100", A},
    {"0x7FF", A, "0x1ABCDEF0", B},      {"0x123", A, "0x555", A},
    {"0x1FFFFFFF", B, "0x1FFFFFFF", B},
};

// The same image contents are asked in both modes, so a case names the mode along with the
// identifier.
struct Route_Case {
    const char* in;
    bool positive;
    const char* out; // nullptr: dropped
    bool rewritten;
};

const Route_Case route_cases[] = {
    {"123", true, "456", true},
    {"00000001", true, "100", true},
    {"7FF", true, "1ABCDEF0", true},
    {"1FFFFFFF", true, "1FFFFFFF", false}, // listed with itself: crosses as it is
    {"124", true, nullptr, false},
    {"00000123", true, nullptr, false}, // same value, other kind: not listed
    {"001", true, nullptr, false},      // 29-bit 1 is listed, 11-bit 1 not
    {"123", false, nullptr, false},
    {"00000001", false, nullptr, false},
    {"124", false, "124", false},
    {"00000123", false, "00000123", false},
    {"1FFFFFFE", false, "1FFFFFFE", false},
};

TEST(Image_Route, Routes_Listed_And_Unlisted_Identifiers_In_Both_Modes) {
    const Image_Route positive(Decode_Device_Image(Make_Image(true, table)));
    const Image_Route negative(Decode_Device_Image(Make_Image(false, table)));
    EXPECT_TRUE(positive.Positive());
    EXPECT_FALSE(negative.Positive());
    for (const Route_Case& c : route_cases) {
        SCOPED_TRACE(std::string(c.in) + (c.positive ? " positive" : " negative"));
        // The number of digits decides the kind: "001" is the 11-bit identifier 1, which is not
        // listed, and "00000001" the 29-bit one, which is.
        const Route_Result r = (c.positive ? positive : negative).Route(*Parse_Candump_Id(c.in));
        EXPECT_EQ(r.Crosses, c.out != nullptr);
        // The outgoing identifier is looked at only for frames that cross; a dropped one has none
        // to compare.
        if (c.out) {
            EXPECT_EQ(Candump_Id_Text(r.Out), c.out);
        }
        EXPECT_EQ(r.Rewritten, c.rewritten);
    }
}

TEST(Image_Route, First_Of_A_Duplicate_Wins_And_Is_Reported) {
    const Image_Route route(Decode_Device_Image(Make_Image(true, table)));
    const Route_Result r = route.Route({0x123, false});
    EXPECT_EQ(r.Out, (Can_Id{0x456, false}));
    // Counts the entries for this identifier, not the one that is used: 0x123 has two, the 29-bit
    // 1 has one.
    EXPECT_EQ(r.Listed, 2u);
    EXPECT_EQ(route.Route({1, true}).Listed, 1u);
    // Only 0x123 is repeated, so there is one record for the identifier and not one for each of
    // its rows.
    ASSERT_EQ(route.Duplicates().size(), 1u);
    EXPECT_EQ(route.Duplicates()[0].Original, (Can_Id{0x123, false}));
    EXPECT_EQ(route.Duplicates()[0].Listed, 2u);
    EXPECT_EQ(route.Duplicates()[0].First_Entry, 0u); // 11-bit entries sort first
}

TEST(Image_Route, Entries_Beyond_The_Count_Do_Not_Count) {
    Device_Image image = Make_Image(true, {{"0x10", A, "0x20", A}});
    // A second pair written into the tables while CobID_Count stays 1.
    const uint32_t orig = 0x11u << 18, mod = 0x21u << 18;
    // The offset of 4 skips the first entry, as each takes 32 bits. The lowest byte goes first:
    // 0x00440000 becomes 00 00 44 00.
    for (int i = 0; i < 4; ++i) {
        image[Original_Table_Offset + 4 + i] = static_cast<uint8_t>(orig >> (8 * i));
        image[Modify_Table_Offset + 4 + i] = static_cast<uint8_t>(mod >> (8 * i));
    }
    const Image_Route route(Decode_Device_Image(image));
    EXPECT_TRUE(route.Route({0x10, false}).Crosses);
    // In positive mode a listed identifier crosses, so 0x11 would get through if the lookup ran
    // past the single entry that the count allows.
    EXPECT_FALSE(route.Route({0x11, false}).Crosses);
}

TEST(Image_Route, Empty_Table_Drops_All_In_Positive_And_Passes_All_In_Negative) {
    for (const bool positive : {true, false}) {
        const Image_Route route(Decode_Device_Image(Make_Image(positive, {})));
        // Zero is asked in both kinds because it is a valid identifier, and with it the highest
        // 29-bit value.
        for (const Can_Id id : {Can_Id{0, false}, Can_Id{0, true}, Can_Id{0x1FFFFFFF, true}}) {
            const Route_Result r = route.Route(id);
            EXPECT_EQ(r.Crosses, !positive);
            EXPECT_FALSE(r.Rewritten);
        }
    }
}

// Exactly three or exactly eight hexadecimal digits are taken, in either letter case, and the
// value must fit its kind: 800 is past 11 bits and 20000000 past 29. For refused texts the value
// and kind in the table are not looked at.
TEST(Candump_Id, Reads_Only_What_Candump_Writes) {
    const struct {
        const char* text;
        bool ok;
        uint32_t value;
        bool is_29;
    } cases[] = {
        {"123", true, 0x123, false},     {"7FF", true, 0x7FF, false},
        {"7ff", true, 0x7FF, false},     {"000", true, 0, false},
        {"00000123", true, 0x123, true}, {"1FFFFFFF", true, 0x1FFFFFFF, true},
        {"800", false, 0, false},        {"20000000", false, 0, false},
        {"", false, 0, false},           {"12", false, 0, false},
        {"1234", false, 0, false},       {"0000000123", false, 0, false},
        {"0x1", false, 0, false},        {"12G", false, 0, false},
        {" 12", false, 0, false},        {"-12", false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Can_Id> id = Parse_Candump_Id(c.text);
        // Asserted, since the value is taken out of the optional below.
        ASSERT_EQ(id.has_value(), c.ok);
        if (c.ok) {
            EXPECT_EQ(*id, (Can_Id{c.value, c.is_29}));
        }
    }
    // Writing restores the full width with leading zeros and capital letters, so the kind can be
    // read back from the text.
    EXPECT_EQ(Candump_Id_Text({0x7F, false}), "07F");
    EXPECT_EQ(Candump_Id_Text({0xABC, true}), "00000ABC");
}

// Gives each test the same pair of routes and a way to replay a log held in a string. can0 is the
// side of device 0, can1 that of device 1.
class Replay : public ::testing::Test {
protected:
    // Opens a new output file at each call, so a test may run several logs without finding the
    // lines of an earlier one. The file is read back after the replay and its text kept in
    // `written`.
    Replay_Result Run(const std::string& log) {
        File_Ptr in = Temp_File(log);
        out = Temp_File("");
        const Replay_Result r = Replay_Log(in.get(), out.get(), d0, d1, "can0", "can1");
        written = Contents(out.get());
        return r;
    }
    // Device 0 lets only 123 (to 456), 00000001 (to 100) and 7FF (to 1ABCDEF0)
    // through; device 1 drops 200 and lets everything else cross.
    Image_Route d0{Decode_Device_Image(Make_Image(
        true, {{"0x123", A, "0x456", A}, {"1", B, "0x100", A}, {"0x7FF", A, "0x1ABCDEF0", B}}))};
    // Negative, so a listed identifier needs no replacement: the two empty texts are never used
    // for a frame that crosses.
    Image_Route d1{Decode_Device_Image(Make_Image(false, {{"0x200", A, "", ""}}))};
    File_Ptr out = Temp_File("");
    std::string written;
};

TEST_F(Replay, Rewrites_Forwards_Drops_And_Counts) {
    const Replay_Result r = Run("(1.000001) can0 123#11\n"
                                "(1.000002) can0 124#22\n"
                                "(1.000003) can1 200#R\n"
                                "(1.000004) can1 00000200##1AA\n"
                                "(1.000005) vcan9 123#00\n"
                                "(1.000006) can0 00000001#\n"
                                "(1.000007) can1 200#\r\n"
                                "(1.000008) can0 124#33"); // the last line without its end
    EXPECT_EQ(r.Malformed_Line, 0u);
    EXPECT_FALSE(r.Read_Error);
    // Time stamp and payload are carried over as they were; the interface name and, where the
    // route says so, the identifier are replaced.
    EXPECT_EQ(written, "(1.000001) can1 456#11\n"
                       "(1.000004) can0 00000200##1AA\n"
                       "(1.000006) can1 100#\n");
    EXPECT_EQ(r.Ignored, 1u);
    const Replay_Direction& a = r.Direction[0];
    EXPECT_EQ(a.Seen, 4u);
    EXPECT_EQ(a.Crossed, 2u);
    EXPECT_EQ(a.Dropped, 2u);
    EXPECT_EQ(a.Rewritten, 2u);
    ASSERT_EQ(a.Top_Dropped.size(), 1u);
    // One entry for 124 with its count of 2, the last line included although it has no line end.
    EXPECT_EQ(a.Top_Dropped[0], (std::pair<Can_Id, uint64_t>{{0x124, false}, 2}));
    const Replay_Direction& b = r.Direction[1];
    EXPECT_EQ(b.Seen, 3u);
    EXPECT_EQ(b.Crossed, 1u);
    EXPECT_EQ(b.Dropped, 2u);
    EXPECT_EQ(b.Rewritten, 0u);
}

// 29-bit identifiers are counted in a table that grows as they come: counts
// survive every growth, and past 65536 distinct ones new ones are not counted.
TEST_F(Replay, Top_Dropped_Counts_29_Bit_Identifiers_Through_Growth_And_The_Bound) {
    // Eight digits make each of these a 29-bit identifier. None of those used below is listed in
    // device 0's positive table, so each frame is dropped and counted.
    const auto line = [](uint32_t id) {
        char text[64];
        std::snprintf(text, sizeof text, "(2.0) can0 %08X#\n", id);
        return std::string(text);
    };
    // With 65530 others the last identifier is the 65536th, the last counted.
    for (const uint32_t others : {5000u, 65530u, 65531u, 70000u}) {
        SCOPED_TRACE(others);
        std::string log;
        // Heavy identifier k (1..5) k + 1 times before the others and 10 times after.
        for (uint32_t k = 1; k <= 5; ++k)
            for (uint32_t n = 0; n <= k; ++n)
                log += line(0x1000 + k);
        // Steps of 7 from 0x100000 stay far from the heavy identifiers at 0x1001 to 0x1005 and
        // from 0x1FFFFFFF, so the number of distinct ones is exactly others + 6.
        for (uint32_t i = 0; i < others; ++i)
            log += line(0x100000 + i * 7);
        for (uint32_t k = 1; k <= 5; ++k)
            for (int n = 0; n < 10; ++n)
                log += line(0x1000 + k);
        // First seen after the bound when there are 70000 others: never counted.
        for (int n = 0; n < 100; ++n)
            log += line(0x1FFFFFFF);
        const Replay_Result r = Run(log);
        ASSERT_EQ(r.Malformed_Line, 0u);
        const Replay_Direction& d = r.Direction[0];
        // The heavy ones come 2 + 3 + 4 + 5 + 6 = 20 times before the others and 5 * 10 = 50 times
        // after them. The total stays exact even when there are too many distinct identifiers to
        // count one by one.
        EXPECT_EQ(d.Dropped, 20u + 50u + others + 100u);
        // The five heavy ones and the others come first. With 65530 others they make 65535, and
        // 0x1FFFFFFF takes the last place; with 65531 the places are used up before it comes.
        const bool bounded = others + 5 >= 65536;
        EXPECT_EQ(d.Top_Approximate, bounded);
        ASSERT_EQ(d.Top_Dropped.size(), 5u);
        // Counted 100 times it leads the list; past the bound it must be missing, although it is
        // the most frequent of them.
        if (!bounded) {
            EXPECT_EQ(d.Top_Dropped[0], (std::pair<Can_Id, uint64_t>{{0x1FFFFFFF, true}, 100}));
        }
        // Identifier k is dropped k + 1 times early and 10 times late, so 0x1005 has 16. That sum
        // comes out only if the early counts survive each growth of the table. When 0x1FFFFFFF
        // holds the first place, only the four heaviest follow it.
        for (uint32_t k = 5, i = bounded ? 0 : 1; i < 5; --k, ++i)
            EXPECT_EQ(d.Top_Dropped[i], (std::pair<Can_Id, uint64_t>{{0x1000 + k, true}, k + 11}));
    }
}

TEST_F(Replay, Top_Dropped_Keeps_The_Five_Most_Often) {
    std::string log;
    // 10 distinct identifiers, identifier k dropped k times.
    for (int k = 1; k <= 10; ++k)
        for (int n = 0; n < k; ++n) {
            char line[64];
            // Three digits make these 11-bit identifiers, unlike those of the test before.
            std::snprintf(line, sizeof line, "(2.0) can0 %03X#\n", 0x300 + k);
            log += line;
        }
    const Replay_Result r = Run(log);
    ASSERT_EQ(r.Direction[0].Top_Dropped.size(), 5u);
    // The tenth identifier, 0x30A, was dropped 10 times and leads; the list goes down to 0x306
    // with 6.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(r.Direction[0].Top_Dropped[i].first, (Can_Id{0x30Au - i, false}));
        EXPECT_EQ(r.Direction[0].Top_Dropped[i].second, 10u - i);
    }
    EXPECT_FALSE(r.Direction[0].Top_Approximate);
}

TEST_F(Replay, Stops_At_A_Malformed_Line_After_The_Lines_Before) {
    const Replay_Result r = Run("(1.1) can0 123#11\n"
                                "(1.2) can1 300#22\n"
                                "(1.3) can0 123#1\n"
                                "(1.4) can0 123#33\n");
    EXPECT_EQ(r.Malformed_Line, 3u);
    EXPECT_EQ(written, "(1.1) can1 456#11\n(1.2) can0 300#22\n");
}

TEST_F(Replay, A_Line_Over_The_Bound_Is_Malformed_Even_Without_Its_End) {
    // 1 << 17 gives 131072 digits for the seconds alone, in a line whose form would otherwise be
    // right, so only its length can be the reason to refuse it.
    const std::string huge(1 << 17, '1');
    EXPECT_EQ(Run("(1.1) can0 123#11\n(" + huge + ".5) can0 123#\n").Malformed_Line, 2u);
    EXPECT_EQ(written, "(1.1) can1 456#11\n");
}

TEST_F(Replay, Skips_Blank_Lines_And_Error_Frames_And_Counts_Them) {
    const Replay_Result r = Run("(1.1) can0 123#11\n\n \t\r\n"
                                "(1.2) can0 20000080#0000000000000000\n(1.3) can0 123#22\n");
    EXPECT_EQ(r.Malformed_Line, 0u);
    // Five lines in all: two frames, an empty line, one of blanks with a carriage return, and an
    // error frame. The last three are the skipped ones, and none of them counts as seen.
    EXPECT_EQ(r.Lines, 5u);
    EXPECT_EQ(r.Skipped, 3u);
    EXPECT_EQ(r.Direction[0].Seen, 2u);
    EXPECT_EQ(written, "(1.1) can1 456#11\n(1.3) can1 456#22\n");
}

// Small changes to a line, at every place of it, must give what the line
// reader gives, in the output and the counts.
TEST_F(Replay, Agrees_With_The_Parser_On_Small_Changes_To_A_Line) {
    // The 40 digits bring the first padded line to 63 characters, 64 with its line end; the next
    // one is a character longer.
    const std::string pad(40, '7');
    const std::string bases[] = {
        "(1436509052.249713) can0 123#DEADBEEF",
        "(1.5) can1 00000001#0011223344556677",
        "(1.5) can0 7ff#R",
        "(1.5) can1 1FFFFFFF#R8",
        "(1.5) can0 00000123##1AABB",
        "(1.5) abcdefghijklmno 123#ab",
        "(1" + pad + ".5) can0 123#00112233",    // its end at the window's last byte
        "(1" + pad + ".55) can0 123#00112233",   // one past
        "(1" + pad + ".5) can1 00000200#001122", // a few past
    };
    // The characters the fields are told apart by, and some just outside the classes.
    const char replacements[] = {'#', ' ', '.', ')', 'R', '\r', '\n', 'g', '\x7F', '\x80'};
    // In the order of the replay's directions, device 0 first, so that the reference and the
    // replay share the same routes.
    const Image_Route* routes[2] = {&d0, &d1};
    const std::string names[2] = {"can0", "can1"};
    // Valid frames on both sides of the changed line. The first must be written whatever follows;
    // the second shows whether the replay went on or stopped at a malformed line.
    const std::string before = "(1.0) can0 123#01\n", after = "\n(9.0) can1 7FF#02\n";
    // Each position gets a deletion, an insertion and three of the replacements
    // in turn (a replay costs a few milliseconds here: all of them take too long).
    std::vector<std::string> lines;
    for (const std::string& base : bases) {
        lines.push_back(base);
        // Runs one place past the last character, because something can also be inserted at the
        // end; there is nothing there to delete or replace, so the rest is skipped. A line of n
        // characters gives 5n + 2 lines, 82 for the 16 of "(1.5) can0 7ff#R".
        for (size_t i = 0; i <= base.size(); ++i) {
            lines.push_back(base.substr(0, i) + (i % 2 ? '0' : '#') + base.substr(i));
            if (i == base.size())
                continue;
            lines.push_back(base.substr(0, i) + base.substr(i + 1));
            // Goes on in the list where the previous place stopped: place 0 takes replacements 0
            // to 2, place 1 takes 3 to 5, place 3 takes 9, 0 and 1. A line feed among them splits
            // the line in two, which changes the line numbers too.
            for (size_t k = 0; k < 3; ++k)
                lines.push_back(base.substr(0, i) +
                                replacements[(3 * i + k) % std::size(replacements)] +
                                base.substr(i + 1));
        }
    }
    for (const std::string& line : lines) {
        const std::string log = before + line + after;
        SCOPED_TRACE(::testing::PrintToString(log));
        // Worked out from the log text for each case, so no expected results are stored for the
        // changed lines.
        const Expected e = Expect(log, routes, names);
        const Replay_Result r = Run(log);
        EXPECT_EQ(written, e.Out);
        Expect_Same(r, e);
        // One case that differs says enough; thousands would drown it.
        ASSERT_FALSE(HasFailure());
    }
}

// Names of 16 characters and more are written whole on the other side.
TEST_F(Replay, Writes_Long_Interface_Names_Whole) {
    // 16 and 26 characters. The name is that of the receiving side, so it has to appear in the
    // output and not in the log.
    for (const std::string name : {"abcdefghijklmnop", "abcdefghijklmnopqrstuvwxyz"}) {
        SCOPED_TRACE(name);
        File_Ptr in = Temp_File("(1.5) can0 123#11\n(1.6) can0 7FF#R\n");
        const Replay_Result r = Replay_Log(in.get(), out.get(), d0, d1, "can0", name);
        EXPECT_EQ(r.Malformed_Line, 0u);
        // The remote frame keeps its payload text R while its identifier grows from three to eight
        // digits, so the written line is longer than the one read in both the name and the
        // identifier.
        EXPECT_EQ(Contents(out.get()),
                  "(1.5) " + name + " 456#11\n(1.6) " + name + " 1ABCDEF0#R\n");
        // This test calls the replay directly and not through Run, so it has to take a new file
        // itself; otherwise the second name would be compared with the lines of both.
        out = Temp_File("");
    }
}

} // namespace
