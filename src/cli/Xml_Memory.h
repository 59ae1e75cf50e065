// pugixml's memory in a short-lived process.
//
// A full table file and its document take a few hundred fresh 4 KiB pages, and
// on a virtual machine each first touch of a page costs microseconds: `build`
// spent more time in page faults than in parsing. Instead the documents are
// served from one reserved region that the kernel may back with huge pages:
// a bump pointer, set back to the start whenever every block has been given
// back. Blocks that do not fit go to malloc.
#pragma once

#include <cstddef>
#include <mutex>

class Xml_Memory {
public:
    // The region is only reserved here; its pages are taken as blocks reach them.
    explicit Xml_Memory(size_t region_bytes);
    ~Xml_Memory();
    Xml_Memory(const Xml_Memory&) = delete;
    Xml_Memory& operator=(const Xml_Memory&) = delete;

    void* Allocate(size_t bytes);
    void Deallocate(void* block);
    // Whether a block lies in the region (not from malloc).
    bool Holds(const void* block) const;

private:
    mutable std::mutex mutex_;
    char* reserved_ = nullptr;
    size_t reserved_size_ = 0;
    char* base_ = nullptr;
    size_t size_ = 0;
    size_t used_ = 0;
    size_t reached_ = 0; // the most ever used
    size_t live_ = 0;
};

// Hands pugixml's allocations to one process-wide Xml_Memory for the rest of
// the process; to be called once, before any document is made. The region is
// never given back: the process's end does that at once.
void Use_Xml_Memory_For_Pugixml();

// Blocks of the same region for a verb's other large data that lives no
// longer than its documents (a build's images): after the documents, in the
// pages they already touched. Never null (std::bad_alloc).
void* Process_Xml_Memory_Allocate(size_t bytes);
void Process_Xml_Memory_Deallocate(void* block);
