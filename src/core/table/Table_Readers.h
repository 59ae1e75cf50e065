// Readers of the files a CobID table can be filled from: CSV, DBC and candump logs.
// Each gives rows ready to append, with the line each row came from, and refuses
// a bad line with its number.
#pragma once

#include "core/base/File_Head.h"
#include "core/cobid/CobID_Table.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Rows read from a file, each with the line (from 1) where it starts.
struct Imported_Rows {
    std::vector<CobID_Row> Rows;
    // The line of each row, from readers that count lines on the way.
    std::vector<int> Lines;
    // Or, from a reader that only notes where each row's line starts in
    // Source: Line() counts the line ends before it, and only when asked, since
    // most imports never need a line.
    std::vector<size_t> Offsets;
    std::shared_ptr<const File_Bytes> Source;
    // Entries the file names but marks as not in use, skipped (a device
    // description's COB-IDs with bit 31 set).
    int Not_Valid = 0;
    // The rows that are J1939 messages of a DBC, ascending (core/table/Dbc_J1939.h).
    std::vector<size_t> J1939;

    // The line (from 1) where row i starts.
    int Line(size_t i) const;
};

// A line the reader cannot take; what() names the line.
class Table_Read_Error : public std::runtime_error {
public:
    Table_Read_Error(int line, const std::string& reason);
    int Line;
};

// A reading given up because its stop was asked for (the window waiting for it closed).
class Read_Stopped : public std::runtime_error {
public:
    Read_Stopped() : std::runtime_error("the reading was stopped") {}
};

// The CSV and DBC readers take the whole file: larger files are refused before reading.
inline constexpr size_t Max_Csv_Bytes = 16u << 20;
inline constexpr size_t Max_Dbc_Bytes = 64u << 20;
// A candump log is streamed, whatever its size (core/table/Log_Reader.h).

// The bytes of a file, refused with File_Error when it is larger than limit.
std::string Read_File_Limited(const std::string& path, size_t limit);
// The same in storage not filled before the read.
File_Bytes Read_File_Bytes_Limited(const std::string& path, size_t limit);

// The records of a CSV text, the header first, each with the line (from 1)
// where it starts: the rules below, the one reading of CSV for every table.
// Blank records after the header are skipped; a field that is not UTF-8 is
// refused (the header's are given as they are). The fields may be moved from.
using Csv_Record_Handler = std::function<void(std::vector<std::string>& fields, int line)>;
void Read_Csv_Records(std::string_view bytes, const Csv_Record_Handler& record);
// The column of names each header field names (trimmed, letters compared
// without case); Table_Read_Error for a field naming none, or one named twice.
std::vector<size_t> Csv_Header_Columns(const std::vector<std::string>& fields,
                                       std::span<const char* const> names, int line);

// The grid's captions of the five cells, in the grid's order.
using Cell_Captions = std::array<std::string, CobID_Cell_Count>;

// Header line naming the cells (any order, any subset holding CobID_Original)
// by their names or by the captions of one of `captions`; a caption heading
// several cells names the next of them, in the grid's order, each time it
// comes. Separator ',', ';' or tab taken from the header, RFC 4180 quoting,
// UTF-8 (with or without its BOM) or UTF-16 (LE or BE, by its BOM), LF or
// CRLF. Blank lines are skipped. Without both new-identifier columns the rows
// pass unchanged, as a DBC's do; a column that is there keeps its empty cells.
Imported_Rows Read_Csv_Rows(std::string_view bytes, std::span<const Cell_Captions> captions = {});

// One row per "BO_ <id> <name>: <dlc> <sender>" line, passing unchanged, the
// message name as mnemonic; every other line is ignored, and so is every line
// within a quoted string (one runs to its closing quote across lines, \" and
// \\ standing for a quote and a backslash). A string never closed is
// refused. The messages that the attribute VFrameFormat makes J1939 ones are
// listed in J1939 (core/table/Dbc_J1939.h). The rows keep the bytes (a copy of them here, the very
// bytes given below) to number their lines.
Imported_Rows Read_Dbc_Rows(std::string_view bytes);
Imported_Rows Read_Dbc_Rows(File_Bytes bytes);

// The line (from 1) that holds the byte at offset: the line ends before it, counted.
int Line_At(std::string_view bytes, size_t offset);

// An identifier as the readers write it: 0x123 (11-bit), 0x1ABCDEF0 (29-bit).
std::string Identifier_Text(uint32_t id, CobID_Kind kind);
