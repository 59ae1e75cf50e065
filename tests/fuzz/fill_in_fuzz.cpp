// Fuzz target of the placeholders a translated text may carry: any text from
// a language file. Filling each %n with "%n" gives the text back, and a value
// goes in once and is never read again, whatever it holds.
#include "Fuzz_Support.h"
#include "core/lang/ULanguage.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One line of a language file is enough to find what a text can do.
    if (size > 4096)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    FUZZ_CHECK(Fill_In(text, {}) == text);
    FUZZ_CHECK(Fill_In(text, {"%1", "%2", "%3", "%4", "%5", "%6", "%7", "%8", "%9"}) == text);
    const std::string none = Fill_In(text, {"", "", "", "", "", "", "", "", ""});
    FUZZ_CHECK(none.size() <= text.size() && (text.size() - none.size()) % 2 == 0);
    const size_t filled = (text.size() - none.size()) / 2;
    // Five bytes that hold a placeholder themselves: each place grows by three.
    const std::string_view v = "ab%1c";
    const std::string grown = Fill_In(text, {v, v, v, v, v, v, v, v, v});
    FUZZ_CHECK(grown.size() == text.size() + 3 * filled);
    return 0;
}
