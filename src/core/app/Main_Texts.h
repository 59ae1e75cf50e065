// What the main window shows about the open configuration and the maker's site.
#pragma once

#include "core/base/UComon.h"
#include "core/lang/ULanguage.h"

#include <string>

// A configuration is open exactly when Project_Dir is not empty.
bool Configuration_Open(const Configuration& configuration);

struct Configuration_Lines {
    std::string first;  // L_Name_Conf
    std::string second; // L_Name_Conf_L2
};

// Open: text 11 and the configuration's name; none open: texts 9 and 10.
Configuration_Lines Open_Configuration_Lines(const Configuration& configuration,
                                             const Text_Table& texts);

// The web address as the user reads it: the endpoint without its scheme and
// without a trailing slash ("http://www.example.com/" -> "www.example.com").
std::string Maker_Site_Text(const std::string& endpoint);
