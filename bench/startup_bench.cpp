// Whole processes, started as a user starts them, each against its baseline in
// the same run (the two alternate, so both see the same load):
//  - tessavo-cli --help        against an empty program linked to the shared
//                              pugixml (aim: at most 1.5 x);
//  - tessavo-cli build         on a full configuration (2 x 2048 rows), against
//                              bench/build_baseline.py, ElementTree + struct
//                              (aim: at least 10 x faster);
//  - tessavo to its first paint against a window of the same size with one
//                              label, both offscreen (aim: at most 1.3 x).
// Counters: the medians in ms and their ratio. Every process runs on the
// processor the benchmark starts on: where processors differ in speed, a
// subject and its baseline are then timed on the same one, not on whichever
// each lands on. Run from a release build:
//   build-release/startup_bench
#include "Bench_Config.h"
#include "Bench_Process.h"
#include "Bench_Support.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

constexpr int Runs = 15;

void BM_Cli_Help_vs_Empty_Pugixml_Program(benchmark::State& state) {
    Against(
        state,
        [] {
            return Run_Ms({TESSAVO_CLI, "--help"});
        },
        [] { return Run_Ms({EMPTY_PUGIXML}); });
}

// The interpreter itself: a version manager's "python3" on PATH may be a
// script that starts it, and that start-up is no part of the baseline.
std::string Python_Interpreter() {
    std::FILE* pipe = popen("python3 -c 'import sys; print(sys.executable)'", "r");
    if (!pipe)
        return "python3";
    char path[4096] = {};
    const bool read = std::fgets(path, sizeof path, pipe) != nullptr;
    pclose(pipe);
    std::string p = read ? path : "";
    while (!p.empty() && (p.back() == '\n' || p.back() == '\r'))
        p.pop_back();
    return p.empty() ? "python3" : p;
}

void BM_Cli_Build_vs_Python_Script(benchmark::State& state) {
    const std::string python = Python_Interpreter();
    Bench_Folder folder;
    const std::string ours = folder.Path() + "/ours";
    const std::string script = folder.Path() + "/script";
    Make_Config(ours);
    Make_Config(script);
    Against(
        state,
        [&] {
            return Run_Ms({TESSAVO_CLI, "build", ours});
        },
        [&] {
            return Run_Ms({python, BUILD_BASELINE_PY, script});
        });
    // Read as "times faster than the script".
    state.counters["x_faster_than_baseline"] =
        state.counters["baseline_median_ms"] / state.counters["median_ms"];
}

const std::vector<std::string> Gui_Env = {"QT_QPA_PLATFORM=offscreen",
                                          "TESSAVO_QUIT_AFTER_FIRST_PAINT=1"};

void BM_Gui_First_Paint_vs_One_Label_Window(benchmark::State& state) {
    Against(
        state, [&] { return Run_Ms({TESSAVO_GUI}, Gui_Env); },
        [&] { return Run_Ms({ONE_LABEL_WINDOW}, Gui_Env); });
}

BENCHMARK(BM_Cli_Help_vs_Empty_Pugixml_Program)
    ->Iterations(Runs)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cli_Build_vs_Python_Script)
    ->Iterations(Runs)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gui_First_Paint_vs_One_Label_Window)
    ->Iterations(Runs)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Inherited by every process started.
    if (const int cpu = sched_getcpu(); cpu >= 0) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        sched_setaffinity(0, sizeof one, &one);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
