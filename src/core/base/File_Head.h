// Reading a file of outside input with a size limit.
#pragma once

#include <cstdint>
#include <string>

struct File_Head {
    std::string Bytes; // the whole file when Size is within the limit
    uint64_t Size = 0; // the file's size, at least the bytes seen
};

// Reads a regular file up to `limit` bytes. A file over the limit is known
// without reading it whole: nothing is read when the size on record is
// already over, and never more than limit + 1 bytes (a file may grow).
// Throws File_Error when the path cannot be opened or read, or is not a
// regular file: a device may never end, and a pipe blocks the reader.
File_Head Read_File_Head(const std::string& path, size_t limit);
