#include "core/platform/User_Folders.h"

#include "core/platform/Wide_Text.h"

#include <cstdlib>
#include <shlobj.h>
#include <windows.h>

std::string Environment_Value(const char* name) {
    // The wide environment: a value beyond the code page arrives whole.
    const wchar_t* v = _wgetenv(Wide_Text(name).c_str());
    return v ? Utf8_Text(v) : "";
}

std::string Home_Folder() {
    std::string home = Environment_Value("USERPROFILE");
    if (!home.empty())
        return home;
    PWSTR profile = nullptr;
    if (SHGetKnownFolderPath(FOLDERID_Profile, 0, nullptr, &profile) == S_OK)
        home = Utf8_Text(profile);
    CoTaskMemFree(profile);
    return home;
}
