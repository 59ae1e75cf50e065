/*
 * Writes cells as tab-separated lines and reads such text back. The reader tries a cell that
 * starts with a quote as a quoted one and otherwise takes plain text up to the next tab or line
 * end. A row without cells is written as an empty line, which reads back as one empty cell.
 */
#include "core/table/Tab_Text.h"

namespace {

// A quote further inside needs none: a"b goes out as it stands, since the reader looks for an
// opening quote only at the start of a cell.
bool Needs_Quotes(const std::string& cell) {
    return cell.find_first_of("\t\r\n") != std::string::npos || (!cell.empty() && cell[0] == '"');
}

bool Line_End(char c) {
    return c == '\n' || c == '\r';
}

// A quoted cell from `at` (on its opening quote); false, and `at` untouched,
// when the closing quote is not followed by a tab, a line end or the end.
bool Read_Quoted(std::string_view text, size_t& at, std::string& cell) {
    std::string out;
    for (size_t i = at + 1; i < text.size(); ++i) {
        if (text[i] != '"') {
            out += text[i];
            continue;
        }
        // The second quote of a pair is stepped over so that it cannot close the cell: "a""b"
        // gives a"b.
        if (i + 1 < text.size() && text[i + 1] == '"') {
            out += '"';
            ++i;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] != '\t' && !Line_End(text[i + 1]))
            return false;
        at = i + 1;
        cell = std::move(out);
        return true;
    }
    return false;
}

} // namespace

std::string Write_Tab_Text(const Tab_Cells& rows) {
    std::string out;
    for (const auto& row : rows) {
        for (size_t c = 0; c < row.size(); ++c) {
            if (c)
                out += '\t';
            const std::string& cell = row[c];
            if (!Needs_Quotes(cell)) {
                out += cell;
                continue;
            }
            out += '"';
            for (char ch : cell) {
                if (ch == '"')
                    out += '"';
                out += ch;
            }
            out += '"';
        }
        out += '\n';
    }
    return out;
}

Tab_Cells Read_Tab_Text(std::string_view text) {
    Tab_Cells rows;
    size_t at = 0;
    while (at < text.size()) {
        std::vector<std::string> row;
        for (;;) {
            std::string cell;
            if (at >= text.size() || text[at] != '"' || !Read_Quoted(text, at, cell)) {
                // Also reached when Read_Quoted fails with `at` still on the quote, so "ab"c
                // becomes a plain cell that keeps its quotes.
                const size_t end = text.find_first_of("\t\r\n", at);
                const size_t stop = end == std::string_view::npos ? text.size() : end;
                cell.assign(text.substr(at, stop - at));
                at = stop;
            }
            row.push_back(std::move(cell));
            // A tab promises another cell even at the end of the text: "a" and a tab give two
            // cells, the second empty.
            if (at < text.size() && text[at] == '\t') {
                ++at;
                continue;
            }
            break;
        }
        if (at < text.size()) { // a line end
            // CR and LF together end one line; taken singly they would add a row with one empty
            // cell.
            if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
                ++at;
            ++at;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}
