// Lists of values and ranges ("1-10,12") in any notation, with their bounds.
#include "core/table/Table_List.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Results come back ascending and without repeats: "7,3,7,2-4" gives 2, 3, 4, 7. A range is split
// at its first dash, so "3--1" is refused for its end "-1" and "1-2-3" for "2-3".
TEST(Table_List, Good_And_Bad_Lists) {
    struct Case {
        std::string text;
        uint32_t max;
        // A refused list gives no values at all, not the ones read before the bad item.
        std::vector<uint32_t> values; // empty: refused
        const char* error = "";
    };
    const Case cases[] = {
        {"1-10,12", 255, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}},
        {"0x10-$12, 3 , 0", 255, {0, 3, 16, 17, 18}},
        {" 5 - 7 ", 255, {5, 6, 7}},
        {"7,3,7,2-4", 255, {2, 3, 4, 7}},
        {"0XFF", 255, {255}},
        {"0-255", 255, {}, ""}, // filled in below
        {"256", 255, {}, "\"256\" is no number from 0 to 255"},
        {"0-256", 255, {}, "\"256\" is no number from 0 to 255"},
        {"7", 7, {7}},
        {"8", 7, {}, "\"8\" is no number from 0 to 7"},
        {"", 255, {}, "an empty item in the list"},
        {"1,,2", 255, {}, "an empty item in the list"},
        {"1,", 255, {}, "an empty item in the list"},
        {" ", 255, {}, "an empty item in the list"},
        {"-1", 255, {}, "\"-1\" is no number from 0 to 255"},
        {"3--1", 255, {}, "\"-1\" is no number from 0 to 255"},
        {"5-3", 255, {}, "the range 5-3 ends before it starts"},
        {"1-", 255, {}, "\"\" is no number from 0 to 255"},
        {"a", 255, {}, "\"a\" is no number from 0 to 255"},
        {"1-2-3", 255, {}, "\"2-3\" is no number from 0 to 255"},
        {"0x", 255, {}, "\"0x\" is no number from 0 to 255"},
        {"1;2", 255, {}, "\"1;2\" is no number from 0 to 255"},
    };
    // Taken by copy because the full range 0 to 255 is filled in here; the cases themselves are
    // const.
    for (Case c : cases) {
        if (c.text == "0-255")
            for (uint32_t v = 0; v <= 255; ++v)
                c.values.push_back(v);
        const List_Read list = Read_List(c.text, c.max);
        EXPECT_EQ(list.Values, c.values) << c.text;
        EXPECT_EQ(list.Error, c.error) << c.text;
    }
}

TEST(Table_List, The_Values_A_List_Stands_For_Are_Counted_Before_Any_Is_Made) {
    // The greatest 29-bit identifier as the bound keeps each single value valid, so only the
    // number of values can refuse a list.
    const uint32_t big = 0x1FFFFFFF;
    const std::string over = "more than " + std::to_string(List_Max_Values);
    struct Case {
        std::string text;
        size_t values; // 0: refused
    };
    // Two ranges of 2048 make 4096 and pass, though only 2048 different values remain. One value
    // more, 2048 + 2049 = 4097, is refused, even though it is a repeat within the text as well.
    const Case cases[] = {
        {"0-" + std::to_string(List_Max_Values - 1), List_Max_Values},
        {"0-" + std::to_string(List_Max_Values), 0},
        // Repeats count: the limit is on what the text stands for.
        {"0-2047,0-2047", 2048},
        {"0-2047,0-2048", 0},
        {"0-536870911", 0},
    };
    for (const Case& c : cases) {
        const List_Read list = Read_List(c.text, big);
        EXPECT_EQ(list.Values.size(), c.values) << c.text;
        EXPECT_EQ(list.Error, c.values ? "" : "the list stands for " + over + " values") << c.text;
    }
}

TEST(Table_List, A_Text_Over_The_Limit_Is_Refused_Unread) {
    std::string text = "1";
    // Spaces around an item are ignored, so this text has exactly the longest allowed length and
    // still reads as the single value 1.
    text += std::string(List_Max_Text - 1, ' ');
    EXPECT_EQ(Read_List(text, 255).Values, std::vector<uint32_t>{1});
    // One more space changes only the length, so the refusal can come from nothing else.
    text += ' ';
    const List_Read list = Read_List(text, 255);
    EXPECT_TRUE(list.Values.empty());
    EXPECT_EQ(list.Error, "the list is longer than 4096 characters");
}

} // namespace
