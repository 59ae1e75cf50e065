// A list of values and ranges as a command line or a dialog field gives it:
// "1-10,12", each value in any notation of Field_Number.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The values, ascending and each once; nullopt when the list is blank, an
// item is no number, a range ends before it starts, or a value lies outside
// min..max. Items are separated by commas, blanks around them ignored.
std::optional<std::vector<int64_t>> Read_Value_List(std::string_view text, int64_t min,
                                                    int64_t max);
