#include "core/twin/Crossing_Summary.h"

#include "core/base/Text_Format.h"
#include "core/twin/Image_Route.h"

#include <set>
#include <vector>

std::string Crossing_Summary(const Decoded_Image& image, size_t max_listed,
                             const Text_Table& texts) {
    const Image_Route route(image);
    // Entries stand sorted by original; a repeated one is shadowed by the first.
    std::vector<Can_Id> originals;
    std::set<uint32_t> seen;
    for (const auto& pair : image.Pairs) {
        const Can_Id id = Entry_Can_Id(pair.first);
        if (seen.insert(Can_Id_Key(id)).second)
            originals.push_back(id);
    }
    const size_t n = originals.size();
    std::string listed;
    for (size_t k = 0; k < n && k < max_listed; ++k) {
        if (k > 0)
            listed += ", ";
        listed += Candump_Id_Text(originals[k]);
        const Route_Result r = route.Route(originals[k]);
        if (r.Crosses)
            listed += " -> " + Candump_Id_Text(r.Out);
    }
    if (n > max_listed)
        listed = texts.Txt(46, {listed, std::to_string(n - max_listed)});
    // Texts 40 to 42 for a positive filter, 43 to 45 for a negative one: none, one, more.
    const int first = route.Positive() ? 40 : 43;
    const std::string mode = n == 0   ? texts.Txt(first)
                             : n == 1 ? texts.Txt(first + 1, {listed})
                                      : texts.Txt(first + 2, {std::to_string(n), listed});
    return texts.Txt(47,
                     {mode, std::to_string(image.Stored_Checksum), Hex(image.Stored_Checksum, 8)});
}
