// Creating the main window offscreen (start-up included: folders, settings,
// language), against creating an empty QWidget. Run: main_window_bench [options]
#include "core/base/UComon.h"
#include "gui/app/UTessavoFirmWare.h"

#include "Bench_Support.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Times a window's construction and destruction together, first for a bare widget and then for the
// main window. The baseline leaves its mean in Empty_Ns, which the second benchmark divides by, so
// the order of registration matters.
std::string App_Folder;
double Empty_Ns = 0; // mean of the baseline, per iteration

void BM_Empty_Widget_Baseline(benchmark::State& state) {
    Empty_Ns = Mean_Ns(state, [] {
        auto* w = new QWidget;
        benchmark::DoNotOptimize(w);
        delete w;
    });
}

void BM_Main_Window_Create(benchmark::State& state) {
    const double ns = Mean_Ns(state, [] {
        auto* w = new TFTessavoFirmWare(App_Folder);
        benchmark::DoNotOptimize(w);
        delete w;
    });
    // Empty_Ns is still 0 when a filter leaves the baseline out; the ratio is then omitted instead
    // of dividing by zero.
    if (Empty_Ns > 0)
        state.counters["x_empty_widget"] = ns / Empty_Ns;
}

BENCHMARK(BM_Empty_Widget_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Main_Window_Create)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which picks its platform while being constructed.
    Use_Offscreen_Platform();
    QApplication app(argc, argv);
    const Bench_Folder folder;
    App_Folder = folder.Path();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
