// The plant of a site of 200 configurations, each with full tables (2048 rows
// per direction) and both images built:
//  - tessavo-cli plant as a user starts it (aim: at most 2 s), against
//    tessavo-cli check of one of its configurations;
//  - the rows read in the process (Read_Plant, on every processor), against
//    reading the 200 configurations' files alone on one thread;
//  - the plant window (offscreen) from its showing to its first row (aim: at
//    most 100 ms) and to its last (aim: at most 2 s), against Read_Plant.
// Counters: the medians in ms and their ratio. Run from a release build:
//   build-release/plant_bench
#include "core/image/USaveBincc.h"
#include "core/plant/Plant_Survey.h"
#include "gui/app/Session.h"
#include "gui/plant/UPlant.h"

#include "../tests/support/Plant_Fixture.h"
#include "Bench_Process.h"
#include "Bench_Support.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>

#include <chrono>
#include <cstdio>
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

// From show() to the first row and to the last, the events worked as the
// window's event loop works them.
void BM_Window_First_And_All_Rows_vs_Read_Plant(benchmark::State& state) {
    const Text_Table texts = Default_Texts();
    std::vector<double> first, all, base;
    for (auto _ : state) {
        base.push_back(
            Ms_Of([&] { benchmark::DoNotOptimize(Read_Plant(Site() + "/PROJECTS", texts)); }));
        TFPlant window;
        const auto start = std::chrono::steady_clock::now();
        window.show();
        double first_ms = -1;
        while (!window.Survey_Done()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (first_ms < 0 && window.Rows_Shown() > 0)
                first_ms = std::chrono::duration<double, std::milli>(
                               std::chrono::steady_clock::now() - start)
                               .count();
        }
        const double all_ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        if (window.Rows_Shown() != Site_Size) {
            state.SkipWithError("the window did not show every configuration");
            return;
        }
        first.push_back(first_ms < 0 ? all_ms : first_ms);
        all.push_back(all_ms);
        state.SetIterationTime(all_ms / 1000);
    }
    state.counters["first_row_median_ms"] = Median(first);
    state.counters["all_rows_median_ms"] = Median(all);
    state.counters["baseline_median_ms"] = Median(base);
    state.counters["x_baseline"] = Median(all) / Median(base);
}

BENCHMARK(BM_Cli_Plant_200_vs_Check_One)
    ->UseManualTime()
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read_Plant_200_vs_Reading_Files_On_One_Thread)
    ->UseManualTime()
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Window_First_And_All_Rows_vs_Read_Plant)
    ->UseManualTime()
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Bench_Folder folder;
    Make_Plant_Workspace(folder.Path(), Site_Size, CobID_Row_Count);
    Site_Dir = folder.Path();
    // Full tables, or the figures say nothing.
    const Plant_Row first = Read_Plant_Row(Site_Dir + "/PROJECTS", "P000", Default_Texts());
    if (first.Devices[0].Used_Rows != CobID_Row_Count ||
        first.Devices[1].Used_Rows != CobID_Row_Count || !first.Images_Current()) {
        std::fprintf(stderr, "the generated workspace is not what the benchmark needs\n");
        return 1;
    }
    Start_Session(Site_Dir);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
