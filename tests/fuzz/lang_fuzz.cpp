// Language files: every text read is valid UTF-8, and the same characters
// give the same table whatever the file's encoding.
#include "Fuzz_Support.h"

#include "core/base/Text_Decode.h"
#include "core/base/UComon.h"
#include "core/base/Utf8.h"
#include "core/lang/Lang_File.h"
#include "core/lang/ULanguage.h"

namespace {

struct Reading {
    bool Has_Version;
    std::string Version;
    std::vector<std::string> Texts;
    bool operator==(const Reading&) const = default;
};

Reading Read(const std::string& bytes) {
    // Each reading starts from fresh defaults and the same version text, so two results differ
    // only through the bytes read.
    Text_Table table = Default_Texts();
    std::string version = "NO VER.";
    const bool has_version = Read_Lang_File(Fuzz_File("Test.lng", bytes), table, version);
    return {has_version, version, table.Slots};
}

std::string Utf16_Le(const std::string& utf8) {
    std::string out = "\xFF\xFE";
    // Writes the low byte first, as the mark FF FE at the start announces.
    auto unit = [&](char32_t u) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    };
    for (const char32_t c : Decode_Utf8(utf8)) {
        if (c >= 0x10000) {
            // Characters beyond 16 bits become a surrogate pair: U+1F600 less 0x10000 is 0xF600,
            // which gives D83D and then DE00.
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unit(c);
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const Reading first = Read(bytes);
    FUZZ_CHECK(first.Texts.size() == 800);
    for (const std::string& t : first.Texts)
        FUZZ_CHECK(Is_Valid_Utf8(t));
    FUZZ_CHECK(Is_Valid_Utf8(first.Version));
    // With no version reported, the text set before the reading must come back untouched.
    FUZZ_CHECK(first.Has_Version || first.Version == "NO VER.");

    const std::string text = Decode_Text_File(bytes);
    FUZZ_CHECK(Is_Valid_Utf8(text));
    // The decoded text, not the raw input, is written in both encodings, so each of them carries
    // the same characters as the first reading.
    FUZZ_CHECK(Read("\xEF\xBB\xBF" + text) == first);
    FUZZ_CHECK(Read(Utf16_Le(text)) == first);
    return 0;
}
