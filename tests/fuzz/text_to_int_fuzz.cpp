// Text_To_Int against a reading of its rule written apart from it: leading
// blanks, a sign, decimal or hexadecimal ("0x", "0X", "$", "x", "X"), nothing
// after; hexadecimal is a 32-bit pattern, decimal must fit. Every number read
// reads back the same from its decimal and its hexadecimal form.
#include "Fuzz_Support.h"

#include "core/base/UComon.h"

#include <charconv>
#include <cstdio>
#include <optional>

namespace {

std::optional<int32_t> Expected(std::string_view t) {
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    bool negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    int base = 10;
    for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (t.starts_with(prefix)) {
            base = 16;
            t.remove_prefix(prefix.size());
            break;
        }
    }
    if (t.empty())
        return std::nullopt;
    for (const char c : t) {
        const bool digit = (c >= '0' && c <= '9') ||
                           (base == 16 && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
        if (!digit)
            return std::nullopt;
    }
    while (t.size() > 1 && t.front() == '0')
        t.remove_prefix(1);
    if (t.size() > (base == 16 ? 8u : 10u))
        return std::nullopt;
    int64_t v = 0;
    std::from_chars(t.data(), t.data() + t.size(), v, base);
    if (base == 16) {
        const uint32_t bits = static_cast<uint32_t>(v);
        return static_cast<int32_t>(negative ? 0u - bits : bits);
    }
    if (negative)
        v = -v;
    if (v < INT32_MIN || v > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(v);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Two fallbacks tell a number equal to the fallback from no number.
    const int32_t a = Text_To_Int(text, 7);
    const int32_t b = Text_To_Int(text, -8);
    const std::optional<int32_t> expected = Expected(text);
    if (!expected) {
        FUZZ_CHECK(a == 7 && b == -8);
        return 0;
    }
    FUZZ_CHECK(a == *expected && b == *expected);
    FUZZ_CHECK(Text_To_Int(std::to_string(a), a ^ 1) == a);
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%X", static_cast<uint32_t>(a));
    FUZZ_CHECK(Text_To_Int(hex, a ^ 1) == a);
    // The three forms of the same text agree.
    FUZZ_CHECK(Text_To_Int(text.c_str(), 7) == a || text.find('\0') != std::string::npos);
    FUZZ_CHECK(Text_To_Int(std::string_view(text), 7) == a);
    return 0;
}
