/*
 * Builds the paths of a workspace and a configuration, converts and trims text, tests what stands
 * at a path and reads files whole. The string_view overloads of Text_To_Int and Trim hold the
 * logic, and Field_Number builds on both. Failures surface in different ways: a conversion gives
 * the caller's fallback or nullopt, a path test folds errors into its yes or no, and
 * Read_Whole_File throws.
 */
#include "core/base/UComon.h"
#include "core/platform/File_Read.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

std::string Without_Trailing_Separators(std::string dir) {
    // Stops at one character, so the root folder "/" stays as it is instead of becoming empty.
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    return dir;
}

} // namespace

Workspace Make_Workspace(const std::string& app_dir, const std::string& workspace_dir) {
    Workspace w;
    w.App_Dir = Without_Trailing_Separators(app_dir);
    w.Workspace_Dir = Without_Trailing_Separators(workspace_dir);
    w.Master_Dir = Path_Join(w.Workspace_Dir, "MASTER");
    w.Projects_Dir = Path_Join(w.Workspace_Dir, "PROJECTS");
    w.Language_Dir = Path_Join(w.Workspace_Dir, "LANGUAGE");
    return w;
}

Workspace Make_Workspace(const std::string& app_dir) {
    return Make_Workspace(app_dir, app_dir);
}

void Set_Files(Configuration& configuration) {
    configuration.ParGen_File = Path_Join(configuration.Project_Dir, "ParGen.xml");
    configuration.CobID_File = Path_Join(configuration.Project_Dir, "CobID_Access.xml");
}

std::optional<int64_t> Field_Number(std::string_view text) {
    if (Trim(text).empty())
        return std::nullopt;
    // Two different fallbacks agree only when the text itself is a number.
    const int32_t a = Text_To_Int(text, 0), b = Text_To_Int(text, 1);
    // "abc" gives 0 and 1 and is refused, while "1" gives 1 both times and is accepted. A decimal
    // outside int32, such as 3000000000, also falls back and so yields nullopt.
    if (a != b)
        return std::nullopt;
    return a;
}

int32_t Text_To_Int(const std::string& text, int32_t fallback) {
    return Text_To_Int(std::string_view(text), fallback);
}

int32_t Text_To_Int(const char* text, int32_t fallback) {
    return Text_To_Int(std::string_view(text), fallback);
}

int32_t Text_To_Int(std::string_view text, int32_t fallback) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return fallback;
    text.remove_prefix(first);
    bool negative = false;
    // The text has at least one character here, since a non-space was found above.
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    static constexpr std::string_view Hex_Prefixes[] = {"0x", "0X", "$", "x", "X"};
    // Looked for after the sign, so "-0x10" is -16. At most one prefix is taken off.
    for (const std::string_view prefix : Hex_Prefixes)
        if (text.starts_with(prefix)) {
            base = 16;
            text.remove_prefix(prefix.size());
            break;
        }
    // An unsigned value takes no sign nor blank: a second sign makes the text no number.
    uint32_t value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    // A lone "-" or "0x" leaves no digits and is an error, as is a value beyond 32 bits; stop
    // short of end means something follows the digits, even a space.
    if (error != std::errc{} || stop != end)
        return fallback;
    if (base == 16) // a 32-bit pattern: eight F digits are -1
        return static_cast<int32_t>(negative ? 0u - value : value);
    // The negative side reaches one further: 2147483648 is accepted only with a minus sign, where
    // 0u - 0x80000000 is again 0x80000000, the lowest int32.
    if (negative)
        return value <= 0x80000000u ? static_cast<int32_t>(0u - value) : fallback;
    return value <= 0x7FFFFFFFu ? static_cast<int32_t>(value) : fallback;
}

std::string_view Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and letters of
    // UTF-8 text would be trimmed away.
    while (b < e && static_cast<unsigned char>(s[b]) <= 32)
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32)
        --e;
    return s.substr(b, e - b);
}

std::string Trim(const std::string& s) {
    return std::string(Trim(std::string_view(s)));
}

std::string_view Trim(const char* s) {
    return Trim(std::string_view(s));
}

bool File_Exists(const std::string& path) {
    File_Info info;
    return !File_Status(path, info) && info.Kind == File_Kind::Regular;
}

bool File_Absent(const std::string& path) {
    File_Info info;
    // Just this one error counts as absent; a refused permission, for example, gives false.
    return Link_Status(path, info) == std::errc::no_such_file_or_directory;
}

bool Folder_Exists(const std::string& path) {
    File_Info info;
    return !File_Status(path, info) && info.Kind == File_Kind::Folder;
}

std::string Read_Whole_File(const std::string& path) {
    FILE* f = Open_Stream(path, "rb");
    if (!f)
        throw File_Error("Cannot open " + path + ": " + std::strerror(errno));
    // One buffer sized up front (one byte more, to see the end without
    // growing it); it grows only for a file that grows while read.
    File_Info info;
    // The size is only a first guess. When the status fails or reports 0, reading starts with 64
    // KiB and still runs until fread returns nothing.
    const bool sized = !File_Status(path, info) && info.Kind == File_Kind::Regular && info.Size > 0;
    std::string bytes(sized ? static_cast<size_t>(info.Size) + 1 : 65536, '\0');
    size_t used = 0;
    for (;;) {
        if (used == bytes.size())
            bytes.resize(bytes.size() * 2);
        const size_t n = std::fread(bytes.data() + used, 1, bytes.size() - used, f);
        if (n == 0)
            break;
        used += n;
    }
    bytes.resize(used);
    // fread returns 0 both at the end and on an error, and ferror tells them apart. errno is saved
    // before fclose, which may overwrite it.
    const bool failed = std::ferror(f) != 0;
    const int err = errno;
    std::fclose(f);
    if (failed)
        throw File_Error("Cannot read " + path + ": " + std::strerror(err));
    return bytes;
}
