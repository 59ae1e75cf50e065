// Cells as tab-separated text, the form spreadsheets put on the clipboard:
// one line per row, a tab between cells. A cell holding a tab or a line end,
// or starting with a quote, is quoted with doubled quotes inside.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

using Tab_Cells = std::vector<std::vector<std::string>>;

// More than this is refused before reading: a full table is a few hundred KiB.
inline constexpr size_t Max_Tab_Text_Bytes = 4u << 20;

// Each row a line ending in "\n".
std::string Write_Tab_Text(const Tab_Cells& rows);

// Lines end in LF, CRLF or CR; a last line end adds no row; "" gives no rows.
// A quote that is not closed before a tab or line end is taken as text, so
// every input reads.
Tab_Cells Read_Tab_Text(std::string_view text);
