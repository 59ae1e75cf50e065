#include "support/Test_Support.h"

#include "core/base/UComon.h"
#include "core/lang/Lang_File.h"
#include "support/Pipe_Watchdog.h"
#include "support/Run_Cli.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// Reads a JSON string literal at s[i] (which is '"'), for the escapes the CLI writes.
std::string Json_Literal(const std::string& s, size_t& i) {
    std::string out;
    ++i;
    while (i < s.size() && s[i] != '"') {
        if (s[i] == '\\') {
            const char e = s[++i];
            if (e == 'n')
                out += '\n';
            else if (e == 't')
                out += '\t';
            else if (e == 'r')
                out += '\r';
            else if (e == 'u') {
                // The four hex digits follow the 'u': "0001" gives the byte 1. The cast keeps one
                // byte, so this serves codes up to 0xFF. i then stands on the last digit and the
                // shared step below moves past it.
                out += static_cast<char>(std::stoi(s.substr(i + 1, 4), nullptr, 16));
                i += 4;
            } else
                out += e;
        } else {
            out += s[i];
        }
        ++i;
    }
    // Leaves i behind the closing quote; otherwise the caller would take that quote for the start
    // of another text.
    ++i;
    return out;
}

std::vector<std::string> Json_Texts(const std::string& json) {
    std::vector<std::string> texts;
    size_t i = json.find("\"texts\": [");
    if (i == std::string::npos)
        return texts;
    // The searched name, colon, blank and bracket are 10 characters, so i lands on the first
    // element.
    i += 10;
    // A ']' inside a text does not end the loop, since Json_Literal consumes each text whole.
    while (i < json.size() && json[i] != ']') {
        if (json[i] == '"')
            texts.push_back(Json_Literal(json, i));
        else
            ++i;
    }
    return texts;
}

// Slot 103 holds the same text as English, so 3 of these 4 lines count as different. The 0xB6
// bytes mark the ends of a text: slot 9 comes out as "Nessuna " with its trailing blank and
// without the marks.
const char* const Fixture = "//VERSION 2.1\r\n"
                            "STR 15 = Nuova \"configurazione\"\r\n"
                            "STR 9 = \xB6Nessuna \xB6\r\n"
                            "STR 103 = OK\r\n"
                            "STR 799 = ultimo\r\n";

TEST(Lang_Cli, Lists_The_Version_And_The_Slots_That_Differ) {
    Temp_Dir dir;
    Write_Test_File(dir / "Italiano.lng", Fixture);
    const Cli_Result r = Run_Tessavo_Cli({"lang", dir / "Italiano.lng"});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    EXPECT_EQ(r.Out, "version: \"2.1\"\n"
                     "9 \"Nessuna \"\n"
                     "15 \"Nuova \\\"configurazione\\\"\"\n"
                     "799 \"ultimo\"\n"
                     "3 of 800 texts differ from English\n");
}

TEST(Lang_Cli, Json_Gives_All_800_Texts) {
    Temp_Dir dir;
    Write_Test_File(dir / "Italiano.lng", Fixture);
    const Cli_Result r = Run_Tessavo_Cli({"lang", dir / "Italiano.lng", "--json"});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    EXPECT_EQ(r.Out.rfind("{\"version\": \"2.1\", \"texts\": [", 0), 0u) << r.Out.substr(0, 80);
    const std::vector<std::string> texts = Json_Texts(r.Out);
    ASSERT_EQ(texts.size(), 800u);
    EXPECT_EQ(texts[0], "Begin");
    EXPECT_EQ(texts[9], "Nessuna ");
    EXPECT_EQ(texts[15], "Nuova \"configurazione\"");
    EXPECT_EQ(texts[29], " ");
    EXPECT_EQ(texts[799], "ultimo");
}

TEST(Lang_Cli, File_Without_Version_Gives_Null) {
    Temp_Dir dir;
    Write_Test_File(dir / "Plain.lng", "STR 0 = Start\n");
    const Cli_Result json = Run_Tessavo_Cli({"lang", "--json", dir / "Plain.lng"});
    EXPECT_EQ(json.Exit_Code, 0);
    EXPECT_EQ(json.Out.rfind("{\"version\": null, ", 0), 0u);
    const Cli_Result text = Run_Tessavo_Cli({"lang", dir / "Plain.lng"});
    EXPECT_EQ(text.Out.rfind("version: none\n0 \"Start\"\n", 0), 0u) << text.Out;
}

TEST(Lang_Cli, Missing_Or_Unreadable_File_Fails_With_One_Line) {
    Temp_Dir dir;
    std::vector<std::string> files = {dir / "None.lng", dir.Path()};
    if (File_Exists("/proc/self/mem"))
        files.push_back("/proc/self/mem");
    for (const std::string& f : files) {
        const Cli_Result r = Run_Tessavo_Cli({"lang", f});
        EXPECT_EQ(r.Exit_Code, 1) << f;
        EXPECT_TRUE(r.Out.empty()) << f;
        ASSERT_FALSE(r.Err.empty()) << f;
        EXPECT_EQ(r.Err.find('\n'), r.Err.size() - 1) << r.Err;
        EXPECT_NE(r.Err.find(f), std::string::npos) << r.Err;
    }
}

// A language file over 4 MiB is refused by its size, at once: 50 MB used to
// take seconds and hundreds of megabytes. A pipe is refused before it is
// opened. A file of 4 MiB is still read.
TEST(Lang_Cli, A_File_Over_Four_MiB_Or_A_Pipe_Fails_At_Once_And_Four_MiB_Are_Read) {
    Temp_Dir dir;
    Write_Test_File(dir / "Huge.lng", "STR 15 = Nuova\r\n");
    std::filesystem::resize_file(dir / "Huge.lng", 50'000'000);
    const auto start = std::chrono::steady_clock::now();
    const Cli_Result huge = Run_Tessavo_Cli({"lang", dir / "Huge.lng"});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(huge.Exit_Code, 1);
    EXPECT_EQ(huge.Out, "");
    EXPECT_EQ(huge.Err, "tessavo-cli lang: Cannot read " + dir / "Huge.lng" +
                            ": 50000000 bytes, more than a language file may hold (4194304 "
                            "bytes)\n");

#ifndef _WIN32 // a FIFO: Linux only
    const Pipe_Watchdog pipe(dir / "Pipe.lng");
    const Cli_Result piped = Run_Tessavo_Cli({"lang", pipe.Path()});
    EXPECT_EQ(piped.Exit_Code, 1);
    EXPECT_EQ(piped.Err, "tessavo-cli lang: Cannot read " + pipe.Path() +
                             ": it is a pipe, not a regular file\n");
    EXPECT_FALSE(pipe.Opened());
#endif

    std::string body = "STR 15 = Nuova\r\n";
    body += std::string(Lang_File_Limit - body.size(), ' ');
    Write_Test_File(dir / "Max.lng", body);
    const Cli_Result max = Run_Tessavo_Cli({"lang", dir / "Max.lng"});
    EXPECT_EQ(max.Exit_Code, 0) << max.Err;
    EXPECT_EQ(max.Out, "version: none\n15 \"Nuova\"\n1 of 800 texts differ from English\n");
}

// A path beyond ASCII reaches the program whole, and comes back whole in its
// messages (Windows hands arguments over as UTF-16).
TEST(Lang_Cli, A_Path_Beyond_Ascii_Is_Read_And_Named_Whole) {
    Temp_Dir dir;
    const std::string path = dir / "Fran\xC3\xA7"
                                   "ais \xE2\x86\x94 \xF0\x9F\x9A\x8C.lng";
    Write_Test_File(path, Fixture);
    const Cli_Result r = Run_Tessavo_Cli({"lang", path});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    EXPECT_EQ(r.Out.rfind("version: \"2.1\"\n", 0), 0u) << r.Out;
    const std::string missing = dir / "\xCE\xA9mega.lng";
    const Cli_Result none = Run_Tessavo_Cli({"lang", missing});
    EXPECT_EQ(none.Exit_Code, 1);
    EXPECT_NE(none.Err.find(missing), std::string::npos) << none.Err;
}

} // namespace
