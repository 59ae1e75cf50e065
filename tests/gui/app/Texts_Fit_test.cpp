// In every language shipped, and in English, no text of a label, button,
// check box, group, tab, column title or list item is cut in its control: its width in the
// control's font is at most the room the control gives it. A control that elides a text on purpose
// holds the elided text, which fits.
#include "gui/cobid/UEds_Node.h"
#include "support/Shipped_Languages_Fixture.h"
#include "support/Started_Windows.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTextDocument>
#include <QToolButton>

namespace {

struct Cut {
    std::string where;
    QString text;
    int needed = 0;
    int room = 0;
};

QString Without_Mnemonic(QString text) {
    text.replace("&&", QChar(1));
    text.remove('&');
    text.replace(QChar(1), "&");
    return text;
}

int Widest_Line(const QFontMetrics& fm, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split('\n'))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

// The room a button's style leaves its text, and the width the text needs.
std::pair<int, int> Button_Fit(const QAbstractButton& b) {
    QStyleOptionButton opt;
    opt.initFrom(&b);
    opt.text = b.text();
    opt.icon = b.icon();
    opt.iconSize = b.iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(&b))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(&b))
        contents = QStyle::SE_RadioButtonContents;
    else if (auto* push = qobject_cast<const QPushButton*>(&b); push && push->autoDefault())
        opt.features |= QStyleOptionButton::AutoDefaultButton;
    int needed = Widest_Line(b.fontMetrics(), Without_Mnemonic(b.text()));
    if (contents == QStyle::SE_PushButtonContents && !b.icon().isNull())
        needed += b.iconSize().width() + 4;
    return {needed, b.style()->subElementRect(contents, &opt, &b).width()};
}

// Width and height a label's text needs in its room, the room given as both.
std::pair<QSize, QSize> Label_Fit(const QLabel& l) {
    const int m = l.margin();
    const QRect room = l.contentsRect().adjusted(m, m, -m, -m);
    const bool rich = l.textFormat() == Qt::RichText ||
                      (l.textFormat() == Qt::AutoText && Qt::mightBeRichText(l.text()));
    if (rich) {
        QTextDocument doc;
        doc.setDefaultFont(l.font());
        doc.setDocumentMargin(0);
        doc.setHtml(l.text());
        if (l.wordWrap())
            doc.setTextWidth(room.width());
        return {QSize(int(doc.idealWidth() + 0.999), int(doc.size().height() + 0.999)),
                room.size()};
    }
    const int flags = int(l.alignment()) | (l.wordWrap() ? int(Qt::TextWordWrap) : 0);
    QRect needed = l.fontMetrics().boundingRect(room, flags, l.text());
    if (!l.wordWrap())
        needed.setWidth(Widest_Line(l.fontMetrics(), l.text()));
    return {needed.size(), room.size()};
}

// Every text of the window's shown controls that is wider or higher than its room.
std::vector<Cut> Cut_Texts(const QWidget& window) {
    std::vector<Cut> cuts;
    const std::string title = window.objectName().toStdString() + "/";
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window))
            continue;
        // A control without a name of its own (a grid's header) by its parent's.
        const std::string where = title + (w->objectName().isEmpty() && w->parentWidget()
                                               ? w->parentWidget()->objectName().toStdString() +
                                                     "." + w->metaObject()->className()
                                               : w->objectName().toStdString());
        if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
            auto* tool = qobject_cast<const QToolButton*>(w);
            if (b->text().isEmpty() || (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly))
                continue;
            const auto [needed, room] = Button_Fit(*b);
            if (needed > room)
                cuts.push_back({where, b->text(), needed, room});
        } else if (auto* l = qobject_cast<const QLabel*>(w)) {
            if (l->text().isEmpty() || !l->pixmap().isNull())
                continue;
            const auto [needed, room] = Label_Fit(*l);
            // One line may stand in a box lower than the font's line, as fixed
            // layouts have it; lines wrapped or broken must all be inside.
            const bool lines = l->wordWrap() || l->text().contains('\n');
            if (needed.width() > room.width())
                cuts.push_back({where, l->text(), needed.width(), room.width()});
            else if (lines && needed.height() > room.height())
                cuts.push_back({where + " (height)", l->text(), needed.height(), room.height()});
        } else if (auto* g = qobject_cast<const QGroupBox*>(w)) {
            // The title stands over the frame, a little in from either side.
            const int needed = g->fontMetrics().horizontalAdvance(g->title());
            if (needed > g->width() - 16)
                cuts.push_back({where, g->title(), needed, g->width() - 16});
        } else if (auto* h = qobject_cast<const QHeaderView*>(w)) {
            // A column's title between the header's margins.
            const int margins = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
            for (int i = 0; h->orientation() == Qt::Horizontal && i < h->count(); ++i) {
                if (h->isSectionHidden(i))
                    continue;
                const QString text = h->model()->headerData(i, Qt::Horizontal).toString();
                const int needed = Widest_Line(h->fontMetrics(), text) + margins;
                if (needed > h->sectionSize(i))
                    cuts.push_back(
                        {where + " column " + std::to_string(i), text, needed, h->sectionSize(i)});
            }
        } else if (auto* c = qobject_cast<const QComboBox*>(w); c && !c->isEditable()) {
            // Each item as it stands in the closed box.
            QStyleOptionComboBox opt;
            opt.initFrom(c);
            const int room =
                c->style()
                    ->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c)
                    .width();
            for (int i = 0; i < c->count(); ++i)
                if (c->fontMetrics().horizontalAdvance(c->itemText(i)) > room)
                    cuts.push_back({where + " item", c->itemText(i),
                                    c->fontMetrics().horizontalAdvance(c->itemText(i)), room});
        } else if (auto* t = qobject_cast<const QTabBar*>(w)) {
            for (int i = 0; i < t->count(); ++i)
                if (t->tabRect(i).right() >= t->width())
                    cuts.push_back(
                        {where + " tab", t->tabText(i), t->tabRect(i).right() + 1, t->width()});
        }
    }
    return cuts;
}

class Texts_Fit : public Started_Windows, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        Started_Windows::SetUp();
        const std::string language = GetParam();
        // English is the built-in table under a file with only its version.
        Start(language,
              language == "English" ? "//VERSION 1\n"
                                    : Read_Test_File(Shipped_Language_File(language)),
              "Line");
    }

    void Expect_Whole(const QWidget& window) {
        for (const Cut& c : Cut_Texts(window))
            ADD_FAILURE() << GetParam() << ": " << c.where << " cuts \"" << c.text.toStdString()
                          << "\": needs " << c.needed << " px, has " << c.room;
    }
};

TEST_P(Texts_Fit, In_Every_Window) {
    // Main, update, four dialogs, three option pages, the CobID window and its three.
    EXPECT_EQ(Visit_Windows([this](const QWidget& window) { Expect_Whole(window); }), 13);
    EXPECT_TRUE(prompt.shown.empty()) << prompt.shown[0].text;
}

// The update window's status line at its longest: the widest address being
// checked, then the wait at its limit; and its details, shown on a failure.
TEST_P(Texts_Fit, The_Update_Windows_Status_Line_And_Details) {
    QTest::mouseClick(Control<QPushButton>(*FTessavoFirmWare, "Btn_CreateBin0"), Qt::LeftButton);
    ASSERT_TRUE(FBoot && FBoot->isVisible());
    auto* status = Control<QLabel>(*FBoot, "L_Updater_Running");
    status->show();
    Control<QWidget>(*FBoot, "P_Details")->show();
    for (const std::string& text : {Txt(665, {"255.255.255.255"}), Txt(639, {"150"})}) {
        status->setText(QString::fromStdString(text));
        Expect_Whole(*FBoot);
    }
    FBoot->hide();
}

TEST_P(Texts_Fit, In_The_Question_Of_A_Description_S_Node) {
    // Asked only while an import runs: shown here on its own, for a long file name.
    TFEds_Node ask;
    ask.Ask("servo-drive-controller-v2.eds");
    ask.show();
    QApplication::processEvents();
    ASSERT_TRUE(ask.isVisible());
    Expect_Whole(ask);
}

INSTANTIATE_TEST_SUITE_P(Languages, Texts_Fit, ::testing::Values("English", "Italiano", "Deutsch"),
                         [](const auto& info) { return info.param; });

// The check itself: a text one character too wide for its control is found,
// and so is one that wraps past its label's height.
class Texts_Fit_Check : public ::testing::Test {};

TEST_F(Texts_Fit_Check, Finds_A_Text_Wider_Than_Its_Control_At_The_Bound) {
    QWidget window;
    window.setObjectName("W");
    auto* box = new QCheckBox(&window);
    box->setObjectName("Box");
    auto* button = new QPushButton(&window);
    button->setObjectName("Button");
    auto* label = new QLabel(&window);
    label->setObjectName("Label");
    const QString text = "Abilita la connessione";
    box->setText(text);
    button->setText(text);
    label->setText(text);
    // Exactly the room each needs: whole. One pixel less: cut.
    const int box_room = Button_Fit(*box).second;
    const int box_needed = Button_Fit(*box).first;
    box->resize(box->width() - box_room + box_needed, 22);
    const int button_pad = button->width() - Button_Fit(*button).second;
    button->resize(Button_Fit(*button).first + button_pad, 26);
    label->resize(label->fontMetrics().horizontalAdvance(text), 20);
    window.show();
    EXPECT_TRUE(Cut_Texts(window).empty());
    for (QWidget* w : std::vector<QWidget*>{box, button, label}) {
        w->resize(w->width() - 1, w->height());
        const std::vector<Cut> cuts = Cut_Texts(window);
        ASSERT_EQ(cuts.size(), 1u) << w->objectName().toStdString();
        EXPECT_EQ(cuts[0].where, "W/" + w->objectName().toStdString());
        EXPECT_EQ(cuts[0].needed, cuts[0].room + 1);
        w->resize(w->width() + 1, w->height());
    }
    // Elided on purpose, a longer text holds what fits, "…" and all.
    label->setText(label->fontMetrics().elidedText(text + text, Qt::ElideRight, label->width()));
    EXPECT_TRUE(label->text().endsWith(QChar(0x2026)));
    EXPECT_TRUE(Cut_Texts(window).empty());
    label->setText(text);
    // A wrapped label two lines high in the room of one.
    label->setWordWrap(true);
    label->resize(label->width() * 7 / 10, label->fontMetrics().height());
    const std::vector<Cut> cuts = Cut_Texts(window);
    ASSERT_EQ(cuts.size(), 1u);
    EXPECT_EQ(cuts[0].where, "W/Label (height)");
}

} // namespace
