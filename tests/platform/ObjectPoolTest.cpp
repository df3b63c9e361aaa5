// The object pool: every size gets aligned memory of its own, freed memory
// serves the next object of its size, large objects leave no block ends
// unused, objects past the largest class and objects freed on other threads
// are handled, and memory mapped ahead for a large element serves it.
#include "platform/ObjectPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace
{
struct Block
{
    void* p;
    size_t n;
};

std::vector<Block> FillSizes(unsigned char nMark)
{
    std::vector<Block> blocks;
    for (size_t n : {1, 8, 16, 17, 100, 784, 1208, 2448, 5384, 8192, 8193, 20000})
        for (int i = 0; i < 3; ++i)
        {
            void* p = ZavPoolAllocate(n);
            std::memset(p, nMark, n);
            blocks.push_back({p, n});
        }
    return blocks;
}

void ExpectIntact(const std::vector<Block>& blocks, unsigned char nMark)
{
    for (const Block& b : blocks)
        for (size_t i = 0; i < b.n; ++i)
            ASSERT_EQ(static_cast<unsigned char*>(b.p)[i], nMark) << b.n;
}
} // namespace

TEST(ObjectPool, EverySizeGetsAlignedMemoryOfItsOwn)
{
    const std::vector<Block> blocks = FillSizes(0x5a);
    for (const Block& b : blocks)
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b.p) % alignof(std::max_align_t), 0u) << b.n;
    ExpectIntact(blocks, 0x5a); // no object overlaps another
    for (const Block& b : blocks)
        ZavPoolRelease(b.p, b.n);
    ZavPoolRelease(nullptr, 64);
}

TEST(ObjectPool, FreedMemoryServesTheNextObjectOfItsSize)
{
    std::vector<Block> blocks = FillSizes(1);
    for (const Block& b : blocks)
        ZavPoolRelease(b.p, b.n);
    const size_t nReserved = ZavPoolReservedBytes();
    for (int nRound = 0; nRound < 50; ++nRound)
    {
        blocks = FillSizes(static_cast<unsigned char>(nRound));
        ExpectIntact(blocks, static_cast<unsigned char>(nRound));
        for (const Block& b : blocks)
            ZavPoolRelease(b.p, b.n);
    }
    EXPECT_EQ(ZavPoolReservedBytes(), nReserved);
}

// Large objects that miss the end of a block must not leave it unused:
// the smaller objects after them fill it.
TEST(ObjectPool, BlocksAreFilledWhenLargeObjectsMissTheirEnd)
{
    const size_t nReserved = ZavPoolReservedBytes();
    std::vector<Block> blocks;
    size_t nTotal = 0;
    for (int i = 0; i < 400; ++i)
        for (size_t n : {size_t(4096), size_t(832), size_t(240)})
        {
            blocks.push_back({ZavPoolAllocate(n), n});
            nTotal += n;
        }
    // Under AddressSanitizer the heap serves every object and nothing grows.
    const size_t nGrowth = ZavPoolReservedBytes() - nReserved;
    EXPECT_LE(nGrowth, nTotal + nTotal / 100 + 65536);
    for (const Block& b : blocks)
        ZavPoolRelease(b.p, b.n);
}

// An element expected large gets its memory mapped at once: its objects
// come from there and stay apart, the pool grows by no more than it asked,
// and what it has ready is not mapped again.
TEST(ObjectPool, MemoryMappedAheadServesTheExpectedObjects)
{
    constexpr size_t kHuge = size_t(2) << 20;
    const size_t nReserved = ZavPoolReservedBytes();
    ZavPoolExpect(6 * kHuge);
    // Under AddressSanitizer nothing is mapped.
    const size_t nMapped = ZavPoolReservedBytes() - nReserved;
    EXPECT_LE(nMapped, 6 * kHuge);
    EXPECT_EQ(nMapped % kHuge, 0u);
    std::vector<Block> blocks;
    size_t nTotal = 0;
    for (unsigned char nMark = 0; nTotal < nMapped / 4; ++nMark)
        for (size_t n : {size_t(800), size_t(48), size_t(4288), size_t(400)})
        {
            void* p = ZavPoolAllocate(n);
            std::memset(p, nMark, n);
            blocks.push_back({p, n});
            nTotal += n;
        }
    for (size_t i = 0; i < blocks.size(); ++i)
        ExpectIntact({blocks[i]}, static_cast<unsigned char>(i / 4));
    EXPECT_EQ(ZavPoolReservedBytes() - nReserved, nMapped); // no block from the heap
    ZavPoolExpect(nMapped / 2);
    EXPECT_EQ(ZavPoolReservedBytes() - nReserved, nMapped);
    for (const Block& b : blocks)
        ZavPoolRelease(b.p, b.n);
}

TEST(ObjectPool, ObjectsMadeAndFreedOnSeveralThreadsStayApart)
{
    auto work = [](unsigned char nMark) {
        for (int nRound = 0; nRound < 200; ++nRound)
        {
            const std::vector<Block> blocks = FillSizes(nMark);
            ExpectIntact(blocks, nMark);
            for (const Block& b : blocks)
                ZavPoolRelease(b.p, b.n);
        }
    };
    std::vector<std::thread> threads;
    for (unsigned char n = 1; n <= 4; ++n)
        threads.emplace_back(work, n);
    for (std::thread& t : threads)
        t.join();
}
