// Importing into an empty CobID table: a DBC of 2000 messages against reading
// the file's bytes (x_read, aim: at most 10), and a 100 MB candump, ASC and
// TRC log each, streamed, against reading its bytes in the same chunks. Each
// iteration times the baseline, then the import, so both see the same load.
// Each log's peak memory is reported as well.
// Run: table_import_bench [benchmark options]
#include "core/base/UComon.h"
#include "core/table/Table_Edit.h"
#include "core/table/Table_Import.h"
#include "core/table/Table_Readers.h"

#include "Bench_Logs.h"
#include "Bench_Support.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

std::string Dbc_Path, Log_Path, Asc_Path, Trc_Path;
constexpr size_t Log_Bytes = size_t{100} << 20;

// A database as tools write it: nodes, 2000 messages (a third extended) with
// four signals each, comments and attributes.
std::string Make_Dbc() {
    std::string dbc = "VERSION \"\"\r\n\r\nNS_ :\r\n\tCM_\r\n\tBA_DEF_\r\n\r\nBS_:\r\n\r\n"
                      "BU_: ECU1 ECU2 ECU3\r\n\r\n";
    char line[256];
    for (int m = 0; m < 2000; ++m) {
        const bool ext = m % 3 == 0;
        const unsigned id = ext ? 0x80000000u | (0x18FF0000u + static_cast<unsigned>(m))
                                : static_cast<unsigned>(m % 2048);
        std::snprintf(line, sizeof line, "BO_ %u Message_%04d: 8 ECU%d\r\n", id, m, m % 3 + 1);
        dbc += line;
        for (int s = 0; s < 4; ++s) {
            std::snprintf(line, sizeof line,
                          " SG_ Signal_%04d_%d : %d|16@1+ (0.1,0) [0|6553.5] \"unit\" ECU%d\r\n", m,
                          s, s * 16, (m + 1) % 3 + 1);
            dbc += line;
        }
        dbc += "\r\n";
    }
    for (int m = 0; m < 2000; m += 4) {
        std::snprintf(line, sizeof line, "CM_ BO_ %d \"Message %d carries four signals\";\r\n", m,
                      m);
        dbc += line;
        std::snprintf(line, sizeof line, "BA_ \"GenMsgCycleTime\" BO_ %d 100;\r\n", m);
        dbc += line;
    }
    return dbc;
}

// 100 MB of frames over up to 1500 identifiers of both kinds and two interfaces.
void Make_Log(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    std::string block;
    char line[128];
    size_t written = 0;
    unsigned seconds = 1700000000, micro = 0;
    for (unsigned i = 0; written < Log_Bytes; ++i) {
        const unsigned n = (i * 2654435761u) % 1500;
        micro = (micro + 137) % 1000000;
        if (n % 4 == 0)
            std::snprintf(line, sizeof line, "(%u.%06u) can%u %08X#1122334455667788\n", seconds,
                          micro, i % 2, 0x18DA0000u + n);
        else
            std::snprintf(line, sizeof line, "(%u.%06u) can%u %03X#%02X%02X\n", seconds, micro,
                          i % 2, n % 2048, i & 255, n & 255);
        block += line;
        if (block.size() > (1u << 20)) {
            out << block;
            written += block.size();
            block.clear();
        }
    }
    out << block;
}

long Peak_Rss_Kb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

using Clock = std::chrono::steady_clock;

double Cpu_Now_Us() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Reports the import's elapsed time as a multiple of the baseline's (x_read),
// and its processor time likewise (x_read_cpu: steadier on a loaded machine).
// prepare runs untimed before each iteration.
template <class Base, class Work, class Prepare>
void Against(benchmark::State& state, Base&& base, Work&& work, Prepare&& prepare) {
    std::chrono::duration<double, std::micro> b{0}, w{0};
    double b_cpu = 0, w_cpu = 0;
    for (auto _ : state) {
        prepare();
        const auto t0 = Clock::now();
        const double c0 = Cpu_Now_Us();
        base();
        const auto t1 = Clock::now();
        const double c1 = Cpu_Now_Us();
        work();
        const auto t2 = Clock::now();
        const double c2 = Cpu_Now_Us();
        b += t1 - t0;
        w += t2 - t1;
        b_cpu += c1 - c0;
        w_cpu += c2 - c1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["read_us"] = b.count() / n;
    state.counters["import_us"] = w.count() / n;
    state.counters["x_read"] = w.count() / b.count();
    state.counters["x_read_cpu"] = w_cpu / b_cpu;
}

template <class Base, class Work> void Against(benchmark::State& state, Base&& base, Work&& work) {
    Against(state, base, work, [] {});
}

// The empty table stands ready before the import, as the open window's does:
// making and freeing its 2048 rows is no part of importing.
void BM_Dbc_Import_vs_Read(benchmark::State& state) {
    auto table = std::make_unique<CobID_Table>();
    Against(
        state, [] { benchmark::DoNotOptimize(Read_Whole_File(Dbc_Path)); },
        [&] {
            // The file read as the window and the command line read it.
            const Table_Change c = Append_Rows(*table, Read_Import_File(Dbc_Path, "dbc"), 0, true);
            if (c.Result != Table_Change::Status::Done || c.Added + c.Skipped != 2000)
                throw std::runtime_error("the DBC did not import");
            benchmark::DoNotOptimize(*table);
        },
        [&] { table = std::make_unique<CobID_Table>(); });
}

// A log through the import of its format, keeping one channel, against
// reading its bytes.
void Log_Import_vs_Read(benchmark::State& state, const std::string& path, const char* format,
                        const char* channel) {
    const long rss_before = Peak_Rss_Kb();
    Against(
        state,
        [&] {
            std::ifstream in(path, std::ios::binary);
            std::vector<char> chunk(1 << 16);
            size_t total = 0;
            while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) ||
                   in.gcount() > 0)
                total += static_cast<size_t>(in.gcount());
            benchmark::DoNotOptimize(total);
        },
        [&] {
            CobID_Table table;
            const Table_Change c =
                Append_Rows(table, Read_Import_File(path, format, channel), 0, true);
            if (c.Result != Table_Change::Status::Done || c.Added == 0)
                throw std::runtime_error("the log did not import");
            benchmark::DoNotOptimize(table);
        });
    // Growth of the peak over the whole run, against the file's size.
    state.counters["peak_growth_kb"] = static_cast<double>(Peak_Rss_Kb() - rss_before);
    state.counters["file_mb"] = static_cast<double>(std::filesystem::file_size(path) >> 20);
}

void BM_Candump_Import_vs_Read(benchmark::State& state) {
    Log_Import_vs_Read(state, Log_Path, "candump", "can1");
}

void BM_Asc_Import_vs_Read(benchmark::State& state) {
    Log_Import_vs_Read(state, Asc_Path, "asc", "2");
}

void BM_Trc_Import_vs_Read(benchmark::State& state) {
    Log_Import_vs_Read(state, Trc_Path, "trc", "2");
}

BENCHMARK(BM_Dbc_Import_vs_Read)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Candump_Import_vs_Read)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Asc_Import_vs_Read)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Trc_Import_vs_Read)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    const Bench_Folder folder;
    Dbc_Path = folder.Path() + "/machine.dbc";
    Log_Path = folder.Path() + "/bus.log";
    Write_File_Atomic(Dbc_Path, Make_Dbc());
    Make_Log(Log_Path);
    Asc_Path = folder.Path() + "/bus.asc";
    Trc_Path = folder.Path() + "/bus.trc";
    Make_Asc_Log(Asc_Path, Log_Bytes);
    Make_Trc_Log(Trc_Path, Log_Bytes);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
