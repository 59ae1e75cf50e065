// The candump readers against a reference written apart: the grammar as one
// regular expression, line by line. The table import must refuse the same
// line or give the same rows; the replay, through a pair that lets every
// frame cross, must stop at the same line or write the same frames.
#include "Fuzz_Support.h"
#include "Log_Reference.h"

#include "core/image/Image_Decode.h"
#include "core/table/Log_Reader.h"
#include "core/twin/Log_Replay.h"

#include <cctype>
#include <cstdio>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Reference_Frame {
    std::string Stamp, Iface, Id, Payload;
};

enum class Verdict { Frame, Skipped, Refused };

Verdict Reference_Line(const std::string& line, Reference_Frame& f) {
    static const std::regex blank(R"([ \t\r]*)");
    static const std::regex frame(
        R"([ \t]*(\([0-9]+\.[0-9]+\))[ \t]+([^\x00-\x20\x7F]{1,64})[ \t]+)"
        R"(([0-9A-Fa-f]{3}|[0-9A-Fa-f]{8}))"
        R"((#R[0-9A-Fa-f]?|##[0-9A-Fa-f](?:[0-9A-Fa-f]{2}){0,64})"
        R"(|#(?:[0-9A-Fa-f]{2}){8}_[9A-Fa-f]|#(?:[0-9A-Fa-f]{2}){0,8}))"
        R"((?:[ \t]+[RT])?[ \t\r]*)");
    if (line.size() > 512)
        return Verdict::Refused;
    if (std::regex_match(line, blank))
        return Verdict::Skipped;
    std::smatch m;
    if (!std::regex_match(line, m, frame))
        return Verdict::Refused;
    const unsigned long value = std::stoul(m[3].str(), nullptr, 16);
    if (m[3].length() == 3 && value > 0x7FF)
        return Verdict::Refused;
    if (m[3].length() == 8 && value > 0x1FFFFFFF)
        return value < 0x40000000 && (value & 0x20000000) ? Verdict::Skipped : Verdict::Refused;
    f = {m[1].str(), m[2].str(), m[3].str(), m[4].str()};
    for (char& c : f.Id)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return Verdict::Frame;
}

struct Reference {
    int Refused_Line = 0;
    uint64_t Lines = 0, Skipped = 0, Ignored = 0, Seen = 0;
    Ref_Ids Ids;          // of the interface asked for
    std::string Replayed; // can0's frames as they appear on can1, and can1's on can0
};

Reference Read_Reference(const std::string& text, const std::string& iface) {
    Reference r;
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    for (const std::string& line : lines) {
        ++r.Lines;
        Reference_Frame f;
        const Verdict v = Reference_Line(line, f);
        if (v == Verdict::Refused) {
            r.Refused_Line = static_cast<int>(r.Lines);
            return r;
        }
        if (v == Verdict::Skipped) {
            ++r.Skipped;
            continue;
        }
        if (f.Iface == "can0" || f.Iface == "can1") {
            ++r.Seen;
            r.Replayed +=
                f.Stamp + (f.Iface == "can0" ? " can1 " : " can0 ") + f.Id + f.Payload + "\n";
        } else {
            ++r.Ignored;
        }
        if (!iface.empty() && f.Iface != iface)
            continue;
        auto& seen = r.Ids[{f.Id.size() == 8, std::stoul(f.Id, nullptr, 16)}];
        if (seen.first++ == 0)
            seen.second = static_cast<int>(r.Lines);
    }
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string iface = size % 2 ? "can0" : "";
    const Reference ref = Read_Reference(text, iface);

    // The import: refused at the same line, or the same rows, 11-bit first,
    // each kind ascending.
    std::istringstream in(text);
    int refused = 0;
    Imported_Rows rows;
    try {
        rows = Read_Log_Rows(in, Log_Format::Candump, iface);
    } catch (const Table_Read_Error& e) {
        refused = e.Line;
    }
    FUZZ_CHECK(refused == ref.Refused_Line);
    if (!refused)
        Check_Rows(rows, ref.Ids);

    // The replay: stops at the same line, the frames before it written.
    Check_Replay(text, Log_Format::Candump, "can0", "can1",
                 {ref.Refused_Line, ref.Lines, ref.Skipped, ref.Ignored, ref.Seen, ref.Replayed});
    return 0;
}
