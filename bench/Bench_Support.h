// Helpers shared by the benchmark programs.
#pragma once

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QtGlobal>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

// Mean wall time of one run of `body` over the benchmark's iterations, in ns;
// kept so a measurement can be reported as a ratio to a baseline of the same run.
template <class F> double Mean_Ns(benchmark::State& state, F&& body) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        body();
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / static_cast<double>(state.iterations());
}

// Windows are measured offscreen unless the caller names another platform.
inline void Use_Offscreen_Platform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// A fresh folder under the system's temporary folder, removed at the end.
class Bench_Folder {
public:
    Bench_Folder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tessavo-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
    }
    ~Bench_Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    Bench_Folder(const Bench_Folder&) = delete;
    Bench_Folder& operator=(const Bench_Folder&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};
