// Mnemonic letters for the entries of one menu, in any language: texts come
// from the text table, so the letters are chosen here rather than written in.
#pragma once

#include <string>
#include <vector>

// Each text with "&" before its first letter or digit that no earlier entry
// took (letters compared without case, ASCII only); a text without a free
// one gets none. An "&" of the text itself is doubled, so that it shows.
std::vector<std::string> With_Mnemonics(const std::vector<std::string>& texts);
