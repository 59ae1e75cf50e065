#include "core/twin/Image_Route.h"

#include <algorithm>
#include <charconv>

uint32_t Can_Id_Key(Can_Id id) {
    // An 11-bit value moves up to bits 18 to 28, so 7FF becomes 1FFC0000; the marker keeps 29-bit
    // keys distinct from these.
    return id.Is_29_Bit ? (id.Value | Kind_29_Bit_Marker) : (id.Value << 18);
}

Can_Id Entry_Can_Id(const Decoded_Entry& entry) {
    return {entry.Identifier, entry.Is_29_Bit};
}

Image_Route::Image_Route(const Decoded_Image& image)
    : positive_((image.Parameters.Flags & Flag_Positive) != 0) {
    struct Entry {
        uint32_t Key;
        size_t Index;
    };
    std::vector<Entry> order;
    order.reserve(image.Pairs.size());
    for (size_t k = 0; k < image.Pairs.size(); ++k)
        order.push_back({Can_Id_Key(Entry_Can_Id(image.Pairs[k].first)), k});
    // Stable, so that among equal originals the first in image order leads.
    std::stable_sort(order.begin(), order.end(),
                     [](const Entry& a, const Entry& b) { return a.Key < b.Key; });
    for (const Entry& e : order) {
        if (!rows_.empty() && rows_.back().Key == e.Key) {
            ++rows_.back().Listed;
            continue;
        }
        rows_.push_back({e.Key, Entry_Can_Id(image.Pairs[e.Index].second), 1});
    }
    for (size_t i = 0, r = 0; i < order.size(); ++i) {
        while (rows_[r].Key != order[i].Key)
            ++r;
        if (rows_[r].Listed > 1 && (i == 0 || order[i - 1].Key != order[i].Key))
            duplicates_.push_back(
                {Entry_Can_Id(image.Pairs[order[i].Index].first), rows_[r].Listed, order[i].Index});
    }
}

Route_Result Image_Route::Route(Can_Id id) const {
    const uint32_t key = Can_Id_Key(id);
    const auto it = std::lower_bound(rows_.begin(), rows_.end(), key,
                                     [](const Row& row, uint32_t k) { return row.Key < k; });
    const bool listed = it != rows_.end() && it->Key == key;
    Route_Result r;
    r.Listed = listed ? it->Listed : 0;
    if (positive_) {
        r.Crosses = listed;
        if (listed)
            r.Out = it->Modify;
    } else {
        r.Crosses = !listed;
        if (!listed)
            r.Out = id;
    }
    r.Rewritten = r.Crosses && !(r.Out == id);
    return r;
}

std::vector<Can_Id> Image_Route::Originals() const {
    std::vector<Can_Id> ids;
    ids.reserve(rows_.size());
    for (const Row& row : rows_)
        ids.push_back((row.Key & Kind_29_Bit_Marker) ? Can_Id{row.Key & ~Kind_29_Bit_Marker, true}
                                                     : Can_Id{row.Key >> 18, false});
    return ids;
}
