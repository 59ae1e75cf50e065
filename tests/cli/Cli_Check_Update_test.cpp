#include "support/Local_Http_Server.h"
#include "support/Run_Cli.h"

#include <gtest/gtest.h>

TEST(Cli_Check_Update, Prints_The_Reply_Version_And_Whether_It_Is_Newer) {
    struct Case {
        const char* body;
        const char* out;
    };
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
    Local_Http_Server server(Local_Http_Server::Reply(404, "VER. 9.999", "Not Found"));
    const Cli_Result r = Run_Tessavo_Cli({"check-update", "--endpoint", server.Url()});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    EXPECT_EQ(r.Out, "reply: (none)\nnewer than 1.001: no\n");
}

TEST(Cli_Check_Update, A_Bad_Argument_Exits_With_One) {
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
