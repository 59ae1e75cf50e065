// Reading a file to import into a table, the same for the window and the
// command line: the format from the name, then the bounded reader of that format.
#pragma once

#include "core/table/Table_Readers.h"

#include <stop_token>
#include <string>

// "csv", "dbc", "candump", "asc" or "trc" from the extension (.csv, .dbc, .log,
// .asc, .trc, in any case); "" for any other name.
std::string Import_Format_Of(const std::string& path);

// Reads path as format (one of those; iface keeps the frames of one interface
// or channel of a recording, "" all). Throws File_Error when the file cannot
// be read or is over its format's limit, Table_Read_Error for a bad line, and
// Read_Stopped when `stop` is asked for during a recording (the others are
// bounded and read whole).
Imported_Rows Read_Import_File(const std::string& path, const std::string& format,
                               const std::string& iface = "", std::stop_token stop = {});
