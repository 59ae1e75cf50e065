/*
 * Pins down how text becomes a signed 32-bit number or else the caller's fallback. A table fixes
 * the accepted prefixes, signs, blanks and ranges, and a random run compares two ways of reading
 * the same text.
 */
#include "core/base/UComon.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

struct Case {
    const char* text;
    // No row reads as 77, so that value stands for a refused text.
    int32_t expected; // with fallback 77
};

// Hexadecimal may use all 32 bits and wraps, so 0xFFFFFFFF is -1, while a decimal beyond the
// signed range is refused. A leading zero does not mean octal: 010 is 10.
const Case cases[] = {
    {"291", 291},
    {"0x123", 291},
    {"0X123", 291},
    {"$123", 291},
    {"x123", 291},
    {"X123", 291},
    {"   291", 291},
    {"  0x123", 291},
    {"+291", 291},
    {"-291", -291},
    {"-0x10", -16},
    {"-$10", -16},
    {"0", 0},
    {"010", 10},
    {"0x", 77},
    {"$", 77},
    {"", 77},
    {" ", 77},
    {"0x123 ", 77},
    {"12A", 77},
    {"291 ", 77},
    {"\t291", 77},
    {"+", 77},
    {"--1", 77},
    {"+-1", 77},
    {"- 1", 77},
    {"1.5", 77},
    {"0xFFFFFFFF", -1},
    {"0x80000000", INT32_MIN},
    {"0x7FFFFFFF", INT32_MAX},
    {"0x100000000", 77},
    {"0x000000000001", 1},
    {"2147483647", INT32_MAX},
    {"2147483648", 77},
    {"-2147483648", INT32_MIN},
    {"-2147483649", 77},
    {"99999999999999999999", 77},
    {"0xabcdef", 0xabcdef},
    {"0xG", 77},
    {"00x1", 77},
    {"x", 77},
    {"999999999", 999999999},
    {"1000000000", 1000000000},
    {"0000000000", 0},
    {"0x1234567", 0x1234567},
    {"0x12345678", 0x12345678},
    {"0xfffffffe", -2},
    {"0x0", 0},
    {"0x00000000F", 15},
    {"12:", 77},
    {"0x12/", 77},
    {"0x12g", 77},
};

TEST(Text_To_Int, Table_Of_Cases) {
    for (const Case& c : cases)
        EXPECT_EQ(Text_To_Int(c.text, 77), c.expected) << "text: '" << c.text << "'";
}

TEST(Text_To_Int, Fallback_Is_Returned_As_Given) {
    EXPECT_EQ(Text_To_Int("abc", -1), -1);
    EXPECT_EQ(Text_To_Int("abc", 1000), 1000);
}

// The usual cells are read a shorter way; a leading blank sends the same
// text the general way, so both must agree on every text of the shapes the
// short way takes, and on those just outside them.
TEST(Text_To_Int, Short_Way_Agrees_With_The_General_One) {
    // The first 16 characters are hexadecimal digits. The others, among them the ASCII neighbours
    // of the digit and letter ranges, can appear only in the first two places.
    const std::string alphabet = "0123456789abcdefxXG:/@`+- ";
    std::mt19937 rng(4);
    for (int i = 0; i < 200000; ++i) {
        std::string text;
        const size_t size = rng() % 12;
        for (size_t k = 0; k < size; ++k)
            text += alphabet[rng() % (k < 2 ? alphabet.size() : 16)];
        // Chance seldom yields the prefix 0x, so about half of the longer texts get it here.
        if (rng() % 2 && size >= 2) {
            text[0] = '0';
            text[1] = 'x';
        }
        ASSERT_EQ(Text_To_Int(text, 77), Text_To_Int(" " + text, 77)) << "text: '" << text << "'";
    }
}

} // namespace
