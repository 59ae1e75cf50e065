// A log (candump, ASC or TRC: core/table/Log_Line.h) replayed through the pair.
#pragma once

#include "core/table/Log_Line.h"
#include "core/twin/Image_Route.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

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
    uint64_t Skipped = 0; // lines without a frame: blank, header, comment, error, event
    uint64_t Lines = 0;
    uint64_t Malformed_Line = 0; // its number, 0 when every line was read
    bool Read_Error = false;
};

struct Replay_Options {
    // Threads replaying chunks of the log side by side while the calling one
    // writes what they give in order; 1: one pass on the calling thread; 0:
    // one for each processor the process may run on. A log that is no
    // regular file (a pipe), or of at most two chunks, is replayed in one pass.
    unsigned Threads = 0;
    // Bytes a thread reads at a time by position (at least a line's bound);
    // one pass reads as much, at most 64 KiB.
    size_t Chunk_Size = size_t{1} << 19;
    // ASC and TRC logs are read in one pass whatever Threads says: their
    // headers decide how the lines after them read.
    Log_Format Format = Log_Format::Candump;
};

// Reads the log from where the stream stands and writes every crossing frame
// to out as a candump line, whole lines only and in the log's order, the
// other segment's name in place of the interface (or channel) and the
// identifier the device sends, in constant memory. Stops at a malformed line (the lines before it
// written) or at a failed read (the whole lines before it written). Every choice of options gives
// the same bytes and counts.
Replay_Result Replay_Log(std::FILE* log, std::FILE* out, const Image_Route& device0,
                         const Image_Route& device1, const std::string& seg0,
                         const std::string& seg1, const Replay_Options& options = {});
