// What a replay must give, worked out line by line with the candump parser
// and Image_Route itself: the reference the replay's tests compare against.
#pragma once

#include "core/twin/Image_Route.h"
#include "core/twin/Log_Replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Out is the log the replay should write, Result the counts it should report. After a malformed
// line, Out keeps what was written before it.
struct Expected {
    std::string Out;
    Replay_Result Result;
};

// The log line by line through the parser and Image_Route itself.
inline Expected Expect(const std::string& log, const Image_Route* routes[2],
                       const std::string names[2]) {
    Expected e;
    Replay_Result& r = e.Result;
    std::map<uint32_t, uint64_t> drops[2];
    for (size_t start = 0; start < log.size();) {
        size_t end = log.find('\n', start);
        // A last line without a newline still counts; one that ends in a newline adds no empty
        // line after it, since start then equals the size and the loop ends.
        if (end == std::string::npos)
            end = log.size();
        std::string_view line(log.data() + start, end - start);
        start = end + 1;
        ++r.Lines;
        const Candump_Line read = Read_Candump_Line(line);
        if (read.Verdict == Candump_Verdict::Malformed) {
            // Lines already includes this line, so the number is 1-based and 0 means none was
            // malformed. Returning here skips the ranking below and leaves Top_Dropped empty.
            r.Malformed_Line = r.Lines;
            return e;
        }
        if (read.Verdict == Candump_Verdict::Skipped) {
            ++r.Skipped;
            continue;
        }
        const Candump_Frame* const f = &read.Frame;
        // The interface a frame came in on picks the direction; it leaves under the other name,
        // names[1 - dir].
        const int dir = f->Iface == names[0] ? 0 : f->Iface == names[1] ? 1 : -1;
        if (dir < 0) {
            ++r.Ignored;
            continue;
        }
        Replay_Direction& d = r.Direction[dir];
        ++d.Seen;
        const Route_Result route = routes[dir]->Route(f->Id);
        if (!route.Crosses) {
            ++d.Dropped;
            ++drops[dir][Can_Id_Key(f->Id)];
            continue;
        }
        ++d.Crossed;
        d.Rewritten += route.Rewritten;
        e.Out += std::string(f->Timestamp) + " " + names[1 - dir] + " " +
                 Candump_Id_Text(route.Out) + std::string(f->Payload) + "\n";
    }
    for (int dir = 0; dir < 2; ++dir) {
        std::vector<std::pair<uint32_t, uint64_t>> all(drops[dir].begin(), drops[dir].end());
        // The map yields ascending keys and the stable sort keeps that order among equal counts,
        // so ties at the cut of five fall the same way each time.
        std::stable_sort(all.begin(), all.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        for (size_t i = 0; i < std::min<size_t>(5, all.size()); ++i) {
            const uint32_t key = all[i].first;
            // Undoes the key: a marked one holds a 29-bit identifier beside the marker bit, an
            // unmarked one an 11-bit identifier shifted left by 18, so 0x48C0000 gives back 0x123.
            const Can_Id id = key & Kind_29_Bit_Marker ? Can_Id{key & ~Kind_29_Bit_Marker, true}
                                                       : Can_Id{key >> 18, false};
            r.Direction[dir].Top_Dropped.push_back({id, all[i].second});
        }
    }
    return e;
}

inline void Expect_Same(const Replay_Result& r, const Expected& e) {
    EXPECT_EQ(r.Lines, e.Result.Lines);
    EXPECT_EQ(r.Malformed_Line, e.Result.Malformed_Line);
    EXPECT_EQ(r.Ignored, e.Result.Ignored);
    EXPECT_EQ(r.Skipped, e.Result.Skipped);
    EXPECT_FALSE(r.Read_Error);
    for (int dir = 0; dir < 2; ++dir) {
        SCOPED_TRACE(dir);
        const Replay_Direction &a = r.Direction[dir], &b = e.Result.Direction[dir];
        EXPECT_EQ(a.Seen, b.Seen);
        EXPECT_EQ(a.Crossed, b.Crossed);
        EXPECT_EQ(a.Dropped, b.Dropped);
        EXPECT_EQ(a.Rewritten, b.Rewritten);
        EXPECT_FALSE(a.Top_Approximate);
        // Expect leaves its ranking empty after a malformed line, so there is nothing to compare
        // the replay's with.
        if (!e.Result.Malformed_Line) {
            EXPECT_EQ(a.Top_Dropped, b.Top_Dropped);
        }
    }
}
