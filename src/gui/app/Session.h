// The configurator's session: the shared values the windows read and write,
// kept in this one place. The core holds none of them; each core call gets
// them as values built here.
#pragma once

#include "core/app/Startup.h"
#include "core/base/UComon.h"
#include "core/lang/ULanguage.h"

#include <array>
#include <string>
#include <vector>

// Fixed at start (no trailing separator): the program's folder, the
// workspace (the same folder, or the user's data folder when installed) and
// the workspace's folders.
extern std::string App_Dir;
extern std::string Workspace_Dir;
extern std::string Master_Dir;
extern std::string Projects_Dir;
extern std::string Language_Dir;

// The open configuration: open exactly when Project_Dir is not empty.
extern std::string Project_Name;
extern std::string Project_Dir;
extern std::string ParGen_File;
extern std::string CobID_File;

// Settings mirrored in Tessavo.xml.
extern std::string Last_IP_Address;
// The last address used for device 0 and device 1: each update window starts
// from its own device's, so one device's image is not sent to the other by habit.
extern std::array<std::string, 2> Last_Device_IP_Address;
extern int Update_Option;
extern bool Read_Back;
extern std::string Language_Name;
extern bool Internet_Enabled;
extern bool Update_Check_Enabled;
extern bool Jump_Field_Enabled;
extern bool Auto_Size_Enabled;

// Texts fixed at start.
extern std::string Main_Title;
extern std::string SW_Code_Text;
extern std::string SW_Desc_Text;

extern std::string Language_Version;
// Cells of the last copied CobID table row.
extern std::vector<std::string> Copied_Row;

// The numbered texts in use: empty before start-up, 800 slots after it.
extern Text_Table Lang_Table;
// Text n of Lang_Table; "" for a slot that does not exist.
std::string Txt(int n);
// The same with its %1 to %9 filled in (Fill_In).
std::string Txt(int n, std::initializer_list<std::string_view> values);

// The session's values as the core takes them.
Workspace Session_Workspace();
Configuration Session_Configuration();
Settings Session_Settings();

// Makes a configuration the open one (or none, with an empty Project_Dir).
void Take_Configuration(const Configuration& configuration);
// Takes everything start-up fixed, and forgets any copied row.
void Take_Start_State(const Start_State& start);

// Start_Up in app_dir, taken as the session; returns its Language_Error.
std::string Start_Session(const std::string& app_dir);
// Create_Configuration in the session's workspace; on success it is the open one.
int Create_Session_Configuration(const std::string& name);

// Puts every session value back to its state before start-up.
void Reset_Shared_State();
