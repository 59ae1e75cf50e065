// Read_Candump_Line: a frame it reads is within the bounds and reads the same
// again from its fields alone; the replay over the same bytes as a log gives
// the same in one pass and by threads in chunks of every size, and agrees
// with the line reader line by line.
#include "Fuzz_Support.h"

#include "core/image/Image_Decode.h"
#include "core/twin/Log_Replay.h"

#include <cctype>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Candump_Line line = Read_Candump_Line(text);
    if (line.Verdict == Candump_Verdict::Frame) {
        const Candump_Frame& f = line.Frame;
        FUZZ_CHECK(text.size() <= Candump_Line_Max);
        FUZZ_CHECK(!f.Iface.empty() && f.Iface.size() <= Candump_Iface_Max);
        // The fields lie in the line in order, the identifier's digits right
        // before the payload.
        const size_t stamp = text.find(f.Timestamp);
        FUZZ_CHECK(stamp != std::string::npos);
        const size_t iface = text.find(f.Iface, stamp + f.Timestamp.size());
        FUZZ_CHECK(iface != std::string::npos);
        const size_t payload = static_cast<size_t>(f.Payload.data() - text.data());
        const size_t digits = f.Id.Is_29_Bit ? 8 : 3;
        FUZZ_CHECK(payload >= iface + f.Iface.size() + 1 + digits);
        std::string id = text.substr(payload - digits, digits);
        for (char& c : id)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        FUZZ_CHECK(id == Candump_Id_Text(f.Id));
        // Written plainly, the same frame.
        const std::string plain = std::string(f.Timestamp) + " " + std::string(f.Iface) + " " + id +
                                  std::string(f.Payload);
        const Candump_Line again = Read_Candump_Line(plain);
        FUZZ_CHECK(again.Verdict == Candump_Verdict::Frame);
        FUZZ_CHECK(again.Frame.Timestamp == f.Timestamp && again.Frame.Iface == f.Iface);
        FUZZ_CHECK(again.Frame.Id == f.Id && again.Frame.Payload == f.Payload);
    }

    // The same bytes as a log, through a pair that lets everything cross: in
    // one pass, and by threads in chunks of a line's bound and of a few lines.
    const Image_Route open(Decode_Device_Image(Compose_Device_Image({}, {})));
    const std::string log_path = Fuzz_File("log", text);
    const auto replay = [&](const Replay_Options& options, std::string& written) {
        std::FILE* in = std::fopen(log_path.c_str(), "rb");
        const std::string out_path = Fuzz_File("out", "");
        std::FILE* out = std::fopen(out_path.c_str(), "wb");
        FUZZ_CHECK(in && out);
        const Replay_Result r = Replay_Log(in, out, open, open, "can0", "can1", options);
        std::fclose(in);
        std::fclose(out);
        written = Fuzz_Read(out_path);
        return r;
    };
    std::string written;
    const Replay_Result r = replay({.Threads = 1}, written);
    const Replay_Options others[] = {
        {.Threads = 1, .Chunk_Size = 1},
        {.Threads = 2, .Chunk_Size = 1},
        {.Threads = 3, .Chunk_Size = 700},
    };
    for (const Replay_Options& options : others) {
        std::string other;
        const Replay_Result s = replay(options, other);
        FUZZ_CHECK(other == written);
        FUZZ_CHECK(s.Lines == r.Lines && s.Malformed_Line == r.Malformed_Line);
        FUZZ_CHECK(s.Direction[0].Seen == r.Direction[0].Seen);
        FUZZ_CHECK(s.Direction[1].Seen == r.Direction[1].Seen && s.Ignored == r.Ignored);
        FUZZ_CHECK(s.Skipped == r.Skipped);
    }

    // Line by line as the line reader takes them: the first line it refuses
    // is the one named, and every frame before it crosses to the other
    // interface with the interface swapped.
    std::string expected;
    uint64_t lines = 0, malformed = 0, skipped = 0;
    for (size_t start = 0; start < text.size() && !malformed;) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const Candump_Line each =
            Read_Candump_Line(std::string_view(text).substr(start, end - start));
        start = end + 1;
        ++lines;
        if (each.Verdict == Candump_Verdict::Malformed) {
            malformed = lines;
            break;
        }
        if (each.Verdict == Candump_Verdict::Skipped) {
            ++skipped;
            continue;
        }
        const Candump_Frame& frame = each.Frame;
        if (frame.Iface == "can0" || frame.Iface == "can1")
            expected += std::string(frame.Timestamp) +
                        (frame.Iface == "can0" ? " can1 " : " can0 ") + Candump_Id_Text(frame.Id) +
                        std::string(frame.Payload) + "\n";
    }
    FUZZ_CHECK(r.Malformed_Line == malformed);
    FUZZ_CHECK(r.Lines == lines);
    FUZZ_CHECK(r.Skipped == skipped);
    FUZZ_CHECK(written == expected);
    FUZZ_CHECK(!r.Read_Error);
    for (const Replay_Direction& d : r.Direction) {
        FUZZ_CHECK(d.Seen == d.Crossed + d.Dropped);
        FUZZ_CHECK(d.Dropped == 0 && d.Rewritten == 0);
    }
    const uint64_t counted = r.Direction[0].Seen + r.Direction[1].Seen + r.Ignored + r.Skipped;
    FUZZ_CHECK(counted == (r.Malformed_Line ? r.Malformed_Line - 1 : r.Lines));
    if (text.find('\n') == std::string::npos && !text.empty())
        FUZZ_CHECK((r.Malformed_Line == 0) == (line.Verdict != Candump_Verdict::Malformed));
    return 0;
}
