// The languages shipped with the program: complete, true to the English texts'
// values and blanks, and copied into the user's LANGUAGE folder where absent.
#include "core/app/Startup.h"
#include "core/lang/Lang_File.h"
#include "core/lang/Shipped_Languages.h"
#include "core/lang/ULanguage.h"
#include "support/Shipped_Languages_Fixture.h"
#include "support/Test_Support.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const std::string Unset = "\x01";

// The file read over a table whose every slot is Unset.
Text_Table Read_Over_Unset(const std::string& path, std::string& version) {
    Text_Table table;
    table.Slots.assign(800, Unset);
    EXPECT_TRUE(Read_Lang_File(path, table, version)) << path << " has no version line";
    return table;
}

// What must stand in a translation as it stands in English: the values, the
// numbers (a limit, a kind, an address), the file names and the file patterns.
std::multiset<std::string> Fixed_Parts(const std::string& text) {
    static const std::regex parts(
        R"(%[1-9]|0x[0-9A-Fa-f]+|[0-9][0-9.]*[A-Za-z]*|\w+\.xml|\(\*[^)]*\))");
    std::set<std::string> seen; // a value may be repeated, or said once
    std::multiset<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), parts);
         it != std::sregex_iterator(); ++it) {
        std::string part = it->str();
        if (part.back() == '.')
            part.pop_back(); // the end of a sentence
        if (part[0] != '%' || seen.insert(part).second)
            out.insert(part);
    }
    return out;
}

// Texts a language writes as English does: the same words in that language.
const std::map<std::string, std::set<int>> Same_As_English = {
    {"Italiano",
     {47, 103, 203, 209, 306, 312, 318, 402, 406, 409, 424, 428, 504, 512, 518, 616, 650, 651,
      655}},
    {"Deutsch", {12,  103, 175, 177, 203, 209, 306, 312, 402, 406,
                 409, 424, 428, 504, 512, 518, 573, 574, 616, 651}},
};

TEST(Shipped_Languages, Translate_Every_Slot_With_An_English_Text_And_No_Other) {
    const Text_Table english = Default_Texts();
    const std::vector<int> wanted = Slots_To_Translate();
    ASSERT_GT(wanted.size(), 300u);
    for (const std::string& language : Shipped_Languages()) {
        SCOPED_TRACE(language);
        std::string version;
        const Text_Table t = Read_Over_Unset(Shipped_Language_File(language), version);
        EXPECT_FALSE(version.empty());
        const std::set<int>& same = Same_As_English.at(language);
        for (int n = 0; n < 800; ++n) {
            const std::string& text = t[static_cast<size_t>(n)];
            if (!std::binary_search(wanted.begin(), wanted.end(), n)) {
                EXPECT_EQ(text, Unset) << "slot " << n << " is free, yet set to \"" << text << "\"";
                continue;
            }
            ASSERT_NE(text, Unset) << "slot " << n << " (\"" << english[n] << "\") not translated";
            EXPECT_FALSE(text.empty()) << "slot " << n;
            EXPECT_EQ(text == english[static_cast<size_t>(n)], same.count(n) == 1)
                << "slot " << n << ": \"" << text << "\"";
        }
    }
}

TEST(Shipped_Languages, Keep_The_Values_The_Blanks_At_The_Ends_And_The_Fixed_Parts) {
    const Text_Table english = Default_Texts();
    for (const std::string& language : Shipped_Languages()) {
        SCOPED_TRACE(language);
        std::string version;
        const Text_Table t = Read_Over_Unset(Shipped_Language_File(language), version);
        for (const int n : Slots_To_Translate()) {
            const std::string& en = english[static_cast<size_t>(n)];
            const std::string& text = t[static_cast<size_t>(n)];
            ASSERT_FALSE(text.empty()) << "slot " << n;
            EXPECT_EQ(Fixed_Parts(text), Fixed_Parts(en)) << "slot " << n << ": \"" << text << "\"";
            // The blanks that join a text to its neighbours survive the file
            // only behind a pilcrow; a language may need one more.
            if (en.front() == ' ') {
                EXPECT_EQ(text.front(), ' ') << "slot " << n << ": \"" << text << "\"";
            }
            if (en.back() == ' ') {
                EXPECT_EQ(text.back(), ' ') << "slot " << n << ": \"" << text << "\"";
            }
        }
    }
}

TEST(Shipped_Languages, Are_Utf8_With_Its_Mark_One_Regular_Line_Per_Slot) {
    static const std::regex text_line(R"(STR (\d+) = \S.*)");
    for (const std::string& language : Shipped_Languages()) {
        SCOPED_TRACE(language);
        const std::string bytes = Read_Test_File(Shipped_Language_File(language));
        // The mark makes every editor and the program read it as UTF-8.
        ASSERT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
        std::istringstream in(bytes.substr(3));
        std::set<int> slots;
        int lines = 0;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("STR", 0) != 0)
                continue;
            ++lines;
            std::smatch m;
            ASSERT_TRUE(std::regex_match(line, m, text_line)) << line;
            // A second line would silently replace the first.
            EXPECT_TRUE(slots.insert(std::stoi(m[1])).second) << "slot " << m[1] << " twice";
        }
        EXPECT_EQ(lines, static_cast<int>(Slots_To_Translate().size()));
    }
}

TEST(Shipped_Languages, Load_As_The_Language_Of_The_Settings) {
    const std::string folder = TESSAVO_LANGUAGES;
    const std::pair<std::string, std::string> changed[] = {{"Italiano", "Annulla"},
                                                           {"Deutsch", "Abbrechen"}};
    for (const auto& [language, cancel] : changed) {
        std::string name = language, version;
        Text_Table table;
        Load_Language(folder, name, table, version);
        EXPECT_EQ(name, language);
        EXPECT_EQ(table.Txt(104), cancel);
        EXPECT_EQ(table.Txt(638), " "); // free slots stay free
        EXPECT_EQ(Flag_Picture(folder, language), folder + "/" + language + ".bmp");
    }
}

// ------------------------------------------------- into the user's folder

class Provide_Languages_Test : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(shipped);
        fs::create_directories(mine);
    }
    Temp_Dir dir;
    const std::string shipped = dir / "share/tessavo/LANGUAGE";
    const std::string mine = dir / "work/LANGUAGE";
};

TEST_F(Provide_Languages_Test, Copies_Languages_And_Flags_The_User_Lacks_And_Nothing_Else) {
    Write_Test_File(shipped + "/Italiano.lng", "STR 0 = Inizio\n");
    Write_Test_File(shipped + "/Italiano.bmp", "BM flag");
    Write_Test_File(shipped + "/Deutsch.lng", "STR 0 = Start\n");
    Write_Test_File(shipped + "/notes.txt", "no language");
    Write_Test_File(shipped + "/.hidden.lng", "left out");
    fs::create_directory(shipped + "/Folder.lng");
    // The user's own edit and a name taken by a link stay as they are.
    Write_Test_File(mine + "/Deutsch.lng", "STR 0 = Los\n");
#ifndef _WIN32
    fs::create_symlink(dir / "nowhere", mine + "/Italiano.bmp");
#else // wine makes no links: a file of the user's takes the name
    Write_Test_File(mine + "/Italiano.bmp", "my flag");
#endif

    EXPECT_EQ(Provide_Languages(shipped, mine), std::vector<std::string>{"Italiano.lng"});
    EXPECT_EQ(Read_Test_File(mine + "/Italiano.lng"), "STR 0 = Inizio\n");
    EXPECT_EQ(Read_Test_File(mine + "/Deutsch.lng"), "STR 0 = Los\n");
#ifndef _WIN32
    EXPECT_TRUE(fs::is_symlink(mine + "/Italiano.bmp"));
#else
    EXPECT_EQ(Read_Test_File(mine + "/Italiano.bmp"), "my flag");
#endif
    for (const char* absent : {"notes.txt", ".hidden.lng", "Folder.lng"})
        EXPECT_FALSE(fs::exists(fs::symlink_status(mine + "/" + absent))) << absent;
    // Offered as the user's own: writable, listed.
    EXPECT_EQ(Offered_Languages(mine),
              (std::vector<std::string>{"Deutsch.lng", "English.lng", "Italiano.lng"}));
    // Once there, never copied again.
    EXPECT_TRUE(Provide_Languages(shipped, mine).empty());
}

TEST_F(Provide_Languages_Test, A_File_Over_The_Limit_Is_Not_Copied) {
    Write_Test_File(shipped + "/At.lng", std::string(Lang_File_Limit, 'x'));
    Write_Test_File(shipped + "/Past.lng", std::string(Lang_File_Limit + 1, 'x'));
    EXPECT_EQ(Provide_Languages(shipped, mine), std::vector<std::string>{"At.lng"});
    EXPECT_EQ(fs::file_size(mine + "/At.lng"), Lang_File_Limit);
    EXPECT_FALSE(fs::exists(mine + "/Past.lng"));
}

TEST_F(Provide_Languages_Test, Neither_Missing_Folder_Nor_The_Same_Folder_Copies_Anything) {
    Write_Test_File(shipped + "/Italiano.lng", "STR 0 = Inizio\n");
    EXPECT_TRUE(Provide_Languages(dir / "none", mine).empty());
    EXPECT_TRUE(Provide_Languages(shipped, dir / "none").empty());
#ifndef _WIN32 // wine makes no links
    fs::create_directory_symlink(shipped, dir / "same");
    EXPECT_TRUE(Provide_Languages(shipped, dir / "same").empty());
#endif
    EXPECT_TRUE(Provide_Languages(shipped, shipped).empty());
    EXPECT_EQ(Folder_Names(shipped), std::vector<std::string>{"Italiano.lng"});
}

TEST(Start_Up_Languages, The_Packages_Languages_Reach_The_Workspace_At_Start) {
    // A program in bin/ beside share/tessavo/LANGUAGE, run from a folder of
    // the user's own: its workspace is the program folder.
    Temp_Dir dir;
    const std::string bin = dir / "bin";
    fs::create_directories(bin);
    Write_Test_File(dir / "share/tessavo/LANGUAGE/Italiano.lng",
                    "//VERSION 9\nSTR 104 = Annulla\n");
    EXPECT_EQ(Shipped_Language_Dirs(bin),
              (std::vector<std::string>{bin + "/LANGUAGE", dir / "share/tessavo/LANGUAGE"}));
    Write_Test_File(bin + "/Tessavo.xml", "<Conf_Settings><lastlang><language>Italiano</language>"
                                          "</lastlang></Conf_Settings>");
    const Start_State s = Start_Up(bin);
    EXPECT_EQ(s.Work.Language_Dir, bin + "/LANGUAGE");
    EXPECT_EQ(Read_Test_File(bin + "/LANGUAGE/Italiano.lng"), "//VERSION 9\nSTR 104 = Annulla\n");
    EXPECT_EQ(s.Set.Language_Name, "Italiano");
    EXPECT_EQ(s.Texts.Txt(104), "Annulla");
    EXPECT_EQ(s.Language_Version, "9");
}

} // namespace
