/*
 * Runs Send_Ping against a scripted echo client and a clock that moves only when told to, so that
 * five seconds of pinging take no real time. Each scripted attempt and each pause of Send_Ping
 * advance the same clock, which makes the number of attempts and the time spent exact. The tests
 * then check the returned result, the Ping_Res, the recorded attempts and the reason given when no
 * socket can be had. The clock has to be created before the echo client, which keeps a reference
 * to it. The last two tests are plain tables for splitting an address into its parts and joining
 * them again.
 */
#include "core/update/Send_Ping.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Not a result Send_Ping gives: shows that it sets one.
constexpr Ping_Res Not_Set = static_cast<Ping_Res>(-1);

// Sleeping just adds to the time and returns at once.
class Fake_Clock final : public Ping_Clock {
public:
    int64_t Now_Ms() override { return now; }
    void Sleep_Ms(int ms) override { now += ms; }
    int64_t now = 1000000; // any origin: only differences count
};

// One scripted outcome per attempt; the last one repeats.
enum class Step { Answer, Silence, Empty_Reply, Error, No_Socket };

// Plays the script one step per call and records what it was asked. Besides returning a reply it
// charges the clock for the time such an attempt would take.
class Scripted_Echo final : public Echo_Client {
public:
    Scripted_Echo(Fake_Clock& clock, std::vector<Step> script)
        : clock_(clock), script_(std::move(script)) {}

    Echo_Reply Ping(const std::string& host, uint16_t sequence) override {
        // Recorded before the step is played, so an attempt that throws is counted too, and the
        // index below starts from a size of at least 1.
        hosts.push_back(host);
        sequences.push_back(sequence);
        // With a script of two steps the third call gives min(3, 2) - 1 = 1, the last step again.
        // The script must not be empty, or the index would wrap.
        const Step s = script_[std::min(hosts.size(), script_.size()) - 1];
        switch (s) {
        case Step::Answer:
            clock_.now += 1;
            return {1024};
        case Step::Empty_Reply:
            clock_.now += 1;
            return {0};
        // The same reply as Empty_Reply; only the 400 ms tell them apart. With the 10 ms pause
        // that follows, a silent attempt costs 410 ms and an empty reply 11 ms.
        case Step::Silence:
            clock_.now += 400;
            return {0};
        case Step::Error:
            throw Echo_Error("cannot send");
        case Step::No_Socket:
            throw Echo_Socket_Error("No permission to send echo requests (ping): refused");
        }
        return {};
    }

    std::vector<std::string> hosts;
    std::vector<uint16_t> sequences;

private:
    Fake_Clock& clock_;
    std::vector<Step> script_;
};

std::vector<Step> Repeat(Step s, int n) {
    return std::vector<Step>(static_cast<size_t>(n), s);
}

// Takes the first script by value, so appending leaves the caller's untouched.
std::vector<Step> Then(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST(Send_Ping, Scripted_Replies) {
    using S = Step;
    struct Case {
        const char* name;
        std::vector<Step> script;
        bool result;
        Ping_Res ping_res;
        size_t attempts;
    };
    // Two answers make a success, and they need not follow each other. In "answer only at the last
    // chance" twelve silences end at 12 * 410 = 4920 ms, the 13th attempt answers and the 14th, at
    // 4931 ms, gives the second answer. One silence more ends at 5330 ms, past the limit, so no
    // 14th attempt is made. Where a send error ends the check, the Ping_Res of the attempt before
    // it stays.
    const Case cases[] = {
        {"always answering", {S::Answer}, true, Ping_Res::Reply_With_Data, 2},
        {"answer, silence, answer",
         {S::Answer, S::Silence, S::Answer},
         true,
         Ping_Res::Reply_With_Data,
         3},
        {"silence, then answering", {S::Silence, S::Answer}, true, Ping_Res::Reply_With_Data, 3},
        // 13 attempts of 410 ms: the 13th starts at 4920 ms, still within 5000.
        {"silence throughout", {S::Silence}, false, Ping_Res::Reply_Without_Data, 13},
        // An empty reply comes back at once: 11 ms attempts until 5000 ms have passed.
        {"replies without data", {S::Empty_Reply}, false, Ping_Res::Reply_Without_Data, 455},
        {"last reply decides", {S::Answer, S::Silence}, false, Ping_Res::Reply_Without_Data, 14},
        {"answer only at the last chance", Then(Repeat(S::Silence, 12), {S::Answer}), true,
         Ping_Res::Reply_With_Data, 14},
        {"too late for a second answer", Then(Repeat(S::Silence, 13), {S::Answer}), false,
         Ping_Res::Reply_Without_Data, 13},
        {"send error at once", {S::Error}, false, Ping_Res::No_Reply, 1},
        {"send error after an answer", {S::Answer, S::Error}, false, Ping_Res::Reply_With_Data, 2},
        {"send error after silence",
         {S::Silence, S::Error},
         false,
         Ping_Res::Reply_Without_Data,
         2},
    };
    for (const Case& c : cases) {
        Fake_Clock clock;
        Scripted_Echo echo(clock, c.script);
        Ping_Res ping_res = Not_Set;
        // The empty braces pass no pump, which Send_Ping has to accept.
        const bool r = Send_Ping(echo, "10.0.0.7", ping_res, clock, {});
        EXPECT_EQ(r, c.result) << c.name;
        EXPECT_EQ(ping_res, c.ping_res) << c.name;
        EXPECT_EQ(echo.hosts.size(), c.attempts) << c.name;
    }
}

TEST(Send_Ping, Silence_Costs_About_Five_Seconds_In_Ten_Millisecond_Steps) {
    Fake_Clock clock;
    Scripted_Echo echo(clock, {Step::Silence});
    Ping_Res ping_res = Not_Set;
    int pumps = 0;
    const int64_t start = clock.now;
    EXPECT_FALSE(Send_Ping(echo, "10.0.0.7", ping_res, clock, [&] { ++pumps; }));
    EXPECT_EQ(clock.now - start, 13 * 410);
    // The window's events are processed after every 10 ms step.
    EXPECT_EQ(pumps, 13);
}

// The leading blank must reach the echo client unchanged. Two attempts are expected because the
// second answer already ends the check.
TEST(Send_Ping, Pings_The_Host_As_Typed_With_Sequence_Zero) {
    Fake_Clock clock;
    Scripted_Echo echo(clock, {Step::Answer});
    Ping_Res ping_res = Not_Set;
    EXPECT_TRUE(Send_Ping(echo, " 192.168.2.205", ping_res, clock, {}));
    ASSERT_EQ(echo.hosts.size(), 2u);
    EXPECT_EQ(echo.hosts[0], " 192.168.2.205");
    EXPECT_EQ(echo.hosts[1], " 192.168.2.205");
    EXPECT_EQ(echo.sequences, (std::vector<uint16_t>{0, 0}));
}

// The exception must not leave Send_Ping. The pump first runs after the first attempt, so that
// attempt's answer is already in ping_res although the check fails.
TEST(Send_Ping, An_Exception_Thrown_By_The_Pump_Ends_The_Check_With_False) {
    Fake_Clock clock;
    Scripted_Echo echo(clock, {Step::Answer});
    Ping_Res ping_res = Not_Set;
    EXPECT_FALSE(
        Send_Ping(echo, "10.0.0.7", ping_res, clock, [] { throw std::runtime_error("closed"); }));
    EXPECT_EQ(ping_res, Ping_Res::Reply_With_Data);
}

// Both kinds of failure return false with the same Ping_Res; only the text in socket_error
// separates them. It is filled for an Echo_Socket_Error and left empty for a plain Echo_Error.
TEST(Send_Ping, Tells_A_System_Without_Icmp_Sockets_From_An_Address_That_Cannot_Be_Tried) {
    struct Case {
        const char* name;
        std::vector<Step> script;
        Ping_Res ping_res;
        std::string socket_error;
    };
    const Case cases[] = {
        {"no socket at once",
         {Step::No_Socket},
         Ping_Res::No_Reply,
         "No permission to send echo requests (ping): refused"},
        {"no socket after an answer",
         {Step::Answer, Step::No_Socket},
         Ping_Res::Reply_With_Data,
         "No permission to send echo requests (ping): refused"},
        {"an address that cannot be sent to", {Step::Error}, Ping_Res::No_Reply, ""},
        {"silence", {Step::Silence}, Ping_Res::Reply_Without_Data, ""},
    };
    for (const Case& c : cases) {
        Fake_Clock clock;
        Scripted_Echo echo(clock, c.script);
        Ping_Res ping_res = Not_Set;
        // Not empty on purpose: the rows that expect "" pass only if Send_Ping clears the text
        // itself.
        std::string socket_error = "left over";
        EXPECT_FALSE(Send_Ping(echo, "10.0.0.7", ping_res, clock, {}, &socket_error)) << c.name;
        EXPECT_EQ(ping_res, c.ping_res) << c.name;
        EXPECT_EQ(socket_error, c.socket_error) << c.name;
    }
    // Without a place for the reason the check still just fails.
    Fake_Clock clock;
    Scripted_Echo echo(clock, {Step::No_Socket});
    Ping_Res ping_res = Not_Set;
    EXPECT_FALSE(Send_Ping(echo, "10.0.0.7", ping_res, clock, {}));
}

TEST(Split_IP_Address, Table) {
    struct Case {
        const char* text;
        bool ok;
        std::array<std::string, 4> parts;
    };
    // Blanks around a part are dropped but the part keeps its spelling, so "007" and "0x0A" come
    // back as typed. Each part must lie within 0 to 255, which is why 300 and -1 are refused.
    const Case cases[] = {
        {"192.168.2.205", true, {"192", "168", "2", "205"}},
        {" 192 . 168 . 2 . 205 ", true, {"192", "168", "2", "205"}},
        {"\t10.0.0.7\r\n", true, {"10", "0", "0", "7"}},
        {"0.0.0.0", true, {"0", "0", "0", "0"}},
        {"255.255.255.255", true, {"255", "255", "255", "255"}},
        // Parts are read by the program's one number conversion: hex counts.
        {"0x0A.$10.+1.007", true, {"0x0A", "$10", "+1", "007"}},
        {"192.168.2", false, {}},
        {"192.168.2.300", false, {}},
        {"1.2.3.4.5", false, {}},
        {"", false, {}},
        {"   ", false, {}},
        {"1..2.3", false, {}},
        {"192.168.2.", false, {}},
        {"-1.2.3.4", false, {}},
        {"a.b.c.d", false, {}},
        {"1.2.3.4 5", false, {}},
    };
    for (const Case& c : cases) {
        std::array<std::string, 4> parts;
        EXPECT_EQ(Split_IP_Address(c.text, parts), c.ok) << '"' << c.text << '"';
        // After a refusal the content of parts is left open, so it is compared only on success.
        if (c.ok) {
            EXPECT_EQ(parts, c.parts) << '"' << c.text << '"';
        }
    }
}

TEST(Address_To_Contact, Each_Byte_Of_Digits_In_Plain_Decimal_Else_As_Typed) {
    struct Case {
        std::array<std::string, 4> fields;
        const char* address;
    };
    const Case cases[] = {
        {{"192", "168", "2", "205"}, "192.168.2.205"},
        {{"010", "0", "0", "1"}, "10.0.0.1"},
        {{"0010", "0", "0", "1"}, "10.0.0.1"},
        {{"1", "02", "003", "4"}, "1.2.3.4"},
        {{"000000000255", "0", "00", "0"}, "255.0.0.0"},
        // The bound, and one past it.
        {{"255", "255", "255", "255"}, "255.255.255.255"},
        {{"256", "0", "0", "1"}, "256.0.0.1"},
        {{"0256", "0", "0", "1"}, "0256.0.0.1"},
        {{"99999999999", "0", "0", "1"}, "99999999999.0.0.1"},
        // Not four numbers: as typed, for the echo client to refuse or resolve.
        {{"10", "", "0", "1"}, "10..0.1"},
        {{" 10", "0", "0", "1"}, " 10.0.0.1"},
        {{"0x0A", "0", "0", "1"}, "0x0A.0.0.1"},
        {{"+1", "2", "3", "4"}, "+1.2.3.4"},
        {{"device", "plant", "example", "010"}, "device.plant.example.010"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Address_To_Contact(c.fields), c.address) << c.address;
}
