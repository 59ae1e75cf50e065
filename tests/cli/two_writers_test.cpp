// Two writers of one configuration at once: each waits for the other, so no
// row is lost without an error.
#include "core/cobid/CobID_File.h"
#include "core/platform/File_Lock.h"
#include "support/Project_Xml.h"
#include "support/Run_Cli.h"
#include "support/Test_Support.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <thread>

using ::testing::HasSubstr;

namespace {

const std::string Header =
    "CobID_Original,Type_CobID_Original,CobID_Modify,Type_CobID_Modify,Mnemonic\r\n";

std::vector<std::string> Used_Originals(const CobID_Table& table) {
    std::vector<std::string> ids;
    for (const CobID_Row& row : table.Rows)
        if (Is_Used_Row(row))
            ids.push_back(row[CobID_Original]);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// 200 runs of two imports started together, each of one row of its own:
// every "rows added" is a row in the file, and any import without its row
// failed saying so.
void Race_Imports(const std::string& direction_a, const std::string& direction_b) {
    Temp_Dir dir, files;
    const std::string project = dir / "P";
    Write_Test_File(files / "a.csv", Header + "0x101,2.0A 11bits,0x101,2.0A 11bits,a\r\n");
    Write_Test_File(files / "b.csv", Header + "0x202,2.0A 11bits,0x202,2.0A 11bits,b\r\n");
    int lost = 0;
    for (int run = 0; run < 200; ++run) {
        Write_Test_File(project + "/CobID_Access.xml", CobID_Xml("", ""));
        Cli_Result a, b;
        std::thread first([&] {
            a = Run_Tessavo_Cli({"import", project, files / "a.csv", "--direction", direction_a});
        });
        b = Run_Tessavo_Cli({"import", project, files / "b.csv", "--direction", direction_b});
        first.join();
        CobID_Data data;
        Read_CobID_File(project + "/CobID_Access.xml", project + "/ParGen.xml", data);
        std::vector<std::string> expected_0, expected_1;
        for (const auto& [r, id, direction] :
             {std::tuple{&a, "0x101", direction_a}, std::tuple{&b, "0x202", direction_b}}) {
            if (r->Exit_Code == 0)
                (direction == "0" ? expected_0 : expected_1).push_back(id);
            else if (r->Exit_Code != 2 ||
                     r->Err.find("Cannot change the configuration " + project) == std::string::npos)
                ADD_FAILURE() << "run " << run << ": " << r->Exit_Code << " " << r->Out << r->Err;
        }
        if (Used_Originals(data.Device0_to_Device1) != expected_0 ||
            Used_Originals(data.Device1_to_Device0) != expected_1)
            ++lost;
    }
    EXPECT_EQ(lost, 0) << "runs where a reported row is missing or an unreported one is there";
}

TEST(Two_Writers, Imports_Into_One_Direction_Lose_No_Row) {
    Race_Imports("0", "0");
}

TEST(Two_Writers, Imports_Into_Both_Directions_Lose_No_Row) {
    Race_Imports("0", "1");
}

// A writer that holds the configuration too long makes the next one give up
// after its wait, naming the configuration, with nothing written; a reader
// does not wait.
TEST(Two_Writers, A_Held_Configuration_Is_Refused_After_The_Wait) {
    Temp_Dir dir, files;
    Write_Test_File(files / "a.csv", Header + "0x101,2.0A 11bits,0x101,2.0A 11bits,a\r\n");
    Write_Test_File(dir / "CobID_Access.xml", CobID_Xml("", ""));
    const std::string before = Read_Test_File(dir / "CobID_Access.xml");
    Folder_Lock held;
    ASSERT_FALSE(held.Lock(dir.Path(), std::chrono::milliseconds(0)));
    const std::vector<std::vector<std::string>> writers{
        {"import", dir.Path(), files / "a.csv", "--direction", "0"},
        {"build", dir.Path()},
    };
    for (const auto& call : writers) {
        SCOPED_TRACE(call[0]);
        const auto start = std::chrono::steady_clock::now();
        const Cli_Result r = Run_Tessavo_Cli(call);
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        EXPECT_EQ(r.Exit_Code, 2);
        EXPECT_EQ(r.Out, "");
        EXPECT_THAT(r.Err, HasSubstr("Cannot change the configuration " + dir.Path() +
                                     ": another program has been changing it for 5 s"));
    }
    EXPECT_EQ(Read_Test_File(dir / "CobID_Access.xml"), before);
    // Nothing written: only the lock's own file where the system locks files alone.
    std::vector<std::string> kept{"CobID_Access.xml"};
    if (!Folder_Lock_File().empty())
        kept.insert(kept.begin(), Folder_Lock_File());
    EXPECT_EQ(List_Folder(dir.Path()), kept);
    const Cli_Result shown = Run_Tessavo_Cli({"export", dir.Path(), "--direction", "0"});
    EXPECT_EQ(shown.Exit_Code, 0);
    EXPECT_EQ(shown.Out, Header);
}

} // namespace
