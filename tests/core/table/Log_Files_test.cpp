// The ASC and TRC logs of Log_Fixtures.h as files: read as the import reads
// them, and, where python-can is installed, read by its readers too.
#include "core/platform/Command_Line.h"
#include "core/platform/Program_Starter.h"
#include "core/table/Log_Line.h"
#include "core/table/Table_Import.h"
#include "support/Log_Fixtures.h"
#include "support/Test_Support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

namespace {

// Each frame of a log as "ID 29-bit FD", in the log's order.
std::string Frames_Of(const std::vector<Fixture_Frame>& frames) {
    // The kind comes from the length of the text: eight digits mean 29-bit, so 00000000 and 000
    // stay apart.
    std::string out;
    for (const Fixture_Frame& f : frames)
        out += f.Id + (f.Id.size() == 8 ? " 1" : " 0") + (f.Fd ? " 1\n" : " 0\n");
    return out;
}

std::string Read_Frames(const Log_Fixture& fixture) {
    // The format is found from the fixture's file name and must be a known one, as the result is
    // dereferenced at once. One reader takes the whole log, line by line.
    Log_Line_Reader reader(*Log_Format_Named(Import_Format_Of(fixture.Name)));
    std::vector<Fixture_Frame> frames;
    std::istringstream in(fixture.Text);
    for (std::string line; std::getline(in, line);) {
        const Candump_Line l = reader.Read(line);
        // A malformed line fails the test but the loop goes on, so later ones are reported too.
        // Lines that are neither frames nor malformed are passed over.
        EXPECT_NE(l.Verdict, Candump_Verdict::Malformed) << line << ": " << l.Reason;
        // candump writes CAN FD frames with ##, so the start of the payload tells them from
        // classic ones.
        if (l.Verdict == Candump_Verdict::Frame)
            frames.push_back({Candump_Id_Text(l.Frame.Id), l.Frame.Payload.substr(0, 2) == "##"});
    }
    return Frames_Of(frames);
}

TEST(Log_Files, Each_Layout_Gives_Its_Frames_And_Imports_One_Row_Per_Identifier) {
    const Temp_Dir dir;
    for (const Log_Fixture& fixture : Log_Fixtures()) {
        SCOPED_TRACE(fixture.Name);
        EXPECT_EQ(Read_Frames(fixture), Frames_Of(fixture.Frames));
        const std::string path = dir / fixture.Name;
        Write_Test_File(path, fixture.Text);
        const Imported_Rows rows = Read_Import_File(path, Import_Format_Of(path));
        // 11-bit first, each kind ascending, each once.
        std::map<std::pair<bool, std::string>, int> expected;
        // The map's key sorts false before true and then by text. The digits have a fixed width
        // within a kind, so text order is also numeric order.
        for (const Fixture_Frame& f : fixture.Frames)
            ++expected[{f.Id.size() == 8, f.Id}];
        ASSERT_EQ(rows.Rows.size(), expected.size());
        size_t i = 0;
        for (const auto& [key, count] : expected) {
            // Parsing the text gives the number and the kind, from which Identifier_Text makes the
            // spelling used in the table.
            const Can_Id id = *Parse_Candump_Id(key.second);
            const CobID_Kind kind = id.Is_29_Bit ? CobID_Kind::Bits_29 : CobID_Kind::Bits_11;
            EXPECT_EQ(rows.Rows[i][CobID_Original], Identifier_Text(id.Value, kind));
            EXPECT_EQ(Kind_Of(rows.Rows[i][Type_CobID_Original]), kind);
            EXPECT_EQ(rows.Rows[i][Mnemonic], "seen " + std::to_string(count) + " times");
            ++i;
        }
    }
}

TEST(Log_Files, A_Channel_Keeps_Only_Its_Frames) {
    const Temp_Dir dir;
    // The first fixture has to be an ASC log with a channel 2, as format and channel are given by
    // hand below.
    const Log_Fixture& asc = Log_Fixtures().at(0);
    Write_Test_File(dir / asc.Name, asc.Text);
    const Imported_Rows rows = Read_Import_File(dir / asc.Name, "asc", "2");
    ASSERT_EQ(rows.Rows.size(), 4u);
    EXPECT_EQ(rows.Rows[0][CobID_Original], "0x101");
    // The 29-bit identifier 0 follows 0x101 because the kind is sorted first; its eight digits
    // keep it apart from an 11-bit 0x000.
    EXPECT_EQ(rows.Rows[1][CobID_Original], "0x00000000");
    EXPECT_EQ(rows.Rows[2][CobID_Original], "0x0CF00400");
    EXPECT_EQ(rows.Rows[3][CobID_Original], "0x18DAF110");
}

// python-can's readers, frame by frame: "ID 29-bit FD", error frames left out.
constexpr const char* Python_Reader = R"(
import sys
try:
    import can
except ImportError:
    sys.exit(3)
reader = can.ASCReader if sys.argv[1].endswith(".asc") else can.TRCReader
with open(sys.argv[2], "w") as out:
    for m in reader(sys.argv[1]):
        if not m.is_error_frame:
            out.write("%0*X %d %d\n" % (8 if m.is_extended_id else 3, m.arbitration_id,
                                         m.is_extended_id, m.is_fd))
)";

#ifndef _WIN32 // python-can is a Linux program here
TEST(Log_Files, Python_Can_Reads_The_Same_Identifiers_And_Kinds) {
    const Temp_Dir dir;
    for (const Log_Fixture& fixture : Log_Fixtures()) {
        if (!fixture.Python_Reads)
            continue;
        SCOPED_TRACE(fixture.Name);
        // The log keeps its own name since the script picks its reader by the ending .asc.
        const std::string log = dir / fixture.Name, out = dir / (fixture.Name + ".python");
        Write_Test_File(log, fixture.Text);
        std::unique_ptr<Started_Program> python;
        // If the interpreter can't be started, the test is skipped as a whole, along with the
        // fixtures still to come.
        try {
            python = Posix_Program_Starter().Start("/usr/bin/python3",
                                                   Join_Arguments({"-c", Python_Reader, log, out}));
        } catch (const Start_Error&) {
            GTEST_SKIP() << "no /usr/bin/python3 (Debian package python3-can)";
        }
        while (!python->Has_Ended())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // How is checked along with Value, since 3 means a failed import of can only when the
        // script itself exited with it.
        const Program_End end = python->End();
        if (end.How == Program_End::Kind::Exited && end.Value == 3)
            GTEST_SKIP() << "no python-can for /usr/bin/python3 (Debian package python3-can)";
        ASSERT_EQ(end.How, Program_End::Kind::Exited);
        ASSERT_EQ(end.Value, 0);
        // The script writes one line per frame in the form of Frames_Of, so its output compares
        // directly with our reader's text and the fixture's.
        EXPECT_EQ(Read_Test_File(out), Read_Frames(fixture));
        EXPECT_EQ(Read_Test_File(out), Frames_Of(fixture.Frames));
    }
}
#endif

} // namespace
