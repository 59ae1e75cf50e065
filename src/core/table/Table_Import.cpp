/*
 * Turns a path into imported rows in two steps: the extension gives a format word, and that word
 * picks the reader. Recordings are streamed and can be stopped, while the other formats are read
 * whole under a byte limit of their own. A word that names no recording and is neither csv nor eds
 * falls through to the DBC reader, so the caller settles the format first.
 */
#include "core/table/Table_Import.h"

#include "core/base/File_Head.h"
#include "core/base/UComon.h"
#include "core/table/Eds_Reader.h"
#include "core/table/Log_Reader.h"

#include <fstream>

std::string Import_Format_Of(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a directory, so "logs.asc/run" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string ext = path.substr(dot);
    for (char& c : ext)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (ext == ".eds" || ext == ".dcf")
        return "eds";
    return ext == ".csv"   ? "csv"
           : ext == ".dbc" ? "dbc"
           : ext == ".log" ? "candump"
           : ext == ".asc" ? "asc"
           : ext == ".trc" ? "trc"
                           : "";
}

Imported_Rows Read_Import_File(const std::string& path, const std::string& format,
                               const std::string& iface, std::stop_token stop,
                               std::span<const Cell_Captions> captions, int node_id) {
    if (const std::optional<Log_Format> log = Log_Format_Named(format)) {
        // A recording is streamed: any length in constant memory. A pipe is
        // refused: a table is made from a recording that ends.
        Require_Regular_File(path);
        std::ifstream in(Native_Path(path), std::ios::binary);
        if (!in)
            throw File_Error("Cannot read " + path);
        return Read_Log_Rows(in, *log, iface, stop);
    }
    if (format == "csv")
        return Read_Csv_Rows(Read_File_Limited(path, Max_Csv_Bytes), captions);
    if (format == "eds")
        return Read_Eds_Rows(Read_File_Limited(path, Max_Eds_Bytes), node_id);
    return Read_Dbc_Rows(Read_File_Bytes_Limited(path, Max_Dbc_Bytes));
}

std::vector<Cell_Captions> Grid_Captions(const Text_Table& texts) {
    // Each grid's headers: "N", then the five cells (512.., 518..).
    std::vector<Cell_Captions> sets(2);
    // Grid 0 takes texts 513 to 517 and grid 1 takes 519 to 523; the factor 6 steps over the "N"
    // header at 518.
    for (int d = 0; d < 2; ++d)
        for (int c = 0; c < CobID_Cell_Count; ++c)
            sets[static_cast<size_t>(d)][static_cast<size_t>(c)] = texts.Txt(513 + 6 * d + c);
    return sets;
}
