#include "cli/Cli.h"
#include "cli/Cli_Twin.h"
#include "cli/Cli_Verbs.h"

#include "core/base/UComon.h"
#include "core/cobid/CobID_Table.h"
#include "core/twin/Configuration_Diff.h"
#include "core/twin/Image_Diff.h"

#include <cstdio>

namespace {

std::string Pair_Text(const Listed_Pair& p) {
    return Candump_Id_Text(p.Original) + " -> " + Candump_Id_Text(p.Modify);
}

// Gives decimal and hex together: 255 becomes "255 (0x000000FF)". The longest result has 23
// characters, so 32 bytes are enough.
std::string Checksum_Text(uint32_t v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%u (0x%08X)", v, v);
    return buf;
}

std::string Row_Text(const CobID_Row& r) {
    std::string text = r[CobID_Original] + " " + r[Type_CobID_Original] + " -> " + r[CobID_Modify] +
                       " " + r[Type_CobID_Modify];
    return r[Mnemonic].empty() ? text : text + "  " + r[Mnemonic];
}

int Diff_Folders(const std::string& old_dir, const std::string& new_dir) {
    const Configuration_Diff d = Diff_Configurations(old_dir, new_dir);
    std::string out;
    for (const Field_Change& f : d.Parameters)
        out += f.Field + ": " + f.Old + " -> " + f.New + "\n";
    for (int t = 0; t < 2; ++t) {
        const std::string table = std::string(CobID_Direction_Names[t]) + ": ";
        const Table_Rows_Diff& rows = d.Tables[static_cast<size_t>(t)];
        for (const CobID_Row& r : rows.Added)
            out += table + "added    " + Row_Text(r) + "\n";
        for (const CobID_Row& r : rows.Removed)
            out += table + "removed  " + Row_Text(r) + "\n";
        for (const Row_Change& c : rows.Changed)
            out += table + "changed  " + Row_Text(c.New) + "  (was " + Row_Text(c.Old) + ")\n";
    }
    std::fputs(out.c_str(), stdout);
    return d.Different() ? 1 : 0;
}

} // namespace

int Cli_Diff(const Cli_Args& args) {
    if (args.size() != 2) {
        Print_Verb_Usage("diff");
        return 2;
    }
    const bool folders[2] = {Folder_Exists(args[0]), Folder_Exists(args[1])};
    if (folders[0] && folders[1])
        return Diff_Folders(args[0], args[1]);
    if (folders[0] || folders[1]) {
        std::fprintf(stderr,
                     "tessavo-cli diff: %s is a folder and %s is not: give two images or "
                     "two configurations\n",
                     args[folders[0] ? 0 : 1].c_str(), args[folders[0] ? 1 : 0].c_str());
        return 2;
    }
    Device_Image old_bytes{}, new_bytes{};
    const std::optional<Decoded_Image> a = Load_Sound_Image("diff", args[0], &old_bytes);
    if (!a)
        return 2;
    const std::optional<Decoded_Image> b = Load_Sound_Image("diff", args[1], &new_bytes);
    if (!b)
        return 2;
    Print_Duplicates("diff", args[0], Image_Route(*a));
    Print_Duplicates("diff", args[1], Image_Route(*b));
    const Image_Diff d =
        Diff_Images(Read_Device_Image_File(args[0]).Image, Read_Device_Image_File(args[1]).Image);
    std::string out;
    for (const Field_Change& f : d.Fields)
        out += f.Field + ": " + f.Old + " -> " + f.New + "\n";
    for (const Listed_Pair& p : d.Added)
        out += "added    " + Pair_Text(p) + "\n";
    for (const Listed_Pair& p : d.Removed)
        out += "removed  " + Pair_Text(p) + "\n";
    for (const Pair_Change& c : d.Changed)
        out += "changed  " + Pair_Text(c.New) + "  (was " + Pair_Text(c.Old) + ")\n";
    out += "Checksum: old " + Checksum_Text(a->Stored_Checksum) + ", new " +
           Checksum_Text(b->Stored_Checksum) + "\n";
    std::fputs(out.c_str(), stdout);
    return d.Different() ? 1 : 0;
}
