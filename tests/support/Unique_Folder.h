// A new folder of the test programs' own under base, with a name no other has,
// made the same way on every system.
#pragma once

#include "core/platform/File_System.h"

#include <random>
#include <string>

// The new folder's path; "" when none could be made.
inline std::string Make_Unique_Folder(const std::string& base, const std::string& prefix) {
    std::random_device source;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string path = Path_Join(base, prefix + std::to_string(source()));
        if (Make_Folder(path, Folder_Access::Private))
            return path;
    }
    return "";
}
