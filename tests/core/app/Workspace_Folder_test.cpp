#include "core/app/Workspace_Folder.h"

#include <gtest/gtest.h>

TEST(Workspace_Folder, Beside_The_Program_Unless_Installed) {
    struct Case {
        const char* program_dir;
        Workspace_Env env;
        const char* workspace;
    };
    const Case cases[] = {
        // A folder of the user's own: portable, whatever the environment says.
        {"/home/ann/tessavo/build", {"/home/ann/data", "/home/ann", ""}, "/home/ann/tessavo/build"},
        {"/home/ann/tessavo/", {"", "/home/ann", ""}, "/home/ann/tessavo"},
        {"/usrlocal/bin", {"", "/home/ann", ""}, "/usrlocal/bin"},
        {"/optional", {"", "/home/ann", ""}, "/optional"},
        // Installed: the user's data folder.
        {"/usr/bin", {"/home/ann/data", "/home/ann", ""}, "/home/ann/data/Tessavo"},
        {"/usr/local/bin", {"", "/home/ann", ""}, "/home/ann/.local/share/Tessavo"},
        {"/usr", {"/data/", "/home/ann", ""}, "/data/Tessavo"},
        {"/opt/tessavo/bin", {"", "/home/ann/", ""}, "/home/ann/.local/share/Tessavo"},
        // A relative XDG_DATA_HOME is not a usable base and is ignored.
        {"/usr/bin", {"data", "/home/ann", ""}, "/home/ann/.local/share/Tessavo"},
        // No usable home at all: beside the program, as before.
        {"/usr/bin", {"", "", ""}, "/usr/bin"},
        {"/usr/bin", {"", "relative", ""}, "/usr/bin"},
        // A further installed folder (how the tests install without root).
        {"/tmp/t1/usr/bin", {"/tmp/t1/data", "/home/ann", "/tmp/t1"}, "/tmp/t1/data/Tessavo"},
        {"/tmp/t1", {"/tmp/t1/data", "/home/ann", "/tmp/t1/"}, "/tmp/t1/data/Tessavo"},
        {"/tmp/t10/bin", {"/tmp/t1/data", "/home/ann", "/tmp/t1"}, "/tmp/t10/bin"},
        {"/tmp/t1/bin", {"/tmp/t1/data", "/home/ann", "relative"}, "/tmp/t1/bin"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Workspace_Folder(c.program_dir, c.env), c.workspace)
            << c.program_dir << " | " << c.env.Xdg_Data_Home << " | " << c.env.Home << " | "
            << c.env.Installed_Under;
}

TEST(Workspace_Folder, On_Windows_Beside_The_Program_Where_The_User_May_Write) {
    struct Case {
        const char* program_dir;
        Windows_Workspace_Env env;
        const char* workspace;
    };
    const char* local = "C:\\Users\\Ann\\AppData\\Local";
    const Case cases[] = {
        // A portable copy or a per-user installation: beside the program.
        {"C:/Users/Ann/Tessavo", {local, true}, "C:/Users/Ann/Tessavo"},
        {"D:\\Tessavo\\", {local, true}, "D:\\Tessavo"},
        {"E:/", {local, true}, "E:/"},
        // Under Program Files, where only administrators write.
        {"C:/Program Files/Tessavo", {local, false}, "C:\\Users\\Ann\\AppData\\Local/Tessavo"},
        {"C:/Program Files/Tessavo",
         {"C:\\Users\\Ann\\AppData\\Local\\", false},
         "C:\\Users\\Ann\\AppData\\Local/Tessavo"},
        {"C:/Program Files/Tessavo", {"\\\\server\\ann", false}, "\\\\server\\ann/Tessavo"},
        {"C:/Program Files/Tessavo", {"F:/", false}, "F:/Tessavo"},
        // No usable %LOCALAPPDATA%: beside the program all the same.
        {"C:/Program Files/Tessavo", {"", false}, "C:/Program Files/Tessavo"},
        {"C:/Program Files/Tessavo", {"Local", false}, "C:/Program Files/Tessavo"},
        {"C:/Program Files/Tessavo", {"C:Local", false}, "C:/Program Files/Tessavo"},
        {"C:/Program Files/Tessavo", {"\\Local", false}, "C:/Program Files/Tessavo"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Workspace_Folder(c.program_dir, c.env), c.workspace)
            << c.program_dir << " | " << c.env.Local_App_Data << " | "
            << c.env.Program_Dir_Writable;
}
