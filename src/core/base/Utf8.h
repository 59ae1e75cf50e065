// UTF-8 as the program checks it wherever text leaves for a reader that
// insists on it (the commissioning sheet, JSON).
#pragma once

#include <cstddef>
#include <string_view>

inline constexpr char Utf8_Replacement[] = "\xEF\xBF\xBD"; // U+FFFD

// Length of the well-formed UTF-8 sequence at s[i] (overlong forms,
// surrogates and code points above U+10FFFF refused), 0 when there is none.
size_t Utf8_Sequence_Length(std::string_view s, size_t i);
// True when every byte belongs to such a sequence: text that XML and JSON take.
bool Is_Valid_Utf8(std::string_view s);
