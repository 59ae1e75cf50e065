// Writing a file whole or not at all, safely: unique temporary names, modes,
// symbolic links, read-only files (we run as root here) and failing syncs.
#include "core/app/Settings.h"
#include "core/base/UComon.h"
#include "core/cobid/CobID_File.h"
#include "core/image/USaveBincc.h"
#include "core/pargen/ParGen.h"
#include "support/Failing_Sync.h"
#include "support/Run_Cli.h"
#include "support/Test_Support.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

// Runs the atomic file writers and the program's own savers on real files in temporary folders,
// then compares bytes, mode bits, links and folder listings with what was there before. Failures
// come either from the file system, through modes, links and folders in the way, or from a
// replacement for fsync installed with Set_Sync_Call. Those replacements are plain functions, so
// they share file-scope variables such as Watched_Target and Taken_At_Last_Sync with the tests,
// which must set them before the write. The displaced sync call must be put back afterwards,
// because later writes go through the same hook.
mode_t Mode_Of(const std::string& path) {
    // Zeroed first, so that a failed stat records its failure and returns mode 0 instead of an
    // indeterminate value.
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    // 07777 keeps the permission bits with set-user-ID, set-group-ID and sticky and drops the file
    // type: a regular file's 0100640 comes out as 0640.
    return st.st_mode & 07777;
}

// The ASSERT leaves this helper alone: after a failed chmod the calling test is marked as failed
// but runs on.
void Set_Mode(const std::string& path, mode_t mode) {
    ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;
}

// lstat looks at the link itself, so a link that dangles or is part of a loop still counts; a
// missing path gives false.
bool Is_Link(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

TEST(Write_File_Atomic, A_New_File_Gets_The_Usual_Mode_And_Nothing_Else_Is_Left) {
    Temp_Dir dir;
    // The usual mode is 0666 less the umask: 0666 without the bits of 027 is 0640. The umask
    // belongs to the whole process, so it is put back right after the write.
    const mode_t old_mask = umask(027);
    Write_File_Atomic(dir / "new.xml", "bytes");
    umask(old_mask);
    EXPECT_EQ(Read_Test_File(dir / "new.xml"), "bytes");
    EXPECT_EQ(Mode_Of(dir / "new.xml"), 0640u);
    EXPECT_EQ(List_Folder(dir.Path()), std::vector<std::string>{"new.xml"});
}

TEST(Write_File_Atomic, The_New_File_Keeps_The_Mode_Of_The_Old_One) {
    Temp_Dir dir;
    const std::string path = dir / "ParGen.xml";
    // Each mode has a write bit for someone. In 0020 and 0002 it is not the owner's, so one bit
    // anywhere is enough to allow the replacement; in 02775 the set-group-ID bit must survive as
    // well.
    for (const mode_t mode : {0600, 0640, 0644, 0660, 0666, 0755, 0200, 0020, 0002, 02775}) {
        Write_Test_File(path, "old");
        Set_Mode(path, mode);
        Write_File_Atomic(path, "new");
        // Modes such as 0200 and 0020 give the owner no right to read, so reading the file back
        // relies on running as root.
        EXPECT_EQ(Read_Test_File(path), "new");
        EXPECT_EQ(Mode_Of(path), mode) << std::oct << mode;
    }
    EXPECT_EQ(List_Folder(dir.Path()), std::vector<std::string>{"ParGen.xml"});
}

TEST(Write_File_Atomic, A_File_Without_Write_Bits_Is_Never_Replaced) {
    Temp_Dir dir;
    const std::string path = dir / "bank_D0.bin";
    // None of these modes has a bit of 0222. Neither root's rights nor a rename would be stopped
    // by that, so the refusal has to come from the writer looking at the mode itself.
    for (const mode_t mode : {0444, 0400, 0555, 0500, 0000, 04444}) {
        Write_Test_File(path, "old");
        Set_Mode(path, mode);
        try {
            Write_File_Atomic(path, "new");
            ADD_FAILURE() << "replaced, mode " << std::oct << mode;
        } catch (const File_Error& e) {
            EXPECT_THAT(e.what(), HasSubstr(path));
            EXPECT_THAT(e.what(), HasSubstr("read-only"));
        }
        EXPECT_EQ(Read_Test_File(path), "old");
        EXPECT_EQ(Mode_Of(path), mode);
        EXPECT_EQ(List_Folder(dir.Path()), std::vector<std::string>{"bank_D0.bin"});
        // Gives the owner a write bit again, so that writing "old" in the next round does not hang
        // on root's rights.
        Set_Mode(path, 0644);
    }
}

TEST(Write_File_Atomic, A_Link_Stays_A_Link_And_The_File_It_Points_To_Is_Replaced) {
    struct Case {
        const char* why;
        std::function<std::string(const Temp_Dir&)> make_link; // returns the file pointed to
    };
    const Case cases[] = {
        {"relative link into another folder",
         [](const Temp_Dir& d) {
             Write_Test_File(d / "real/Tessavo.xml", "old");
             // A relative link is resolved from the folder the link lies in, not from the current
             // directory of the process.
             fs::create_symlink("real/Tessavo.xml", d / "Tessavo.xml");
             return d / "real/Tessavo.xml";
         }},
        {"absolute link",
         [](const Temp_Dir& d) {
             Write_Test_File(d / "real/Tessavo.xml", "old");
             fs::create_symlink(d / "real/Tessavo.xml", d / "Tessavo.xml");
             return d / "real/Tessavo.xml";
         }},
        {"link to a link, each relative to its own folder",
         [](const Temp_Dir& d) {
             Write_Test_File(d / "real/deep/Tessavo.xml", "old");
             // The text deep/Tessavo.xml counts from real, where middle.xml lies. Resolved from
             // the folder of the first link it would lead to a folder deep that does not exist.
             fs::create_symlink("deep/Tessavo.xml", d / "real/middle.xml");
             fs::create_symlink("real/middle.xml", d / "Tessavo.xml");
             return d / "real/deep/Tessavo.xml";
         }},
        {"link to a file not there yet",
         [](const Temp_Dir& d) {
             // Nothing is written in this case, so the folder is made by hand; the link dangles
             // until the writer creates the file.
             fs::create_directory(d / "real");
             fs::create_symlink("real/Tessavo.xml", d / "Tessavo.xml");
             return d / "real/Tessavo.xml";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Temp_Dir dir;
        const std::string pointed = c.make_link(dir);
        // fs::exists is false only for the last case. It decides whether there is an old mode to
        // keep and whether the write adds a name to the folder.
        const bool existed = fs::exists(pointed);
        if (existed)
            Set_Mode(pointed, 0604);
        // read_symlink returns the stored text unresolved, so the later comparison also notices a
        // relative link turned into an absolute one.
        const std::string link_text = fs::read_symlink(dir / "Tessavo.xml").string();
        const auto real_folder = List_Folder(fs::path(pointed).parent_path().string());

        Write_File_Atomic(dir / "Tessavo.xml", "new");

        EXPECT_TRUE(Is_Link(dir / "Tessavo.xml"));
        EXPECT_EQ(fs::read_symlink(dir / "Tessavo.xml").string(), link_text);
        EXPECT_EQ(Read_Test_File(pointed), "new");
        if (existed) {
            // 0604 is a mode that a common umask does not produce (022 would give 0644), so
            // finding it again shows that it was taken over from the old file.
            EXPECT_EQ(Mode_Of(pointed), 0604u);
        }
        // No temporary file beside the link nor beside the file.
        EXPECT_EQ(List_Folder(dir.Path()), (std::vector<std::string>{"Tessavo.xml", "real"}));
        // An existing file leaves the listing as it was; for the dangling link the empty listing
        // must grow by exactly Tessavo.xml.
        auto expected = real_folder;
        if (!existed)
            expected.push_back("Tessavo.xml");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(List_Folder(fs::path(pointed).parent_path().string()), expected);
    }
}

TEST(Write_File_Atomic, A_Link_To_A_Read_Only_File_Or_A_Loop_Is_Refused) {
    Temp_Dir dir;
    Write_Test_File(dir / "real.xml", "old");
    Set_Mode(dir / "real.xml", 0444);
    fs::create_symlink("real.xml", dir / "ParGen.xml");
    try {
        Write_File_Atomic(dir / "ParGen.xml", "new");
        ADD_FAILURE() << "replaced";
    } catch (const File_Error& e) {
        // The message names the path the caller passed, the link, although the missing write bits
        // are those of real.xml.
        EXPECT_THAT(e.what(), HasSubstr(dir / "ParGen.xml"));
        EXPECT_THAT(e.what(), HasSubstr("read-only"));
    }
    EXPECT_EQ(Read_Test_File(dir / "real.xml"), "old");

    // Each link names the other, so following them never reaches a file; the first can be created
    // before its target because a link's text is not checked.
    fs::create_symlink("loop_b", dir / "loop_a");
    fs::create_symlink("loop_a", dir / "loop_b");
    EXPECT_THROW(Write_File_Atomic(dir / "loop_a", "new"), File_Error);
    // Putting a regular file at loop_a would be the easy way out of the loop; the link must stay
    // instead.
    EXPECT_TRUE(Is_Link(dir / "loop_a"));
    EXPECT_EQ(List_Folder(dir.Path()),
              (std::vector<std::string>{"ParGen.xml", "loop_a", "loop_b", "real.xml"}));
}

TEST(Write_File_Atomic, A_Link_Planted_At_A_Temporary_Name_Is_Not_Followed) {
    Temp_Dir dir;
    Write_Test_File(dir / "victim", "keep me");
    Write_Test_File(dir / "CobID_Access.xml", "old");
    // Where a temporary file named after the process would go.
    const std::string planted = dir / ("CobID_Access.xml.tmp-" + std::to_string(getpid()));
    // Opening this name for writing in the ordinary way would follow the link and put the new
    // bytes into victim.
    fs::create_symlink(dir / "victim", planted);
    Write_File_Atomic(dir / "CobID_Access.xml", "new");
    EXPECT_EQ(Read_Test_File(dir / "CobID_Access.xml"), "new");
    EXPECT_EQ(Read_Test_File(dir / "victim"), "keep me");
    EXPECT_TRUE(Is_Link(planted));
    // The three entries are the target, victim and the link; the writer's own temporary file is
    // gone.
    EXPECT_EQ(List_Folder(dir.Path()).size(), 3u);
}

TEST(Write_File_Atomic, A_Failing_File_Sync_Leaves_The_Old_File_Whole_And_No_Temporary_File) {
    Temp_Dir dir;
    const std::string path = dir / "bank_D1.bin";
    // Old and new content have the same length and differ only in the letter, so the later check
    // compares bytes, and a partly written file would show.
    Write_Test_File(path, std::string(18432, 'o'));
    Set_Mode(path, 0640);
    {
        // The inner block limits the life of sync to the one write that is meant to fail.
        Failing_Sync sync;
        try {
            Write_File_Atomic(path, std::string(18432, 'n'));
            ADD_FAILURE() << "no error";
        } catch (const File_Error& e) {
            EXPECT_THAT(e.what(), HasSubstr(path));
            EXPECT_THAT(e.what(), HasSubstr(std::strerror(EIO)));
        }
    }
    EXPECT_EQ(Read_Test_File(path), std::string(18432, 'o'));
    EXPECT_EQ(Mode_Of(path), 0640u);
    EXPECT_EQ(List_Folder(dir.Path()), std::vector<std::string>{"bank_D1.bin"});
}

// What each sync call saw: a folder or a file, and the target's bytes then.
struct Sync_Record {
    bool Folder;
    std::string Target_Bytes;
};
// Holds one record per sync call in call order. It outlives a single test, so SetUp has to empty
// it.
std::vector<Sync_Record> Syncs;
// Read anew at each recorded sync, so it must name an existing file before the first write.
std::string Watched_Target;
// The errno that folder syncs fail with; 0 lets them through to the real fsync.
int Folder_Sync_Error = 0;

int Recording_Sync(int fd) {
    struct stat st {};
    fstat(fd, &st);
    // The target is read by name, not through fd: the name gives the old bytes until the rename
    // and the new ones after it, which tells on which side of the rename this sync fell. It is
    // recorded before the failure below, so failing syncs are listed too.
    Syncs.push_back({S_ISDIR(st.st_mode), Read_Test_File(Watched_Target)});
    if (S_ISDIR(st.st_mode) && Folder_Sync_Error) {
        errno = Folder_Sync_Error;
        return -1;
    }
    return fsync(fd);
}

class Sync_Order : public ::testing::Test {
protected:
    void SetUp() override {
        Syncs.clear();
        Watched_Target = dir / "ParGen.xml";
        Folder_Sync_Error = 0;
        previous = Set_Sync_Call(&Recording_Sync);
        Write_Test_File(Watched_Target, "old");
    }
    // TearDown also runs when an ASSERT ends the test body early, so the recording call does not
    // stay installed for later tests.
    void TearDown() override { Set_Sync_Call(previous); }
    Temp_Dir dir;
    Sync_Call previous = nullptr;
};

TEST_F(Sync_Order, The_File_Is_Synced_Before_The_Rename_And_The_Folder_After) {
    Write_File_Atomic(Watched_Target, "new");
    // An ASSERT, because the lines below index Syncs and would read past its end if there were
    // fewer records.
    ASSERT_EQ(Syncs.size(), 2u);
    EXPECT_FALSE(Syncs[0].Folder);
    // "old" under the target's name means that the new bytes are being synced in another file, not
    // yet renamed. In the opposite order a crash could leave the name on a file whose content
    // never reached the disk.
    EXPECT_EQ(Syncs[0].Target_Bytes, "old");
    EXPECT_TRUE(Syncs[1].Folder);
    EXPECT_EQ(Syncs[1].Target_Bytes, "new");
}

TEST_F(Sync_Order, A_Failing_Folder_Sync_Is_Reported_With_The_New_File_In_Place) {
    Folder_Sync_Error = EIO;
    try {
        Write_File_Atomic(Watched_Target, "new");
        ADD_FAILURE() << "no error";
    } catch (const File_Error& e) {
        // The folder is synced after the rename, so this error arrives when the replacement is
        // already done; it is reported and not undone.
        EXPECT_THAT(e.what(), HasSubstr("sync the folder of " + Watched_Target));
        EXPECT_THAT(e.what(), HasSubstr(std::strerror(EIO)));
    }
    EXPECT_EQ(Read_Test_File(Watched_Target), "new");
    EXPECT_EQ(List_Folder(dir.Path()), std::vector<std::string>{"ParGen.xml"});

    // A file system that cannot sync folders at all is no error.
    Folder_Sync_Error = EINVAL;
    // The hook still returns -1 here; errno alone separates EINVAL, which is passed over, from the
    // EIO reported above.
    EXPECT_NO_THROW(Write_File_Atomic(Watched_Target, "newer"));
    EXPECT_EQ(Read_Test_File(Watched_Target), "newer");
}

// Several files: the outcome of one write after the other, with every content
// on the disk before the first rename and the shared folder synced once at
// the end.
TEST_F(Sync_Order, Several_Files_Are_Synced_Before_Any_Rename_And_Their_Folder_Once) {
    const std::string other = dir / "bank_D1.bin";
    Write_Test_File(other, "old other");
    Write_Files_Atomic({{Watched_Target, "new"}, {other, "new other"}});
    // Two files and one folder make three syncs; two single writes would make four, with the
    // folder synced twice.
    ASSERT_EQ(Syncs.size(), 3u);
    EXPECT_FALSE(Syncs[0].Folder);
    EXPECT_EQ(Syncs[0].Target_Bytes, "old");
    EXPECT_FALSE(Syncs[1].Folder);
    // This is the second file's sync, and the first target still has its old bytes. Single writes
    // in turn would show "new" here, since the first rename would be done.
    EXPECT_EQ(Syncs[1].Target_Bytes, "old");
    EXPECT_TRUE(Syncs[2].Folder);
    EXPECT_EQ(Syncs[2].Target_Bytes, "new");
    EXPECT_EQ(Read_Test_File(other), "new other");
    EXPECT_EQ(List_Folder(dir.Path()), (std::vector<std::string>{"ParGen.xml", "bank_D1.bin"}));
}

// Lets the first file sync through and fails the second with EIO. The count is static and is not
// reset, so file syncs must come in pairs, or a later use would start on the failing one.
int Fail_Second_File_Sync(int fd) {
    struct stat st {};
    fstat(fd, &st);
    static int files = 0;
    // Folders are sorted out before the increment, so a folder sync does not shift which file
    // fails.
    if (!S_ISDIR(st.st_mode) && ++files % 2 == 0) {
        errno = EIO;
        return -1;
    }
    return fsync(fd);
}

// The third file's name taken by a folder once every file is synced: its
// rename fails after the two before it.
std::string Taken_At_Last_Sync;
// Works by side effect: the third sync itself succeeds, and the failure comes later, when a
// regular file is to be renamed over a folder. As above, the count is static, so file syncs must
// come in threes.
int Take_Name_At_Third_Sync(int fd) {
    struct stat st {};
    fstat(fd, &st);
    static int files = 0;
    if (!S_ISDIR(st.st_mode) && ++files % 3 == 0) {
        // The file has to go first, since a folder of the same name cannot be made beside it;
        // writing the file inside then creates the folder.
        fs::remove(Taken_At_Last_Sync);
        Write_Test_File(Taken_At_Last_Sync + "/inside", "x");
    }
    return fsync(fd);
}

TEST(Write_Files_Atomic, A_Failure_Before_The_Renames_Keeps_Every_Old_File_And_Says_So) {
    Temp_Dir dir;
    const std::string first = dir / "bank_D0.bin", second = dir / "bank_D1.bin";
    const std::string third = dir / "third.bin", read_only = dir / "locked.bin";
    Write_Test_File(read_only, "locked");
    Set_Mode(read_only, 0444);
    fs::create_directory(dir / "sub");
    // Turns the exception into its text, or "no error", so that a mismatch prints the real message
    // and the code after a failing write still runs.
    auto outcome_of = [](const std::vector<std::pair<std::string, std::string_view>>& files) {
        try {
            Write_Files_Atomic(files);
        } catch (const File_Error& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // Refused while staged (the second or the last), or its sync failing.
    for (const std::string& bad : {read_only, dir / "sub"}) {
        SCOPED_TRACE(bad);
        Write_Test_File(first, "old 0");
        Write_Test_File(third, "old 2");
        // With the bad file in the middle, the first is already staged and the third is still to
        // come; with it last, both others are staged. Neither may be renamed.
        EXPECT_THAT(outcome_of({{first, "new 0"}, {bad, "new"}, {third, "new 2"}}),
                    HasSubstr(bad + ": "));
        // The names follow the order of the call. Three are joined by a comma and "and" and end in
        // "all"; two, further down, end in "both".
        EXPECT_THAT(outcome_of({{first, "new 0"}, {third, "new 2"}, {bad, "new"}}),
                    HasSubstr("; nothing written: " + first + ", " + third + " and " + bad +
                              " are all as they were"));
        EXPECT_EQ(Read_Test_File(first), "old 0");
        EXPECT_EQ(Read_Test_File(third), "old 2");
    }
    Write_Test_File(second, "old 1");
    Sync_Call previous = Set_Sync_Call(&Fail_Second_File_Sync);
    const std::string failed = outcome_of({{first, "new 0"}, {second, "new 1"}});
    // Put back before any check. outcome_of catches the File_Error, so the expected failure cannot
    // skip this line.
    Set_Sync_Call(previous);
    EXPECT_THAT(failed, HasSubstr("Cannot write " + second + ": " + std::strerror(EIO)));
    EXPECT_THAT(failed, HasSubstr("nothing written: " + first + " and " + second +
                                  " are both as they were"));
    EXPECT_EQ(Read_Test_File(first), "old 0");
    EXPECT_EQ(Read_Test_File(second), "old 1");
    // No temporary file is left, neither of the file that failed nor of the one already synced
    // before it.
    EXPECT_EQ(
        List_Folder(dir.Path()),
        (std::vector<std::string>{"bank_D0.bin", "bank_D1.bin", "locked.bin", "sub", "third.bin"}));

    // Only a rename that fails after others leaves some new: the message names them.
    Taken_At_Last_Sync = third;
    previous = Set_Sync_Call(&Take_Name_At_Third_Sync);
    // All three files sync, and during the third sync third.bin becomes a folder. The renames of
    // first and second then succeed and the third fails, with no way back for the two already
    // done.
    const std::string renamed = outcome_of({{first, "new 0"}, {second, "new 1"}, {third, "new 2"}});
    Set_Sync_Call(previous);
    EXPECT_THAT(renamed, HasSubstr("Cannot replace " + third));
    EXPECT_THAT(renamed,
                HasSubstr("; written: " + first + " and " + second + "; not written: " + third));
    EXPECT_EQ(Read_Test_File(first), "new 0");
    EXPECT_EQ(Read_Test_File(second), "new 1");
    EXPECT_EQ(Read_Test_File(third + "/inside"), "x");
    // The same names as before, but third.bin is now the folder; the new content meant for it is
    // not left under a temporary name.
    EXPECT_EQ(
        List_Folder(dir.Path()),
        (std::vector<std::string>{"bank_D0.bin", "bank_D1.bin", "locked.bin", "sub", "third.bin"}));
}

// ------------------------------------------------ every writer inherits it

class Every_Writer : public ::testing::Test {
protected:
    Temp_Dir dir;
};

TEST_F(Every_Writer, Refuses_A_Read_Only_File_And_Names_It) {
    const Workspace ws = Make_Workspace(dir.Path());
    const std::string project = dir / "PROJECTS/Line";
    fs::create_directories(project + "/bin");
    struct Case {
        std::string path;
        // Library calls give the text of their exception and the command line its error output, so
        // one set of checks serves both.
        std::function<std::string()> write; // the error text
    };
    auto error_of = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const File_Error& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    const Case cases[] = {
        {project + "/ParGen.xml",
         [&] { return error_of([&] { Write_ParGen_File(project + "/ParGen.xml", {}); }); }},
        {project + "/CobID_Access.xml",
         [&] {
             return error_of(
                 [&] { Write_CobID_File(project + "/CobID_Access.xml", {}, CobID_Table{}); });
         }},
        {dir / "Tessavo.xml", [&] { return error_of([&] { Save_Setting(ws, Settings{}); }); }},
        {project + "/bin/bank_D0.bin",
         [&] {
             // Building goes through the command line here, so the exit code and the printed
             // message are checked as well as the refusal.
             const Cli_Result r = Run_Tessavo_Cli({"build", project});
             EXPECT_NE(r.Exit_Code, 0);
             return r.Err;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Write_Test_File(c.path, "kept as it is");
        Set_Mode(c.path, 0444);
        const std::string error = c.write();
        EXPECT_THAT(error, HasSubstr(c.path));
        EXPECT_THAT(error, HasSubstr("read-only"));
        EXPECT_EQ(Read_Test_File(c.path), "kept as it is");
        fs::remove(c.path); // not XML: the next case must not read it
    }
}

// A link in a configuration (they travel in archives) leads a write only
// within the workspace: one planted towards any other file is refused.
TEST_F(Every_Writer, Follows_A_Link_Only_Within_The_Workspace) {
    const Workspace ws = Make_Workspace(dir.Path());
    const std::string project = dir / "PROJECTS/Line";
    fs::create_directories(project + "/bin");
    fs::create_directories(dir / "PROJECTS/Other");
    Temp_Dir elsewhere;
    // Made canonical because the message names the place the link really leads to, and the
    // temporary folder's own path may run through a link.
    const std::string victim = fs::canonical(elsewhere.Path()).string() + "/notes.txt";
    struct Case {
        std::string path;
        std::function<void()> write;
    };
    const Case cases[] = {
        {project + "/ParGen.xml", [&] { Write_ParGen_File(project + "/ParGen.xml", {}); }},
        {project + "/CobID_Access.xml",
         [&] { Write_CobID_File(project + "/CobID_Access.xml", {}, CobID_Table{}); }},
        {dir / "Tessavo.xml", [&] { Save_Setting(ws, Settings{}); }},
        {project + "/bin/bank_D0.bin", [&] { Build_Device_Images(project); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Write_Test_File(victim, "the user's notes");
        // create_symlink fails if the name is taken, so each round must remove the link it made at
        // c.path.
        fs::create_symlink(victim, c.path);
        try {
            c.write();
            ADD_FAILURE() << "written through the link";
        } catch (const File_Error& e) {
            EXPECT_THAT(e.what(), HasSubstr("Cannot write " + c.path + ": a link leads to " +
                                            victim + ", outside "));
        }
        EXPECT_EQ(Read_Test_File(victim), "the user's notes");
        // The listing shows that no temporary file was made beside the victim either.
        EXPECT_EQ(List_Folder(elsewhere.Path()), std::vector<std::string>{"notes.txt"});
        // fs::remove takes away the link itself, not the file it points to.
        fs::remove(c.path);

        // Into another configuration of the workspace, relative: written through.
        const std::string inside = dir / ("PROJECTS/Other/" + Name_Of(c.path));
        // The text is worked out from the link's own folder: ../Other/ParGen.xml for ParGen.xml,
        // but ../../Other/bank_D0.bin for the image, which lies one level deeper in bin.
        fs::create_symlink(fs::relative(inside, Folder_Of(c.path)), c.path);
        EXPECT_NO_THROW(c.write());
        EXPECT_TRUE(Is_Link(c.path));
        // The target did not exist before, so any content in it came through the link.
        EXPECT_FALSE(Read_Test_File(inside).empty());
        fs::remove(c.path);
        fs::remove(inside);
    }
    // A folder on the way that is a link counts as well.
    fs::remove_all(project + "/bin");
    // Here the last name, bank_D0.bin, is no link at all; only resolving the whole path shows that
    // the image would land outside.
    fs::create_symlink(elsewhere.Path(), project + "/bin");
    EXPECT_THROW(Build_Device_Images(project), File_Error);
    EXPECT_EQ(List_Folder(elsewhere.Path()), std::vector<std::string>{"notes.txt"});
}

// A temporary file left by a writer that was killed goes with the next write
// of the same file, once a minute old; anything else stays.
TEST(Write_File_Atomic, Removes_Its_Own_Stale_Temporary_Files_And_Nothing_Else) {
    Temp_Dir dir;
    const std::string target = dir / "bank_D0.bin";
    // Taken once, before the files are made. Time only adds to their ages, so the file at the
    // bound is at least that old when the write looks.
    const auto now = fs::file_time_type::clock::now();
    struct Left {
        std::string name;
        int age_seconds;
        bool removed;
    };
    // A name matches with the target's name, ".tmp-" and exactly eight letters or digits: seven,
    // nine or an underscore do not. The file two seconds under the bound has that margin so that a
    // slow run does not make it stale.
    const Left left[] = {
        {"bank_D0.bin.tmp-Ab3dEf9h", Stale_Temporary_Seconds, true}, // at the bound
        {"bank_D0.bin.tmp-00000000", 3600 * 24 * 30, true},
        {"bank_D0.bin.tmp-Zz9yXx8w", Stale_Temporary_Seconds - 2, false}, // maybe at work
        {"bank_D0.bin.tmp-Ab3dEf9", 3600, false},                         // not our pattern
        {"bank_D0.bin.tmp-Ab3dEf9h1", 3600, false},
        {"bank_D0.bin.tmp-Ab3dE_9h", 3600, false},
        {"bank_D1.bin.tmp-Ab3dEf9h", 3600, false}, // another file's
        {"notes.tmp-Ab3dEf9h", 3600, false},
    };
    for (const Left& l : left) {
        Write_Test_File(dir / l.name, "left");
        // Set after the writing, which would otherwise reset the time to now.
        fs::last_write_time(dir / l.name, now - std::chrono::seconds(l.age_seconds));
    }
    // Not a file: never touched.
    fs::create_symlink("notes.tmp-Ab3dEf9h", dir / "bank_D0.bin.tmp-Link0000");
    // last_write_time follows links, so the target is aged: a check that looked through the link
    // would find it stale. Link0000 and Folder00 both have eight characters and fit the pattern,
    // so only their type protects them.
    fs::last_write_time(dir / "notes.tmp-Ab3dEf9h", now - std::chrono::hours(1));
    fs::create_directory(dir / "bank_D0.bin.tmp-Folder00");
    fs::last_write_time(dir / "bank_D0.bin.tmp-Folder00", now - std::chrono::hours(1));

    Write_File_Atomic(target, "new");

    // The target, the folder and the link, and then the six of the eight left files that are not
    // to be removed.
    std::vector<std::string> expected{"bank_D0.bin", "bank_D0.bin.tmp-Folder00",
                                      "bank_D0.bin.tmp-Link0000"};
    for (const Left& l : left)
        if (!l.removed)
            expected.push_back(l.name);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(List_Folder(dir.Path()), expected);
    EXPECT_EQ(Read_Test_File(target), "new");
}

} // namespace
