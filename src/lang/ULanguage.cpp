/*
 * Looks up texts by number; a number outside Lang_Table yields a shared empty string.
 */
#include "lang/ULanguage.h"

std::vector<std::string> Lang_Table;
int Lang_Count = 0;

const std::string& Txt(int n) {
    static const std::string none;
    if (n < 0 || n >= static_cast<int>(Lang_Table.size()))
        return none;
    return Lang_Table[static_cast<size_t>(n)];
}
