#include "support/File_Time.h"

#include "core/platform/Wide_Text.h"

#include <windows.h>

bool Set_Changed_Hours_Ago(const std::string& path, int hours) {
    // FILE_FLAG_BACKUP_SEMANTICS: a folder opens too.
    const HANDLE h = CreateFileW(Wide_Text(path).c_str(), FILE_WRITE_ATTRIBUTES,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER t;
    t.LowPart = now.dwLowDateTime;
    t.HighPart = now.dwHighDateTime;
    t.QuadPart -= static_cast<ULONGLONG>(hours) * 3600ULL * 10000000ULL; // 100 ns steps
    FILETIME changed{t.LowPart, t.HighPart};
    const bool set = SetFileTime(h, nullptr, nullptr, &changed) != 0;
    CloseHandle(h);
    return set;
}
