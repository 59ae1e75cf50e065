// What a candump line is, one table for every reader of logs: each line goes
// to the table import and to the replay, which must both take it as a frame
// (with the same identifier and kind), skip it, or refuse it.
#include "core/image/Image_Decode.h"
#include "core/image/Image_Layout.h"
#include "core/table/Log_Reader.h"
#include "core/twin/Log_Replay.h"
#include "support/Stdio_File.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

enum Verdict { Frame, Skipped, Refused };

struct Case {
    std::string Line;
    Verdict Expect;
    std::string Id = "";      // of a frame, as candump writes it
    std::string Payload = ""; // of a frame, as the replay writes it
    std::string Iface = "can0";
};

std::string Hex(size_t digits) {
    std::string s;
    for (size_t i = 0; i < digits; ++i)
        s += "0123456789abcdefABCDEF"[i % 22];
    return s;
}

const std::string Iface_40(40, 'i'), Iface_64(64, 'j'), Iface_65(65, 'k');
// "(1.5) can0 123#00" and blanks up to the bound.
const std::string At_Bound = "(1.5) can0 123#00" + std::string(Candump_Line_Max - 17, ' ');

const Case cases[] = {
    // Classic frames: 3 or 8 digits, up to 8 bytes in either case.
    {"(1436509052.249713) can0 123#DEADBEEF", Frame, "123", "#DEADBEEF"},
    {"(0.000001) can0 00000123#", Frame, "00000123", "#"},
    {"(1.5) can0 7FF#", Frame, "7FF", "#"},
    {"(1.5) can0 1FFFFFFF#01", Frame, "1FFFFFFF", "#01"},
    {"(1.5) can0 0000001a#ab", Frame, "0000001A", "#ab"},
    {"(1.5) can0 123#0011223344556677", Frame, "123", "#0011223344556677"},
    {"(1.5) can0 800#00", Refused},
    {"(1.5) can0 40000000#00", Refused},
    {"(1.5) can0 123#001122334455667788", Refused}, // 9 bytes
    {"(1.5) can0 123#ABC", Refused},                // half a byte
    {"(1.5) can0 12#00", Refused},
    {"(1.5) can0 1234#00", Refused},
    {"(1.5) can0 12G#00", Refused},
    {"(1.5) can0 123", Refused},
    {"(1.5) can0 123 #00", Refused},
    {"(1.5) can0 123#00zz", Refused},
    // The length code after 8 bytes, for a length code above 8.
    {"(1.5) can0 123#1122334455667788_9", Frame, "123", "#1122334455667788_9"},
    {"(1.5) can0 12345678#1122334455667788_F", Frame, "12345678", "#1122334455667788_F"},
    {"(1.5) can0 123#1122334455667788_a", Frame, "123", "#1122334455667788_a"},
    {"(1.5) can0 123#1122334455667788_8", Refused},
    {"(1.5) can0 123#1122334455667788_G", Refused},
    {"(1.5) can0 123#1122334455667788_", Refused},
    {"(1.5) can0 123#1122334455667788_9A", Refused},
    {"(1.5) can0 123#11223344556677_9", Refused}, // 7 bytes
    // Remote frames, with or without a length code.
    {"(1.5) can0 123#R", Frame, "123", "#R"},
    {"(1.5) can0 123#R8", Frame, "123", "#R8"},
    {"(1.000000) can0 123#R9", Frame, "123", "#R9"},
    {"(1.5) can0 123#RF", Frame, "123", "#RF"},
    {"(1.5) can0 123#RG", Refused},
    {"(1.5) can0 123#R11", Refused},
    // CAN FD: a flags digit, then up to 64 bytes.
    {"(1.5) can0 123##1", Frame, "123", "##1"},
    {"(1.5) can0 123##3AABB", Frame, "123", "##3AABB"},
    {"(1.5) can0 123##1" + Hex(66), Frame, "123", "##1" + Hex(66)}, // 33 bytes
    {"(1.5) can0 123##1" + Hex(128), Frame, "123", "##1" + Hex(128)},
    {"(1.5) can0 123##1" + Hex(130), Refused}, // 65 bytes
    {"(1.5) can0 123##0ABC", Refused},
    {"(1.5) can0 123##", Refused},
    {"(1.5) can0 123##G", Refused},
    // Blanks: leading, doubled, tabs, trailing, a carriage return.
    {" (1.000000) can0 123#11", Frame, "123", "#11"},
    {"\t(1.5) can0 123#11", Frame, "123", "#11"},
    {"(1.5)  can0 123#00", Frame, "123", "#00"},
    {"(1.5) can0   123#00", Frame, "123", "#00"},
    {"(1.5)\tcan0\t123#00", Frame, "123", "#00"},
    {"(1.5) can0 123#00 ", Frame, "123", "#00"},
    {"(1.5) can0 123#00\r", Frame, "123", "#00"},
    {"(1.5) can0 123#00 \t \r", Frame, "123", "#00"},
    {"(1.5) can0 123#00\r\r", Frame, "123", "#00"},
    {"(1.5) can0 123#00\rx", Refused},
    // A direction mark after the frame, nothing else.
    {"(1.5) can0 123#00 T", Frame, "123", "#00"},
    {"(1.5) can0 123#R2 R ", Frame, "123", "#R2"},
    {"(1.5) can0 123#00 X", Refused},
    {"(1.5) can0 123#00 TR", Refused},
    {"(1.5) can0 123#00 T T", Refused},
    // The time stamp.
    {"(.5) can0 123#00", Refused},
    {"(1.) can0 123#00", Refused},
    {"(1) can0 123#00", Refused},
    {"(1.5 can0 123#00", Refused},
    {"1.5 can0 123#00", Refused},
    {"(1.5)can0 123#00", Refused},
    {"(1x5) can0 123#00", Refused},
    // The interface: up to 64 bytes, no control character.
    {"(1.5) abcdefghijklmnop 123#00", Frame, "123", "#00", "abcdefghijklmnop"},
    {"(1.5) " + Iface_40 + " 123#00", Frame, "123", "#00", Iface_40},
    {"(1.5) " + Iface_64 + " 123#00", Frame, "123", "#00", Iface_64},
    {"(1.5) " + Iface_65 + " 123#00", Refused},
    {"(1.5) ca\x01n0 123#00", Refused},
    {"(1.5) can0", Refused},
    {"(1.5) can0 ", Refused},
    // Error frames carry a flag in place of an identifier: no frame on the bus.
    {"(1.000000) can0 20000080#0000000000000000", Skipped},
    {"(1.5) can0 3FFFFFFF#", Skipped},
    {"(1.5) can0 20000004#0", Refused},
    {"(1.5) can0 20000004##100", Skipped},
    // Blank lines.
    {"", Skipped},
    {" \t ", Skipped},
    {"\r", Skipped},
    // The line's bound, exactly and one past it.
    {At_Bound, Frame, "123", "#00"},
    {At_Bound + " ", Refused},
    {"(" + std::string(Candump_Line_Max - 14, '1') + ".5) can0 123#", Frame, "123", "#"},
    {"(" + std::string(Candump_Line_Max - 13, '1') + ".5) can0 123#", Refused},
};

Verdict Import(const Case& c, std::string& id, std::string& kind) {
    std::istringstream in(c.Line + "\n");
    try {
        const Imported_Rows rows = Read_Log_Rows(in, Log_Format::Candump);
        if (rows.Rows.empty())
            return Skipped;
        EXPECT_EQ(rows.Rows.size(), 1u);
        id = rows.Rows[0][CobID_Original];
        kind = rows.Rows[0][Type_CobID_Original];
        return Frame;
    } catch (const Table_Read_Error& e) {
        EXPECT_EQ(e.Line, 1);
        return Refused;
    }
}

// Through a pair that lets every frame cross.
Verdict Replay(const Case& c, std::string& written) {
    const Image_Route open(Decode_Device_Image(Compose_Device_Image({}, {})));
    const File_Ptr in = Temp_File(c.Line + "\n");
    const File_Ptr out = Temp_File("");
    const Replay_Result r = Replay_Log(in.get(), out.get(), open, open, c.Iface, "out");
    written = Contents(out.get());
    EXPECT_EQ(r.Lines, 1u);
    if (r.Malformed_Line)
        return Refused;
    if (r.Skipped)
        return Skipped;
    EXPECT_EQ(r.Direction[0].Crossed, 1u);
    return Frame;
}

TEST(Candump_Verdicts, Import_And_Replay_Take_Skip_And_Refuse_The_Same_Lines) {
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.Line));
        std::string id, kind, written;
        const Verdict imported = Import(c, id, kind);
        const Verdict replayed = Replay(c, written);
        EXPECT_EQ(imported, c.Expect);
        EXPECT_EQ(replayed, c.Expect);
        if (c.Expect != Frame) {
            EXPECT_EQ(written, "");
            continue;
        }
        const std::optional<Can_Id> expected = Parse_Candump_Id(c.Id);
        ASSERT_TRUE(expected);
        const CobID_Kind k = expected->Is_29_Bit ? CobID_Kind::Bits_29 : CobID_Kind::Bits_11;
        EXPECT_EQ(id, Identifier_Text(expected->Value, k));
        EXPECT_EQ(Kind_Of(kind), k);
        const std::string stamp =
            c.Line.substr(c.Line.find('('), c.Line.find(')') - c.Line.find('(') + 1);
        EXPECT_EQ(written, stamp + " out " + c.Id + c.Payload + "\n");
    }
}

} // namespace
