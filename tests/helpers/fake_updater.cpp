// Stands in for the external updater in tests. When TESSAVO_HELPER_OUT names a
// file, it writes there its pid, its current folder and its arguments, each
// ended by a NUL byte (written to a side file and renamed, so the file is
// never seen half-written). TESSAVO_HELPER_SLEEP_MS makes it linger;
// TESSAVO_HELPER_EXIT gives its exit code, TESSAVO_HELPER_SIGNAL ends it by
// that signal instead. First of all it writes TESSAVO_HELPER_STDOUT to stdout,
// then TESSAVO_HELPER_STDERR to stderr, then TESSAVO_HELPER_STDOUT_BYTES
// bytes "0123456789" over and over to stdout, each flushed.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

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
        char cwd[4096];
        record += (getcwd(cwd, sizeof cwd) ? cwd : "?");
        record += '\0';
        for (int i = 1; i < argc; ++i) {
            record += argv[i];
            record += '\0';
        }
        const std::string side = std::string(out) + ".part";
        std::FILE* f = std::fopen(side.c_str(), "wb");
        if (!f)
            return 3;
        const bool ok = std::fwrite(record.data(), 1, record.size(), f) == record.size();
        if (std::fclose(f) != 0 || !ok || std::rename(side.c_str(), out) != 0)
            return 3;
    }
    if (const char* ms = std::getenv("TESSAVO_HELPER_SLEEP_MS"))
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(ms)));
    if (const char* sig = std::getenv("TESSAVO_HELPER_SIGNAL")) {
        signal(std::atoi(sig), SIG_DFL);
        raise(std::atoi(sig));
    }
    if (const char* code = std::getenv("TESSAVO_HELPER_EXIT"))
        return std::atoi(code);
    return 0;
}
