// Start-up of the configurator, without windows.
#pragma once

#include <string>

// Fixes the workspace (Workspace_Folder of app_dir, created when it is the
// user's data folder) and creates its folders (one level each, failures
// ignored), reads the settings, fixes the program's texts, loads the
// language and reopens the last configuration when its folder still exists;
// ends with Set_Files and an empty Copied_Row. The text table is created empty
// first. A language file that cannot be read leaves the English defaults
// and "NO VER."; its error text is returned (empty when all went well).
std::string Start_Up(const std::string& app_dir);

// The version-check timer runs exactly when both flags are on.
bool Version_Timer_Wanted();
