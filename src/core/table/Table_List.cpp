#include "core/table/Table_List.h"

#include "core/base/UComon.h"

#include <algorithm>

namespace {

// One number of an item: Field_Number's, within 0..max.
bool Read_Value(std::string_view text, uint32_t max, uint32_t& out, std::string& error) {
    const auto n = Field_Number(Trim(text));
    if (!n || *n < 0 || static_cast<uint64_t>(*n) > max) {
        error = "\"" + std::string(Trim(text)) + "\" is no number from 0 to " + std::to_string(max);
        return false;
    }
    out = static_cast<uint32_t>(*n);
    return true;
}

} // namespace

List_Read Read_List(std::string_view text, uint32_t max_value) {
    List_Read list;
    if (text.size() > List_Max_Text) {
        list.Error = "the list is longer than " + std::to_string(List_Max_Text) + " characters";
        return list;
    }
    std::vector<std::pair<uint32_t, uint32_t>> ranges;
    uint64_t count = 0;
    for (size_t start = 0;;) {
        const size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view item = Trim(text.substr(start, comma - start));
        if (item.empty()) {
            list.Error = "an empty item in the list";
            return list;
        }
        // A dash after the first character parts a range; a leading one is a sign.
        const size_t dash = item.find('-', 1);
        uint32_t low = 0, high = 0;
        if (!Read_Value(item.substr(0, dash), max_value, low, list.Error))
            return list;
        high = low;
        if (dash != std::string_view::npos &&
            !Read_Value(item.substr(dash + 1), max_value, high, list.Error))
            return list;
        if (high < low) {
            list.Error = "the range " + std::string(item) + " ends before it starts";
            return list;
        }
        count += uint64_t{high} - low + 1;
        if (count > List_Max_Values) {
            list.Error =
                "the list stands for more than " + std::to_string(List_Max_Values) + " values";
            return list;
        }
        ranges.emplace_back(low, high);
        if (comma == text.size())
            break;
        start = comma + 1;
    }
    list.Values.reserve(static_cast<size_t>(count));
    for (const auto& [low, high] : ranges)
        for (uint64_t v = low; v <= high; ++v)
            list.Values.push_back(static_cast<uint32_t>(v));
    std::sort(list.Values.begin(), list.Values.end());
    list.Values.erase(std::unique(list.Values.begin(), list.Values.end()), list.Values.end());
    return list;
}

std::string List_Text(const std::vector<uint32_t>& values) {
    std::string out;
    for (size_t i = 0; i < values.size();) {
        size_t j = i;
        while (j + 1 < values.size() && values[j + 1] == values[j] + 1)
            ++j;
        out += (out.empty() ? "" : ",") + std::to_string(values[i]);
        if (j > i)
            out += "-" + std::to_string(values[j]);
        i = j + 1;
    }
    return out;
}
