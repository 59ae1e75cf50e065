#include "gui/app/Start_Heap.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// glibc's growth step and the trim that goes with it.
constexpr int Usual_Top_Pad = 128 * 1024;
// Below the allocator's mmap threshold, so taken from the heap.
constexpr std::size_t Step = 64 * 1024;
constexpr int Most_Steps = 16;

} // namespace

bool Prepare_Start_Heap(std::size_t bytes) {
    // Every growth of the heap from now on adds bytes, and a free at its top
    // keeps them instead of handing them back.
    if (mallopt(M_TOP_PAD, int(bytes)) == 0)
        return false;
    // Take blocks until one comes from a growth, then give them all back: the
    // heap's top is then at least bytes long.
    char* const old_end = static_cast<char*>(sbrk(0));
    void* held[Most_Steps];
    int taken = 0;
    while (taken < Most_Steps && sbrk(0) == old_end) {
        held[taken] = std::malloc(Step);
        if (!held[taken])
            break;
        ++taken;
    }
    char* const first = taken > 0 ? static_cast<char*>(held[0]) : nullptr;
    for (int i = taken - 1; i >= 0; --i)
        std::free(held[i]);
    char* const end = static_cast<char*>(sbrk(0));
    // The blocks came from the heap below the break, not from a mapping of their own.
    if (!first || end == old_end || std::uintptr_t(first) >= std::uintptr_t(end))
        return false;
    // From the page of the first block, where the next allocations go.
    const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    char* const from = reinterpret_cast<char*>(std::uintptr_t(first) & ~(page - 1));
    const std::size_t length = std::min<std::size_t>(bytes, std::size_t(end - from));
    return madvise(from, length, MADV_POPULATE_WRITE) == 0;
}

void End_Start_Heap() {
    mallopt(M_TOP_PAD, Usual_Top_Pad);
}
