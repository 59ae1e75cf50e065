// The question asked before an update sends anything: which device, which
// configuration, what the image sets and which address will be contacted.
#pragma once

#include "core/image/Image_Decode.h"
#include "core/lang/ULanguage.h"

#include <array>
#include <string>

struct Update_Plan {
    int Device = 0;                     // 0 or 1
    std::string Configuration;          // the open configuration's name
    std::array<std::string, 4> Address; // the address fields as typed
    int Option = 0;                     // update option: 0 firmware + image, 1 firmware, 2 image
    bool Parameters_Saved = true;       // ParGen.xml existed when the image was built
    bool Tables_Saved = true;           // CobID_Access.xml existed when the image was built
};

// The whole text of the confirmation, from the image as built (decoded), so
// that it names what the device will get rather than what the windows show.
// Settings that were never saved come first: the image then carries the
// build's start values. Its lines are the update window's texts 640 to 656,
// and 667 when the image sent gives the device another address than the one
// contacted.
std::string Update_Confirmation_Text(const Decoded_Image& image, const Update_Plan& plan,
                                     const Text_Table& texts);
