// Text_To_Int against a reading of its rule written apart from it
// (Fuzz_Text_To_Int). Every number read reads back the same from its decimal
// and its hexadecimal form.
#include "Fuzz_Support.h"

#include "core/base/UComon.h"

#include <cstdio>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Two fallbacks tell a number equal to the fallback from no number.
    const int32_t a = Text_To_Int(text, 7);
    const int32_t b = Text_To_Int(text, -8);
    const std::optional<int32_t> expected = Fuzz_Text_To_Int(text);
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
