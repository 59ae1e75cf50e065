/*
 * Reads a regular file through pread, which takes the offset with each call and leaves the
 * descriptor's own position alone, so threads need no lock between them.
 */
#include "core/platform/Chunk_File.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

std::optional<Chunk_File> Chunk_File::Of(std::FILE* stream) {
    const int fd = fileno(stream);
    struct stat st;
    const long at = std::ftell(stream);
    // Pipes and terminals are turned away here, by a failed ftell or by their mode.
    if (fd < 0 || at < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return Chunk_File(fd, static_cast<uint64_t>(at), static_cast<uint64_t>(st.st_size));
}

long Chunk_File::Read(void* buf, size_t n, uint64_t offset) const {
    for (;;) {
        const long got = Read_At(fd_, buf, n, offset);
        // errno means something only after a negative result, so got is tested first.
        if (got >= 0 || errno != EINTR)
            return got < 0 ? -1 : got;
    }
}

long System_Read_At(int fd, void* buf, size_t n, uint64_t offset) {
    return ::pread(fd, buf, n, static_cast<off_t>(offset));
}

__attribute__((weak)) long Read_At(int fd, void* buf, size_t n, uint64_t offset) {
    return System_Read_At(fd, buf, n, offset);
}
