#include "core/base/UComon.h"
#include "core/table/Table_Import.h"

#include <gtest/gtest.h>

namespace {

TEST(Import_Format_Of, Takes_The_Last_Extension_Of_The_Name_In_Any_Case) {
    const struct {
        const char* path;
        const char* format;
    } cases[] = {
        {"ids.csv", "csv"},
        {"/a/b/MACHINE.DBC", "dbc"},
        {"bus.Log", "candump"},
        {"x.csv.log", "candump"},
        {"bus.asc", "asc"},
        {"BUS.ASC", "asc"},
        {"trace.trc", "trc"},
        {"trace.Trc", "trc"},
        {"trace.trc.txt", ""},
        {"noext", ""},
        {"/dir.csv/file", ""},
        {"table.txt", ""},
        {".csv", "csv"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Import_Format_Of(c.path), c.format) << c.path;
}

TEST(Field_Number, Reads_Every_Notation_And_Refuses_Blanks_And_Words) {
    EXPECT_EQ(Field_Number("291"), 291);
    EXPECT_EQ(Field_Number("0x123"), 291);
    EXPECT_EQ(Field_Number(" $123"), 291);
    EXPECT_EQ(Field_Number("0"), 0);
    EXPECT_EQ(Field_Number("1"), 1);
    EXPECT_EQ(Field_Number("-5"), -5);
    EXPECT_EQ(Field_Number(""), std::nullopt);
    EXPECT_EQ(Field_Number("  \t"), std::nullopt);
    EXPECT_EQ(Field_Number("12a"), std::nullopt);
    EXPECT_EQ(Field_Number("0x"), std::nullopt);
}

} // namespace
