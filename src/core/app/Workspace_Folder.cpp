/*
 * Picks the data folder by comparing path text, without resolving links. The one-argument overload
 * gathers the environment and passes it to the other, which decides from its arguments alone. Both
 * sides of a comparison lose their trailing slashes first.
 */
#include "core/app/Workspace_Folder.h"

#include "core/base/UComon.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace {

std::string Without_Trailing_Slashes(std::string path) {
    // Stops at one character, so "/" stays the root instead of becoming empty.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// `path` is `folder` or lies somewhere below it.
bool Inside(const std::string& path, const std::string& folder) {
    const std::string f = Without_Trailing_Slashes(folder);
    // An empty or relative folder contains nothing, so an unset Installed_Under never makes a
    // program count as installed.
    if (f.empty() || f[0] != '/')
        return false;
    if (f == "/")
        return true;
    // The slash required after the prefix keeps /usrlocal/bin out of /usr, while /usr/bin is
    // inside.
    return path == f ||
           (path.size() > f.size() && path.compare(0, f.size(), f) == 0 && path[f.size()] == '/');
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::string Home_From_Password_Database() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives 0 and a null found, so both are tested. pw_dir points into
    // buffer and is copied out on return.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir)
        return "";
    return found->pw_dir;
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

std::string Workspace_Folder(const std::string& program_dir) {
    Workspace_Env env;
    env.Xdg_Data_Home = Env("XDG_DATA_HOME");
    env.Home = Env("HOME");
    if (env.Home.empty())
        env.Home = Home_From_Password_Database();
    env.Installed_Under = Env("TESSAVO_INSTALLED_UNDER");
    return Workspace_Folder(program_dir, env);
}
