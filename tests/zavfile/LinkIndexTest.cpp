// CZavLinkIndex against a plain list of (target, referrer) pairs: random
// links, unlinks and takes over few targets and referrers, so that chains
// grow long, duplicate links occur and freed nodes are reused.
#include "zavfile/CZavLinkIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace
{
// Makes up distinct, non-null addresses in steps of 16, such as 16 for index 0. No object lives
// there, so the index may compare or hash these pointers but must never dereference them.
C3DObject* Obj(int i) { return reinterpret_cast<C3DObject*>(static_cast<uintptr_t>(i + 1) * 16); }

using Pairs = std::vector<std::pair<const C3DObject*, C3DObject*>>;

// Keeps duplicates, one entry per link, and sorts them so the result can be compared with a sorted
// Take.
std::vector<C3DObject*> ReferrersOf(const Pairs& ref, const C3DObject* pTo)
{
    std::vector<C3DObject*> v;
    for (const auto& [p, pFrom] : ref)
    {
        if (p == pTo)
            v.push_back(pFrom);
    }
    std::sort(v.begin(), v.end());
    return v;
}
} // namespace

TEST(CZavLinkIndex, AgreesWithAListOfPairsThroughLinksUnlinksAndTakes)
{
    // The fixed seed gives the same sequence on each run, so a failing step number can be
    // reproduced.
    std::mt19937 rng(46);
    // Three targets give long chains, while 600 spread the links thinly and make many unlinks
    // miss.
    for (int nTargets : {3, 40, 600})
    {
        CZavLinkIndex index;
        Pairs ref;
        for (int nStep = 0; nStep < 20000; ++nStep)
        {
            const C3DObject* pTo = Obj(static_cast<int>(rng() % nTargets));
            C3DObject* pFrom = Obj(1000 + static_cast<int>(rng() % 50));
            // Values 0 to 4 link, 5 to 8 unlink and 9 takes: half, four tenths and one tenth of
            // the steps.
            const unsigned nOp = rng() % 10;
            if (nOp < 5)
            {
                index.Link(pTo, pFrom);
                ref.emplace_back(pTo, pFrom);
            }
            else if (nOp < 9)
            {
                index.Unlink(pTo, pFrom);
                // Erases just the first match, as Unlink drops one of several equal links; a pair
                // that is absent changes neither side.
                const auto it = std::find(ref.begin(), ref.end(), std::make_pair(pTo, pFrom));
                if (it != ref.end())
                    ref.erase(it);
            }
            else
            {
                std::vector<C3DObject*> got = index.Take(pTo);
                std::sort(got.begin(), got.end());
                ASSERT_EQ(got, ReferrersOf(ref, pTo)) << nTargets << " step " << nStep;
                // Take also removes the target's links, so the list must drop them, but only after
                // the comparison has used them.
                std::erase_if(ref, [pTo](const auto& e) { return e.first == pTo; });
            }
            // Equal links count separately, as they do in the list.
            ASSERT_EQ(index.LinkCount(), ref.size()) << nTargets << " step " << nStep;
        }
        // Every target still held gives exactly its referrers, and no more.
        for (int i = 0; i < nTargets; ++i)
        {
            std::vector<C3DObject*> got = index.Take(Obj(i));
            std::sort(got.begin(), got.end());
            ASSERT_EQ(got, ReferrersOf(ref, Obj(i))) << nTargets << " target " << i;
        }
        // Taking each target in turn must leave neither links nor empty target entries behind.
        EXPECT_EQ(index.LinkCount(), 0u);
        EXPECT_EQ(index.TargetCount(), 0u);
    }
}

TEST(CZavLinkIndex, UnlinkDropsOneOfTwoEqualLinksAndClearForgetsAll)
{
    CZavLinkIndex index;
    index.Link(Obj(0), Obj(1));
    index.Link(Obj(0), Obj(1));
    index.Link(Obj(0), Obj(2));
    index.Unlink(Obj(0), Obj(1));
    index.Unlink(Obj(5), Obj(1)); // no such target: nothing happens
    std::vector<C3DObject*> got = index.Take(Obj(0));
    std::sort(got.begin(), got.end());
    // Of the links 1, 1 and 2 one 1 was dropped, leaving one of each.
    EXPECT_EQ(got, (std::vector<C3DObject*>{Obj(1), Obj(2)}));
    EXPECT_TRUE(index.Take(Obj(0)).empty());
    index.Link(Obj(3), Obj(4));
    index.Clear();
    EXPECT_TRUE(index.Take(Obj(3)).empty());
    EXPECT_EQ(index.TargetCount(), 0u);
}
