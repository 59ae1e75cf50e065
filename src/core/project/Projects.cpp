#include "core/project/Projects.h"

#include "core/base/UComon.h"

#include "core/platform/File_System.h"
#include "core/platform/Local_Time.h"

#include <algorithm>
#include <cstdio>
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
    std::filesystem::create_directories(Native_Path(Path_Join(dir, "bin")), ignored);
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

std::vector<Listed_Configuration> Configurations_By_Change(const std::string& projects_dir) {
    std::vector<Listed_Configuration> listed;
    for (std::string& name : Load_Existing_Configuration(projects_dir)) {
        const std::string folder = Path_Join(projects_dir, name);
        File_Info info;
        int64_t changed = File_Status(folder, info) ? 0 : info.Modified;
        for (const std::string& entry : Folder_Names(folder))
            if (!File_Status(Path_Join(folder, entry), info))
                changed = std::max(changed, info.Modified);
        listed.push_back({std::move(name), changed});
    }
    std::stable_sort(listed.begin(), listed.end(),
                     [](const Listed_Configuration& a, const Listed_Configuration& b) {
                         return a.Changed > b.Changed;
                     });
    return listed;
}

bool Name_Holds(const std::string& name, const std::string& filter) {
    return Upper_A_To_Z(name).find(Upper_A_To_Z(Trim(filter))) != std::string::npos;
}

std::string Change_Date_Text(int64_t changed) {
    if (changed <= 0)
        return {};
    const std::tm t = Local_Time(static_cast<std::time_t>(changed / 1000000000));
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min);
    return text;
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
