#include "core/platform/Echo_Client.h"
#include "support/Run_Cli.h"

#include <gtest/gtest.h>

namespace {

Cli_Result Ping(const std::vector<std::string>& args) {
    std::vector<std::string> all{"ping"};
    all.insert(all.end(), args.begin(), args.end());
    return Run_Tessavo_Cli(all);
}

} // namespace

TEST(Cli_Ping, Loopback_Is_Reachable) {
    try {
        Icmp_Echo_Client().Ping("127.0.0.1", 0);
    } catch (const Echo_Error& e) {
        GTEST_SKIP() << "no right to send echo requests here: " << e.what();
    }
    const Cli_Result c = Ping({"127.0.0.1"});
    EXPECT_EQ(c.Exit_Code, 0) << c.Err;
    EXPECT_EQ(c.Out, "reachable\n");
}

TEST(Cli_Ping, An_Address_That_Cannot_Be_Tried_Prints_The_Address_Error) {
    const Cli_Result c = Ping({"192..2.205"});
    EXPECT_EQ(c.Exit_Code, 1) << c.Err;
    EXPECT_EQ(c.Out, "Error!!! Check the Ip Address\n");
}

TEST(Cli_Ping, A_Wrong_Call_Prints_The_Usage) {
    for (const auto& args : {std::vector<std::string>{}, {"1.2.3.4", "5.6.7.8"}, {"-x"}}) {
        const Cli_Result c = Ping(args);
        EXPECT_EQ(c.Exit_Code, 2);
        EXPECT_NE(c.Err.find("usage: tessavo-cli ping"), std::string::npos) << c.Err;
        EXPECT_EQ(c.Out, "");
    }
}
