// What an ASC and a TRC line is, one table a format: each line, after the
// header lines before it, goes to the line reader, the table import and the
// replay, which must all take it as the same frame, skip it, or refuse it.
#include "core/image/Image_Decode.h"
#include "core/table/Log_Reader.h"
#include "core/twin/Log_Replay.h"
#include "support/Stdio_File.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace {

// The three outcomes to which the line reader, the import and the replay are each reduced, so that
// one expected value serves all of them. It is unscoped so that the tables can use the bare names.
enum Verdict { Frame, Skipped, Refused };

// One row of a table. Id, Payload and Stamp are compared only for a frame, so rows that are
// skipped or refused stop after Expect. Channel counts for every row, because the replay is told
// which channel to listen to whatever the verdict.
struct Case {
    std::string Header; // lines before the line, each ended by a line feed
    std::string Line;
    Verdict Expect;
    std::string Id = "";      // of a frame, as candump writes it (3 digits: 11-bit)
    std::string Payload = ""; // as candump writes it
    // With its parentheses, and with as many digits as the log gave. An ASC time is in seconds, so
    // 0.5 stays (0.5). A TRC time is in milliseconds and has its point moved three places: 1059.9
    // becomes (1.0599) and 1.0 becomes (0.0010).
    std::string Stamp = "";
    std::string Channel = "1";
};

// n bytes 00 01 02 ..., as the log writes them and as candump does.
std::string Bytes(size_t n) {
    std::string s;
    // Room for a blank, two hex digits and the terminating zero. That is enough while i stays
    // below 256; the longest run used here is 65 bytes.
    char b[4];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(b, sizeof b, " %02X", static_cast<unsigned>(i));
        s += b;
    }
    return s;
}
// The same bytes as Bytes(n) without the blanks, so a row's line and its expected payload come
// from one sequence: for n = 2, " 00 01" in the log and "0001" in candump's form.
std::string Hex(size_t n) {
    std::string s = Bytes(n), out;
    for (const char c : s)
        if (c != ' ')
            out += c;
    return out;
}
// Blanks at the end change a line's length but not its fields. The size must not be below the
// line's own length, since the subtraction is unsigned and would wrap to a huge count.
std::string Padded(const std::string& line, size_t size) {
    return line + std::string(size - line.size(), ' ');
}

// These constants must stay above the tables. Objects at namespace scope in one file are built
// from top to bottom, and the tables copy these strings while they are being built.
const std::string Hex_Base = "base hex  timestamps absolute\nBegin Triggerblock Tue Jan 5 2027\n";
const std::string Dec_Base = "base dec  timestamps relative\n";
const std::string V11 = ";$FILEVERSION=1.1\n", V12 = ";$FILEVERSION=1.2\n",
                  V13 = ";$FILEVERSION=1.3\n", V20 = ";$FILEVERSION=2.0\n",
                  V21 = ";$FILEVERSION=2.1\n;$COLUMNS=N,O,T,B,I,d,R,L,D\n";
// Exactly Text_Log_Line_Max characters, still taken as a frame. The tables add one more blank to
// the same line to get the shortest one that must be refused for its length alone.
const std::string Classic_At_Bound = Padded("0.5 1 123 Rx d 1 AA", Text_Log_Line_Max);
const std::string Trc_At_Bound = Padded("1) 2 Rx 0123 1 AA", Text_Log_Line_Max);

// In a classic line the digit after "d" is the length code: F with eight bytes keeps the code as
// "_F" in the payload. In a CANFD line the two digits after the identifier or name become bits 0
// and 1 of the digit after "##", so "1 0" gives ##1 and "0 1" gives ##2. Then come the length code
// and the byte count, which must agree: d with 32, f with 64. The flags decide between FD and
// classic: 1000 and 3000 both have the EDL bit, while flags of 0 give a classic "#" frame.
const Case Asc_Cases[] = {
    // Classic frames: an "x" makes an identifier 29-bit, whatever its value.
    {Hex_Base,
     "   0.001000 1  123             Rx   d 8 01 02 03 04 05 06 07 08  Length = 0 BitCount = 0",
     Frame, "123", "#0102030405060708", "(0.001000)"},
    {Hex_Base, "0.5 1 7FFx Rx d 2 aa bb", Frame, "000007FF", "#AABB", "(0.5)"},
    {Hex_Base, "0.5 1 0x Rx d 0", Frame, "00000000", "#", "(0.5)"},
    {Hex_Base, "0.5 2 CF00400x Tx d 8 FF FF FF 68 13 FF FF FF", Frame, "0CF00400",
     "#FFFFFF6813FFFFFF", "(0.5)", "2"},
    {Hex_Base, "0.5 1 1FFFFFFFx Rx d 1 01", Frame, "1FFFFFFF", "#01", "(0.5)"},
    {Hex_Base, "0.5\t12\t7FF\tTx\td\t0", Frame, "7FF", "#", "(0.5)", "12"},
    {Hex_Base, "0.5 1 123 Rx d F 01 02 03 04 05 06 07 08", Frame, "123", "#0102030405060708_F",
     "(0.5)"},
    {Hex_Base, "0.5 1 123 Rx r", Frame, "123", "#R", "(0.5)"},
    {Hex_Base, "0.5 1 123 Rx r 4", Frame, "123", "#R4", "(0.5)"},
    {Hex_Base, "0.5 1 123 Rx d 1 AA\r", Frame, "123", "#AA", "(0.5)"},
    {Hex_Base, "0.5 1 800 Rx d 0", Refused},
    {Hex_Base, "0.5 1 20000000x Rx d 0", Refused},
    {Hex_Base, "0.5 1 123456789x Rx d 0", Refused},
    {Hex_Base, "0.5 1 123 Rx d 8 01 02", Refused},
    {Hex_Base, "0.5 1 123 Rx d 2 01 1FF", Refused},
    {Hex_Base, "0.5 1 123 Rx d G", Refused},
    {Hex_Base, "0.5 1 123 Rx d", Refused},
    {Hex_Base, "0.5 1 123 Rx q 2 01 02", Refused},
    // Error frames and other events: no frame.
    {Hex_Base, "0.5 1 ErrorFrame", Skipped},
    {Hex_Base, "0.5 1 Statistic: D 3 R 0 XD 1 XR 0 E 1 O 0 B 0.05%", Skipped},
    {Hex_Base, "0.5 Start of measurement", Skipped},
    {Hex_Base, "0.5 CAN 1 Status:chip status error active", Skipped},
    {Hex_Base, "0.5 1 123 TxRq d 0", Skipped},
    {Hex_Base, "0.5 CANFD 1 Rx ErrorFrame 0 0 0 0", Skipped},
    // Header lines, comments, the end of the block; a record needs its time.
    {"", "date Tue Jan 5 05:45:00.000 am 2027", Skipped},
    {"", "internal events logged", Skipped},
    {"", "// version 13.0.0", Skipped},
    {Hex_Base, "// a comment among the records", Skipped},
    {Hex_Base, "End TriggerBlock", Skipped},
    {Hex_Base, "", Skipped},
    {"", "Something a tool wrote", Skipped},
    {Hex_Base, "Something a tool wrote", Refused},
    {Hex_Base, "1 1 123 Rx d 0", Refused},
    {"", "base oct", Refused},
    {"", "base hex timestamps sometimes", Refused},
    {"", "base hex timestamps absolute more", Refused},
    // Decimal identifiers and bytes.
    {Dec_Base, "0.5 1 291 Rx d 3 1 2 255", Frame, "123", "#0102FF", "(0.5)"},
    {Dec_Base, "0.5 1 2047x Tx d 1 16", Frame, "000007FF", "#10", "(0.5)"},
    {Dec_Base, "0.5 1 419364864x Rx d 0", Frame, "18FF0000", "#", "(0.5)"},
    {Dec_Base, "0.5 1 2048 Rx d 0", Refused},
    {Dec_Base, "0.5 1 1F Rx d 0", Refused},
    {Dec_Base, "0.5 1 291 Rx d 1 256", Refused},
    // CAN FD lines, with or without the message's name; the flags' EDL bit.
    {Hex_Base, "0.5 CANFD 1 Rx 1A0 1 0 d 32" + Bytes(32) + " 0 0 1000 0 0 0 0 0", Frame, "1A0",
     "##1" + Hex(32), "(0.5)"},
    {Hex_Base, "0.5 CANFD 2 Tx 18DAF110x Diag_Request 0 1 8 8" + Bytes(8) + " 0 0 1000 0", Frame,
     "18DAF110", "##2" + Hex(8), "(0.5)", "2"},
    {Hex_Base, "0.5 CANFD 1 Rx 123 0 0 f 64" + Bytes(64) + " 0 0 3000", Frame, "123",
     "##0" + Hex(64), "(0.5)"},
    {Hex_Base, "0.5 CANFD 1 Rx 123 0 0 2 2 AA BB 0 0 0 0", Frame, "123", "#AABB", "(0.5)"},
    {Hex_Base, "0.5 CANFD 1 Rx 123 0 0 4 0 0 0 10 0", Frame, "123", "#R4", "(0.5)"},
    {Hex_Base, "0.5 CANFD 1 Rx 123 1 0 9 12 00 01", Refused},
    {Hex_Base, "0.5 CANFD 1 Rx 123 1 2 1 1 00 0 0 1000", Refused},
    {Hex_Base, "0.5 CANFD 1 Rx 123 1 0 f 65" + Bytes(65), Refused},
    {Hex_Base, "0.5 CANFD 1 Rx 123 0 0 9 12" + Bytes(12) + " 0 0 0", Refused},
    {Hex_Base, "0.5 CANFD 1 Rx 800 1 0 1 1 00 0 0 1000", Refused},
    // The line's bound, exactly and one past it.
    {Hex_Base, Classic_At_Bound, Frame, "123", "#AA", "(0.5)"},
    {Hex_Base, Classic_At_Bound + " ", Refused},
};

// Four identifier digits mean 11-bit and eight mean 29-bit, so 0123 is expected as 123 but
// 000007FF keeps all its digits. From 2.0 on the record type gives the FD flags: FD is ##0, FB
// ##1, FE ##2 and BI ##3. Twelve bytes are announced as 12 where the column is a length (l), but
// as 9 where it is a length code (L), which is why the V21 row with code 9 and only eight bytes is
// refused.
const Case Trc_Cases[] = {
    // 1.1: the identifier's digits decide its kind.
    {V11, "     1)      1059.9  Rx         0123  8  01 02 03 04 05 06 07 08", Frame, "123",
     "#0102030405060708", "(1.0599)"},
    {V11, "2) 1060.1 Rx 0CF00400 8 FF FF FF 68 13 FF FF FF", Frame, "0CF00400", "#FFFFFF6813FFFFFF",
     "(1.0601)"},
    {V11, "4) 1062.5 Tx 000007FF 2 AA bb", Frame, "000007FF", "#AABB", "(1.0625)"},
    {V11, "5) 1063 Rx 0100 4 RTR", Frame, "100", "#R4", "(1.063)"},
    {V11, "6) 5 Rx 0100 0", Frame, "100", "#", "(0.005)"},
    {V11, "7) 5 Rx 0100 9 01 02 03 04 05 06 07 08", Frame, "100", "#0102030405060708_9", "(0.005)"},
    {V11, "3) 1061.0 Warng FFFFFFFF 4 00 00 00 08  BUSHEAVY", Skipped},
    {V11, "3) 1061.0 Error 00000001 4 00 00 00 08", Skipped},
    {V11, "8) 1.5 Rx 0123 8 01 02", Refused},
    {V11, "8) 1.5 Rx 0123 2 01 02 03", Refused},
    {V11, "8) 1.5 Rx 0123 2 01 2", Refused},
    {V11, "8) 1.5 Rx 123 0", Refused},
    {V11, "8) 1.5 Rx 00123 0", Refused},
    {V11, "8) 1.5 Rx 0800 0", Refused},
    {V11, "8) 1.5 Rx 20000000 0", Refused},
    {V11, "8 1.5 Rx 0123 0", Refused},
    {V11, "8) x Rx 0123 0", Refused},
    {V11, "8) 1.5 Rx 0123 4 RTR 00", Refused},
    {V11, "8) 1.5 Rx 0123", Refused},
    {V11, ";   Message Number", Skipped},
    {V11, "", Skipped},
    {"", "1) 1.0 Rx 0123 0", Refused}, // before the version line
    {"", ";$FILEVERSION=1.0", Refused},
    {"", ";$FILEVERSION=3.0", Refused},
    {"", ";$STARTTIME=46027.2395833333", Skipped},
    // 1.2 and 1.3: the bus, then a reserved column.
    {V12, "1) 1059.900 2 Rx 0123 1 AA", Frame, "123", "#AA", "(1.059900)", "2"},
    {V12, "1) 1059.900 Rx 0123 1 AA", Refused},
    {V13, "1) 1059.900 1 Rx 0123 - 1 AA", Frame, "123", "#AA", "(1.059900)"},
    {V13, "1) 1059.900 1 Rx 0123 1 AA", Refused},
    {V13, "1) 1059.900 1 Warng FFFFFFFF - 4 00 00 00 08 BUSHEAVY", Skipped},
    // 2.0: a record type and the data's length in bytes.
    {V20, "      1      1059.900 DT     0300 Rx 7  00 00 00 00 04 00 00", Frame, "300",
     "#00000000040000", "(1.059900)"},
    {V20, "2 1.0 FD 0500 Rx 12" + Bytes(12), Frame, "500", "##0" + Hex(12), "(0.0010)"},
    {V20, "3 1.0 FB 18EFC034 Tx 8" + Bytes(8), Frame, "18EFC034", "##1" + Hex(8), "(0.0010)"},
    {V20, "4 1.0 FE 0100 Rx 1 00", Frame, "100", "##200", "(0.0010)"},
    {V20, "4 1.0 BI 0100 Rx 0", Frame, "100", "##3", "(0.0010)"},
    {V20, "7 1.0 RR 0100 Rx 3", Frame, "100", "#R3", "(0.0010)"},
    {V20, "8 1.0 DT 0CF00400 Rx 8 FF FF FF 68 13 FF FF FF", Frame, "0CF00400", "#FFFFFF6813FFFFFF",
     "(0.0010)"},
    {V20, "8 1.0 DT 000007FF Rx 0", Frame, "000007FF", "#", "(0.0010)"},
    {V20, "5 1.0 ER Rx 04 00 02 00 00", Skipped},
    {V20, "6 1.0 ST Rx 00 00 00 08", Skipped},
    {V20, "6 1.0 EC Rx 02 02", Skipped},
    {V20, "6 1.0 EV User text", Skipped},
    {V20, "9 1.0 DT 0300 Rx 9" + Bytes(9), Refused},
    {V20, "9 1.0 FD 0300 Rx 65" + Bytes(65), Refused},
    {V20, "9 1.0 RR 0100 Rx 3 00", Refused},
    {V20, "10) 1.0 DT 0300 Rx 0", Refused},
    {V20, "11 1.0 DT 0300 Up 0", Refused},
    // 2.1: the bus, a reserved column and the length code.
    {V21, "      1      1059.900 DT 1      0300 Rx -  7    00 00 00 00 04 00 00", Frame, "300",
     "#00000000040000", "(1.059900)"},
    {V21, "2 1.0 FD 2 0500 Rx - 9" + Bytes(12), Frame, "500", "##0" + Hex(12), "(0.0010)", "2"},
    {V21, "2 1.0 BI 2 0500 Rx - 15" + Bytes(64), Frame, "500", "##3" + Hex(64), "(0.0010)", "2"},
    {V21, "3 1.0 DT 1 0CF00400 Tx - 8 FF FF FF 68 13 FF FF FF", Frame, "0CF00400",
     "#FFFFFF6813FFFFFF", "(0.0010)"},
    {V21, "4 1.0 RR 1 0100 Rx - 3", Frame, "100", "#R3", "(0.0010)"},
    {V21, "6 1.0 ER 1 Rx - 04 00 02 00 00", Skipped},
    {V21, "5 1.0 DT 1 0300 Rx - 16" + Bytes(8), Refused},
    {V21, "2 1.0 FD 2 0500 Rx - 9" + Bytes(8), Refused},
    {V21, "5 1.0 DT 17 0300 Rx - 0", Refused},
    // The columns named in the header.
    {";$FILEVERSION=2.1\n", "1 1.0 DT 3 0300 Rx - 1 AA", Frame, "300", "#AA", "(0.0010)", "3"},
    {";$FILEVERSION=2.1\n;$COLUMNS=N,O,T,I,d,l,D\n", "1 1.0 DT 0300 Rx 1 AA", Frame, "300", "#AA",
     "(0.0010)"},
    {";$FILEVERSION=2.1\n;$COLUMNS=O,I,T,L,D\n", "1.0 18EFC034 DT 1 AA", Frame, "18EFC034", "#AA",
     "(0.0010)"},
    {V21, ";$COLUMNS=N,O,T", Refused},
    {V21, ";$COLUMNS=N,O,T,I,I,l,D", Refused},
    {V21, ";$COLUMNS=N,O,T,I,l,L,D", Refused},
    {V21, ";$COLUMNS=N,O,T,I,X,l,D", Refused},
    {V21, ";$COLUMNS=NO,T,I,l,D", Refused},
    {V11, ";$COLUMNS=N,O,T,I,l,D", Refused},
    // The line's bound, exactly and one past it.
    {V11, Trc_At_Bound, Frame, "123", "#AA", "(0.002)"},
    {V11, Trc_At_Bound + " ", Refused},
};

// A half-open range over one table. The two tables differ in length and so in array type; a pair
// of pointers lets one loop walk both.
struct Format_Cases {
    Log_Format Format;
    const Case* Begin;
    const Case* End;
};

// Reads the case as a whole file and turns the outcome into a Verdict: no rows means skipped, a
// thrown Table_Read_Error means refused. The id and kind are filled only for a frame and otherwise
// keep what the caller put in.
Verdict Import(Log_Format format, const Case& c, std::string& id, std::string& kind) {
    std::istringstream in(c.Header + c.Line + "\n");
    try {
        const Imported_Rows rows = Read_Log_Rows(in, format);
        if (rows.Rows.empty())
            return Skipped;
        // A non-fatal check, because the fatal ASSERT macros can only be used in functions that
        // return void. The header lines must not give rows of their own.
        EXPECT_EQ(rows.Rows.size(), 1u);
        id = rows.Rows[0][CobID_Original];
        kind = rows.Rows[0][Type_CobID_Original];
        return Frame;
    } catch (const Table_Read_Error& e) {
        EXPECT_EQ(e.Line, static_cast<int>(std::count(c.Header.begin(), c.Header.end(), '\n')) + 1);
        return Refused;
    }
}

// Through a pair that lets every frame cross, the case's channel as segment 0.
Verdict Replay(Log_Format format, const Case& c, std::string& written) {
    // One route serves as both sides of the pair, so no filtering can hide a difference in how the
    // line was read.
    const Image_Route open(Decode_Device_Image(Compose_Device_Image({}, {})));
    const File_Ptr in = Temp_File(c.Header + c.Line + "\n");
    const File_Ptr out = Temp_File("");
    // "out" is the interface name that the replay writes into its output, and the test expects it
    // there between the time and the identifier.
    const Replay_Result r =
        Replay_Log(in.get(), out.get(), open, open, c.Channel, "out", {.Format = format});
    // Fetched before any return, so that the test can also check that a skipped or refused line
    // wrote nothing.
    written = Contents(out.get());
    if (r.Malformed_Line)
        return Refused;
    // A case holds at most one frame, so exactly one crossing is expected.
    if (r.Direction[0].Crossed == 1)
        return Frame;
    // What was neither refused nor carried across must be accounted for as skipped, header lines
    // included. Without this check a frame that was read but lost on the way would pass as
    // Skipped.
    EXPECT_EQ(r.Skipped, r.Lines);
    return Skipped;
}

// Feeds each case to the bare line reader, the import and the replay, and holds all three against
// the same expected verdict. For a frame it then compares identifier, kind, payload, time and the
// written line.
TEST(Log_Verdicts, The_Line_Reader_Import_And_Replay_Agree_On_Every_Line) {
    const Format_Cases formats[] = {
        {Log_Format::Asc, std::begin(Asc_Cases), std::end(Asc_Cases)},
        {Log_Format::Trc, std::begin(Trc_Cases), std::end(Trc_Cases)},
    };
    for (const Format_Cases& f : formats) {
        for (const Case* c = f.Begin; c != f.End; ++c) {
            // Names the failing case in each message. PrintToString quotes the text and escapes
            // tabs and line feeds, which would otherwise be invisible.
            SCOPED_TRACE(::testing::PrintToString(c->Header + c->Line));
            // A new reader for each case, because it carries the header's base, version and
            // columns from line to line. A shared one would let an earlier case's header decide a
            // case that has none, such as the TRC record before its version line.
            Log_Line_Reader reader(f.Format);
            // Hands over the header line by line without the line feeds. Each header line must end
            // in one: otherwise find gives npos, end + 1 wraps to 0 and the loop starts over.
            for (size_t start = 0; start < c->Header.size();) {
                const size_t end = c->Header.find('\n', start);
                // Fatal, since the verdict on the case's line means nothing after a refused
                // header.
                ASSERT_NE(reader.Read(c->Header.substr(start, end - start)).Verdict,
                          Candump_Verdict::Malformed);
                start = end + 1;
            }
            const Candump_Line line = reader.Read(c->Line);
            // Any verdict other than Frame and Skipped counts as refused.
            const Verdict read = line.Verdict == Candump_Verdict::Frame     ? Frame
                                 : line.Verdict == Candump_Verdict::Skipped ? Skipped
                                                                            : Refused;
            EXPECT_EQ(read, c->Expect);
            std::string id, kind, written;
            EXPECT_EQ(Import(f.Format, *c, id, kind), c->Expect);
            EXPECT_EQ(Replay(f.Format, *c, written), c->Expect);
            if (c->Expect != Frame) {
                // Holds for refused lines too: the replay must not have put out part of a line
                // before giving up.
                EXPECT_EQ(written, "");
                // A refusal must come with a reason to show to the user; a skipped line is not
                // asked for one.
                if (c->Expect == Refused) {
                    EXPECT_STRNE(line.Reason, "");
                }
                continue;
            }
            // The number of digits in the case's Id decides the kind here as well, so "7FF" and
            // "000007FF" are two different expectations with the same value.
            const std::optional<Can_Id> expected = Parse_Candump_Id(c->Id);
            // Fatal, because the lines below dereference the result.
            ASSERT_TRUE(expected);
            EXPECT_EQ(line.Frame.Id, *expected);
            EXPECT_EQ(line.Frame.Iface, c->Channel);
            EXPECT_EQ(line.Frame.Payload, c->Payload);
            EXPECT_EQ(line.Frame.Timestamp, c->Stamp);
            const CobID_Kind k = expected->Is_29_Bit ? CobID_Kind::Bits_29 : CobID_Kind::Bits_11;
            // The import hands out table text, so the expected identifier is put into the table's
            // form before comparing.
            EXPECT_EQ(id, Identifier_Text(expected->Value, k));
            EXPECT_EQ(Kind_Of(kind), k);
            // The payload brings its own "#", so the time 0.5, identifier 123 and byte AA must
            // give "(0.5) out 123#AA" and a line feed, with nothing before or after it.
            EXPECT_EQ(written, c->Stamp + " out " + c->Id + c->Payload + "\n");
        }
    }
}

} // namespace
