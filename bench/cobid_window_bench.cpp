// The CobID window on two full tables (2048 used rows per direction), offscreen:
// showing it (both files read, both models filled, first paint) and OK (checks
// and write), against pugixml parsing the same CobID_Access.xml alone; undo and
// redo of a step on a full table, and the warnings worked out, against one
// repaint of the open window.
// Run: cobid_window_bench [options]
#include "core/app/Startup.h"
#include "core/base/UComon.h"
#include "core/cobid/CobID_File.h"
#include "core/pargen/ParGen.h"
#include "core/platform/Prompt.h"
#include "core/project/Projects.h"
#include "gui/app/Session.h"
#include "gui/cobid/UCobIDAccess.h"
#include "gui/platform/Services.h"

#include "Bench_Support.h"
#include "support/Find_Control.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTableView>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/resource.h>

namespace {

std::unique_ptr<TFCobIDAccess> Window;

double Peak_Rss_MB() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return static_cast<double>(use.ru_maxrss) / 1024.0;
}

// Counts the paints of a grid, to show that every showing was painted.
class Paint_Counter : public QObject {
public:
    long Paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++Paints;
        return false;
    }
};

// Row r of a direction: an 11-bit identifier passed on as a 29-bit one.
CobID_Table Full_Table(int direction) {
    CobID_Table t;
    for (int r = 1; r <= CobID_Row_Count; ++r)
        t.Row(r) = {std::to_string(r - 1), Kind_11_Bits,
                    "0x" + std::to_string(10000000 + r + direction), Kind_29_Bits,
                    "Frame " + std::to_string(r) + " of direction " + std::to_string(direction)};
    return t;
}

using Clock = std::chrono::steady_clock;
using Nanoseconds = std::chrono::duration<double, std::nano>;

// pugixml alone on the same CobID_Access.xml: the baseline of every ratio.
Nanoseconds Parse_Once() {
    const auto start = Clock::now();
    pugi::xml_document doc;
    const auto r = doc.load_file(CobID_File.c_str(), pugi::parse_default | pugi::parse_comments |
                                                         pugi::parse_pi | pugi::parse_declaration);
    benchmark::DoNotOptimize(r.status);
    return Clock::now() - start;
}

// Each iteration times the baseline, then the body (which times only its own
// part; set-up and tidying around it are not counted), so both see the same
// load on a shared machine. The body's time is the iteration time; x_parse is
// the body's time as a multiple of the baseline's over the same iterations.
template <class F> void Against_Parse(benchmark::State& state, F&& body) {
    Nanoseconds parse{0}, spent{0};
    for (auto _ : state) {
        parse += Parse_Once();
        const Nanoseconds one = body();
        state.SetIterationTime(one.count() / 1e9);
        spent += one;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["parse_us"] = parse.count() / n / 1000;
    state.counters["x_parse"] = spent.count() / parse.count();
}

void BM_Parse_Baseline(benchmark::State& state) {
    for (auto _ : state)
        state.SetIterationTime(Parse_Once().count() / 1e9);
}

// The core's share of a showing: both files read into the two tables.
void BM_Read_Both_Files(benchmark::State& state) {
    auto data = std::make_unique<CobID_Data>();
    Against_Parse(state, [&data]() -> Nanoseconds {
        const auto start = Clock::now();
        Read_CobID_File(CobID_File, ParGen_File, *data);
        return Clock::now() - start;
    });
}

void BM_Show_Full_Window(benchmark::State& state) {
    Paint_Counter counter;
    Control<QTableView>(*Window, "sga1")->viewport()->installEventFilter(&counter);
    Against_Parse(state, []() -> Nanoseconds {
        const auto start = Clock::now();
        Window->show();
        QCoreApplication::processEvents(); // layout and first paint
        const Nanoseconds spent = Clock::now() - start;
        Window->hide();
        QCoreApplication::processEvents();
        return spent;
    });
    Control<QTableView>(*Window, "sga1")->viewport()->removeEventFilter(&counter);
    state.counters["paints_per_show"] =
        static_cast<double>(counter.Paints) / static_cast<double>(state.iterations());
    state.counters["rows_d1_d0"] =
        Window->Data.Device1_to_Device0.Row(CobID_Row_Count)[CobID_Original].empty() ? 0 : 2048;
}

void BM_OK_Full_Tables(benchmark::State& state) {
    long accepted = 0;
    Against_Parse(state, [&accepted]() -> Nanoseconds {
        Window->show();
        QCoreApplication::processEvents();
        const auto start = Clock::now();
        Window->Btn_OKClick(); // checks both tables, writes the file, closes
        const Nanoseconds spent = Clock::now() - start;
        accepted += Window->result() == QDialog::Accepted && !Window->isVisible();
        Window->hide();
        return spent;
    });
    state.counters["accepted"] =
        static_cast<double>(accepted) / static_cast<double>(state.iterations());
}

// Painting the open window once more, for the share of painting in a showing.
void BM_Repaint(benchmark::State& state) {
    Window->show();
    QCoreApplication::processEvents();
    Against_Parse(state, []() -> Nanoseconds {
        const auto start = Clock::now();
        Window->repaint();
        return Clock::now() - start;
    });
    Window->hide();
}

// Yes to every question: the row buttons ask before they act.
class Yes_Prompt final : public Prompt {
public:
    void Error(const std::string&) override {}
    void Warning(const std::string&) override {}
    void Information(const std::string&) override {}
    bool Question(const std::string&) override { return true; }
    Choice Choose(const std::string&, const std::string&, const std::string&,
                  const std::string&) override {
        return Choice::Back;
    }
};

Nanoseconds Repaint_Once() {
    const auto start = Clock::now();
    Window->repaint();
    return Clock::now() - start;
}

// Undo and redo, alternating, of one step on the full first table: 0 a typed
// cell (one row), 1 Insert rows at row 1 (2048 rows shifted), 2 "All CobID"
// (every row rewritten). Each iteration repaints the open window once (the
// baseline), then undoes or redoes the step; x_repaint is the step against
// the repaint, x_repaint_shown the step and the repaint that shows it.
void BM_Undo_Redo_Full_Table(benchmark::State& state) {
    Yes_Prompt yes;
    Set_Prompts(&yes);
    Window->show(); // loads both full tables, a fresh history
    QCoreApplication::processEvents();
    auto* grid = Control<QTableView>(*Window, "sga1");
    grid->setCurrentIndex(grid->model()->index(0, 1));
    switch (state.range(0)) {
    case 0:
        grid->model()->setData(grid->model()->index(0, 5), "edited");
        break;
    case 1:
        Control<QAction>(*Window, "A_Insert_Rows")->trigger();
        break;
    default:
        Control<QPushButton>(*Window, "Btn_CompileAllCobID")->click();
        break;
    }
    QCoreApplication::processEvents();
    Nanoseconds repaint{0}, step{0}, shown{0};
    bool undo = true;
    for (auto _ : state) {
        repaint += Repaint_Once();
        const auto start = Clock::now();
        const bool done = undo ? Window->Undo() : Window->Redo();
        const Nanoseconds one = Clock::now() - start;
        const Nanoseconds paint = Repaint_Once();
        if (!done)
            state.SkipWithError("nothing to undo or redo");
        state.SetIterationTime(one.count() / 1e9);
        step += one;
        shown += one + paint;
        undo = !undo;
        state.PauseTiming();
        QCoreApplication::processEvents(); // the updates the step asked for
        state.ResumeTiming();
    }
    state.counters["repaint_us"] = repaint.count() / static_cast<double>(state.iterations()) / 1000;
    state.counters["x_repaint"] = step.count() / repaint.count();
    state.counters["x_repaint_shown"] = shown.count() / repaint.count();
    Window->hide();
    Set_Prompts(nullptr);
}

// The warnings of two full tables, worked out once edits settle.
void BM_Lint_Full_Tables(benchmark::State& state) {
    Window->show();
    QCoreApplication::processEvents();
    Nanoseconds repaint{0}, lint{0};
    for (auto _ : state) {
        repaint += Repaint_Once();
        const auto start = Clock::now();
        Window->Lint_Now();
        const Nanoseconds one = Clock::now() - start;
        state.SetIterationTime(one.count() / 1e9);
        lint += one;
    }
    state.counters["x_repaint"] = lint.count() / repaint.count();
    state.counters["warnings"] = static_cast<double>(Window->Warnings().size());
    Window->hide();
}

void BM_Peak_Memory_Window_Open(benchmark::State& state) {
    Window->show();
    QCoreApplication::processEvents();
    for (auto _ : state)
        benchmark::DoNotOptimize(Window->isVisible());
    state.counters["peak_rss_MB"] = Peak_Rss_MB();
    Window->hide();
}

BENCHMARK(BM_Parse_Baseline)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_Read_Both_Files)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_Show_Full_Window)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_Repaint)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_Undo_Redo_Full_Table)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();
BENCHMARK(BM_Lint_Full_Tables)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_OK_Full_Tables)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_Peak_Memory_Window_Open)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    Use_Offscreen_Platform();
    QApplication app(argc, argv);
    const Bench_Folder folder;
    Start_Session(folder.Path());
    if (Create_Session_Configuration("Bench") != 0) {
        std::fprintf(stderr, "cannot create the configuration in %s\n", folder.Path().c_str());
        return 1;
    }
    Write_ParGen_File(ParGen_File, General_Parameters{});
    Write_CobID_File(CobID_File, Full_Table(0), Full_Table(1));
    std::printf("CobID_Access.xml: %ju bytes; peak RSS before the window: %.1f MB\n",
                static_cast<std::uintmax_t>(std::filesystem::file_size(CobID_File)), Peak_Rss_MB());
    Window = std::make_unique<TFCobIDAccess>();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Window.reset();
    return 0;
}
