// The pictures of the main window's three picture buttons, drawn by the program.
#pragma once

#include <QIcon>
#include <QPixmap>

QIcon Info_Picture(int size);    // Information
QIcon Options_Picture(int size); // software options (a gear)
QIcon Close_Picture(int size);   // end the program

// Two repeaters joined by a fibre: the About window's picture and the program's icon,
// size x size pixels.
QPixmap Tessavo_Picture(int size);
