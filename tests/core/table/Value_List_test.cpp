#include "core/table/Value_List.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

TEST(Value_List, Table_Of_Lists) {
    using Values = std::vector<int64_t>;
    struct Case {
        const char* Text;
        std::optional<Values> Expected;
    };
    const Case cases[] = {
        {"1-10,12", Values{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}},
        {"5", Values{5}},
        {" 3 , 1 ", Values{1, 3}},
        {"0x10-0x12,$14", Values{16, 17, 18, 20}},
        {"7,7,5-7", Values{5, 6, 7}},
        {"1", Values{1}}, // the bounds
        {"127", Values{127}},
        {"0", std::nullopt}, // one past them
        {"128", std::nullopt},
        {"0-5", std::nullopt},
        {"120-128", std::nullopt},
        {"", std::nullopt},
        {"1,,2", std::nullopt},
        {"1,", std::nullopt},
        {"3-1", std::nullopt},
        {"1-", std::nullopt},
        {"-1", std::nullopt},
        {"1-2-3", std::nullopt},
        {"x", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(Read_Value_List(c.Text, 1, 127), c.Expected);
    }
    EXPECT_EQ(Read_Value_List("1-127", 1, 127)->size(), 127u);
}
