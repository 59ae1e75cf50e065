#include "cli/Xml_Memory.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define XML_MEMORY_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define XML_MEMORY_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
// A poisoned gap after each block, so that running past its end is reported.
constexpr size_t Red_Zone = 32;
#else
#define XML_MEMORY_POISON(p, n) ((void)(p), (void)(n))
#define XML_MEMORY_UNPOISON(p, n) ((void)(p), (void)(n))
constexpr size_t Red_Zone = 0;
#endif

namespace {

constexpr size_t Huge_Page = size_t{2} << 20;
// As malloc aligns.
constexpr size_t Alignment = 16;

} // namespace

Xml_Memory::Xml_Memory(size_t region_bytes) {
    const size_t size = (region_bytes + Huge_Page - 1) & ~(Huge_Page - 1);
    // One huge page more, to start the region on a huge page's boundary.
    void* p = mmap(nullptr, size + Huge_Page, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED)
        return; // every block then comes from malloc
    reserved_ = static_cast<char*>(p);
    reserved_size_ = size + Huge_Page;
    base_ = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(reserved_) + Huge_Page - 1) &
                                    ~uintptr_t{Huge_Page - 1});
    size_ = size;
#if defined(MADV_HUGEPAGE)
    // Only advice: without huge pages the region works with small ones.
    madvise(base_, size_, MADV_HUGEPAGE);
#endif
}

Xml_Memory::~Xml_Memory() {
    if (reserved_) {
        XML_MEMORY_UNPOISON(base_, reached_);
        munmap(reserved_, reserved_size_);
    }
}

// Each block in the region follows a header holding its size, so that it can
// be poisoned alone when given back.
void* Xml_Memory::Allocate(size_t bytes) {
    if (bytes <= size_) {
        const size_t need = (Alignment + bytes + Red_Zone + Alignment - 1) & ~(Alignment - 1);
        const std::lock_guard<std::mutex> lock(mutex_);
        if (need <= size_ - used_) {
            char* const header = base_ + used_;
            used_ += need;
            reached_ = std::max(reached_, used_);
            ++live_;
            // Header and red zone poisoned, the block itself not.
            XML_MEMORY_UNPOISON(header, Alignment + bytes);
            std::memcpy(header, &bytes, sizeof bytes);
            XML_MEMORY_POISON(header, Alignment);
            XML_MEMORY_POISON(header + Alignment + bytes, need - Alignment - bytes);
            return header + Alignment;
        }
    }
    return std::malloc(bytes);
}

void Xml_Memory::Deallocate(void* block) {
    if (!Holds(block)) {
        std::free(block);
        return;
    }
    char* const header = static_cast<char*>(block) - Alignment;
    const std::lock_guard<std::mutex> lock(mutex_);
    XML_MEMORY_UNPOISON(header, Alignment);
    size_t bytes = 0;
    std::memcpy(&bytes, header, sizeof bytes);
    XML_MEMORY_POISON(header, Alignment + bytes);
    // Blocks are not reused one by one; the region is once none is left.
    if (--live_ == 0)
        used_ = 0;
}

bool Xml_Memory::Holds(const void* block) const {
    const char* const p = static_cast<const char*>(block);
    return base_ && p >= base_ && p < base_ + size_;
}

namespace {

// Larger than the biggest file a document may be read from and its nodes;
// only what is touched takes memory. Not destroyed: unmapping it at exit
// is a system call that the process's end makes needless.
Xml_Memory& Process_Xml_Memory() {
    static Xml_Memory* const memory = new Xml_Memory(size_t{256} << 20);
    return *memory;
}

} // namespace

void* Process_Xml_Memory_Allocate(size_t bytes) {
    void* const block = Process_Xml_Memory().Allocate(bytes);
    if (!block)
        throw std::bad_alloc();
    return block;
}

void Process_Xml_Memory_Deallocate(void* block) {
    Process_Xml_Memory().Deallocate(block);
}

void Use_Xml_Memory_For_Pugixml() {
    Process_Xml_Memory();
    pugi::set_memory_management_functions([](size_t n) { return Process_Xml_Memory().Allocate(n); },
                                          [](void* p) { Process_Xml_Memory().Deallocate(p); });
}
