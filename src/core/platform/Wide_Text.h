// Paths and texts of the core (UTF-8) as the Windows API takes them (UTF-16),
// and back: converted here, at the edge, so that any name works. Windows only.
#pragma once

#include <string>
#include <string_view>

std::wstring Wide_Text(std::string_view utf8);
std::string Utf8_Text(std::wstring_view wide);
