#include "core/options/Version_Check.h"
#include "support/Local_Http_Server.h"

#include <gtest/gtest.h>

#include <chrono>

TEST(Conv_Version, Table) {
    struct Case {
        const char* text;
        int version;
    };
    // The text after the first blank counts, or the whole text if there is none. Of its first five
    // characters the first is the thousands, the second is skipped and the last three are the
    // rest: "VER. 1.002" gives 1 and 002, so 1002. "1.10" has only four characters and gives -1,
    // not 1010 or 1100.
    const Case cases[] = {
        {"1.001", 1001},
        {"VER. 1.002", 1002},
        {"VER. 2.000", 2000},
        {"ver. 1.002\r\n", 1002},
        {"  VER.   1.002  ", -1}, // the first blank comes before "VER."
        {"VER. 1.10", -1},
        {"VER. 1.0001", 1000}, // only the first five characters count
        {"1x002", 1002},       // the second character is skipped, whatever it is
        {"VER.\t1.002", -1},   // a tab is no blank: "VER.\t1.002" is taken whole
        {"VER. 1.00a", -1},
        {"VER. 0.000", 0},
        {"", -1},
        {"VER.", -1},
        {"1.2345", 1234},
        {"VER. 1é001", 1001}, // characters, not bytes
        {"VER. é.001", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Conv_Version(c.text), c.version) << '"' << c.text << '"';
}

TEST(Version_Query, Url_And_Headers) {
    EXPECT_EQ(Version_Query_Url("http://www.quorix.example"),
              "http://www.quorix.example/home/download/GetversionSW.asp?nomesw=SW40518QLR");
    // An address that already ends in a slash must not lead to a double one in the path.
    EXPECT_EQ(Version_Query_Url("http://127.0.0.1:8080/"),
              "http://127.0.0.1:8080/home/download/GetversionSW.asp?nomesw=SW40518QLR");
    // The list is compared whole, so the order of the headers and the absence of others are
    // checked too.
    EXPECT_EQ(Version_Query_Headers(),
              (std::vector<std::string>{
                  "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8",
                  "User-Agent: Mozilla/3.0 (compatible; Indy Library)"}));
}

TEST(Maker_Pages, Home_And_Download_Addresses) {
    // The folder is spelled "HOME" here, "Home" for the download page and "home" in the query;
    // paths can be case-sensitive, so each is compared as it stands.
    EXPECT_EQ(Home_Page_Url("http://www.quorix.example"),
              "http://www.quorix.example/HOME/default.asp?frompg=SW40518QLR");
    EXPECT_EQ(Download_Page_Url("http://www.quorix.example/"),
              "http://www.quorix.example/Home/download/download.asp#HD40518QLR");
    EXPECT_EQ(Default_Endpoint(), TESSAVO_ENDPOINT);
}

TEST(Check_Version, Against_A_Local_Server) {
    struct Case {
        const char* name;
        std::string reply;
        bool newer;
    };
    // The line lies between 1.001, which is not newer, and 1.002, which is. The HTML page has its
    // first blank after "Server", so "Error" is taken as the version and gives -1. The 404 carries
    // a number that would win, so the status has to be looked at before the text.
    const Case cases[] = {
        {"1.002", Local_Http_Server::Ok("VER. 1.002"), true},
        {"1.001", Local_Http_Server::Ok("VER. 1.001"), false},
        {"older", Local_Http_Server::Ok("VER. 0.999"), false},
        {"no version known", Local_Http_Server::Ok("VER. 0.000"), false},
        {"no version known, lower case", Local_Http_Server::Ok("ver. 0.000\r\n"), false},
        {"lower case with a line break", Local_Http_Server::Ok("ver. 1.002\r\n"), true},
        {"the bare version", Local_Http_Server::Ok("1.002"), true},
        {"2.000", Local_Http_Server::Ok("VER. 2.000"), true},
        {"two digits after the point", Local_Http_Server::Ok("VER. 1.10"), false},
        {"HTML error page",
         Local_Http_Server::Ok("<html><head><title>Error</title></head>"
                               "<body>Server Error 500 in application</body></html>"),
         false},
        {"empty body", Local_Http_Server::Ok(""), false},
        {"404 carrying a newer version", Local_Http_Server::Reply(404, "VER. 9.999", "Not Found"),
         false},
    };
    for (const Case& c : cases) {
        Local_Http_Server server(c.reply);
        System_Http_Client http(5000);
        EXPECT_EQ(Check_Version(http, server.Url()), c.newer) << c.name;
        const std::vector<std::string> got = server.Requests();
        // Exactly one request: a check is not repeated, even after an error reply. ASSERT is
        // needed because got[0] is read next.
        ASSERT_EQ(got.size(), 1u) << c.name;
        EXPECT_EQ(got[0].substr(0, got[0].find("\r\n")),
                  "GET /home/download/GetversionSW.asp?nomesw=SW40518QLR HTTP/1.0");
        // The search starts with the line break, so the header must begin a line of its own.
        EXPECT_NE(got[0].find("\r\nAccept: text/html,application/xhtml+xml,application/"
                              "xml;q=0.9,*/*;q=0.8"),
                  std::string::npos);
        EXPECT_NE(got[0].find("\r\nUser-Agent: Mozilla/3.0 (compatible; Indy Library)"),
                  std::string::npos);
    }
}

TEST(Check_Version, No_Server_Listening_Is_Not_Newer) {
    int port = 0;
    {
        Local_Http_Server gone(Local_Http_Server::Ok("VER. 9.999"));
        // The port is noted while the server lives and used after the block has destroyed it,
        // which gives a port that nothing should be listening on.
        port = gone.Port();
    }
    System_Http_Client http(5000);
    EXPECT_FALSE(Check_Version(http, "http://127.0.0.1:" + std::to_string(port)));
}

TEST(Check_Version, A_Server_That_Never_Answers_Is_Abandoned_At_The_Time_Out) {
    Local_Http_Server server("", false);
    System_Http_Client http(400);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Check_Version(http, server.Url()));
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    // The lower bound shows that the client really waited and did not fail at once; it sits a
    // little under the 400 ms to allow for timer tolerance. The upper bound only shows that the
    // wait ended.
    EXPECT_GE(ms, 350);
    EXPECT_LT(ms, 5000);
}

TEST(Check_Version, A_Stop_Request_Reaches_The_Client) {
    // Answers with a newer version unless asked to stop, as a transfer cut short gives "".
    struct Stoppable final : Http_Client {
        std::string Get(const std::string&, const std::vector<std::string>&,
                        std::stop_token stop) override {
            return stop.stop_requested() ? "" : "VER. 1.002";
        }
    } http;
    // Nothing is contacted, as the client ignores the address. The running token comes first to
    // show that this reply does count as newer; the false after it can then only come from the
    // stop request having been passed on to Get.
    std::stop_source running, stopped;
    stopped.request_stop();
    EXPECT_TRUE(Check_Version(http, "http://127.0.0.1:1", running.get_token()));
    EXPECT_FALSE(Check_Version(http, "http://127.0.0.1:1", stopped.get_token()));
}
