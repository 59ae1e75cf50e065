#include "core/platform/User_Folders.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

std::string Environment_Value(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::string Home_Folder() {
    std::string home = Environment_Value("HOME");
    if (!home.empty())
        return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir)
        return "";
    return found->pw_dir;
}
