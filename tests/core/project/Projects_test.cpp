/*
 * Creates, opens, lists and searches configurations, which are folders below the projects folder
 * of a workspace. The fixture gives each test a temporary workspace and a configuration that
 * starts empty, and the functions get both as arguments, so no state is shared between tests.
 * Creating returns 0 and fills in the configuration, or returns a number for the refusal and
 * leaves it as it was. Opening only derives paths from the name and does not touch the disk, while
 * the listings read the disk each time.
 */
#include "core/base/UComon.h"
#include "core/project/Projects.h"
#include "support/File_Time.h"
#include "support/Test_Support.h"

#include <chrono>
#include <dirent.h>
#include <filesystem>
#include <regex>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The workspace and the open configuration are the test's own values.
class Projects : public ::testing::Test {
protected:
    void SetUp() override {
        ws.Projects_Dir = dir / "PROJECTS";
        // Creating a configuration does not make this folder and refuses with 105 without it, so
        // it has to be there first.
        fs::create_directory(ws.Projects_Dir);
    }
    Temp_Dir dir;
    Workspace ws;
    Configuration conf;
};

TEST_F(Projects, Creates_The_Folder_With_An_Empty_Bin_And_Opens_It) {
    ASSERT_EQ(Create_Configuration(ws, "Plant A", conf), 0);
    const std::string folder = ws.Projects_Dir + "/Plant A";
    EXPECT_EQ(List_Folder(folder), std::vector<std::string>{"bin"});
    EXPECT_TRUE(fs::is_directory(folder + "/bin"));
    EXPECT_TRUE(List_Folder(folder + "/bin").empty());
    EXPECT_EQ(conf.Project_Name, "Plant A");
    EXPECT_EQ(conf.Project_Dir, folder);
    EXPECT_EQ(conf.ParGen_File, folder + "/ParGen.xml");
    EXPECT_EQ(conf.CobID_File, folder + "/CobID_Access.xml");
}

#ifndef _WIN32 // Windows drops a blank that ends a name
// The name is taken as typed: trimming would lead to another folder than the one the user named.
TEST_F(Projects, Keeps_Blanks_Around_The_Name) {
    ASSERT_EQ(Create_Configuration(ws, "  spaced ", conf), 0);
    EXPECT_EQ(conf.Project_Name, "  spaced ");
    EXPECT_TRUE(fs::is_directory(ws.Projects_Dir + "/  spaced /bin"));
}
#endif

#ifndef _WIN32 // symbolic links: wine makes none
// The refusals fall into three groups: 107 for an empty name, 106 for a folder that exists
// already, also through a link, and 105 for a name that cannot become a folder directly below the
// projects folder.
TEST_F(Projects, Refusals_Create_Nothing_And_Leave_The_Open_Configuration) {
    fs::create_directory(ws.Projects_Dir + "/taken");
    Write_Test_File(ws.Projects_Dir + "/a_file", "x");
    fs::create_directory_symlink(ws.Projects_Dir + "/taken", ws.Projects_Dir + "/link_to_taken");
    fs::create_symlink(ws.Projects_Dir + "/nowhere", ws.Projects_Dir + "/dangling");
    struct Case {
        std::string name;
        int text;
    };
    // The backslash is refused here too, although it is a plain letter in a Linux name. The
    // explicit length 3 keeps the zero byte and the "b" behind it.
    const Case cases[] = {
        {"", 107},
        {"taken", 106},
        {"link_to_taken", 106},
        {"a_file", 105},
        {"dangling", 105},
        {".", 105},
        {"..", 105},
        {"../outside", 105},
        {"a/b", 105},
        {"/abs", 105},
        {"a\\b", 105},
        {"..\\up", 105},
        {std::string("a\0b", 3), 105},
    };
    // The listings are taken before the first try and compared after each one. The one of the
    // folder above catches a name like "../outside" that leaves the projects folder.
    const std::vector<std::string> before = List_Folder(ws.Projects_Dir);
    const std::vector<std::string> above = List_Folder(dir.Path());
    // A configuration is open before the refusals, so a function that cleared or changed it before
    // checking the name would be noticed.
    conf = Open_Configuration(ws, "previous");
    for (const Case& c : cases) {
        EXPECT_EQ(Create_Configuration(ws, c.name, conf), c.text) << "name: '" << c.name << "'";
        EXPECT_EQ(List_Folder(ws.Projects_Dir), before) << "name: '" << c.name << "'";
        EXPECT_EQ(List_Folder(dir.Path()), above) << "name: '" << c.name << "'";
        EXPECT_EQ(conf.Project_Name, "previous");
        EXPECT_EQ(conf.Project_Dir, ws.Projects_Dir + "/previous");
    }
    // An absolute name would land outside both listings, so it is looked for by itself.
    EXPECT_FALSE(fs::exists("/abs"));
}
#endif

TEST_F(Projects, A_Missing_Projects_Folder_Refuses_With_105) {
    ws.Projects_Dir = dir / "not_there";
    EXPECT_EQ(Create_Configuration(ws, "x", conf), 105);
    EXPECT_FALSE(fs::exists(ws.Projects_Dir));
    EXPECT_TRUE(conf.Project_Dir.empty());

    // With no projects folder set, a plain join would give a relative path in the current folder.
    // The process number keeps the name apart from leftovers of other runs.
    ws.Projects_Dir.clear();
    const std::string name = "tessavo-no-projects-" + std::to_string(getpid());
    EXPECT_EQ(Create_Configuration(ws, name, conf), 105);
    EXPECT_FALSE(fs::exists(name));
    EXPECT_TRUE(conf.Project_Dir.empty());
}

#ifndef _WIN32 // symbolic links: wine makes none
TEST_F(Projects, Lists_Folders_Only_In_Listing_Order) {
    // A leading dot hides a folder, and "..also_hidden" shows that this covers more than the
    // entries "." and "..".
    for (const char* name : {"Zeta", "alpha", "Mid dle", ".hidden", "..also_hidden"})
        fs::create_directory(ws.Projects_Dir + "/" + name);
    Write_Test_File(ws.Projects_Dir + "/file.xml", "x");
    Write_Test_File(ws.Projects_Dir + "/.hidden_file", "x");
    fs::create_directory(dir / "elsewhere");
    // A link counts by what it leads to: the one to a folder is listed, the dangling one and the
    // one to a file are not.
    fs::create_directory_symlink(dir / "elsewhere", ws.Projects_Dir + "/linked");
    fs::create_symlink(dir / "gone", ws.Projects_Dir + "/dangling");
    fs::create_symlink(ws.Projects_Dir + "/file.xml", ws.Projects_Dir + "/link_to_file");

    const std::vector<std::string> listed = Load_Existing_Configuration(ws.Projects_Dir);
    const std::set<std::string> wanted{"Zeta", "alpha", "Mid dle", "linked"};
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), wanted);
    // The set above swallows duplicates, so the size is compared as well.
    EXPECT_EQ(listed.size(), wanted.size()) << "a name was listed twice";

    // The order is the folder's own, not sorted: compare with a raw listing.
    std::vector<std::string> raw;
    DIR* d = opendir(ws.Projects_Dir.c_str());
    ASSERT_NE(d, nullptr);
    // The raw listing keeps just the wanted names, in the order in which the system gives them.
    while (const dirent* e = readdir(d))
        if (wanted.count(e->d_name))
            raw.push_back(e->d_name);
    closedir(d);
    EXPECT_EQ(listed, raw);
}
#endif

TEST_F(Projects, Listing_A_Missing_Or_Empty_Folder_Gives_Nothing) {
    EXPECT_TRUE(Load_Existing_Configuration(ws.Projects_Dir).empty());
    EXPECT_TRUE(Load_Existing_Configuration(dir / "none").empty());
}

// The last change of a configuration is the newest of its folder and of what
// it holds directly: a file saved inside puts an old folder first.
TEST_F(Projects, Configurations_Are_Listed_Newest_Change_First) {
    const auto set_age = [&](const std::string& path, int hours) {
        ASSERT_TRUE(Set_Changed_Hours_Ago(path, hours)) << path;
    };
    for (const char* name : {"old", "middle", "new", ".hidden"})
        fs::create_directory(ws.Projects_Dir + "/" + name);
    Write_Test_File(ws.Projects_Dir + "/old/ParGen.xml", "x");
    fs::create_directory(ws.Projects_Dir + "/new/bin");
    // The times are set after the contents exist, because making an entry in a folder renews the
    // folder's own time. "old" counts as 1 hour through its file, "new" as 5 and "middle" as 10,
    // which gives the order below; ".hidden" with 0 would come first if it were listed.
    set_age(ws.Projects_Dir + "/old", 50);
    set_age(ws.Projects_Dir + "/old/ParGen.xml", 1); // saved an hour ago
    set_age(ws.Projects_Dir + "/middle", 10);
    set_age(ws.Projects_Dir + "/new/bin", 5);
    set_age(ws.Projects_Dir + "/new", 5);
    set_age(ws.Projects_Dir + "/.hidden", 0);

    const std::vector<Listed_Configuration> listed = Configurations_By_Change(ws.Projects_Dir);
    std::vector<std::string> names;
    for (const Listed_Configuration& c : listed)
        names.push_back(c.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"old", "new", "middle"}));
    ASSERT_EQ(listed.size(), 3u);
    // The times must fall strictly, as the three changes lie hours apart.
    EXPECT_GT(listed[0].Changed, listed[1].Changed);
    EXPECT_GT(listed[1].Changed, listed[2].Changed);
    EXPECT_TRUE(Configurations_By_Change(dir / "none").empty());
}

TEST(Name_Holds, A_Filter_Matches_Anywhere_Letters_Without_Case) {
    struct Case {
        const char* name;
        const char* filter;
        bool held;
    };
    // Blanks around the filter do not count: " ne-a " is searched as "ne-a" and found in
    // "Line-ABC", and a filter of blanks holds for every name. Case is folded letter by letter, so
    // "SS" does not find the sharp s.
    const Case cases[] = {
        {"Line-ABC", "", true},
        {"Line-ABC", "  ", true},
        {"Line-ABC", "abc", true},
        {"Line-ABC", " ne-a ", true},
        {"Line-ABC", "abd", false},
        {"Stra\xC3\x9F"
         "e",
         "\xC3\x9F", true},
        {"Stra\xC3\x9F"
         "e",
         "SS", false},
        {"", "a", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Name_Holds(c.name, c.filter), c.held) << c.name << " / " << c.filter;
}

TEST(Change_Date_Text, Gives_Minutes_Of_The_Local_Date_Or_Nothing_When_Unknown) {
    EXPECT_EQ(Change_Date_Text(0), "");
    // 1800000000 seconds are 08:00 UTC on 15 January 2027, so zones more than 8 hours behind still
    // have the 14th, and the pattern takes both days. As nanoseconds the value is 1.8e18, which
    // fits into 64 bits.
    const std::string text = Change_Date_Text(int64_t{1'800'000'000} * 1'000'000'000);
    EXPECT_TRUE(std::regex_match(text, std::regex(R"(2027-01-1[45] \d\d:\d\d)"))) << text;
}

TEST(Search_Open_Conf, Letters_A_To_Z_Match_Without_Case_Others_Exactly) {
    // "plant" stands here twice but for case, at 0 and 3, and the first match wins.
    const std::vector<std::string> SL{"plant", "Line-2", "Größe", "PLANT", "x"};
    struct Case {
        const char* snc;
        int index;
    };
    // "GRößE" finds entry 2 because only its plain letters differ in case. "GRÖßE" does not, since
    // a capital Ö is made of other bytes than the small one.
    const Case cases[] = {
        {"plant", 0}, {"PlAnT", 0},  {"LINE-2", 1}, {"line-2", 1}, {"Größe", 2},   {"GRÖSSE", -1},
        {"größe", 2}, {"GRÖßE", -1}, {"GRößE", 2},  {"X", 4},      {"plant ", -1}, {"", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Search_Open_Conf(SL, c.snc), c.index) << "snc: '" << c.snc << "'";
    EXPECT_EQ(Search_Open_Conf({}, "plant"), -1);
    // An empty name is no special case: it matches an empty entry and gives -1 where there is
    // none.
    EXPECT_EQ(Search_Open_Conf({"", "a"}, ""), 0);
}

TEST_F(Projects, Opening_Sets_The_Paths_And_An_Empty_Name_Closes) {
    conf = Open_Configuration(ws, "Beta");
    EXPECT_EQ(conf.Project_Name, "Beta");
    EXPECT_EQ(conf.Project_Dir, ws.Projects_Dir + "/Beta");
    EXPECT_EQ(conf.ParGen_File, ws.Projects_Dir + "/Beta/ParGen.xml");
    EXPECT_EQ(conf.CobID_File, ws.Projects_Dir + "/Beta/CobID_Access.xml");
    // Opening does not look at the disk.
    EXPECT_FALSE(fs::exists(conf.Project_Dir));
    // The name is found for a configuration whose folder does not exist, so this does not depend
    // on the disk either.
    EXPECT_EQ(Current_Configuration_Name(ws, conf), "Beta");

    conf = Open_Configuration(ws, "");
    EXPECT_EQ(conf.Project_Name, "");
    EXPECT_EQ(conf.Project_Dir, "");
    EXPECT_EQ(Current_Configuration_Name(ws, conf), "");
}

TEST_F(Projects, Current_Name_After_Creating) {
    ASSERT_EQ(Create_Configuration(ws, "new one", conf), 0);
    EXPECT_EQ(Current_Configuration_Name(ws, conf), "new one");
    // The new folder is the only one listed, so a search without case gives index 0.
    EXPECT_EQ(Search_Open_Conf(Load_Existing_Configuration(ws.Projects_Dir), "NEW ONE"), 0);
}

// Each call works on the workspace it is given: the same name in two program
// folders gives two configurations, and neither is taken for the other.
TEST_F(Projects, Two_Workspaces_Keep_Their_Own_Configurations) {
    Temp_Dir other_dir;
    const Workspace other = Make_Workspace(other_dir.Path());
    // The folder is made by hand before anything is created in it, as in the fixture.
    fs::create_directory(other.Projects_Dir);
    Configuration other_conf;
    ASSERT_EQ(Create_Configuration(ws, "Same", conf), 0);
    ASSERT_EQ(Create_Configuration(other, "Same", other_conf), 0);
    EXPECT_EQ(conf.Project_Dir, ws.Projects_Dir + "/Same");
    EXPECT_EQ(other_conf.Project_Dir, other.Projects_Dir + "/Same");
    EXPECT_EQ(other_conf.CobID_File, other.Projects_Dir + "/Same/CobID_Access.xml");
    EXPECT_EQ(Current_Configuration_Name(other, other_conf), "Same");
    // The configuration lies in the other workspace, so this one has no name for it, even though
    // it holds a "Same" of its own.
    EXPECT_EQ(Current_Configuration_Name(ws, other_conf), "");
    // The earlier call made this folder in the second workspace, so the same name is now refused
    // as taken.
    EXPECT_EQ(Create_Configuration(other, "Same", other_conf), 106);
}

} // namespace
