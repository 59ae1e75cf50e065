// The languages the program ships (languages/ of the tree), for the tests that
// check them.
#pragma once

#include "core/lang/ULanguage.h"

#include <string>
#include <vector>

inline const std::vector<std::string>& Shipped_Languages() {
    static const std::vector<std::string> names = {"Italiano", "Deutsch"};
    return names;
}

inline std::string Shipped_Language_File(const std::string& language) {
    return std::string(TESSAVO_LANGUAGES) + "/" + language + ".lng";
}

// The slots a language translates: every slot with an English text. The
// others hold a single blank, free for later texts, and no window shows them.
inline std::vector<int> Slots_To_Translate() {
    std::vector<int> to_translate;
    const Text_Table english = Default_Texts();
    for (int n = 0; n < static_cast<int>(english.size()); ++n)
        if (english[static_cast<size_t>(n)] != " ")
            to_translate.push_back(n);
    return to_translate;
}
