// The drawings of the main window's three picture buttons and of the program's
// own picture. Only scripts/make_pictures runs them, to write the PNG files the
// windows show (src/gui/resources); the test of the buttons draws them again to
// check that those files are up to date.
#pragma once

#include <QImage>

enum class Button_Picture { Info, Options, Close };

// Premultiplied ARGB, pixels x pixels.
QImage Draw_Button_Picture(Button_Picture which, int pixels);

// Two repeaters joined by a fibre, size x size pixels.
QImage Draw_Tessavo_Picture(int size);
