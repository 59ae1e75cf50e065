/*
 * Checks the conversion between tab-separated clipboard text and a grid of cells both ways: a list
 * of texts with the cells they must give, then one grid written and read back. Both directions
 * rest on the same quoting rule: a quote has meaning only when it opens a cell and its partner
 * stands right before the cell's end; otherwise it is plain text.
 */
#include "core/table/Tab_Text.h"

#include <gtest/gtest.h>

namespace {

TEST(Tab_Text, Reads_What_Spreadsheets_Put_On_The_Clipboard) {
    struct Case {
        const char* what;
        std::string_view text;
        Tab_Cells cells;
    };
    const Case cases[] = {
        {"nothing", "", {}},
        {"one cell, no line end", "26", {{"26"}}},
        {"one empty cell", "\n", {{""}}},
        {"rows by lines, LF", "1\ta\n2\tb\n", {{"1", "a"}, {"2", "b"}}},
        {"CRLF and a last line without end", "1\ta\r\n2\tb", {{"1", "a"}, {"2", "b"}}},
        {"a lone CR", "1\r2\r", {{"1"}, {"2"}}},
        {"empty cells keep their places", "\tx\t\n", {{"", "x", ""}}},
        {"an empty line is a row", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
        {"quoted tab, line end and quote",
         "\"a\tb\"\t\"c\r\nd\"\t\"say \"\"hi\"\"\"\n",
         {{"a\tb", "c\r\nd", "say \"hi\""}}},
        {"a quote inside a cell is text", "say \"hi\"\tx\n", {{"say \"hi\"", "x"}}},
        {"a quote not closed is text", "\"open\tquote\n", {{"\"open", "quote"}}},
        {"text after a closing quote", "\"ab\"c\td\n", {{"\"ab\"c", "d"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Read_Tab_Text(c.text), c.cells);
    }
}

TEST(Tab_Text, Written_Cells_Read_Back_The_Same) {
    // The second row holds the characters that could break the grid: quote, tab, LF and CR. The
    // last two rows must stay one empty cell and two.
    const Tab_Cells cells{{"0x1A", "2.0A 11bits", "", "", "Engine \"A\"; speed, rpm"},
                          {"\"quoted\"", "tab\there", "line\nend", "cr\ronly", ""},
                          {""},
                          {"", ""}};
    const std::string text = Write_Tab_Text(cells);
    EXPECT_EQ(text.substr(0, text.find('\n') + 1),
              "0x1A\t2.0A 11bits\t\t\tEngine \"A\"; speed, rpm\n");
    EXPECT_EQ(Read_Tab_Text(text), cells);
}

} // namespace
