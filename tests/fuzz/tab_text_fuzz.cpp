// Fuzz target of the clipboard's tab-separated text: any bytes read; the cells
// read, written and read again are the same cells.
#include "core/table/Tab_Text.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > Max_Tab_Text_Bytes)
        return 0;
    const Tab_Cells rows =
        Read_Tab_Text(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& row : rows)
        if (row.empty())
            __builtin_trap();
    if (Read_Tab_Text(Write_Tab_Text(rows)) != rows)
        __builtin_trap();
    return 0;
}
