/*
 * Gives fuzz targets a temporary folder made at the first call, files in it, and a way to cut one
 * input into pieces. Fuzz_File builds on Fuzz_Dir, and a failed write or read ends the process
 * through Fuzz_Fail, like a broken property.
 */
#include "Fuzz_Support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

std::string Make_Dir() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tessavo-fuzz-XXXXXX";
    // mkdtemp replaces the six X in place, so pattern then holds the real name.
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    return pattern;
}

} // namespace

const std::string& Fuzz_Dir() {
    // Never destroyed: the removal at exit still needs the name.
    static const std::string* const dir = [] {
        const std::string* d = new std::string(Make_Dir());
        // Handlers run at a normal exit and not on abort(), so the folder stays after a failed
        // property.
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Fuzz_Dir(), ignored);
        });
        return d;
    }();
    return *dir;
}

std::string Fuzz_File(const std::string& name, const std::string& bytes) {
    const std::string path = Fuzz_Dir() + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes, so a write that fails only then is caught by the check as well.
    out.close();
    FUZZ_CHECK(out.good());
    return path;
}

std::string Fuzz_Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    FUZZ_CHECK(in.good());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> Fuzz_Split(const uint8_t* data, size_t size, const std::string& separator,
                                    size_t parts) {
    const std::string all(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> out;
    size_t start = 0;
    // Stops one piece short to leave room for the rest: "a|b|c" cut at "|" into 2 parts gives "a"
    // and "b|c".
    while (out.size() + 1 < parts) {
        const size_t at = all.find(separator, start);
        if (at == std::string::npos)
            break;
        out.push_back(all.substr(start, at - start));
        start = at + separator.size();
    }
    out.push_back(all.substr(start));
    return out;
}

void Fuzz_Fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: property failed: %s\n", file, line, what);
    std::fflush(stderr);
    std::abort();
}
