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
constexpr std::uintptr_t Huge_Page = std::uintptr_t(2) << 20;

std::uintptr_t Round_Up(std::uintptr_t value, std::uintptr_t to) {
    return (value + to - 1) & ~(to - 1);
}

} // namespace

bool Prepare_Start_Heap(std::size_t bytes) {
    // Every growth of the heap from now on adds enough for bytes to end on a
    // huge page boundary, and a free at its top keeps that instead of handing
    // it back.
    if (mallopt(M_TOP_PAD, int(bytes + Huge_Page)) == 0)
        return false;
    // Take blocks until one comes from a growth, then give them all back: the
    // heap's top is then that long.
    char* const old_end = static_cast<char*>(sbrk(0));
    void* held[Most_Steps];
    int taken = 0;
    while (taken < Most_Steps && sbrk(0) == old_end) {
        held[taken] = std::malloc(Step);
        if (!held[taken])
            break;
        ++taken;
    }
    const std::uintptr_t first = taken > 0 ? std::uintptr_t(held[0]) : 0;
    for (int i = taken - 1; i >= 0; --i)
        std::free(held[i]);
    const std::uintptr_t end = std::uintptr_t(sbrk(0));
    // The blocks came from the heap below the break, not from a mapping of their own.
    if (first == 0 || end == std::uintptr_t(old_end) || first >= end)
        return false;
    // From the page of the first block, where the next allocations go, to the
    // huge page boundary after bytes. The 2 MiB below that boundary are one
    // huge page where the kernel allows it: one fault's worth of work, and
    // the fonts' and controls' many small blocks then share one TLB entry.
    const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = first & ~(page - 1);
    const std::uintptr_t to = std::min(Round_Up(from + bytes, Huge_Page), end);
    const std::uintptr_t huge_from = Round_Up(from, Huge_Page);
    if (huge_from + Huge_Page <= to)
        madvise(reinterpret_cast<void*>(huge_from), Huge_Page, MADV_HUGEPAGE);
    return madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE) == 0;
}

void End_Start_Heap() {
    mallopt(M_TOP_PAD, Usual_Top_Pad);
}
