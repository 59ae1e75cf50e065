// The languages that come with the program, and how they reach the user's
// LANGUAGE folder, the one folder the options window lists.
#pragma once

#include <string>
#include <vector>

// The folders the package may hold its languages in: LANGUAGE beside the
// program (a copy unpacked or built, the Windows installer) and
// share/tessavo/LANGUAGE beside the program's bin folder (the .deb's
// /usr/share/tessavo/LANGUAGE).
std::vector<std::string> Shipped_Language_Dirs(const std::string& app_dir);

// Copies each language file (.lng) and flag (.bmp) of shipped_dir that
// language_dir lacks, each whole or not at all. A name language_dir already
// has, even as a link, is left alone: a translator's own edit is never
// replaced. A file that cannot be read or written is skipped; the language is
// then only missing from the list. Returns the names copied.
std::vector<std::string> Provide_Languages(const std::string& shipped_dir,
                                           const std::string& language_dir);
