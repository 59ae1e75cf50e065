#include "core/platform/Chunk_File.h"
#include "core/platform/Processors.h"
#include "support/Stdio_File.h"
#include "support/Test_Support.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <string>
#include <thread>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <sched.h>
#include <unistd.h>
#endif

namespace {

TEST(Chunk_File, Reads_A_Regular_File_By_Position_From_Where_Its_Stream_Stands) {
    const File_Ptr f = Temp_File("first line\nsecond line\n");
    char line[32];
    ASSERT_NE(std::fgets(line, sizeof line, f.get()), nullptr);
    const std::optional<Chunk_File> file = Chunk_File::Of(f.get());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Start(), 11u); // the stream's buffer holds more, read already
    EXPECT_EQ(file->Size(), 23u);
    char buf[16] = {};
    EXPECT_EQ(file->Read(buf, 6, 11), 6);
    EXPECT_EQ(std::string(buf, 6), "second");
    EXPECT_EQ(file->Read(buf, sizeof buf, 20), 3); // up to the end
    EXPECT_EQ(file->Read(buf, sizeof buf, 23), 0);
}

TEST(Chunk_File, Is_None_For_A_Pipe) {
    int fds[2];
    ASSERT_TRUE(Make_Pipe(fds));
    const File_Ptr in(fdopen(fds[0], "rb"), std::fclose);
    ASSERT_NE(in, nullptr);
    EXPECT_FALSE(Chunk_File::Of(in.get()));
    Write_All_And_Close(fds[1], "");
}

#ifdef _WIN32
// The processors the process may run on, not those the machine has: a process
// narrowed to one counts one.
TEST(Processors, Counts_The_Affinity_Of_The_Process) {
    DWORD_PTR process = 0, system = 0;
    ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &process, &system));
    EXPECT_EQ(Usable_Processors(), static_cast<unsigned>(std::popcount(uint64_t{process})));
    ASSERT_TRUE(SetProcessAffinityMask(GetCurrentProcess(), process & (~process + 1)));
    const unsigned narrowed = Usable_Processors();
    ASSERT_TRUE(SetProcessAffinityMask(GetCurrentProcess(), process));
    EXPECT_EQ(narrowed, 1u);
}
#else
// The processors the process may run on, not those the machine has: a thread
// narrowed to one counts one.
TEST(Processors, Counts_The_Affinity_Of_The_Caller) {
    EXPECT_GE(Usable_Processors(), 1u);
    EXPECT_LE(Usable_Processors(), std::max(1u, std::thread::hardware_concurrency()));
    unsigned narrowed = 0;
    std::thread([&] {
        cpu_set_t set;
        ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
        int first = 0;
        while (!CPU_ISSET(first, &set))
            ++first;
        CPU_ZERO(&set);
        CPU_SET(first, &set);
        ASSERT_EQ(sched_setaffinity(0, sizeof set, &set), 0);
        narrowed = Usable_Processors();
    }).join();
    EXPECT_EQ(narrowed, 1u);
}
#endif

} // namespace
