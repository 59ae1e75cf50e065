/*
 * Checks the ping command by exit code and by stream: 0 for reachable and 1 for an address that
 * cannot be tried, both answered on stdout, 2 for a wrong call and 3 for a missing right to ping,
 * both explained on stderr. Where the outcome depends on the system's rights, the test first tries
 * Icmp_Echo_Client in its own process and skips if the case cannot be set up.
 */
#include "core/platform/Echo_Client.h"
#include "support/Run_Cli.h"

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <thread>

namespace {

// Capabilities belong to each thread, and a program started from a thread
// inherits that thread's: this one alone, and what it starts, lose raw sockets.
bool Drop_Net_Raw_Here() {
    // Lowering the bounding set itself needs a privilege, so a failure counts only for root.
    if (prctl(PR_CAPBSET_DROP, CAP_NET_RAW, 0, 0, 0) != 0 && getuid() == 0)
        return false; // root would get it back at exec
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    // Version 3 of the call splits the sets over two 32-bit words. CAP_NET_RAW is 13, so it lies
    // in word 13 / 32 = 0 at bit 13. The sets are read first so that the other capabilities stay
    // as they are.
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    for (auto* set : {&data[CAP_NET_RAW / 32].effective, &data[CAP_NET_RAW / 32].permitted,
                      &data[CAP_NET_RAW / 32].inheritable})
        *set &= ~(1u << (CAP_NET_RAW % 32));
    return syscall(SYS_capset, &header, data) == 0;
}

Cli_Result Ping(const std::vector<std::string>& args) {
    std::vector<std::string> all{"ping"};
    all.insert(all.end(), args.begin(), args.end());
    return Run_Tessavo_Cli(all);
}

} // namespace

TEST(Cli_Ping, Loopback_Is_Reachable) {
    try {
        // Only a throw matters here; the result of the call is not looked at.
        Icmp_Echo_Client().Ping("127.0.0.1", 0);
    } catch (const Echo_Error& e) {
        GTEST_SKIP() << "no right to send echo requests here: " << e.what();
    }
    // Leading zeros are decimal, as in the update window: 0127.000.0.001 is 127.0.0.1.
    for (const char* address : {"127.0.0.1", "0127.000.0.001", "127.0.0.01"}) {
        // Read as octal, 0127 would be 87 and the request would go to another host.
        const Cli_Result c = Ping({address});
        EXPECT_EQ(c.Exit_Code, 0) << address << ": " << c.Err;
        EXPECT_EQ(c.Out, "reachable\n") << address;
    }
}

TEST(Cli_Ping, An_Address_That_Cannot_Be_Tried_Prints_The_Address_Error) {
    const Cli_Result c = Ping({"192..2.205"});
    EXPECT_EQ(c.Exit_Code, 1) << c.Err;
    EXPECT_EQ(c.Out, "Error!!! Check the Ip Address\n");
}

TEST(Cli_Ping, Without_The_Right_To_Ping_Says_Why_On_Stderr) {
    bool dropped = false;
    std::string refused; // empty when this system lets us ping all the same
    Cli_Result c;
    // GTEST_SKIP inside the lambda would only leave the lambda, so the outcome is carried out in
    // variables, which are read after the join. The test's own thread keeps its rights.
    std::thread runner([&] {
        dropped = Drop_Net_Raw_Here();
        if (!dropped)
            return;
        try {
            Icmp_Echo_Client().Ping("127.0.0.1", 0);
        } catch (const Echo_Socket_Error& e) {
            // Any other echo error leaves this empty, and the test is skipped.
            refused = e.what();
        } catch (const Echo_Error&) {
        }
        if (!refused.empty())
            c = Ping({"127.0.0.1"});
    });
    runner.join();
    if (!dropped || refused.empty())
        GTEST_SKIP() << "cannot take the right to ping away here (a ping group in "
                        "net.ipv4.ping_group_range allows it, or capabilities cannot be dropped)";
    EXPECT_EQ(c.Exit_Code, 3);
    EXPECT_EQ(c.Out, "");
    // The child must give the very reason the client gave in this process under the same lost
    // right.
    EXPECT_EQ(c.Err, "tessavo-cli ping: " + refused + "\n");
    EXPECT_EQ(c.Err.find("Check the Ip Address"), std::string::npos);
}

TEST(Cli_Ping, A_Wrong_Call_Prints_The_Usage) {
    for (const auto& args : {std::vector<std::string>{}, {"1.2.3.4", "5.6.7.8"}, {"-x"}}) {
        const Cli_Result c = Ping(args);
        EXPECT_EQ(c.Exit_Code, 2);
        EXPECT_NE(c.Err.find("usage: tessavo-cli ping"), std::string::npos) << c.Err;
        EXPECT_EQ(c.Out, "");
    }
}
