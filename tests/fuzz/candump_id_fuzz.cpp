// Parse_Candump_Id against its rule, written apart: 3 hex digits up to 7FF or
// 8 up to 1FFFFFFF, nothing else; what it reads writes back as the same digits.
#include "Fuzz_Support.h"

#include "core/twin/Image_Route.h"

#include <cctype>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<Can_Id> id = Parse_Candump_Id(text);
    const bool hex = text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
    const bool rule = hex && ((text.size() == 3 && std::stoul(text, nullptr, 16) <= 0x7FF) ||
                              (text.size() == 8 && std::stoul(text, nullptr, 16) <= 0x1FFFFFFF));
    FUZZ_CHECK(id.has_value() == rule);
    if (!id)
        return 0;
    FUZZ_CHECK(text.size() <= Candump_Id_Max_Length);
    FUZZ_CHECK(text.size() == (id->Is_29_Bit ? 8u : 3u));
    FUZZ_CHECK(id->Value == std::stoul(text, nullptr, 16));
    std::string upper = text;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    FUZZ_CHECK(Candump_Id_Text(*id) == upper);
    FUZZ_CHECK(Parse_Candump_Id(upper) == id);
    return 0;
}
