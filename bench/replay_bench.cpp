// Replaying a large candump log through a pair with full tables, against
// reading the same bytes with the same buffer size, alternating in one loop.
// speed_vs_read = read time / replay time (1 would be replay as fast as reading);
// one_thread_vs_read the same for the replay without its helper threads.
// Run: replay_bench [--log-mb=N] [benchmark options]; the log (1 GB unless
// told: the size the aim names) is written under TMPDIR.
#include "core/image/Image_Decode.h"
#include "core/image/Image_Layout.h"
#include "core/twin/Candump_Log.h"

#include "Bench_Support.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Generates a candump log, then measures how fast it can be replayed through two routing tables
// compared with merely reading it. Main sets Log_Path and writes the log before any benchmark
// starts, since they all open it by that path. Full_Route builds the two tables once, outside the
// timed loop; within the loop a plain read, a threaded replay and a single-thread replay follow
// one another, so that changes in machine load affect all three alike.
std::string Log_Path;
size_t Log_Mb = 1024;

using File_Ptr = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File_Ptr Open(const std::string& path, const char* mode) {
    // The deleter is not called for a null pointer, so a failed open can throw without reaching
    // fclose.
    File_Ptr f(std::fopen(path.c_str(), mode), std::fclose);
    if (!f)
        throw std::runtime_error("cannot open " + path);
    return f;
}

// Device 0 positive with 2048 rows, device 1 negative with 2048 rows: every
// lookup searches a full table.
Image_Route Full_Route(bool positive, uint32_t salt) {
    std::vector<CobID_Pair> pairs;
    for (uint32_t i = 0; i < 2048; ++i) {
        const bool ext = i % 3 == 0;
        // An 11-bit identifier sits in the top bits of the 29-bit field, so the marker is needed
        // to tell the kinds apart: with salt 0, row 0 gives 0x100000 and row 820 gives 4 << 18,
        // which is also 0x100000.
        const uint32_t id = ext ? ((0x100000 + i * 7 + salt) | Kind_29_Bit_Marker)
                                : (((i * 5 + salt) % 0x800) << 18);
        pairs.push_back({id, ((i * 11) % 0x800) << 18});
    }
    // The generated order jumps about (0x100000, 0x140000, 0x280000, then 0x100015 with the
    // marker), so the pairs are sorted before the image is composed.
    Sort_CobID_Pairs(pairs);
    Device_Parameters p;
    p.Flags = positive ? Flag_Positive : 0;
    return Image_Route(Decode_Device_Image(Compose_Device_Image(p, pairs)));
}

// Frames on can0, can1 and now and then another interface; 11-bit and 29-bit,
// 0 to 8 bytes, some remote and some FD frames.
void Make_Log(const std::string& path, size_t bytes) {
    const File_Ptr f = Open(path, "wb");
    // The fixed seed makes the log identical for a given size, which keeps runs comparable.
    std::mt19937 rng(14);
    std::string chunk;
    size_t written = 0;
    uint64_t us = 1700000000000000;
    // The size is checked only between chunks of 4096 lines, so the log may run past the requested
    // size by less than one chunk.
    while (written < bytes) {
        chunk.clear();
        for (int n = 0; n < 4096; ++n) {
            const uint32_t r = rng();
            // Steps of 0 to 996 microseconds: time never goes backwards, but neighbouring frames
            // can share a stamp.
            us += r % 997;
            char line[256];
            // One frame in 16 goes to can2, which the replay is not told about; bit 4 splits the
            // rest evenly. An r ending in 0x11 gives can1, in 0x01 can0.
            const char* iface = (r & 15) == 0 ? "can2" : (r & 16) ? "can1" : "can0";
            int len = std::snprintf(line, sizeof line, "(%llu.%06llu) %s ",
                                    static_cast<unsigned long long>(us / 1000000),
                                    static_cast<unsigned long long>(us % 1000000), iface);
            const bool ext = (r >> 5) % 3 == 0;
            // The ranges give both hits and misses: a table lists 1365 of the 2048 possible 11-bit
            // identifiers, but only 683 of the 16384 29-bit ones.
            const uint32_t id = ext ? 0x100000 + (r >> 8) % 16384 : (r >> 8) % 0x800;
            // The digit count carries the kind in this format, so 0x100000 must be padded to
            // 00100000.
            len += std::snprintf(line + len, sizeof line - len, ext ? "%08X" : "%03X", id);
            const unsigned kind = (r >> 24) % 16;
            if (kind == 0) {
                len += std::snprintf(line + len, sizeof line - len, "#R");
            } else {
                const bool fd = kind == 1;
                // Taking 0 to 15 modulo 9 makes sizes 0 to 6 twice as frequent as 7 and 8.
                const unsigned size = fd ? 16 : (r >> 28) % 9;
                len += std::snprintf(line + len, sizeof line - len, fd ? "##1" : "#");
                // Overlapping windows of r serve as cheap filler; the shift stays at 15 or less
                // even for the 16 bytes of an FD frame.
                for (unsigned b = 0; b < size; ++b)
                    len += std::snprintf(line + len, sizeof line - len, "%02X",
                                         static_cast<unsigned>((r >> b) & 0xFF));
            }
            // The newline overwrites the terminating zero, so the length has to be passed to
            // append.
            line[len++] = '\n';
            chunk.append(line, static_cast<size_t>(len));
        }
        std::fwrite(chunk.data(), 1, chunk.size(), f.get());
        written += chunk.size();
    }
}

void Read_All() {
    const File_Ptr f = Open(Log_Path, "rb");
    std::vector<char> buf(1 << 16);
    size_t total = 0, n;
    while ((n = std::fread(buf.data(), 1, buf.size(), f.get())) > 0)
        total += n;
    benchmark::DoNotOptimize(total);
}

void BM_Read_Baseline(benchmark::State& state) {
    for (auto _ : state)
        Read_All();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(Log_Path)));
}

void BM_Replay_vs_Read(benchmark::State& state) {
    const Image_Route d0 = Full_Route(true, 0), d1 = Full_Route(false, 1);
    double read_ns = 0, replay_ns = 0, one_ns = 0;
    uint64_t crossed = 0;
    // Reopening the log starts each replay at its first byte, and /dev/null keeps the cost of
    // storing the output out of the timing.
    const auto replay = [&](const Replay_Options& options) {
        const File_Ptr in = Open(Log_Path, "rb");
        const File_Ptr out = Open("/dev/null", "wb");
        const Replay_Result r =
            Replay_Candump_Log(in.get(), out.get(), d0, d1, "can0", "can1", options);
        if (r.Malformed_Line || r.Read_Error)
            state.SkipWithError("the generated log does not replay");
        // Overwritten by each replay, so the counter reports one pass over the log and not a sum
        // over iterations.
        crossed = r.Direction[0].Crossed + r.Direction[1].Crossed;
    };
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        Read_All();
        auto t1 = std::chrono::steady_clock::now();
        replay({});
        auto t2 = std::chrono::steady_clock::now();
        // The same on the reading thread alone, as on a single core.
        replay({.Threads = 1});
        auto t3 = std::chrono::steady_clock::now();
        read_ns += std::chrono::duration<double, std::nano>(t1 - t0).count();
        replay_ns += std::chrono::duration<double, std::nano>(t2 - t1).count();
        one_ns += std::chrono::duration<double, std::nano>(t3 - t2).count();
    }
    const double n = static_cast<double>(state.iterations());
    const double mb = static_cast<double>(std::filesystem::file_size(Log_Path)) / 1e6;
    // Mean seconds per pass: 1000 MB read in 0.5 s gives 2000. The time the benchmark itself
    // prints covers all three passes together.
    state.counters["read_MBps"] = mb / (read_ns / n / 1e9);
    state.counters["replay_MBps"] = mb / (replay_ns / n / 1e9);
    state.counters["speed_vs_read"] = read_ns / replay_ns;
    state.counters["one_thread_vs_read"] = read_ns / one_ns;
    state.counters["crossed"] = static_cast<double>(crossed);
}

BENCHMARK(BM_Read_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Replay_vs_Read)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const char* opt = "--log-mb=";
    if (argc > 1 && std::strncmp(argv[1], opt, std::strlen(opt)) == 0) {
        Log_Mb = std::strtoul(argv[1] + std::strlen(opt), nullptr, 10);
        // Drops the option before the benchmark library parses the arguments: the program name
        // moves into its slot and argv starts there. This works only for the first argument, and
        // the number must be read beforehand.
        argv[1] = argv[0];
        ++argv;
        --argc;
    }
    const Bench_Folder folder;
    Log_Path = folder.Path() + "/log";
    // The shift turns units of 1048576 bytes into bytes, while the MBps counters use 1e6.
    Make_Log(Log_Path, Log_Mb << 20);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
