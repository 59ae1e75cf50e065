#include "core/update/Update_Log.h"

#include "core/base/File_Head.h"
#include "core/base/UComon.h"
#include "core/base/Write_Bound.h"
#include "core/platform/Local_Time.h"

#include <array>
#include <cstdio>
#include <deque>

namespace {

// Address, command line and result are short; a longer one is not ours.
constexpr size_t Field_Max_Bytes = 2048;
constexpr char Line_Version[] = "1";
constexpr size_t Field_Count = 8;

// The start of s cut to at most n bytes, never inside a UTF-8 character.
std::string_view Head_Of(std::string_view s, size_t n) {
    if (s.size() <= n)
        return s;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80)
        --n;
    return s.substr(0, n);
}

// The end of s cut to at most n bytes, never inside a UTF-8 character.
std::string_view Tail_Of(std::string_view s, size_t n) {
    if (s.size() <= n)
        return s;
    size_t from = s.size() - n;
    while (from < s.size() && (static_cast<unsigned char>(s[from]) & 0xC0) == 0x80)
        ++from;
    return s.substr(from);
}

void Append_Escaped(std::string& out, std::string_view s) {
    for (const char c : s) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
}

std::optional<std::string> Unescaped(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i == s.size())
            return std::nullopt;
        switch (s[i]) {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

std::string End_Text(const Program_End& end) {
    switch (end.How) {
    case Program_End::Kind::Exited:
        return "exit " + std::to_string(end.Value);
    case Program_End::Kind::Signalled:
        return "signal " + std::to_string(end.Value);
    case Program_End::Kind::Unknown:
        break;
    }
    return "unknown";
}

std::optional<Program_End> End_Of(std::string_view text) {
    if (text == "unknown")
        return Program_End{};
    for (const auto& [prefix, how] :
         {std::pair{std::string_view("exit "), Program_End::Kind::Exited},
          std::pair{std::string_view("signal "), Program_End::Kind::Signalled}}) {
        if (!text.starts_with(prefix))
            continue;
        const std::optional<int64_t> value = Field_Number(text.substr(prefix.size()));
        if (!value || *value < INT32_MIN || *value > INT32_MAX)
            return std::nullopt;
        return Program_End{how, static_cast<int>(*value)};
    }
    return std::nullopt;
}

// The lines of a log that read as entries, oldest first; a log too large or
// unreadable has none.
std::deque<std::string> Readable_Lines(const std::string& path) {
    std::deque<std::string> lines;
    try {
        if (File_Absent(path))
            return lines;
        const File_Head head = Read_File_Head(path, Update_Log_Max_Bytes);
        if (head.Size > Update_Log_Max_Bytes)
            return lines;
        std::string_view rest = head.Bytes;
        while (!rest.empty()) {
            const size_t end = rest.find('\n');
            const std::string_view line = rest.substr(0, end);
            if (Parse_Update_Log_Line(line))
                lines.emplace_back(line);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
    } catch (const std::exception&) {
        lines.clear();
    }
    return lines;
}

} // namespace

void Keep_Output_Tail(std::string& kept, std::string_view more) {
    kept += more;
    if (kept.size() > Update_Output_Max_Bytes)
        kept = std::string(Tail_Of(kept, Update_Output_Max_Bytes));
}

std::string Update_Log_Path(const std::string& project_dir, int device) {
    return Path_Join(Path_Join(project_dir, "bin"),
                     device == 0 ? "update_D0.log" : "update_D1.log");
}

std::string Iso_Local_Time(std::time_t t) {
    const std::tm local = Local_Time(t);
    const long offset = Utc_Offset_Seconds(t);
    const long minutes = (offset < 0 ? -offset : offset) / 60;
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld",
                  local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec, offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return text;
}

std::string Update_Log_Line(const Update_Entry& entry) {
    const std::string end = End_Text(entry.End);
    const std::array<std::string_view, Field_Count - 1> fields{
        Head_Of(entry.Time, Field_Max_Bytes),
        Head_Of(entry.Address, Field_Max_Bytes),
        Head_Of(entry.Command_Line, Field_Max_Bytes),
        end,
        Head_Of(entry.Result, Field_Max_Bytes),
        Tail_Of(entry.Output, Update_Output_Max_Bytes)};
    std::string line = Line_Version;
    for (const std::string_view field : fields) {
        line += '\t';
        Append_Escaped(line, field);
    }
    return line;
}

std::optional<Update_Entry> Parse_Update_Log_Line(std::string_view line) {
    std::array<std::string, Field_Count> fields;
    size_t f = 0;
    for (;;) {
        const size_t tab = line.find('\t');
        if (f == Field_Count)
            return std::nullopt;
        const std::optional<std::string> field = Unescaped(line.substr(0, tab));
        if (!field)
            return std::nullopt;
        fields[f++] = *field;
        if (tab == std::string_view::npos)
            break;
        line.remove_prefix(tab + 1);
    }
    if (f != Field_Count || fields[0] != Line_Version)
        return std::nullopt;
    const std::optional<Program_End> end = End_Of(fields[4]);
    if (!end)
        return std::nullopt;
    return Update_Entry{fields[1], fields[2], fields[3], *end, fields[5], fields[6]};
}

void Append_Update_Entry(const std::string& project_dir, int device, const Update_Entry& entry) {
    const std::string bin = Path_Join(project_dir, "bin");
    if (!Folder_Exists(bin) && !Make_Folder(bin, Folder_Access::Shared))
        throw File_Error(bin + ": the folder cannot be made");
    const std::string path = Update_Log_Path(project_dir, device);
    std::deque<std::string> lines = Readable_Lines(path);
    lines.push_back(Update_Log_Line(entry));
    size_t bytes = 0;
    for (const std::string& line : lines)
        bytes += line.size() + 1;
    // The new entry always stays, even were it alone past the bound.
    while (lines.size() > 1 &&
           (lines.size() > Update_Log_Max_Entries || bytes > Update_Log_Max_Bytes)) {
        bytes -= lines.front().size() + 1;
        lines.pop_front();
    }
    std::string text;
    text.reserve(bytes);
    for (const std::string& line : lines)
        (text += line) += '\n';
    Write_File_Atomic(path, text, Write_Bound_Of(project_dir));
}

Last_Update Read_Last_Update(const std::string& project_dir, int device) {
    const std::deque<std::string> lines = Readable_Lines(Update_Log_Path(project_dir, device));
    if (lines.empty())
        return {};
    const std::optional<Update_Entry> entry = Parse_Update_Log_Line(lines.back());
    return {true, entry->Time, entry->Address, entry->Result};
}
