#include "core/update/Update_Confirmation.h"

#include "core/base/Text_Format.h"
#include "core/pargen/ParGen.h"
#include "core/update/Send_Ping.h"
#include "core/update/Updater_Command.h"

namespace {

// The bit rate as the communication window lists it; a rate outside the list
// in bit/s.
std::string Bit_Rate_Text(uint32_t bit_rate, const Text_Table& texts) {
    for (const Baud_Rate& b : Baud_Rate_Table)
        if (b.Bit_Rate == bit_rate)
            return b.Label;
    return texts.Txt(651, {std::to_string(bit_rate)});
}

// Texts 643 to 645 for options 0 to 2, 646 for none.
std::string What_Is_Sent(int option, const Text_Table& texts) {
    return texts.Txt(option >= 0 && option <= 2 ? 643 + option : 646);
}

} // namespace

std::string Update_Confirmation_Text(const Decoded_Image& image, const Update_Plan& plan,
                                     const Text_Table& texts) {
    const std::string device = std::to_string(plan.Device == 0 ? 0 : 1);
    std::string text;
    if (!plan.Parameters_Saved)
        text += texts.Txt(640) + "\n";
    if (!plan.Tables_Saved)
        text += texts.Txt(641) + "\n";
    if (!text.empty())
        text += "\n";

    text += texts.Txt(642, {device, plan.Configuration}) + "\n";
    text += What_Is_Sent(plan.Option, texts) + "\n\n";

    const Device_Parameters& p = image.Parameters;
    text += texts.Txt(647, {"bank_D" + device + ".bin"}) + "\n";
    text += texts.Txt(648, {Dotted_Address(p.IP_Address)}) + "\n";
    if (p.Flags & Flag_Baud_Dip)
        text += texts.Txt(649) + "\n";
    else
        text += texts.Txt(650, {Bit_Rate_Text(p.Baud_Rate, texts)}) + "\n";
    text += texts.Txt((p.Flags & Flag_Positive) ? 652 : 653) + "\n";
    text += texts.Txt(654, {std::to_string(image.CobID_Count)}) + "\n";
    text += texts.Txt(655, {std::to_string(image.Stored_Checksum), Hex(image.Stored_Checksum, 8)}) +
            "\n\n";

    const std::string contact = Address_To_Contact(plan.Address);
    text += texts.Txt(656, {contact});
    // Sent an image with another address, the device is found elsewhere afterwards.
    const std::string image_address = Dotted_Address(p.IP_Address);
    if (Sends_Image(plan.Option) && image_address != contact)
        text += "\n" + texts.Txt(667, {image_address, contact});
    return text;
}
