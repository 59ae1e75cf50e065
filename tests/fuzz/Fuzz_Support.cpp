/*
 * Gives fuzz targets a scratch folder, file input and output, a splitter for composite inputs, and
 * reference readers for UTF-8 and integers. Fuzz_File writes into the folder that Fuzz_Dir makes
 * on its first call, and its name is the only state kept between calls. Failed file checks end the
 * process through Fuzz_Fail, while text that breaks a rule is an ordinary result, false or
 * nullopt.
 */
#include "Fuzz_Support.h"

#include "../support/Unique_Folder.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string Make_Dir() {
    // $TMPDIR (Windows: %TMP%), else the system's.
    const std::string dir =
        Make_Unique_Folder(std::filesystem::temp_directory_path().string(), "tessavo-fuzz-");
    if (dir.empty()) {
        std::perror("cannot make a temporary folder");
        std::abort();
    }
    return dir;
}

} // namespace

const std::string& Fuzz_Dir() {
    // Never destroyed: the removal at exit still needs the name.
    static const std::string* const dir = [] {
        const std::string* d = new std::string(Make_Dir());
        // By the time this handler runs the static is set, so calling Fuzz_Dir again just returns
        // the stored name. The error_code overload keeps a failed removal from throwing during
        // exit.
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Fuzz_Dir(), ignored);
        });
        return d;
    }();
    return *dir;
}

std::string Fuzz_File(const std::string& name, const std::string& bytes) {
    const std::string path = Fuzz_Dir() + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a write that fails only then still shows in the check below.
    out.close();
    FUZZ_CHECK(out.good());
    return path;
}

std::string Fuzz_Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    FUZZ_CHECK(in.good());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> Fuzz_Split(const uint8_t* data, size_t size, const std::string& separator,
                                    size_t parts) {
    const std::string all(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> out;
    size_t start = 0;
    // Leaves room for the remainder: with parts 2, "a|b|c" cut at "|" gives "a" and "b|c". The
    // result has at least one piece, even for empty input.
    while (out.size() + 1 < parts) {
        const size_t at = all.find(separator, start);
        if (at == std::string::npos)
            break;
        out.push_back(all.substr(start, at - start));
        start = at + separator.size();
    }
    out.push_back(all.substr(start));
    return out;
}

// Each character decoded, then written again the shortest way: valid UTF-8
// is exactly what comes back unchanged.
bool Fuzz_Is_Utf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const unsigned char lead = static_cast<unsigned char>(s[i]);
        // The lead's top bits give the length: 0xC3 >> 5 is 6, so two bytes. A stray continuation
        // byte such as 0x80 gets 0 and is refused.
        const size_t length = lead < 0x80       ? 1
                              : lead >> 5 == 6  ? 2
                              : lead >> 4 == 14 ? 3
                              : lead >> 3 == 30 ? 4
                                                : 0;
        if (length == 0 || i + length > s.size())
            return false;
        uint32_t cp = length == 1 ? lead : lead & (0x7Fu >> length);
        for (size_t k = 1; k < length; ++k) {
            const unsigned char c = static_cast<unsigned char>(s[i + k]);
            if (c >> 6 != 2)
                return false;
            cp = cp << 6 | (c & 0x3Fu);
        }
        // Needed besides the comparison below: the surrogate ED A0 80 would be written again as
        // the same three bytes.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        const auto byte = [](uint32_t b) { return static_cast<char>(b); };
        std::string again;
        if (cp < 0x80)
            again = {byte(cp)};
        else if (cp < 0x800)
            again = {byte(0xC0 | cp >> 6), byte(0x80 | (cp & 0x3F))};
        else if (cp < 0x10000)
            again = {byte(0xE0 | cp >> 12), byte(0x80 | (cp >> 6 & 0x3F)),
                     byte(0x80 | (cp & 0x3F))};
        else
            again = {byte(0xF0 | cp >> 18), byte(0x80 | (cp >> 12 & 0x3F)),
                     byte(0x80 | (cp >> 6 & 0x3F)), byte(0x80 | (cp & 0x3F))};
        // Catches overlong forms: C0 80 decodes to 0, which is written again as one byte.
        if (s.substr(i, length) != again)
            return false;
        i += length;
    }
    return true;
}

void Fuzz_Fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: property failed: %s\n", file, line, what);
    std::fflush(stderr);
    std::abort();
}

std::optional<int32_t> Fuzz_Text_To_Int(std::string_view t) {
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    bool negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    int base = 10;
    for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (t.starts_with(prefix)) {
            base = 16;
            t.remove_prefix(prefix.size());
            break;
        }
    }
    // Reached with nothing left for "", "-" or "0x": a sign or prefix alone is no number.
    if (t.empty())
        return std::nullopt;
    for (const char c : t) {
        const bool digit = (c >= '0' && c <= '9') ||
                           (base == 16 && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
        if (!digit)
            return std::nullopt;
    }
    // Leading zeros must not count towards the length limit; one digit stays, so "000" reads as 0.
    while (t.size() > 1 && t.front() == '0')
        t.remove_prefix(1);
    // Ten decimal digits fit in int64_t, so from_chars cannot overflow.
    if (t.size() > (base == 16 ? 8u : 10u))
        return std::nullopt;
    int64_t v = 0;
    std::from_chars(t.data(), t.data() + t.size(), v, base);
    if (base == 16) {
        // Unsigned negation wraps: "0xFFFFFFFF" and "-0x1" both give -1.
        const uint32_t bits = static_cast<uint32_t>(v);
        return static_cast<int32_t>(negative ? 0u - bits : bits);
    }
    // Negated before the range check, so "-2147483648" passes while "2147483648" is refused.
    if (negative)
        v = -v;
    if (v < INT32_MIN || v > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(v);
}
