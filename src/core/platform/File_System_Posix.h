// Shared by the POSIX files of this folder.
#pragma once

#include "core/platform/File_System.h"

#include <sys/stat.h>
#include <system_error>

// A stat as File_Info.
File_Info Info_Of(const struct stat& st);
// errno as the reason of a failed call.
std::error_code Last_Error();
