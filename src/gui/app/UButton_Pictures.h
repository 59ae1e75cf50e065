// The pictures of the main window's three picture buttons (40 x 40, drawn by
// the program when it was built: Button_Drawings.h), and the program's own.
#pragma once

#include <QIcon>
#include <QPixmap>

QIcon Info_Picture();    // Information
QIcon Options_Picture(); // software options (a gear)
QIcon Close_Picture();   // end the program

// Two repeaters joined by a fibre: the About window's picture and the program's icon,
// size x size pixels.
QPixmap Tessavo_Picture(int size);
