// Shared by the verbs that read compiled images back (route, replay, diff).
#pragma once

#include "core/twin/Image_Route.h"

#include <optional>
#include <string>

// An image as dump would accept it, or nullopt after saying why on stderr.
// Throws File_Error when the file cannot be read.
// The bytes read go to raw when it is given.
std::optional<Decoded_Image> Load_Sound_Image(const char* verb, const std::string& path,
                                              Device_Image* raw = nullptr);
// One stderr line per original listed more than once.
void Print_Duplicates(const char* verb, const std::string& path, const Image_Route& route);
