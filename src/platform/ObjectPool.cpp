// Size-class pool for the element's objects: 16-byte classes up to 8 KB,
// each a singly linked free list; new objects are carved from the current
// block of 32 KB (small enough that a small element leaves little of its
// last block unused, large enough that one call faults in many pages).
// Blocks come from the ordinary heap and are just under whole pages with
// its header, so that it neither maps each one apart nor pads them. Before
// a large element is read the pool maps what it will need at once, in huge
// pages where the system gives them: fresh memory costs mostly per page.
#include "platform/ObjectPool.h"
#include "platform/ObjectPoolLimit.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <thread>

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
constexpr std::size_t kBlock = (std::size_t(32) << 10) - 16;
constexpr std::size_t kPage = 4096;
constexpr std::size_t kHugePage = std::size_t(2) << 20;
constexpr std::size_t kRegion = std::size_t(64) << 10; // two blocks, mapped at once
#ifndef MADV_POPULATE_WRITE
constexpr int MADV_POPULATE_WRITE = 23;
#endif

struct FreeSlot
{
    FreeSlot* pNext;
};

// The pool's lock: one flag. The pool is seldom used by two threads at
// once and holds the lock for a few instructions (but for a new block), so
// that a mutex's two locked operations per call cost more than they save.
class SpinLock
{
public:
    void lock() noexcept
    {
        while (m_bHeld.exchange(true, std::memory_order_acquire))
        {
            while (m_bHeld.load(std::memory_order_relaxed))
                std::this_thread::yield();
        }
    }
    void unlock() noexcept { m_bHeld.store(false, std::memory_order_release); }

private:
    std::atomic<bool> m_bHeld{false};
};

class Pool
{
public:
    void* Allocate(std::size_t nClass)
    {
        std::lock_guard<SpinLock> lock(m_lock);
        const std::size_t n = (nClass + 1) * kGrain;
        if (FreeSlot* p = m_free[nClass])
        {
            m_free[nClass] = p->pNext;
            m_nFreeBytes -= n;
            return p;
        }
        if (m_spare.Fits(n))
            return m_spare.Carve(n);
        if (!m_current.Fits(n))
        {
            // A large object that misses the end of the block would leave
            // that end unused: the larger of the two ends is kept for the
            // smaller objects that follow.
            if (m_current.Rest() > m_spare.Rest())
                m_spare = m_current;
            NewBlock();
        }
        return m_current.Carve(n);
    }

    void Release(void* p, std::size_t nClass) noexcept
    {
        std::lock_guard<SpinLock> lock(m_lock);
        auto* pSlot = static_cast<FreeSlot*>(p);
        pSlot->pNext = m_free[nClass];
        m_free[nClass] = pSlot;
        m_nFreeBytes += (nClass + 1) * kGrain;
    }

    void Expect(std::size_t n)
    {
        std::lock_guard<SpinLock> lock(m_lock);
        const std::size_t nReady = m_nFreeBytes + m_current.Rest() + m_spare.Rest() +
                                   m_mapped.Rest() + m_mappedSpare.Rest();
        if (n <= nReady)
            return;
        // Whole huge pages only, none more than the element will fill.
        const std::size_t nMap = (n - nReady) / kHugePage * kHugePage;
        if (nMap == 0)
            return;
        void* p = mmap(nullptr, nMap + kHugePage, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            return;
        // Aligned to a huge page: the ends of the mapping are given back.
        const auto nAt = reinterpret_cast<std::uintptr_t>(p);
        const auto nStart = (nAt + kHugePage - 1) & ~(kHugePage - 1);
        if (nStart > nAt)
            munmap(p, nStart - nAt);
        if (nAt + kHugePage > nStart)
            munmap(reinterpret_cast<void*>(nStart + nMap), nAt + kHugePage - nStart);
        auto* pStart = reinterpret_cast<char*>(nStart);
        madvise(pStart, nMap, MADV_HUGEPAGE);
        // What is left of the last mapping is used up first by the blocks
        // (the smaller end of two is left unused).
        if (m_mapped.Rest() >= m_mappedSpare.Rest())
            m_mappedSpare = m_mapped;
        m_mapped = {pStart, pStart + nMap};
        m_nReserved += nMap;
        m_nMapped += nMap;
    }

    std::size_t Mapped()
    {
        std::lock_guard<SpinLock> lock(m_lock);
        return m_nMapped;
    }

    std::size_t Reserved()
    {
        std::lock_guard<SpinLock> lock(m_lock);
        return m_nReserved;
    }

private:
    // Memory not yet given out, at the end of a block.
    struct Region
    {
        char* pNext = nullptr;
        char* pEnd = nullptr;
        bool bPopulate = false; // a mapping whose blocks are faulted in when taken
        std::size_t Rest() const { return std::size_t(pEnd - pNext); }
        bool Fits(std::size_t n) const { return Rest() >= n; }
        void* Carve(std::size_t n)
        {
            void* p = pNext;
            pNext += n;
            return p;
        }
    };

    void NewBlock()
    {
        const std::size_t n = kBlock;
        for (Region* pMapped : {&m_mappedSpare, &m_mapped})
        {
            if (pMapped->Fits(n))
            {
                UseBlock(static_cast<char*>(pMapped->Carve(n)), pMapped->bPopulate, pMapped->pEnd);
                return;
            }
        }
        if (MapRegion())
        {
            UseBlock(static_cast<char*>(m_mapped.Carve(n)), true, m_mapped.pEnd);
            return;
        }
        UseBlock(static_cast<char*>(::operator new(n)), true, nullptr);
        m_nReserved += n;
    }

    // The whole block is about to be used: one call faults its whole pages
    // in (kernels without it fault them on first touch as before). A block
    // of a mapping made for an element is left to its huge pages. pLimit:
    // the end of the mapping the block was cut from, up to which the pages
    // it shares with the next are faulted in too; null for a block from the
    // heap, whose pages it shares are the heap's.
    void UseBlock(char* p, bool bPopulate, const char* pLimit)
    {
        if (bPopulate)
        {
            const auto nAt = reinterpret_cast<std::uintptr_t>(p);
            auto nStart = (nAt + kPage - 1) & ~(kPage - 1);
            auto nEnd = (nAt + kBlock) & ~(kPage - 1);
            if (pLimit)
            {
                nStart = nAt & ~(kPage - 1);
                nEnd = std::min((nAt + kBlock + kPage - 1) & ~(kPage - 1),
                                reinterpret_cast<std::uintptr_t>(pLimit));
            }
            if (nEnd > nStart)
                madvise(reinterpret_cast<void*>(nStart), nEnd - nStart, MADV_POPULATE_WRITE);
        }
        m_current = {p, p + kBlock};
    }

    // Maps the next two blocks at once; each block's pages are faulted in
    // when it is taken, so that the last block of a small element costs no
    // memory before it is used. A block from the heap costs a fault more,
    // where the heap writes its next header on a fresh page.
    bool MapRegion()
    {
        void* p =
            mmap(nullptr, kRegion, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            return false;
        if (m_mapped.Rest() >= m_mappedSpare.Rest())
            m_mappedSpare = m_mapped;
        auto* pStart = static_cast<char*>(p);
        m_mapped = {pStart, pStart + kRegion, true};
        m_nReserved += kRegion;
        m_nMapped += kRegion;
        return true;
    }

    SpinLock m_lock;
    FreeSlot* m_free[kClasses] = {};
    Region m_current;     // the newest block's end
    Region m_spare;       // an older block's end, taken first
    Region m_mapped;      // mapped ahead for an element, cut into blocks
    Region m_mappedSpare; // an earlier mapping's end, taken first
    std::size_t m_nReserved = 0;
    std::size_t m_nMapped = 0;
    std::size_t m_nFreeBytes = 0; // on the free lists
};

// Never destroyed: objects may be freed by other static destructors.
Pool& ThePool()
{
    static Pool* s_pPool = new Pool;
    return *s_pPool;
}

std::size_t ClassOf(std::size_t n) { return (std::max<std::size_t>(n, 1) - 1) / kGrain; }

// A test's bound: the bytes it still allows, whether freed bytes count
// again, and whether an allocation failed under it.
std::atomic<bool> g_bBounded{false};
std::size_t g_nBoundLeft = 0;
bool g_bFreedServesAgain = false;
bool g_bBoundReached = false;

void ChargeBound(std::size_t n)
{
    if (g_bBoundReached && !g_bFreedServesAgain)
        throw std::bad_alloc();
    if (g_nBoundLeft < n)
    {
        g_bBoundReached = true;
        throw std::bad_alloc();
    }
    g_nBoundLeft -= n;
}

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
    if (g_bBounded.load(std::memory_order_relaxed)) [[unlikely]]
        ChargeBound(n);
    return Pooled(n) ? ThePool().Allocate(ClassOf(n)) : ::operator new(n);
}

void ZavPoolRelease(void* p, std::size_t n) noexcept
{
    if (!p)
        return;
    if (g_bBounded.load(std::memory_order_relaxed) && g_bFreedServesAgain) [[unlikely]]
        g_nBoundLeft += n;
    if (Pooled(n))
        ThePool().Release(p, ClassOf(n));
    else
        ::operator delete(p);
}

void ZavPoolExpect(std::size_t n)
{
#ifdef ZAV_POOL_BYPASS
    (void)n;
#else
    ThePool().Expect(n);
#endif
}

void ZavPoolFailAfter(std::size_t nBytes, bool bFreedServesAgain)
{
    g_nBoundLeft = nBytes;
    g_bFreedServesAgain = bFreedServesAgain;
    g_bBoundReached = false;
    g_bBounded.store(nBytes != 0, std::memory_order_relaxed);
}

bool ZavPoolBoundReached() { return g_bBoundReached; }

std::size_t ZavPoolReservedBytes() { return ThePool().Reserved(); }

std::size_t ZavPoolMappedBytes() { return ThePool().Mapped(); }
