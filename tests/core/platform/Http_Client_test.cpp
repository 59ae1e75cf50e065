/*
 * Runs the HTTP client against small servers on the local machine, then compares the body it
 * returns with the requests the server recorded. A server is built with a canned reply, the client
 * gets its address, and the recorded head shows what really went out. Failures come back as an
 * empty body, so several tests also look at the recorded requests or the elapsed time to tell why
 * it is empty. The tests of loading libcurl run in a child process and report through its exit
 * code.
 */
#include "core/platform/Http_Client.h"
#include "support/Local_Http_Server.h"
#include "support/Test_Support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

struct Request_Head {
    std::string line;
    std::vector<std::string> headers;
};

// Splits a recorded request into its first line and the header lines after it. A blank line would
// become a header entry of its own, so the count of three in the first test also needs a head that
// ends before the blank line.
Request_Head Parse(const std::string& head) {
    Request_Head r;
    std::istringstream in(head);
    std::string l;
    std::getline(in, l);
    // getline takes away the line feed but leaves the carriage return of an HTTP line end, which
    // would spoil the comparisons.
    if (!l.empty() && l.back() == '\r')
        l.pop_back();
    r.line = l;
    while (std::getline(in, l)) {
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        r.headers.push_back(l);
    }
    return r;
}

const std::vector<std::string> Two_Headers = {"Accept: text/plain", "User-Agent: Tester/1.0"};

// Sets an environment variable for one test and puts the old value back.
class Env_Var {
public:
    // The pointer to the name is kept, not a copy, so the name must outlive the object; the string
    // literals used here do.
    Env_Var(const char* name, const std::string& value) : name_(name) {
        // The old value is copied before the change, because the pointer from getenv may no longer
        // be valid once the variable is set.
        if (const char* old = std::getenv(name)) {
            had_ = true;
            old_ = old;
        }
        Set_Env(name, value.c_str());
    }
    // A variable that was not there is removed again instead of being left empty, since the two
    // can mean different things to a library.
    ~Env_Var() {
        if (had_)
            Set_Env(name_, old_.c_str());
        else
            Unset_Env(name_);
    }

private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

long Elapsed_Ms(std::chrono::steady_clock::time_point since) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - since)
                                 .count());
}

} // namespace

TEST(System_Http_Client, Sends_An_Http_1_0_Get_With_Only_The_Given_Headers_Besides_Host) {
    Local_Http_Server server(Local_Http_Server::Ok("hello"));
    System_Http_Client http(5000);
    EXPECT_EQ(http.Get(server.Url() + "/a/b.asp?k=v", Two_Headers), "hello");

    const std::vector<std::string> got = server.Requests();
    ASSERT_EQ(got.size(), 1u);
    const Request_Head head = Parse(got[0]);
    EXPECT_EQ(head.line, "GET /a/b.asp?k=v HTTP/1.0");
    std::map<std::string, std::string> fields;
    // The text before the colon is the key, so a header of another name raises the count above 3,
    // and the message then shows the whole request.
    for (const std::string& h : head.headers)
        fields[h.substr(0, h.find(':'))] = h;
    EXPECT_EQ(fields.size(), 3u) << got[0];
    EXPECT_EQ(fields["Host"], "Host: 127.0.0.1:" + std::to_string(server.Port()));
    EXPECT_EQ(fields["Accept"], "Accept: text/plain");
    EXPECT_EQ(fields["User-Agent"], "User-Agent: Tester/1.0");
}

TEST(System_Http_Client, Ignores_A_Proxy_Named_By_The_Environment) {
    Local_Http_Server server(Local_Http_Server::Ok("direct"));
    Local_Http_Server proxy(Local_Http_Server::Ok("via proxy"));
    // Both spellings are set before the client exists, so neither its construction nor its request
    // can miss them. The second server would answer "via proxy" and record a request if one of
    // them were followed.
    Env_Var a("http_proxy", proxy.Url());
    Env_Var b("HTTP_PROXY", proxy.Url());
    Env_Var c("ALL_PROXY", proxy.Url());
    Env_Var d("all_proxy", proxy.Url());
    System_Http_Client http(5000);
    EXPECT_EQ(http.Get(server.Url() + "/", Two_Headers), "direct");
    EXPECT_TRUE(proxy.Requests().empty());
}

TEST(System_Http_Client, Does_Not_Send_Cookies_It_Was_Given) {
    const std::string set_cookie = "HTTP/1.0 200 OK\r\nSet-Cookie: id=42; Path=/\r\n"
                                   "Content-Length: 2\r\n\r\nok";
    Local_Http_Server server(set_cookie);
    System_Http_Client http(5000);
    // The first answer hands out the cookie and the second request is the one that could carry it,
    // so the same client must make both calls.
    EXPECT_EQ(http.Get(server.Url() + "/", Two_Headers), "ok");
    EXPECT_EQ(http.Get(server.Url() + "/", Two_Headers), "ok");
    const std::vector<std::string> got = server.Requests();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].find("Cookie"), std::string::npos) << got[1];
}

TEST(System_Http_Client, Every_Failure_Gives_An_Empty_Body) {
    struct Case {
        const char* name;
        std::string reply;
    };
    // The error replies carry a body that looks like a good answer, so passing it on in spite of
    // the status would be noticed. The last case has a good status but 200000 bytes, which is
    // beyond what the client accepts.
    const Case cases[] = {
        {"404", Local_Http_Server::Reply(404, "VER. 9.999", "Not Found")},
        {"500", Local_Http_Server::Reply(500, "VER. 9.999", "Server Error")},
        {"redirect", "HTTP/1.0 302 Found\r\nLocation: /x\r\nContent-Length: 0\r\n\r\n"},
        {"not http", "VER. 9.999\r\n"},
        {"body far too large", Local_Http_Server::Ok(std::string(200000, 'x'))},
    };
    for (const Case& c : cases) {
        Local_Http_Server server(c.reply);
        System_Http_Client http(5000);
        EXPECT_EQ(http.Get(server.Url() + "/", Two_Headers), "") << c.name;
    }
}

TEST(System_Http_Client, Other_Successful_Statuses_Give_The_Body) {
    Local_Http_Server server(Local_Http_Server::Reply(203, "VER. 1.002", "Non-Authoritative"));
    System_Http_Client http(5000);
    EXPECT_EQ(http.Get(server.Url() + "/", Two_Headers), "VER. 1.002");
}

TEST(System_Http_Client, No_Server_Listening_Gives_An_Empty_Body) {
    // The port comes from a server that is gone at the end of the inner block, which gives a
    // number that was free to use a moment ago and has no listener now.
    int port = 0;
    {
        Local_Http_Server closed(Local_Http_Server::Ok("x"));
        port = closed.Port();
    }
    System_Http_Client http(5000);
    EXPECT_EQ(http.Get("http://127.0.0.1:" + std::to_string(port) + "/", Two_Headers), "");
}

TEST(System_Http_Client, Does_Not_Even_Connect_For_Schemes_Other_Than_Http) {
    Local_Http_Server server(Local_Http_Server::Ok("VER. 9.999"));
    System_Http_Client http(1000);
    EXPECT_EQ(http.Get("gopher://127.0.0.1:" + std::to_string(server.Port()) + "/", Two_Headers),
              "");
    EXPECT_EQ(http.Get("telnet://127.0.0.1:" + std::to_string(server.Port()), Two_Headers), "");
    // Give a connection that should not exist the time to show up.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(server.Requests().empty());
}

TEST(System_Http_Client, Gives_Up_On_A_Silent_Server_At_Its_Time_Out) {
    Local_Http_Server server("", false);
    System_Http_Client http(300);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(http.Get(server.Url() + "/", Two_Headers), "");
    const long ms = Elapsed_Ms(start);
    // The lower bound lies 50 ms under the time-out of 300 ms to allow for coarse timers; the
    // upper one is wide so that a busy machine does not fail the test.
    EXPECT_GE(ms, 250);
    EXPECT_LT(ms, 5000);
    // The one recorded request shows that the time was spent waiting for an answer, not for a
    // connection.
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST(System_Http_Client, A_Stop_Request_Ends_A_Pending_Request_Well_Before_Its_Time_Out) {
    // A window that goes away must not wait for the 10 s time-out of its query.
    Local_Http_Server server("", false);
    System_Http_Client http(10000);
    std::stop_source stop;
    // A start value other than "" tells a Get that returned an empty body from a worker that never
    // stored its result.
    std::string body = "unset";
    const auto start = std::chrono::steady_clock::now();
    std::thread worker([&] { body = http.Get(server.Url() + "/", Two_Headers, stop.get_token()); });
    // The stop must hit a request that is under way, so it waits until the server has seen it, for
    // at most 500 rounds of 10 ms, about 5 s.
    for (int i = 0; i < 500 && server.Requests().empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(server.Requests().size(), 1u);
    stop.request_stop();
    // The worker writes body, so it may be read only after the join.
    worker.join();
    EXPECT_EQ(body, "");
    EXPECT_LT(Elapsed_Ms(start), 3000);
}

TEST(System_Http_Client, An_Unrequested_Stop_Token_Changes_Nothing) {
    Local_Http_Server server(Local_Http_Server::Ok("VER. 1.002"));
    std::stop_source stop;
    EXPECT_EQ(System_Http_Client(5000).Get(server.Url() + "/", Two_Headers, stop.get_token()),
              "VER. 1.002");
}

// libcurl is opened late on Linux; Windows has WinHTTP from the start.
#ifndef _WIN32
// Each case runs in a fresh process (a "threadsafe" death test starts the
// test program again), so no earlier test has opened the library yet.
TEST(Curl_Http_Client_Loading, Opens_Libcurl_At_The_First_Get_And_Not_Before) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code names the step that failed: 2 for a library mapped too early, 3 for one opened
    // by making a client, 4 for a wrong body, 5 for a library missing or an error reported after
    // the Get.
    EXPECT_EXIT(
        {
            if (Library_Mapped("libcurl"))
                _exit(2);
            // A client that never went online opens nothing, not even when it goes.
            { Curl_Http_Client unused(5000); }
            Curl_Http_Client http(5000);
            if (Library_Mapped("libcurl") || !http.Library_Error().empty())
                _exit(3);
            Local_Http_Server server(Local_Http_Server::Ok("hello"));
            if (http.Get(server.Url() + "/", Two_Headers) != "hello")
                _exit(4);
            if (!Library_Mapped("libcurl") || !http.Library_Error().empty())
                _exit(5);
            _exit(0);
        },
        testing::ExitedWithCode(0), "");
}

TEST(Curl_Http_Client_Loading, A_Missing_Library_Fails_Like_No_Server_And_Says_Why) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The variable is set inside the child, before the first Get, so the other tests keep their
    // library. Two calls show that a later Get fails like the first, and the reason goes to
    // stderr, where the pattern is matched.
    EXPECT_EXIT(
        {
            Set_Env("TESSAVO_LIBCURL", "libcurl-missing.so.4");
            Local_Http_Server server(Local_Http_Server::Ok("hello"));
            Curl_Http_Client http(5000);
            const bool empty = http.Get(server.Url() + "/", Two_Headers).empty() &&
                               http.Get(server.Url() + "/", Two_Headers).empty();
            const std::string why = http.Library_Error();
            std::fprintf(stderr, "[%s]", why.c_str());
            _exit(empty && server.Requests().empty() && !Library_Mapped("libcurl") ? 0 : 1);
        },
        testing::ExitedWithCode(0), "\\[cannot load libcurl: .*libcurl-missing\\.so\\.4");
}
#endif
