#include "core/platform/Url_Opener.h"

std::string File_Url(const std::string& path) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
                           c == '/';
        if (plain) {
            url += c;
        } else {
            url += '%';
            url += Digits[byte >> 4];
            url += Digits[byte & 15];
        }
    }
    return url;
}
