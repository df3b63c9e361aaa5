// The saw-cut geometry that fills only the profiles and the outer cut faces
// against the full computation, over many random cuts on random beams.
#include <gtest/gtest.h>

#include <random>

#include "geometry/CZavVectorBalken.h"
#include "RandomBeams.h"

namespace
{

using RandomBeams::RandomBeam;

// Compares corner by corner in order, so the same outline begun at another corner counts as
// different. Two empty contours are equal, which is why the test also counts the cases that have
// faces.
bool Same(const Contour3D& a, const Contour3D& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i]))
            return false;
    return true;
}

TEST(SawCutOuterFaces, SameAsTheFullComputationOnRandomCuts)
{
    // One seeded generator feeds every draw, so adding or removing a draw changes the cases after
    // it and may move the count checked at the end.
    std::mt19937 rng(4711);
    std::uniform_real_distribution<double> unit(0, 1), angle(0, 180), tilt(20, 160), depth(0, 80),
        width(1, 10), beta(-60, 60), delta(-40, 40);
    int nWithFaces = 0;
    for (int n = 0; n < 1500; ++n)
    {
        const Contour3D body = RandomBeam(rng);
        Contour3D aligned;
        double turn = 0;
        Vec3 shift;
        CZavVector::NormaliseBody(body, aligned, turn, shift);
        // The cut point is given in the aligned body's frame, so it is drawn from the box around
        // the aligned corners; without corners lo and hi both stay at the origin.
        Vec3 lo = aligned.empty() ? Vec3(0, 0, 0) : aligned[0], hi = lo;
        for (const Vec3& p : aligned)
        {
            lo = Vec3(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
            hi = Vec3(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
        }
        const Vec3 p(lo.x + (hi.x - lo.x) * unit(rng), lo.y + (hi.y - lo.y) * unit(rng),
                     lo.z + (hi.z - lo.z) * unit(rng));
        const int side = 1 + static_cast<int>(rng() % 6), align = 1 + static_cast<int>(rng() % 3);
        // A continuous draw would hardly ever hit exactly 90 degrees, or zero below, so these
        // values get a fixed share: about a quarter of the cases for a and g, an eighth for d,
        // half for b and e.
        const double a = rng() % 4 == 0 ? 90.0 : angle(rng);
        const double g = rng() % 4 == 0 ? 90.0 : tilt(rng);
        const double d = rng() % 8 == 0 ? 0.0 : depth(rng);
        const double b = rng() % 2 ? 0.0 : beta(rng);
        const double e = rng() % 2 ? 0.0 : delta(rng);
        const double w = width(rng);
        CZavVector::SawCutResult full, outer;
        const int rcFull = CZavVector::SawCutGeometry(p, a, d, g, w, b, side, e, align, body, full);
        const int rcOuter =
            CZavVector::SawCutGeometry(p, a, d, g, w, b, side, e, align, body, outer, true);
        SCOPED_TRACE(testing::Message() << "case " << n);
        ASSERT_EQ(rcOuter, rcFull);
        EXPECT_EQ(outer.bodyAngle, full.bodyAngle);
        EXPECT_TRUE(outer.bodyPoint == full.bodyPoint);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_TRUE(Same(outer.profile[i], full.profile[i])) << "profile " << i;
            // The middle face is skipped here because the shortened call must leave it empty, as
            // checked after the loop.
            if (i != 1)
            {
                EXPECT_TRUE(Same(outer.cutFace[i], full.cutFace[i])) << "cut face " << i;
            }
            EXPECT_TRUE(outer.bodyFace[i].empty());
            EXPECT_TRUE(outer.facePair[i].empty());
        }
        EXPECT_TRUE(outer.cutFace[1].empty());
        nWithFaces += !full.cutFace[0].empty() && !full.cutFace[2].empty();
    }
    // The cases must reach the faces, not only the early returns.
    EXPECT_GT(nWithFaces, 800) << nWithFaces;
}

} // namespace
