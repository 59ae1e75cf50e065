#include "core/app/Startup.h"

#include "core/app/Settings.h"
#include "core/app/Workspace_Folder.h"
#include "core/base/UComon.h"
#include "core/lang/Lang_File.h"
#include "core/lang/Shipped_Languages.h"
#include "core/lang/ULanguage.h"

namespace {

// A remembered name is reopened only as a folder directly inside PROJECTS.
bool Single_Folder_Name(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos;
}

void Make_Folder(const std::string& path) {
    // One level only; a failure shows up later where the folder is used.
    Make_Folder(path, Folder_Access::Shared);
}

// The user's data folder and what is missing above it, private (0700): it holds
// the user's configurations.
void Make_Folders(const std::string& path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
        Make_Folder(path.substr(0, slash), Folder_Access::Private);
    Make_Folder(path, Folder_Access::Private);
}

} // namespace

Start_State Start_Up(const std::string& app_dir) {
    Start_State s;
    const Workspace program = Make_Workspace(app_dir);
    s.Work = Make_Workspace(program.App_Dir, Workspace_Folder(program.App_Dir));
    if (s.Work.Workspace_Dir != s.Work.App_Dir)
        Make_Folders(s.Work.Workspace_Dir);
    Make_Folder(s.Work.Master_Dir);
    Make_Folder(s.Work.Projects_Dir);
    Make_Folder(s.Work.Language_Dir);
    // The languages that come with the program join the user's own.
    for (const std::string& shipped : Shipped_Language_Dirs(s.Work.App_Dir))
        Provide_Languages(shipped, s.Work.Language_Dir);

    Read_Settings(s.Work, s.Set);

    s.Main_Title = "Quorix - Configurator SW40518QLR - CAN / Optic Fiber ";
    s.SW_Code_Text = SW_Code;
    s.SW_Desc_Text = SW_Desc;

    try {
        Load_Language(s.Work.Language_Dir, s.Set.Language_Name, s.Texts, s.Language_Version);
    } catch (const File_Error& e) {
        s.Language_Error = e.what();
    }

    // The remembered name stays in Project_Name even when its folder is gone,
    // so that it is written back and reopens once the folder returns.
    s.Conf.Project_Name = s.Set.Project_Name;
    const std::string remembered = Path_Join(s.Work.Projects_Dir, s.Conf.Project_Name);
    if (Single_Folder_Name(s.Conf.Project_Name) && Folder_Exists(remembered))
        s.Conf.Project_Dir = remembered;
    Set_Files(s.Conf);
    return s;
}

bool Version_Timer_Wanted(const Settings& settings) {
    return settings.Internet_Enabled && settings.Update_Check_Enabled;
}
