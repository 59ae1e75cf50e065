// The confirmation before an update: its whole text from images as the
// compiler lays them out.
#include "core/base/Text_Format.h"
#include "core/image/Image_Decode.h"
#include "core/image/Image_Layout.h"
#include "core/update/Update_Confirmation.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// Composes the image bytes and decodes them again, so the text under test rests on what an image
// holds and not directly on the parameters. pairs is a copy because sorting changes it.
Decoded_Image Decoded(const Device_Parameters& parameters, std::vector<CobID_Pair> pairs) {
    Sort_CobID_Pairs(pairs);
    return Decode_Device_Image(Compose_Device_Image(parameters, pairs));
}

TEST(Update_Confirmation_Text, Names_Device_Configuration_Image_And_Address) {
    Device_Parameters dip_positive;
    dip_positive.IP_Address = {192, 168, 2, 206};
    dip_positive.Flags = Flag_Baud_Dip | Flag_Positive;
    Device_Parameters fast;
    fast.Baud_Rate = 1000000;
    Device_Parameters odd_rate;
    odd_rate.Baud_Rate = 12345;
    odd_rate.IP_Address = {10, 0, 0, 7};
    const std::vector<CobID_Pair> two = {{0x123u << 18, 0x456u << 18}, {0x20000001, 0x100u << 18}};

    struct Case {
        const char* why;
        Decoded_Image image;
        Update_Plan plan;
        std::string text;
    };
    const Case cases[] = {
        {"never saved: start values, both notices first",
         Decoded(Device_Parameters{}, {}),
         {0, "Line 1", {"192", "168", "2", "205"}, 0, false, false},
         "The communication parameters were never saved (no ParGen.xml): the image carries the "
         "start values 250K, 192.168.2.205, negative filter.\n"
         "The CobID tables were never saved (no CobID_Access.xml): the image carries empty "
         "tables.\n\n"
         "Update device 0 with the configuration \"Line 1\"?\n"
         "It sends the firmware and this image.\n\n"
         "The image bank_D0.bin sets:\n"
         "IP address: 192.168.2.205\n"
         "Bit rate: 250K\n"
         "Filter: negative\n"
         "Identifiers: 0\n"
         "Checksum: 3566 (0x00000DEE)\n\n"
         "Address to contact: 192.168.2.205"},
        {"saved: DIP switches win over the stored rate; positive filter",
         Decoded(dip_positive, two),
         {1, "Plant", {"10", "1", "2", "3"}, 2, true, true},
         "Update device 1 with the configuration \"Plant\"?\n"
         "It sends this image only.\n\n"
         "The image bank_D1.bin sets:\n"
         "IP address: 192.168.2.206\n"
         "Bit rate: set by the DIP switches\n"
         "Filter: positive\n"
         "Identifiers: 2\n"
         "Checksum: 3572 (0x00000DF4)\n\n"
         "Address to contact: 10.1.2.3\n"
         "The image sets the address 192.168.2.206: after this update the device answers there, "
         "no longer at 10.1.2.3."},
        {"only the tables never saved",
         Decoded(fast, {}),
         {0, "A", {" 10", "0", "0", "9 "}, 1, true, false},
         "The CobID tables were never saved (no CobID_Access.xml): the image carries empty "
         "tables.\n\n"
         "Update device 0 with the configuration \"A\"?\n"
         "It sends the firmware only; the image is not written.\n\n"
         "The image bank_D0.bin sets:\n"
         "IP address: 192.168.2.205\n"
         "Bit rate: 1000K\n"
         "Filter: negative\n"
         "Identifiers: 0\n"
         "Checksum: 3356 (0x00000D1C)\n\n"
         "Address to contact:  10.0.0.9 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Update_Confirmation_Text(c.image, c.plan, Default_Texts()), c.text) << c.why;

    // Only the parameters never saved; a rate outside the list in bit/s; no option.
    const std::string text = Update_Confirmation_Text(
        Decoded(odd_rate, two), {1, "B", {"1", "2", "3", "4"}, -1, false, true}, Default_Texts());
    EXPECT_EQ(text.rfind("The communication parameters were never saved", 0), 0u) << text;
    EXPECT_EQ(text.find("CobID tables were never saved"), std::string::npos) << text;
    EXPECT_NE(text.find("\nNo update option is chosen.\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nIP address: 10.0.0.7\nBit rate: 12345 bit/s\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("\nIdentifiers: 2\n"), std::string::npos) << text;
}

// The address to contact is the one pinged: each byte of digits in plain
// decimal, so that no reader takes a leading zero for octal.
TEST(Update_Confirmation_Text, Names_The_Address_In_Plain_Decimal) {
    const Decoded_Image image = Decoded(Device_Parameters{}, {});
    struct Case {
        std::array<std::string, 4> fields;
        const char* address;
    };
    const Case cases[] = {
        {{"010", "0", "0", "1"}, "10.0.0.1"},
        {{"0010", "00", "000", "0255"}, "10.0.0.255"},
        {{"1", "02", "003", "4"}, "1.2.3.4"},
        {{"192", "168", "2", "0256"}, "192.168.2.0256"}, // no address: as typed
    };
    for (const Case& c : cases) {
        Update_Plan plan;
        plan.Address = c.fields;
        plan.Option = 1; // the firmware alone: the device keeps its address
        const std::string text = Update_Confirmation_Text(image, plan, Default_Texts());
        EXPECT_TRUE(text.ends_with(std::string("\n\nAddress to contact: ") + c.address)) << text;
    }
}

// Only an image sent changes the device's address, and only when it names another.
TEST(Update_Confirmation_Text, Says_When_The_Device_Will_Change_Its_Address) {
    const Decoded_Image image = Decoded(Device_Parameters{}, {}); // 192.168.2.205
    const std::string change = "\nThe image sets the address 192.168.2.205: after this update the "
                               "device answers there, no longer at 10.0.0.7.";
    struct Case {
        int option;
        std::array<std::string, 4> address;
        bool said;
    };
    const Case cases[] = {
        {0, {"10", "0", "0", "7"}, true},       {2, {"10", "0", "0", "7"}, true},
        {1, {"10", "0", "0", "7"}, false},      {-1, {"10", "0", "0", "7"}, false},
        {0, {"192", "168", "2", "205"}, false}, {2, {"192", "168", "002", "205"}, false},
    };
    for (const Case& c : cases) {
        Update_Plan plan;
        plan.Option = c.option;
        plan.Address = c.address;
        const std::string text = Update_Confirmation_Text(image, plan, Default_Texts());
        EXPECT_EQ(text.ends_with(change), c.said) << text;
        EXPECT_EQ(text.find("The image sets the address") != std::string::npos, c.said) << text;
    }
}

TEST(Update_Confirmation_Text, Is_Made_Of_The_Texts_Given) {
    Device_Parameters odd_rate;
    odd_rate.Baud_Rate = 12345;
    Text_Table texts = Default_Texts();
    for (int n = 640; n <= 656; ++n)
        texts[static_cast<size_t>(n)] = "<" + std::to_string(n) + ">";
    texts[642] = "Aggiornare %2 sul dispositivo %1?";
    texts[651] = "%1 bps";
    texts[650] = "Velocita: %1";
    texts[655] = "Somma: %2 = %1";
    const Decoded_Image image = Decoded(odd_rate, {});
    EXPECT_EQ(Update_Confirmation_Text(
                  image, {1, "Linea %1", {"10", "0", "0", "1"}, 1, false, false}, texts),
              "<640>\n<641>\n\n"
              "Aggiornare Linea %1 sul dispositivo 1?\n<644>\n\n"
              "<647>\n<648>\nVelocita: 12345 bps\n<653>\n<654>\n"
              "Somma: " +
                  Hex(image.Stored_Checksum, 8) + " = " + std::to_string(image.Stored_Checksum) +
                  "\n\n<656>");
}

} // namespace
