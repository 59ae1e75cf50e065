// The real message boxes: each is answered by a timer while it waits in its
// own event loop, after the test has noted what it showed.
#include "gui/platform/Qt_Platform.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// What a message box showed, copied while it was open because the box may be gone once the call
// returns. If no box was found, shown stays false and the rest keeps its defaults.
struct Seen {
    bool shown = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    Qt::TextFormat format = Qt::AutoText;
    QString label_text;
    Qt::TextFormat label_format = Qt::AutoText;
    QMessageBox::StandardButtons buttons;
};

// Runs `open`, which must show one box, and hands the box to `act` once it shows.
void With_Box(const std::function<void(QMessageBox*)>& act, const std::function<void()>& open) {
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        act(box);
    });
    poll.start();
    open();
}

// Runs `open`, which must show one box, and presses `answer` on it.
Seen Answer_Box(QMessageBox::StandardButton answer, const std::function<void()>& open) {
    Seen seen;
    With_Box(
        [&](QMessageBox* box) {
            seen.shown = true;
            seen.icon = box->icon();
            seen.title = box->windowTitle();
            seen.format = box->textFormat();
            seen.buttons = box->standardButtons();
            // The label that paints the text.
            if (auto* label = box->findChild<QLabel*>("qt_msgbox_label")) {
                seen.label_text = label->text();
                seen.label_format = label->textFormat();
            }
            if (QAbstractButton* b = box->button(answer))
                b->click();
            else
                box->reject();
        },
        open);
    return seen;
}

// Tags and an entity that Qt would interpret if it took the text for rich text.
const std::string Markup = "<b>Error</b> in <i>Line</i> &amp; <br>row 7";

class Qt_Message_Box : public ::testing::Test {
protected:
    void SetUp() override { Name_Application(); }
    void TearDown() override { QCoreApplication::setApplicationName(saved_name); }
    // Initialised when the fixture is constructed, before SetUp() changes the name, so TearDown()
    // restores the earlier one.
    const QString saved_name = QCoreApplication::applicationName();
    Qt_Prompt prompt;
};

TEST_F(Qt_Message_Box, Error_Warning_And_Information_Show_Markup_Literally_With_Ok) {
    struct Case {
        // A member pointer, so one loop can drive all three methods.
        void (Qt_Prompt::*show)(const std::string&);
        QMessageBox::Icon icon;
    };
    const Case cases[] = {
        {&Qt_Prompt::Error, QMessageBox::Critical},
        {&Qt_Prompt::Warning, QMessageBox::Warning},
        {&Qt_Prompt::Information, QMessageBox::Information},
    };
    for (const Case& c : cases) {
        const Seen seen = Answer_Box(QMessageBox::Ok, [&] { (prompt.*c.show)(Markup); });
        ASSERT_TRUE(seen.shown) << c.icon;
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.title, "Tessavo");
        EXPECT_EQ(seen.format, Qt::PlainText);
        EXPECT_EQ(seen.label_format, Qt::PlainText);
        EXPECT_EQ(seen.label_text, QString::fromStdString(Markup));
        EXPECT_EQ(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
}

TEST_F(Qt_Message_Box, Question_Shows_Markup_Literally_And_Gives_The_Answer) {
    for (const auto& [button, expected] :
         {std::pair{QMessageBox::Yes, true}, std::pair{QMessageBox::No, false}}) {
        // Starts as the wrong answer, so the check passes only if Question() returned the right
        // one.
        bool answer = !expected;
        const Seen seen = Answer_Box(button, [&] { answer = prompt.Question(Markup); });
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(answer, expected);
        EXPECT_EQ(seen.icon, QMessageBox::Question);
        EXPECT_EQ(seen.format, Qt::PlainText);
        EXPECT_EQ(seen.label_text, QString::fromStdString(Markup));
        EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    }
}

TEST_F(Qt_Message_Box, Choose_Offers_Its_Three_Buttons_And_Goes_Back_By_Default) {
    struct Case {
        QString press; // a button's text; empty: Escape
        Prompt::Choice expected;
    };
    const Case cases[] = {{"Reload", Prompt::Choice::First},
                          {"Overwrite", Prompt::Choice::Second},
                          {"Go back", Prompt::Choice::Back},
                          {"", Prompt::Choice::Back}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press.toStdString());
        QStringList texts;
        QString default_text;
        QString label;
        Prompt::Choice got = Prompt::Choice::First;
        With_Box(
            [&](QMessageBox* box) {
                for (QAbstractButton* b : box->buttons())
                    texts << b->text();
                if (box->defaultButton())
                    default_text = box->defaultButton()->text();
                if (auto* l = box->findChild<QLabel*>("qt_msgbox_label"))
                    label = l->text();
                if (c.press.isEmpty())
                    QTest::keyClick(box, Qt::Key_Escape);
                else
                    for (QAbstractButton* b : box->buttons())
                        if (b->text() == c.press)
                            b->click();
            },
            [&] { got = prompt.Choose(Markup, "Reload", "Overwrite", "Go back"); });
        EXPECT_EQ(got, c.expected);
        texts.sort();
        EXPECT_EQ(texts, QStringList({"Go back", "Overwrite", "Reload"}));
        EXPECT_EQ(default_text, "Go back");
        EXPECT_EQ(label, QString::fromStdString(Markup));
    }
}

} // namespace
