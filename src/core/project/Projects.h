// Configuration folders under PROJECTS.
#pragma once

#include <string>
#include <vector>

// Error texts of Create_Configuration.
inline constexpr int Txt_Not_Creatable = 105; // also a name that would leave PROJECTS
inline constexpr int Txt_Folder_Exists = 106;
inline constexpr int Txt_Name_Empty = 107;

// Creates Projects_Dir/name with its bin folder and opens it (Project_Name,
// Project_Dir, Set_Files). Returns 0, or the number of the error text:
// Txt_Name_Empty, Txt_Folder_Exists, Txt_Not_Creatable (also a name that would
// leave PROJECTS: one holding "/" or "\", or "." or "..").
int Create_Configuration(const std::string& name);

// Names of the folders of projects_dir in listing order, without files,
// hidden folders, "." and "..".
std::vector<std::string> Load_Existing_Configuration(const std::string& projects_dir);

// Index of the first entry equal to snc, letters a-z compared without case; -1.
int Search_Open_Conf(const std::vector<std::string>& SL, const std::string& snc);

// Name of the open configuration: Project_Dir after Projects_Dir and the separator.
std::string Current_Configuration_Name();

// Opening after the open dialog's OK: Project_Name := name, Project_Dir from
// it (empty name: none open), Set_Files. Does not check the folder.
void Open_Configuration(const std::string& Name_Conf);
