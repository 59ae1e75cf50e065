#include "cli/Json_Writer.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(Json_Writer, Nests_Members_With_Separators_Only_Between_Them) {
    Json_Writer j;
    j.Begin_Object().Key("a").Number(1).Key("b").Begin_Array();
    j.Begin_Object().Key("x").Bool(true).End_Object();
    j.Begin_Object().End_Object();
    j.Begin_Array().End_Array();
    j.End_Array().Key("c").Null().Key("d").Begin_Object().End_Object().End_Object();
    EXPECT_EQ(j.Text(), R"({"a":1,"b":[{"x":true},{},[]],"c":null,"d":{}})");
}

TEST(Json_Writer, Spaced_Puts_Blanks_After_Commas_And_Names) {
    Json_Writer j(true);
    j.Begin_Object().Key("version").Null().Key("texts").Begin_Array();
    j.String("a").String("b").End_Array().End_Object();
    EXPECT_EQ(j.Text(), R"({"version": null, "texts": ["a", "b"]})");
}

TEST(Json_Writer, Numbers_Keep_Their_Full_Range_And_Texts_Are_Escaped) {
    Json_Writer j;
    // The lowest int32_t is written as a subtraction because 2147483648 alone does not fit an int.
    j.Begin_Array().Number(uint32_t{4294967295u}).Number(int32_t{-2147483647 - 1});
    j.Number(size_t{18432}).String("q\"\\\n\r\t\x01\xc3\xa9").End_Array();
    EXPECT_EQ(j.Text(), "[4294967295,-2147483648,18432,\"q\\\"\\\\\\n\\r\\t\\u0001\xc3\xa9\"]");
}

TEST(Json_Writer, Names_Are_Escaped_Too) {
    Json_Writer j;
    j.Begin_Object().Key("a\"b").String("").End_Object();
    EXPECT_EQ(j.Text(), R"({"a\"b":""})");
}

TEST(Json_Writer, Bytes_That_Are_No_Utf8_Become_U_FFFD_And_Sequences_Stay) {
    const std::string r = "\xEF\xBF\xBD";
    const struct {
        std::string text, json;
    } cases[] = {
        {"\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
        {"a\xff"
         "b",
         "a" + r + "b"},
        {"\xc0\x80", r + r},                      // an overlong NUL
        {"\xe0\x9f\xbf", r + r + r},              // overlong below U+0800
        {"\xe0\xa0\x80", "\xe0\xa0\x80"},         // U+0800, the first of three bytes
        {"\xed\xa0\x80", r + r + r},              // a surrogate
        {"\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"}, // U+10FFFF
        {"\xf4\x90\x80\x80", r + r + r + r},      // above U+10FFFF
        {"end \xe2\x82", "end " + r + r},         // cut off at the end
    };
    for (const auto& c : cases)
        EXPECT_EQ(Json_String(c.text), "\"" + c.json + "\"") << c.text;
}

} // namespace
