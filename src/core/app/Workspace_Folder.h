// Where the configurator keeps MASTER, PROJECTS, LANGUAGE and Tessavo.xml.
#pragma once

#include <string>

struct Workspace_Env {
    std::string Xdg_Data_Home;   // $XDG_DATA_HOME; used only when absolute
    std::string Home;            // the user's home folder
    std::string Installed_Under; // one more folder that counts as installed (tests)
};

// Run from a folder of the user's own (a build folder, an unpacked copy) the
// workspace is the program folder itself. Installed under /usr or /opt (or
// env.Installed_Under), where the user cannot write, it is
// $XDG_DATA_HOME/Tessavo, by default $HOME/.local/share/Tessavo; without any
// home it stays the program folder.
std::string Workspace_Folder(const std::string& program_dir, const Workspace_Env& env);

struct Windows_Workspace_Env {
    std::string Local_App_Data;       // %LOCALAPPDATA%; used only when absolute
    bool Program_Dir_Writable = true; // whether this user may create files there
};

// On Windows, installed under Program Files or run from any other folder this
// user may not write in, it is %LOCALAPPDATA%\Tessavo; otherwise (a portable
// copy, a per-user installation) the program folder; without a usable
// %LOCALAPPDATA% it stays the program folder.
std::string Workspace_Folder(const std::string& program_dir, const Windows_Workspace_Env& env);

// The same with this process's environment and this system's rule: on Linux
// XDG_DATA_HOME, HOME (else the password database) and
// TESSAVO_INSTALLED_UNDER; on Windows LOCALAPPDATA and a probe of the folder.
std::string Workspace_Folder(const std::string& program_dir);
