// The device image compiler: bank_D0.bin and bank_D1.bin from the project files.
#pragma once

#include <array>
#include <cstdint>
#include <string>

inline constexpr size_t Device_Image_Size = 18432;
using Device_Image = std::array<uint8_t, Device_Image_Size>;

struct Image_Build_Result {
    std::string Path;     // the file written
    uint32_t CobID_Count; // entries in use
    uint32_t Checksum;    // of the parameter block
};

// Builds both images of the configuration in project_dir (ParGen.xml and
// CobID_Access.xml there) and writes project_dir/bin/bank_D0.bin, then
// bank_D1.bin. Throws File_Error (path and the system's or parser's reason)
// when a project file cannot be parsed or an image cannot be written.
std::array<Image_Build_Result, 2> Build_Device_Images(const std::string& project_dir);
