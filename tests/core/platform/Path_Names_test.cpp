// Paths split and joined as the system reads them: "/" everywhere, and on
// Windows "\" and drive roots too.
#include "core/platform/File_System.h"

#include <gtest/gtest.h>

namespace {

struct Split_Case {
    const char* path;
    const char* folder;
    const char* name;
};

TEST(Path_Names, Split_Into_Folder_And_Name) {
    std::vector<Split_Case> cases = {
        {"/srv/Cfg/Tessavo.xml", "/srv/Cfg", "Tessavo.xml"},
        {"/Tessavo.xml", "/", "Tessavo.xml"},
        {"Tessavo.xml", ".", "Tessavo.xml"},
        {"PROJECTS/Line 1/", "PROJECTS/Line 1", ""},
    };
#ifdef _WIN32
    // The last separator of either kind decides, and the ones before it stay as written. A drive
    // root keeps its separator, because "C:" alone means the current folder of that drive.
    cases.insert(cases.end(),
                 {
                     {"C:\\Users\\J\\Tessavo.xml", "C:\\Users\\J", "Tessavo.xml"},
                     {"C:/Tessavo.xml", "C:/", "Tessavo.xml"},
                     {"C:\\Tessavo.xml", "C:\\", "Tessavo.xml"},
                     {"C:/Users\\J/bin\\bank_D0.bin", "C:/Users\\J/bin", "bank_D0.bin"},
                 });
#else
    // A backslash is a letter of a Linux name.
    cases.push_back({"/srv/back\\slash", "/srv", "back\\slash"});
#endif
    for (const Split_Case& c : cases) {
        EXPECT_EQ(Folder_Of(c.path), c.folder) << c.path;
        EXPECT_EQ(Name_Of(c.path), c.name) << c.path;
    }
}

TEST(Path_Names, Join_With_One_Separator) {
    EXPECT_EQ(Path_Join("/srv/Cfg", "bin"), "/srv/Cfg/bin");
    // A separator that is already there is not doubled, and an empty folder adds none, so "bin"
    // stays relative.
    EXPECT_EQ(Path_Join("/srv/Cfg/", "bin"), "/srv/Cfg/bin");
    EXPECT_EQ(Path_Join("", "bin"), "bin");
    EXPECT_TRUE(Path_Inside("/srv/Cfg/bin", "/srv/Cfg"));
    EXPECT_TRUE(Path_Inside("/srv/Cfg", "/srv/Cfg"));
    // "/srv/Cfg2" starts with the same letters but is a neighbour, so the match must end at a
    // separator or at the end of the path.
    EXPECT_FALSE(Path_Inside("/srv/Cfg2", "/srv/Cfg"));
#ifdef _WIN32
    EXPECT_EQ(Path_Join("C:\\Users\\J\\", "bin"), "C:\\Users\\J\\bin");
    EXPECT_EQ(Path_Join("C:", "bin"), "C:/bin");
    EXPECT_TRUE(Path_Inside("C:/Users\\J", "C:/Users"));
#else
    // The backslash belongs to the name on Linux, so it does not stand in for the separator and
    // "/" is still added.
    EXPECT_EQ(Path_Join("/srv/back\\", "bin"), "/srv/back\\/bin");
    EXPECT_FALSE(Path_Inside("/srv/Cfg\\bin", "/srv/Cfg"));
#endif
}

} // namespace
