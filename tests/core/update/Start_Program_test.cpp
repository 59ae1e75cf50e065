// Starting the updater for real, with a small stand-in program of the tests.
#include "core/platform/Program_Starter.h"
#include "core/update/Updater_Command.h"

#include "support/Test_Support.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

std::string Helper_Path() {
    const char* bin = std::getenv("TESSAVO_TEST_BIN");
    return bin ? std::string(bin) + "/fake_updater" : std::string();
}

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

// 'R', 'S', 'Z'... from /proc; 0 when the process is gone (reaped).
char Process_State(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line))
        return 0;
    const size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() ? line[close + 2] : '?';
}

long Elapsed_Ms(std::chrono::steady_clock::time_point since) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - since)
                                 .count());
}

class Start_Program_Test : public ::testing::Test {
protected:
    void SetUp() override {
        helper_ = Helper_Path();
        ASSERT_FALSE(helper_.empty()) << "TESSAVO_TEST_BIN is not set";
        ASSERT_TRUE(fs::exists(helper_)) << helper_;
        setenv("TESSAVO_HELPER_OUT", (dir_ / "record").c_str(), 1);
        unsetenv("TESSAVO_HELPER_SLEEP_MS");
    }
    void TearDown() override {
        unsetenv("TESSAVO_HELPER_OUT");
        unsetenv("TESSAVO_HELPER_SLEEP_MS");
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
    Start_Program(Updater_Program(app),
                  Updater_Parameter_Text({"192", "168", "2", "205"}, 0, true, master, project, 1),
                  0, 10000);
    fs::current_path(before);

    const Record r = Read_Record(dir_ / "record");
    EXPECT_EQ(r.args, (std::vector<std::string>{"192.168.2.205", "2007", "FW", "FR", "PW", "PR",
                                                master + "/sim40518QLR.sim",
                                                project + "/bin/bank_D1.bin"}));
    EXPECT_EQ(fs::canonical(r.cwd), fs::canonical(here));
    // Start_Program waited for the end: the child is already reaped.
    EXPECT_EQ(Process_State(r.pid), 0);
}

TEST_F(Start_Program_Test, Waits_For_The_End_Polling_And_Reporting_The_Time) {
    setenv("TESSAVO_HELPER_SLEEP_MS", "300", 1);
    Posix_Program_Starter starter;
    std::vector<int> seen;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(starter.Run_And_Wait(helper_, {"x"}, 10000, [&](int ms) { seen.push_back(ms); }));
    const long ms = Elapsed_Ms(start);
    EXPECT_GE(ms, 300);
    EXPECT_LT(ms, 5000);
    ASSERT_GE(seen.size(), 5u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GE(seen.back(), 200);
    EXPECT_EQ(Process_State(Read_Record(dir_ / "record").pid), 0);
}

TEST_F(Start_Program_Test, A_Child_Outliving_The_Limit_Is_Left_Running_Then_Reaped) {
    setenv("TESSAVO_HELPER_SLEEP_MS", "1800", 1);
    Posix_Program_Starter starter;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(starter.Run_And_Wait(helper_, {}, 1000, {}));
    const long ms = Elapsed_Ms(start);
    EXPECT_GE(ms, 1000);
    EXPECT_LT(ms, 1700);

    const pid_t pid = Read_Record(dir_ / "record").pid;
    ASSERT_GT(pid, 0);
    const char running = Process_State(pid);
    EXPECT_TRUE(running == 'S' || running == 'R') << "state " << running;

    // Once it ends nothing of it may stay behind, not even a zombie.
    char state = running;
    for (int i = 0; i < 500 && state != 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        state = Process_State(pid);
    }
    EXPECT_EQ(state, 0) << "the child was not reaped (state " << state << ")";
}

TEST_F(Start_Program_Test, A_Program_That_Cannot_Start_Returns_Quietly) {
    Posix_Program_Starter starter;
    EXPECT_FALSE(starter.Run_And_Wait(dir_ / "missing", {"a"}, 1000, {}));
    Write_Test_File(dir_ / "not_executable", "#!/bin/sh\n");
    EXPECT_FALSE(starter.Run_And_Wait(dir_ / "not_executable", {}, 1000, {}));
    fs::create_directories(dir_ / "a_folder");
    EXPECT_FALSE(starter.Run_And_Wait(dir_ / "a_folder", {}, 1000, {}));

    const auto start = std::chrono::steady_clock::now();
    EXPECT_NO_THROW(Start_Program(Updater_Program(dir_.Path()), "1.2.3.4 2007", 0, 150000));
    EXPECT_LT(Elapsed_Ms(start), 1000);
}

TEST(Start_Program, Hands_The_Split_Parameter_Text_And_Limit_To_The_Installed_Starter) {
    struct Recording final : Program_Starter {
        bool Run_And_Wait(const std::string& p, const std::vector<std::string>& a, int limit,
                          const std::function<void(int)>& w) override {
            program = p;
            args = a;
            limit_ms = limit;
            had_waiting = static_cast<bool>(w);
            throw std::runtime_error("start failed");
        }
        std::string program;
        std::vector<std::string> args;
        int limit_ms = 0;
        bool had_waiting = false;
    } recording;
    Set_Starter(&recording);
    EXPECT_NO_THROW(Start_Program("/opt/t/TCP_40518QLR_Update", "1.2.3.4 2007 \"/a b/c\"", 0));
    Set_Starter(nullptr);
    EXPECT_EQ(recording.program, "/opt/t/TCP_40518QLR_Update");
    EXPECT_EQ(recording.args, (std::vector<std::string>{"1.2.3.4", "2007", "/a b/c"}));
    EXPECT_EQ(recording.limit_ms, 150000);
    EXPECT_FALSE(recording.had_waiting);
    EXPECT_NE(dynamic_cast<Posix_Program_Starter*>(&Starter()), nullptr);
}
