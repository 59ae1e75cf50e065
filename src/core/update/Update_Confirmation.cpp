/*
 * Puts together the question shown before an update, as one text with line breaks. Notes on
 * settings never saved come first, then the device and what the option sends, then the values from
 * the decoded image, and last the address to contact. The image supplies the values and the plan
 * the rest; nothing here compares the two.
 */
#include "core/update/Update_Confirmation.h"

#include "core/pargen/ParGen.h"

#include <cstdio>

namespace {

// std::to_string widens each byte to an int, so 192 is written as digits and not as a character.
std::string Dotted(const std::array<uint8_t, 4>& bytes) {
    return std::to_string(bytes[0]) + "." + std::to_string(bytes[1]) + "." +
           std::to_string(bytes[2]) + "." + std::to_string(bytes[3]);
}

// The bit rate as the communication window lists it; a rate outside the list
// in bit/s.
std::string Bit_Rate_Text(uint32_t bit_rate) {
    for (const Baud_Rate& b : Baud_Rate_Table)
        if (b.Bit_Rate == bit_rate)
            return b.Label;
    return std::to_string(bit_rate) + " bit/s";
}

std::string What_Is_Sent(int option) {
    switch (option) {
    case 0:
        return "It sends the firmware and this image.";
    case 1:
        return "It sends the firmware only; the image is not written.";
    case 2:
        return "It sends this image only.";
    default:
        return "No update option is chosen.";
    }
}

} // namespace

std::string Update_Confirmation_Text(const Decoded_Image& image, const Update_Plan& plan) {
    const int device = plan.Device == 0 ? 0 : 1;
    std::string text;
    if (!plan.Parameters_Saved)
        text += "The communication parameters were never saved (no ParGen.xml): the image "
                "carries the start values 250K, 192.168.2.205, negative filter.\n";
    if (!plan.Tables_Saved)
        text += "The CobID tables were never saved (no CobID_Access.xml): the image carries "
                "empty tables.\n";
    // The blank line sets the notes apart and is left out when there are none.
    if (!text.empty())
        text += "\n";

    text += "Update device " + std::to_string(device) + " with the configuration \"" +
            plan.Configuration + "\"?\n";
    text += What_Is_Sent(plan.Option) + "\n\n";

    const Device_Parameters& p = image.Parameters;
    text += "The image bank_D" + std::to_string(device) + ".bin sets:\n";
    text += "IP address: " + Dotted(p.IP_Address) + "\n";
    // The DIP flag wins: the Baud_Rate in the image is then not shown.
    if (p.Flags & Flag_Baud_Dip)
        text += "Bit rate: set by the DIP switches\n";
    else
        text += "Bit rate: " + Bit_Rate_Text(p.Baud_Rate) + "\n";
    text += std::string("Filter: ") + ((p.Flags & Flag_Positive) ? "positive" : "negative") + "\n";
    text += "Identifiers: " + std::to_string(image.CobID_Count) + "\n";
    // The longest text, 4294967295 (0xFFFFFFFF), has 23 characters, so 48 leaves room for it and
    // the final null.
    char checksum[48];
    std::snprintf(checksum, sizeof checksum, "%u (0x%08X)", image.Stored_Checksum,
                  image.Stored_Checksum);
    text += std::string("Checksum: ") + checksum + "\n\n";

    text += "Address to contact: " + plan.Address;
    return text;
}
