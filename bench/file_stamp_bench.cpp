// What the windows' check for files changed on disk costs, against the reading
// of the same full configuration (2048 rows per direction) that each showing
// of the CobID window already does: the stamps taken while reading, and the
// check at OK when nothing changed and when the files were touched (their
// times differ, so their bytes are read and compared).
// Run: file_stamp_bench [benchmark options]
#include "core/base/File_Stamp.h"
#include "core/cobid/CobID_File.h"

#include "Bench_Config.h"
#include "Bench_Support.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

std::string Cobid, Pargen;

void Read_Both(CobID_Data& data, CobID_Stamps* stamps) {
    Read_CobID_File(Cobid, Pargen, data, stamps);
    benchmark::DoNotOptimize(data);
}

// Each iteration reads as a showing does, unstamped, then runs the body, each
// timed on its own so both see the same load: the body's time as a multiple
// of the reading's (x_read).
template <class F> void Against_Read(benchmark::State& state, F&& body) {
    CobID_Data data;
    std::chrono::duration<double, std::nano> read{0}, work{0};
    for (auto _ : state) {
        const auto a = std::chrono::steady_clock::now();
        Read_Both(data, nullptr);
        const auto b = std::chrono::steady_clock::now();
        body(data);
        read += b - a;
        work += std::chrono::steady_clock::now() - b;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["read_us"] = read.count() / n / 1000;
    state.counters["work_us"] = work.count() / n / 1000;
    state.counters["x_read"] = work.count() / read.count();
}

void BM_Stamped_Reading_vs_Read(benchmark::State& state) {
    CobID_Stamps stamps;
    Against_Read(state, [&](CobID_Data& data) { Read_Both(data, &stamps); });
}

void BM_Check_At_OK_Unchanged_vs_Read(benchmark::State& state) {
    CobID_Data data;
    CobID_Stamps stamps;
    Read_Both(data, &stamps);
    Against_Read(state, [&](CobID_Data&) {
        benchmark::DoNotOptimize(File_Changed(Cobid, stamps.CobID) ||
                                 File_Changed(Pargen, stamps.ParGen));
    });
}

void BM_Check_At_OK_Touched_vs_Read(benchmark::State& state) {
    CobID_Data data;
    CobID_Stamps stamps;
    Read_Both(data, &stamps);
    for (const std::string* path : {&Cobid, &Pargen})
        std::filesystem::last_write_time(*path, std::filesystem::last_write_time(*path) +
                                                    std::chrono::seconds(1));
    Against_Read(state, [&](CobID_Data&) {
        benchmark::DoNotOptimize(File_Changed(Cobid, stamps.CobID) ||
                                 File_Changed(Pargen, stamps.ParGen));
    });
}

BENCHMARK(BM_Stamped_Reading_vs_Read)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Check_At_OK_Unchanged_vs_Read)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Check_At_OK_Touched_vs_Read)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    const Bench_Folder folder;
    Make_Config(folder.Path());
    Cobid = folder.Path() + "/CobID_Access.xml";
    Pargen = folder.Path() + "/ParGen.xml";
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
