/*
 * Checks that menu texts get an ampersand before a letter or digit that no earlier entry uses.
 */
#include "core/lang/Mnemonics.h"

#include <gtest/gtest.h>

namespace {

TEST(Mnemonics, Each_Entry_Takes_Its_First_Letter_No_Earlier_Entry_Took) {
    struct Case {
        const char* name;
        std::vector<std::string> texts;
        std::vector<std::string> marked;
    };
    // Only marked letters count as taken. "Copy" finds C used by "Cut" and takes o; "ba" finds
    // both letters used and stays unmarked. An ampersand in the text is doubled, so it is not read
    // as a mark.
    const Case cases[] = {
        {"first letters, then the next free one, without case",
         {"Undo", "Redo", "Cut", "Copy", "Find", "Find next"},
         {"&Undo", "&Redo", "&Cut", "C&opy", "&Find", "F&ind next"}},
        {"blanks, dots and non-ASCII letters are passed over",
         {"  ...Élan", "\xC3\xA9t\xC3\xA9"},
         {"  ...\xC3\x89&lan", "\xC3\xA9&t\xC3\xA9"}},
        {"a digit serves; an entry with nothing free gets none",
         {"ab", "AB 2", "ba"},
         {"&ab", "A&B 2", "ba"}},
        {"an ampersand of the text shows as one", {"R&D", "&"}, {"&R&&D", "&&"}},
        {"nothing to mark", {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(With_Mnemonics(c.texts), c.marked) << c.name;
}

} // namespace
