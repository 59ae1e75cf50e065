// Tessavo.xml: what is read is written back and read again unchanged, and a
// second save writes the same bytes.
#include "Fuzz_Support.h"

#include "core/app/Settings.h"
#include "core/base/UComon.h"

#include <array>
#include <filesystem>

namespace {

// The settings that must survive a save, copied out so the defaulted == can compare them.
struct Settings_Values {
    std::string Project_Name, Last_IP_Address, Language_Name;
    std::array<std::string, 2> Last_Device_IP_Address;
    int Update_Option;
    bool Read_Back, Internet_Enabled, Update_Check_Enabled, Jump_Field_Enabled, Auto_Size_Enabled;
    bool operator==(const Settings_Values&) const = default;
};

// Values are matched by position, so this order must follow the declaration: two swapped bools
// would still compile.
Settings_Values Values_Of(const Settings& s) {
    return {s.Project_Name,       s.Last_IP_Address,  s.Language_Name,    s.Last_Device_IP_Address,
            s.Update_Option,      s.Read_Back,        s.Internet_Enabled, s.Update_Check_Enabled,
            s.Jump_Field_Enabled, s.Auto_Size_Enabled};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Workspace ws = Make_Workspace(Fuzz_Dir() + "/settings");
    std::filesystem::remove_all(ws.Workspace_Dir); // the .bad copies of the last input
    // Creates one level only, so the parent folder must already exist.
    std::filesystem::create_directory(ws.Workspace_Dir);
    const std::string path = ws.Workspace_Dir + "/Tessavo.xml";
    Fuzz_File("settings/Tessavo.xml", std::string(reinterpret_cast<const char*>(data), size));

    Settings s;
    // No try surrounds this: an exception on malformed input would escape and end the run as a
    // failure.
    Read_Settings(ws, s);
    const Settings_Values first = Values_Of(s);
    FUZZ_CHECK(first.Update_Option >= -1 && first.Update_Option <= 2);
    Save_Setting(ws, s);
    const std::string saved = Fuzz_Read(path);
    // A fresh object, so the comparison cannot pass on values left in s.
    Settings again;
    Read_Settings(ws, again);
    FUZZ_CHECK(Values_Of(again) == first);
    // Saves the reread settings, not s, so the bytes compared have been through a full round trip.
    Save_Setting(ws, again);
    FUZZ_CHECK(Fuzz_Read(path) == saved);
    return 0;
}
