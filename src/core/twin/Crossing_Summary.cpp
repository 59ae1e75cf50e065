/*
 * Collects the distinct originals of a decoded image, asks Image_Route what becomes of each and
 * joins the answers into one line of text.
 */
#include "core/twin/Crossing_Summary.h"

#include "core/base/Text_Format.h"
#include "core/twin/Image_Route.h"

#include <set>
#include <vector>

std::string Crossing_Summary(const Decoded_Image& image, size_t max_listed) {
    const Image_Route route(image);
    // Entries stand sorted by original; a repeated one is shadowed by the first.
    std::vector<Can_Id> originals;
    // Holds keys rather than bare values, so an 11-bit and a 29-bit identifier with the same
    // number count as two.
    std::set<uint32_t> seen;
    for (const auto& pair : image.Pairs) {
        const Can_Id id = Entry_Can_Id(pair.first);
        if (seen.insert(Can_Id_Key(id)).second)
            originals.push_back(id);
    }
    std::string out = route.Positive() ? "positive filter, " : "negative filter, ";
    const size_t n = originals.size();
    if (route.Positive()) {
        out += n == 0   ? "no identifier crosses"
               : n == 1 ? "1 identifier crosses: "
                        : std::to_string(n) + " identifiers cross: ";
    } else {
        out += n == 0 ? "every identifier crosses unchanged"
               : n == 1
                   ? "every identifier crosses unchanged but 1 dropped: "
                   : "every identifier crosses unchanged but " + std::to_string(n) + " dropped: ";
    }
    // n counts all distinct originals, but the loop stops at max_listed: with 12 originals and a
    // limit of 5, five are written and " and 7 more" follows.
    for (size_t k = 0; k < n && k < max_listed; ++k) {
        if (k > 0)
            out += ", ";
        out += Candump_Id_Text(originals[k]);
        const Route_Result r = route.Route(originals[k]);
        // A listed identifier crosses only in a positive image, so the arrow appears there; in a
        // negative one the bare identifier is a dropped one.
        if (r.Crosses)
            out += " -> " + Candump_Id_Text(r.Out);
    }
    if (n > max_listed)
        out += " and " + std::to_string(n - max_listed) + " more";
    out += "; checksum " + std::to_string(image.Stored_Checksum) + " (" +
           Hex(image.Stored_Checksum, 8) + ")";
    return out;
}
