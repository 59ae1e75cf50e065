#include "cli/Cli.h"
#include "cli/Cli_Verbs.h"
#include "cli/Json_Writer.h"

#include "core/base/Text_Format.h"
#include "core/base/UComon.h"
#include "core/image/Image_Decode.h"

#include <cstdio>

namespace {

std::string Hex8(uint32_t v) {
    return Hex(v, 8);
}

// Builds the text of one side of a pair: the kind, then the identifier in hex and in decimal.
std::string Entry_Text(const Decoded_Entry& e) {
    std::string s =
        Entry_Kind_Text(e) + " " + Hex(e.Identifier) + " (" + std::to_string(e.Identifier) + ")";
    // An entry that is not Clean also shows its raw word, since kind and identifier alone do not
    // give the whole of it.
    if (!e.Clean)
        s += " [raw " + Hex8(e.Raw) + "]";
    return s;
}

// Unlike the text form, this gives the raw word for every entry, so a reader of the JSON need not
// expect a missing key.
void Entry_Json(Json_Writer& j, const Decoded_Entry& e) {
    j.Begin_Object().Key("kind").String(Entry_Kind_Text(e)).Key("id").Number(e.Identifier);
    j.Key("hex").String(Hex(e.Identifier)).Key("raw").String(Hex8(e.Raw)).End_Object();
}

// Callers pass the result of a flag mask; any nonzero value converts to true.
const char* Yes_No(bool b) {
    return b ? "yes" : "no";
}

void Print_Text(const std::string& path, const Decoded_Image& d,
                const std::vector<std::string>& problems) {
    const Device_Parameters& p = d.Parameters;
    std::printf("Image        %s (%zu bytes)\n", path.c_str(), Device_Image_Size);
    std::printf("Baud_Rate    %u\n", p.Baud_Rate);
    std::printf("IP_Address   %s\n", Dotted_Address(p.IP_Address).c_str());
    std::printf("SM_Address   %s\n", Dotted_Address(p.SM_Address).c_str());
    std::printf("GAT_Address  %s\n", Dotted_Address(p.GAT_Address).c_str());
    std::printf("Flags        %s (baud from DIP switches: %s, positive implementation: %s)\n",
                Hex8(p.Flags).c_str(), Yes_No(p.Flags & Flag_Baud_Dip),
                Yes_No(p.Flags & Flag_Positive));
    std::printf("CobID_Count  %u\n", d.CobID_Count);
    std::printf("Fixed fields\n");
    for (const Fixed_Field_Value& f : d.Fixed) {
        // Width counts bytes, hence the factor 8: a field of width 2 is shown as uint16. The
        // offset is padded to three hex digits.
        std::printf("  0x%03zX uint%u %u", f.Field.Offset, f.Field.Width * 8, f.Found);
        if (f.Found == f.Field.Value)
            std::printf("  ok\n");
        else
            std::printf("  DIFFERS, expected %u\n", f.Field.Value);
    }
    // Both checksums are shown, so a mismatch can be judged from the output alone.
    std::printf("Checksum     stored %u (%s), computed %u: %s\n", d.Stored_Checksum,
                Hex8(d.Stored_Checksum).c_str(), d.Computed_Checksum,
                d.Stored_Checksum == d.Computed_Checksum ? "ok" : "MISMATCH");
    std::printf("Identifiers\n");
    // Pairs are numbered from 1 for the reader, while the vector counts from 0.
    for (size_t k = 0; k < d.Pairs.size(); ++k)
        std::printf("  %4zu  %s -> %s\n", k + 1, Entry_Text(d.Pairs[k].first).c_str(),
                    Entry_Text(d.Pairs[k].second).c_str());
    for (const std::string& s : problems)
        std::printf("Problem      %s\n", s.c_str());
}

// Carries the same facts as Print_Text in one object. The calls must nest: each Begin_Object or
// Begin_Array here is matched by its End before the next key of the outer object is written.
void Print_Json(const std::string& path, const Decoded_Image& d,
                const std::vector<std::string>& problems) {
    const Device_Parameters& p = d.Parameters;
    Json_Writer j;
    j.Begin_Object().Key("image").String(path).Key("size").Number(Device_Image_Size);
    j.Key("Baud_Rate").Number(p.Baud_Rate);
    j.Key("IP_Address").String(Dotted_Address(p.IP_Address));
    j.Key("SM_Address").String(Dotted_Address(p.SM_Address));
    j.Key("GAT_Address").String(Dotted_Address(p.GAT_Address));
    j.Key("Flags").Number(p.Flags);
    j.Key("Baud_Dip").Bool(p.Flags & Flag_Baud_Dip).Key("Positive").Bool(p.Flags & Flag_Positive);
    j.Key("CobID_Count").Number(d.CobID_Count).Key("fixed").Begin_Array();
    // One object per fixed field; "value" is what the image holds and "expected" what it should
    // hold, so the reader does the comparison. Width stays in bytes here.
    for (const Fixed_Field_Value& f : d.Fixed)
        j.Begin_Object()
            .Key("offset")
            .Number(f.Field.Offset)
            .Key("width")
            .Number(f.Field.Width)
            .Key("value")
            .Number(f.Found)
            .Key("expected")
            .Number(f.Field.Value)
            .End_Object();
    j.End_Array().Key("Checksum").Begin_Object();
    j.Key("stored").Number(d.Stored_Checksum).Key("computed").Number(d.Computed_Checksum);
    // Closes the nested Checksum object; the keys after it belong to the outer object again.
    j.Key("ok").Bool(d.Stored_Checksum == d.Computed_Checksum).End_Object();
    j.Key("pairs").Begin_Array();
    for (const auto& [original, modify] : d.Pairs) {
        j.Begin_Object().Key("original");
        Entry_Json(j, original);
        j.Key("modify");
        Entry_Json(j, modify);
        j.End_Object();
    }
    j.End_Array().Key("problems").Begin_Array();
    for (const std::string& s : problems)
        j.String(s);
    j.End_Array().End_Object();
    // The document is written in one piece once it is complete.
    std::fputs((j.Text() + "\n").c_str(), stdout);
}

} // namespace

int Cli_Dump(const Cli_Args& args) {
    std::vector<std::string> names;
    for (const std::string& a : args)
        if (a != "--json")
            names.push_back(a);
    if (names.size() != 1) {
        Print_Verb_Usage("dump");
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
