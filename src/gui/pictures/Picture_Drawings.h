// The drawings of the main window's three picture buttons, of the program's
// own picture and of the shipped languages' flags. Only scripts/make_pictures
// runs them, to write the files the windows show (src/gui/resources,
// languages/); the tests of the pictures draw them again to check that those
// files are up to date.
#pragma once

#include <QImage>

enum class Button_Picture { Info, Options, Close };

// Premultiplied ARGB, pixels x pixels.
QImage Draw_Button_Picture(Button_Picture which, int pixels);

// Two repeaters joined by a fibre, size x size pixels.
QImage Draw_Tessavo_Picture(int size);

enum class Language_Flag { Italiano, Deutsch };

// The flag on the options window's language page: size x size pixels, opaque,
// the flag across the middle on the window's colour, which the page takes for
// transparent (the colour of the bottom-left pixel).
QImage Draw_Language_Flag(Language_Flag which, int size);
