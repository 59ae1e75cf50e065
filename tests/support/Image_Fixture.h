// Project folders and reference images, written out by hand for the image tests.
#pragma once

#include "support/Test_Support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>

// Bytes written into a reference image at a file offset.
inline void Put(std::string& image, size_t offset, std::initializer_list<uint8_t> bytes) {
    for (uint8_t b : bytes)
        image.at(offset++) = static_cast<char>(b);
}

// The image of a configuration without ParGen.xml and without identifiers,
// laid out byte by byte (checksum 3566).
inline std::string Empty_Configuration_Image() {
    std::string img(18432, '\0');
    Put(img, 0x4000, {0x90, 0xD0, 0x03, 0x00, 0x90, 0xD0, 0x03, 0x00, 0x80, 0x25, 0x00, 0x00});
    Put(img, 0x4028, {0xC0, 0xA8, 0x02, 0xCD, 0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0xFF});
    Put(img, 0x4034, {0x10, 0x27, 0x11, 0x27, 0x11, 0x27});
    Put(img, 0x41B4, {0x00, 0x40, 0x06, 0x00, 0x00, 0x60, 0x06, 0x00});
    Put(img, 0x47FC, {0xEE, 0x0D, 0x00, 0x00});
    return img;
}

// Equal, or the first differing offset with both bytes.
inline ::testing::AssertionResult Same_Bytes(const std::string& expected, const std::string& got) {
    if (expected.size() != got.size())
        return ::testing::AssertionFailure()
               << "size " << got.size() << ", expected " << expected.size();
    for (size_t i = 0; i < expected.size(); ++i)
        if (expected[i] != got[i])
            return ::testing::AssertionFailure()
                   << "first difference at 0x" << std::hex << i << ": got 0x"
                   << (static_cast<unsigned>(got[i]) & 0xFF) << ", expected 0x"
                   << (static_cast<unsigned>(expected[i]) & 0xFF);
    return ::testing::AssertionSuccess();
}

// One row element as the CobID window writes it.
inline std::string Row(const std::string& original, const std::string& kind,
                       const std::string& modify = "", const std::string& modify_kind = "",
                       const std::string& mnemonic = "") {
    return "<row CobID_Original=\"" + original + "\" Type_CobID_Original=\"" + kind +
           "\" CobID_Modify=\"" + modify + "\" Type_CobID_Modify=\"" + modify_kind +
           "\" Mnemonic=\"" + mnemonic + "\"/>";
}

inline std::string CobID_Document(const std::string& d0_rows, const std::string& d1_rows) {
    return "<CobID_Access><Device0_to_Device1>" + d0_rows +
           "</Device0_to_Device1><Device1_to_Device0>" + d1_rows +
           "</Device1_to_Device0></CobID_Access><!--SW_VERSION = 1.001-->";
}

inline std::string ParGen_Document(const std::string& elements) {
    return "<GeneralParameter>" + elements + "</GeneralParameter><!--SW_VERSION = 1.001-->";
}

// A configuration folder with its bin folder.
class Project_Folder {
public:
    Project_Folder() { std::filesystem::create_directory(dir_ / "bin"); }
    const std::string& Path() const { return dir_.Path(); }
    std::string Bin(const std::string& name) const { return dir_ / ("bin/" + name); }
    void ParGen(const std::string& document) const {
        Write_Test_File(dir_ / "ParGen.xml", document);
    }
    void CobID(const std::string& document) const {
        Write_Test_File(dir_ / "CobID_Access.xml", document);
    }
    std::string Image(int device) const {
        return Read_Test_File(Bin("bank_D" + std::to_string(device) + ".bin"));
    }

private:
    Temp_Dir dir_;
};
