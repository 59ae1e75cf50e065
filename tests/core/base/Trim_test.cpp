#include "core/base/UComon.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// Every code 0 to 32 goes at either end, none inside; codes above 32 stay,
// the bytes of a UTF-8 character (a no-break space) included.
TEST(Trim, Removes_Every_Code_Up_To_32_At_Both_Ends_Only) {
    for (int code = 0; code <= 255; ++code) {
        const std::string c(1, static_cast<char>(code));
        const std::string text = c + c + "a" + c + "b" + c;
        const std::string expected = code <= 32 ? "a" + c + "b" : text;
        EXPECT_EQ(Trim(text), expected) << "code " << code;
        EXPECT_EQ(Trim(std::string_view(text)), expected) << "code " << code;
    }
    EXPECT_EQ(Trim(std::string(" \t\r\n\x01\x1f")), "");
    EXPECT_EQ(Trim(""), "");
    EXPECT_EQ(Trim("\t2.0b 29bits\t"), "2.0b 29bits");
    EXPECT_EQ(Trim("\xc2\xa0x\xc2\xa0"), "\xc2\xa0x\xc2\xa0");
}

} // namespace
