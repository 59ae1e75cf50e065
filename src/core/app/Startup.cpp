#include "core/app/Startup.h"

#include "core/app/Settings.h"
#include "core/app/Workspace_Folder.h"
#include "core/base/UComon.h"
#include "core/lang/Lang_File.h"
#include "core/lang/ULanguage.h"

#include <sys/stat.h>

namespace {

// A remembered name is reopened only as a folder directly inside PROJECTS.
bool Single_Folder_Name(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos;
}

void Make_Folder(const std::string& path) {
    // One level only; a failure shows up later where the folder is used.
    mkdir(path.c_str(), 0777);
}

// The user's data folder and what is missing above it, private (0700): it holds
// the user's configurations.
void Make_Folders(const std::string& path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0700);
    mkdir(path.c_str(), 0700);
}

} // namespace

std::string Start_Up(const std::string& app_dir) {
    Lang_Table.clear();
    Lang_Count = 0;

    App_Dir = app_dir;
    while (App_Dir.size() > 1 && App_Dir.back() == '/')
        App_Dir.pop_back();
    Workspace_Dir = Workspace_Folder(App_Dir);
    if (Workspace_Dir != App_Dir)
        Make_Folders(Workspace_Dir);
    Master_Dir = Path_Join(Workspace_Dir, "MASTER");
    Make_Folder(Master_Dir);
    Projects_Dir = Path_Join(Workspace_Dir, "PROJECTS");
    Make_Folder(Projects_Dir);
    Language_Dir = Path_Join(Workspace_Dir, "LANGUAGE");
    Make_Folder(Language_Dir);

    Project_Name.clear();
    Read_Settings();

    Main_Title = "Quorix - Configurator SW40518QLR - CAN / Optic Fiber ";
    SW_Code_Text = SW_Code;
    SW_Desc_Text = SW_Desc;

    std::string language_error;
    try {
        Load_Language();
    } catch (const File_Error& e) {
        language_error = e.what();
    }

    // The remembered name stays in Project_Name even when its folder is gone,
    // so that it is written back and reopens once the folder returns.
    const std::string remembered = Path_Join(Projects_Dir, Project_Name);
    if (Single_Folder_Name(Project_Name) && Folder_Exists(remembered))
        Project_Dir = remembered;
    else
        Project_Dir.clear();

    Set_Files();
    Copied_Row.clear();
    return language_error;
}

bool Version_Timer_Wanted() {
    return Internet_Enabled && Update_Check_Enabled;
}
