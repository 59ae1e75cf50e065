#include "core/lang/Mnemonics.h"

#include <array>

namespace {

bool Is_Ascii_Alnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::vector<std::string> With_Mnemonics(const std::vector<std::string>& texts) {
    std::array<bool, 128> taken{};
    std::vector<std::string> out;
    out.reserve(texts.size());
    for (const std::string& text : texts) {
        std::string marked;
        bool placed = false;
        for (const char c : text) {
            if (c == '&') {
                marked += "&&";
                continue;
            }
            if (!placed && Is_Ascii_Alnum(c) && !taken[static_cast<unsigned char>(Lower(c))]) {
                taken[static_cast<unsigned char>(Lower(c))] = true;
                marked += '&';
                placed = true;
            }
            marked += c;
        }
        out.push_back(std::move(marked));
    }
    return out;
}
