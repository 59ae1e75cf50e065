#include "gui/app/UStyle.h"

#include "core/base/UComon.h"
#include "gui/app/Button_Keys.h"
#include "gui/app/Focus_Ring.h"
#include "gui/app/Session.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPalette>
#include <QTextDocument>
#include <QWidget>

QColor Window_Colour() {
    return QColor(248, 247, 237);
}

namespace {

QString Family(const QString& wanted) {
    static const QStringList families = QFontDatabase::families();
    if (families.contains(wanted, Qt::CaseInsensitive))
        return wanted;
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

} // namespace

QFont Verdana_Font(int pixel_size, bool bold) {
    // Looked up once: every window asks for these many times.
    static const QString verdana = Family("Verdana");
    QFont f(verdana);
    f.setPixelSize(pixel_size);
    f.setBold(bold);
    return f;
}

// Sized in points, so unlike Verdana_Font its height in pixels follows the screen's DPI.
QFont Tahoma_Font(int point_size, bool bold) {
    static const QString tahoma = Family("Tahoma");
    QFont f(tahoma);
    f.setPointSize(point_size);
    f.setBold(bold);
    return f;
}

void Apply_Window_Style(QWidget* window) {
    QPalette p = window->palette();
    p.setColor(QPalette::Window, Window_Colour());
    window->setPalette(p);
    window->setAutoFillBackground(true);
    window->setFont(Verdana_Font(11));
    // The keyboard works alike in every window.
    Show_Focus_Ring();
    Press_Buttons_With_Enter();
}

QString Hint_Q(const std::string& text) {
    const QString t = To_Q(text);
    if (!Qt::mightBeRichText(t))
        return t;
    // HTML would fold line breaks and runs of spaces into one space; pre-wrap keeps them as typed.
    return "<p style=\"white-space:pre-wrap\">" + t.toHtmlEscaped() + "</p>";
}

void Set_Text_Colour(QWidget* widget, const QColor& colour) {
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, colour);
    widget->setPalette(p);
}

QColor Grey_Text_Colour() {
    return QColor(128, 128, 128);
}

QLabel* Plain_Label(QWidget* parent, const char* object_name) {
    auto* label = new QLabel(parent);
    label->setObjectName(object_name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QString Link_Markup(const std::string& target, const std::string& text) {
    // Both values go in with one arg call: chained calls would take a %20 or %2 inside the target
    // for a place marker.
    return QString("<a href=\"%1\">%2</a>")
        .arg(To_Q(target).toHtmlEscaped(), To_Q(text).toHtmlEscaped());
}

// The panel belongs to parent and the labels to the panel; code and desc may be null. The lower
// label ends at 42 + 18 = 60, so a smaller height cuts it off.
QWidget* Make_Title_Panel(QWidget* parent, int width, int height, QLabel** code, QLabel** desc) {
    auto* panel = new QWidget(parent);
    panel->setObjectName("P_Title");
    panel->setGeometry(0, 0, width, height);
    QLabel* c = Plain_Label(panel, "L_SW_Code");
    c->setFont(Verdana_Font(24, true));
    Set_Text_Colour(c, Grey_Text_Colour());
    c->setGeometry(16, 6, width - 32, 32);
    // Copied now: a panel made before the session has started stays without these texts.
    c->setText(To_Q(SW_Code_Text));
    QLabel* d = Plain_Label(panel, "L_SW_Desc");
    d->setFont(Verdana_Font(11, true));
    Set_Text_Colour(d, Grey_Text_Colour());
    d->setGeometry(16, 42, width - 32, 18);
    if (code)
        *code = c;
    if (desc)
        *desc = d;
    return panel;
}
