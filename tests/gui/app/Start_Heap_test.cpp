#include "gui/app/Start_Heap.h"

#include <gtest/gtest.h>

#include <algorithm>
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

bool In_Heap(const void* p) {
    return std::uintptr_t(p) < std::uintptr_t(sbrk(0));
}
#endif

TEST(Start_Heap, The_Next_Allocations_Find_Their_Pages_Backed_Below_The_Break) {
    constexpr std::size_t Bytes = 1 << 20;
    const bool prepared = Prepare_Start_Heap(Bytes);
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's allocator maps memory of its own: there is no heap to prepare.
    EXPECT_FALSE(prepared);
#else
    ASSERT_TRUE(prepared);
    const void* const end = sbrk(0);
    // Blocks of a size the heap serves (below the mmap threshold), most of what was prepared.
    constexpr std::size_t Block = 32 * 1024;
    std::vector<void*> blocks;
    blocks.reserve(Bytes / Block);
    for (std::size_t taken = 0; taken < Bytes * 3 / 4; taken += Block)
        blocks.push_back(std::malloc(Block));
    EXPECT_EQ(sbrk(0), end) << "the heap grew again";
    for (void* b : blocks) {
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(In_Heap(b)) << b;
        // Untouched by malloc beyond its header: only the preparation backed them.
        EXPECT_TRUE(Resident(b, Block)) << b;
    }
    for (void* b : blocks)
        std::free(b);
    // Another preparation finds the heap's top after the room kept by this
    // one, not one run of fresh blocks: it declines, and the room is intact.
    EXPECT_FALSE(Prepare_Start_Heap(Bytes));
    std::vector<char*> filled;
    for (std::size_t taken = 0; taken < Bytes * 3 / 4; taken += Block) {
        filled.push_back(static_cast<char*>(std::malloc(Block)));
        std::fill_n(filled.back(), Block, char(filled.size()));
    }
    for (char* b : filled)
        std::free(b);
#endif
}

#if !defined(__SANITIZE_ADDRESS__)
// The allocator's own ways stay: a large block freed raises the size it maps
// blocks of their own for, so the same size comes from the heap next time
// (a setting changed by mallopt would turn that off for good).
TEST(Start_Heap, Leaves_The_Allocator_Its_Own_Threshold_For_Large_Blocks) {
    // Whether or not it finds a fresh run of the heap here (after another
    // preparation in this process it declines), nothing may have changed.
    Prepare_Start_Heap(1 << 20);
    constexpr std::size_t Large = 8 << 20;
    void* const first = std::malloc(Large);
    ASSERT_NE(first, nullptr);
    std::free(first);
    void* const again = std::malloc(Large);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(In_Heap(again)) << again;
    std::free(again);
}
#endif

} // namespace
