/*
 * Turns the bytes of a text file into code points, and code points back into UTF-8.
 * Decode_Text_File looks at the byte order mark and hands the bytes to one of three decoders;
 * bytes without a mark are taken as Windows-1252, even if they happen to be valid UTF-8. Malformed
 * UTF-8 or UTF-16 raises no error: Replacement goes in its place and decoding continues. No state
 * is kept between calls.
 */
#include "core/lang/Text_Decode.h"

namespace {

constexpr char32_t Replacement = 0xFFFD;

// 0x80..0x9F of Windows-1252; 0x81, 0x8D, 0x8F, 0x90 and 0x9D are unassigned
// and keep their own value.
constexpr char32_t Cp1252_High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool Starts_With(const std::string& bytes, const char* mark, size_t n) {
    return bytes.size() >= n && bytes.compare(0, n, mark, n) == 0;
}

// start must not exceed the size, or the subtraction in reserve wraps around; both callers pass 2
// after matching a two-byte mark.
std::u32string Decode_Utf16(const std::string& bytes, size_t start, bool big_endian) {
    std::u32string out;
    out.reserve((bytes.size() - start) / 2);
    auto unit = [&](size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return big_endian ? char32_t(a << 8 | b) : char32_t(b << 8 | a);
    };
    size_t i = start;
    for (; i + 1 < bytes.size(); i += 2) {
        const char32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF) {
            // A pair needs four bytes from i on. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600, and the extra step of 2 passes over the second half. Without a matching
            // second half only this unit is replaced, and the next one is decoded on its own.
            if (i + 3 < bytes.size()) {
                const char32_t v = unit(i + 2);
                if (v >= 0xDC00 && v <= 0xDFFF) {
                    out += 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00);
                    i += 2;
                    continue;
                }
            }
            out += Replacement;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            out += Replacement;
        } else {
            out += u;
        }
    }
    if (i < bytes.size()) // a lone last byte
        out += Replacement;
    return out;
}

} // namespace

std::u32string Decode_Windows_1252(const std::string& bytes) {
    std::u32string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += (b >= 0x80 && b < 0xA0) ? Cp1252_High[b - 0x80] : char32_t(b);
    }
    return out;
}

std::u32string Decode_Utf8(const std::string& bytes) {
    std::u32string out;
    out.reserve(bytes.size());
    const size_t n = bytes.size();
    size_t i = 0;
    while (i < n) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            out += b;
            ++i;
            continue;
        }
        // min is the smallest code point that needs this length; it rejects overlong forms such as
        // E0 80 80, which would give 0. The leads C0 and C1 could only start such forms and fall
        // to the last branch.
        int extra;
        char32_t cp;
        char32_t min;
        if (b >= 0xC2 && b <= 0xDF) {
            extra = 1, cp = b & 0x1F, min = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2, cp = b & 0x0F, min = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3, cp = b & 0x07, min = 0x10000;
        } else {
            out += Replacement;
            ++i;
            continue;
        }
        size_t j = i + 1;
        // E2 82 AC takes cp from 2 to 0x82 to 0x20AC. In E2 82 41 the loop stops at 41, which is
        // then decoded as a letter of its own.
        for (; j < n && j <= i + static_cast<size_t>(extra); ++j) {
            const auto c = static_cast<unsigned char>(bytes[j]);
            if ((c & 0xC0) != 0x80)
                break;
            cp = cp << 6 | (c & 0x3F);
        }
        if (j != i + 1 + static_cast<size_t>(extra) || cp < min || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF)) {
            // One replacement for the bad start, then resume at the next byte
            // that cannot continue it.
            out += Replacement;
            i = j > i + 1 ? j : i + 1;
            continue;
        }
        out += cp;
        i = j;
    }
    return out;
}

std::u32string Decode_Text_File(const std::string& bytes) {
    if (Starts_With(bytes, "\xEF\xBB\xBF", 3))
        return Decode_Utf8(bytes.substr(3));
    if (Starts_With(bytes, "\xFF\xFE", 2))
        return Decode_Utf16(bytes, 2, false);
    if (Starts_With(bytes, "\xFE\xFF", 2))
        return Decode_Utf16(bytes, 2, true);
    return Decode_Windows_1252(bytes);
}

std::string To_Utf8(const std::u32string& text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        // Surrogates and values above 0x10FFFF have no UTF-8 form; replacing them first keeps the
        // output well-formed for any input.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = Replacement;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | c >> 18);
            out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}
