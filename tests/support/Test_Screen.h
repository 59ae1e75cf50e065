// The screen a window test program runs on, given as --screen=WIDTHxHEIGHT@PERCENT
// (physical pixels and the scale the user set, e.g. 1920x1080@150): the
// offscreen platform then has one screen of that size whose logical DPI is
// 96 x PERCENT / 100, so Qt scales by that much, as on the user's desktop.
#pragma once

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

#include <optional>

struct Test_Screen {
    int Width = 0;
    int Height = 0;
    int Percent = 100;

    // The screen in the units the windows are laid out in.
    int Logical_Width() const { return Width * 100 / Percent; }
    int Logical_Height() const { return Height * 100 / Percent; }
    QByteArray Offscreen_Configuration() const {
        return QString(R"({"screens":[{"name":"screen","x":0,"y":0,"width":%1,"height":%2,)"
                       R"("logicalDpi":%3}]})")
            .arg(Width)
            .arg(Height)
            .arg(96 * Percent / 100)
            .toUtf8();
    }
};

// "1920x1080@150" -> the screen; anything else -> none.
inline std::optional<Test_Screen> Parse_Test_Screen(const QString& text) {
    static const QRegularExpression form(R"(^(\d{3,5})x(\d{3,5})@(\d{2,3})$)");
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return Test_Screen{m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()};
}

// Name of the variable through which the program tells its tests the screen.
inline constexpr char Test_Screen_Variable[] = "TESSAVO_TEST_SCREEN";
