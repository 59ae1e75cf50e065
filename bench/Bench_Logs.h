// Large ASC and TRC logs for the benchmarks, written as the tools write them:
// frames on channels 1, 2 and now and then 3; 1500 identifiers, a quarter
// of them 29-bit (so that a table takes them all), 0 to 8 bytes, some
// remote and some CAN FD frames; a header first.
#pragma once

#include <cstdio>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

// One record of the format from the random number r at time us (microseconds).
using Bench_Record = int (*)(char* line, size_t room, uint32_t r, uint64_t us);

// Takes each property from fixed bits of r, the same ones as Trc_Record, so one r describes the
// same frame in both formats. The room must hold the whole record, because len adds up what
// snprintf reports. Returns the length without the final null.
inline int Asc_Record(char* line, size_t room, uint32_t r, uint64_t us) {
    const unsigned channel = (r & 15) == 0 ? 3 : (r & 16) ? 2 : 1;
    const uint32_t n = (r >> 8) % 1500;
    const bool ext = n % 4 == 0;
    // n stays below 1500 and so fits 11 bits; the added 0x100000 makes the identifier need 29, as
    // n = 4 becomes 100004x.
    const uint32_t id = ext ? 0x100000 + n : n;
    const unsigned kind = (r >> 24) % 16;
    const unsigned long long s = us / 1000000, f = us % 1000000;
    int len;
    if (kind == 1) {
        len = std::snprintf(line, room, "%6llu.%06llu CANFD %3u Rx %8X%s %32s 1 0 a 16", s, f,
                            channel, id, ext ? "x" : " ", "");
    } else if (kind == 0) {
        // A remote frame has no data bytes, so it ends its own line and skips the steps below.
        return std::snprintf(line, room, "%6llu.%06llu %u  %X%-12s Rx   r\n", s, f, channel, id,
                             ext ? "x" : "");
    } else {
        len = std::snprintf(line, room, "%6llu.%06llu %u  %X%-12s Rx   d %u", s, f, channel, id,
                            ext ? "x" : "", (r >> 28) % 9);
    }
    // Must repeat the length printed above, or the count and the bytes disagree. The CAN FD line
    // gives it twice, as code a and as 16 bytes.
    const unsigned size = kind == 1 ? 16 : (r >> 28) % 9;
    // Byte b is the eight bits of r from bit b up: r = 0x100 gives 00 80 40. With at most 16 bytes
    // the shift stays below 32.
    for (unsigned b = 0; b < size; ++b)
        len += std::snprintf(line + len, room - static_cast<size_t>(len), " %02X",
                             static_cast<unsigned>((r >> b) & 0xFF));
    const char* tail = kind == 1 ? "  130000 130 1000 0 0 0 0 0\n" : "\n";
    len += std::snprintf(line + len, room - static_cast<size_t>(len), "%s", tail);
    return len;
}

inline int Trc_Record(char* line, size_t room, uint32_t r, uint64_t us) {
    // Static, so the numbering runs on over all calls in the process, not per log.
    static uint64_t number = 0;
    const unsigned bus = (r & 15) == 0 ? 3 : (r & 16) ? 2 : 1;
    const uint32_t n = (r >> 8) % 1500;
    const bool ext = n % 4 == 0;
    const uint32_t id = ext ? 0x100000 + n : n;
    const unsigned kind = (r >> 24) % 16;
    const unsigned size = kind == 1 ? 16 : kind == 0 ? 0 : (r >> 28) % 9;
    const char* type = kind == 1 ? "FD" : kind == 0 ? "RR" : "DT";
    // Time is in milliseconds: us = 1234567 prints 1234.567. The precision pads identifiers with
    // zeros to 8 or 4 digits, and 10 is the CAN FD length code for 16 bytes.
    int len = std::snprintf(
        line, room, "%7llu %13.3f %s %u %8.*X Rx - %-4u", static_cast<unsigned long long>(++number),
        static_cast<double>(us) / 1000.0, type, bus, ext ? 8 : 4, id, kind == 1 ? 10 : size);
    for (unsigned b = 0; b < size; ++b)
        len += std::snprintf(line + len, room - static_cast<size_t>(len), " %02X",
                             static_cast<unsigned>((r >> b) & 0xFF));
    // Overwrites the terminating null, so only the returned length marks the end.
    line[len++] = '\n';
    return len;
}

// Size is checked only between batches of 4096 records, so the file overshoots bytes by up to a
// batch; with bytes = 0 not even the header is written.
inline void Make_Bench_Log(const std::string& path, size_t bytes, const std::string& header,
                           Bench_Record record) {
    std::ofstream out(path, std::ios::binary);
    if (!out)
        throw std::runtime_error("cannot write " + path);
    // The fixed seed makes every log repeatable.
    std::mt19937 rng(14);
    std::string chunk = header;
    size_t written = 0;
    uint64_t us = 0;
    while (written < bytes) {
        for (int n = 0; n < 4096; ++n) {
            const uint32_t r = rng();
            // Steps of 0 to 996 microseconds: times may repeat but never go back.
            us += r % 997;
            char line[512];
            chunk.append(line, static_cast<size_t>(record(line, sizeof line, r, us)));
        }
        out << chunk;
        written += chunk.size();
        chunk.clear();
    }
}

inline void Make_Asc_Log(const std::string& path, size_t bytes) {
    Make_Bench_Log(path, bytes,
                   "date Tue Jan 5 05:45:00.000 am 2027\nbase hex  timestamps absolute\n"
                   "internal events logged\n// version 13.0.0\n"
                   "Begin Triggerblock Tue Jan 5 05:45:00.000 am 2027\n"
                   "   0.000000 Start of measurement\n",
                   Asc_Record);
}

// The column letters must keep the field order that Trc_Record prints.
inline void Make_Trc_Log(const std::string& path, size_t bytes) {
    Make_Bench_Log(path, bytes,
                   ";$FILEVERSION=2.1\n;$STARTTIME=46027.2395833333\n"
                   ";$COLUMNS=N,O,T,B,I,d,R,L,D\n",
                   Trc_Record);
}
