// The device image compiler: bank_D0.bin and bank_D1.bin from the project files.
#pragma once

#include "core/cobid/CobID_File.h"
#include "core/image/Image_Layout.h"
#include "core/lang/ULanguage.h"
#include "core/pargen/ParGen.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

struct Image_Build_Result {
    std::string Path;      // the file written
    uint32_t CobID_Count;  // entries in use
    uint32_t Checksum;     // of the parameter block
    int Skipped_Nodes = 0; // comments and blank rows among the first 2048 nodes
    int Ignored_Nodes = 0; // child nodes beyond the first 2048
};

struct Compiled_Image {
    Device_Image Image;
    uint32_t CobID_Count = 0;
    uint32_t Checksum = 0;
    int Skipped_Nodes = 0;
    int Ignored_Nodes = 0;
};

// A configuration's files as the windows read them, checked as the windows
// check them before saving.
struct Project_Check {
    CobID_Data CobID;    // both tables and the filter mode, as the CobID window reads them
    std::string Failure; // the first failure, worded as its window shows it; empty: all pass
};

// ParGen.xml and CobID_Access.xml of a configuration, each parsed once and
// read by both the checks and the build (nullopt / null: the file does not exist).
struct Project_Files {
    std::string Dir;
    std::optional<ParGen_Texts> ParGen;
    std::unique_ptr<pugi::xml_document> CobID;
};

// Parses both files in project_dir, ParGen.xml first. Only a file that is
// absent (File_Absent) is missing; File_Error for anything else there that
// cannot be read or parsed.
Project_Files Read_Project_Files(const std::string& project_dir);

// What the images carry in place of a file that is really absent, one line
// each (none when both files are there): a build says so, since a file that
// went missing would otherwise pass as a deliberate empty configuration.
std::vector<std::string> Missing_File_Notes(const Project_Files& files);

// Check_Project_Files and Build_Device_Images below on files already parsed.
Project_Check Check_Project_Files(const Project_Files& files, const Text_Table& messages);
// Its Failure alone, without reading the tables into memory: what a build needs.
std::string Project_Failure(const Project_Files& files, const Text_Table& messages);
std::array<Image_Build_Result, 2> Build_Device_Images(const Project_Files& files);

// Project_Failure, and when it is empty, both images Build_Device_Images would
// write, the tables walked once for both: what a build from the command line
// does. messages is called only to word a failure (a table of texts takes
// longer to make than a check). Write_Device_Images then writes the images as
// Build_Device_Images does.
struct Checked_Build {
    std::string Failure;
    std::array<Compiled_Image, 2> Images; // only when Failure is empty
};
Checked_Build Check_And_Compile(const Project_Files& files,
                                const std::function<Text_Table()>& messages);
std::array<Image_Build_Result, 2> Write_Device_Images(const std::string& project_dir,
                                                      const std::array<Compiled_Image, 2>& images);

// Reads ParGen.xml and CobID_Access.xml in project_dir (a missing file gives
// the start values or empty tables), then runs the address rules on the
// parameters and the checks of both tables, stopping at the first failure.
// Gateway bytes are checked whenever an image would carry them, whatever the
// window's tick box shows. Throws File_Error when a file exists but cannot be
// parsed. Failures are worded from messages. Run before every image build: a
// file that breaks a rule would otherwise reach the device as a different value.
Project_Check Check_Project_Files(const std::string& project_dir, const Text_Table& messages);

// Device d's parameters: the image build's view of ParGen.xml. pargen is null
// when the file does not exist: the start values stay. Otherwise each element
// is taken on its own, with the build's fallback (Build_IP_Address...) when it
// is missing or not a number.
Device_Parameters Read_Device_Parameters(const ParGen_Texts* pargen, int device);

// Compiles device d's image from the parsed project files (null: the file does
// not exist). cobid_path only names the file in errors. Throws File_Error when
// the root of CobID_Access.xml lacks the device's direction element.
Compiled_Image Compile_Device_Image(const ParGen_Texts* pargen, const pugi::xml_document* cobid,
                                    int device, const std::string& cobid_path);

// Builds both images of the configuration in project_dir (ParGen.xml and
// CobID_Access.xml there, each parsed once) and writes project_dir/bin/bank_D0.bin
// and bank_D1.bin, both or neither, within the configuration's workspace
// (Write_Bound_Of). Throws File_Error (path and the system's or parser's
// reason) when a project file cannot be parsed or an image cannot be written;
// both earlier images are then as they were, unless the message names one
// as written.
std::array<Image_Build_Result, 2> Build_Device_Images(const std::string& project_dir);
