#include "core/lang/Lang_File.h"

#include "core/base/File_Head.h"
#include "core/base/Text_Decode.h"
#include "core/base/UComon.h"
#include "core/lang/ULanguage.h"

#include <algorithm>
#include <cwctype>
#include <locale>
#include <string_view>

namespace {

constexpr char Pilcrow[] = "\xC2\xB6"; // U+00B6 in UTF-8
constexpr size_t Pilcrow_Size = sizeof Pilcrow - 1;
constexpr char Comment_Mark[] = "/#/";

// The lines are worked on in place, as views into the decoded text: its UTF-8
// is valid, so a byte of code 32 or less is always a whole character (Trim
// may cut it) and the ASCII marks never match inside another character.

bool Is_Version_Line(std::string_view line) {
    constexpr std::string_view mark = "//VERSION";
    if (line.size() < mark.size())
        return false;
    for (size_t i = 0; i < mark.size(); ++i) {
        char c = line[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != mark[i])
            return false;
    }
    return true;
}

// The text of a "STR n = text" line, after the comment and pilcrow rules.
std::string_view Line_Text(std::string_view line, size_t eq) {
    std::string_view t = Trim(line.substr(eq + 1));
    const size_t comment = t.find(Comment_Mark);
    if (comment != std::string_view::npos)
        t = Trim(t.substr(0, comment));
    if (t.starts_with(Pilcrow))
        t.remove_prefix(Pilcrow_Size);
    const size_t end = t.find(Pilcrow);
    if (end != std::string_view::npos)
        t = t.substr(0, end);
    return t;
}

void Apply_Text_Line(std::string_view line, Text_Table& table) {
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return;
    // The slot sits between "STR" and the character before "=", which the
    // format reserves for a blank: "STR 12= x" is slot 1.
    std::string_view field = line.substr(3, eq - 3);
    while (!field.empty() && (static_cast<unsigned char>(field.back()) & 0xC0) == 0x80)
        field.remove_suffix(1); // continuation bytes of that character
    if (!field.empty())
        field.remove_suffix(1);
    const int n = Text_To_Int(Trim(field), -1);
    if (n < 0 || n >= static_cast<int>(table.size()))
        return;
    const std::string_view whole = Trim(line.substr(eq + 1));
    // A line whose text is empty, or only a comment, keeps the slot's text;
    // a lone pilcrow is the way to write an empty text.
    if (whole.empty() || whole.starts_with(Comment_Mark))
        return;
    table[static_cast<size_t>(n)] = Line_Text(line, eq);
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
    File_Info info;
    if (Link_Status(Path_Join(folder, name), info))
        return false;
    // A read-only file is not offered, nor anything but a plain file.
    return info.Kind == File_Kind::Regular && (info.Permissions & 0200);
}

} // namespace

bool Read_Lang_File(const std::string& path, Text_Table& table, std::string& version) {
    // Read whole before touching the table: a failed read changes nothing.
    std::string text;
    {
        const File_Head head = Read_File_Head(path, Lang_File_Limit);
        if (head.Size > Lang_File_Limit)
            throw File_Error("Cannot read " + path + ": " + std::to_string(head.Size) +
                             " bytes, more than a language file may hold (" +
                             std::to_string(Lang_File_Limit) + " bytes)");
        text = Decode_Text_File(head.Bytes);
    }
    bool version_taken = false;
    const std::string_view all = text;
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = all.size();
        const std::string_view line = Trim(all.substr(start, end - start));
        start = end + 1;
        if (end + 1 < all.size() && all[end] == '\r' && all[end + 1] == '\n')
            ++start;
        if (line.starts_with("STR")) {
            Apply_Text_Line(line, table);
        } else if (!version_taken && Is_Version_Line(line)) {
            version = Trim(line.substr(9));
            version_taken = true;
        }
    }
    return version_taken;
}

void Load_Language(const std::string& language_dir, std::string& language_name, Text_Table& table,
                   std::string& version) {
    table = Default_Texts();
    version = "NO VER.";
    const std::string file = Path_Join(language_dir, language_name + ".lng");
    if (File_Exists(file)) {
        Read_Lang_File(file, table, version);
        return;
    }
    language_name = "English";
    const std::string english = Path_Join(language_dir, "English.lng");
    if (File_Exists(english))
        Read_Lang_File(english, table, version);
}

std::vector<std::string> Language_List(const std::string& language_dir) {
    std::vector<std::string> names;
    for (const std::string& name : Folder_Names(language_dir))
        if (Offered(language_dir, name))
            names.push_back(name);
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
