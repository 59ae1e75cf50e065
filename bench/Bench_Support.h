// Helpers shared by the benchmark programs.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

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
