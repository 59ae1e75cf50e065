// Fuzz target of the CSV table reader: any bytes give rows or a Table_Read_Error.
#include "core/table/Table_Readers.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > Max_Csv_Bytes)
        return 0;
    try {
        const Imported_Rows rows =
            Read_Csv_Rows(std::string_view(reinterpret_cast<const char*>(data), size));
        if (rows.Rows.size() != rows.Lines.size())
            __builtin_trap();
        for (const CobID_Row& row : rows.Rows)
            if (!Is_Used_Row(row))
                __builtin_trap();
    } catch (const Table_Read_Error&) {
    }
    return 0;
}
