// Whether this process may send echo requests at all: the loopback tests have
// nothing to measure without.
#pragma once

#include "core/platform/Echo_Client.h"

#include <gtest/gtest.h>

// Linux needs a ping group or raw-socket rights; Windows lets anyone ping, but
// wine only root.
inline bool Can_Ping() {
    try {
        Icmp_Echo_Client().Ping("127.0.0.1", 0);
        return true;
    } catch (const Echo_Error&) {
        return false;
    }
}

#define REQUIRE_PING_RIGHTS()                                                                      \
    if (!Can_Ping())                                                                               \
    GTEST_SKIP() << "no right to send echo requests here (needs net.ipv4.ping_group_range or "     \
                    "CAP_NET_RAW)"
