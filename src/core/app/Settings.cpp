#include "core/app/Settings.h"

#include "core/base/UComon.h"
#include "core/base/Xml_Util.h"

#include <pugixml.hpp>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const Default_IP_Address = "192.168.2.205";
const char* const Default_Language = "English";

std::string Settings_Path() {
    return Path_Join(Workspace_Dir, "Tessavo.xml");
}

void Set_Defaults() {
    Project_Name.clear();
    Project_Dir.clear();
    Last_IP_Address = Default_IP_Address;
    Last_Device_IP_Address = {Default_IP_Address, Default_IP_Address};
    Language_Name = Default_Language;
    Internet_Enabled = false;
    Update_Check_Enabled = false;
}

std::string Bad_Name(int i) {
    const std::string base = Settings_Path() + ".bad";
    return i == 0 ? base : base + "." + std::to_string(i);
}

// Keeps an unreadable settings file beside it, so the save at exit does not
// destroy what the user had. An earlier copy with other bytes is not replaced.
void Keep_Bad_File(const std::string& bytes) {
    for (int i = 0; i < 100; ++i) {
        const std::string name = Bad_Name(i);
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
            Write_File_Atomic(name, bytes);
        } catch (const File_Error&) {
            // Nothing more can be done at start; the defaults stand.
        }
        return;
    }
}

// The same for a file too large to read: it gets a second name (a hard link,
// nothing is read or copied), unless one of the kept names is it already.
void Keep_Large_File() {
    struct stat large {};
    if (stat(Settings_Path().c_str(), &large) != 0)
        return;
    for (int i = 0; i < 100; ++i) {
        const std::string name = Bad_Name(i);
        struct stat st {};
        if (lstat(name.c_str(), &st) == 0) {
            if (st.st_dev == large.st_dev && st.st_ino == large.st_ino)
                return;
            continue;
        }
        // A failure leaves nothing more to do at start; the defaults stand.
        link(Settings_Path().c_str(), name.c_str());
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

std::string Read_Settings() {
    const std::string path = Settings_Path();
    Set_Defaults();
    if (!File_Exists(path))
        return "";
    try {
        Xml_Check_Size(path);
    } catch (const File_Error& e) {
        Keep_Large_File();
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
        Keep_Bad_File(bytes);
        return e.what();
    }
    const pugi::xml_node root = Xml_Root(doc);
    Project_Name = Text_Of(root, "lastproj", "projectname", "");
    Last_IP_Address = Text_Of(root, "lastipadd", "ipaddress", Default_IP_Address);
    // A file from before the per-device addresses gives both devices the one
    // address it has.
    Last_Device_IP_Address = {Text_Of(root, "lastipadd", "ipaddress_d0", Last_IP_Address),
                              Text_Of(root, "lastipadd", "ipaddress_d1", Last_IP_Address)};
    Language_Name = Text_Of(root, "lastlang", "language", Default_Language);
    Internet_Enabled = Flag_Of(root, "lastinternet", "enable_internet");
    Update_Check_Enabled = Flag_Of(root, "lastinternet", "enable_update");
    Jump_Field_Enabled = Flag_Of(root, "lastinternet", "enable_jump_field_tables");
    Auto_Size_Enabled = Flag_Of(root, "lastinternet", "Double_Click_Auto_Size");
    // The last update choices come back too; an option outside the update
    // window's list (-1 = none chosen, 0 to 2) is not taken.
    const int option = Text_To_Int(Text_Of(root, "lastipadd", "updateoption", "0"), 0);
    Update_Option = option >= -1 && option <= 2 ? option : 0;
    Read_Back = Flag_Of(root, "lastipadd", "readback");
    return "";
}

void Save_Setting() {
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
    value(proj, "projectname", Project_Name);
    pugi::xml_node ip = root.append_child("lastipadd");
    value(ip, "ipaddress", Last_IP_Address);
    value(ip, "updateoption", std::to_string(Update_Option));
    value(ip, "readback", flag(Read_Back));
    value(ip, "ipaddress_d0", Last_Device_IP_Address[0]);
    value(ip, "ipaddress_d1", Last_Device_IP_Address[1]);
    pugi::xml_node lang = root.append_child("lastlang");
    value(lang, "language", Language_Name);
    pugi::xml_node net = root.append_child("lastinternet");
    value(net, "enable_internet", flag(Internet_Enabled));
    value(net, "enable_update", flag(Update_Check_Enabled));
    value(net, "enable_jump_field_tables", flag(Jump_Field_Enabled));
    value(net, "Double_Click_Auto_Size", flag(Auto_Size_Enabled));

    // Most closings change nothing: the disk is then not waited for.
    Xml_Save_File_If_Changed(doc, Settings_Path());
}
