// The commissioning sheet: one self-contained HTML page that documents what a
// configuration puts on both devices, to be printed and signed on site.
#pragma once

#include "core/cobid/CobID_Table.h"
#include "core/image/USaveBincc.h"
#include "core/table/Table_Lint.h"
#include "core/update/Update_Log.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

struct Sheet_Configuration {
    std::string Name;
    std::array<CobID_Table, 2> Tables;    // as the CobID window reads them, by direction
    std::array<Compiled_Image, 2> Images; // as the build compiles them, nothing written
    std::vector<Lint_Warning> Warnings;
    std::array<Last_Update, 2> Last_Updates; // from each device's update log
};

// The configuration of files already read (Read_Project_Files: a missing file
// gives the start values or empty tables), both images compiled in memory.
// name is what the sheet calls it. Throws File_Error when a direction element
// is missing. The caller runs the checks first, on the same files: the sheet
// shows what would be built, checked or not. The last update of each device
// is read from the update logs in the files' folder.
Sheet_Configuration Sheet_Configuration_Of(const Project_Files& files, const std::string& name);
// The same read from project_dir, each file parsed once. Throws File_Error
// when a file exists but cannot be parsed.
Sheet_Configuration Read_Sheet_Configuration(const std::string& project_dir,
                                             const std::string& name);

// The page, UTF-8, well-formed XHTML (an XML parser reads it back), inline CSS,
// no script and nothing fetched from outside. date stands on it as given.
// Each used row is listed with its route through the compiled image.
std::string Commissioning_Sheet_Html(const Sheet_Configuration& configuration,
                                     const std::string& date);

// Text for HTML content or an attribute: & < > " ' escaped; bytes that are
// not UTF-8, and characters XML forbids (controls other than tab and line
// ends), become U+FFFD.
std::string Html_Escape(std::string_view text);
