// Decoding of text files (language files, tables saved as UTF-16) into
// characters, and back to UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The text of a file as UTF-8: a byte-order mark selects UTF-8, UTF-16LE or
// UTF-16BE (the mark itself is dropped); without one the bytes are
// Windows-1252. Malformed sequences become U+FFFD, so the result is always
// valid UTF-8, and at most three times as long as the bytes.
std::string Decode_Text_File(const std::string& bytes);

// Bytes that open with a UTF-16 byte-order mark (FF FE little-endian, FE FF
// big-endian) as UTF-8, as Decode_Text_File gives them; nullopt for bytes
// without that mark.
std::optional<std::string> Decode_Utf16_Text(std::string_view bytes);

// Windows-1252, byte by byte; the five unassigned bytes map to the C1 controls
// of the same value.
std::u32string Decode_Windows_1252(const std::string& bytes);

// UTF-8 with invalid sequences (and surrogates) replaced by U+FFFD.
std::u32string Decode_Utf8(const std::string& bytes);

std::string To_Utf8(const std::u32string& text);
