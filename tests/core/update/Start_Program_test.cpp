// Starting the updater for real, with a small stand-in program of the tests.
#include "core/platform/Program_Starter.h"
#include "core/update/Updater_Command.h"

#include "support/Test_Support.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace {

std::string Helper_Path() {
    const char* bin = std::getenv("TESSAVO_TEST_BIN");
    return bin ? std::string(bin) + "/fake_updater" + Program_Suffix : std::string();
}

// What the helper program writes down about itself; pid 0 means there is no usable record yet.
struct Record {
    pid_t pid = 0;
    std::string cwd;
    std::vector<std::string> args;
};

Record Read_Record(const std::string& path) {
    const std::string bytes = Read_Test_File(path);
    std::vector<std::string> fields;
    size_t at = 0;
    while (at < bytes.size()) {
        const size_t end = bytes.find('\0', at);
        fields.push_back(bytes.substr(at, end - at));
        at = end + 1;
    }
    Record r;
    if (fields.size() >= 2) {
        r.pid = static_cast<pid_t>(std::stol(fields[0]));
        r.cwd = fields[1];
        r.args.assign(fields.begin() + 2, fields.end());
    }
    return r;
}

#ifndef _WIN32
// 'R', 'S', 'Z'... from /proc; 0 when the process is gone (reaped).
char Process_State(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line))
        return 0;
    const size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() ? line[close + 2] : '?';
}
#endif

// The steady clock is not moved by changes of the system time. Parts of a millisecond are cut off:
// 299.9 gives 299.
long Elapsed_Ms(std::chrono::steady_clock::time_point since) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - since)
                                 .count());
}

// Polls as the update window does, every 10 ms; false when the program was
// still running after limit_ms.
bool Poll_Until_Ended(Started_Program& program, long limit_ms) {
    const auto start = std::chrono::steady_clock::now();
    while (!program.Has_Ended()) {
        if (Elapsed_Ms(start) > limit_ms)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Waits until the process is gone, zombie included; its last state otherwise.
#ifndef _WIN32
char Wait_Gone(pid_t pid, int limit_ms) {
    char state = Process_State(pid);
    for (int waited = 0; waited < limit_ms && state != 0; waited += 10) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        state = Process_State(pid);
    }
    return state;
}
#endif

class Start_Program_Test : public ::testing::Test {
protected:
    void SetUp() override {
        helper_ = Helper_Path();
        ASSERT_FALSE(helper_.empty()) << "TESSAVO_TEST_BIN is not set";
        ASSERT_TRUE(fs::exists(helper_)) << helper_;
        Set_Env("TESSAVO_HELPER_OUT", (dir_ / "record").c_str());
        Set_Env("TESSAVO_HELPER_LINE_OUT", (dir_ / "line").c_str());
        Unset_Env("TESSAVO_HELPER_SLEEP_MS");
    }
    void TearDown() override {
        Unset_Env("TESSAVO_HELPER_OUT");
        Unset_Env("TESSAVO_HELPER_LINE_OUT");
        Unset_Env("TESSAVO_HELPER_SLEEP_MS");
        Unset_Env("TESSAVO_HELPER_EXIT");
        Unset_Env("TESSAVO_HELPER_SIGNAL");
        Unset_Env("TESSAVO_HELPER_STDOUT");
        Unset_Env("TESSAVO_HELPER_STDERR");
        Unset_Env("TESSAVO_HELPER_STDOUT_BYTES");
    }
    Temp_Dir dir_;
    std::string helper_;
};

} // namespace

TEST_F(Start_Program_Test, The_Updater_Gets_Every_Argument_Intact_And_Our_Current_Folder) {
    // The updater where the configurator looks for it, under an awkward folder.
    const std::string app = dir_ / "app dir";
    fs::create_directories(app);
    fs::copy_file(helper_, Updater_Program(app));
    const std::string master = dir_ / "app dir/MASTER";
    const std::string project = dir_ / "app dir/PROJECTS/my \"line\" $HOME; `id` 1";

    const fs::path before = fs::current_path();
    const std::string here = dir_ / "cwd";
    fs::create_directories(here);
    fs::current_path(here);
    System_Program_Starter starter;
    const std::string parameters =
        Updater_Parameter_Text({"192", "168", "2", "205"}, 0, true, master, project, 1);
    std::unique_ptr<Started_Program> program =
        Start_Program(starter, Updater_Program(app), parameters, 0);
    fs::current_path(before);
    ASSERT_TRUE(Poll_Until_Ended(*program, 10000));

    const Record r = Read_Record(dir_ / "record");
    EXPECT_EQ(r.args, (std::vector<std::string>{"192.168.2.205", "2007", "FW", "FR", "PW", "PR",
                                                master + "/sim40518QLR.sim",
                                                project + "/bin/bank_D1.bin"}));
    EXPECT_EQ(fs::canonical(r.cwd), fs::canonical(here));
#ifdef _WIN32
    // The parameter text, exactly as built, is the command line after the quoted name.
    EXPECT_EQ(Read_Test_File(dir_ / "line"), "\"" + Updater_Program(app) + "\" " + parameters);
#else
    // Seen ended means reaped: nothing of the child is left.
    EXPECT_EQ(Process_State(r.pid), 0);
#endif
    EXPECT_TRUE(program->Has_Ended()) << "an ended program stays ended";
}

TEST_F(Start_Program_Test, Start_Returns_At_Once_And_Polling_Sees_The_End) {
    Set_Env("TESSAVO_HELPER_SLEEP_MS", "300");
    System_Program_Starter starter;
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<Started_Program> program = starter.Start(helper_, "x");
    EXPECT_LT(Elapsed_Ms(start), 250) << "the start waited for the program";
    EXPECT_FALSE(program->Has_Ended());
    ASSERT_TRUE(Poll_Until_Ended(*program, 10000));
    EXPECT_GE(Elapsed_Ms(start), 300);
#ifndef _WIN32
    EXPECT_EQ(Process_State(Read_Record(dir_ / "record").pid), 0);
#endif
}

TEST_F(Start_Program_Test, The_End_Gives_The_Exit_Code_Or_The_Signal) {
    struct Case {
        const char* exit_code;
        const char* signal;
        Program_End::Kind how;
        int value;
    };
    const Case cases[] = {
        {"0", nullptr, Program_End::Kind::Exited, 0},
        {"3", nullptr, Program_End::Kind::Exited, 3},
        {"255", nullptr, Program_End::Kind::Exited, 255},
#ifndef _WIN32 // Windows programs end with a code only
        {nullptr, "15", Program_End::Kind::Signalled, SIGTERM},
        {nullptr, "9", Program_End::Kind::Signalled, SIGKILL},
#endif
    };
    System_Program_Starter starter;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.exit_code ? c.exit_code : "") + "/" +
                     (c.signal ? c.signal : ""));
        if (c.exit_code)
            Set_Env("TESSAVO_HELPER_EXIT", c.exit_code);
        else
            Unset_Env("TESSAVO_HELPER_EXIT");
        if (c.signal)
            Set_Env("TESSAVO_HELPER_SIGNAL", c.signal);
        else
            Unset_Env("TESSAVO_HELPER_SIGNAL");
        std::unique_ptr<Started_Program> program = starter.Start(helper_, "");
        ASSERT_TRUE(Poll_Until_Ended(*program, 10000));
        EXPECT_EQ(program->End().How, c.how);
        EXPECT_EQ(program->End().Value, c.value);
        // Asked again, an ended program keeps what it knew.
        EXPECT_TRUE(program->Has_Ended());
        EXPECT_EQ(program->End().Value, c.value);
    }
}

// Reads as the update window does, at each 10 ms poll, until the end; then
// once more for what was still in the pipe.
std::string Output_Until_Ended(Started_Program& program, size_t& largest_read) {
    std::string all;
    largest_read = 0;
    const auto start = std::chrono::steady_clock::now();
    for (bool ended = false; !ended && Elapsed_Ms(start) < 10000;) {
        ended = program.Has_Ended();
        const std::string more = program.Read_Output();
        largest_read = std::max(largest_read, more.size());
        all += more;
        if (!ended)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    for (std::string more; !(more = program.Read_Output()).empty();)
        all += more;
    return all;
}

TEST_F(Start_Program_Test, Stdout_And_Stderr_Come_Back_In_Their_Order_Without_Waiting) {
    Set_Env("TESSAVO_HELPER_STDOUT", "sending firmware\n");
    Set_Env("TESSAVO_HELPER_STDERR", "no answer from 10.0.0.7\n");
    Set_Env("TESSAVO_HELPER_SLEEP_MS", "400");
    Set_Env("TESSAVO_HELPER_EXIT", "3");
    System_Program_Starter starter;
    std::unique_ptr<Started_Program> program = starter.Start(helper_, {});
    // While it sleeps, a read takes what is there and returns at once.
    std::string early;
    for (int i = 0; i < 300 && early.find("10.0.0.7") == std::string::npos; ++i) {
        early += program->Read_Output();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
#ifdef _WIN32
    const std::string end_of_line = "\r\n"; // the child's streams are in text mode
#else
    const std::string end_of_line = "\n";
#endif
    EXPECT_EQ(early, "sending firmware" + end_of_line + "no answer from 10.0.0.7" + end_of_line);
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(program->Read_Output(), "");
    EXPECT_LT(Elapsed_Ms(before), 100) << "a read waited for the program";
    size_t largest = 0;
    EXPECT_EQ(Output_Until_Ended(*program, largest), "");
    EXPECT_EQ(program->End().Value, 3);
}

TEST_F(Start_Program_Test, A_Chatty_Program_Is_Read_In_Bounded_Pieces_And_Never_Stalls) {
    // Four times what a pipe holds: the program ends only if it is read meanwhile.
    const size_t total = 4 * Output_Read_Max + 7;
    Set_Env("TESSAVO_HELPER_STDOUT_BYTES", std::to_string(total).c_str());
    System_Program_Starter starter;
    std::unique_ptr<Started_Program> program = starter.Start(helper_, {});
    size_t largest = 0;
    const std::string all = Output_Until_Ended(*program, largest);
    ASSERT_TRUE(program->Has_Ended());
    std::string expected;
    for (size_t i = 0; i < total; ++i)
        expected += static_cast<char>('0' + i % 10);
    EXPECT_TRUE(all == expected) << all.size() << " bytes of " << total;
    EXPECT_LE(largest, Output_Read_Max);
}

// Zombies, modes and errno codes are POSIX matters.
#ifndef _WIN32
TEST_F(Start_Program_Test, A_Program_Left_Running_Is_Reaped_When_It_Ends) {
    // The update window stops waiting after its limit and drops the handle.
    Set_Env("TESSAVO_HELPER_SLEEP_MS", "600");
    System_Program_Starter starter;
    std::unique_ptr<Started_Program> program = starter.Start(helper_, "");
    pid_t pid = 0;
    for (int i = 0; i < 500 && pid == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        pid = Read_Record(dir_ / "record").pid;
    }
    ASSERT_GT(pid, 0);
    program.reset();
    const char running = Process_State(pid);
    EXPECT_TRUE(running == 'S' || running == 'R') << "state " << running;

    // Once it ends nothing of it may stay behind, not even a zombie.
    const char state = Wait_Gone(pid, 5000);
    EXPECT_EQ(state, 0) << "the child was not reaped (state " << state << ")";
}

TEST_F(Start_Program_Test, A_Program_Left_Running_Can_Still_Write_All_It_Has) {
    // The handle goes before the program writes more than a pipe holds: it
    // must neither die of a closed pipe nor stop on a full one.
    Set_Env("TESSAVO_HELPER_STDOUT_BYTES", std::to_string(4 * Output_Read_Max).c_str());
    Posix_Program_Starter starter;
    std::unique_ptr<Started_Program> writer = starter.Start(helper_, {});
    writer.reset();
    // The record is written after the output: it appears only if all went out.
    pid_t pid = 0;
    for (int i = 0; i < 500 && pid == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        pid = Read_Record(dir_ / "record").pid;
    }
    ASSERT_GT(pid, 0) << "the program left running could not write its output";
    EXPECT_EQ(Wait_Gone(pid, 5000), 0);
}

TEST_F(Start_Program_Test, A_Program_That_Cannot_Start_Is_Named_With_The_Reason) {
    Write_Test_File(dir_ / "not_executable", "#!/bin/sh\n");
    fs::permissions(dir_ / "not_executable", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_directories(dir_ / "a_folder");
    Write_Test_File(dir_ / "garbage", "neither a program nor a script");
    fs::permissions(dir_ / "garbage", fs::perms::owner_all);
    struct Case {
        std::string path;
        int error;
    };
    const Case cases[] = {
        {dir_ / "missing", ENOENT},
        {dir_ / "not_executable", EACCES},
        {dir_ / "a_folder", EACCES},
        {dir_ / "garbage", ENOEXEC},
    };
    System_Program_Starter starter;
    for (const Case& c : cases) {
        try {
            starter.Start(c.path, "a");
            ADD_FAILURE() << c.path << " was started";
        } catch (const Start_Error& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot start \"" + c.path +
                                                 "\": " + std::generic_category().message(c.error));
        }
    }
}

#else
TEST_F(Start_Program_Test, A_Missing_Program_Is_Named_With_The_Systems_Reason) {
    System_Program_Starter starter;
    const std::string missing = dir_ / "missing.exe";
    try {
        starter.Start(missing, "a");
        ADD_FAILURE() << missing << " was started";
    } catch (const Start_Error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot start \"" + missing + "\": " + std::system_category().message(2));
    }
}
#endif

TEST(Start_Program, Hands_The_Parameter_Text_Unchanged_To_The_Given_Starter) {
    struct Recording final : Program_Starter {
        std::unique_ptr<Started_Program> Start(const std::string& p,
                                               const std::string& text) override {
            program = p;
            parameters = text;
            throw Start_Error("start failed");
        }
        std::string program;
        std::string parameters;
    } recording;
    EXPECT_THROW(
        Start_Program(recording, "/opt/t/TCP_40518QLR_Update", "1.2.3.4  2007 \"/a b/c\"", 0),
        Start_Error);
    EXPECT_EQ(recording.program, "/opt/t/TCP_40518QLR_Update");
    EXPECT_EQ(recording.parameters, "1.2.3.4  2007 \"/a b/c\"");
}
