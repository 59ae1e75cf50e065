// Project files as a hand-editing user would write them, for tests that run
// the command-line tool on a configuration folder.
#pragma once

#include <string>

inline std::string Row(const std::string& id, const std::string& kind, const std::string& mod = "",
                       const std::string& mod_kind = "", const std::string& mnemonic = "") {
    return "<row CobID_Original=\"" + id + "\" Type_CobID_Original=\"" + kind +
           "\" CobID_Modify=\"" + mod + "\" Type_CobID_Modify=\"" + mod_kind + "\" Mnemonic=\"" +
           mnemonic + "\"/>";
}

inline std::string CobID_Xml(const std::string& d0, const std::string& d1) {
    return "<CobID_Access><Device0_to_Device1>" + d0 + "</Device0_to_Device1><Device1_to_Device0>" +
           d1 + "</Device1_to_Device0></CobID_Access><!--SW_VERSION = 1.001-->";
}
