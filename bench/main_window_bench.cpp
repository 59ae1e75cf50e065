// Creating the main window offscreen (start-up included: folders, settings,
// language), against creating an empty QWidget. Run: main_window_bench [options]
#include "app/UComon.h"
#include "app/UTessavoFirmWare.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string App_Folder;
double Empty_Ns = 0; // mean of the baseline, per iteration

template <class F> double Mean_Ns(benchmark::State& state, F&& body) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        body();
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / static_cast<double>(state.iterations());
}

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
    if (Empty_Ns > 0)
        state.counters["x_empty_widget"] = ns / Empty_Ns;
}

BENCHMARK(BM_Empty_Widget_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Main_Window_Create)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tessavo-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    App_Folder = pattern;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(App_Folder);
    return 0;
}
