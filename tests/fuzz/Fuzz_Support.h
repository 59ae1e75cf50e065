// Shared by the fuzz targets: a folder of their own, inputs written as files,
// and the checks of the properties that must hold for every input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A folder of this process under TMPDIR (or /tmp), made at first use and
// removed with everything in it at exit.
const std::string& Fuzz_Dir();

// Writes the bytes whole to Fuzz_Dir()/name, the same file for every input of
// a run, and returns its path.
std::string Fuzz_File(const std::string& name, const std::string& bytes);

// The bytes of a file; a failed read is a property failure.
std::string Fuzz_Read(const std::string& path);

// The input cut at every `separator`, into at most `parts` pieces (fewer when
// the separator is missing; the last piece keeps any further separators).
std::vector<std::string> Fuzz_Split(const uint8_t* data, size_t size, const std::string& separator,
                                    size_t parts);

// Whether the bytes are UTF-8 (no overlong form, surrogate or code point past
// U+10FFFF), by a way of its own: a reference for the readers' checks.
bool Fuzz_Is_Utf8(std::string_view s);

// Text_To_Int's rule read apart from it, a reference for the readers of
// numbers: leading blanks, a sign, decimal or hexadecimal ("0x", "0X", "$",
// "x", "X"), nothing after; hexadecimal is a 32-bit pattern, decimal must fit.
std::optional<int32_t> Fuzz_Text_To_Int(std::string_view text);

// A property failure: said on stderr, then abort(), so libFuzzer keeps the
// input and the replay test fails.
[[noreturn]] void Fuzz_Fail(const char* what, const char* file, int line);

#define FUZZ_CHECK(condition) ((condition) ? (void)0 : Fuzz_Fail(#condition, __FILE__, __LINE__))
