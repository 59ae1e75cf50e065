// Configuration folders under PROJECTS.
#pragma once

#include "core/base/UComon.h"

#include <cstdint>
#include <string>
#include <vector>

// Error texts of Create_Configuration.
inline constexpr int Txt_Not_Creatable = 105; // also a name that would leave PROJECTS
inline constexpr int Txt_Folder_Exists = 106;
inline constexpr int Txt_Name_Empty = 107;

// A name that would reach outside PROJECTS or be cut short by the system.
bool Leaves_Projects_Folder(const std::string& name);

// The name with letters a-z made capitals: two names of one key are one
// folder where letter case does not count (Windows).
std::string Upper_A_To_Z(std::string s);

// Creates Projects_Dir/name with its bin folder and puts it in configuration
// (Open_Configuration); on an error configuration is left as it was.
// Returns 0, or the number of the error text:
// Txt_Name_Empty, Txt_Folder_Exists, Txt_Not_Creatable (also a name that would
// leave PROJECTS: one holding "/" or "\", or "." or "..").
int Create_Configuration(const Workspace& workspace, const std::string& name,
                         Configuration& configuration);

// Names of the folders of projects_dir in listing order, without files,
// hidden folders, "." and "..".
std::vector<std::string> Load_Existing_Configuration(const std::string& projects_dir);

// A configuration as the open dialog lists it: its name and its last change
// (nanoseconds since 1970, 0 when unknown), the newest of the folder and of
// the entries directly in it, where its files are.
struct Listed_Configuration {
    std::string Name;
    int64_t Changed = 0;
};
// Load_Existing_Configuration's folders, the newest change first (ties in listing order).
std::vector<Listed_Configuration> Configurations_By_Change(const std::string& projects_dir);
// True when name holds filter, letters a-z compared without case; a blank filter
// is held by every name.
bool Name_Holds(const std::string& name, const std::string& filter);
// The local "YYYY-MM-DD HH:MM" of a change; "" when it is unknown (0).
std::string Change_Date_Text(int64_t changed);

// Index of the first entry equal to snc, letters a-z compared without case; -1.
int Search_Open_Conf(const std::vector<std::string>& SL, const std::string& snc);

// Name of the open configuration: Project_Dir after Projects_Dir and the separator.
std::string Current_Configuration_Name(const Workspace& workspace,
                                       const Configuration& configuration);

// The configuration the open dialog's OK opens: Project_Name := name,
// Project_Dir from it (empty name: none open), Set_Files. Does not check the folder.
Configuration Open_Configuration(const Workspace& workspace, const std::string& Name_Conf);
