/*
 * Reads table cells with the blanks around them ignored; a row counts as used when its
 * CobID_Original cell holds more than blanks.
 */
#include "cobid/CobID_Table.h"

// Strips spaces only; tabs and line ends stay.
std::string Trim_Blanks(const std::string& s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    const size_t last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

bool Is_Used_Row(const CobID_Row& row) {
    return !Trim_Blanks(row[CobID_Original]).empty();
}

CobID_Kind Kind_Of(const std::string& cell) {
    std::string kind = Trim_Blanks(cell);
    // Only a-z: the two kind texts are ASCII.
    for (char& c : kind)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    if (kind == "2.0A 11BITS")
        return CobID_Kind::Bits_11;
    if (kind == "2.0B 29BITS")
        return CobID_Kind::Bits_29;
    // Any other text, an empty cell included; " 2.0a 11bits " was matched above as Bits_11.
    return CobID_Kind::None;
}
