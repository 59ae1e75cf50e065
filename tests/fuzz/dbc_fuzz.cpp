// Fuzz target of the DBC table reader: any bytes give rows or a Table_Read_Error.
#include "core/table/Table_Readers.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > Max_Dbc_Bytes)
        return 0;
    try {
        const Imported_Rows rows =
            Read_Dbc_Rows(std::string_view(reinterpret_cast<const char*>(data), size));
        // Every row passes unchanged.
        for (const CobID_Row& row : rows.Rows)
            if (row[CobID_Original] != row[CobID_Modify] ||
                Kind_Of(row[Type_CobID_Original]) == CobID_Kind::None)
                __builtin_trap();
    } catch (const Table_Read_Error&) {
    }
    return 0;
}
