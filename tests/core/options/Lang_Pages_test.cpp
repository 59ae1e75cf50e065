/*
 * Tests the paging of the language choice, the lines shown with it, and applying a language. Page
 * numbers start at 1 and a page holds up to six languages. The composed lines are checked against
 * the built-in English texts, and the last test applies languages from a temporary folder while
 * watching that a stored setting keeps its value.
 */
#include "core/base/UComon.h"
#include "core/lang/ULanguage.h"
#include "core/options/Lang_Pages.h"
#include "support/Test_Support.h"

#include <gtest/gtest.h>

namespace {

// first is the index, from 0, of the first language on the page, and slots is how many languages
// the page shows.
struct Page_Case {
    int languages;
    int page;
    int pages;
    int slots;
    int first;
    bool prev;
    bool next;
};

TEST(Lang_Pages, What_Each_Page_Shows) {
    // Pages are the count divided by 6 and rounded up: 13 gives 3. Page 3 then starts at 6 * 2 =
    // 12 and shows the one language left. Counts 6, 7 and 12 test the boundary, where a full last
    // page must not bring an empty one after it.
    const Page_Case cases[] = {
        {13, 1, 3, 6, 0, false, true},
        {13, 2, 3, 6, 6, true, true},
        {13, 3, 3, 1, 12, true, false},
        {6, 1, 1, 6, 0, false, false},
        {7, 1, 2, 6, 0, false, true},
        {7, 2, 2, 1, 6, true, false},
        {12, 2, 2, 6, 6, true, false},
        {1, 1, 1, 1, 0, false, false},
        // Without any language: no page, Next shown (it changes nothing).
        {0, 1, 0, 0, 0, false, true},
    };
    for (const Page_Case& c : cases) {
        const Lang_Page p = Make_Lang_Page(c.languages, c.page);
        SCOPED_TRACE(std::to_string(c.languages) + " languages, page " + std::to_string(c.page));
        EXPECT_EQ(p.Page, c.page);
        EXPECT_EQ(p.Pages, c.pages);
        EXPECT_EQ(p.Slots, c.slots);
        EXPECT_EQ(p.First, c.first);
        EXPECT_EQ(p.Prev_Visible, c.prev);
        EXPECT_EQ(p.Next_Visible, c.next);
    }
}

TEST(Lang_Pages, Page_Steps_Stop_At_Both_Ends) {
    struct Step {
        int show_page, languages;
        bool forward;
        int expected;
    };
    // A step past the first or last page returns the page it started from. With no languages there
    // are 0 pages, yet page 1 stays 1 in both directions.
    const Step steps[] = {
        {1, 13, true, 2}, {2, 13, true, 3}, {3, 13, true, 3}, {3, 13, false, 2}, {1, 13, false, 1},
        {1, 6, true, 1},  {1, 7, true, 2},  {1, 0, true, 1},  {1, 0, false, 1},
    };
    for (const Step& s : steps)
        EXPECT_EQ(Lang_Page_Step(s.show_page, s.languages, s.forward), s.expected)
            << s.show_page << " of " << s.languages << (s.forward ? " next" : " previous");
}

class Lang_Texts : public ::testing::Test {
protected:
    std::string Txt(int n) const { return Lang_Table.Txt(n); }
    Text_Table Lang_Table = Default_Texts();
    std::string Language_Version;
};

TEST_F(Lang_Texts, Lines_And_Question_Are_Composed_From_The_Table) {
    EXPECT_EQ(Lang_Page_Line(Lang_Table, 3, 3), "Page 3 / 3");
    // Zero pages are printed as they are, matching what Make_Lang_Page gives for no languages.
    EXPECT_EQ(Lang_Page_Line(Lang_Table, 1, 0), "Page 1 / 0");
    EXPECT_EQ(Lang_Selected_Line(Lang_Table, "Italiano"), "Selected Language : Italiano");
    // The blanks around the two names come from the table texts, not from the composing function.
    EXPECT_EQ(Lang_Question(Lang_Table, "English", "Italiano"),
              "Do you want to change the Language from English to Italiano?");
}

TEST_F(Lang_Texts, Apply_Language_Loads_Without_Changing_The_Setting) {
    Temp_Dir dir;
    const std::string Language_Dir = dir.Path();
    Write_Test_File(dir / "Italiano.lng", "//VERSION 2.5\nSTR 302 = Lingua\n");
    // A constant stand-alone setting with a third language name, so a match with either applied
    // name cannot come about by chance.
    const Settings kept = [] {
        Settings s;
        s.Language_Name = "Deutsch";
        return s;
    }();
    const std::string& Language_Name = kept.Language_Name;

    Apply_Language(Language_Dir, "Italiano", Lang_Table, Language_Version);
    EXPECT_EQ(Txt(302), "Lingua");
    EXPECT_EQ(Language_Version, "2.5");
    EXPECT_EQ(Language_Name, "Deutsch");

    // A language whose file is gone: the English texts, and still the old setting
    // (loading alone would have turned it into "English").
    Apply_Language(Language_Dir, "Gone", Lang_Table, Language_Version);
    // Slot 302 held "Lingua" from the first call, so this also shows that the table is refilled
    // and the version reset when the file is missing.
    EXPECT_EQ(Txt(302), "Language");
    EXPECT_EQ(Language_Version, "NO VER.");
    EXPECT_EQ(Language_Name, "Deutsch");
}

} // namespace
