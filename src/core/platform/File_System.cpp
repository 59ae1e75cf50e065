#include "core/platform/File_System.h"

namespace {

// Paths are joined with "/", which Windows takes as well; there a user's "\" separates too.
// Windows roots are drives: "C:/".
#ifdef _WIN32
constexpr const char* Separators = "/\\";
constexpr bool Drives = true;
#else
constexpr const char* Separators = "/";
constexpr bool Drives = false;
#endif

bool Is_Separator(char c) {
    for (const char* s = Separators; *s; ++s)
        if (c == *s)
            return true;
    return false;
}

} // namespace

std::string Path_Join(const std::string& folder, const std::string& name) {
    if (folder.empty())
        return name;
    if (Is_Separator(folder.back()))
        return folder + name;
    return folder + "/" + name;
}

std::filesystem::path Native_Path(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8_Path(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::string Folder_Of(const std::string& path) {
    const size_t slash = path.find_last_of(Separators);
    if (slash == std::string::npos)
        return ".";
    // A root keeps its separator: "/" or "C:/" ("C:" alone is the drive's current folder).
    const bool root = slash == 0 || (Drives && slash == 2 && path[1] == ':');
    return path.substr(0, root ? slash + 1 : slash);
}

std::string Name_Of(const std::string& path) {
    const size_t slash = path.find_last_of(Separators);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool Path_Inside(const std::string& path, const std::string& folder) {
    if (folder.empty() || path.compare(0, folder.size(), folder) != 0)
        return false;
    return path.size() == folder.size() || Is_Separator(folder.back()) ||
           Is_Separator(path[folder.size()]);
}
