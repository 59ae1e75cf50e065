/*
 * Turns Windows-1252, UTF-8 or UTF-16 bytes into code points, and code points into UTF-8. The
 * three decoders push characters one at a time into a sink given by the caller, so the same walk
 * can count output bytes, append UTF-8 or fill a u32string. Decode_Text_File tries the UTF-16
 * marks first, then the UTF-8 mark, and otherwise takes the bytes as Windows-1252. Malformed input
 * raises no error here: U+FFFD takes its place and decoding goes on.
 */
#include "core/base/Text_Decode.h"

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

// Has to agree with Append_Utf8 range by range, because Utf8_Of reserves its output from this
// count.
size_t Utf8_Length(char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 3; // U+FFFD
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// The lead byte carries the top bits and each later byte six more. U+20AC takes three bytes: 0xE0
// | 0x2, 0x80 | 0x02 and 0x80 | 0x2C, that is E2 82 AC.
void Append_Utf8(std::string& out, char32_t c) {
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

// One character of UTF-8 at bytes[i]: sets c (U+FFFD for a malformed
// sequence) and returns where the next one starts. After a malformed start
// the next one is the first byte that cannot continue it.
size_t Utf8_Step(const std::string& bytes, size_t i, char32_t& c, bool& valid) {
    const size_t n = bytes.size();
    const auto b = static_cast<unsigned char>(bytes[i]);
    valid = true;
    c = b;
    if (b < 0x80)
        return i + 1;
    size_t extra;
    // The smallest value that needs this many bytes. Anything lower is an overlong form: E0 80 80
    // would decode to 0, below 0x800, and is refused.
    char32_t min;
    if (b >= 0xC2 && b <= 0xDF) {
        extra = 1, c = b & 0x1F, min = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        extra = 2, c = b & 0x0F, min = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        extra = 3, c = b & 0x07, min = 0x10000;
    } else {
        // A continuation byte with no lead, C0 or C1 (overlong forms only), or F5 and above (past
        // U+10FFFF): one byte is consumed.
        valid = false;
        c = Replacement;
        return i + 1;
    }
    size_t j = i + 1;
    for (; j < n && j <= i + extra; ++j) {
        const auto x = static_cast<unsigned char>(bytes[j]);
        if ((x & 0xC0) != 0x80)
            break;
        c = c << 6 | (x & 0x3F);
    }
    // Catches a sequence cut short as well as a complete one with a forbidden value. E2 82 41
    // gives one U+FFFD and resumes at 41, while ED A0 80 decodes to the surrogate D800 and is
    // replaced as a whole, by a single U+FFFD.
    if (j != i + 1 + extra || c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        valid = false;
        c = Replacement;
        return j > i + 1 ? j : i + 1;
    }
    return j;
}

template <class Sink> void Utf8_Chars(const std::string& bytes, size_t start, Sink sink) {
    char32_t c;
    bool valid;
    size_t i = start;
    while (i < bytes.size()) {
        i = Utf8_Step(bytes, i, c, valid);
        sink(c);
    }
}

template <class Sink>
void Utf16_Chars(std::string_view bytes, size_t start, bool big_endian, Sink sink) {
    auto unit = [&](size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return big_endian ? char32_t(a << 8 | b) : char32_t(b << 8 | a);
    };
    size_t i = start;
    // Needs both bytes of a unit, so an odd length leaves i on the last byte for the check after
    // the loop.
    for (; i + 1 < bytes.size(); i += 2) {
        const char32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 3 < bytes.size()) {
                const char32_t v = unit(i + 2);
                if (v >= 0xDC00 && v <= 0xDFFF) {
                    // Each half of the pair brings ten bits. D83D DE00 gives 0x10000 + (0x3D <<
                    // 10) + 0x200 = U+1F600.
                    sink(0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
                    // Together with the loop's own step this passes all four bytes of the pair.
                    i += 2;
                    continue;
                }
            }
            // Only the unpaired high half is consumed; the unit after it is decoded in its own
            // right on the next turn.
            sink(Replacement);
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            sink(Replacement);
        } else {
            sink(u);
        }
    }
    if (i < bytes.size()) // a lone last byte
        sink(Replacement);
}

template <class Sink> void Cp1252_Chars(const std::string& bytes, Sink sink) {
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        sink((b >= 0x80 && b < 0xA0) ? Cp1252_High[b - 0x80] : char32_t(b));
    }
}

// Straight to UTF-8, with no array of characters between, and counted first:
// the text takes no more room than it needs, one to three times the bytes.
template <class Decode> std::string Utf8_Of(Decode decode) {
    // decode runs twice, so it must yield the same characters both times; otherwise the reserved
    // length would not match the text.
    size_t length = 0;
    decode([&](char32_t c) { length += Utf8_Length(c); });
    std::string out;
    out.reserve(length);
    decode([&](char32_t c) { Append_Utf8(out, c); });
    return out;
}

} // namespace

std::u32string Decode_Windows_1252(const std::string& bytes) {
    std::u32string out;
    out.reserve(bytes.size());
    Cp1252_Chars(bytes, [&](char32_t c) { out += c; });
    return out;
}

std::u32string Decode_Utf8(const std::string& bytes) {
    std::u32string out;
    // An upper bound, as each step consumes at least one byte for the one character it yields.
    out.reserve(bytes.size());
    Utf8_Chars(bytes, 0, [&](char32_t c) { out += c; });
    return out;
}

std::optional<std::string> Decode_Utf16_Text(std::string_view bytes) {
    const bool little = bytes.starts_with("\xFF\xFE");
    if (!little && !bytes.starts_with("\xFE\xFF"))
        return std::nullopt;
    return Utf8_Of([&](auto sink) { Utf16_Chars(bytes, 2, !little, sink); });
}

std::string Decode_Text_File(const std::string& bytes) {
    if (std::optional<std::string> text = Decode_Utf16_Text(bytes))
        return std::move(*text);
    return Utf8_Of([&](auto sink) {
        if (Starts_With(bytes, "\xEF\xBB\xBF", 3))
            Utf8_Chars(bytes, 3, sink);
        else
            Cp1252_Chars(bytes, sink);
    });
}

std::string To_Utf8(const std::u32string& text) {
    std::string out;
    // A lower bound: each character gives at least one byte, and text beyond ASCII makes the
    // string grow.
    out.reserve(text.size());
    for (char32_t c : text)
        Append_Utf8(out, c);
    return out;
}
