/*
 * Builds short display texts; the byte form of an address goes through the string form.
 */
#include "core/base/Text_Format.h"

#include <cstdio>

std::string Hex(uint32_t v, int digits) {
    char buf[16];
    // The width leaves out the 0x: Hex(10, 4) gives 0x000A. buf has room for 13 digits.
    std::snprintf(buf, sizeof buf, "0x%0*X", digits, v);
    return buf;
}

std::string Dotted_Address(const std::array<std::string, 4>& fields) {
    return fields[0] + "." + fields[1] + "." + fields[2] + "." + fields[3];
}

std::string Dotted_Address(const std::array<uint8_t, 4>& bytes) {
    return Dotted_Address(
        std::array<std::string, 4>{std::to_string(bytes[0]), std::to_string(bytes[1]),
                                   std::to_string(bytes[2]), std::to_string(bytes[3])});
}
