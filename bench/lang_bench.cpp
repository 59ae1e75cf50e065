// Loading a language file that sets all 800 slots, against reading the same
// file's bytes. Run: lang_bench [benchmark options]
#include "core/base/UComon.h"
#include "core/lang/Lang_File.h"
#include "core/lang/ULanguage.h"

#include "Bench_Support.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string Work_Dir;
// The bench's own language values, as a caller of the core keeps them.
std::string Language_Dir;
std::string Language_Name;
std::string Language_Version;
Text_Table Lang_Table;
double Read_Ns = 0; // mean of the baseline, per iteration

// Every slot, with the pieces a translator's file carries: a version, remarks,
// comments after the text, pilcrows around texts with end blanks, accents.
std::string Full_File() {
    std::string f = "//VERSION 1.002\r\n; every text of the program\r\n";
    for (int n = 0; n < 800; ++n) {
        f += "STR " + std::to_string(n) + " = ";
        if (n % 7 == 0)
            f += "\xB6 Testo n\xB0 " + std::to_string(n) + " con l'accento \xE8 \xB6";
        else
            f += "Testo numero " + std::to_string(n) + " della finestra";
        if (n % 5 == 0)
            f += " /#/ nota per il traduttore";
        f += "\r\n";
    }
    return f;
}

void BM_Read_Bytes_Baseline(benchmark::State& state) {
    const std::string file = Path_Join(Language_Dir, "Bench.lng");
    Read_Ns = Mean_Ns(state, [&] { benchmark::DoNotOptimize(Read_Whole_File(file)); });
}

void BM_Load_Language(benchmark::State& state) {
    Language_Name = "Bench";
    const double ns = Mean_Ns(state, [] {
        Load_Language(Language_Dir, Language_Name, Lang_Table, Language_Version);
        benchmark::DoNotOptimize(Lang_Table.Slots.data());
    });
    if (Read_Ns > 0)
        state.counters["x_read"] = ns / Read_Ns;
}

BENCHMARK(BM_Read_Bytes_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Load_Language)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    const Bench_Folder folder;
    Work_Dir = folder.Path();
    Language_Dir = Work_Dir;
    Write_File_Atomic(Path_Join(Language_Dir, "Bench.lng"), Full_File());
    Language_Name = "Bench";
    Load_Language(Language_Dir, Language_Name, Lang_Table, Language_Version);
    if (Lang_Table[799] != "Testo numero 799 della finestra") {
        std::fprintf(stderr, "the bench file did not load as expected\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
