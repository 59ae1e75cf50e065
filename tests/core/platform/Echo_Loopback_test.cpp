// The system's echo client against this machine's loopback, on every system.
// Nothing is sent to any other address.
#include "core/platform/Echo_Client.h"
#include "support/Ping_Rights.h"

#include <gtest/gtest.h>

TEST(Icmp_Echo_Client, Loopback_Answers_With_The_Whole_Payload) {
    REQUIRE_PING_RIGHTS();
    EXPECT_EQ(Icmp_Echo_Client().Ping("127.0.0.1", 0).Bytes_Received, 1024);
    EXPECT_EQ(Icmp_Echo_Client(400, 56).Ping("127.0.0.1", 0).Bytes_Received, 56);
    // Leading zeros are decimal, as typed in the address fields.
    EXPECT_EQ(Icmp_Echo_Client().Ping("127.000.000.001", 0).Bytes_Received, 1024);
}

TEST(Icmp_Echo_Client, Texts_That_Are_No_Address_Cannot_Be_Sent) {
    // None of these may reach a name lookup: each is a slip in the address fields.
    const char* hosts[] = {"",           "1..2.3",     "192..2.205", "192.168.2.",
                           ".1.2.3",     "10.0.0.300", "1.2.3.4.5",  " 127.0.0.1",
                           "127.0.0.1 ", "127.1",      "0x7f.0.0.1", "12 7.0.0.1"};
    for (const char* host : hosts)
        EXPECT_THROW(Icmp_Echo_Client().Ping(host, 0), Echo_Error) << '"' << host << '"';
}
