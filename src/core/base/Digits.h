// Digits read without a branch on each one: decimal ones eight at a time, as
// the bytes of one word (no loop that ends on a count the processor cannot
// foresee; little-endian words only), hex ones from a table.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

// Each byte's value as a hex digit, -1 for any other byte: one load, where
// comparisons would branch on digits and letters, which come in any order.
inline constexpr std::array<int8_t, 256> Hex_Digits = [] {
    std::array<int8_t, 256> digits{};
    for (int c = 0; c < 256; ++c)
        digits[static_cast<size_t>(c)] = c >= '0' && c <= '9'   ? static_cast<int8_t>(c - '0')
                                         : c >= 'a' && c <= 'f' ? static_cast<int8_t>(c - 'a' + 10)
                                         : c >= 'A' && c <= 'F' ? static_cast<int8_t>(c - 'A' + 10)
                                                                : int8_t{-1};
    return digits;
}();

inline int Hex_Digit(char c) {
    return Hex_Digits[static_cast<unsigned char>(c)];
}

// Whether the eight bytes at p are all decimal digits.
inline bool Eight_Digits(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    // A digit's byte is 0 to 9 once '0' is flipped off; 0x76 more sets bit 7 of
    // any byte above 9 (a byte with bit 7 set already is caught as it is). A
    // carry into the next byte can only set its bit 7 as well: never a false yes.
    const uint64_t x = w ^ 0x3030303030303030u;
    return (((x + 0x7676767676767676u) | x) & 0x8080808080808080u) == 0;
}

// The value of the first `count` (0 to 8) decimal digits at p, eight bytes of
// which are readable: combined in pairs, fours and eights.
inline uint64_t Up_To_Eight_Digits(const char* p, unsigned count) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    v -= 0x3030303030303030u;
    // The digits moved to the word's top: the bytes below them count as zeros.
    v = count ? v << (64 - 8 * count) : 0;
    v = v * 10 + (v >> 8);
    return (((v & 0x000000FF000000FFu) * (100 + (1000000ull << 32))) +
            (((v >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32)))) >>
           32;
}
