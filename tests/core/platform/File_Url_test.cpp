/*
 * Checks that a path becomes a file address in which letters, digits, slashes and a few marks stay
 * and other bytes turn into a percent sign with two upper-case hex digits.
 */
#include "core/platform/Url_Opener.h"

#include <gtest/gtest.h>

namespace {

TEST(File_Url, Writes_Every_Byte_That_Could_Change_The_Address_As_Percent_Hex) {
    struct Case {
        std::string path;
        const char* url;
    };
    // The two bytes C3 9F give %C3%9F, byte by byte. The explicit length 6 counts three plain and
    // three raw bytes.
    const Case cases[] = {
        {"/home/ann/PROJECTS/Line-A_1.0~x", "file:///home/ann/PROJECTS/Line-A_1.0~x"},
        {"/p/a b#c?d%e&f", "file:///p/a%20b%23c%3Fd%25e%26f"},
        {"/p/Stra\xC3\x9F"
         "e",
         "file:///p/Stra%C3%9Fe"},
        {std::string("/p/\x01\x7F\xFF", 6), "file:///p/%01%7F%FF"},
        {"", "file://"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(File_Url(c.path), c.url) << c.path;
}

} // namespace
