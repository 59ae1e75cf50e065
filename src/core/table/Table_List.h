// A list of numbers as engineers type it for source addresses, nodes or
// priorities: values and ranges, "1-10,12", each number in any notation that
// Field_Number reads (decimal, 0x.., $..).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A list longer than this is refused unread: every value up to 255 written
// out in decimal takes under 1 KiB.
inline constexpr size_t List_Max_Text = 4096;
// A list may stand for this many values at most, counted before any is made,
// repeats included; more than any table holds.
inline constexpr uint64_t List_Max_Values = 4096;

struct List_Read {
    std::vector<uint32_t> Values; // ascending, each once
    std::string Error;            // empty when the list was read
};

// Items parted by commas, each a number or "A-B" with A <= B; blanks around
// items and numbers are ignored. Every value must lie in 0..max_value. An
// empty list, an empty item, a reversed range, a value past max_value and a
// list over either limit are refused with the reason.
List_Read Read_List(std::string_view text, uint32_t max_value);

// Values, ascending and each once, as a list that Read_List reads back: runs
// of consecutive values as "A-B", in decimal.
std::string List_Text(const std::vector<uint32_t>& values);
