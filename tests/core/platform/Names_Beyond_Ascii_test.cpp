// Files whose names go beyond ASCII, in a folder that does too: the core's
// UTF-8 paths reach the system whole on every system (Windows takes UTF-16).
#include "core/base/UComon.h"
#include "core/platform/File_Lock.h"
#include "core/platform/File_Read.h"
#include "core/platform/File_System.h"
#include "core/platform/File_Write.h"
#include "support/Test_Support.h"

#include <gmock/gmock.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

// German, a double arrow, Greek and a letter beyond the basic plane.
const std::string Folder_Name = "Anlage \xC3\x9C"
                                "bersicht \xE2\x86\x94 \xCE\xA9";
// The first letter takes four bytes in UTF-8 and a pair of units in UTF-16, so a conversion that
// handles one unit at a time would break it.
const std::string File_Name = "\xF0\x9F\x9A\x8C Linie 7.xml";

class Names_Beyond_Ascii : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running in a folder that was not made.
    void SetUp() override { ASSERT_TRUE(Make_Folder(folder, Folder_Access::Shared)); }
    Temp_Dir dir;
    // Members are initialised in the order they are declared, so dir must stay above folder, and
    // folder above file.
    const std::string folder = dir / Folder_Name;
    const std::string file = Path_Join(folder, File_Name);
};

TEST_F(Names_Beyond_Ascii, Are_Written_Whole_Listed_And_Read_Back) {
    Write_File_Atomic(file, "first");
    // The second text is longer than the first, so a leftover or a cut at the old length would
    // show when it is read back.
    Write_File_Atomic(file, "second, longer");
    // Replaced in place: nothing else is left in the folder.
    EXPECT_EQ(List_Folder(folder), std::vector<std::string>{File_Name});
    EXPECT_EQ(Folder_Names(folder), std::vector<std::string>{File_Name});
    EXPECT_EQ(Folder_Names(dir.Path()), std::vector<std::string>{Folder_Name});
    EXPECT_EQ(Read_Whole_File(file), "second, longer");
    EXPECT_EQ(Read_Test_File(file), "second, longer");

    Read_File read;
    ASSERT_FALSE(read.Open(file));
    File_Info info;
    ASSERT_FALSE(read.Status(info));
    EXPECT_EQ(info.Kind, File_Kind::Regular);
    // "second, longer" is 14 bytes: two words of six, a comma and a blank.
    EXPECT_EQ(info.Size, 14u);
    char buf[32];
    size_t got = 0;
    ASSERT_FALSE(read.Read(buf, sizeof buf, got));
    EXPECT_EQ(std::string(buf, got), "second, longer");
    // Reading at the end is no error: the call succeeds and reports 0 bytes.
    ASSERT_FALSE(read.Read(buf, sizeof buf, got));
    EXPECT_EQ(got, 0u);

    // A stream opened by the same UTF-8 name must reach the same 14 bytes; the binary mode keeps
    // Windows from changing line ends.
    std::FILE* stream = Open_Stream(file, "rb");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(std::fread(buf, 1, sizeof buf, stream), 14u);
    std::fclose(stream);
}

TEST_F(Names_Beyond_Ascii, Tell_What_They_Are_And_Which_File_They_Name) {
    Write_File_Atomic(file, "12345");
    Write_File_Atomic(Path_Join(folder, "other"), "x");
    File_Info regular, same, other, sub;
    ASSERT_FALSE(File_Status(file, regular));
    EXPECT_EQ(regular.Kind, File_Kind::Regular);
    EXPECT_EQ(regular.Size, 5u);
    // 0200 is the owner's write bit, which a freshly written file has.
    EXPECT_NE(regular.Permissions & 0200, 0u);
    const int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    // Both times are nanoseconds since the epoch of the system clock, so 60 times 1000000000
    // allows a minute between the two clocks.
    EXPECT_LT(std::llabs(now - regular.Modified), int64_t{60} * 1000000000);
    // One file under two names is one identity; another file is another.
    ASSERT_FALSE(
        Link_Status(Path_Join(Path_Join(folder, ".."), Folder_Name + "/" + File_Name), same));
    ASSERT_FALSE(File_Status(Path_Join(folder, "other"), other));
    // Device and node together identify a file. The second path goes up through ".." and down
    // again, yet must give the same pair; for the other file the node is enough, as both lie in
    // one folder.
    EXPECT_EQ(same.Device, regular.Device);
    EXPECT_EQ(same.Node, regular.Node);
    EXPECT_NE(other.Node, regular.Node);
    ASSERT_FALSE(File_Status(folder, sub));
    EXPECT_EQ(sub.Kind, File_Kind::Folder);
    File_Info none;
    EXPECT_EQ(File_Status(Path_Join(folder, "missing"), none),
              std::errc::no_such_file_or_directory);
    // The missing file counts as absent here, in line with the error that its status gives.
    EXPECT_TRUE(File_Absent(Path_Join(folder, "missing")));
}

TEST_F(Names_Beyond_Ascii, Have_A_Real_Path_With_Every_Dot_Resolved) {
    Write_File_Atomic(file, "x");
    std::string real_folder, real_file;
    // The folder is resolved first and the later results are compared with that, because the
    // temporary folder may itself lie behind a symbolic link.
    ASSERT_FALSE(Real_Path(folder, real_folder));
    ASSERT_FALSE(Real_Path(Path_Join(folder, "."), real_file));
    EXPECT_EQ(real_file, real_folder);
    // The folder "sub" must exist, since the system walks into it before it goes back through
    // "..".
    ASSERT_TRUE(Make_Folder(Path_Join(folder, "sub"), Folder_Access::Shared));
    ASSERT_FALSE(Real_Path(Path_Join(folder, "./sub/../" + File_Name), real_file));
    EXPECT_EQ(real_file, Path_Join(real_folder, File_Name));
    ASSERT_FALSE(Real_Path(file, real_file));
    EXPECT_EQ(real_file, Path_Join(real_folder, File_Name));
    EXPECT_TRUE(Path_Inside(real_file, real_folder));
    EXPECT_EQ(Name_Of(real_file), File_Name);
    EXPECT_EQ(Folder_Of(real_file), real_folder);
}

TEST_F(Names_Beyond_Ascii, A_Read_Only_File_Is_Never_Replaced) {
    Write_File_Atomic(file, "kept");
    // Replacing the permissions leaves owner and group reading only, so none of the write bits in
    // 0222 remain.
    fs::permissions(Native_Path(file), fs::perms::owner_read | fs::perms::group_read,
                    fs::perm_options::replace);
    File_Info info;
    ASSERT_FALSE(File_Status(file, info));
    EXPECT_EQ(info.Permissions & 0222, 0u);
    try {
        Write_File_Atomic(file, "new");
        // Reached only if the write did not throw; the handler below then has nothing to check, so
        // the failure is added here.
        ADD_FAILURE() << "replaced";
    } catch (const File_Error& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot write " + file + ": the file is read-only");
    }
    EXPECT_EQ(Read_Whole_File(file), "kept");
    // The refused write must also leave no temporary file beside the old one.
    EXPECT_EQ(List_Folder(folder), std::vector<std::string>{File_Name});
    // Windows can refuse to delete a read-only file, so the owner's write permission comes back
    // before the temporary folder goes.
    fs::permissions(Native_Path(file), fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(Names_Beyond_Ascii, A_Folder_Is_Locked_By_One_Holder_At_A_Time) {
    Folder_Lock first, second;
    ASSERT_FALSE(first.Lock(folder, std::chrono::milliseconds(0)));
    // The name of the folder must lead both locks to the same place, otherwise the second would
    // succeed at once instead of running out its 50 ms.
    EXPECT_EQ(second.Lock(folder, std::chrono::milliseconds(50)), std::errc::timed_out);
}

} // namespace
