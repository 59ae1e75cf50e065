/*
 * Checks what a plant row says about one configuration folder and how a survey collects such rows
 * with several worker threads. The row tests build a folder, change one thing in it and read the
 * row again: addresses, image state, failure text and last update. The survey tests count what
 * reaches the callback, once for a full run and once for a run stopped after the first row.
 */
#include "core/plant/Plant_Row.h"
#include "core/plant/Plant_Survey.h"
#include "core/project/Projects.h"
#include "core/twin/Twin_Compile.h"

#include "support/Plant_Fixture.h"
#include "support/Project_Xml.h"
#include "support/Test_Support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>

namespace {

const Text_Table& Texts() {
    // Built on the first call and shared by the tests after that, so the returned reference stays
    // valid until the program ends.
    static const Text_Table texts = Default_Texts();
    return texts;
}

} // namespace

TEST(Plant_Row, A_Built_Configuration_Is_Current_With_Its_Checksums) {
    Temp_Dir dir;
    const Workspace ws = Make_Plant_Workspace(dir.Path(), 1, 40);
    const Plant_Row row = Read_Plant_Row(ws.Projects_Dir, "P000", Texts());
    EXPECT_TRUE(row.Readable);
    EXPECT_EQ(row.Failure, "");
    EXPECT_EQ(row.Devices[0].Address, "10.0.0.10");
    EXPECT_EQ(row.Devices[1].Address, "10.0.0.11");
    EXPECT_EQ(row.Devices[0].Bit_Rate, "250K");
    EXPECT_EQ(row.Devices[1].Bit_Rate, "500K");
    EXPECT_TRUE(row.Positive);
    EXPECT_EQ(row.Devices[0].Used_Rows, 40u);
    EXPECT_EQ(row.Devices[1].Used_Rows, 40u);
    EXPECT_TRUE(row.Images_Current());
    // Compiles the images afresh from the project folder, so the row's checksums are compared with
    // an independent result and not with numbers written into the test.
    const std::array<Compiled_Image, 2> images =
        Compile_Project_Images(Path_Join(ws.Projects_Dir, "P000"));
    for (size_t d = 0; d < 2; ++d) {
        EXPECT_EQ(row.Devices[d].Checksum, images[d].Checksum);
        EXPECT_GT(row.Devices[d].Built, 0);
        EXPECT_FALSE(row.Devices[d].Last.Known);
    }
}

// The images are left as built while ParGen.xml changes beneath them. The row shows the new
// address from the file, not the old one in the image, and marks the image as out of date.
TEST(Plant_Row, Changed_Files_Make_The_Images_Out_Of_Date) {
    Temp_Dir dir;
    const Workspace ws = Make_Plant_Workspace(dir.Path(), 1, 10);
    const std::string p = Path_Join(ws.Projects_Dir, "P000");
    General_Parameters gp = Plant_Parameters(0);
    gp.Eth[1].IP[3] = "12";
    Write_ParGen_File(Path_Join(p, "ParGen.xml"), gp);
    const Plant_Row row = Read_Plant_Row(ws.Projects_Dir, "P000", Texts());
    // Device 1's image carries its new address.
    EXPECT_EQ(row.Devices[1].Image, Image_State::Out_Of_Date);
    EXPECT_TRUE(row.Images_Out_Of_Date());
    EXPECT_EQ(row.Devices[1].Address, "10.0.0.12");
}

// A missing image is Not_Built and does not count as out of date. A file of the wrong size, here
// five bytes, is Out_Of_Date, and the state is kept per device: device 1 stays Not_Built.
TEST(Plant_Row, Images_Missing_Or_Of_Another_Size) {
    Temp_Dir dir;
    const Workspace ws = Make_Workspace(dir.Path());
    Make_Plant_Configuration(ws.Projects_Dir, "A", 0, 5, false);
    Plant_Row row = Read_Plant_Row(ws.Projects_Dir, "A", Texts());
    EXPECT_EQ(row.Devices[0].Image, Image_State::Not_Built);
    EXPECT_EQ(row.Devices[0].Built, 0);
    EXPECT_FALSE(row.Images_Out_Of_Date());
    Write_Test_File(Path_Join(ws.Projects_Dir, "A/bin/bank_D0.bin"), "short");
    row = Read_Plant_Row(ws.Projects_Dir, "A", Texts());
    EXPECT_EQ(row.Devices[0].Image, Image_State::Out_Of_Date);
    EXPECT_EQ(row.Devices[1].Image, Image_State::Not_Built);
}

// Two kinds of trouble are kept apart. An address part of 300 can be read but fails the checks, so
// Readable stays true and Failure has the check's text. XML that does not parse makes Readable
// false, and Failure then names the file.
TEST(Plant_Row, A_Failing_Or_Unreadable_Configuration_Says_Why) {
    Temp_Dir dir;
    const Workspace ws = Make_Workspace(dir.Path());
    Make_Plant_Configuration(ws.Projects_Dir, "Bad", 0, 5, false);
    General_Parameters gp = Plant_Parameters(0);
    gp.Eth[0].IP[0] = "300";
    Write_ParGen_File(Path_Join(ws.Projects_Dir, "Bad/ParGen.xml"), gp);
    Plant_Row row = Read_Plant_Row(ws.Projects_Dir, "Bad", Texts());
    EXPECT_TRUE(row.Readable);
    EXPECT_EQ(row.Failure,
              Project_Failure(Read_Project_Files(Path_Join(ws.Projects_Dir, "Bad")), Texts()));
    EXPECT_NE(row.Failure, "");

    Write_Test_File(Path_Join(ws.Projects_Dir, "Broken/CobID_Access.xml"), "<CobID_Access><");
    row = Read_Plant_Row(ws.Projects_Dir, "Broken", Texts());
    EXPECT_FALSE(row.Readable);
    EXPECT_NE(row.Failure.find("CobID_Access.xml"), std::string::npos) << row.Failure;
}

// The entry is added for device 1 alone, so device 0 must still show no known update.
TEST(Plant_Row, The_Last_Update_Of_Each_Device) {
    Temp_Dir dir;
    const Workspace ws = Make_Plant_Workspace(dir.Path(), 1, 1);
    const std::string p = Path_Join(ws.Projects_Dir, "P000");
    Append_Update_Entry(p, 1, {"2027-01-05T06:10:00+00:00", "10.0.0.11", "x", {}, "done", ""});
    const Plant_Row row = Read_Plant_Row(ws.Projects_Dir, "P000", Texts());
    EXPECT_FALSE(row.Devices[0].Last.Known);
    EXPECT_TRUE(row.Devices[1].Last.Known);
    EXPECT_EQ(row.Devices[1].Last.Result, "done");
}

TEST(Plant_Survey, Every_Row_Once_From_Many_Threads) {
    Temp_Dir dir;
    const Workspace ws = Make_Plant_Workspace(dir.Path(), 23, 3);
    const std::vector<std::string> names = Plant_Names(ws.Projects_Dir);
    ASSERT_EQ(names.size(), 23u);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    std::multiset<size_t> seen;
    std::set<std::thread::id> threads;
    // The callback changes two plain containers without a lock, so this test relies on
    // Survey_Plant never running it on two threads at once. Rows may arrive in any order; the
    // index i ties each one to its name.
    Survey_Plant(
        ws.Projects_Dir, names, Texts(),
        [&](size_t i, Plant_Row&& row) {
            EXPECT_EQ(row.Name, names[i]);
            seen.insert(i);
            threads.insert(std::this_thread::get_id());
        },
        {}, 4);
    // 23 entries in the multiset and 23 distinct ones together mean that no row was skipped or
    // delivered twice. The thread count is just an upper limit, since a fast worker may take the
    // work of others.
    EXPECT_EQ(seen.size(), 23u);
    EXPECT_EQ(std::set<size_t>(seen.begin(), seen.end()).size(), 23u);
    EXPECT_LE(threads.size(), 4u);
    // Unlike the callback order above, the rows returned by Read_Plant must follow the sorted
    // names.
    const std::vector<Plant_Row> rows = Read_Plant(ws.Projects_Dir, Texts());
    ASSERT_EQ(rows.size(), 23u);
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].Name, names[i]);
}

// With a single worker the outcome is fixed: the stop is requested during the first delivery, so
// the other five configurations must not be delivered. More workers could already have a row under
// way.
TEST(Plant_Survey, A_Stop_Ends_It_Early) {
    Temp_Dir dir;
    const Workspace ws = Make_Plant_Workspace(dir.Path(), 6, 1);
    std::stop_source stop;
    size_t delivered = 0;
    Survey_Plant(
        ws.Projects_Dir, Load_Existing_Configuration(ws.Projects_Dir), Texts(),
        [&](size_t, Plant_Row&&) {
            ++delivered;
            stop.request_stop();
        },
        stop.get_token(), 1);
    EXPECT_EQ(delivered, 1u);
}
