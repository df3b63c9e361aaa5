// The line-against-face routines against their earlier form, kept in
// FaceReference.h: over random faces and lines, many of them degenerate,
// the results have to agree bit for bit.
#include "CalcTestHelpers.h"
#include "FaceReference.h"

#include "platform/CObList.h"
#include "platform/CPtrList.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace
{

// Coordinates on a coarse grid most of the time, so that corners coincide,
// lines run parallel to faces and points fall on edges; now and then an
// arbitrary value, a huge one or NaN.
double RandomCoordinate(std::mt19937& rng)
{
    // One draw from 0 to 99 sets the mix: 60 percent grid values from -10 to 10 in steps of 2.5,
    // 30 percent arbitrary, 3 percent just off the grid, 5 percent huge and 2 percent NaN.
    // Multiples of 2.5 are exact in a double, so equal grid values really compare equal.
    const int kind = std::uniform_int_distribution<int>(0, 99)(rng);
    if (kind < 60)
        return std::uniform_int_distribution<int>(-4, 4)(rng) * 2.5;
    if (kind < 90)
        return std::uniform_real_distribution<double>(-20.0, 20.0)(rng);
    // Nearly but not exactly a grid value, which brings tolerance comparisons into play.
    if (kind < 93)
        return std::uniform_int_distribution<int>(-4, 4)(rng) * 2.5 + 0.0003;
    if (kind < 96)
        return 2147483647.0;
    if (kind < 98)
        return 1e12;
    return std::numeric_limits<double>::quiet_NaN();
}

CPosition RandomPoint(std::mt19937& rng)
{
    // C++ leaves the order of these three draws open, so a seed may give other points with another
    // compiler. Both routines still receive the same ones.
    return P(RandomCoordinate(rng), RandomCoordinate(rng), RandomCoordinate(rng));
}

// A face of n corners: arbitrary, flat in one axis, collapsed to a line or
// a point, or with repeated corners.
std::vector<CPosition> RandomFace(std::mt19937& rng, int n)
{
    std::vector<CPosition> c;
    for (int i = 0; i < n; ++i)
        c.push_back(RandomPoint(rng));
    // Shape 0 keeps the arbitrary corners; the other five values each force one kind of
    // degeneracy.
    const int shape = std::uniform_int_distribution<int>(0, 5)(rng);
    if (shape == 1 || shape == 2)
    {
        // Read before the loop changes any corner. For shape 2 the first corner's z serves merely
        // as a number for the common x.
        const CReal level = c[0].GetZ();
        for (CPosition& p : c)
            shape == 1 ? p.SetZ(level) : p.SetX(level);
    }
    else if (shape == 3)
    {
        for (CPosition& p : c)
            p = c[0];
    }
    else if (shape == 4)
    {
        // Needs at least two corners, because the range from 1 to n - 1 would otherwise be
        // invalid.
        c[std::uniform_int_distribution<int>(1, n - 1)(rng)] = c[0];
    }
    else if (shape == 5)
    {
        // The first pass rewrites the first corner with its own values, so its y and z stay valid
        // for the rest.
        for (CPosition& p : c) // all on one line
            p = P(p.GetX(), c[0].GetY(), c[0].GetZ());
    }
    return c;
}

// A line: arbitrary, in or parallel to the plane of the first corners, or
// through a corner or an edge's midpoint.
void RandomLine(std::mt19937& rng, const std::vector<CPosition>& face, CPosition& a, CPosition& b)
{
    a = RandomPoint(rng);
    b = RandomPoint(rng);
    // Shape 0 leaves both points arbitrary. The face must not be empty: shape 2 draws an index up
    // to size() - 1, which would wrap round, and shapes 3 and 4 read the first corner.
    const int shape = std::uniform_int_distribution<int>(0, 4)(rng);
    if (shape == 1)
        b.SetZ(a.GetZ());
    else if (shape == 2)
        a = face[std::uniform_int_distribution<size_t>(0, face.size() - 1)(rng)];
    else if (shape == 3)
    {
        const CPosition& p = face[0];
        // A face of one corner has no edge, so the midpoint becomes that corner.
        const CPosition& q = face[face.size() > 1 ? 1 : 0];
        a = P((p.GetX() + q.GetX()) / 2, (p.GetY() + q.GetY()) / 2, (p.GetZ() + q.GetZ()) / 2);
    }
    else if (shape == 4)
    {
        // For a face flat in z this puts the whole line into its plane.
        a.SetZ(face[0].GetZ());
        b.SetZ(face[0].GetZ());
    }
    // Applied after any shape, so one line in ten collapses to a point, possibly one on a corner
    // or an edge.
    if (std::uniform_int_distribution<int>(0, 9)(rng) == 0)
        b = a;
}

// Presets all six coordinates to different values. If one routine writes an output that the other
// leaves alone, even on a miss, the comparison shows it.
CPositionDouble Untouched()
{
    CPositionDouble r;
    r.Set1(CReal(-7.25), CReal(-7.5), CReal(-7.75));
    r.Set2(CReal(-8.25), CReal(-8.5), CReal(-8.75));
    return r;
}

::testing::AssertionResult SameBits(bool gotHit, const CPositionDouble& got, bool wantHit,
                                    const CPositionDouble& want)
{
    const double g[6] = {got.GetX1(), got.GetY1(), got.GetZ1(),
                         got.GetX2(), got.GetY2(), got.GetZ2()};
    const double w[6] = {want.GetX1(), want.GetY1(), want.GetZ1(),
                         want.GetX2(), want.GetY2(), want.GetZ2()};
    if (gotHit != wantHit)
        return ::testing::AssertionFailure() << "hit " << gotHit << ", reference " << wantHit;
    for (int i = 0; i < 6; ++i)
    {
        // Comparing with == would reject two equal NaN results and accept 0.0 against -0.0; the
        // bit patterns avoid both.
        if (std::bit_cast<std::uint64_t>(g[i]) != std::bit_cast<std::uint64_t>(w[i]))
            return ::testing::AssertionFailure()
                   << "coordinate " << i << ": " << g[i] << ", reference " << w[i];
    }
    return ::testing::AssertionSuccess();
}

// Called only when an assertion fails. The text has six decimals, so it identifies a case but may
// not reproduce its coordinates exactly.
std::string Describe(const std::vector<CPosition>& face, const CPosition& a, const CPosition& b)
{
    std::string s;
    auto add = [&s](const CPosition& p) {
        s += "(" + std::to_string(double(p.GetX())) + ", " + std::to_string(double(p.GetY())) +
             ", " + std::to_string(double(p.GetZ())) + ") ";
    };
    for (const CPosition& p : face)
        add(p);
    s += "line ";
    add(a);
    add(b);
    return s;
}

} // namespace

TEST(CCalculatFaceReference, Face4MatchesTheReference)
{
    // The fixed seed repeats the same sequence of cases on each run, so a failure can be found
    // again.
    std::mt19937 rng(20261217);
    for (int i = 0; i < 20000; ++i)
    {
        const std::vector<CPosition> c = RandomFace(rng, 4);
        CPosition a, b;
        RandomLine(rng, c, a, b);
        CPositionDouble got = Untouched(), want = Untouched();
        const bool gotHit = IntersectLineFace4(1, c[0], c[1], c[2], c[3], a, b, &got);
        const bool wantHit =
            FaceReference::IntersectLineFace4(1, c[0], c[1], c[2], c[3], a, b, &want);
        // Stops at the first difference instead of reporting up to 20000.
        ASSERT_TRUE(SameBits(gotHit, got, wantHit, want)) << Describe(c, a, b);
    }
}

TEST(CCalculatFaceReference, Face6MatchesTheReference)
{
    std::mt19937 rng(4242);
    for (int i = 0; i < 20000; ++i)
    {
        const int n = std::uniform_int_distribution<int>(1, 7)(rng);
        // RandomFace needs two corners, so a face of one is made from two and then cut down.
        std::vector<CPosition> c = RandomFace(rng, n < 2 ? 2 : n);
        if (n == 1)
            c.resize(1);
        CPosition a, b;
        RandomLine(rng, c, a, b);
        // The repeated first corner is added before any address is taken, since growing the vector
        // could move the points.
        std::vector<CPosition> closed = c;
        closed.push_back(c[0]);
        CPtrList list;
        CObList objects;
        const bool withGap = std::uniform_int_distribution<int>(0, 9)(rng) == 0;
        for (CPosition& p : closed)
        {
            // Both lists refer to the same points in closed. Only the pointer list can get a null
            // entry, placed after the first corner.
            list.AddTail(&p);
            objects.AddTail(&p);
            if (withGap && &p == &closed[0])
                list.AddTail(static_cast<void*>(nullptr)); // null entries are skipped
        }
        CPositionDouble got = Untouched(), want = Untouched();
        bool gotHit = IntersectLineFace6(1, &list, a, b, &got);
        bool wantHit = FaceReference::IntersectLineFace6(1, &list, a, b, &want);
        ASSERT_TRUE(SameBits(gotHit, got, wantHit, want)) << Describe(c, a, b);

        // The first pair of calls may have written both results, so they are preset again for the
        // object list.
        got = Untouched(), want = Untouched();
        gotHit = IntersectLineFace6(1, &objects, a, b, &got);
        wantHit = FaceReference::IntersectLineFace6(1, &objects, a, b, &want);
        ASSERT_TRUE(SameBits(gotHit, got, wantHit, want)) << Describe(c, a, b);
        // Takes out the entries only; the points belong to closed.
        objects.RemoveAll();
    }
}

TEST(CCalculatFaceReference, EmptyListsMatchTheReference)
{
    CPtrList empty;
    const CPosition a = P(1, 2, 3), b = P(1, 2, -3);
    CPositionDouble got = Untouched(), want = Untouched();
    const bool gotHit = IntersectLineFace6(1, &empty, a, b, &got);
    const bool wantHit = FaceReference::IntersectLineFace6(1, &empty, a, b, &want);
    EXPECT_TRUE(SameBits(gotHit, got, wantHit, want));
    got = Untouched(), want = Untouched();
    // SameBits takes the results by reference and reads them after both calls have finished, so
    // the order in which the arguments are evaluated does not matter. The casts say which list
    // type is meant, which a bare nullptr could not.
    EXPECT_TRUE(SameBits(
        IntersectLineFace6(1, static_cast<CPtrList*>(nullptr), a, b, &got), got,
        FaceReference::IntersectLineFace6(1, static_cast<CPtrList*>(nullptr), a, b, &want), want));
}
