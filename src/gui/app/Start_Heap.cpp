#include "gui/app/Start_Heap.h"

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The block kept after the room, and the most the allocator puts between two
// blocks taken one after the other (its bookkeeping and rounding).
constexpr std::size_t Fence = 64 * 1024;
constexpr std::uintptr_t Header_Most = 64;
constexpr std::uintptr_t Huge_Page = std::uintptr_t(2) << 20;

std::uintptr_t Round_Up(std::uintptr_t value, std::uintptr_t to) {
    return (value + to - 1) & ~(to - 1);
}

} // namespace

bool Prepare_Start_Heap(std::size_t bytes) {
    // Room for bytes up to the huge page boundary after them.
    const std::size_t span = bytes + Huge_Page;
    // A block that large is mapped on its own; given back, it has the
    // allocator take blocks of its size from the heap from then on, as any
    // such block does.
    // (Held in a volatile, lest the compiler drop a block that nothing uses.)
    void* volatile probe = std::malloc(span);
    std::free(probe);
    // The room as one block of the heap, one more block after it kept for
    // good: freed, the room stays free room of the heap, which the allocator
    // cannot hand back to the system (only a free top is), and which the next
    // allocations take.
    void* const room = std::malloc(span);
    void* const fence = room ? std::malloc(Fence) : nullptr;
    const std::uintptr_t first = std::uintptr_t(room);
    const bool one_run = fence && std::uintptr_t(fence) >= first + span &&
                         std::uintptr_t(fence) <= first + span + Header_Most &&
                         std::uintptr_t(fence) < std::uintptr_t(sbrk(0));
    std::free(room);
    if (!one_run) {
        std::free(fence);
        return false;
    }
    // From the page of the room's start, where the next allocations go, to
    // the huge page boundary after bytes. The 2 MiB below that boundary are
    // one huge page where the kernel allows it (the room's inside was never
    // touched): one fault's worth of work, and the fonts' and controls' many
    // small blocks then share one TLB entry.
    const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = first & ~(page - 1);
    const std::uintptr_t target = Round_Up(first + bytes, Huge_Page);
    if (target - Huge_Page > from)
        madvise(reinterpret_cast<void*>(target - Huge_Page), Huge_Page, MADV_HUGEPAGE);
    return madvise(reinterpret_cast<void*>(from), target - from, MADV_POPULATE_WRITE) == 0;
}
