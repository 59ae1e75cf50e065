/*
 * Does positional reads through ReadFile, with the offset in an OVERLAPPED structure, and reports
 * failures through errno as the POSIX functions do.
 */
#include "core/platform/Chunk_File.h"

#include "core/platform/File_System_Windows.h"

#include <cerrno>
#include <io.h>

std::optional<Chunk_File> Chunk_File::Of(std::FILE* stream) {
    const int fd = _fileno(stream);
    if (fd < 0)
        return std::nullopt;
    const HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    File_Info info;
    const long long at = _ftelli64(stream);
    // Handle_Info gives nonzero on failure, so info is looked at only after it has succeeded.
    if (h == INVALID_HANDLE_VALUE || at < 0 || Handle_Info(h, info) ||
        info.Kind != File_Kind::Regular)
        return std::nullopt;
    return Chunk_File(fd, static_cast<uint64_t>(at), info.Size);
}

long Chunk_File::Read(void* buf, size_t n, uint64_t offset) const {
    const long got = Read_At(fd_, buf, n, offset);
    return got < 0 ? -1 : got;
}

long System_Read_At(int fd, void* buf, size_t n, uint64_t offset) {
    const HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    // The offset given with each read: threads never share a file position.
    OVERLAPPED at{};
    // The 64-bit offset is split in two: 0x100000005 gives Offset 5 and OffsetHigh 1.
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD got = 0;
    // At most 1 GiB per call, so the count fits the 32-bit long returned; a caller wanting more
    // must read again.
    const DWORD ask = n > 0x40000000 ? 0x40000000 : static_cast<DWORD>(n);
    if (ReadFile(h, buf, ask, &got, &at))
        return static_cast<long>(got);
    // With an offset given, reading at the end of the file comes back as this error, which callers
    // expect as a count of 0.
    if (GetLastError() == ERROR_HANDLE_EOF)
        return 0;
    errno = EIO;
    return -1;
}

__attribute__((weak)) long Read_At(int fd, void* buf, size_t n, uint64_t offset) {
    return System_Read_At(fd, buf, n, offset);
}
