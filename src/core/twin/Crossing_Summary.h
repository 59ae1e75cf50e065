// One line on what a compiled image lets cross: for the status line shown
// between building the images and sending one.
#pragma once

#include "core/image/Image_Decode.h"
#include "core/lang/ULanguage.h"

#include <cstddef>
#include <string>

// The filter mode, the identifiers that cross (positive) or are dropped
// (negative) as candump writes them, at most max_listed of them and then how
// many more, and the checksum. Each original counts once, as the device sees
// it: the first entry wins. In the words of the main window's texts 40 to 47.
std::string Crossing_Summary(const Decoded_Image& image, size_t max_listed,
                             const Text_Table& texts);
