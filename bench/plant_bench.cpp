// The plant of a site of 200 configurations, each with full tables (2048 rows
// per direction) and both images built:
//  - tessavo-cli plant as a user starts it (aim: at most 2 s), against
//    tessavo-cli check of one of its configurations;
//  - the rows read in the process (Read_Plant, on every processor), against
//    reading the 200 configurations' files alone on one thread.
// Counters: the medians in ms and their ratio. Run from a release build:
//   build-release/plant_bench
#include "core/image/USaveBincc.h"
#include "core/plant/Plant_Survey.h"

#include "../tests/support/Plant_Fixture.h"
#include "Bench_Process.h"
#include "Bench_Support.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

namespace {

constexpr int Site_Size = 200;

// The workspace, made once before the benchmarks run.
std::string Site_Dir;

const std::string& Site() {
    return Site_Dir;
}

double Ms_Of(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void BM_Cli_Plant_200_vs_Check_One(benchmark::State& state) {
    const std::string site = Site();
    Against(
        state,
        [&] {
            return Run_Ms({TESSAVO_CLI, "plant", site});
        },
        [&] {
            return Run_Ms({TESSAVO_CLI, "check", site + "/PROJECTS/P000"});
        });
}

void BM_Read_Plant_200_vs_Reading_Files_On_One_Thread(benchmark::State& state) {
    const std::string projects = Site() + "/PROJECTS";
    const Text_Table texts = Default_Texts();
    const std::vector<std::string> names = Plant_Names(projects);
    Against(
        state,
        [&] { return Ms_Of([&] { benchmark::DoNotOptimize(Read_Plant(projects, texts)); }); },
        [&] {
            return Ms_Of([&] {
                for (const std::string& name : names)
                    benchmark::DoNotOptimize(Read_Project_Files(Path_Join(projects, name)));
            });
        });
}

BENCHMARK(BM_Cli_Plant_200_vs_Check_One)
    ->UseManualTime()
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read_Plant_200_vs_Reading_Files_On_One_Thread)
    ->UseManualTime()
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const Bench_Folder folder;
    Make_Plant_Workspace(folder.Path(), Site_Size, CobID_Row_Count);
    Site_Dir = folder.Path();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
