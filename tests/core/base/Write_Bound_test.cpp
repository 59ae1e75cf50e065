// How far links may lead the program's own writes: the workspace of a
// configuration in PROJECTS, or a loose configuration folder alone.
#include "core/base/Write_Bound.h"
#include "support/Test_Support.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

#ifndef _WIN32 // symbolic links: wine makes none
TEST(Write_Bound_Of, Is_The_Workspace_Or_The_Loose_Folder_Where_It_Really_Is) {
    Temp_Dir dir;
    const std::string root = fs::canonical(dir.Path()).string();
    fs::create_directories(dir / "PROJECTS/Line/bin");
    fs::create_directories(dir / "Loose/bin");
    fs::create_directories(dir / "PROJECTS/Line/PROJECTS/Deep");
    fs::create_directory_symlink("PROJECTS/Line", dir / "Line_Link");
    fs::create_directory_symlink("../Loose", dir / "PROJECTS/Loose_Link");
    struct Case {
        std::string folder, bound;
    };
    const Case cases[] = {
        {dir / "PROJECTS/Line", root},            // a configuration of the workspace
        {dir / "PROJECTS/Line/", root},           // written with a trailing separator
        {dir / "PROJECTS/Line/bin/..", root},     // or through ".."
        {dir.Path(), root},                       // the workspace folder itself (Tessavo.xml)
        {dir / "Loose", root + "/Loose"},         // a folder outside PROJECTS: itself
        {dir / "Loose/bin", root + "/Loose/bin"}, //
        {dir / "PROJECTS", root + "/PROJECTS"},   // PROJECTS itself holds no configuration files
        {dir / "Line_Link", root},                // a link to a configuration counts where it leads
        {dir / "PROJECTS/Loose_Link", root + "/Loose"},
        {dir / "PROJECTS/Line/PROJECTS/Deep", root + "/PROJECTS/Line"}, // the nearest PROJECTS
        {dir / "Missing", dir / "Missing"}, // not there: as given, the write fails alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(Write_Bound_Of(c.folder), c.bound);
    }
}
#endif

} // namespace
