/*
 * Compares two images by their decoded content. Diff_Images sets the parameters side by side as
 * text, then merges the two lists that Listed_Pairs returns. The merge relies on both lists being
 * sorted by key and holding each original once.
 */
#include "core/twin/Image_Diff.h"

#include <algorithm>

namespace {

std::string Dotted(const std::array<uint8_t, 4>& b) {
    return std::to_string(b[0]) + "." + std::to_string(b[1]) + "." + std::to_string(b[2]) + "." +
           std::to_string(b[3]);
}

const char* Yes_No(bool b) {
    return b ? "yes" : "no";
}

void Compare(std::vector<Field_Change>& out, const char* field, const std::string& a,
             const std::string& b) {
    // Compares the text that would be shown, so a recorded change has two visibly different
    // values.
    if (a != b)
        out.push_back({field, a, b});
}

} // namespace

std::vector<Listed_Pair> Listed_Pairs(const Decoded_Image& image) {
    std::vector<Listed_Pair> pairs;
    for (const auto& [original, modify] : image.Pairs)
        pairs.push_back({Entry_Can_Id(original), Entry_Can_Id(modify)});
    // Must be stable: equal originals keep their image order, and unique then keeps the first of
    // each run, which is the entry that wins.
    std::stable_sort(pairs.begin(), pairs.end(), [](const Listed_Pair& a, const Listed_Pair& b) {
        return Can_Id_Key(a.Original) < Can_Id_Key(b.Original);
    });
    pairs.erase(std::unique(pairs.begin(), pairs.end(),
                            [](const Listed_Pair& a, const Listed_Pair& b) {
                                return a.Original == b.Original;
                            }),
                pairs.end());
    return pairs;
}

Image_Diff Diff_Images(const Device_Image& old_image, const Device_Image& new_image) {
    const Decoded_Image a = Decode_Device_Image(old_image);
    const Decoded_Image b = Decode_Device_Image(new_image);
    Image_Diff d;
    // Kept apart from the decoded comparison, because bytes can differ where no field or pair
    // does, for example in a repeated entry that an earlier one shadows.
    d.Same_Bytes = old_image == new_image;
    const Device_Parameters &p = a.Parameters, &q = b.Parameters;
    Compare(d.Fields, "Baud_Rate", std::to_string(p.Baud_Rate), std::to_string(q.Baud_Rate));
    Compare(d.Fields, "IP_Address", Dotted(p.IP_Address), Dotted(q.IP_Address));
    Compare(d.Fields, "SM_Address", Dotted(p.SM_Address), Dotted(q.SM_Address));
    Compare(d.Fields, "GAT_Address", Dotted(p.GAT_Address), Dotted(q.GAT_Address));
    Compare(d.Fields, "Baud from DIP switches", Yes_No(p.Flags & Flag_Baud_Dip),
            Yes_No(q.Flags & Flag_Baud_Dip));
    Compare(d.Fields, "Positive implementation", Yes_No(p.Flags & Flag_Positive),
            Yes_No(q.Flags & Flag_Positive));
    Compare(d.Fields, "CobID_Count", std::to_string(a.CobID_Count), std::to_string(b.CobID_Count));

    const std::vector<Listed_Pair> x = Listed_Pairs(a), y = Listed_Pairs(b);
    size_t i = 0, j = 0;
    // The smaller key is consumed first. Old originals 1, 2, 4 against new 2, 3, 4 give 1 removed,
    // 2 compared, 3 added and 4 compared.
    while (i < x.size() || j < y.size()) {
        // The size tests stand before the element reads, so a list that has run out is not indexed
        // while the rest of the other drains.
        if (j == y.size() ||
            (i < x.size() && Can_Id_Key(x[i].Original) < Can_Id_Key(y[j].Original))) {
            d.Removed.push_back(x[i++]);
        } else if (i == x.size() || Can_Id_Key(y[j].Original) < Can_Id_Key(x[i].Original)) {
            d.Added.push_back(y[j++]);
        } else {
            if (!(x[i].Modify == y[j].Modify))
                d.Changed.push_back({x[i], y[j]});
            ++i;
            ++j;
        }
    }
    return d;
}
