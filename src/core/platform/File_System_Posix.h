// Shared by the POSIX files of this folder: a stat as File_Info.
#pragma once

#include "core/platform/File_System.h"

#include <sys/stat.h>

File_Info Info_Of(const struct stat& st);
