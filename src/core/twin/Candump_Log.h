// The candump log format, one frame a line: "(seconds.micro) iface ID#DATA",
// "ID#R" for a remote frame, "ID##FDATA" for CAN FD (F: one hex digit of flags).
#pragma once

#include "core/base/Byte_Marks.h"
#include "core/twin/Image_Route.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Longer lines are malformed: an FD frame with 64 bytes takes under 200.
inline constexpr size_t Candump_Line_Max = 512;
inline constexpr size_t Candump_Iface_Max = 15; // the kernel's limit for a name

struct Candump_Frame {
    std::string_view Timestamp; // with its parentheses
    std::string_view Iface;
    Can_Id Id;
    std::string_view Payload; // from the first '#' to the end of the line
};

// Nullopt for anything else, a line over Candump_Line_Max included. The line
// comes without its end-of-line.
std::optional<Candump_Frame> Parse_Candump_Line(std::string_view line);

// The pair at work on a log: frames from seg0 go through device 0's image and
// appear on seg1, and the other way round.
struct Replay_Direction {
    uint64_t Seen = 0;
    uint64_t Crossed = 0;
    uint64_t Dropped = 0;
    uint64_t Rewritten = 0;
    // The identifiers dropped most often, most first (at most five).
    std::vector<std::pair<Can_Id, uint64_t>> Top_Dropped;
    bool Top_Approximate = false; // too many distinct identifiers to count each
};

struct Replay_Result {
    Replay_Direction Direction[2];
    uint64_t Ignored = 0; // frames on other interfaces
    uint64_t Lines = 0;
    uint64_t Malformed_Line = 0; // its number, 0 when every line was read
    bool Read_Error = false;
};

struct Replay_Options {
    // How the log's bytes are sorted into character classes: the widest way
    // the processor has unless told. Every way gives the same result.
    Vector_Scan Scan = Vector_Scan::Best;
    // Threads replaying chunks of the log side by side, the calling one
    // included; 1: one pass, no other thread; 0: one for each processor the
    // process may run on, at most eight. A file of at most two chunks is
    // replayed in one pass.
    unsigned Threads = 0;
    // Bytes a thread reads at a time when threads share the work (at least a
    // line's bound).
    size_t Chunk_Size = size_t{1} << 18;
};

// Reads the log with fixed buffers and writes every crossing frame to out,
// whole lines only and in the log's order, so memory does not grow with the
// log. A way of scanning the processor lacks falls back to Scalar; every
// choice of options gives the same bytes and counts.
Replay_Result Replay_Candump_Log(std::FILE* log, std::FILE* out, const Image_Route& device0,
                                 const Image_Route& device1, const std::string& seg0,
                                 const std::string& seg1, const Replay_Options& options = {});
