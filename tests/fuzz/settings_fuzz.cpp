// Tessavo.xml: what is read is written back and read again unchanged, and a
// second save writes the same bytes.
#include "Fuzz_Support.h"

#include "core/app/Settings.h"
#include "core/base/UComon.h"

#include <filesystem>

namespace {

struct Settings_Values {
    std::string Project_Name, Last_IP_Address, Language_Name;
    int Update_Option;
    bool Read_Back, Internet_Enabled, Update_Check_Enabled, Jump_Field_Enabled, Auto_Size_Enabled;
    bool operator==(const Settings_Values&) const = default;
};

Settings_Values Current() {
    return {Project_Name,     Last_IP_Address,      Language_Name,      Update_Option,    Read_Back,
            Internet_Enabled, Update_Check_Enabled, Jump_Field_Enabled, Auto_Size_Enabled};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Reset_Shared_State();
    App_Dir = Fuzz_Dir() + "/settings";
    std::filesystem::remove_all(App_Dir); // the .bad copies of the last input
    std::filesystem::create_directory(App_Dir);
    const std::string path = App_Dir + "/Tessavo.xml";
    Fuzz_File("settings/Tessavo.xml", std::string(reinterpret_cast<const char*>(data), size));

    Read_Settings();
    const Settings_Values first = Current();
    FUZZ_CHECK(first.Update_Option >= -1 && first.Update_Option <= 2);
    Save_Setting();
    const std::string saved = Fuzz_Read(path);
    Read_Settings();
    FUZZ_CHECK(Current() == first);
    Save_Setting();
    FUZZ_CHECK(Fuzz_Read(path) == saved);
    return 0;
}
