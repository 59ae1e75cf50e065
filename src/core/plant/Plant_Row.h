// One configuration of a site as the plant lists it: its pair's addresses,
// bit rates, tables and images, and whether the images in bin/ are current.
#pragma once

#include "core/lang/ULanguage.h"
#include "core/update/Update_Log.h"

#include <array>
#include <cstdint>
#include <string>

enum class Image_State {
    Not_Built,   // no bank_Dn.bin
    Current,     // byte for byte what the files compile to
    Out_Of_Date, // differs from what the files compile to
    Unknown      // the files cannot be compiled
};

struct Plant_Device {
    std::string Address;  // what the image carries: "192.168.0.10"
    std::string Bit_Rate; // "250K", or "DIP" when the switches set it
    size_t Used_Rows = 0; // of the table this device sends on (Device<d>_to_Device<other>)
    Image_State Image = Image_State::Not_Built;
    int64_t Built = 0;     // the image file's time, nanoseconds since 1970; 0: not built
    uint32_t Checksum = 0; // stored in the image file, when built
    Last_Update Last;
};

struct Plant_Row {
    std::string Name;
    bool Readable = true; // false: a file could not be read or compiled (Failure says why)
    std::string Failure;  // the first failed check, worded as its window shows it; "": none
    bool Positive = true; // the filter mode
    size_t Warnings = 0;  // lint warnings
    std::array<Plant_Device, 2> Devices;

    // Both images there and current.
    bool Images_Current() const;
    // An image there that differs from what the files compile to.
    bool Images_Out_Of_Date() const;
};

// The row of projects_dir/name. Never throws: a configuration that cannot be
// read gives Readable false with the reason. Failures are worded from texts.
Plant_Row Read_Plant_Row(const std::string& projects_dir, const std::string& name,
                         const Text_Table& texts);

// A file time (nanoseconds since 1970) as local "2027-01-05 06:10"; "" for 0.
std::string File_Time_Text(int64_t nanoseconds);
