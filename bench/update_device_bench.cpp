// "Update Device" from the main window on a configuration with both CobID
// tables full (2 x 2048 rows), the update window's showing left out, against
// building the two images alone. Run: update_device_bench [options]
#include "core/base/UComon.h"
#include "core/image/USaveBincc.h"
#include "core/project/Projects.h"
#include "gui/app/Session.h"
#include "gui/app/UTessavoFirmWare.h"
#include "gui/app/UWindows.h"

#include "Bench_Config.h"
#include "Bench_Support.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

double Build_Ns = 0; // mean of the baseline, per iteration

void Fill_Configuration() {
    Write_Full_Tables(CobID_File);
}

void BM_Build_Images_Baseline(benchmark::State& state) {
    Build_Ns = Mean_Ns(state, [] { benchmark::DoNotOptimize(Build_Device_Images(Project_Dir)); });
}

void BM_Update_Device(benchmark::State& state) {
    int shown = 0;
    FTessavoFirmWare->Show_Modal = [&shown](QDialog*) {
        ++shown;
        return int(QDialog::Rejected);
    };
    const double ns = Mean_Ns(state, [] { FTessavoFirmWare->Update_Device(1); });
    if (shown != static_cast<int>(state.iterations()))
        state.SkipWithError("the update window was not opened on every run");
    if (Build_Ns > 0)
        state.counters["x_build_alone"] = ns / Build_Ns;
}

BENCHMARK(BM_Build_Images_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Update_Device)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    Use_Offscreen_Platform();
    QApplication app(argc, argv);
    const Bench_Folder folder;
    Create_All_Windows(folder.Path());
    if (Create_Session_Configuration("Full") != 0) {
        std::fprintf(stderr, "cannot create the configuration in %s\n", folder.Path().c_str());
        return 1;
    }
    Fill_Configuration();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Destroy_All_Windows();
    return 0;
}
