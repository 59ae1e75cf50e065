#include "cli/Cli.h"

#include "core/base/UComon.h"
#include "core/image/Image_Decode.h"

#include <cstdio>

namespace {

std::string Hex(uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%X", v);
    return buf;
}

std::string Hex8(uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", v);
    return buf;
}

std::string Dotted(const std::array<uint8_t, 4>& b) {
    return std::to_string(b[0]) + "." + std::to_string(b[1]) + "." + std::to_string(b[2]) + "." +
           std::to_string(b[3]);
}

std::string Entry_Text(const Decoded_Entry& e) {
    std::string s =
        Entry_Kind_Text(e) + " " + Hex(e.Identifier) + " (" + std::to_string(e.Identifier) + ")";
    if (!e.Clean)
        s += " [raw " + Hex8(e.Raw) + "]";
    return s;
}

std::string Entry_Json(const Decoded_Entry& e) {
    return "{\"kind\":" + Json_String(Entry_Kind_Text(e)) +
           ",\"id\":" + std::to_string(e.Identifier) +
           ",\"hex\":" + Json_String(Hex(e.Identifier)) + ",\"raw\":" + Json_String(Hex8(e.Raw)) +
           "}";
}

const char* Yes_No(bool b) {
    return b ? "yes" : "no";
}
const char* Bool(bool b) {
    return b ? "true" : "false";
}

void Print_Text(const std::string& path, const Decoded_Image& d,
                const std::vector<std::string>& problems) {
    const Device_Parameters& p = d.Parameters;
    std::printf("Image        %s (%zu bytes)\n", path.c_str(), Device_Image_Size);
    std::printf("Baud_Rate    %u\n", p.Baud_Rate);
    std::printf("IP_Address   %s\n", Dotted(p.IP_Address).c_str());
    std::printf("SM_Address   %s\n", Dotted(p.SM_Address).c_str());
    std::printf("GAT_Address  %s\n", Dotted(p.GAT_Address).c_str());
    std::printf("Flags        %s (baud from DIP switches: %s, positive implementation: %s)\n",
                Hex8(p.Flags).c_str(), Yes_No(p.Flags & Flag_Baud_Dip),
                Yes_No(p.Flags & Flag_Positive));
    std::printf("CobID_Count  %u\n", d.CobID_Count);
    std::printf("Fixed fields\n");
    for (const Fixed_Field_Value& f : d.Fixed) {
        std::printf("  0x%03zX uint%u %u", f.Field.Offset, f.Field.Width * 8, f.Found);
        if (f.Found == f.Field.Value)
            std::printf("  ok\n");
        else
            std::printf("  DIFFERS, expected %u\n", f.Field.Value);
    }
    std::printf("Checksum     stored %u (%s), computed %u: %s\n", d.Stored_Checksum,
                Hex8(d.Stored_Checksum).c_str(), d.Computed_Checksum,
                d.Stored_Checksum == d.Computed_Checksum ? "ok" : "MISMATCH");
    std::printf("Identifiers\n");
    for (size_t k = 0; k < d.Pairs.size(); ++k)
        std::printf("  %4zu  %s -> %s\n", k + 1, Entry_Text(d.Pairs[k].first).c_str(),
                    Entry_Text(d.Pairs[k].second).c_str());
    for (const std::string& s : problems)
        std::printf("Problem      %s\n", s.c_str());
}

void Print_Json(const std::string& path, const Decoded_Image& d,
                const std::vector<std::string>& problems) {
    const Device_Parameters& p = d.Parameters;
    std::string out =
        "{\"image\":" + Json_String(path) + ",\"size\":" + std::to_string(Device_Image_Size) +
        ",\"Baud_Rate\":" + std::to_string(p.Baud_Rate) +
        ",\"IP_Address\":" + Json_String(Dotted(p.IP_Address)) +
        ",\"SM_Address\":" + Json_String(Dotted(p.SM_Address)) +
        ",\"GAT_Address\":" + Json_String(Dotted(p.GAT_Address)) +
        ",\"Flags\":" + std::to_string(p.Flags) + ",\"Baud_Dip\":" + Bool(p.Flags & Flag_Baud_Dip) +
        ",\"Positive\":" + Bool(p.Flags & Flag_Positive) +
        ",\"CobID_Count\":" + std::to_string(d.CobID_Count) + ",\"fixed\":[";
    for (size_t i = 0; i < d.Fixed.size(); ++i) {
        const Fixed_Field_Value& f = d.Fixed[i];
        out += std::string(i ? "," : "") + "{\"offset\":" + std::to_string(f.Field.Offset) +
               ",\"width\":" + std::to_string(f.Field.Width) +
               ",\"value\":" + std::to_string(f.Found) +
               ",\"expected\":" + std::to_string(f.Field.Value) + "}";
    }
    out += "],\"Checksum\":{\"stored\":" + std::to_string(d.Stored_Checksum) +
           ",\"computed\":" + std::to_string(d.Computed_Checksum) +
           ",\"ok\":" + Bool(d.Stored_Checksum == d.Computed_Checksum) + "},\"pairs\":[";
    for (size_t k = 0; k < d.Pairs.size(); ++k)
        out += std::string(k ? "," : "") + "{\"original\":" + Entry_Json(d.Pairs[k].first) +
               ",\"modify\":" + Entry_Json(d.Pairs[k].second) + "}";
    out += "],\"problems\":[";
    for (size_t i = 0; i < problems.size(); ++i)
        out += std::string(i ? "," : "") + Json_String(problems[i]);
    out += "]}\n";
    std::fputs(out.c_str(), stdout);
}

} // namespace

int Cli_Dump(const Cli_Args& args) {
    std::vector<std::string> names;
    for (const std::string& a : args)
        if (a != "--json")
            names.push_back(a);
    if (names.size() != 1) {
        std::fprintf(stderr, "usage: tessavo-cli dump IMAGE [--json]\n");
        return 2;
    }
    const std::string& path = names[0];
    // A file that cannot be read, or is no regular file, ends in main (exit 2).
    const Image_File file = Read_Device_Image_File(path);
    if (!file.Problem.empty()) {
        std::fprintf(stderr, "tessavo-cli dump: %s: %s\n", path.c_str(), file.Problem.c_str());
        return 1;
    }
    const Device_Image& image = file.Image;
    const Decoded_Image d = Decode_Device_Image(image);
    const std::vector<std::string> problems = Image_Problems(d);
    if (Has_Flag(args, "--json"))
        Print_Json(path, d, problems);
    else
        Print_Text(path, d, problems);
    for (const std::string& s : problems)
        std::fprintf(stderr, "tessavo-cli dump: %s: %s\n", path.c_str(), s.c_str());
    return problems.empty() ? 0 : 1;
}
