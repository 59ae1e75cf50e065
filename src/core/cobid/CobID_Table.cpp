#include "core/cobid/CobID_Table.h"

#include "core/base/UComon.h"

#include <cstring>

bool Is_Used_Row(const CobID_Row& row) {
    return !Trim(std::string_view(row[CobID_Original])).empty();
}

namespace {

// Equal to an upper-case ASCII text once a-z are upper-cased: the two kind
// texts are ASCII, and comparing in place spares an upper-cased copy per cell.
bool Same_Upper_Cased(std::string_view cell, std::string_view upper) {
    if (cell.size() != upper.size())
        return false;
    for (size_t i = 0; i < cell.size(); ++i) {
        char c = cell[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != upper[i])
            return false;
    }
    return true;
}

} // namespace

CobID_Kind Kind_Of(std::string_view cell) {
    // The texts exactly as the kind list writes them need no trimming. Compared
    // as literals of a length known here, which take a few word compares in
    // place of a library call: a build looks at thousands of cells.
    static_assert(Kind_11_Text.size() == Kind_29_Text.size());
    if (cell.size() == Kind_11_Text.size()) {
        if (std::memcmp(cell.data(), Kind_11_Text.data(), Kind_11_Text.size()) == 0)
            return CobID_Kind::Bits_11;
        if (std::memcmp(cell.data(), Kind_29_Text.data(), Kind_29_Text.size()) == 0)
            return CobID_Kind::Bits_29;
    }
    cell = Trim(cell);
    if (Same_Upper_Cased(cell, "2.0A 11BITS"))
        return CobID_Kind::Bits_11;
    if (Same_Upper_Cased(cell, "2.0B 29BITS"))
        return CobID_Kind::Bits_29;
    return CobID_Kind::None;
}

CobID_Kind Kind_Of(const std::string& cell) {
    return Kind_Of(std::string_view(cell));
}

CobID_Kind Kind_Of(const char* cell) {
    return Kind_Of(std::string_view(cell));
}
