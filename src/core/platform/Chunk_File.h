// A regular file read by position, so that threads each read their own chunks
// side by side, with no lock and no shared file position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>

class Chunk_File {
public:
    // The regular file a stream reads, from where the stream stands (its
    // buffer's bytes not yet read included); nullopt for anything that cannot
    // be read by position (a pipe, a terminal, a device).
    static std::optional<Chunk_File> Of(std::FILE* stream);
    // Where the stream stood, and the file's size then, from its start.
    uint64_t Start() const { return start_; }
    uint64_t Size() const { return size_; }
    // Up to n bytes at offset from the file's start, an interrupted read
    // retried: the count read, 0 at the file's end, -1 when the read failed.
    long Read(void* buf, size_t n, uint64_t offset) const;

private:
    Chunk_File(int fd, uint64_t start, uint64_t size) : fd_(fd), start_(start), size_(size) {}
    int fd_;
    uint64_t start_, size_;
};

// One positional read of the system (pread). Chunk_File reads through Read_At,
// weak, so that a test program can link its own that fails where a disk would
// (tests/support/Read_Seam) without a switch here; it calls System_Read_At.
long Read_At(int fd, void* buf, size_t n, uint64_t offset);
long System_Read_At(int fd, void* buf, size_t n, uint64_t offset);
