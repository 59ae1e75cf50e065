// A file opened for reading outside input. The system's side is in
// File_Read_<system>.cpp.
#pragma once

#include "core/platform/File_System.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <system_error>

// Closed with the object. Opening never waits: should a pipe have taken the
// name, the open returns at once, and so does a read of it.
class Read_File {
public:
    Read_File() = default;
    ~Read_File();
    Read_File(const Read_File&) = delete;
    Read_File& operator=(const Read_File&) = delete;

    // The system's reason when path cannot be opened.
    std::error_code Open(const std::string& path);
    // What the open file is, and its size on record.
    std::error_code Status(File_Info& info) const;
    // Up to n bytes from where the last read ended into buf: got is 0 at the end.
    std::error_code Read(void* buf, size_t n, size_t& got);

private:
    intptr_t handle_ = -1; // a descriptor here; the size of any system's handle
};

// std::fopen for a path of the core (UTF-8), whatever the system's own encoding.
std::FILE* Open_Stream(const std::string& path, const char* mode);
