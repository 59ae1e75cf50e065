// The commissioning sheet of a configuration with both CobID tables full
// (2 x 2048 rows): the HTML page (files read, images compiled in memory,
// page composed), its PDF (Qt's layout and PDF writer), and the whole save as
// the main window runs it on its worker thread, against building the two
// images alone; and how long "Save commissioning sheet" keeps the main
// window's GUI thread. Run: sheet_bench [options]
#include "core/base/UComon.h"
#include "core/image/USaveBincc.h"
#include "core/lang/ULanguage.h"
#include "core/project/Projects.h"
#include "core/twin/Commissioning_Sheet.h"
#include "gui/app/Commissioning_Pdf.h"
#include "gui/app/Session.h"
#include "gui/app/UTessavoFirmWare.h"
#include "gui/app/UWindows.h"
#include "support/Fake_File_Chooser.h"

#include "Bench_Config.h"
#include "Bench_Support.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

double Build_Ns = 0; // mean of the baseline, per iteration
std::string Project;

void Fill_Configuration(const std::string& dir) {
    std::filesystem::create_directories(dir + "/bin");
    Write_Full_Tables(dir + "/CobID_Access.xml");
    Write_File_Atomic(dir + "/ParGen.xml", "<GeneralParameter><Positive>1</Positive>"
                                           "</GeneralParameter>");
}

std::string Html() {
    return Commissioning_Sheet_Html(Read_Sheet_Configuration(Project, "Full"), "2026-12-14");
}

void BM_Build_Images_Baseline(benchmark::State& state) {
    Build_Ns = Mean_Ns(state, [] { benchmark::DoNotOptimize(Build_Device_Images(Project)); });
}

void Ratio(benchmark::State& state, double ns) {
    if (Build_Ns > 0)
        state.counters["x_build"] = ns / Build_Ns;
}

void BM_Sheet_Html(benchmark::State& state) {
    Ratio(state, Mean_Ns(state, [] { benchmark::DoNotOptimize(Html()); }));
}

void BM_Sheet_Pdf_From_Html(benchmark::State& state) {
    const std::string html = Html();
    const std::string footer = Default_Texts().Txt(38);
    Ratio(state,
          Mean_Ns(state, [&] { benchmark::DoNotOptimize(Sheet_Pdf(html, "Full", footer)); }));
}

// What the worker thread does after the file dialog: read, compose, lay out, write.
void BM_Sheet_Save(benchmark::State& state) {
    const std::string out = Project + "/sheet.pdf";
    const std::string footer = Default_Texts().Txt(38);
    Ratio(state, Mean_Ns(state, [&] {
              const QByteArray pdf = Sheet_Pdf(Html(), "Full", footer);
              Write_File_Atomic(out, pdf.toStdString());
          }));
    state.counters["pdf_kB"] = static_cast<double>(std::filesystem::file_size(out)) / 1024;
}

// From the menu action to the sheet written: the GUI thread's share (checks,
// the dialog's double, starting the worker) and the whole wait.
void BM_Sheet_Save_From_Window(benchmark::State& state) {
    Fake_File_Chooser chooser;
    const std::string out = Project + "/window.pdf";
    auto* action = FTessavoFirmWare->findChild<QAction*>("Act_Save_Sheet");
    double gui_ns = 0;
    const double ns = Mean_Ns(state, [&] {
        chooser.paths.push_back(out);
        QElapsedTimer t;
        t.start();
        action->trigger();
        gui_ns += static_cast<double>(t.nsecsElapsed());
        while (!action->isEnabled())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); // sleeps
    });
    if (!std::filesystem::exists(out))
        state.SkipWithError("the sheet was not written");
    state.counters["gui_thread_ms"] = gui_ns / static_cast<double>(state.iterations()) / 1e6;
    Ratio(state, ns);
}

BENCHMARK(BM_Build_Images_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sheet_Html)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sheet_Pdf_From_Html)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sheet_Save)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sheet_Save_From_Window)->Unit(benchmark::kMillisecond);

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
    Project = Project_Dir;
    Fill_Configuration(Project);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Destroy_All_Windows();
    return 0;
}
