#include "core/app/Main_Texts.h"
#include "core/base/UComon.h"
#include "core/lang/ULanguage.h"
#include "support/Test_Support.h"

namespace {

class Main_Texts : public Shared_State_Test {};

TEST_F(Main_Texts, Lines_Follow_Whether_A_Configuration_Is_Open) {
    Load_Default_Texts();
    Project_Name = "Remembered";
    Project_Dir = "";
    EXPECT_FALSE(Configuration_Open());
    Configuration_Lines none = Open_Configuration_Lines();
    EXPECT_EQ(none.first, "None Configuration Opened ");
    EXPECT_EQ(none.second, "Use Step1 to open or create new configuration");

    Project_Dir = "/w/PROJECTS/Remembered";
    EXPECT_TRUE(Configuration_Open());
    Configuration_Lines open = Open_Configuration_Lines();
    EXPECT_EQ(open.first, "Opened Configuration of the Converter : ");
    EXPECT_EQ(open.second, "Remembered");
}

TEST_F(Main_Texts, Lines_Come_From_The_Loaded_Language) {
    Load_Default_Texts();
    Lang_Table[9] = "Nessuna";
    Lang_Table[10] = "Usa il passo 1";
    EXPECT_EQ(Open_Configuration_Lines().first, "Nessuna");
    EXPECT_EQ(Open_Configuration_Lines().second, "Usa il passo 1");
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
