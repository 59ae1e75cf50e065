// Building both device images from a full configuration (2048 rows per
// direction, with mnemonics), against pugixml parsing the same two files once.
// Run: image_bench [--make-config=DIR] [benchmark options]
#include "core/base/UComon.h"
#include "core/base/Xml_Util.h"
#include "core/image/USaveBincc.h"

#include "Bench_Config.h"
#include "Bench_Support.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace {

std::string Config_Dir;

struct Mean {
    double Wall_Ns, Cpu_Ns;
};

double Cpu_Now_Ns() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

struct Clock {
    std::chrono::steady_clock::time_point Wall = std::chrono::steady_clock::now();
    double Cpu = Cpu_Now_Ns();
    Mean Since() const {
        const std::chrono::duration<double, std::nano> w = std::chrono::steady_clock::now() - Wall;
        return {w.count(), Cpu_Now_Ns() - Cpu};
    }
};

void Parse_Both() {
    pugi::xml_document a, b;
    benchmark::DoNotOptimize(a.load_file((Config_Dir + "/ParGen.xml").c_str()));
    benchmark::DoNotOptimize(b.load_file((Config_Dir + "/CobID_Access.xml").c_str()));
}

// Each iteration runs the baseline and then the body, each timed on its own, so
// both see the same load on a shared machine. Reports the body's time as a
// multiple of the baseline's: elapsed (x_parse) and processor (x_parse_cpu).
template <class F> void Against_Parse(benchmark::State& state, F&& body) {
    Mean parse{0, 0}, work{0, 0};
    for (auto _ : state) {
        const Clock p;
        Parse_Both();
        const Mean pm = p.Since();
        const Clock w;
        body();
        const Mean wm = w.Since();
        parse.Wall_Ns += pm.Wall_Ns;
        parse.Cpu_Ns += pm.Cpu_Ns;
        work.Wall_Ns += wm.Wall_Ns;
        work.Cpu_Ns += wm.Cpu_Ns;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["parse_us"] = parse.Wall_Ns / n / 1000;
    state.counters["work_us"] = work.Wall_Ns / n / 1000;
    state.counters["x_parse"] = work.Wall_Ns / parse.Wall_Ns;
    state.counters["x_parse_cpu"] = work.Cpu_Ns / parse.Cpu_Ns;
}

void BM_Parse_Baseline(benchmark::State& state) {
    for (auto _ : state)
        Parse_Both();
}

void BM_Build_Device_Images(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Build_Device_Images(Config_Dir));
}

void BM_Build_Device_Images_vs_Parse(benchmark::State& state) {
    Against_Parse(state, [] { benchmark::DoNotOptimize(Build_Device_Images(Config_Dir)); });
}

// The compiling alone, from documents parsed once outside the loop.
void BM_Compile_Both_From_Parsed_vs_Parse(benchmark::State& state) {
    const std::optional<ParGen_Texts> pargen = Read_ParGen_Texts(Config_Dir + "/ParGen.xml");
    pugi::xml_document cobid;
    Xml_Load_File(cobid, Config_Dir + "/CobID_Access.xml");
    Against_Parse(state, [&] {
        for (int d = 0; d < 2; ++d)
            benchmark::DoNotOptimize(Compile_Device_Image(&*pargen, &cobid, d, "x"));
    });
}

// The general project file reader (Xml_Load_File) on the same two files, for
// comparison with the compiler's own loading.
void BM_Xml_Load_File_Both(benchmark::State& state) {
    for (auto _ : state) {
        pugi::xml_document a, b;
        Xml_Load_File(a, Config_Dir + "/ParGen.xml");
        Xml_Load_File(b, Config_Dir + "/CobID_Access.xml");
    }
}

BENCHMARK(BM_Parse_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Build_Device_Images)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Build_Device_Images_vs_Parse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Compile_Both_From_Parsed_vs_Parse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Xml_Load_File_Both)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    const char* make = "--make-config=";
    if (argc > 1 && std::strncmp(argv[1], make, std::strlen(make)) == 0) {
        Make_Config(argv[1] + std::strlen(make));
        return 0;
    }
    const Bench_Folder folder;
    Config_Dir = folder.Path();
    Make_Config(Config_Dir);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
