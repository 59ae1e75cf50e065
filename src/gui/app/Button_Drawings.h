// The drawings of the main window's three picture buttons. They are drawn
// once, when the program is built (make_button_pictures), and the main window
// shows the stored pixels: drawing them anew would be a good part of the
// program's start.
#pragma once

#include <QImage>

#include <cstdint>

enum class Button_Picture { Info, Options, Close };
inline constexpr int Button_Picture_Count = 3;
inline constexpr int Button_Picture_Shown = 40;
// Stored at twice the pixels shown, so they stay sharp on dense screens.
inline constexpr int Button_Picture_Pixels = 2 * Button_Picture_Shown;

// Premultiplied ARGB, pixels x pixels.
QImage Draw_Button_Picture(Button_Picture which, int pixels);

// The stored drawing: Button_Picture_Pixels rows of as many premultiplied ARGB
// values (what make_button_pictures wrote when the program was built).
const uint32_t* Stored_Button_Picture(Button_Picture which);
