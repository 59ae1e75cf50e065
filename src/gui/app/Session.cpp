/*
 * Holds the session as plain globals, with no locking of its own. Start_Session runs the core's
 * start-up and copies its result in; the Session_ functions go the other way and build fresh
 * values from the globals for a core call. Those values are copies, so a change to one reaches the
 * globals only through a Take_ function or a direct assignment. A new setting needs a line in both
 * Session_Settings and Take_Start_State, or it is lost in one direction.
 */
#include "gui/app/Session.h"

#include "core/project/Projects.h"

std::string App_Dir;
std::string Workspace_Dir;
std::string Master_Dir;
std::string Projects_Dir;
std::string Language_Dir;
std::string Project_Name;
std::string Project_Dir;
std::string ParGen_File;
std::string CobID_File;
std::string Last_IP_Address;
std::array<std::string, 2> Last_Device_IP_Address;
int Update_Option = 0;
bool Read_Back = false;
std::string Language_Name;
bool Internet_Enabled = false;
bool Update_Check_Enabled = false;
bool Jump_Field_Enabled = false;
bool Auto_Size_Enabled = false;
std::string Main_Title;
std::string SW_Code_Text;
std::string SW_Desc_Text;
std::string Language_Version;
std::vector<std::string> Copied_Row;
Text_Table Lang_Table;

std::string Txt(int n) {
    return Lang_Table.Txt(n);
}

std::string Txt(int n, std::initializer_list<std::string_view> values) {
    return Lang_Table.Txt(n, values);
}

Workspace Session_Workspace() {
    // Filled by position: all five are strings, so a swapped pair would still compile and send
    // files to the wrong folder.
    return {App_Dir, Workspace_Dir, Master_Dir, Projects_Dir, Language_Dir};
}

Configuration Session_Configuration() {
    return {Project_Name, Project_Dir, ParGen_File, CobID_File};
}

Settings Session_Settings() {
    Settings s;
    // The name comes from the open configuration, so the settings built here follow whatever
    // Take_Configuration last took.
    s.Project_Name = Project_Name;
    s.Last_IP_Address = Last_IP_Address;
    s.Last_Device_IP_Address = Last_Device_IP_Address;
    s.Update_Option = Update_Option;
    s.Read_Back = Read_Back;
    s.Language_Name = Language_Name;
    s.Internet_Enabled = Internet_Enabled;
    s.Update_Check_Enabled = Update_Check_Enabled;
    s.Jump_Field_Enabled = Jump_Field_Enabled;
    s.Auto_Size_Enabled = Auto_Size_Enabled;
    return s;
}

void Take_Configuration(const Configuration& configuration) {
    Project_Name = configuration.Project_Name;
    Project_Dir = configuration.Project_Dir;
    ParGen_File = configuration.ParGen_File;
    CobID_File = configuration.CobID_File;
}

void Take_Start_State(const Start_State& start) {
    App_Dir = start.Work.App_Dir;
    Workspace_Dir = start.Work.Workspace_Dir;
    Master_Dir = start.Work.Master_Dir;
    Projects_Dir = start.Work.Projects_Dir;
    Language_Dir = start.Work.Language_Dir;
    Last_IP_Address = start.Set.Last_IP_Address;
    Last_Device_IP_Address = start.Set.Last_Device_IP_Address;
    Update_Option = start.Set.Update_Option;
    Read_Back = start.Set.Read_Back;
    Language_Name = start.Set.Language_Name;
    Internet_Enabled = start.Set.Internet_Enabled;
    Update_Check_Enabled = start.Set.Update_Check_Enabled;
    Jump_Field_Enabled = start.Set.Jump_Field_Enabled;
    Auto_Size_Enabled = start.Set.Auto_Size_Enabled;
    // Project_Name is set here, from the configuration; the name inside start.Set is not read.
    Take_Configuration(start.Conf);
    Lang_Table = start.Texts;
    Language_Version = start.Language_Version;
    Main_Title = start.Main_Title;
    SW_Code_Text = start.SW_Code_Text;
    SW_Desc_Text = start.SW_Desc_Text;
    Copied_Row.clear();
}

std::string Start_Session(const std::string& app_dir) {
    const Start_State start = Start_Up(app_dir);
    // The state is taken even when there is a language error, so the caller gets a filled session
    // along with the text to report.
    Take_Start_State(start);
    return start.Language_Error;
}

int Create_Session_Configuration(const std::string& name) {
    Configuration created;
    const int error = Create_Configuration(Session_Workspace(), name, created);
    // The result is built in a local and taken only on 0, so a failure leaves the configuration
    // that was open as it was.
    if (error == 0)
        Take_Configuration(created);
    return error;
}

void Reset_Shared_State() {
    // Going through the start-up path resets whatever that path sets, the open configuration and
    // the copied row included. The lines after it must follow, since they empty fields this call
    // has just filled from the defaults.
    Take_Start_State(Start_State{});
    // Before start-up there are no settings yet, not even their first-start values.
    Last_IP_Address.clear();
    Last_Device_IP_Address = {};
    Language_Name.clear();
    Lang_Table = Text_Table{};
}
