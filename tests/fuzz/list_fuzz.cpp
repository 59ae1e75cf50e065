// Read_List against a reading of its rule written apart from it: items parted
// by commas, each a number or two parted by the first dash after the item's
// first character; blanks and control characters around them ignored; each
// number Text_To_Int's notation, from 0 to the maximum; what the items stand
// for counted with repeats and bounded. The first byte picks the maximum.
// Every list read writes back, in decimal, as a list that reads the same.
#include "Fuzz_Support.h"

#include "core/table/Table_List.h"

#include <optional>
#include <set>
#include <string>

namespace {

std::string_view Blanks_Off(std::string_view t) {
    while (!t.empty() && static_cast<unsigned char>(t.front()) <= 32)
        t.remove_prefix(1);
    while (!t.empty() && static_cast<unsigned char>(t.back()) <= 32)
        t.remove_suffix(1);
    return t;
}

// Text_To_Int's number, not negative and at most max.
std::optional<uint32_t> Number(std::string_view t, uint32_t max) {
    const auto v = Fuzz_Text_To_Int(Blanks_Off(t));
    if (!v || *v < 0 || static_cast<uint32_t>(*v) > max)
        return std::nullopt;
    return static_cast<uint32_t>(*v);
}

std::optional<std::set<uint32_t>> Expected(std::string_view text, uint32_t max) {
    if (text.size() > List_Max_Text)
        return std::nullopt;
    std::set<uint32_t> values;
    uint64_t count = 0;
    size_t start = 0;
    while (true) {
        size_t end = start;
        while (end < text.size() && text[end] != ',')
            ++end;
        const std::string_view item = Blanks_Off(text.substr(start, end - start));
        if (item.empty())
            return std::nullopt;
        size_t dash = 1;
        while (dash < item.size() && item[dash] != '-')
            ++dash;
        const auto low = Number(item.substr(0, dash), max);
        const auto high = dash < item.size() ? Number(item.substr(dash + 1), max) : low;
        if (!low || !high || *high < *low)
            return std::nullopt;
        count += *high - *low + 1;
        if (count > List_Max_Values)
            return std::nullopt;
        for (uint64_t v = *low; v <= *high; ++v)
            values.insert(static_cast<uint32_t>(v));
        if (end == text.size())
            return values;
        start = end + 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    static const uint32_t maxima[] = {7, 127, 255, 0x7FF, 0x1FFFFFFF, 0x7FFFFFFF};
    const uint32_t max = maxima[data[0] % std::size(maxima)];
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const List_Read list = Read_List(text, max);
    const auto expected = Expected(text, max);
    FUZZ_CHECK(expected.has_value() == list.Error.empty());
    if (!expected) {
        FUZZ_CHECK(list.Values.empty());
        return 0;
    }
    FUZZ_CHECK(
        std::equal(list.Values.begin(), list.Values.end(), expected->begin(), expected->end()));
    std::string written;
    for (const uint32_t v : list.Values)
        written += (written.empty() ? "" : ",") + std::to_string(v);
    if (written.size() <= List_Max_Text)
        FUZZ_CHECK(Read_List(written, max).Values == list.Values);
    return 0;
}
