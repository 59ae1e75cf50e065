// The table import's reader of logs (candump, ASC, TRC): one row per
// identifier a log holds.
#pragma once

#include "core/table/Log_Line.h"
#include "core/table/Table_Readers.h"

#include <cstddef>
#include <cstdint>
#include <istream>
#include <map>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

// Distinct 29-bit identifiers a log may hold: more can never fit in a table
// (at most 2048 of them may already be listed), and the bound keeps memory constant.
inline constexpr size_t Max_Log_Distinct_29 = 2 * CobID_Row_Count;

// Counts the frames of a log line by line, in constant memory.
class Log_Reader {
public:
    // Only frames of this interface (an ASC or TRC log's channel number) count;
    // "" takes every one.
    explicit Log_Reader(Log_Format format, std::string iface = "");
    // One line without its line feed; line counts from 1. Throws Table_Read_Error.
    void Add_Line(std::string_view line, int line_number);
    // One row per distinct identifier, 11-bit first, each kind ascending,
    // mnemonic "seen N times".
    Imported_Rows Rows() const;

private:
    struct Seen {
        uint64_t Count = 0;
        int First_Line = 0;
    };
    Log_Line_Reader Lines;
    std::string Iface;
    std::vector<Seen> Ids_11 = std::vector<Seen>(CobID_Row_Count);
    std::map<uint32_t, Seen> Ids_29;
};

// Reads a whole log from a stream through a Log_Reader, any length in
// constant memory. A stop asked for is seen within a block and throws Read_Stopped.
Imported_Rows Read_Log_Rows(std::istream& in, Log_Format format, const std::string& iface = "",
                            std::stop_token stop = {});
