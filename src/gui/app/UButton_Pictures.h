// The pictures of the main window's three picture buttons and the program's
// own: PNG files of src/gui/resources (drawn by scripts/make_pictures),
// compiled in as resources.
#pragma once

#include <QIcon>
#include <QPixmap>

inline constexpr int Button_Picture_Shown = 40;
// Stored at twice the pixels shown, so they stay sharp on dense screens.
inline constexpr int Button_Picture_Pixels = 2 * Button_Picture_Shown;
inline constexpr int Tessavo_Picture_Size = 96;

QIcon Info_Picture();    // Information
QIcon Options_Picture(); // software options (a gear)
QIcon Close_Picture();   // end the program

// Two repeaters joined by a fibre, Tessavo_Picture_Size pixels square: the
// About window's picture and the program's icon.
QPixmap Tessavo_Picture();
