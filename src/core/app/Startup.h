// Start-up of the configurator, without windows.
#pragma once

#include "core/base/UComon.h"
#include "core/lang/ULanguage.h"

#include <string>

// Everything start-up fixes: the caller keeps it as its session.
struct Start_State {
    Workspace Work;
    Settings Set;
    Configuration Conf;
    Text_Table Texts;
    std::string Language_Version;
    std::string Main_Title;
    std::string SW_Code_Text;
    std::string SW_Desc_Text;
    std::string Language_Error; // why the language file was not read; "" when it was
};

// Fixes the workspace (Workspace_Folder of app_dir, created when it is the
// user's data folder) and creates its folders (one level each, failures
// ignored), copies the shipped languages that its LANGUAGE lacks
// (Provide_Languages), reads the settings, fixes the program's texts, loads the
// language and reopens the last configuration when its folder still exists
// (its files set from the folder). A language file that cannot be read leaves
// the English defaults and "NO VER." and its error text in Language_Error.
Start_State Start_Up(const std::string& app_dir);

// The version-check timer runs exactly when both flags are on.
bool Version_Timer_Wanted(const Settings& settings);
