#include "core/table/Table_Find.h"

#include "core/base/Text_Decode.h"
#include "core/base/UComon.h"

#include <algorithm>
#include <string>

namespace {

// The value of a cell in any notation the tables take, or nullopt: the
// readings with either fallback must agree, so a text that is no number fails.
std::optional<int32_t> Value_Of(std::string_view text) {
    text = Trim(text);
    if (text.empty())
        return std::nullopt;
    const int32_t a = Text_To_Int(text, 0), b = Text_To_Int(text, 1);
    if (a != b)
        return std::nullopt;
    return a;
}

// Small letters for the capitals of the Latin, Greek and Cyrillic blocks, the
// scripts mnemonics are written in; other characters compare as they are.
char32_t Small(char32_t c) {
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ||
        (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) || (c >= 0x410 && c <= 0x42F))
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    if (c == 0x178)
        return 0xFF;
    // Latin Extended-A pairs capital and small, the capital first; the pairs
    // start on an odd code between 0x139 and 0x148 and from 0x179 on.
    const bool odd_first = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (c >= 0x100 && c <= 0x17E && c != 0x138 && c != 0x149 && (c % 2 == 1) == odd_first)
        return c + 1;
    return c;
}

std::u32string Folded(std::string_view text) {
    std::u32string chars = Decode_Utf8(std::string(text));
    std::transform(chars.begin(), chars.end(), chars.begin(), Small);
    return chars;
}

// A query read once for all rows.
struct Query {
    explicit Query(std::string_view text)
        : Blank(Trim(text).empty()), Value(Value_Of(text)), Text(Folded(Trim(text))) {}
    bool Blank;
    std::optional<int32_t> Value;
    std::u32string Text;
};

std::optional<int> Match(const CobID_Row& row, const Query& query) {
    if (query.Blank)
        return std::nullopt;
    if (query.Value)
        for (int cell : {CobID_Original, CobID_Modify})
            if (Value_Of(row[static_cast<size_t>(cell)]) == query.Value)
                return cell;
    const std::string& mnemonic = row[Mnemonic];
    if (!mnemonic.empty() && Folded(mnemonic).find(query.Text) != std::u32string::npos)
        return Mnemonic;
    return std::nullopt;
}

} // namespace

std::optional<int> Matching_Cell(const CobID_Row& row, std::string_view query) {
    return Match(row, Query(query));
}

std::optional<Table_Cell> Find_Next(const CobID_Table& table, std::string_view query,
                                    int current_row) {
    const Query q(query);
    const int start = std::clamp(current_row, 1, CobID_Row_Count);
    for (int k = 1; k <= CobID_Row_Count; ++k) {
        const int r = (start - 1 + k) % CobID_Row_Count + 1;
        if (const auto cell = Match(table.Row(r), q))
            return Table_Cell{r, *cell};
    }
    return std::nullopt;
}
