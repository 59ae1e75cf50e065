// Look shared by every window: background, fonts, the title panel, text conversion.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <string>

class QLabel;
class QWidget;

inline QString To_Q(const std::string& s) {
    return QString::fromStdString(s);
}
inline std::string From_Q(const QString& s) {
    return s.toStdString();
}

// RGB 248, 247, 237: the background of every window.
QColor Window_Colour();

// Verdana (or Tahoma) when installed, else the system's sans-serif, at a pixel size.
QFont Verdana_Font(int pixel_size, bool bold = false);
QFont Tahoma_Font(int point_size, bool bold = false);

// Background colour and default font on a top-level window; the focus ring
// and Enter on buttons (Focus_Ring.h, Button_Keys.h) for the whole program.
void Apply_Window_Style(QWidget* window);

// A hint (tooltip) shown as typed: a text Qt would take for markup is escaped.
QString Hint_Q(const std::string& text);

// The colour a widget draws its text (or a plain frame its line) in, in every
// state. A palette, not a style sheet: a style sheet gives the widget a style
// of its own to set up, which the main window's first showing paid for.
void Set_Text_Colour(QWidget* widget, const QColor& colour);

// Text of the titles and step labels: RGB 128, 128, 128.
QColor Grey_Text_Colour();

// A label whose text is shown as typed (never read as markup).
QLabel* Plain_Label(QWidget* parent, const char* object_name);

// The markup of one link for a link label: target and visible text are
// HTML-escaped, so an outside text shows as typed.
QString Link_Markup(const std::string& target, const std::string& text);

// The title panel across the top of a dialog: `height` high, with L_SW_Code
// (large grey, SW_Code_Text) and L_SW_Desc below it. Returns the panel; the
// two labels are found by their object names.
QWidget* Make_Title_Panel(QWidget* parent, int width, int height, QLabel** code, QLabel** desc);
