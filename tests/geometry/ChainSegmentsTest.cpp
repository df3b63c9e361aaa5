// The indexed segment chaining gives what the quadratic form gives on rings
// that do not touch themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "../../bench/geometry_bool/ChainSegmentsReference.h"
#include "BooleanTestSupport.h"
#include "ChainGridReference.h"
#include "geometry/CZavVector.h"

using namespace booltest;

TEST(ChainSegments2D, MatchesTheQuadraticFormOnSimpleRings)
{
    std::mt19937 rng(11);
    for (int trial = 0; trial < 40; ++trial)
    {
        std::vector<Vec2Pair> segs;
        const int rings = 1 + trial % 4;
        for (int r = 0; r < rings; ++r)
        {
            const Contour2D ring = Star(rng, 5 + trial * 3, Vec2(30.0 * r, 0), 10);
            for (size_t i = 0; i < ring.size(); ++i)
            {
                segs.emplace_back(ring[i], ring[(i + 1) % ring.size()] - ring[i]);
            }
        }
        if (trial % 2)
            std::shuffle(segs.begin(), segs.end(), rng);
        std::vector<Contour2D> fast, slow;
        CZavVector::ChainSegments2D(segs, fast);
        chainref::ChainSegments(segs, slow);
        ASSERT_EQ(fast, slow) << trial;
    }
    // Boundaries produced by the Booleans of convex inputs.
    for (int trial = 0; trial < 20; ++trial)
    {
        const Contour2D a = Convex(rng, 6 + trial, Vec2(0, 0), 5);
        const Contour2D b = Convex(rng, 4 + trial, Vec2(2, 1), 4);
        for (int type : {0, 2, 3})
        {
            std::vector<Vec2Pair> segs;
            CZavVector::CombineRegions2D(type, a, b, segs);
            std::vector<Contour2D> fast, slow;
            CZavVector::ChainSegments2D(segs, fast);
            chainref::ChainSegments(segs, slow);
            ASSERT_EQ(fast, slow) << trial << " type " << type;
        }
    }
}

// Segment ends that meet a start only within the joining epsilon, on a
// coarse and a fine scale, so that meeting points fall on both sides of
// the grid's cell borders: the chaining gives what it gave with a grid of
// one-epsilon cells (rings that close only within the epsilon are handed
// out as the indexed form does, not as the quadratic one).
TEST(ChainSegments2D, MatchesTheFineGridOnEndsWithinTheEpsilon)
{
    std::mt19937 rng(23);
    std::uniform_real_distribution<double> nudge(-0.0006, 0.0006);
    for (int trial = 0; trial < 40; ++trial)
    {
        const double scale = trial % 2 ? 0.2 : 10.0;
        std::vector<Vec2Pair> segs;
        for (int r = 0; r < 1 + trial % 3; ++r)
        {
            const Contour2D ring = Star(rng, 6 + trial * 2, Vec2(3.0 * scale * r, 0), scale);
            for (size_t i = 0; i < ring.size(); ++i)
            {
                const Vec2 end = ring[(i + 1) % ring.size()];
                const Vec2 moved(end.x + nudge(rng), end.y + nudge(rng));
                segs.emplace_back(ring[i], moved - ring[i]);
            }
        }
        if (trial % 4 > 1)
            std::shuffle(segs.begin(), segs.end(), rng);
        std::vector<Contour2D> got, want;
        CZavVector::ChainSegments2D(segs, got);
        chaingridref::ChainSegments2D(segs, want);
        ASSERT_EQ(got, want) << trial;
        ASSERT_FALSE(got.empty()) << trial;
    }
}
