// Stands in for the external updater in tests. When TESSAVO_HELPER_OUT names a
// file, it writes there its pid, its current folder and its arguments, each
// ended by a NUL byte (written to a side file and renamed, so the file is
// never seen half-written). On Windows the arguments are read from the command
// line as Windows programs read it, in UTF-8, and TESSAVO_HELPER_LINE_OUT names
// a file for that command line itself. TESSAVO_HELPER_SLEEP_MS makes it
// linger; TESSAVO_HELPER_EXIT gives its exit code, TESSAVO_HELPER_SIGNAL ends
// it by that signal instead (not on Windows). First of all it writes
// TESSAVO_HELPER_STDOUT to stdout, then TESSAVO_HELPER_STDERR to stderr, then
// TESSAVO_HELPER_STDOUT_BYTES bytes "0123456789" over and over to stdout,
// each flushed.
#ifdef _WIN32
#include <windows.h>

#include <shellapi.h>
#endif
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

bool Write_Whole(const std::string& path, const std::string& bytes) {
    const std::string side = path + ".part";
    std::FILE* f = std::fopen(side.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0 || !ok)
        return false;
    std::error_code ec;
    std::filesystem::rename(side, path, ec);
    return !ec;
}

#ifdef _WIN32
std::string Utf8(const wchar_t* text) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? static_cast<size_t>(n - 1) : 0, '\0');
    if (n > 1)
        WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
    return out;
}

std::vector<std::string> Arguments(int, char**) {
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> out;
    for (int i = 1; args && i < count; ++i)
        out.push_back(Utf8(args[i]));
    LocalFree(args);
    return out;
}
#else
std::vector<std::string> Arguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}
#endif

} // namespace

int main(int argc, char** argv) {
    if (const char* text = std::getenv("TESSAVO_HELPER_STDOUT")) {
        std::fputs(text, stdout);
        std::fflush(stdout);
    }
    if (const char* text = std::getenv("TESSAVO_HELPER_STDERR"))
        std::fputs(text, stderr);
    if (const char* bytes = std::getenv("TESSAVO_HELPER_STDOUT_BYTES")) {
        for (long i = 0, n = std::atol(bytes); i < n; ++i)
            std::fputc('0' + static_cast<int>(i % 10), stdout);
        std::fflush(stdout);
    }
    if (const char* out = std::getenv("TESSAVO_HELPER_OUT")) {
        std::string record = std::to_string(getpid()) + '\0';
        std::error_code ec;
        record += std::filesystem::current_path(ec).string();
        record += '\0';
        for (const std::string& a : Arguments(argc, argv)) {
            record += a;
            record += '\0';
        }
        if (!Write_Whole(out, record))
            return 3;
    }
#ifdef _WIN32
    if (const char* out = std::getenv("TESSAVO_HELPER_LINE_OUT"))
        if (!Write_Whole(out, Utf8(GetCommandLineW())))
            return 3;
#endif
    if (const char* ms = std::getenv("TESSAVO_HELPER_SLEEP_MS"))
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(ms)));
#ifndef _WIN32
    if (const char* sig = std::getenv("TESSAVO_HELPER_SIGNAL")) {
        signal(std::atoi(sig), SIG_DFL);
        raise(std::atoi(sig));
    }
#endif
    if (const char* code = std::getenv("TESSAVO_HELPER_EXIT"))
        return std::atoi(code);
    return 0;
}
