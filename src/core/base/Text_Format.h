// Small texts shown to people: hexadecimal numbers and dotted addresses.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// "0x" and the upper-case digits of v, padded with zeros to `digits` (0: no padding).
std::string Hex(uint32_t v, int digits = 0);

// "a.b.c.d" from four address fields, as typed or as bytes.
std::string Dotted_Address(const std::array<std::string, 4>& fields);
std::string Dotted_Address(const std::array<uint8_t, 4>& bytes);
