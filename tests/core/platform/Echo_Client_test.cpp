// The system's echo client against this machine's loopback and against hosts
// in network namespaces that the tests make themselves. Nothing is sent to
// any other address.
#include "core/platform/Echo_Client.h"
#include "core/update/Send_Ping.h"
#include "support/Ping_Rights.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Not a result Send_Ping gives: shows that it sets one.
constexpr Ping_Res Not_Set = static_cast<Ping_Res>(-1);

// Uses the steady clock, so a change of the system time during a test cannot distort the result.
// Parts of a millisecond are cut off.
long Elapsed_Ms(std::chrono::steady_clock::time_point since) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - since)
                                 .count());
}

} // namespace

TEST(Send_Ping_With_Echo, Loopback_Is_Reachable_Well_Under_A_Second) {
    REQUIRE_PING_RIGHTS();
    Icmp_Echo_Client client;
    Steady_Ping_Clock clock;
    // Starts from a value outside the set results, so the check below cannot pass on a leftover.
    Ping_Res ping_res = Not_Set;
    int pumps = 0;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(Send_Ping(client, "127.0.0.1", ping_res, clock, [&] { ++pumps; }));
    EXPECT_EQ(ping_res, Ping_Res::Reply_With_Data);
    EXPECT_LT(Elapsed_Ms(start), 1000);
    // The callback is expected exactly twice in a run that gets its answer at once. Code that
    // counts on it to keep a window alive depends on its being called at all.
    EXPECT_EQ(pumps, 2);
}

TEST(Send_Ping_With_Echo, An_Empty_Field_Fails_At_Once_Without_A_Reply) {
    Icmp_Echo_Client client;
    Steady_Ping_Clock clock;
    Ping_Res ping_res = Not_Set;
    const auto start = std::chrono::steady_clock::now();
    // {} is an empty callback, so Send_Ping has to work without one.
    EXPECT_FALSE(Send_Ping(client, "192..2.205", ping_res, clock, {}));
    // An address that cannot be sent to gives No_Reply, while the silent host in the last test
    // gives Reply_Without_Data. The short limit below shows that such a failure does not lead to
    // the long wait of a silent host.
    EXPECT_EQ(ping_res, Ping_Res::No_Reply);
    EXPECT_LT(Elapsed_Ms(start), 400);
}

// A system that refuses ICMP sockets: the opener fails as socket(2) would.
TEST(Icmp_Echo_Client, A_Refused_Socket_Is_Reported_With_The_Systems_Reasons) {
    // One way for the system to refuse: the error of each of the two attempts and the start of the
    // message expected from them.
    struct Case {
        const char* name;
        int dgram_errno, raw_errno;
        const char* begins;
    };
    // The permission wording appears where both attempts fail with EACCES or EPERM. If the
    // datagram socket fails for another reason, as with EPROTONOSUPPORT, the general wording is
    // used even though the raw attempt ended in EPERM.
    const Case cases[] = {
        {"no ping group, no raw right", EACCES, EPERM,
         "No permission to send echo requests (ping): "},
        {"both refused with EPERM", EPERM, EPERM, "No permission to send echo requests (ping): "},
        {"no ICMP in this kernel", EPROTONOSUPPORT, EPERM,
         "Cannot open a socket for echo requests (ping): "},
        {"out of descriptors", EMFILE, EMFILE, "Cannot open a socket for echo requests (ping): "},
    };
    for (const Case& c : cases) {
        std::vector<int> types;
        // The opener takes the place of socket(2) and, like it, returns -1 with the reason in
        // errno, so the outcome does not depend on the rights of the test process.
        Icmp_Echo_Client client(400, 1024, [&](int domain, int type, int protocol) {
            EXPECT_EQ(domain, AF_INET);
            EXPECT_EQ(protocol, IPPROTO_ICMP);
            // The type may carry the close-on-exec flag; it is masked out so that the plain socket
            // types can be compared below.
            types.push_back(type & ~SOCK_CLOEXEC);
            // The list already holds the current call, so size 1 means the first attempt, the
            // datagram socket, and size 2 the raw one.
            errno = types.size() == 1 ? c.dgram_errno : c.raw_errno;
            return -1;
        });
        try {
            client.Ping("127.0.0.1", 0);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const Echo_Socket_Error& e) {
            const std::string text = e.what();
            EXPECT_EQ(text.rfind(c.begins, 0), 0u) << c.name << ": " << text;
            // Both reasons must appear, each beside the socket it belongs to. The texts come from
            // the system's own messages, so the check does not depend on their exact words.
            EXPECT_NE(text.find(std::generic_category().message(c.dgram_errno) +
                                " (ICMP datagram socket)"),
                      std::string::npos)
                << text;
            EXPECT_NE(text.find(std::generic_category().message(c.raw_errno) + " (raw socket)"),
                      std::string::npos)
                << text;
        }
        // Datagram first, then raw, once each: the raw socket is the fallback.
        EXPECT_EQ(types, (std::vector<int>{SOCK_DGRAM, SOCK_RAW})) << c.name;
    }
}

TEST(Send_Ping_With_Echo, A_Refused_Socket_Ends_The_Check_At_Once_With_The_Reason) {
    int opened = 0;
    Icmp_Echo_Client client(400, 1024, [&](int, int, int) {
        // Odd calls stand for the datagram socket and even ones for the raw one. A second round by
        // Send_Ping would get the same errors and raise the count to 4, which the check for 2
        // would notice.
        ++opened;
        errno = opened % 2 ? EACCES : EPERM;
        return -1;
    });
    Steady_Ping_Clock clock;
    Ping_Res ping_res = Not_Set;
    std::string reason;
    const auto start = std::chrono::steady_clock::now();
    // Send_Ping does not let the socket error through: it returns false and puts the message into
    // the text behind the last argument.
    EXPECT_FALSE(Send_Ping(client, "127.0.0.1", ping_res, clock, {}, &reason));
    EXPECT_LT(Elapsed_Ms(start), 400);
    EXPECT_EQ(ping_res, Ping_Res::No_Reply);
    EXPECT_EQ(opened, 2) << "one attempt: datagram, then raw";
    EXPECT_EQ(reason.rfind("No permission to send echo requests (ping): ", 0), 0u) << reason;
}

// ---------------------------------------------------------------------------
// Hosts of our own: network namespaces made by the tests. The pinging runs in
// a thread moved into a namespace, so the test process itself stays where it
// was and nothing leaves this machine.

namespace {

// The text goes through the shell, so arguments with blanks need their own quotes. True means exit
// status 0; a tool that is not installed gives false like any other failure.
bool Run_Command(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// One network namespace with its loopback up, removed on destruction.
class Netns {
public:
    // The process number keeps test programs running side by side apart, and the tag keeps two
    // namespaces of one test apart. Two objects with the same tag must not exist at the same time.
    explicit Netns(const std::string& tag) : name_("tsvh4" + tag + std::to_string(getpid())) {}
    // Removes the namespace only if Make created it, so one of the same name that was already
    // there is left alone.
    ~Netns() {
        if (made_)
            Run_Command("ip netns del " + name_);
    }
    // A copy would delete the same namespace a second time, or while the original still uses it.
    Netns(const Netns&) = delete;
    Netns& operator=(const Netns&) = delete;

    bool Make() {
        if (getuid() != 0)
            return false;
        // made_ is set before the loopback is brought up, so the destructor still removes a
        // namespace whose second step failed.
        made_ = Run_Command("ip netns add " + name_);
        return made_ && Run_Command("ip -n " + name_ + " link set lo up");
    }
    bool Set_Ping_Group_Range(const std::string& range) {
        // The setting belongs to a network namespace, so the command runs inside this one and the
        // machine's own value stays as it was. The inner quotes keep the two numbers together as
        // one argument.
        return Run_Command("ip netns exec " + name_ +
                           " sysctl -qw \"net.ipv4.ping_group_range=" + range + "\"");
    }
    bool Ignore_Echo(bool ignore) {
        // With this set, the kernel of the namespace no longer answers echo requests, but raw
        // sockets still receive them. That lets Forger answer in its place.
        return Run_Command("ip netns exec " + name_ +
                           " sysctl -qw net.ipv4.icmp_echo_ignore_all=" + (ignore ? "1" : "0"));
    }
    const std::string& Name() const { return name_; }

private:
    std::string name_;
    bool made_ = false;
};

// Holds no condition of its own; the caller puts it behind an if. Like the macro above, it returns
// from the enclosing function and so belongs in the test body.
#define SKIP_WITHOUT_NAMESPACES()                                                                  \
    GTEST_SKIP() << "cannot make network namespaces here (needs root and iproute2); "              \
                    "this check was not run"

// Runs `work` in a thread that has entered the namespace; false when it could not.
bool In_Netns(const std::string& name, const std::function<void()>& work) {
    // setns moves only the calling thread, so the work gets a thread of its own, and the join
    // before the return lets it use the caller's locals by reference. An exception must not leave
    // work: nothing in the thread catches it, and the process would end.
    bool entered = false;
    std::thread worker([&] {
        const int fd = open(("/run/netns/" + name).c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        entered = setns(fd, CLONE_NEWNET) == 0;
        // The thread stays in the namespace after the descriptor is closed.
        close(fd);
        if (entered)
            work();
    });
    worker.join();
    return entered;
}

// Capabilities belong to each thread: this one alone loses raw sockets.
bool Drop_Net_Raw() {
    // Version 3 of this interface spreads the capability bits over two 32-bit words, hence the
    // array of two; the 0 in the header means the calling thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    // The division picks the word and the remainder the bit: CAP_NET_RAW is 13, so word 0, bit 13.
    // It is cleared from the permitted set too, or the thread could raise it again. After this the
    // thread cannot open raw sockets, so a test that needs them opens them first.
    data[CAP_NET_RAW / 32].effective &= ~(1u << (CAP_NET_RAW % 32));
    data[CAP_NET_RAW / 32].permitted &= ~(1u << (CAP_NET_RAW % 32));
    return syscall(SYS_capset, &header, data) == 0;
}

// The Internet checksum: adds the bytes as big-endian 16-bit words, folds the carries back in and
// inverts the result. For FF FF 00 02 the sum is 0x10001, folded 0x0002, inverted 0xFFFD. The
// checksum bytes in the packet must be zero while it is computed.
uint16_t Checksum(const std::vector<uint8_t>& p) {
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < p.size(); i += 2)
        sum += static_cast<uint32_t>(p[i] << 8 | p[i + 1]);
    // An odd last byte counts as the high half of a word whose low half is zero.
    if (p.size() % 2)
        sum += static_cast<uint32_t>(p.back() << 8);
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<uint16_t>(~sum);
}

// Watches for the client's echo request on loopback and answers it with a
// reply of its own making, changed as a case asks.
class Forger {
public:
    explicit Forger(const char* source) {
        listen_ = socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
        send_ = socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
        sockaddr_in from{};
        from.sin_family = AF_INET;
        inet_pton(AF_INET, source, &from.sin_addr);
        ok_ = listen_ >= 0 && send_ >= 0 &&
              bind(send_, reinterpret_cast<sockaddr*>(&from), sizeof from) == 0;
    }
    ~Forger() {
        close(listen_);
        close(send_);
    }
    bool Ok() const { return ok_; }

    // True when a request was seen and answered.
    bool Answer(uint8_t type, int id_delta, int seq_delta, size_t payload) {
        // Waits for at most 200 rounds of up to 10 ms each, about two seconds. Rounds that bring
        // some other packet count as well, so the loop ends even under steady traffic.
        std::vector<uint8_t> buf(65536);
        for (int waited = 0; waited < 2000; waited += 10) {
            pollfd p{listen_, POLLIN, 0};
            if (poll(&p, 1, 10) <= 0)
                continue;
            const ssize_t n = recv(listen_, buf.data(), buf.size(), 0);
            // A raw socket delivers the IP header too. Its length is the low half of the first
            // byte in units of four: 0x45 gives 5 * 4 = 20.
            const size_t ihl = static_cast<size_t>(buf[0] & 0x0F) * 4;
            // Accepts just an echo request, type 8, with the default payload: 20 + 8 + 1024 = 1052
            // bytes for a plain header. Its own short replies, which also arrive on this socket,
            // are passed over.
            if (n < 0 || static_cast<size_t>(n) != ihl + 8 + 1024 || buf[ihl] != 8)
                continue;
            // Identifier and sequence number are in network byte order. A delta of 0 copies the
            // request's value, and 1 makes the reply belong to some other request.
            const uint16_t id = static_cast<uint16_t>(buf[ihl + 4] << 8 | buf[ihl + 5]) + id_delta;
            const uint16_t seq =
                static_cast<uint16_t>(buf[ihl + 6] << 8 | buf[ihl + 7]) + seq_delta;
            std::vector<uint8_t> reply(8 + payload, 0x5A);
            reply[0] = type;
            // Type 3 is "destination unreachable" and its code 1 "host unreachable"; an echo reply
            // has code 0.
            reply[1] = type == 3 ? 1 : 0;
            // The checksum must be taken over zero bytes in its own place, so these are cleared
            // first and filled in afterwards.
            reply[2] = reply[3] = 0;
            reply[4] = static_cast<uint8_t>(id >> 8);
            reply[5] = static_cast<uint8_t>(id);
            reply[6] = static_cast<uint8_t>(seq >> 8);
            reply[7] = static_cast<uint8_t>(seq);
            const uint16_t sum = Checksum(reply);
            reply[2] = static_cast<uint8_t>(sum >> 8);
            reply[3] = static_cast<uint8_t>(sum);
            sockaddr_in to{};
            to.sin_family = AF_INET;
            to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            // The same reply goes out three times, 10 ms apart, so that one lost packet does not
            // decide the case.
            for (int i = 0; i < 3; ++i) {
                sendto(send_, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&to),
                       sizeof to);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            return true;
        }
        return false;
    }

private:
    int listen_ = -1;
    int send_ = -1;
    bool ok_ = false;
};

} // namespace

// The two kinds of socket the client may get: a raw one (CAP_NET_RAW), or a
// datagram one where the ping group range admits us and the thread has
// given up CAP_NET_RAW, so the client cannot fall back to raw.
struct Socket_Kind {
    // name appears in failure messages. The other two fields work together: the range decides
    // whether the datagram socket is admitted, and dropping the right decides whether raw is left
    // as a fallback.
    const char* name;
    const char* ping_group_range;
    bool drop_net_raw;
};
// "1 0" is a range whose start lies above its end, so it admits no group and the client has to
// fall back to the raw socket. "0 2147483647" admits every group.
const Socket_Kind Socket_Kinds[] = {
    {"raw socket", "1 0", false},
    {"datagram socket", "0 2147483647", true},
};

TEST(Icmp_Echo_Client, Takes_Only_The_Reply_To_Its_Own_Request) {
    struct Case {
        const char* name;
        uint8_t type;
        int id_delta;
        int seq_delta;
        const char* source;
        int bytes;
    };
    // The forged replies carry 100 bytes instead of the 1024 that the kernel would return, so 100
    // proves that the forged one was taken. 0 means that the client waited and accepted nothing.
    // Each rejected case differs from the first in one property.
    const Case cases[] = {
        {"its own reply", 0, 0, 0, "127.0.0.1", 100},
        {"another identifier", 0, 1, 0, "127.0.0.1", 0},
        {"another sequence number", 0, 0, 1, "127.0.0.1", 0},
        {"another host", 0, 0, 0, "127.0.0.2", 0},
        {"an error message, not an echo reply", 3, 0, 0, "127.0.0.1", 0},
    };
    for (const Socket_Kind& kind : Socket_Kinds) {
        Netns net("m");
        if (!net.Make() || !net.Set_Ping_Group_Range(kind.ping_group_range) ||
            !net.Ignore_Echo(false))
            SKIP_WITHOUT_NAMESPACES();

        // The real loopback reply first (on a datagram socket the kernel puts
        // its own identifier into the request).
        int bytes = -1;
        // If the right cannot be dropped, the work returns early and bytes stays -1, which fails
        // the check below instead of testing the wrong kind of socket.
        ASSERT_TRUE(In_Netns(net.Name(), [&] {
            if (kind.drop_net_raw && !Drop_Net_Raw())
                return;
            bytes = Icmp_Echo_Client().Ping("127.0.0.1", 0).Bytes_Received;
        }));
        EXPECT_EQ(bytes, 1024) << kind.name;

        // Then, with loopback silent, the only replies are forged ones.
        ASSERT_TRUE(net.Ignore_Echo(true));
        for (const Case& c : cases) {
            bool answered = false;
            bytes = -1;
            // Each case gets a new thread, because a thread that has given up CAP_NET_RAW could
            // not open the sockets of the next Forger.
            ASSERT_TRUE(In_Netns(net.Name(), [&] {
                Forger forger(c.source);
                if (!forger.Ok())
                    return;
                // The listening socket exists before the client sends, so the request waits in it
                // even if this thread starts late.
                std::thread t(
                    [&] { answered = forger.Answer(c.type, c.id_delta, c.seq_delta, 100); });
                // An exception that skipped the join below would destroy a running thread object,
                // which ends the process. Here it leaves bytes at -1, which matches no case.
                try {
                    // For the raw kind the left side is true and nothing is dropped; for the
                    // datagram kind the ping runs only after the right is gone.
                    if (!kind.drop_net_raw || Drop_Net_Raw())
                        bytes = Icmp_Echo_Client().Ping("127.0.0.1", 0).Bytes_Received;
                } catch (const Echo_Error&) {
                }
                t.join();
            }));
            // Without this check, an expected 0 could simply mean that no reply was ever sent.
            ASSERT_TRUE(answered) << kind.name << ", " << c.name << ": the request was never seen";
            EXPECT_EQ(bytes, c.bytes) << kind.name << ", " << c.name;
        }
    }
}

TEST(Send_Ping_With_Echo, Without_The_Right_To_Ping_Nothing_Is_Sent) {
    Netns net("p");
    if (!net.Make() || !net.Set_Ping_Group_Range("1 0"))
        SKIP_WITHOUT_NAMESPACES();
    bool threw = false;
    // Starts at the opposite of the expected value, as threw does, so a thread that gives up early
    // fails the test.
    bool result = true;
    Ping_Res ping_res = Not_Set;
    std::string reason;
    ASSERT_TRUE(In_Netns(net.Name(), [&] {
        if (!Drop_Net_Raw())
            return;
        try {
            // The same refusal is seen on both levels: the client throws, while Send_Ping turns it
            // into false and a reason.
            Icmp_Echo_Client().Ping("127.0.0.1", 0);
        } catch (const Echo_Socket_Error&) {
            threw = true;
        }
        Icmp_Echo_Client client;
        Steady_Ping_Clock clock;
        result = Send_Ping(client, "127.0.0.1", ping_res, clock, {}, &reason);
    }));
    EXPECT_TRUE(threw);
    EXPECT_FALSE(result);
    EXPECT_EQ(ping_res, Ping_Res::No_Reply);
    // The kernel's own refusals: no ping group (EACCES), no raw right (EPERM).
    EXPECT_NE(reason.find(std::generic_category().message(EACCES) + " (ICMP datagram socket)"),
              std::string::npos)
        << reason;
    EXPECT_NE(reason.find(std::generic_category().message(EPERM) + " (raw socket)"),
              std::string::npos)
        << reason;
}

// Time that the test moves: each reply wait blocks for real only briefly,
// which is long enough for a reply between two namespaces.
class Moved_Clock final : public Ping_Clock {
public:
    int64_t Now_Ms() override { return now_; }
    void Sleep_Ms(int ms) override {
        now_ += ms;
        ++sleeps;
    }
    int Blocking_Ms(int ms) override {
        now_ += ms;
        return std::min(ms, 50);
    }
    int sleeps = 0;

private:
    int64_t now_ = 1000000; // any origin: only differences count
};

TEST(Send_Ping_With_Echo, A_Silent_Host_Is_Not_Found_After_About_Five_Seconds) {
    // Two namespaces joined by a veth pair, with documentation addresses that
    // live only inside them; the far one answers first, then falls silent.
    Netns near("a"), far("b");
    const std::string va = "tv" + std::to_string(getpid()) + "a";
    const std::string vb = "tv" + std::to_string(getpid()) + "b";
    const bool made = near.Make() && far.Make() &&
                      Run_Command("ip link add " + va + " netns " + near.Name() +
                                  " type veth peer name " + vb + " netns " + far.Name()) &&
                      Run_Command("ip -n " + near.Name() + " addr add 192.0.2.1/24 dev " + va) &&
                      Run_Command("ip -n " + far.Name() + " addr add 192.0.2.2/24 dev " + vb) &&
                      Run_Command("ip -n " + near.Name() + " link set " + va + " up") &&
                      Run_Command("ip -n " + far.Name() + " link set " + vb + " up") &&
                      far.Ignore_Echo(false);
    if (!made)
        SKIP_WITHOUT_NAMESPACES();

    struct Outcome {
        bool result = false;
        Ping_Res ping_res = Not_Set;
        int64_t ms = 0; // on the moved clock
        int steps = 0;  // the 10 ms steps between attempts
    };
    auto ping_far = [&] {
        Outcome o;
        const bool entered = In_Netns(near.Name(), [&] {
            Moved_Clock clock;
            Icmp_Echo_Client client(400, 1024, {}, &clock);
            const int64_t start = clock.Now_Ms();
            o.result = Send_Ping(client, "192.0.2.2", o.ping_res, clock, {});
            o.ms = clock.Now_Ms() - start;
            o.steps = clock.sleeps;
        });
        EXPECT_TRUE(entered);
        return o;
    };

    const Outcome answering = ping_far();
    ASSERT_TRUE(answering.result) << "the namespace link does not carry echo requests";
    EXPECT_EQ(answering.ping_res, Ping_Res::Reply_With_Data);

    ASSERT_TRUE(far.Ignore_Echo(true));
    const Outcome silent = ping_far();
    EXPECT_FALSE(silent.result);
    EXPECT_EQ(silent.ping_res, Ping_Res::Reply_Without_Data);
    // Each attempt waits out the 400 ms reply timeout, then a 10 ms step; the
    // 13th starts at 4920 ms, the last within the 5000 ms budget.
    EXPECT_EQ(silent.steps, 13);
    EXPECT_EQ(silent.ms, 13 * 410);
}
