/*
 * Chooses the workspace folder from the program folder and a few values of the environment. The
 * one-argument Workspace_Folder gathers these values and hands them to the overload with its
 * system's rule; the two rules themselves work on text alone, so both are compiled on every
 * platform. Either rule falls back to the program folder when it is given no absolute base.
 */
#include "core/app/Workspace_Folder.h"

#include "core/base/UComon.h"
#include "core/platform/User_Folders.h"

#ifdef _WIN32
#include "core/platform/Folder_Probe.h"
#endif

#include <cctype>

namespace {

std::string Without_Trailing_Slashes(std::string path) {
    // Stops at one character, so "/" stays the root and "///" becomes "/".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

bool Is_Windows_Separator(char c) {
    return c == '\\' || c == '/';
}

// Both separators count; a drive's root ("C:\") keeps its own.
std::string Without_Trailing_Separators(std::string path) {
    // Without the size-3 test "C:\" would shrink to "C:", which means the drive's current folder;
    // "C:\Data\\" becomes "C:\Data".
    while (path.size() > 1 && Is_Windows_Separator(path.back()) &&
           !(path.size() == 3 && path[1] == ':'))
        path.pop_back();
    return path;
}

// "C:\..." or "C:/...", or a share ("\\server\..."): a drive-relative "C:x"
// or a bare name would depend on the current folder.
bool Is_Absolute_Windows_Path(const std::string& path) {
    if (path.size() < 3)
        return false;
    if (std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
        Is_Windows_Separator(path[2]))
        return true;
    return Is_Windows_Separator(path[0]) && Is_Windows_Separator(path[1]);
}

// `path` is `folder` or lies somewhere below it.
bool Inside(const std::string& path, const std::string& folder) {
    const std::string f = Without_Trailing_Slashes(folder);
    // An empty folder, as from an unset Installed_Under, holds nothing.
    if (f.empty() || f[0] != '/')
        return false;
    // The root needs its own case: the test below would look for a slash at index 1 of "/usr".
    if (f == "/")
        return true;
    // The slash required after the prefix keeps "/usr2/app" out of "/usr", while "/usr/app" has it
    // at index 4.
    return path == f ||
           (path.size() > f.size() && path.compare(0, f.size(), f) == 0 && path[f.size()] == '/');
}

} // namespace

std::string Workspace_Folder(const std::string& program_dir, const Workspace_Env& env) {
    const std::string program = Without_Trailing_Slashes(program_dir);
    const bool installed =
        Inside(program, "/usr") || Inside(program, "/opt") || Inside(program, env.Installed_Under);
    if (!installed)
        return program;
    // A relative XDG_DATA_HOME is not a usable base, so it is ignored.
    if (!env.Xdg_Data_Home.empty() && env.Xdg_Data_Home[0] == '/')
        return Path_Join(Without_Trailing_Slashes(env.Xdg_Data_Home), "Tessavo");
    if (!env.Home.empty() && env.Home[0] == '/')
        return Path_Join(Path_Join(Without_Trailing_Slashes(env.Home), ".local/share"), "Tessavo");
    return program;
}

std::string Workspace_Folder(const std::string& program_dir, const Windows_Workspace_Env& env) {
    const std::string program = Without_Trailing_Separators(program_dir);
    // A writable program folder wins even when Local_App_Data is usable.
    if (env.Program_Dir_Writable || !Is_Absolute_Windows_Path(env.Local_App_Data))
        return program;
    return Path_Join(Without_Trailing_Separators(env.Local_App_Data), "Tessavo");
}

std::string Workspace_Folder(const std::string& program_dir) {
#ifdef _WIN32
    Windows_Workspace_Env env;
    env.Local_App_Data = Environment_Value("LOCALAPPDATA");
    env.Program_Dir_Writable = Can_Create_Files_In(program_dir);
    return Workspace_Folder(program_dir, env);
#else
    Workspace_Env env;
    env.Xdg_Data_Home = Environment_Value("XDG_DATA_HOME");
    env.Home = Home_Folder();
    env.Installed_Under = Environment_Value("TESSAVO_INSTALLED_UNDER");
    return Workspace_Folder(program_dir, env);
#endif
}
