// A temporary C stream holding given bytes, and a stream's whole contents: for
// readers and writers that take a FILE*.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

using File_Ptr = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Rewound, ready to be read; removed when closed.
inline File_Ptr Temp_File(const std::string& bytes) {
    File_Ptr f(std::tmpfile(), std::fclose);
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
