/*
 * Checks two text builders: one writes a number in hexadecimal after 0x, the other joins four
 * address fields with dots.
 */
#include "core/base/Text_Format.h"

#include <gtest/gtest.h>

namespace {

TEST(Hex, Pads_To_The_Asked_Digits_In_Upper_Case) {
    const struct {
        uint32_t Value;
        // The least number of digits, not a fixed width: 0x12345 with 3 keeps all five. With 0
        // nothing is padded, though the value 0 still gives one digit.
        int Digits;
        const char* Text;
    } cases[] = {{0, 0, "0x0"},           {0xABC, 0, "0xABC"},
                 {0x1AC, 3, "0x1AC"},     {0x4, 3, "0x004"},
                 {2, 8, "0x00000002"},    {0xFFFFFFFF, 0, "0xFFFFFFFF"},
                 {0x12345, 3, "0x12345"}, {0xFFFFFFFF, 8, "0xFFFFFFFF"}};
    for (const auto& c : cases)
        EXPECT_EQ(Hex(c.Value, c.Digits), c.Text) << c.Value << " " << c.Digits;
}

TEST(Dotted_Address, Joins_Fields_As_Typed_And_Bytes_In_Decimal) {
    EXPECT_EQ(Dotted_Address(std::array<std::string, 4>{"192", "168", "2", "205"}),
              "192.168.2.205");
    // Typed fields are not checked or trimmed here.
    EXPECT_EQ(Dotted_Address(std::array<std::string, 4>{"", " 1", "x", "010"}), ". 1.x.010");
    EXPECT_EQ(Dotted_Address(std::array<uint8_t, 4>{0, 255, 2, 10}), "0.255.2.10");
}

} // namespace
