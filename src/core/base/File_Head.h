// Reading a file of outside input with a size limit.
#pragma once

#include "core/platform/File_System.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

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

// A file's bytes in storage that is not filled before the read: a large
// import spares a pass over it.
struct File_Bytes {
    std::unique_ptr<char[]> Data;
    size_t Size = 0;        // the bytes held: the whole file when within the limit
    uint64_t File_Size = 0; // as File_Head::Size
    std::string_view View() const { return {Data.get(), Size}; }
};

// Read_File_Head into File_Bytes.
File_Bytes Read_File_Bytes(const std::string& path, size_t limit);

// Throws File_Error unless path is a regular file, looked at without waiting:
// a device may never end, and a pipe blocks its reader.
void Require_Regular_File(const std::string& path);

// Throws File_Error: path is of this kind (a folder, a pipe...), not a regular file.
[[noreturn]] void Not_Regular(const std::string& path, File_Kind kind);
