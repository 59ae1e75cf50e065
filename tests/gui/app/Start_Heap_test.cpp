#include "gui/app/Start_Heap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

#if !defined(__SANITIZE_ADDRESS__)
// Whether every page of [p, p + length) is backed now.
bool Resident(const void* p, std::size_t length) {
    const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = std::uintptr_t(p) & ~(page - 1);
    const std::uintptr_t to = std::uintptr_t(p) + length;
    std::vector<unsigned char> pages((to - from + page - 1) / page);
    if (mincore(reinterpret_cast<void*>(from), to - from, pages.data()) != 0)
        return false;
    for (unsigned char in : pages)
        if (!(in & 1))
            return false;
    return true;
}
#endif

TEST(Start_Heap, The_Next_Allocations_Find_Their_Pages_Backed_Below_The_Break) {
    constexpr std::size_t Bytes = 1 << 20;
    const bool prepared = Prepare_Start_Heap(Bytes);
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's allocator maps memory of its own: there is no heap to prepare.
    EXPECT_FALSE(prepared);
    End_Start_Heap();
#else
    ASSERT_TRUE(prepared);
    const void* const end = sbrk(0);
    // Blocks of a size the heap serves (below the mmap threshold), half of what was prepared.
    constexpr std::size_t Block = 32 * 1024;
    std::vector<void*> blocks;
    for (std::size_t taken = 0; taken < Bytes / 2; taken += Block)
        blocks.push_back(std::malloc(Block));
    EXPECT_EQ(sbrk(0), end) << "the heap grew again";
    for (void* b : blocks) {
        ASSERT_NE(b, nullptr);
        EXPECT_LT(std::uintptr_t(b), std::uintptr_t(end));
        // Untouched by malloc beyond its header: only the preparation backed them.
        EXPECT_TRUE(Resident(b, Block)) << b;
    }
    for (void* b : blocks)
        std::free(b);

    // Afterwards the heap grows by the allocator's usual steps again.
    End_Start_Heap();
    const std::uintptr_t top = std::uintptr_t(sbrk(0));
    std::vector<void*> more;
    while (more.size() < 4 * Bytes / Block && std::uintptr_t(sbrk(0)) == top)
        more.push_back(std::malloc(Block));
    const std::uintptr_t grown = std::uintptr_t(sbrk(0)) - top;
    for (void* b : more)
        std::free(b);
    EXPECT_GT(grown, 0u);
    EXPECT_LT(grown, Bytes);
#endif
}

} // namespace
