// The inputs every core function is given (the folders, the open
// configuration, the settings) and the small routines every unit uses. The
// core keeps no state of its own: whoever calls it owns these values.
#pragma once

// The file routines every unit uses (File_Error, Path_Join, the whole-or-nothing
// write) belong to the platform; they come with this header.
#include "core/platform/File_Read.h"
#include "core/platform/File_System.h"
#include "core/platform/File_Write.h"

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Fixed texts of the program.
inline constexpr char SW_Code[] = "SW40518QLR";
inline constexpr char SW_Desc[] = "CAN / Optic Fiber - Repeater - Extender bus line";
inline constexpr char SW_Name[] = "SW40518QLR";
inline constexpr char Program_Version[] = "1.001";
inline constexpr char HW_Code[] = "HD40518QLR";
inline constexpr char Manual_Code[] = "MN40518QLR";

// Fixed at start (no trailing separator): the program's folder, the
// workspace (the same folder, or the user's data folder when installed) and
// the workspace's folders.
struct Workspace {
    std::string App_Dir;
    std::string Workspace_Dir;
    std::string Master_Dir;
    std::string Projects_Dir;
    std::string Language_Dir;
};

// The folders of a workspace in workspace_dir for the program in app_dir
// (trailing separators dropped from both); creates nothing.
Workspace Make_Workspace(const std::string& app_dir, const std::string& workspace_dir);
// The same with the program's folder as the workspace.
Workspace Make_Workspace(const std::string& app_dir);

// The open configuration: open exactly when Project_Dir is not empty.
struct Configuration {
    std::string Project_Name;
    std::string Project_Dir;
    std::string ParGen_File;
    std::string CobID_File;
};

// The settings mirrored in Tessavo.xml, with their first-start values.
struct Settings {
    std::string Project_Name; // the configuration open at the last exit
    std::string Last_IP_Address = "192.168.2.205";
    // The last address used for device 0 and device 1: each update window starts
    // from its own device's, so one device's image is not sent to the other by
    // habit. Empty until an update reaches that device: the window then offers
    // the address the configuration gives the device.
    std::array<std::string, 2> Last_Device_IP_Address;
    int Update_Option = 0;
    bool Read_Back = false;
    std::string Language_Name = "English";
    bool Internet_Enabled = false;
    bool Update_Check_Enabled = false;
    bool Jump_Field_Enabled = false;
    bool Auto_Size_Enabled = false;
};

// Sets ParGen_File and CobID_File from Project_Dir.
void Set_Files(Configuration& configuration);

// The one conversion of a text to a signed 32-bit integer: leading spaces, an
// optional sign, decimal or hexadecimal ("0x", "0X", "$", "x", "X"), nothing after.
// Hex is a 32-bit two's-complement pattern; decimal must fit in int32.
int32_t Text_To_Int(std::string_view text, int32_t fallback);
// The same; these two only forward, so texts held either way need no copy.
int32_t Text_To_Int(const std::string& text, int32_t fallback);
int32_t Text_To_Int(const char* text, int32_t fallback);
// The number a field holds in any of those notations, or nullopt when it is
// blank or not a number at all (no fallback stands in for it).
std::optional<int64_t> Field_Number(std::string_view text);

// Blanks and control characters (codes 32 and below) off both ends: the one
// trimming rule wherever a text is compared trimmed or tested for blankness.
std::string_view Trim(std::string_view s);
// The same; these two only forward (a std::string comes back as a copy).
std::string Trim(const std::string& s);
std::string_view Trim(const char* s);

bool File_Exists(const std::string& path);   // a regular file (or a link to one)
bool Folder_Exists(const std::string& path); // a folder (or a link to one)
// Nothing at all has that name, not even a link to nothing: the one test of
// a project file that is "missing". Anything else there (a dangling link, a
// pipe, a folder, a file that cannot be looked at) is read, and its reader
// says why it cannot be.
bool File_Absent(const std::string& path);

// Reads a whole file; throws File_Error when it cannot be opened or read.
std::string Read_Whole_File(const std::string& path);
