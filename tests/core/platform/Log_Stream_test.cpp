/*
 * Opens logs through one function and checks either the text read from the stream or the reason
 * for a refusal. A null stream means refused, with the reason in the string passed in. The number
 * in each call is the wait in milliseconds for a pipe's writer, and the pipe tests play that
 * writer, or leave it out.
 */
#include "core/platform/Log_Stream.h"
#include "support/Test_Support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Collects blocks of up to 256 bytes until fread gives none, so for a pipe it returns only after
// the writer has closed its end.
std::string Read_All(std::FILE* f) {
    std::string out;
    char buf[256];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.append(buf, n);
    return out;
}

TEST(Log_Stream, A_Regular_File_Opens_And_Reads_Whole) {
    Temp_Dir t;
    Write_Test_File(t / "a.log", "(1.0) can0 123#11\n");
    std::string why;
    const Log_Stream f = Open_Log_Stream(t / "a.log", 100, why);
    ASSERT_TRUE(f) << why;
    EXPECT_EQ(Read_All(f.get()), "(1.0) can0 123#11\n");
}

TEST(Log_Stream, Missing_Files_And_Folders_Are_Refused_With_The_Reason) {
    Temp_Dir t;
    std::string why;
    EXPECT_FALSE(Open_Log_Stream(t / "missing.log", 100, why));
    EXPECT_EQ(why, "No such file or directory");
    EXPECT_FALSE(Open_Log_Stream(t.Path(), 100, why));
    EXPECT_EQ(why, "a folder, not a log");
}

#ifndef _WIN32 // named pipes in the file system: not on Windows
// A pipe that no program writes to is given up after the wait, not waited for.
TEST(Log_Stream, A_Pipe_Without_A_Writer_Is_Given_Up_After_The_Wait) {
    Temp_Dir t;
    ASSERT_EQ(mkfifo((t / "fifo").c_str(), 0600), 0);
    std::string why;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Open_Log_Stream(t / "fifo", 200, why));
    // The limit is far above the 200 ms wait, so it catches an open that blocks without failing on
    // a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(why, "a pipe that no program wrote to within 200 ms");
}

// A writer that comes within the wait is read to its end, as a stream is.
TEST(Log_Stream, A_Pipe_Whose_Writer_Comes_Within_The_Wait_Is_Read_To_Its_End) {
    Temp_Dir t;
    const std::string fifo = t / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::thread writer([&fifo] {
        int fd = -1;
        // Opening a pipe for writing without blocking fails until a reader has it open, so it is
        // tried again for up to 400 times 5 ms, about 2 s.
        for (int tries = 0; fd < 0 && tries < 400; ++tries) {
            fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd < 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (fd < 0)
            return;
        // Blocking is switched back on so that the write waits for room in the pipe instead of
        // failing.
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the reader polls meanwhile
        const std::string text = "(1.0) can0 123#11\n(2.0) can1 124#22\n";
        EXPECT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        // Closing the only writing end gives the reader its end of file; without it Read_All would
        // not return.
        close(fd);
    });
    std::string why;
    const Log_Stream f = Open_Log_Stream(fifo, 2000, why);
    ASSERT_TRUE(f) << why;
    EXPECT_EQ(Read_All(f.get()), "(1.0) can0 123#11\n(2.0) can1 124#22\n");
    writer.join();
}
#endif

} // namespace
