#include "gui/app/Start_Heap.h"

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Below the allocator's mmap threshold, so taken from the heap.
constexpr std::size_t Step = 64 * 1024;
constexpr int Most_Steps = 80;
// A block's bookkeeping before it, and its rounding: less than the least block.
constexpr std::uintptr_t Header_Most = 32;
constexpr std::uintptr_t Huge_Page = std::uintptr_t(2) << 20;

std::uintptr_t Round_Up(std::uintptr_t value, std::uintptr_t to) {
    return (value + to - 1) & ~(to - 1);
}

} // namespace

bool Prepare_Start_Heap(std::size_t bytes) {
    // Blocks from the heap's top up to the huge page boundary after bytes,
    // then one more kept for good: freed, the blocks below it are one free
    // room in the heap, which the allocator cannot hand back to the system
    // (only a free top is), and which the next allocations take.
    void* held[Most_Steps];
    int taken = 0;
    // The end of the last block: where the kept one's header goes.
    std::uintptr_t target = 0, reached = 0;
    while (taken < Most_Steps && (taken == 0 || reached < target)) {
        void* const block = std::malloc(Step);
        if (!block)
            break;
        held[taken++] = block;
        reached = std::uintptr_t(block) + Step;
        if (taken == 1)
            target = Round_Up(std::uintptr_t(block) + bytes, Huge_Page);
    }
    void* const fence = taken > 0 ? std::malloc(Step) : nullptr;
    const void* const end = sbrk(0);
    const std::uintptr_t first = taken > 0 ? std::uintptr_t(held[0]) : 0;
    // One run of blocks from the heap, ascending, the kept one after them.
    bool one_run = fence && reached >= target && std::uintptr_t(fence) >= reached &&
                   std::uintptr_t(fence) < std::uintptr_t(end);
    // Each block right after the one before (room for no other between).
    for (int i = 1; one_run && i < taken; ++i)
        one_run = std::uintptr_t(held[i]) >= std::uintptr_t(held[i - 1]) + Step &&
                  std::uintptr_t(held[i]) <= std::uintptr_t(held[i - 1]) + Step + Header_Most;
    for (int i = taken - 1; i >= 0; --i)
        std::free(held[i]);
    if (!one_run) {
        std::free(fence);
        return false;
    }
    // From the page of the first block, where the next allocations go, to the
    // huge page boundary after bytes. The 2 MiB below that boundary are one
    // huge page where the kernel allows it: one fault's worth of work, and
    // the fonts' and controls' many small blocks then share one TLB entry.
    // Those 2 MiB lie inside the free room, past its start, where the
    // allocator keeps nothing: the pages the blocks' headers touched there
    // are given back first, as malloc_trim gives back a free room's inside,
    // since a huge page can only take the place of none.
    const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = first & ~(page - 1);
    const std::uintptr_t huge_from = target - Huge_Page;
    if (huge_from > from) {
        void* const huge = reinterpret_cast<void*>(huge_from);
        if (madvise(huge, Huge_Page, MADV_DONTNEED) == 0)
            madvise(huge, Huge_Page, MADV_HUGEPAGE);
    }
    return madvise(reinterpret_cast<void*>(from), target - from, MADV_POPULATE_WRITE) == 0;
}
