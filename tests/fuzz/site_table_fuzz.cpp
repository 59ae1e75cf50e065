// Fuzz target of the site table reader against a reading of its rules written
// apart from it: both take the same inputs with the same cells and lines, and
// refuse the same inputs at the same line. What it takes applies to any
// parameters without fault.
#include "core/plant/Site_Table.h"
#include "core/table/Table_Readers.h"

#include "Csv_Reference.h"
#include "Fuzz_Support.h"

#include <array>
#include <map>
#include <set>

namespace {

// Either Lines holds the whole table and Refused_Line stays 0, or Lines has no value and
// Refused_Line is the line the reader must name. A partial table is never expected.
struct Expected {
    std::optional<std::vector<Site_Line>> Lines;
    int Refused_Line = 0;
};

Expected Refusal(int line) {
    return Expected{std::nullopt, line};
}

bool Is_Address(std::string_view s) {
    return std::count(s.begin(), s.end(), '.') == 3;
}

// An empty cell fits whatever the column; Read_Plainly refuses an empty name by itself. Bit rates,
// the filter and "none" are compared in lower case, so "DIP" fits as "dip" does.
bool Cell_Fits(size_t column, const std::string& cell) {
    if (cell.empty())
        return true;
    const std::string lower = Lower(cell);
    static const std::set<std::string> rates{"dip",  "10k",  "20k",  "50k",  "62.5k", "100k",
                                             "125k", "250k", "500k", "800k", "1000k"};
    switch (column) {
    case Site_Name:
    case Site_Template:
        // The length 3 keeps the NUL in the set of refused characters; without it the literal
        // would end there and only the two slashes would count. Reading cell[0] relies on the
        // empty cell having returned above.
        return cell != "." && cell != ".." && cell[0] != '.' &&
               cell.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
    case Site_D0_Gateway:
    case Site_D1_Gateway:
        return lower == "none" || Is_Address(cell);
    case Site_D0_Bit_Rate:
    case Site_D1_Bit_Rate:
        return rates.count(lower) > 0;
    case Site_Filter:
        return lower == "positive" || lower == "negative";
    default:
        return Is_Address(cell);
    }
}

Expected Read_Plainly(std::string_view bytes) {
    const std::string decoded = Text_Of(bytes);
    std::string_view text = decoded;
    // A byte order mark left in place would become part of the first header name, which would then
    // match no column.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    std::optional<size_t> bad;
    const std::vector<Record> records = Records(text, Separator_Of(text), bad);
    if (records.empty() || records[0].Blank)
        return Refusal(records.empty() && bad ? Line_Of(text, *bad) : 1);
    // Maps a field's position to its column, as the header may name the columns in any order: a
    // header with the filter first and the name second gives {Site_Filter, Site_Name}, and field 0
    // of each row then goes to Cells[Site_Filter].
    std::vector<size_t> column_of;
    for (const std::string& name : records[0].Fields) {
        size_t column = Site_Column_Count;
        for (size_t c = 0; c < Site_Column_Count; ++c)
            if (Lower(Without_Controls_Around(name)) == Lower(Site_Column_Names[c]))
                column = c;
        // A column named twice is refused like an unknown one, since the later field would
        // overwrite the earlier in Cells.
        if (column == Site_Column_Count ||
            std::count(column_of.begin(), column_of.end(), column) > 0)
            return Refusal(1);
        column_of.push_back(column);
    }
    if (std::count(column_of.begin(), column_of.end(), size_t{Site_Name}) == 0)
        return Refusal(1);
    std::vector<Site_Line> out;
    std::set<std::string> names;
    for (size_t r = 1; r < records.size(); ++r) {
        const Record& record = records[r];
        const int line = Line_Of(text, record.Start);
        if (record.Blank)
            continue;
        Site_Line site{line, {}};
        for (const std::string& field : record.Fields)
            if (!Fuzz_Is_Utf8(field))
                return Refusal(line);
        // A shorter row is accepted and its missing cells stay empty. A longer one has to be
        // refused before the loop below, which would index past column_of.
        if (record.Fields.size() > column_of.size())
            return Refusal(line);
        for (size_t f = 0; f < record.Fields.size(); ++f)
            site.Cells[column_of[f]] = std::string(Without_Controls_Around(record.Fields[f]));
        if (site.Cells[Site_Name].empty())
            return Refusal(line);
        for (size_t c = 0; c < Site_Column_Count; ++c)
            if (!Cell_Fits(c, site.Cells[c]))
                return Refusal(line);
        // Names differing only in letter case are duplicates, and the refusal names the later
        // row's line.
        if (!names.insert(Lower(site.Cells[Site_Name])).second)
            return Refusal(line);
        out.push_back(site);
    }
    // Checked after the rows, so a fault in a row that was still read is the one reported.
    if (bad)
        return Refusal(Line_Of(text, *bad));
    return Expected{out, 0};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > Max_Site_Table_Bytes)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Expected expected = Read_Plainly(text);
    try {
        const std::vector<Site_Line> lines = Read_Site_Table(text);
        // Must hold before expected.Lines is dereferenced below; it also catches input the reader
        // takes and the reference refuses.
        FUZZ_CHECK(expected.Lines.has_value());
        FUZZ_CHECK(lines.size() == expected.Lines->size());
        for (size_t i = 0; i < lines.size(); ++i) {
            FUZZ_CHECK(lines[i].Line == (*expected.Lines)[i].Line);
            FUZZ_CHECK(lines[i].Cells == (*expected.Lines)[i].Cells);
            // A taken line changes only what it names: blank cells keep the base.
            const General_Parameters base;
            const General_Parameters gp = Apply_Site_Line(base, lines[i]);
            if (lines[i].Cells[Site_Filter].empty())
                FUZZ_CHECK(gp.Positive == base.Positive);
            if (lines[i].Cells[Site_D0_Address].empty())
                FUZZ_CHECK(gp.Eth[0].IP == base.Eth[0].IP);
            if (lines[i].Cells[Site_D1_Bit_Rate].empty())
                FUZZ_CHECK(gp.Boud1 == base.Boud1 && gp.Baud_Dip_C1 == base.Baud_Dip_C1);
        }
    } catch (const Table_Read_Error& e) {
        FUZZ_CHECK(!expected.Lines.has_value());
        FUZZ_CHECK(e.Line == expected.Refused_Line);
    }
    return 0;
}
