// A clearly visible ring around the control that has the keyboard focus, the
// same in every window and on every platform style, so that a keyboard user
// sees where the next key goes.
#pragma once

#include <QColor>

// Starts the ring for the whole program; later calls do nothing.
void Show_Focus_Ring();

// RGB 0, 90, 180: dark blue, clear on the windows' background and on white.
QColor Focus_Ring_Colour();
// Width of the ring in pixels, drawn just outside the control.
constexpr int Focus_Ring_Width = 2;
