// Parse_Candump_Line: a line it reads is at most Candump_Line_Max long and
// is put back together from its parts; the replay over the same bytes as a
// log agrees with the parser line by line and stays within its counts.
#include "Fuzz_Support.h"

#include "core/image/Image_Decode.h"
#include "core/twin/Candump_Log.h"

#include <cctype>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<Candump_Frame> f = Parse_Candump_Line(text);
    if (f) {
        FUZZ_CHECK(text.size() <= Candump_Line_Max);
        FUZZ_CHECK(!f->Iface.empty() && f->Iface.size() <= Candump_Iface_Max);
        std::string id =
            text.substr(f->Timestamp.size() + f->Iface.size() + 2, f->Id.Is_29_Bit ? 8 : 3);
        for (char& c : id)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        FUZZ_CHECK(id == Candump_Id_Text(f->Id));
        FUZZ_CHECK(std::string(f->Timestamp) + " " + std::string(f->Iface) + " " +
                       text.substr(f->Timestamp.size() + f->Iface.size() + 2, id.size()) +
                       std::string(f->Payload) ==
                   text);
    }

    // The same bytes as a log, through a pair that lets everything cross: in
    // one pass with each way of scanning this processor has, and by threads
    // in chunks of a line's bound.
    const Image_Route open(Decode_Device_Image(Compose_Device_Image({}, {})));
    const std::string log_path = Fuzz_File("log", text);
    const auto replay = [&](const Replay_Options& options, std::string& written) {
        std::FILE* in = std::fopen(log_path.c_str(), "rb");
        const std::string out_path = Fuzz_File("out", "");
        std::FILE* out = std::fopen(out_path.c_str(), "wb");
        FUZZ_CHECK(in && out);
        const Replay_Result r = Replay_Candump_Log(in, out, open, open, "can0", "can1", options);
        std::fclose(in);
        std::fclose(out);
        written = Fuzz_Read(out_path);
        return r;
    };
    std::string written;
    const Replay_Result r = replay({}, written);
    const Replay_Options others[] = {
        {.Scan = Vector_Scan::Scalar, .Threads = 1},
        {.Scan = Vector_Scan::Sse2, .Threads = 1},
        {.Scan = Vector_Scan::Avx2, .Threads = 1},
        {.Scan = Vector_Scan::Avx512, .Threads = 1},
        {.Threads = 2, .Chunk_Size = 1},
    };
    for (const Replay_Options& options : others) {
        if (!Vector_Scan_Available(options.Scan))
            continue;
        std::string other;
        const Replay_Result s = replay(options, other);
        FUZZ_CHECK(other == written);
        FUZZ_CHECK(s.Lines == r.Lines && s.Malformed_Line == r.Malformed_Line);
        FUZZ_CHECK(s.Direction[0].Seen == r.Direction[0].Seen);
        FUZZ_CHECK(s.Direction[1].Seen == r.Direction[1].Seen && s.Ignored == r.Ignored);
    }

    // Line by line as the parser reads them: the first line it refuses is the
    // one named, and every frame before it crosses to the other interface as
    // the same line with the interface swapped.
    std::string expected;
    uint64_t lines = 0, malformed = 0;
    for (size_t start = 0; start < text.size() && !malformed;) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + start, end - start);
        start = end + 1;
        ++lines;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::optional<Candump_Frame> frame = Parse_Candump_Line(line);
        if (!frame) {
            malformed = lines;
            break;
        }
        if (frame->Iface == "can0" || frame->Iface == "can1")
            expected += std::string(frame->Timestamp) +
                        (frame->Iface == "can0" ? " can1 " : " can0 ") +
                        Candump_Id_Text(frame->Id) + std::string(frame->Payload) + "\n";
    }
    FUZZ_CHECK(r.Malformed_Line == malformed);
    FUZZ_CHECK(r.Lines == lines);
    FUZZ_CHECK(written == expected);
    FUZZ_CHECK(!r.Read_Error);
    for (const Replay_Direction& d : r.Direction) {
        FUZZ_CHECK(d.Seen == d.Crossed + d.Dropped);
        FUZZ_CHECK(d.Dropped == 0 && d.Rewritten == 0);
    }
    const uint64_t frames = r.Direction[0].Seen + r.Direction[1].Seen + r.Ignored;
    FUZZ_CHECK(frames == (r.Malformed_Line ? r.Malformed_Line - 1 : r.Lines));
    if (text.find('\n') == std::string::npos && !text.empty()) {
        // One line, with or without a carriage return at its end.
        const bool cr = text.back() == '\r';
        const bool ok = Parse_Candump_Line(cr ? text.substr(0, text.size() - 1) : text).has_value();
        FUZZ_CHECK((r.Malformed_Line == 0) == ok);
    }
    return 0;
}
