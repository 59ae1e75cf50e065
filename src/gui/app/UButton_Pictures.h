// The pictures of the main window's three picture buttons, drawn by the program.
#pragma once

#include <QIcon>

QIcon Info_Picture(int size);    // Information
QIcon Options_Picture(int size); // software options (a gear)
QIcon Close_Picture(int size);   // end the program
