// The commissioning sheet: one self-contained HTML page that documents what a
// configuration puts on both devices, to be printed and signed on site.
#pragma once

#include "core/cobid/CobID_Table.h"
#include "core/image/USaveBincc.h"
#include "core/table/Table_Lint.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

struct Sheet_Configuration {
    std::string Name;
    std::array<CobID_Table, 2> Tables;    // as the CobID window reads them, by direction
    std::array<Compiled_Image, 2> Images; // as the build compiles them, nothing written
    std::vector<Lint_Warning> Warnings;
};

// Reads the configuration in project_dir (ParGen.xml, CobID_Access.xml; a
// missing file gives the start values or empty tables) and compiles both
// images in memory. name is what the sheet calls it. Throws File_Error when a
// file exists but cannot be parsed. The caller runs the checks first: the
// sheet shows what would be built, checked or not.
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
