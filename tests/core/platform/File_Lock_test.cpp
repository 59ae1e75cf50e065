// The lock of a folder: one holder at a time, a bounded wait, released with
// its holder.
#include "core/platform/File_Lock.h"
#include "support/Test_Support.h"

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Two lock objects in one process already exclude each other, so no second program is needed to
// see the refusal.
TEST(Folder_Lock, A_Second_Holder_Waits_Its_Bound_Then_Gets_Timed_Out) {
    Temp_Dir dir;
    Folder_Lock first;
    ASSERT_FALSE(first.Lock(dir.Path(), 0ms));
    // With 0 ms the refusal comes at once, with 200 ms only after the bound. The start time is
    // taken before the call, so giving up early would show.
    for (const auto wait : {0ms, 200ms}) {
        SCOPED_TRACE(wait.count());
        Folder_Lock second;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(second.Lock(dir.Path(), wait), std::errc::timed_out);
        EXPECT_GE(std::chrono::steady_clock::now() - start, wait);
    }
    // Another folder is another lock.
    Temp_Dir other;
    Folder_Lock elsewhere;
    EXPECT_FALSE(elsewhere.Lock(other.Path(), 0ms));
}

TEST(Folder_Lock, Goes_With_Its_Holder_And_A_Waiting_One_Gets_It) {
    Temp_Dir dir;
    auto first = std::make_unique<Folder_Lock>();
    ASSERT_FALSE(first->Lock(dir.Path(), 0ms));
    // The holder goes after about 100 ms, well inside the 5000 ms the second lock may wait, so the
    // wait ends by the release and not by its bound.
    std::thread release([&] {
        std::this_thread::sleep_for(100ms);
        first.reset();
    });
    Folder_Lock second;
    EXPECT_FALSE(second.Lock(dir.Path(), 5000ms));
    release.join();
    // A refused third lock proves that the second one really holds the folder and did not merely
    // return without an error.
    Folder_Lock third;
    EXPECT_EQ(third.Lock(dir.Path(), 0ms), std::errc::timed_out);
}

TEST(Folder_Lock, A_Folder_That_Is_Not_There_Or_A_File_Gives_The_Reason) {
    Temp_Dir dir;
    Write_Test_File(dir / "file", "x");
    Folder_Lock lock;
    EXPECT_EQ(lock.Lock(dir / "missing", 0ms), std::errc::no_such_file_or_directory);
    EXPECT_EQ(lock.Lock(dir / "file", 0ms), std::errc::not_a_directory);
}

} // namespace
