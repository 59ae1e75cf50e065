// Reading a device image back into its fields, for inspection.
#pragma once

#include "core/image/Image_Layout.h"

#include <cstdint>
#include <string>
#include <vector>

// One table entry: bit 29 marks a 29-bit identifier (bits 28..0), else the
// 11-bit identifier stands in bits 28..18.
struct Decoded_Entry {
    uint32_t Raw = 0;
    bool Is_29_Bit = false;
    uint32_t Identifier = 0;
    bool Clean = true; // false when bits outside the identifier's place are set
};
Decoded_Entry Decode_Entry(uint32_t raw);

struct Fixed_Field_Value {
    Fixed_Field Field;
    uint32_t Found;
};

struct Decoded_Image {
    Device_Parameters Parameters;
    uint32_t CobID_Count = 0;
    uint32_t Stored_Checksum = 0;
    uint32_t Computed_Checksum = 0;
    std::vector<Fixed_Field_Value> Fixed; // every fixed field with what the image holds
    std::vector<size_t> Nonzero_Reserved; // Config_Block offsets of reserved bytes not 0
    std::vector<std::pair<Decoded_Entry, Decoded_Entry>>
        Pairs;                         // the first CobID_Count (at most 2048)
    size_t Nonzero_Unused_Entries = 0; // entries beyond CobID_Count that are not 0
};

Decoded_Image Decode_Device_Image(const Device_Image& image);

// An image file as read for inspection: Problem is empty when it holds
// exactly Device_Image_Size bytes, else it says the size found.
struct Image_File {
    Device_Image Image{};
    std::string Problem;
};

// Reads at most one byte more than an image, so a file of any other size is
// told apart without reading it whole. Throws File_Error when the file cannot
// be opened or read, or is not a regular file (a device, a pipe).
Image_File Read_Device_Image_File(const std::string& path);

// The bytes of an image file. Throws File_Error naming the file when it
// cannot be read or is not exactly Device_Image_Size bytes long.
Device_Image Read_Device_Image(const std::string& path);

// Plain sentences for everything that differs from what the compiler writes:
// checksum, fixed fields, reserved bytes, a count above 2048, unclean entries,
// leftovers beyond the count. Empty for a sound image.
std::vector<std::string> Image_Problems(const Decoded_Image& decoded);

// "2.0A 11bits" or "2.0B 29bits".
const std::string& Entry_Kind_Text(const Decoded_Entry& entry);
