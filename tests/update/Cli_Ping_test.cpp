/*
 * Runs the command-line tool's ping command as a separate process and checks its exit code and
 * printed text: 0 for a reachable host, 1 for an address that cannot be tried, 2 for a wrong call.
 */
#include "platform/Echo_Client.h"
#include "platform/Run_Captured.h"

#include <gtest/gtest.h>

namespace {

Captured Ping(const std::vector<std::string>& args) {
    std::vector<std::string> all{"ping"};
    all.insert(all.end(), args.begin(), args.end());
    return Run_Captured(Cli_Path(), all);
}

} // namespace

TEST(Cli_Ping, Loopback_Is_Reachable) {
    ASSERT_FALSE(Cli_Path().empty()) << "neither TESSAVO_CLI nor TESSAVO_TEST_BIN is set";
    try {
        // Tries an echo from the test process first, so a machine that forbids them skips the test
        // instead of failing it.
        Icmp_Echo_Client().Ping("127.0.0.1", 0);
    } catch (const Echo_Error& e) {
        GTEST_SKIP() << "no right to send echo requests here: " << e.what();
    }
    const Captured c = Ping({"127.0.0.1"});
    EXPECT_EQ(c.exit_code, 0) << c.err;
    EXPECT_EQ(c.out, "reachable\n");
}

TEST(Cli_Ping, An_Address_That_Cannot_Be_Tried_Prints_The_Address_Error) {
    ASSERT_FALSE(Cli_Path().empty()) << "neither TESSAVO_CLI nor TESSAVO_TEST_BIN is set";
    // The empty part between the two dots makes this no valid IPv4 address.
    const Captured c = Ping({"192..2.205"});
    EXPECT_EQ(c.exit_code, 1) << c.err;
    EXPECT_EQ(c.out, "Error!!! Check the Ip Address\n");
}

TEST(Cli_Ping, A_Wrong_Call_Prints_The_Usage) {
    ASSERT_FALSE(Cli_Path().empty()) << "neither TESSAVO_CLI nor TESSAVO_TEST_BIN is set";
    // No address, two addresses and an unknown option: usage goes to the error stream and the
    // output stays empty.
    for (const auto& args : {std::vector<std::string>{}, {"1.2.3.4", "5.6.7.8"}, {"-x"}}) {
        const Captured c = Ping(args);
        EXPECT_EQ(c.exit_code, 2);
        EXPECT_NE(c.err.find("usage: tessavo-cli ping"), std::string::npos) << c.err;
        EXPECT_EQ(c.out, "");
    }
}
