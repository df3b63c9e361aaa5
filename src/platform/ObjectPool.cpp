// Size-class pool for the element's objects: 16-byte classes up to 8 KB,
// each a singly linked free list; new objects are carved from the current
// block of 128 KB (small enough that a small element leaves little of its
// last block unused, large enough that one call faults in many pages).
#include "platform/ObjectPool.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ZAV_POOL_BYPASS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZAV_POOL_BYPASS 1
#endif
#endif

namespace
{
constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargest = 8192; // larger objects use the heap
constexpr std::size_t kClasses = kLargest / kGrain;
constexpr std::size_t kBlock = std::size_t(128) << 10;
constexpr std::size_t kPage = 4096;
#ifndef MADV_POPULATE_WRITE
constexpr int MADV_POPULATE_WRITE = 23;
#endif

struct FreeSlot
{
    FreeSlot* pNext;
};

class Pool
{
public:
    void* Allocate(std::size_t nClass)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (FreeSlot* p = m_free[nClass])
        {
            m_free[nClass] = p->pNext;
            return p;
        }
        const std::size_t n = (nClass + 1) * kGrain;
        if (std::size_t(m_pEnd - m_pNext) < n)
            NewBlock();
        void* p = m_pNext;
        m_pNext += n;
        return p;
    }

    void Release(void* p, std::size_t nClass) noexcept
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto* pSlot = static_cast<FreeSlot*>(p);
        pSlot->pNext = m_free[nClass];
        m_free[nClass] = pSlot;
    }

    std::size_t Reserved()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_nReserved;
    }

private:
    // The rest of the current block is left unused: less than the largest
    // object, a sixteenth of a block.
    void NewBlock()
    {
        const std::size_t n = kBlock;
        auto* p = static_cast<char*>(::operator new(n, std::align_val_t(kPage)));
        // The whole block is about to be used: one call faults its pages in
        // (kernels without it fault them on first touch as before).
        madvise(p, n, MADV_POPULATE_WRITE);
        m_pNext = p;
        m_pEnd = p + n;
        m_nReserved += n;
    }

    std::mutex m_mutex;
    FreeSlot* m_free[kClasses] = {};
    char* m_pNext = nullptr;
    char* m_pEnd = nullptr;
    std::size_t m_nReserved = 0;
};

// Never destroyed: objects may be freed by other static destructors.
Pool& ThePool()
{
    static Pool* s_pPool = new Pool;
    return *s_pPool;
}

std::size_t ClassOf(std::size_t n) { return (std::max<std::size_t>(n, 1) - 1) / kGrain; }

bool Pooled(std::size_t n)
{
#ifdef ZAV_POOL_BYPASS
    (void)n;
    return false;
#else
    return n <= kLargest;
#endif
}
} // namespace

void* ZavPoolAllocate(std::size_t n)
{
    return Pooled(n) ? ThePool().Allocate(ClassOf(n)) : ::operator new(n);
}

void ZavPoolRelease(void* p, std::size_t n) noexcept
{
    if (!p)
        return;
    if (Pooled(n))
        ThePool().Release(p, ClassOf(n));
    else
        ::operator delete(p);
}

std::size_t ZavPoolReservedBytes() { return ThePool().Reserved(); }
