/*
 * Checks that two display lines are picked from a text table according to whether a configuration
 * has a folder, and that an endpoint is cut down to its host part. Each test builds its own table
 * and configuration, so the tests can run in any order.
 */
#include "core/app/Main_Texts.h"
#include "core/base/UComon.h"
#include "core/lang/ULanguage.h"
#include "support/Test_Support.h"

namespace {

TEST(Main_Texts, Lines_Follow_Whether_A_Configuration_Is_Open) {
    const Text_Table texts = Default_Texts();
    Configuration conf;
    conf.Project_Name = "Remembered";
    EXPECT_FALSE(Configuration_Open(conf));
    Configuration_Lines none = Open_Configuration_Lines(conf, texts);
    EXPECT_EQ(none.first, "None Configuration Opened ");
    EXPECT_EQ(none.second, "Use Step1 to open or create new configuration");

    // The folder alone decides: the name was already "Remembered" above, and that did not count as
    // open.
    conf.Project_Dir = "/w/PROJECTS/Remembered";
    EXPECT_TRUE(Configuration_Open(conf));
    Configuration_Lines open = Open_Configuration_Lines(conf, texts);
    EXPECT_EQ(open.first, "Opened Configuration of the Converter : ");
    EXPECT_EQ(open.second, "Remembered");
}

TEST(Main_Texts, Lines_Come_From_The_Loaded_Language) {
    Text_Table texts = Default_Texts();
    texts[9] = "Nessuna";
    texts[10] = "Usa il passo 1";
    EXPECT_EQ(Open_Configuration_Lines(Configuration{}, texts).first, "Nessuna");
    EXPECT_EQ(Open_Configuration_Lines(Configuration{}, texts).second, "Usa il passo 1");
}

TEST(Maker_Site_Text, Shows_The_Host_Part) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://www.quorix.example", "www.quorix.example"},
        {"https://www.quorix.example/", "www.quorix.example"},
        {"http://127.0.0.1:8080", "127.0.0.1:8080"},
        {"www.quorix.example", "www.quorix.example"},
    };
    for (const auto& [endpoint, text] : cases)
        EXPECT_EQ(Maker_Site_Text(endpoint), text) << endpoint;
}

} // namespace
