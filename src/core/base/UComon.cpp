#include "core/base/UComon.h"

#include "core/base/Digits.h"

#include <bit>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

std::string Without_Trailing_Separators(std::string dir) {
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
    // The cells a table holds are nearly always up to eight decimal digits, or
    // 0x and up to eight hex digits, and nothing else: read without the
    // general way's checks, which cost a build more than reading its XML. The
    // decimal ones at once, from the end of a word of '0's.
    const size_t n = text.size();
    if (n >= 3 && n <= 10 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        uint32_t v = 0;
        bool digits = true;
        for (size_t k = 2; k < n; ++k) {
            const int d = Hex_Digit(text[k]);
            digits &= d >= 0;
            v = v << 4 | static_cast<uint32_t>(d & 0xF);
        }
        if (digits)
            return static_cast<int32_t>(v); // a 32-bit pattern, as below
    } else if (n >= 1 && n <= 8 && std::endian::native == std::endian::little) {
        char word[8];
        std::memset(word, '0', sizeof word);
        std::memcpy(word + sizeof word - n, text.data(), n);
        if (Eight_Digits(word))
            return static_cast<int32_t>(Up_To_Eight_Digits(word, 8));
    }
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < text.size() && text[i] == '$') {
        hex = true;
        ++i;
    } else if (i < text.size() && (text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i == text.size())
        return fallback;
    uint64_t value = 0;
    if (hex) {
        for (; i < text.size(); ++i) {
            const int d = Hex_Digit(text[i]);
            if (d < 0)
                return fallback;
            value = value * 16 + static_cast<uint64_t>(d);
            if (value > 0xFFFFFFFFull)
                return fallback;
        }
        // A 32-bit pattern: eight F digits are -1.
        uint32_t bits = static_cast<uint32_t>(value);
        if (negative)
            bits = 0u - bits;
        return static_cast<int32_t>(bits);
    }
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return fallback;
        value = value * 10 + static_cast<uint64_t>(text[i] - '0');
        if (value > 0x80000000ull)
            return fallback;
    }
    if (negative)
        return value == 0x80000000ull ? INT32_MIN : -static_cast<int32_t>(value);
    if (value > 0x7FFFFFFFull)
        return fallback;
    return static_cast<int32_t>(value);
}

std::string_view Trim(std::string_view s) {
    size_t b = 0, e = s.size();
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
    return Link_Status(path, info) == std::errc::no_such_file_or_directory;
}

bool Folder_Exists(const std::string& path) {
    File_Info info;
    return !File_Status(path, info) && info.Kind == File_Kind::Folder;
}

std::string Read_Whole_File(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        throw File_Error("Cannot open " + path + ": " + std::strerror(errno));
    // One buffer sized up front (one byte more, to see the end without
    // growing it); it grows only for a file that grows while read.
    File_Info info;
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
    const bool failed = std::ferror(f) != 0;
    const int err = errno;
    std::fclose(f);
    if (failed)
        throw File_Error("Cannot read " + path + ": " + std::strerror(err));
    return bytes;
}
