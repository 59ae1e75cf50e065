// Reading a file to import into a table, the same for the window and the
// command line: the format from the name, then the bounded reader of that format.
#pragma once

#include "core/lang/ULanguage.h"
#include "core/table/Table_Readers.h"

#include <span>
#include <stop_token>
#include <string>
#include <vector>

// "csv", "dbc", "candump", "asc", "trc" or "eds" from the extension (.csv,
// .dbc, .log, .asc, .trc, .eds and .dcf, in any case); "" for any other name.
std::string Import_Format_Of(const std::string& path);

// Reads path as format (one of those; iface keeps the frames of one interface
// or channel of a recording, "" all; node_id is the $NODEID of a device
// description, 0 for its own NodeID). Throws File_Error when the file cannot
// be read or is over its format's limit, Table_Read_Error for a bad line, and
// Read_Stopped when `stop` is asked for during a recording (the others are
// bounded and read whole).
// A CSV's header may also use the grid's captions of `captions`.
Imported_Rows Read_Import_File(const std::string& path, const std::string& format,
                               const std::string& iface = "", std::stop_token stop = {},
                               std::span<const Cell_Captions> captions = {}, int node_id = 0);

// The grid's captions of the cells in both directions' grids, as texts shows them.
std::vector<Cell_Captions> Grid_Captions(const Text_Table& texts);
