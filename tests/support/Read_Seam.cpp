/*
 * Fails reads at or past one process-wide atomic bound with EIO and passes the others to
 * System_Read_At.
 */
#include "support/Read_Seam.h"

#include "core/platform/Chunk_File.h"

#include <algorithm>
#include <atomic>
#include <cerrno>

namespace {

// Threads of the program under test read at once.
std::atomic<uint64_t> unreadable_from{UINT64_MAX};

} // namespace

long Read_At(int fd, void* buf, size_t n, uint64_t offset) {
    const uint64_t bound = unreadable_from.load();
    if (offset >= bound) {
        errno = EIO;
        return -1;
    }
    // With the bound at 100, 50 bytes asked at 80 become 20.
    n = static_cast<size_t>(std::min<uint64_t>(n, bound - offset));
    return System_Read_At(fd, buf, n, offset);
}

uint64_t Set_Unreadable_From(uint64_t from) {
    return unreadable_from.exchange(from);
}
