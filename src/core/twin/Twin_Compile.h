// Device images compiled in memory by the build's own code, with nothing
// written: what a configuration, or a table not yet saved, would put on a device.
#pragma once

#include "core/cobid/CobID_Table.h"
#include "core/image/USaveBincc.h"

#include <array>
#include <string>

// Both images of a configuration's files, byte for byte what `build` would
// write (a missing file gives the start values or empty tables). Throws
// File_Error when a direction element is missing.
std::array<Compiled_Image, 2> Compile_Project_Images(const Project_Files& files);
// The same read from project_dir, each file parsed once. Throws File_Error
// when a file exists but cannot be parsed.
std::array<Compiled_Image, 2> Compile_Project_Images(const std::string& project_dir);

// Device d's image from a table held in memory, laid out as OK of the CobID
// window would save it. pargen is null when there is no ParGen.xml.
Compiled_Image Compile_Table_Image(const ParGen_Texts* pargen, const CobID_Table& table,
                                   int device);
