// The heap of the many small objects an element is made of (one or more per
// record line). Objects of one size share a free list carved from large
// blocks, so that they carry no per-object heap header, and a block's pages
// are faulted in at once instead of one first touch at a time, which is most
// of what fresh memory costs.
//
// Blocks are kept for the life of the process: what a closed element freed
// serves the next. Safe to call from any thread. Under AddressSanitizer
// every object comes from the ordinary heap, so that the sanitizer keeps
// watching each one.
#pragma once

#include <cstddef>

// Memory for an object of n bytes, aligned for any type; throws
// std::bad_alloc when there is none.
void* ZavPoolAllocate(std::size_t n);
// Gives back memory of ZavPoolAllocate(n), with the same n.
void ZavPoolRelease(void* p, std::size_t n) noexcept;
// About n bytes of objects are about to be made: what the pool has not
// ready of it is mapped at once (whole huge pages only, none when that is
// less than one).
void ZavPoolExpect(std::size_t n);
// Bytes the pool holds in blocks (given out or on its free lists).
std::size_t ZavPoolReservedBytes();
// Of those, the bytes it mapped itself rather than took from the heap.
std::size_t ZavPoolMappedBytes();

// An allocator of standard containers that keep the element's small
// arrays in the object pool.
template <class T>
struct ZavPoolAllocator
{
    using value_type = T;
    ZavPoolAllocator() = default;
    template <class U>
    ZavPoolAllocator(const ZavPoolAllocator<U>&) noexcept
    {}
    T* allocate(std::size_t n) { return static_cast<T*>(ZavPoolAllocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { ZavPoolRelease(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const ZavPoolAllocator<U>&) const noexcept
    {
        return true;
    }
};
