// Fuzz target of the DBC table reader: any bytes give rows or a Table_Read_Error,
// the same by every scan.
#include "core/table/Table_Readers.h"

#include "Fuzz_Support.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > Max_Dbc_Bytes)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The plain scan's rows, or the line it refuses: the widest must agree.
    std::optional<std::vector<CobID_Row>> plain;
    int plain_refusal = 0;
    try {
        plain = Read_Dbc_Rows(std::string_view(bytes), Vector_Scan::Scalar).Rows;
    } catch (const Table_Read_Error& e) {
        plain_refusal = e.Line;
    }
    try {
        const Imported_Rows rows = Read_Dbc_Rows(std::string_view(bytes));
        FUZZ_CHECK(plain && *plain == rows.Rows);
        FUZZ_CHECK(rows.Plain_Keys.size() == rows.Rows.size());
        // The lines as counted the plain way: where each starts.
        std::vector<size_t> line_starts{0};
        for (size_t i = 0; i < bytes.size(); ++i)
            if (bytes[i] == '\n')
                line_starts.push_back(i + 1);
        for (size_t r = 0; r < rows.Rows.size(); ++r) {
            const CobID_Row& row = rows.Rows[r];
            // Every row passes unchanged.
            FUZZ_CHECK(row[CobID_Original] == row[CobID_Modify]);
            FUZZ_CHECK(Kind_Of(row[Type_CobID_Original]) != CobID_Kind::None);
            // A row's key, when given, is its cells' own.
            if (const uint64_t key = rows.Plain_Keys[r]) {
                const CobID_Kind kind = Kind_Of(row[Type_CobID_Original]);
                FUZZ_CHECK(key == Identifier_Key_Of(static_cast<uint32_t>(key), kind));
                FUZZ_CHECK(row[CobID_Original] ==
                           Identifier_Text(static_cast<uint32_t>(key), kind));
            }
            // Its line opens with blanks and "BO_ ", and later rows stand on later lines.
            const int line = rows.Line(r);
            FUZZ_CHECK(line >= 1 && static_cast<size_t>(line) <= line_starts.size());
            FUZZ_CHECK(r == 0 || line > rows.Line(r - 1));
            size_t i = line_starts[static_cast<size_t>(line - 1)];
            while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t'))
                ++i;
            FUZZ_CHECK(bytes.compare(i, 3, "BO_") == 0);
        }
    } catch (const Table_Read_Error& e) {
        FUZZ_CHECK(e.Line >= 1 && e.Line == plain_refusal);
    }
    return 0;
}
