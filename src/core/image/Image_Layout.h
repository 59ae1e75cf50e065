// The byte layout of a device image (bank_D0.bin, bank_D1.bin) and its assembly.
// Every value of more than one byte is little-endian.
#pragma once

#include "core/pargen/ParGen.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr size_t Device_Image_Size = 18432;
using Device_Image = std::array<uint8_t, Device_Image_Size>;

inline constexpr size_t Table_Entry_Count = 2048;
inline constexpr size_t Original_Table_Offset = 0x0000;
inline constexpr size_t Modify_Table_Offset = 0x2000;
inline constexpr size_t Config_Block_Offset = 0x4000;
inline constexpr size_t Config_Block_Size = 2048;

// Offsets within Config_Block of the fields a build sets.
inline constexpr size_t Baud_Rate_Offset = 0x000;
inline constexpr size_t IP_Address_Offset = 0x028;
inline constexpr size_t SM_Address_Offset = 0x02C;
inline constexpr size_t GAT_Address_Offset = 0x030;
inline constexpr size_t Flags_Offset = 0x1AC;
inline constexpr size_t CobID_Count_Offset = 0x1B0;
inline constexpr size_t Checksum_Offset = 0x7FC;

inline constexpr uint32_t Flag_Baud_Dip = 1; // bit rate from the DIP switches
inline constexpr uint32_t Flag_Positive = 2; // positive implementation of the filter

inline constexpr uint32_t Kind_29_Bit_Marker = 0x20000000;

// Values the device expects at fixed places of Config_Block.
struct Fixed_Field {
    size_t Offset;
    unsigned Width; // bytes: 2 or 4
    uint32_t Value;
};
inline constexpr std::array<Fixed_Field, 7> Fixed_Fields{{{0x004, 4, 250000},
                                                          {0x008, 4, 9600},
                                                          {0x034, 2, 10000},
                                                          {0x036, 2, 10001},
                                                          {0x038, 2, 10001},
                                                          {0x1B4, 4, 0x00064000},
                                                          {0x1B8, 4, 0x00066000}}};

// True for a byte of Config_Block that is neither a fixed nor a named field:
// it must be 0.
bool Is_Reserved_Byte(size_t block_offset);

// The parameter fields of Config_Block; the initial values are the start values of a build.
struct Device_Parameters {
    uint32_t Baud_Rate = Build_Start_Baud_Rate;
    std::array<uint8_t, 4> IP_Address = Build_IP_Address;
    std::array<uint8_t, 4> SM_Address = Build_SM_Address;
    std::array<uint8_t, 4> GAT_Address = No_GAT_Address;
    uint32_t Flags = 0;
};

// One row of a direction table, encoded: the pair travels together.
struct CobID_Pair {
    uint32_t Original;
    uint32_t Modify;
};

// A CobID cell and its kind cell as one table entry: the value by Text_To_Int
// (fallback 0); the 29-bit kind sets bit 29; an entry without bit 29 is then
// shifted left by 18 within 32 bits.
uint32_t Encode_CobID(std::string_view value, std::string_view kind);

// Sorts the pairs by their unsigned Original entry, keeping the order of equal
// entries. At most Table_Entry_Count pairs.
void Sort_CobID_Pairs(std::vector<CobID_Pair>& pairs);

// Lays out the whole image from pairs already sorted: both tables, the
// parameter block with its fixed values, CobID_Count and the checksum.
// Throws std::length_error for more than Table_Entry_Count pairs.
Device_Image Compose_Device_Image(const Device_Parameters& parameters,
                                  const std::vector<CobID_Pair>& pairs);
// The same into image itself: a build composes both images where they stay,
// each page of them touched once.
void Compose_Device_Image(const Device_Parameters& parameters, const std::vector<CobID_Pair>& pairs,
                          Device_Image& image);

// Sum of the first 2044 bytes of Config_Block, each 0..255.
uint32_t Config_Checksum(const Device_Image& image);

// Little-endian access to the image.
uint32_t Get_U32(const Device_Image& image, size_t offset);
uint16_t Get_U16(const Device_Image& image, size_t offset);
