// What is wrong across a site: clashes between configurations, and those a
// build would refuse or whose images no longer match their files.
#pragma once

#include "core/lang/ULanguage.h"
#include "core/plant/Plant_Row.h"

#include <string>
#include <vector>

struct Site_Warning {
    enum class Kind { Same_Address, Same_Name, Stale_Images, Fails_Checks, Unreadable };
    Kind What;
    std::string First;                       // a configuration's name
    std::string Second;                      // the other one's, for the clashes; "" otherwise
    std::string Detail;                      // the address; the failure
    int First_Device = 0, Second_Device = 0; // for Same_Address
};

// Clashes first (addresses in address order, then names), then each
// configuration's own, by name: the same in whatever order the rows came.
std::vector<Site_Warning> Site_Warnings(const std::vector<Plant_Row>& rows);

// The warning as a sentence from texts.
std::string Site_Warning_Text(const Site_Warning& warning, const Text_Table& texts);
