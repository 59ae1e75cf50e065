/*
 * Checks that hints and links display arbitrary text literally, whatever markup it contains. Shown
 * turns a hint into the text a user reads, so the test compares what is seen and not which markup
 * was produced.
 */
#include "gui/app/UStyle.h"

#include <gtest/gtest.h>

#include <QTextDocument>

namespace {

// What a tooltip shows for a hint: markup is rendered, plain text shown as it is.
QString Shown(const QString& hint) {
    if (!Qt::mightBeRichText(hint))
        return hint;
    QTextDocument doc;
    doc.setHtml(hint);
    return doc.toPlainText();
}

TEST(Hint_Q, Texts_From_A_Language_File_Show_As_Typed) {
    // Includes text that HTML would alter: tags, an entity already typed out, and double blanks
    // that would collapse to one.
    const char* texts[] = {"Information", "<b>Info</b>", "a <i> b",   "<qt>x</qt>",
                           "Tom & Jerry", "&amp;",       "x < y > z", "  two  blanks  "};
    for (const char* t : texts)
        EXPECT_EQ(Shown(Hint_Q(t)), QString::fromUtf8(t)) << t;
}

TEST(Link_Markup, Visible_Text_And_Target_Are_Escaped) {
    const QString markup = Link_Markup("http://h/p?a=1&b=\"2\"", "<b>x</b> & y");
    QTextDocument doc;
    doc.setHtml(markup);
    EXPECT_EQ(doc.toPlainText(), "<b>x</b> & y");
    // The escaped quotes keep the target from ending the attribute early.
    EXPECT_TRUE(markup.contains("href=\"http://h/p?a=1&amp;b=&quot;2&quot;\""));
}

} // namespace
