/*
 * Measures one sequence at a time by its lead byte, and validates a whole text by hopping from
 * sequence to sequence until one measures 0. The ranges allowed for the second byte rule out bad
 * values without decoding them.
 */
#include "core/base/Utf8.h"

size_t Utf8_Sequence_Length(std::string_view s, size_t i) {
    auto continuation = [&](size_t k, unsigned lo, unsigned hi) {
        if (i + k >= s.size())
            return false;
        const unsigned c = static_cast<unsigned char>(s[i + k]);
        return c >= lo && c <= hi;
    };
    // i must be below s.size(); only the later bytes are checked against the end.
    const unsigned b = static_cast<unsigned char>(s[i]);
    if (b < 0x80)
        return 1;
    if (b >= 0xC2 && b <= 0xDF)
        return continuation(1, 0x80, 0xBF) ? 2 : 0;
    if (b >= 0xE0 && b <= 0xEF) {
        // E0 9F BF would be an overlong U+07FF.
        const unsigned lo = b == 0xE0 ? 0xA0 : 0x80;
        // ED A0 80 would be the surrogate U+D800.
        const unsigned hi = b == 0xED ? 0x9F : 0xBF;
        return continuation(1, lo, hi) && continuation(2, 0x80, 0xBF) ? 3 : 0;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        // F0 8F would start an overlong form, F4 90 a value past U+10FFFF.
        const unsigned lo = b == 0xF0 ? 0x90 : 0x80;
        const unsigned hi = b == 0xF4 ? 0x8F : 0xBF;
        return continuation(1, lo, hi) && continuation(2, 0x80, 0xBF) && continuation(3, 0x80, 0xBF)
                   ? 4
                   : 0;
    }
    return 0;
}

bool Is_Valid_Utf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const size_t n = Utf8_Sequence_Length(s, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}
