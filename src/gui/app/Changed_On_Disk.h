// Before a window writes back what its showing read: whether the files are
// still as it read them, and if one is not, what the user wants done.
#pragma once

#include "core/base/File_Stamp.h"

#include <initializer_list>
#include <string>

// The texts of the question, shared by the windows that write a file.
inline constexpr int Txt_Changed_On_Disk = 467, Txt_Reload = 468, Txt_Overwrite = 469,
                     Txt_Go_Back = 470;

struct Stamped_File {
    const std::string& Path;
    const File_Stamp& Stamp; // what the showing read
};

enum class Write_Choice { Write, Reload, Back };

// Write when every file is as stamped; otherwise the question about the first
// that changed: reload it, overwrite it, or go back.
Write_Choice Ask_Before_Writing(std::initializer_list<Stamped_File> files);
