// Replaying a large candump log through a pair with full tables, against
// reading the same bytes with the same buffer size, alternating in one loop:
// speed_vs_read = read time / replay time on every processor (aim: 0.15 at
// least). And on one processor, against python-can's CanutilsLogReader
// merely reading a smaller log: vs_python = its time / the replay's (aim: 20
// at least); likewise an ASC log of that size against python-can's
// ASCReader (an ASC log is replayed in one pass whatever the processors).
// Each skipped, saying so, where /usr/bin/python3 has no can module (Debian
// package python3-can).
// Run: replay_bench [--log-mb=N] [--python-log-mb=M] [benchmark options];
// the logs (1 GB and 32 MB unless told) are written under TMPDIR.
#include "core/image/Image_Decode.h"
#include "core/image/Image_Layout.h"
#include "core/platform/Command_Line.h"
#include "core/platform/Processors.h"
#include "core/platform/Program_Starter.h"
#include "core/twin/Log_Replay.h"

#include "Bench_Logs.h"
#include "Bench_Support.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string Log_Path, Python_Log_Path, Python_Asc_Path, Python_Times_Path;
size_t Log_Mb = 1024, Python_Log_Mb = 32;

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

Replay_Result Replay_File(const std::string& path, const Image_Route& d0, const Image_Route& d1,
                          const Replay_Options& options) {
    const File_Ptr in = Open(path, "rb");
    const File_Ptr out = Open("/dev/null", "wb");
    const bool channels = options.Format != Log_Format::Candump;
    return Replay_Log(in.get(), out.get(), d0, d1, channels ? "1" : "can0", channels ? "2" : "can1",
                      options);
}

void BM_Replay_vs_Read(benchmark::State& state) {
    const Image_Route d0 = Full_Route(true, 0), d1 = Full_Route(false, 1);
    double read_ns = 0, replay_ns = 0, one_ns = 0;
    uint64_t crossed = 0;
    const auto replay = [&](const Replay_Options& options) {
        const Replay_Result r = Replay_File(Log_Path, d0, d1, options);
        if (r.Malformed_Line || r.Read_Error)
            state.SkipWithError("the generated log does not replay");
        crossed = r.Direction[0].Crossed + r.Direction[1].Crossed;
    };
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        Read_All();
        auto t1 = std::chrono::steady_clock::now();
        replay({});
        auto t2 = std::chrono::steady_clock::now();
        // The same on the calling thread alone, as on a single processor.
        replay({.Threads = 1});
        auto t3 = std::chrono::steady_clock::now();
        read_ns += std::chrono::duration<double, std::nano>(t1 - t0).count();
        replay_ns += std::chrono::duration<double, std::nano>(t2 - t1).count();
        one_ns += std::chrono::duration<double, std::nano>(t3 - t2).count();
    }
    const double n = static_cast<double>(state.iterations());
    const double mb = static_cast<double>(std::filesystem::file_size(Log_Path)) / 1e6;
    state.counters["read_MBps"] = mb / (read_ns / n / 1e9);
    state.counters["replay_MBps"] = mb / (replay_ns / n / 1e9);
    state.counters["speed_vs_read"] = read_ns / replay_ns;
    state.counters["one_thread_vs_read"] = read_ns / one_ns;
    state.counters["threads"] = static_cast<double>(Usable_Processors());
    state.counters["crossed"] = static_cast<double>(crossed);
}

// python-can reading the log frame by frame with the reader named, timed by
// itself (its start and imports left out); the seconds it took, or a negative
// number when it cannot run.
constexpr const char* Python_Reader = R"(
import sys, time
try:
    import can
except ImportError:
    sys.exit(3)
start = time.perf_counter()
frames = 0
for message in getattr(can, sys.argv[3])(sys.argv[1]):
    frames += 1
with open(sys.argv[2], "w") as out:
    out.write("%.6f %d" % (time.perf_counter() - start, frames))
)";

double Python_Read_Seconds(const std::string& log, const char* reader, uint64_t& frames) {
    std::filesystem::remove(Python_Times_Path);
    std::unique_ptr<Started_Program> python;
    try {
        python = Posix_Program_Starter().Start(
            "/usr/bin/python3",
            Join_Arguments({"-c", Python_Reader, log, Python_Times_Path, reader}));
    } catch (const Start_Error&) {
        return -1;
    }
    while (!python->Has_Ended())
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const Program_End end = python->End();
    if (end.How != Program_End::Kind::Exited || end.Value != 0)
        return -1;
    std::ifstream times(Python_Times_Path);
    double seconds = -1;
    times >> seconds >> frames;
    return times ? seconds : -1;
}

// The replay on one processor against python-can's reader merely reading the
// same log; frames counts what python-can reads: every frame line.
void One_Thread_vs_Python(benchmark::State& state, const std::string& log, const char* reader,
                          Log_Format format) {
    const Image_Route d0 = Full_Route(true, 0), d1 = Full_Route(false, 1);
    double python_s = 0, replay_s = 0;
    for (auto _ : state) {
        uint64_t frames = 0;
        const double p = Python_Read_Seconds(log, reader, frames);
        if (p < 0) {
            state.SkipWithError("no python-can for /usr/bin/python3 (Debian package python3-can): "
                                "the baseline is skipped");
            return;
        }
        const auto t0 = std::chrono::steady_clock::now();
        const Replay_Result r = Replay_File(log, d0, d1, {.Threads = 1, .Format = format});
        const auto t1 = std::chrono::steady_clock::now();
        const uint64_t read = r.Direction[0].Seen + r.Direction[1].Seen + r.Ignored;
        if (r.Malformed_Line || read != frames)
            state.SkipWithError("python-can and the replay read different frames");
        python_s += p;
        replay_s += std::chrono::duration<double>(t1 - t0).count();
    }
    state.counters["python_s"] = python_s / static_cast<double>(state.iterations());
    state.counters["replay_s"] = replay_s / static_cast<double>(state.iterations());
    state.counters["vs_python"] = python_s / replay_s;
}

void BM_One_Thread_vs_Python(benchmark::State& state) {
    One_Thread_vs_Python(state, Python_Log_Path, "CanutilsLogReader", Log_Format::Candump);
}

void BM_Asc_One_Thread_vs_Python(benchmark::State& state) {
    One_Thread_vs_Python(state, Python_Asc_Path, "ASCReader", Log_Format::Asc);
}

BENCHMARK(BM_Read_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Replay_vs_Read)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_One_Thread_vs_Python)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Asc_One_Thread_vs_Python)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    // Our own options first, then Google Benchmark's.
    const auto take = [&](const char* opt, size_t& value) {
        if (argc > 1 && std::strncmp(argv[1], opt, std::strlen(opt)) == 0) {
            value = std::strtoul(argv[1] + std::strlen(opt), nullptr, 10);
            argv[1] = argv[0];
            ++argv;
            --argc;
            return true;
        }
        return false;
    };
    while (take("--log-mb=", Log_Mb) || take("--python-log-mb=", Python_Log_Mb)) {
    }
    const Bench_Folder folder;
    Log_Path = folder.Path() + "/log";
    Python_Log_Path = folder.Path() + "/python.log";
    Python_Asc_Path = folder.Path() + "/python.asc";
    Python_Times_Path = folder.Path() + "/python.times";
    Make_Log(Log_Path, Log_Mb << 20);
    Make_Log(Python_Log_Path, Python_Log_Mb << 20);
    Make_Asc_Log(Python_Asc_Path, Python_Log_Mb << 20);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
