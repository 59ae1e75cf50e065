#include "core/project/Projects.h"

#include "core/base/UComon.h"

#include <filesystem>

bool Leaves_Projects_Folder(const std::string& name) {
    return name == "." || name == ".." || name.find('/') != std::string::npos ||
           name.find('\\') != std::string::npos || name.find('\0') != std::string::npos;
}

std::string Upper_A_To_Z(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

int Create_Configuration(const Workspace& workspace, const std::string& name,
                         Configuration& configuration) {
    if (name.empty())
        return Txt_Name_Empty;
    // Without a projects folder the name would land in the working folder.
    if (Leaves_Projects_Folder(name) || workspace.Projects_Dir.empty())
        return Txt_Not_Creatable;
    const std::string dir = Path_Join(workspace.Projects_Dir, name);
    if (Folder_Exists(dir))
        return Txt_Folder_Exists;
    if (!Make_Folder(dir, Folder_Access::Shared))
        return Txt_Not_Creatable;
    // Without bin only the image build fails later, and it says so itself.
    std::error_code ignored;
    std::filesystem::create_directories(Path_Join(dir, "bin"), ignored);
    configuration = Open_Configuration(workspace, name);
    return 0;
}

std::vector<std::string> Load_Existing_Configuration(const std::string& projects_dir) {
    std::vector<std::string> names;
    for (const std::string& name : Folder_Names(projects_dir)) {
        // A leading dot marks a hidden entry.
        if (name.empty() || name[0] == '.')
            continue;
        // Links are followed, so a link to a folder is listed like one.
        if (Folder_Exists(Path_Join(projects_dir, name)))
            names.push_back(name);
    }
    return names;
}

int Search_Open_Conf(const std::vector<std::string>& SL, const std::string& snc) {
    const std::string wanted = Upper_A_To_Z(snc);
    for (size_t i = 0; i < SL.size(); ++i)
        if (Upper_A_To_Z(SL[i]) == wanted)
            return static_cast<int>(i);
    return -1;
}

std::string Current_Configuration_Name(const Workspace& workspace,
                                       const Configuration& configuration) {
    const std::string prefix = Path_Join(workspace.Projects_Dir, "");
    const std::string& dir = configuration.Project_Dir;
    if (dir.size() <= prefix.size() || dir.compare(0, prefix.size(), prefix) != 0)
        return "";
    return dir.substr(prefix.size());
}

Configuration Open_Configuration(const Workspace& workspace, const std::string& Name_Conf) {
    Configuration c;
    c.Project_Name = Name_Conf;
    if (!Name_Conf.empty())
        c.Project_Dir = Path_Join(workspace.Projects_Dir, Name_Conf);
    Set_Files(c);
    return c;
}
