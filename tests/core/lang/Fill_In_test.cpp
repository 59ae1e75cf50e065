// The placeholders of the texts: %1 to %9, filled with the values given.
#include "core/lang/ULanguage.h"

#include <gtest/gtest.h>

namespace {

TEST(Fill_In, Puts_Each_Value_Where_Its_Number_Stands) {
    struct Case {
        const char* text;
        std::initializer_list<std::string_view> values;
        const char* filled;
    };
    const Case cases[] = {
        {"Saved to %1", {"/tmp/a.pdf"}, "Saved to /tmp/a.pdf"},
        {"%2 of %1", {"10", "3"}, "3 of 10"},
        {"%1, again %1", {"x"}, "x, again x"},
        {"no value here", {"x"}, "no value here"},
        {"", {"x"}, ""},
        // A value goes in as it is: a typed name may hold "%2".
        {"%1 and %2", {"100%2", "y"}, "100%2 and y"},
        // A number past the values, %0, a lone % or one at the end stay as written.
        {"%1 %2 %3", {"a", "b"}, "a b %3"},
        {"%0 %", {"a"}, "%0 %"},
        {"50%", {}, "50%"},
        {"%%1", {"a"}, "%a"},
        // %9 is the last number; "%10" is value 1 and a zero.
        {"%9", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, "9"},
        {"%10", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}, "a0"},
        {"%:", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, "%:"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fill_In(c.text, c.values), c.filled) << c.text;
}

TEST(Fill_In, Is_What_Txt_Gives_With_Values) {
    Text_Table texts = Default_Texts();
    texts[33] = "Salvataggio in %1\xE2\x80\xA6";
    EXPECT_EQ(texts.Txt(33, {"/x.pdf"}), "Salvataggio in /x.pdf\xE2\x80\xA6");
    EXPECT_EQ(texts.Txt(800, {"x"}), "");
}

} // namespace
