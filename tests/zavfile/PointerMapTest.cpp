// ZavPointerMap against std::unordered_map: random insertions and erasures
// over addresses that crowd the same homes, so that the backward shift of
// an erasure is exercised across the table's wrap-around.
#include "zavfile/ZavPointerMap.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>

namespace
{
const void* Key(int i) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(i) * 8); }

void ExpectSame(const ZavPointerMap<int>& map, const std::unordered_map<const void*, int>& ref,
                int nKeys)
{
    ASSERT_EQ(map.size(), ref.size());
    for (int i = 0; i < nKeys; ++i)
    {
        const auto it = ref.find(Key(i));
        const int* p = map.find(Key(i));
        ASSERT_EQ(p != nullptr, it != ref.end()) << i;
        if (p)
        {
            ASSERT_EQ(*p, it->second) << i;
        }
    }
}
} // namespace

TEST(ZavPointerMap, AgreesWithAHashMapThroughInsertionsAndErasures)
{
    ZavPointerMap<int> map;
    std::unordered_map<const void*, int> ref;
    std::mt19937 rng(46);
    const int nKeys = 300; // null included: key 0
    for (int step = 0; step < 20000; ++step)
    {
        const int i = static_cast<int>(rng() % nKeys);
        if (rng() % 3 == 0)
            ASSERT_EQ(map.erase(Key(i)), ref.erase(Key(i)) == 1) << step;
        else
        {
            // A present key keeps its value: try_emplace does not overwrite.
            map.try_emplace(Key(i), step) += 1;
            ref.try_emplace(Key(i), step).first->second += 1;
        }
        if (step % 997 == 0)
            ExpectSame(map, ref, nKeys);
    }
    ExpectSame(map, ref, nKeys);
    map.reserve(5000);
    ExpectSame(map, ref, nKeys);
    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.find(Key(1)), nullptr);
    EXPECT_EQ(map.find(nullptr), nullptr);
}

namespace
{
// Random insertions and erasures; every few steps the walk must give each
// key that is in the map once.
template <class V>
void ExpectEveryKeyWalkedOnce(const V& value)
{
    ZavPointerMap<V> map;
    std::unordered_map<const void*, int> ref;
    std::mt19937 rng(7);
    for (int step = 0; step < 5000; ++step)
    {
        const int i = static_cast<int>(rng() % 200); // null included: key 0
        if (rng() % 3 == 0)
        {
            map.erase(Key(i));
            ref.erase(Key(i));
        }
        else
        {
            map.try_emplace(Key(i), value);
            ref.try_emplace(Key(i), 0);
        }
        ASSERT_EQ(map.find(Key(i)) != nullptr, ref.count(Key(i)) == 1) << step;
        if (step % 499 != 0)
            continue;
        std::unordered_map<const void*, int> walked;
        map.for_each_key([&walked](const void* p) { ++walked[p]; });
        ASSERT_EQ(walked.size(), ref.size()) << step;
        for (const auto& [pKey, n] : walked)
            ASSERT_TRUE(ref.count(pKey) == 1 && n == 1) << step;
    }
}
} // namespace

TEST(ZavPointerMap, EveryKeyIsWalkedOnceThroughInsertionsAndErasures)
{
    ExpectEveryKeyWalkedOnce(true);
}

// A set of pointers (a value that takes no room) keeps and walks its keys
// as a map does.
TEST(ZavPointerMap, ASetWalksEveryKeyOnceThroughInsertionsAndErasures)
{
    ExpectEveryKeyWalkedOnce(ZavNoValue{});
}
