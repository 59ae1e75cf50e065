#include "core/base/UComon.h"
#include "core/table/Table_Import.h"
#include "support/Test_Support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Import_Format_Of, Takes_The_Last_Extension_Of_The_Name_In_Any_Case) {
    const struct {
        const char* path;
        const char* format;
    } cases[] = {
        {"ids.csv", "csv"},        {"/a/b/MACHINE.DBC", "dbc"},
        {"bus.Log", "candump"},    {"x.csv.log", "candump"},
        {"bus.asc", "asc"},        {"BUS.ASC", "asc"},
        {"trace.trc", "trc"},      {"trace.Trc", "trc"},
        {"trace.trc.txt", ""},     {"noext", ""},
        {"/dir.csv/file", ""},     {"table.txt", ""},
        {".csv", "csv"},           {"drive.eds", "eds"},
        {"/a/Drive_5.DCF", "eds"}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Import_Format_Of(c.path), c.format) << c.path;
}

// Zero and nullopt must stay apart: "0" is a value, while blanks, "0x" without digits and a number
// with letters behind it give none.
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

namespace {

// The CSV limit counts the file's bytes, whatever their encoding: a UTF-16
// file of exactly the limit is read, one byte more is refused unread.
TEST(Read_Import_File, Counts_A_Utf16_Csv_Against_The_Limit_In_Its_Bytes) {
    Temp_Dir dir;
    const std::string head = "CobID_Original,Mnemonic\n1,";
    std::string bytes = "\xFF\xFE";
    for (const char c : head)
        bytes += {c, '\0'};
    const size_t fill = (Max_Csv_Bytes - bytes.size()) / 2;
    for (size_t i = 0; i < fill; ++i)
        bytes += {'x', '\0'};
    ASSERT_EQ(bytes.size(), Max_Csv_Bytes);
    Write_Test_File(dir / "at.csv", bytes);
    const Imported_Rows rows = Read_Import_File(dir / "at.csv", "csv");
    ASSERT_EQ(rows.Rows.size(), 1u);
    EXPECT_EQ(rows.Rows[0][Mnemonic], std::string(fill, 'x'));
    Write_Test_File(dir / "past.csv", bytes + "x");
    EXPECT_THROW(Read_Import_File(dir / "past.csv", "csv"), File_Error);
}

} // namespace
