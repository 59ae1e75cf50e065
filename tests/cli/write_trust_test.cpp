// What build, import and export write, and where: never out of the
// configuration through a planted link, both images or neither on a full
// disk, and no temporary file left behind.
#include "support/Image_Fixture.h"
#include "support/Run_Cli.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

const std::string A = "2.0A 11bits";

// positive "1" or "0": both images differ by it.
void Write_Configuration(const std::string& project, const std::string& positive) {
    Write_Test_File(project + "/ParGen.xml",
                    ParGen_Document("<Positive>" + positive + "</Positive>"));
    Write_Test_File(project + "/CobID_Access.xml", CobID_Document(Row("5", A, "6", A), ""));
}

// The link of a configuration unpacked from an archive, towards a file of
// the user's beside it.
TEST(Write_Trust, A_Link_Out_Of_The_Configuration_Is_Refused_And_Named) {
    Temp_Dir dir;
    const std::string project = dir / "P", notes = dir / "victim/notes.txt";
    fs::create_directories(project + "/bin");
    Write_Configuration(project, "1");
    Write_Test_File(notes, "the user's notes");
    const std::string real_notes = fs::canonical(notes).string();

    fs::create_symlink("../../victim/notes.txt", project + "/bin/bank_D0.bin");
    const Cli_Result build = Run_Tessavo_Cli({"build", project});
    EXPECT_EQ(build.Exit_Code, 2);
    EXPECT_THAT(build.Err,
                HasSubstr("Cannot write " + project + "/bin/bank_D0.bin: a link leads to " +
                          real_notes + ", outside "));
    EXPECT_EQ(Read_Test_File(notes), "the user's notes");
    // Neither image: bank_D1.bin is not written beside a refused bank_D0.bin.
    EXPECT_EQ(List_Folder(project + "/bin"), std::vector<std::string>{"bank_D0.bin"});
    fs::remove(project + "/bin/bank_D0.bin");

    fs::remove(project + "/CobID_Access.xml");
    fs::create_symlink("../victim/notes.txt", project + "/CobID_Access.xml");
    const Cli_Result range = Run_Tessavo_Cli(
        {"add-range", project, "--direction", "0", "--from", "1", "--to", "1", "--kind", "11"});
    EXPECT_EQ(range.Exit_Code, 2);
    EXPECT_THAT(range.Err, HasSubstr(project + "/CobID_Access.xml"));
    EXPECT_EQ(Read_Test_File(notes), "the user's notes");
    EXPECT_EQ(List_Folder(dir / "victim"), std::vector<std::string>{"notes.txt"});
}

// A name the user gives on the command line is his own choice: a link there
// is followed.
TEST(Write_Trust, An_Output_Named_By_The_User_Is_Written_Through_Its_Link) {
    Temp_Dir dir, elsewhere;
    const std::string project = dir / "P";
    fs::create_directories(project + "/bin");
    Write_Configuration(project, "1");
    for (const char* verb : {"export", "report"}) {
        SCOPED_TRACE(verb);
        Write_Test_File(elsewhere / "out.txt", "old");
        fs::create_symlink(elsewhere / "out.txt", project + "/out.txt");
        std::vector<std::string> call{verb, project, "--output", project + "/out.txt"};
        if (std::string(verb) == "export")
            call.insert(call.end(), {"--direction", "0"});
        const Cli_Result r = Run_Tessavo_Cli(call);
        EXPECT_EQ(r.Exit_Code, 0) << r.Err;
        EXPECT_NE(Read_Test_File(elsewhere / "out.txt"), "old");
        EXPECT_TRUE(fs::is_symlink(project + "/out.txt"));
        fs::remove(project + "/out.txt");
    }
}

// A build killed half way leaves its temporary file; the next build takes
// it away once it is a minute old.
TEST(Write_Trust, A_Killed_Build_Leaves_No_Temporary_After_The_Next_Build) {
    Project_Folder p;
    Write_Configuration(p.Path(), "1");
    for (const char* left : {"bank_D0.bin.tmp-Kd93Hs0a", "bank_D1.bin.tmp-0aZ8Qw2e"}) {
        Write_Test_File(p.Bin(left), std::string(4096, 'x'));
        fs::last_write_time(p.Bin(left),
                            fs::file_time_type::clock::now() - std::chrono::minutes(2));
    }
    const Cli_Result r = Run_Tessavo_Cli({"build", p.Path()});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    EXPECT_EQ(List_Folder(p.Path() + "/bin"),
              (std::vector<std::string>{"bank_D0.bin", "bank_D1.bin"}));
}

bool Write_Proc_File(const char* path, const std::string& text) {
    const int fd = open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    return ok;
}

// Mounts of this test process's own, seen by the programs it starts and gone
// with it: root needs only a mount namespace, anyone else a user namespace
// as well. Empty, or why there can be none.
std::string Enter_Private_Mounts() {
    if (geteuid() == 0) {
        if (unshare(CLONE_NEWNS) != 0)
            return std::string("no mount namespace: ") + std::strerror(errno);
    } else {
        const uid_t uid = geteuid();
        const gid_t gid = getegid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return std::string("no user namespace: ") + std::strerror(errno);
        if (!Write_Proc_File("/proc/self/setgroups", "deny") ||
            !Write_Proc_File("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !Write_Proc_File("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return "cannot map the user into the namespace";
    }
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("cannot make the mounts private: ") + std::strerror(errno);
    return "";
}

uint64_t Free_Bytes(const std::string& path) {
    struct statvfs st {};
    EXPECT_EQ(statvfs(path.c_str(), &st), 0);
    return static_cast<uint64_t>(st.f_bavail) * st.f_frsize;
}

// On a nearly full disk the first new image fits and the second does not:
// both old images stay, the message says so, and no temporary is left.
TEST(Write_Trust, A_Full_Disk_Keeps_Both_Old_Images_And_No_Temporary) {
    if (const std::string why = Enter_Private_Mounts(); !why.empty())
        GTEST_SKIP() << "no small file system of our own can be mounted here: " << why;
    Temp_Dir dir;
    const std::string disk = dir / "disk";
    fs::create_directory(disk);
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=1m,mode=0755") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs: " << std::strerror(errno);
    const std::string project = disk + "/P";
    fs::create_directories(project + "/bin");
    Write_Configuration(project, "1");
    ASSERT_EQ(Run_Tessavo_Cli({"build", project}).Exit_Code, 0);
    const std::string image0 = Read_Test_File(project + "/bin/bank_D0.bin");
    const std::string image1 = Read_Test_File(project + "/bin/bank_D1.bin");
    Write_Configuration(project, "0");
    // Room for one image (18432 bytes: 5 pages) and 2 pages more.
    const uint64_t page = 4096;
    const uint64_t free = Free_Bytes(disk);
    ASSERT_GT(free, 7 * page);
    Write_Test_File(disk + "/filler", std::string(free - 7 * page, 'f'));
    ASSERT_EQ(Free_Bytes(disk), 7 * page);

    const Cli_Result full = Run_Tessavo_Cli({"build", project});
    EXPECT_EQ(full.Exit_Code, 2);
    EXPECT_THAT(full.Err, HasSubstr("Cannot write " + project +
                                    "/bin/bank_D1.bin: " + std::strerror(ENOSPC)));
    EXPECT_THAT(full.Err, HasSubstr("nothing written: " + project + "/bin/bank_D0.bin and " +
                                    project + "/bin/bank_D1.bin are both as they were"));
    EXPECT_TRUE(Same_Bytes(image0, Read_Test_File(project + "/bin/bank_D0.bin")));
    EXPECT_TRUE(Same_Bytes(image1, Read_Test_File(project + "/bin/bank_D1.bin")));
    EXPECT_EQ(List_Folder(project + "/bin"),
              (std::vector<std::string>{"bank_D0.bin", "bank_D1.bin"}));
    EXPECT_EQ(Free_Bytes(disk), 7 * page);

    // With room again, both are new.
    fs::remove(disk + "/filler");
    const Cli_Result room = Run_Tessavo_Cli({"build", project});
    EXPECT_EQ(room.Exit_Code, 0) << room.Err;
    EXPECT_NE(Read_Test_File(project + "/bin/bank_D0.bin"), image0);
    EXPECT_NE(Read_Test_File(project + "/bin/bank_D1.bin"), image1);
    umount2(disk.c_str(), MNT_DETACH);
}

} // namespace
