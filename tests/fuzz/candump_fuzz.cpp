// Fuzz target of the candump log reader, streamed as the command line reads a file.
#include "core/table/Candump_Reader.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        const Imported_Rows rows = Read_Candump_Rows(in, size % 2 ? "can0" : "");
        // 11-bit first, each kind ascending, no identifier twice.
        for (size_t i = 1; i < rows.Rows.size(); ++i) {
            const auto& a = rows.Rows[i - 1];
            const auto& b = rows.Rows[i];
            const bool same_kind = a[Type_CobID_Original] == b[Type_CobID_Original];
            if (same_kind && a[CobID_Original] >= b[CobID_Original])
                __builtin_trap();
            if (!same_kind && Kind_Of(a[Type_CobID_Original]) != CobID_Kind::Bits_11)
                __builtin_trap();
        }
    } catch (const Table_Read_Error&) {
    }
    return 0;
}
