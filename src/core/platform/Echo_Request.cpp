#include "core/platform/Echo_Request.h"

#include <vector>

namespace {

std::vector<std::string> Split_Dots(const std::string& text) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == '.')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

bool All_Digits(const std::string& s) {
    if (s.empty())
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

bool Parse_Dotted_Decimal(const std::string& host, uint32_t& address) {
    const std::vector<std::string> parts = Split_Dots(host);
    if (parts.size() != 4)
        return false;
    uint32_t value = 0;
    for (const std::string& p : parts) {
        if (!All_Digits(p) || p.size() > 3)
            return false;
        const int byte = std::stoi(p);
        if (byte > 255)
            return false;
        value = (value << 8) | static_cast<uint32_t>(byte);
    }
    address = value;
    return true;
}

// A name whose last label is all digits is a broken address, not a name.
bool Is_Host_Name(const std::string& host) {
    if (host.empty() || host.size() > 253)
        return false;
    const std::vector<std::string> labels = Split_Dots(host);
    for (const std::string& l : labels) {
        if (l.empty() || l.size() > 63 || l.front() == '-' || l.back() == '-')
            return false;
        for (char c : l) {
            const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                            (c >= '0' && c <= '9') || c == '-';
            if (!ok)
                return false;
        }
    }
    return !All_Digits(labels.back());
}

// A fixed cycle of letters, in the phase the requests have always had.
void Fill_Echo_Payload(uint8_t* data, size_t size) {
    for (size_t i = 0; i < size; ++i)
        data[i] = static_cast<uint8_t>('a' + (i + 8) % 23);
}
