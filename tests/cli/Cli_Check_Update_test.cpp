/*
 * Runs the check-update command as a child process against a local HTTP server and compares its
 * exit code, stdout, stderr and the requests that reached the server. The server must exist before
 * the command starts, since its address is passed with --endpoint. Two Linux tests also steer the
 * child through environment variables, to see when libcurl is loaded and what is reported when it
 * cannot be.
 */
#include "support/Local_Http_Server.h"
#include "support/Run_Cli.h"
#include "support/Test_Support.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Sets an environment variable for the programs one test starts.
class Child_Env {
public:
    Child_Env(const char* name, const char* value) : name_(name) { Set_Env(name, value); }
    ~Child_Env() { Unset_Env(name_); }
    Child_Env(const Child_Env&) = delete;
    Child_Env& operator=(const Child_Env&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
    const char* name_;
};

#ifndef _WIN32 // libcurl: Linux only
// The loader's own account (LD_DEBUG=files) of every library it opened.
bool Opened_Libcurl(const Cli_Result& r) {
    return r.Err.find("file=libcurl") != std::string::npos;
}
#endif

} // namespace

TEST(Cli_Check_Update, Prints_The_Reply_Version_And_Whether_It_Is_Newer) {
    struct Case {
        const char* body;
        const char* out;
    };
    // The second row has a lower-case prefix and a line end that the printed reply loses, and an
    // equal version is not newer. The third has no version in it: the version line is left out and
    // the exit code is still 0.
    const Case cases[] = {
        {"VER. 1.002", "reply: VER. 1.002\nversion: 1.002\nnewer than 1.001: yes\n"},
        {"ver. 1.001\r\n", "reply: ver. 1.001\nversion: 1.001\nnewer than 1.001: no\n"},
        {"<html>oops</html>", "reply: <html>oops</html>\nnewer than 1.001: no\n"},
    };
    for (const Case& c : cases) {
        Local_Http_Server server(Local_Http_Server::Ok(c.body));
        const Cli_Result r = Run_Tessavo_Cli({"check-update", "--endpoint", server.Url()});
        EXPECT_EQ(r.Exit_Code, 0) << r.Err;
        EXPECT_EQ(r.Out, c.out);
        ASSERT_EQ(server.Requests().size(), 1u);
    }
}

TEST(Cli_Check_Update, No_Reply_Is_Not_An_Error) {
    // The body names a newer version on purpose: "(none)" shows that the text of a 404 is not
    // taken for a reply.
    Local_Http_Server server(Local_Http_Server::Reply(404, "VER. 9.999", "Not Found"));
    const Cli_Result r = Run_Tessavo_Cli({"check-update", "--endpoint", server.Url()});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    EXPECT_EQ(r.Out, "reply: (none)\nnewer than 1.001: no\n");
}

TEST(Cli_Check_Update, A_Bad_Argument_Exits_With_One) {
    // In turn: an option without its value, an empty value, an unknown option, and an address
    // without --endpoint before it.
    for (const auto& args : {std::vector<std::string>{"check-update", "--endpoint"},
                             {"check-update", "--endpoint", ""},
                             {"check-update", "--bogus"},
                             {"check-update", "http://127.0.0.1:1"}}) {
        const Cli_Result r = Run_Tessavo_Cli(args);
        EXPECT_EQ(r.Exit_Code, 1) << args.back();
        EXPECT_NE(r.Err.find("usage: tessavo-cli check-update"), std::string::npos) << r.Err;
        EXPECT_EQ(r.Out, "");
    }
}

#ifndef _WIN32 // libcurl opened late; Windows has WinHTTP from the start
TEST(Cli_Check_Update, Only_The_Version_Check_Opens_Libcurl) {
    Temp_Dir dir;
    Write_Test_File(dir / "Plant/bin/.keep", "");
    Child_Env debug("LD_DEBUG", "files");
    const std::vector<std::vector<std::string>> offline = {
        {"--help"},
        {"lang", dir / "missing.lng"},
        {"show", dir / "Plant"},
        {"check", dir / "Plant"},
        {"build", dir / "Plant"},
        {"dump", dir / "Plant/bin/bank_D0.bin"},
    };
    for (const auto& args : offline) {
        const Cli_Result r = Run_Tessavo_Cli(args);
        // Without a loader trace the next check would pass whatever the program opened, so its
        // absence ends the test.
        ASSERT_NE(r.Err.find("file="), std::string::npos) << "no loader trace for " << args[0];
        EXPECT_FALSE(Opened_Libcurl(r)) << args[0];
    }
    Local_Http_Server server(Local_Http_Server::Ok("VER. 1.002"));
    // The counter-check: the trace is still switched on, and here the same search must find
    // libcurl, or the misses above would prove nothing.
    const Cli_Result online = Run_Tessavo_Cli({"check-update", "--endpoint", server.Url()});
    EXPECT_TRUE(Opened_Libcurl(online));
    EXPECT_EQ(online.Exit_Code, 0);
    EXPECT_EQ(server.Requests().size(), 1u);
}
#endif

#ifndef _WIN32 // libcurl opened late; Windows has WinHTTP from the start
TEST(Cli_Check_Update, A_Missing_Libcurl_Fails_Like_An_Unreachable_Server_With_The_Reason) {
    // This server would offer a newer version if it were reached, so "(none)" and the empty
    // request list show that nothing was sent.
    Local_Http_Server server(Local_Http_Server::Ok("VER. 9.999"));
    Child_Env missing("TESSAVO_LIBCURL", "libcurl-missing.so.4");
    const Cli_Result r = Run_Tessavo_Cli({"check-update", "--endpoint", server.Url()});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    EXPECT_EQ(r.Out, "reply: (none)\nnewer than 1.001: no\n");
    EXPECT_NE(r.Err.find("tessavo-cli check-update: cannot load libcurl: "), std::string::npos)
        << r.Err;
    EXPECT_NE(r.Err.find("libcurl-missing.so.4"), std::string::npos) << r.Err;
    EXPECT_TRUE(server.Requests().empty());
}
#endif
