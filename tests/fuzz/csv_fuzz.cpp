// Fuzz target of the CSV table reader against a reading of its rules written
// apart from it, slowly and plainly (UTF-16 decoded here by a way of its own):
// both take the same inputs with the same rows and lines, and refuse the same
// inputs at the same line.
#include "core/table/Table_Readers.h"

#include "../support/Lang_Fixture.h"
#include "Csv_Reference.h"
#include "Fuzz_Support.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Expected_Rows {
    std::vector<CobID_Row> Rows;
    std::vector<int> Lines;
};

// What the reader must give: rows, or the line it refuses.
struct Expected {
    std::optional<Expected_Rows> Rows;
    int Refused_Line = 0;
};

Expected Refusal(int line) {
    return Expected{std::nullopt, line};
}

// The grid's captions, one heading two cells, as a header may use them.
const Cell_Captions Captions[1] = {
    {"Original CobID", "CobID Type", "Modify CobID", "CobID Type", "Mnemonic"}};

Expected Read_Plainly(std::string_view bytes) {
    const std::string decoded = Text_Of(bytes);
    std::string_view text = decoded;
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    const char separator = Separator_Of(text);
    std::optional<size_t> bad;
    const std::vector<Record> records = Records(text, separator, bad);
    if (records.empty())
        return Refusal(bad ? Line_Of(text, *bad) : 1);
    if (records[0].Blank)
        return Refusal(1);
    std::vector<int> column_cell;
    for (const std::string& name : records[0].Fields) {
        int cell = -1;
        for (int c = 0; c < CobID_Cell_Count; ++c)
            if (Lower(Without_Controls_Around(name)) ==
                Lower(CobID_Cell_Names[static_cast<size_t>(c)]))
                cell = c;
        auto taken = [&](int c) {
            return std::count(column_cell.begin(), column_cell.end(), c) > 0;
        };
        // A caption names the first cell it heads that no column named yet.
        for (int c = 0; cell < 0 && c < CobID_Cell_Count; ++c)
            if (Lower(Without_Controls_Around(name)) ==
                    Lower(Captions[0][static_cast<size_t>(c)]) &&
                !taken(c))
                cell = c;
        if (cell < 0 || taken(cell))
            return Refusal(1);
        column_cell.push_back(cell);
    }
    const bool passing =
        std::count(column_cell.begin(), column_cell.end(), int{CobID_Modify}) == 0 &&
        std::count(column_cell.begin(), column_cell.end(), int{Type_CobID_Modify}) == 0;
    if (std::count(column_cell.begin(), column_cell.end(), int{CobID_Original}) == 0)
        return Refusal(1);
    Expected_Rows out;
    for (size_t r = 1; r < records.size(); ++r) {
        const Record& record = records[r];
        const int line = Line_Of(text, record.Start);
        if (record.Blank)
            continue;
        if (record.Fields.size() > column_cell.size())
            return Refusal(line);
        CobID_Row row;
        for (size_t f = 0; f < record.Fields.size(); ++f) {
            if (!Fuzz_Is_Utf8(record.Fields[f]))
                return Refusal(line);
            row[static_cast<size_t>(column_cell[f])] = record.Fields[f];
        }
        if (Without_Controls_Around(row[CobID_Original]).empty())
            return Refusal(line);
        if (passing) {
            row[CobID_Modify] = row[CobID_Original];
            row[Type_CobID_Modify] = row[Type_CobID_Original];
        }
        out.Rows.push_back(row);
        out.Lines.push_back(line);
    }
    if (bad)
        return Refusal(Line_Of(text, *bad));
    return Expected{out, 0};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > Max_Csv_Bytes)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Expected expected = Read_Plainly(text);
    try {
        const Imported_Rows rows = Read_Csv_Rows(text, Captions);
        FUZZ_CHECK(expected.Rows.has_value());
        FUZZ_CHECK(rows.Rows == expected.Rows->Rows);
        FUZZ_CHECK(rows.Lines == expected.Rows->Lines);
    } catch (const Table_Read_Error& e) {
        FUZZ_CHECK(!expected.Rows.has_value());
        FUZZ_CHECK(e.Line == expected.Refused_Line);
    }
    return 0;
}
