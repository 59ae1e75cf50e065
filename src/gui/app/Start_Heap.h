// The heap the window's start fills (the font database, the fonts, the
// controls, their texts and the window's backing store: some 2–3 MiB), made
// present in one system call before it is used, one huge page of it where the
// kernel allows. On this kind of virtual machine each first touch of a fresh
// 4 KiB page costs about 10 µs, and the start touched some 250 of them one by
// one; a miss in the address translation cache is dear too.
#pragma once

#include <cstddef>

// Grows the heap by at least bytes (up to the next 2 MiB boundary) and has
// the kernel back them now, as free room of the heap that the next
// allocations take. No setting of the allocator is changed; it only learns,
// as after any block that large, to take blocks of that size from the heap.
// False where the allocator's heap is not the program break (a sanitizer's
// allocator), the room cannot be kept as one run, or the kernel cannot back
// it; nothing is lost then but the head start.
bool Prepare_Start_Heap(std::size_t bytes);
