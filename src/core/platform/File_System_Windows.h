// Shared by the Windows files of this folder.
#pragma once

#include "core/platform/File_System.h"

#include <system_error>
#include <windows.h>

// GetLastError as the reason of a failed call: errno's words for the usual ones.
std::error_code Last_Error();
// What an open handle is.
std::error_code Handle_Info(HANDLE handle, File_Info& info);
// Opens path to look at it, a folder too; links followed unless follow_links is false.
HANDLE Open_To_Look(const std::string& path, bool follow_links);
