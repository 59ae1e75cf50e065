// The site table: one CSV line per pair of a workspace, its name, both
// devices' addresses, masks and gateways, bit rates and filter mode, read to
// create or update many configurations at once, and written back out.
#pragma once

#include "core/base/UComon.h"
#include "core/lang/ULanguage.h"
#include "core/pargen/ParGen.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A site's table is a few hundred short lines.
inline constexpr size_t Max_Site_Table_Bytes = 1u << 20;

enum Site_Column : size_t {
    Site_Name,
    Site_D0_Address,
    Site_D0_Mask,
    Site_D0_Gateway,
    Site_D0_Bit_Rate,
    Site_D1_Address,
    Site_D1_Mask,
    Site_D1_Gateway,
    Site_D1_Bit_Rate,
    Site_Filter,
    Site_Template,
    Site_Column_Count
};
// The header names, matched without letter case; only Name is required.
extern const std::array<const char*, Site_Column_Count> Site_Column_Names;

// Column c of device d (Site_D0_Address + offset).
inline constexpr size_t Site_Device_Column(int device, size_t offset) {
    return (device == 0 ? Site_D0_Address : Site_D1_Address) + offset;
}

// One pair as written: a blank cell keeps what the configuration has (a new
// one: the start values, or its template's). A gateway of "none" is not used.
struct Site_Line {
    int Line = 0;
    std::array<std::string, Site_Column_Count> Cells; // trimmed
};

// The lines of a site table, read as the CSV tables are (Read_Csv_Records).
// Table_Read_Error names the line of an unknown or repeated column, a missing
// Name column, more fields than the header names, a name that is blank,
// reaches outside PROJECTS or is given twice (letter case aside), an address
// that is not four dot-separated fields, a bit rate not in the table nor
// "DIP", a filter neither "positive" nor "negative".
std::vector<Site_Line> Read_Site_Table(std::string_view bytes);

// The parameters of base with the line's cells over them. The bytes of each
// address are kept as typed: Check_Addresses judges them.
General_Parameters Apply_Site_Line(const General_Parameters& base, const Site_Line& line);

struct Site_Import {
    std::vector<std::string> Created;
    std::vector<std::string> Updated;
};

// Reads FILE (at most Max_Site_Table_Bytes) and applies every line to the
// workspace, all or nothing: every line is read and checked as the
// communication window checks its fields (Check_Addresses) before anything
// is written, so a refused line changes nothing. Only a write that fails
// part way (a full disk) leaves the configurations before it written. A line names an existing
// configuration (letter case aside: one folder on Windows) to update its parameters, or a new one
// to create, with its template's parameters under its cells and the template's tables copied.
// Table_Read_Error names the line of a refused one; File_Error for a file that cannot be read or
// written. Each configuration is changed under its lock (Configuration_Lock).
Site_Import Import_Site_Table(const Workspace& workspace, const std::string& csv_path,
                              const Text_Table& texts);
// The same from the bytes of a table.
Site_Import Import_Site_Table_Bytes(const Workspace& workspace, std::string_view bytes,
                                    const Text_Table& texts);

// Every configuration of projects_dir as a line of the table (Template
// blank), with its header: what Import_Site_Table reads back unchanged.
// Throws File_Error when a ParGen.xml cannot be read.
std::string Site_Table_Csv(const std::string& projects_dir);
