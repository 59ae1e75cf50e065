#include "core/app/Settings.h"

#include "core/base/UComon.h"
#include "core/base/Write_Bound.h"
#include "core/base/Xml_Util.h"

#include <filesystem>
#include <pugixml.hpp>

namespace {

std::string Settings_Path(const Workspace& workspace) {
    return Path_Join(workspace.Workspace_Dir, "Tessavo.xml");
}

std::string Bad_Name(const std::string& path, int i) {
    const std::string base = path + ".bad";
    return i == 0 ? base : base + "." + std::to_string(i);
}

// Keeps an unreadable settings file beside it, so the save at exit does not
// destroy what the user had. An earlier copy with other bytes is not replaced.
void Keep_Bad_File(const std::string& path, const std::string& bytes) {
    for (int i = 0; i < 100; ++i) {
        const std::string name = Bad_Name(path, i);
        if (File_Exists(name)) {
            std::string old;
            try {
                old = Read_Whole_File(name);
            } catch (const File_Error&) {
                continue;
            }
            if (old == bytes)
                return;
            continue;
        }
        try {
            Write_File_Atomic(name, bytes, Write_Bound_Of(Folder_Of(name)));
        } catch (const File_Error&) {
            // Nothing more can be done at start; the defaults stand.
        }
        return;
    }
}

// The same for a file too large to read: it gets a second name (a hard link,
// nothing is read or copied), unless one of the kept names is it already.
void Keep_Large_File(const std::string& path) {
    File_Info large;
    if (File_Status(path, large))
        return;
    for (int i = 0; i < 100; ++i) {
        const std::string name = Bad_Name(path, i);
        File_Info info;
        if (!Link_Status(name, info)) {
            if (info.Device == large.Device && info.Node == large.Node)
                return;
            continue;
        }
        // A failure leaves nothing more to do at start; the defaults stand.
        std::error_code ignored;
        std::filesystem::create_hard_link(Native_Path(path), Native_Path(name), ignored);
        return;
    }
}

std::string Text_Of(pugi::xml_node root, const char* group, const char* value,
                    const std::string& fallback) {
    std::string text;
    if (Xml_Child_Text(root.child(group), value, text))
        return text;
    return fallback;
}

bool Flag_Of(pugi::xml_node root, const char* group, const char* value) {
    std::string text;
    return Xml_Child_Text(root.child(group), value, text) && text == "1";
}

} // namespace

std::string Read_Settings(const Workspace& workspace, Settings& settings) {
    const std::string path = Settings_Path(workspace);
    // The fields the file may leave out keep what the caller holds.
    const Settings first_start;
    settings.Project_Name.clear();
    settings.Last_IP_Address = first_start.Last_IP_Address;
    settings.Last_Device_IP_Address = first_start.Last_Device_IP_Address;
    settings.Language_Name = first_start.Language_Name;
    settings.Internet_Enabled = false;
    settings.Update_Check_Enabled = false;
    if (!File_Exists(path))
        return "";
    try {
        Xml_Check_Size(path);
    } catch (const File_Error& e) {
        Keep_Large_File(path);
        return e.what();
    }
    std::string bytes;
    try {
        bytes = Read_Whole_File(path);
    } catch (const File_Error& e) {
        return e.what();
    }
    pugi::xml_document doc;
    try {
        Xml_Load_Bytes(doc, bytes, path);
    } catch (const File_Error& e) {
        Keep_Bad_File(path, bytes);
        return e.what();
    }
    const pugi::xml_node root = Xml_Root(doc);
    settings.Project_Name = Text_Of(root, "lastproj", "projectname", "");
    settings.Last_IP_Address = Text_Of(root, "lastipadd", "ipaddress", first_start.Last_IP_Address);
    // A file from before the per-device addresses says for neither device
    // which address reached it (it always held one, used or not).
    settings.Last_Device_IP_Address = {Text_Of(root, "lastipadd", "ipaddress_d0", ""),
                                       Text_Of(root, "lastipadd", "ipaddress_d1", "")};
    settings.Language_Name = Text_Of(root, "lastlang", "language", first_start.Language_Name);
    settings.Internet_Enabled = Flag_Of(root, "lastinternet", "enable_internet");
    settings.Update_Check_Enabled = Flag_Of(root, "lastinternet", "enable_update");
    settings.Jump_Field_Enabled = Flag_Of(root, "lastinternet", "enable_jump_field_tables");
    settings.Auto_Size_Enabled = Flag_Of(root, "lastinternet", "Double_Click_Auto_Size");
    // The last update choices come back too; an option outside the update
    // window's list (-1 = none chosen, 0 to 2) is not taken.
    const int option = Text_To_Int(Text_Of(root, "lastipadd", "updateoption", "0"), 0);
    settings.Update_Option = option >= -1 && option <= 2 ? option : 0;
    settings.Read_Back = Flag_Of(root, "lastipadd", "readback");
    return "";
}

void Save_Setting(const Workspace& workspace, const Settings& settings) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = doc.append_child("Conf_Settings");
    auto value = [](pugi::xml_node group, const char* name, const std::string& text) {
        group.append_child(name).text().set(text.c_str());
    };
    auto flag = [](bool on) { return std::string(on ? "1" : "0"); };

    pugi::xml_node proj = root.append_child("lastproj");
    value(proj, "projectname", settings.Project_Name);
    pugi::xml_node ip = root.append_child("lastipadd");
    value(ip, "ipaddress", settings.Last_IP_Address);
    value(ip, "updateoption", std::to_string(settings.Update_Option));
    value(ip, "readback", flag(settings.Read_Back));
    value(ip, "ipaddress_d0", settings.Last_Device_IP_Address[0]);
    value(ip, "ipaddress_d1", settings.Last_Device_IP_Address[1]);
    pugi::xml_node lang = root.append_child("lastlang");
    value(lang, "language", settings.Language_Name);
    pugi::xml_node net = root.append_child("lastinternet");
    value(net, "enable_internet", flag(settings.Internet_Enabled));
    value(net, "enable_update", flag(settings.Update_Check_Enabled));
    value(net, "enable_jump_field_tables", flag(settings.Jump_Field_Enabled));
    value(net, "Double_Click_Auto_Size", flag(settings.Auto_Size_Enabled));

    // Most closings change nothing: the disk is then not waited for.
    Xml_Save_File_If_Changed(doc, Settings_Path(workspace), Xml_Layout::Indented,
                             Write_Bound_Of(workspace.Workspace_Dir));
}
