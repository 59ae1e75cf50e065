// Language files (.lng): reading, loading over the defaults, the list of
// languages offered and their flag pictures.
#pragma once

#include "core/lang/ULanguage.h"

#include <cstddef>
#include <string>
#include <vector>

// A full language file is tens of KiB: a larger one is refused unread.
inline constexpr size_t Lang_File_Limit = 4 * 1024 * 1024;

// Applies the text lines of one file to the slots the table has, and its first
// version line to version. Throws File_Error when the file cannot be read, is not
// a regular file or holds more than Lang_File_Limit bytes (the table is then
// untouched). Returns whether the file has a version line.
bool Read_Lang_File(const std::string& path, Text_Table& table, std::string& version);

// Default texts, "NO VER.", then the file of language_name in language_dir (or
// English.lng, language_name falling back to "English"). A file that exists
// but cannot be read leaves the defaults and "NO VER." and throws File_Error.
void Load_Language(const std::string& language_dir, std::string& language_name, Text_Table& table,
                   std::string& version);

// The language file names of a folder, sorted by name without regard to case.
std::vector<std::string> Language_List(const std::string& language_dir);
// The languages the options window offers: the list above, with English.lng
// added in its place when the folder has no English language file.
std::vector<std::string> Offered_Languages(const std::string& language_dir);
// Sorts language file names as the list above is sorted.
void Sort_Language_Names(std::vector<std::string>& names);

// File name less its last four characters.
std::string Language_Of(const std::string& file_name);

// The picture for a language: <name>.bmp, else DefaultFlag.bmp, else "".
std::string Flag_Picture(const std::string& language_dir, const std::string& language);
