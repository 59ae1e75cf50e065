/*
 * Cuts the text at its commas, reads each item through List_Number as a number or a range, and
 * gives up the whole list at the first bad item.
 */
#include "core/table/Value_List.h"

#include "core/base/UComon.h"

#include <algorithm>

namespace {

// A value of the list: a number not negative (a '-' separates a range).
std::optional<int64_t> List_Number(std::string_view text) {
    text = Trim(text);
    if (text.empty() || text[0] == '-' || text[0] == '+')
        return std::nullopt;
    return Field_Number(text);
}

} // namespace

std::optional<std::vector<int64_t>> Read_Value_List(std::string_view text, int64_t min,
                                                    int64_t max) {
    std::vector<int64_t> values;
    for (;;) {
        const size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        const size_t dash = item.find('-');
        const auto first = List_Number(item.substr(0, dash));
        const auto last =
            dash == std::string_view::npos ? first : List_Number(item.substr(dash + 1));
        // Tested before the values are added, so a range reaching outside min..max is never
        // expanded.
        if (!first || !last || *first > *last || *first < min || *last > max)
            return std::nullopt;
        for (int64_t v = *first; v <= *last; ++v)
            values.push_back(v);
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    // Overlapping items are merged here: "3,1-4" collects 3, 1, 2, 3, 4 and returns 1, 2, 3, 4.
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}
