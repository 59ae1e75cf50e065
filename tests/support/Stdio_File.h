// A temporary C stream holding given bytes, and a stream's whole contents: for
// readers and writers that take a FILE*.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#ifdef _WIN32
#include <fcntl.h>
#include <filesystem>
#include <io.h>
#include <random>
#include <sys/stat.h>
#endif

using File_Ptr = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

#ifdef _WIN32
// tmpfile makes its files in the root of the drive, where it may not write:
// a new file of the temporary folder instead, removed when closed.
inline std::FILE* Open_Temporary() {
    std::random_device source;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::wstring name = (std::filesystem::temp_directory_path() /
                                   ("tessavo-stream-" + std::to_string(source())))
                                      .wstring();
        const int fd = _wopen(name.c_str(), _O_CREAT | _O_EXCL | _O_RDWR | _O_BINARY | _O_TEMPORARY,
                              _S_IREAD | _S_IWRITE);
        if (fd >= 0)
            return _fdopen(fd, "w+b");
    }
    return nullptr;
}
#else
inline std::FILE* Open_Temporary() {
    return std::tmpfile();
}
#endif

// Rewound, ready to be read; removed when closed.
inline File_Ptr Temp_File(const std::string& bytes) {
    File_Ptr f(Open_Temporary(), std::fclose);
    std::fwrite(bytes.data(), 1, bytes.size(), f.get());
    std::rewind(f.get());
    return f;
}

// Everything written to f so far.
inline std::string Contents(std::FILE* f) {
    std::rewind(f);
    std::string s;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        s.append(buf, n);
    return s;
}
