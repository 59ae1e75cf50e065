#include "core/table/Table_Import.h"

#include "core/base/File_Head.h"
#include "core/base/UComon.h"
#include "core/table/Candump_Reader.h"

#include <fstream>

std::string Import_Format_Of(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string ext = path.substr(dot);
    for (char& c : ext)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return ext == ".csv" ? "csv" : ext == ".dbc" ? "dbc" : ext == ".log" ? "candump" : "";
}

Imported_Rows Read_Import_File(const std::string& path, const std::string& format,
                               const std::string& iface, std::stop_token stop) {
    if (format == "candump") {
        // A recording is streamed: any length in constant memory.
        std::ifstream in(Native_Path(path), std::ios::binary);
        if (!in || !File_Exists(path))
            throw File_Error("Cannot read " + path);
        return Read_Candump_Rows(in, iface, stop);
    }
    if (format == "csv")
        return Read_Csv_Rows(Read_File_Limited(path, Max_Csv_Bytes));
    return Read_Dbc_Rows(Read_File_Bytes_Limited(path, Max_Dbc_Bytes));
}
