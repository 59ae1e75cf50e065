#include "core/platform/Folder_Probe.h"

#include "core/platform/Wide_Text.h"

#include <windows.h>

bool Can_Create_Files_In(const std::string& folder) {
    // The system picks a free name and creates the file there.
    wchar_t probe[MAX_PATH];
    if (GetTempFileNameW(Wide_Text(folder).c_str(), L"tsv", 0, probe) == 0)
        return false;
    DeleteFileW(probe);
    return true;
}
