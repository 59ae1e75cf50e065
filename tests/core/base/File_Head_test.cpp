#include "core/base/File_Head.h"
#include "core/base/UComon.h"
#include "support/Pipe_Watchdog.h"
#include "support/Test_Support.h"

#include <gmock/gmock.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>
#ifndef _WIN32
#include <spawn.h>
#include <sys/wait.h>
#endif

using ::testing::HasSubstr;

namespace {

TEST(Read_File_Head, Reads_A_File_Within_The_Limit_Whole) {
    Temp_Dir dir;
    struct Case {
        size_t size;
        size_t limit;
    } const cases[] = {{0, 10}, {9, 10}, {10, 10}, {200000, 200000}};
    // The limit is inclusive: 10 bytes under a limit of 10 are still read whole, and an empty file
    // gives size 0 and no bytes.
    for (const Case& c : cases) {
        std::string bytes(c.size, '\0');
        // The pattern i * 7 repeats only after 256 bytes, so bytes that land in the wrong place
        // show up unless they moved by a multiple of 256.
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(i * 7);
        Write_Test_File(dir / "f", bytes);
        const File_Head head = Read_File_Head(dir / "f", c.limit);
        EXPECT_EQ(head.Size, c.size);
        EXPECT_EQ(head.Bytes, bytes) << c.size;
        // The same into storage not filled first.
        const File_Bytes read = Read_File_Bytes(dir / "f", c.limit);
        EXPECT_EQ(read.File_Size, c.size);
        EXPECT_EQ(read.View(), bytes) << c.size;
    }
}

TEST(Read_File_Head, A_File_Over_The_Limit_Is_Not_Read) {
    Temp_Dir dir;
    Write_Test_File(dir / "f", std::string(11, 'x'));
    const File_Head over = Read_File_Head(dir / "f", 10);
    EXPECT_EQ(over.Size, 11u);
    EXPECT_EQ(over.Bytes, "");
    const File_Bytes over_bytes = Read_File_Bytes(dir / "f", 10);
    EXPECT_EQ(over_bytes.File_Size, 11u);
    EXPECT_EQ(over_bytes.Size, 0u);
    // A sparse 1 GiB file: its size is known at once, none of it is read.
    std::filesystem::resize_file(dir / "f", uint64_t{1} << 30);
    const auto start = std::chrono::steady_clock::now();
    const File_Head huge = Read_File_Head(dir / "f", 18432);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(huge.Size, uint64_t{1} << 30);
    EXPECT_EQ(huge.Bytes, "");
}

// Files of /proc say they hold 0 bytes: they are read, up to one byte past the limit.
TEST(Read_File_Head, A_File_Larger_Than_Its_Recorded_Size_Stops_Past_The_Limit) {
    if (!File_Exists("/proc/self/maps"))
        GTEST_SKIP() << "no /proc";
    const File_Head small = Read_File_Head("/proc/self/maps", 10);
    EXPECT_EQ(small.Bytes.size(), 11u);
    EXPECT_GT(small.Size, 10u);
    const File_Head whole = Read_File_Head("/proc/self/maps", 1 << 24);
    EXPECT_GT(whole.Bytes.size(), 11u);
    EXPECT_EQ(whole.Size, whole.Bytes.size());
    EXPECT_EQ(whole.Bytes.compare(0, 11, small.Bytes), 0);
    // Storage not filled first grows the same way, keeping what was read.
    const File_Bytes small_bytes = Read_File_Bytes("/proc/self/maps", 10);
    EXPECT_EQ(small_bytes.View(), small.Bytes);
    EXPECT_GT(small_bytes.File_Size, 10u);
    const File_Bytes whole_bytes = Read_File_Bytes("/proc/self/maps", 1 << 24);
    EXPECT_GT(whole_bytes.Size, 11u);
    EXPECT_EQ(whole_bytes.File_Size, whole_bytes.Size);
    EXPECT_EQ(whole_bytes.View().substr(0, 11), small.Bytes);
}

#ifndef _WIN32 // /proc, posix_spawn, FIFOs and /dev/zero: Linux only
// A program whose environment is exactly `size` bytes: its /proc environ file
// records a size of 0 but holds them all, so the reader grows to the limit.
class Child_Environment {
public:
    explicit Child_Environment(size_t size) : variable_("X=" + std::string(size - 3, 'e')) {
        char* argv[] = {const_cast<char*>("sleep"), const_cast<char*>("60"), nullptr};
        char* envp[] = {variable_.data(), nullptr};
        started_ = posix_spawn(&pid_, "/bin/sleep", nullptr, nullptr, argv, envp) == 0;
        // The spawn returns while the new program is still being set up: its
        // environment shows once it is in place.
        for (int i = 0; started_ && i < 2000 && !Shown(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Child_Environment() {
        if (started_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    Child_Environment(const Child_Environment&) = delete;
    Child_Environment& operator=(const Child_Environment&) = delete;
    bool Started() const { return started_; }
    std::string Path() const { return "/proc/" + std::to_string(pid_) + "/environ"; }
    // What the file holds: the variable and its terminating zero.
    std::string Bytes() const { return std::string(variable_.c_str(), variable_.size() + 1); }

private:
    bool Shown() const {
        std::ifstream in(Path(), std::ios::binary);
        return in.get() != std::ifstream::traits_type::eof();
    }

    std::string variable_;
    pid_t pid_ = -1;
    bool started_ = false;
};

// The reader grows its buffer in 64 KiB steps from the size on record; with
// one byte more as the limit, a step ends exactly at it.
TEST(Read_File_Head, A_File_Larger_Than_Its_Recorded_Size_Is_Read_Up_To_The_Limit_Exactly) {
    constexpr size_t limit = 65536 + 1;
    struct Case {
        size_t size;
        bool within;
    } const cases[] = {{limit, true}, {limit + 1, false}};
    for (const Case& c : cases) {
        const Child_Environment child(c.size);
        if (!child.Started() || !File_Exists(child.Path()))
            GTEST_SKIP() << "cannot start /bin/sleep with an environment of its own, or no /proc";
        const File_Head head = Read_File_Head(child.Path(), limit);
        const File_Bytes bytes = Read_File_Bytes(child.Path(), limit);
        // Compared as truths: a failure would print 64 KiB.
        if (c.within) {
            EXPECT_EQ(head.Size, c.size);
            EXPECT_TRUE(head.Bytes == child.Bytes()) << head.Bytes.size() << " bytes read";
            EXPECT_EQ(bytes.File_Size, c.size);
            EXPECT_TRUE(bytes.View() == child.Bytes()) << bytes.Size << " bytes read";
        } else {
            // Known to be over by the one byte read past the limit, never taken as a cut file.
            EXPECT_EQ(head.Size, limit + 1);
            EXPECT_TRUE(head.Bytes == child.Bytes().substr(0, limit + 1))
                << head.Bytes.size() << " bytes read";
            EXPECT_EQ(bytes.File_Size, limit + 1);
            EXPECT_EQ(bytes.Size, limit + 1);
        }
    }
}

TEST(Read_File_Head, Anything_But_A_Regular_File_Is_Refused_At_Once) {
    Temp_Dir dir;
    const Pipe_Watchdog pipe(dir / "pipe");
    std::filesystem::create_directory(dir / "folder");
    std::filesystem::create_symlink(dir / "pipe", dir / "link");
    struct Case {
        std::string path;
        std::string reason;
    } const cases[] = {
        {pipe.Path(), "it is a pipe, not a regular file"},
        {dir / "link", "it is a pipe, not a regular file"},
        {"/dev/zero", "it is a character device, not a regular file"},
        {dir / "folder", "it is a folder, not a regular file"},
        {dir / "none", "No such file or directory"},
    };
    for (const Case& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        try {
            Read_File_Head(c.path, 1 << 20);
            ADD_FAILURE() << c.path << " was read";
        } catch (const File_Error& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.path + ": " + c.reason));
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << c.path;
    }
    EXPECT_FALSE(pipe.Opened());
}
#endif

} // namespace
