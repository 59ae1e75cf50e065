// Language file fixtures written in the encodings a translator's editor may use.
#pragma once

#include <stdexcept>
#include <string>

// Selects which byte form Encode gives a fixture text. Utf8_Bom and both UTF-16 forms start with a
// byte order mark; Utf8_Plain and Cp1252 carry none, so a reader has to tell those two apart by
// their content.
enum class Encoding { Utf8_Bom, Utf8_Plain, Utf16_Le, Utf16_Be, Cp1252 };

inline std::string Utf8(const std::u32string& text) {
    std::string out;
    for (const char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // Shifts bind tighter than |, so the top bits go into the lead byte: U+00E9 gives
            // 0xC0|3 = C3, then 0x80|0x29 = A9.
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // The euro sign U+20AC takes this branch: E2, 82, AC.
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

inline std::string Utf16(const std::u32string& text, bool big_endian) {
    std::string out = big_endian ? "\xFE\xFF" : "\xFF\xFE";
    auto unit = [&](char32_t u) {
        const char hi = static_cast<char>(u >> 8);
        const char lo = static_cast<char>(u & 0xFF);
        out += big_endian ? hi : lo;
        out += big_endian ? lo : hi;
    };
    for (const char32_t c : text) {
        if (c >= 0x10000) {
            // A code point past U+FFFF becomes a surrogate pair, high half first in either byte
            // order: U+1F600 leaves 0xF600, which gives D83D and DE00.
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unit(c);
        }
    }
    return out;
}

// Only Latin-1 letters and the euro sign: enough for the fixtures.
inline std::string Cp1252(const std::u32string& text) {
    std::string out;
    for (const char32_t c : text) {
        // 0x80 to 0x9F are refused because Windows-1252 puts other characters there than Latin-1
        // does; the euro sign is the one mapped by hand.
        if (c == 0x20AC)
            out += '\x80';
        else if (c < 0x100 && (c < 0x80 || c >= 0xA0))
            out += static_cast<char>(c);
        else
            throw std::invalid_argument("not in the fixture's Windows-1252 subset");
    }
    return out;
}

inline std::string Encode(const std::u32string& text, Encoding e) {
    switch (e) {
    case Encoding::Utf8_Bom:
        return "\xEF\xBB\xBF" + Utf8(text);
    case Encoding::Utf8_Plain:
        return Utf8(text);
    case Encoding::Utf16_Le:
        return Utf16(text, false);
    case Encoding::Utf16_Be:
        return Utf16(text, true);
    case Encoding::Cp1252:
        return Cp1252(text);
    }
    // Reached only with a value outside the enumeration, since each named one returns above.
    return {};
}

inline const char* Encoding_Name(Encoding e) {
    switch (e) {
    case Encoding::Utf8_Bom:
        return "UTF-8 with mark";
    case Encoding::Utf8_Plain:
        return "UTF-8 without mark";
    case Encoding::Utf16_Le:
        return "UTF-16LE";
    case Encoding::Utf16_Be:
        return "UTF-16BE";
    case Encoding::Cp1252:
        return "Windows-1252";
    }
    return "";
}
