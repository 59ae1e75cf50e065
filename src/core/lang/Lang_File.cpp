#include "core/lang/Lang_File.h"

#include "core/base/UComon.h"
#include "core/lang/Text_Decode.h"
#include "core/lang/ULanguage.h"

#include <algorithm>
#include <cwctype>
#include <dirent.h>
#include <locale>
#include <sys/stat.h>

namespace {

constexpr char32_t Pilcrow = 0x00B6;
const std::u32string Comment_Mark = U"/#/";

std::u32string Trim(const std::u32string& s) {
    size_t b = 0;
    size_t e = s.size();
    while (b < e && s[b] <= 32)
        ++b;
    while (e > b && s[e - 1] <= 32)
        --e;
    return s.substr(b, e - b);
}

std::vector<std::u32string> Split_Lines(const std::u32string& text) {
    std::vector<std::u32string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != U'\r' && text[i] != U'\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

bool Is_Version_Line(const std::u32string& line) {
    static const std::u32string mark = U"//VERSION";
    if (line.size() < mark.size())
        return false;
    for (size_t i = 0; i < mark.size(); ++i) {
        char32_t c = line[i];
        if (c >= U'a' && c <= U'z')
            c -= U'a' - U'A';
        if (c != mark[i])
            return false;
    }
    return true;
}

// The text of a "STR n = text" line, after the comment and pilcrow rules.
std::u32string Line_Text(const std::u32string& line, size_t eq) {
    std::u32string t = Trim(line.substr(eq + 1));
    const size_t comment = t.find(Comment_Mark);
    if (comment != std::u32string::npos)
        t = Trim(t.substr(0, comment));
    if (!t.empty() && t.front() == Pilcrow)
        t.erase(0, 1);
    const size_t end = t.find(Pilcrow);
    if (end != std::u32string::npos)
        t.erase(end);
    return t;
}

void Apply_Text_Line(const std::u32string& line) {
    const size_t eq = line.find(U'=');
    if (eq == std::u32string::npos)
        return;
    // The slot sits between "STR" and the character before "=", which the
    // format reserves for a blank: "STR 12= x" is slot 1.
    const std::u32string field = eq > 4 ? line.substr(3, eq - 4) : std::u32string();
    const int n = Text_To_Int(To_Utf8(Trim(field)), -1);
    if (n < 0 || n >= Lang_Count || n >= static_cast<int>(Lang_Table.size()))
        return;
    const std::u32string whole = Trim(line.substr(eq + 1));
    // A line whose text is empty, or only a comment, keeps the slot's text;
    // a lone pilcrow is the way to write an empty text.
    if (whole.empty() || whole.starts_with(Comment_Mark))
        return;
    Lang_Table[static_cast<size_t>(n)] = To_Utf8(Line_Text(line, eq));
}

std::wstring Wide(const std::string& utf8) {
    const std::u32string chars = Decode_Utf8(utf8);
    return std::wstring(chars.begin(), chars.end());
}

std::locale User_Locale() {
    try {
        return std::locale("");
    } catch (const std::runtime_error&) {
        return std::locale::classic();
    }
}

bool Offered(const std::string& folder, const std::string& name) {
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".lng") != 0)
        return false;
    struct stat st {};
    if (lstat(Path_Join(folder, name).c_str(), &st) != 0)
        return false;
    // A read-only file is not offered, nor anything but a plain file.
    return S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR);
}

} // namespace

bool Read_Lang_File(const std::string& path) {
    // Read whole before touching the table: a failed read changes nothing.
    const std::u32string text = Decode_Text_File(Read_Whole_File(path));
    bool version_taken = false;
    for (const std::u32string& raw : Split_Lines(text)) {
        const std::u32string line = Trim(raw);
        if (line.starts_with(U"STR")) {
            Apply_Text_Line(line);
        } else if (!version_taken && Is_Version_Line(line)) {
            Language_Version = To_Utf8(Trim(line.substr(9)));
            version_taken = true;
        }
    }
    return version_taken;
}

void Load_Language() {
    Load_Default_Texts();
    Language_Version = "NO VER.";
    const std::string file = Path_Join(Language_Dir, Language_Name + ".lng");
    if (File_Exists(file)) {
        Read_Lang_File(file);
        return;
    }
    Language_Name = "English";
    const std::string english = Path_Join(Language_Dir, "English.lng");
    if (File_Exists(english))
        Read_Lang_File(english);
}

std::vector<std::string> Language_List(const std::string& language_dir) {
    std::vector<std::string> names;
    DIR* dir = opendir(language_dir.c_str());
    if (!dir)
        return names;
    while (const dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        if (Offered(language_dir, name))
            names.push_back(name);
    }
    closedir(dir);
    Sort_Language_Names(names);
    return names;
}

std::vector<std::string> Offered_Languages(const std::string& language_dir) {
    std::vector<std::string> names = Language_List(language_dir);
    // English is always there to go back to: without its file it is the
    // built-in table, which Load_Language falls back to.
    const bool english = std::any_of(names.begin(), names.end(), [](const std::string& n) {
        return Language_Of(n) == "English";
    });
    if (!english) {
        names.push_back("English.lng");
        Sort_Language_Names(names);
    }
    return names;
}

void Sort_Language_Names(std::vector<std::string>& names) {
    const std::locale loc = User_Locale();
    const auto& coll = std::use_facet<std::collate<wchar_t>>(loc);
    auto folded = [&](const std::string& s) {
        std::wstring w = Wide(s);
        for (wchar_t& c : w)
            c = std::tolower(c, loc);
        return w;
    };
    std::vector<std::pair<std::wstring, std::string>> keyed;
    keyed.reserve(names.size());
    for (const std::string& n : names)
        keyed.emplace_back(folded(n), n);
    std::sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
        const int c = coll.compare(a.first.data(), a.first.data() + a.first.size(), b.first.data(),
                                   b.first.data() + b.first.size());
        if (c != 0)
            return c < 0;
        return a.second < b.second; // same letters: a fixed order all the same
    });
    names.clear();
    for (auto& k : keyed)
        names.push_back(std::move(k.second));
}

std::string Language_Of(const std::string& file_name) {
    // Four characters off the end, stepping over UTF-8 continuation bytes;
    // the rest of the name is kept byte for byte.
    size_t end = file_name.size();
    for (int chars = 0; chars < 4; ++chars) {
        if (end == 0)
            return "";
        --end;
        while (end > 0 && (static_cast<unsigned char>(file_name[end]) & 0xC0) == 0x80)
            --end;
    }
    return file_name.substr(0, end);
}

std::string Flag_Picture(const std::string& language_dir, const std::string& language) {
    const std::string own = Path_Join(language_dir, language + ".bmp");
    if (File_Exists(own))
        return own;
    const std::string fallback = Path_Join(language_dir, "DefaultFlag.bmp");
    if (File_Exists(fallback))
        return fallback;
    return "";
}
