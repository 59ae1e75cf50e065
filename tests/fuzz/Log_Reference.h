// What the ASC and TRC targets share: blank-separated fields, a frame written
// as candump writes it, and the check of the table import and the replay
// against a reference reader of the target's own, line by line.
#pragma once

#include "Fuzz_Support.h"

#include "core/image/Image_Decode.h"
#include "core/table/Log_Reader.h"
#include "core/twin/Log_Replay.h"

#include <cstdio>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

enum class Ref_Verdict { Frame, Skipped, Refused };

struct Ref_Frame {
    Ref_Verdict Verdict = Ref_Verdict::Refused;
    bool Is_29_Bit = false;
    unsigned long Id = 0;
    std::string Channel, Stamp, Payload;
};

// The fields of a line between spaces and tabs.
inline std::vector<std::string> Ref_Fields(const std::string& line) {
    std::vector<std::string> out;
    std::string field;
    for (const char c : line + " ") {
        if (c == ' ' || c == '\t') {
            if (!field.empty())
                out.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    return out;
}

inline std::string Ref_Hex(const std::vector<unsigned>& bytes) {
    std::string s;
    char b[3];
    for (const unsigned v : bytes) {
        std::snprintf(b, sizeof b, "%02X", v);
        s += b;
    }
    return s;
}

inline std::string Ref_Digit(unsigned v) {
    return std::string(1, "0123456789ABCDEF"[v & 15]);
}

// (29-bit, value) -> how often seen, and the line first seen on.
using Ref_Ids = std::map<std::pair<bool, unsigned long>, std::pair<uint64_t, int>>;

// The import's rows: one per identifier the reference saw, 11-bit first, each
// kind ascending, each passing unchanged and "seen N times", at its first line.
inline void Check_Rows(const Imported_Rows& rows, const Ref_Ids& ids) {
    FUZZ_CHECK(rows.Rows.size() == ids.size());
    size_t i = 0;
    for (const auto& [id, s] : ids) {
        char original[16];
        std::snprintf(original, sizeof original, id.first ? "0x%08lX" : "0x%03lX", id.second);
        const std::string& kind = id.first ? Kind_29_Bits : Kind_11_Bits;
        FUZZ_CHECK(rows.Rows[i] == (CobID_Row{original, kind, original, kind,
                                              "seen " + std::to_string(s.first) + " times"}));
        FUZZ_CHECK(rows.Line(i) == s.second);
        ++i;
    }
}

// What the replay through a pair that lets every frame cross must give.
struct Ref_Replay {
    int Refused = 0;
    uint64_t Lines = 0, Skipped = 0, Ignored = 0, Seen = 0;
    std::string Replayed;
};

inline void Check_Replay(const std::string& text, Log_Format format, const std::string& seg0,
                         const std::string& seg1, const Ref_Replay& expected) {
    const Image_Route open(Decode_Device_Image(Compose_Device_Image({}, {})));
    const std::string log_path = Fuzz_File("log", text);
    const std::string out_path = Fuzz_File("out", "");
    std::FILE* log = std::fopen(log_path.c_str(), "rb");
    std::FILE* out = std::fopen(out_path.c_str(), "wb");
    FUZZ_CHECK(log && out);
    const Replay_Result r = Replay_Log(log, out, open, open, seg0, seg1, {.Format = format});
    std::fclose(log);
    std::fclose(out);
    FUZZ_CHECK(!r.Read_Error);
    FUZZ_CHECK(r.Malformed_Line == static_cast<uint64_t>(expected.Refused));
    FUZZ_CHECK(r.Lines == expected.Lines);
    FUZZ_CHECK(r.Skipped == expected.Skipped && r.Ignored == expected.Ignored);
    FUZZ_CHECK(r.Direction[0].Seen + r.Direction[1].Seen == expected.Seen);
    FUZZ_CHECK(Fuzz_Read(out_path) == expected.Replayed);
}

// The log through the import (rows of the identifiers seen, or the refused
// line) and the replay through a pair that lets every frame cross, channel 1
// to 2 and back: both must give what the reference reads line by line.
inline void Check_Against_Reference(const std::string& text, Log_Format format,
                                    const std::function<Ref_Frame(const std::string&)>& reference) {
    int refused = 0;
    uint64_t lines = 0, skipped = 0, ignored = 0, seen = 0;
    Ref_Ids ids;
    std::string replayed;
    for (size_t start = 0; start < text.size() && !refused;) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const Ref_Frame f = reference(text.substr(start, end - start));
        start = end + 1;
        ++lines;
        if (f.Verdict == Ref_Verdict::Refused) {
            refused = static_cast<int>(lines);
            break;
        }
        if (f.Verdict == Ref_Verdict::Skipped) {
            ++skipped;
            continue;
        }
        char id[16];
        std::snprintf(id, sizeof id, f.Is_29_Bit ? "%08lX" : "%03lX", f.Id);
        if (f.Channel == "1" || f.Channel == "2") {
            ++seen;
            replayed += f.Stamp + (f.Channel == "1" ? " 2 " : " 1 ") + id + f.Payload + "\n";
        } else {
            ++ignored;
        }
        auto& s = ids[{f.Is_29_Bit, f.Id}];
        if (s.first++ == 0)
            s.second = static_cast<int>(lines);
    }

    std::istringstream in(text);
    int import_refused = 0;
    Imported_Rows rows;
    try {
        rows = Read_Log_Rows(in, format);
    } catch (const Table_Read_Error& e) {
        import_refused = e.Line;
    }
    FUZZ_CHECK(import_refused == refused);
    if (!refused)
        Check_Rows(rows, ids);
    Check_Replay(text, format, "1", "2", {refused, lines, skipped, ignored, seen, replayed});
}

// The line reader alone, line by line, then the import and the replay, each
// against a fresh Reference (a class with Ref_Frame Line(std::string)).
template <class Reference> void Check_Log(const std::string& text, Log_Format format) {
    Reference reference;
    Log_Line_Reader reader(format);
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const Ref_Frame want = reference.Line(line);
        const Candump_Line got = reader.Read(line);
        FUZZ_CHECK(static_cast<int>(got.Verdict) == static_cast<int>(want.Verdict));
        if (want.Verdict == Ref_Verdict::Refused)
            break;
        if (want.Verdict != Ref_Verdict::Frame)
            continue;
        FUZZ_CHECK(got.Frame.Id == (Can_Id{static_cast<uint32_t>(want.Id), want.Is_29_Bit}));
        FUZZ_CHECK(got.Frame.Iface == want.Channel && got.Frame.Timestamp == want.Stamp);
        FUZZ_CHECK(got.Frame.Payload == want.Payload);
        // What the replay writes reads back as a candump frame.
        const std::string written = std::string(got.Frame.Timestamp) + " can0 " +
                                    Candump_Id_Text(got.Frame.Id) + std::string(got.Frame.Payload);
        FUZZ_CHECK(written.size() > Candump_Line_Max ||
                   Read_Candump_Line(written).Verdict == Candump_Verdict::Frame);
    }
    Reference whole;
    Check_Against_Reference(text, format, [&whole](const std::string& l) { return whole.Line(l); });
}
