/*
 * Builds device images from a small project document, reads one back through Read_Device_Image and
 * decodes it, then checks that files of the wrong length and a missing file are refused with
 * File_Error.
 */
#include "support/Image_Fixture.h"

#include "core/base/UComon.h"
#include "core/image/Image_Decode.h"
#include "core/image/USaveBincc.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;

namespace {

TEST(Read_Device_Image, Gives_Back_A_Built_Image_And_Refuses_Any_Other_Length) {
    Project_Folder p;
    p.ParGen(ParGen_Document("<Eth_IP_Address4_D1>7</Eth_IP_Address4_D1>"));
    Build_Device_Images(p.Path());
    const Decoded_Image d = Decode_Device_Image(Read_Device_Image(p.Bin("bank_D1.bin")));
    // The last address byte, 7, comes from the document above.
    EXPECT_EQ(d.Parameters.IP_Address, (std::array<uint8_t, 4>{192, 168, 2, 7}));
    EXPECT_TRUE(Image_Problems(d).empty());

    // One byte below and one above the required 18432, and an empty file.
    const std::pair<std::string, std::string> cases[] = {
        {std::string(18431, '\0'), "18431 bytes, not a device image"},
        {std::string(18433, '\0'), "18433 bytes, not a device image"},
        {"", "0 bytes, not a device image"},
    };
    const std::string path = p.Bin("short.bin");
    for (const auto& [bytes, reason] : cases) {
        Write_Test_File(path, bytes);
        try {
            Read_Device_Image(path);
            // Reached only if the read did not throw; without it a wrongly accepted file would
            // pass unnoticed.
            ADD_FAILURE() << reason << ": read";
        } catch (const File_Error& e) {
            // The message has to name the file as well as the length found.
            EXPECT_THAT(e.what(), HasSubstr(path + ": " + reason));
        }
    }
    EXPECT_THROW(Read_Device_Image(p.Bin("missing.bin")), File_Error);
}

} // namespace
