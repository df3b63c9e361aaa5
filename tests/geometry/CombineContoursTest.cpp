// Boolean combination of 3D contours: worked cases, plane and height
// checks, the mended failure reports and the segment chaining.
#include <gtest/gtest.h>

#include "BooleanTestSupport.h"
#include "geometry/CZavVector.h"

using namespace booltest;

namespace
{

// Runs the contour Booleans on small squares and triangles whose results can be worked out by
// hand, then the segment chaining on its own. Inputs come mostly from Square3, and results are
// judged by return code, ring count and corner positions. Where the ring layout is not the point,
// ToRings2D and RingsToSegments turn the output into edges and Winding tells whether a probe point
// is covered. Positive codes mean success, even with an empty result, and negative codes name a
// rejected input.
Contour3D Square3(double x0, double y0, double x1, double y1, double z, bool closed = false)
{
    Contour3D c = {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}};
    if (closed)
        c.push_back(c.front());
    return c;
}

// Searches the whole contour, so a check does not depend on the vertex at which the ring starts.
bool HasPoint(const Contour3D& c, double x, double y, double z)
{
    for (const Vec3& p : c)
    {
        if (std::fabs(p.x - x) < 1e-9 && std::fabs(p.y - y) < 1e-9 && std::fabs(p.z - z) < 1e-9)
        {
            return true;
        }
    }
    return false;
}

// Drops z without any check, so it suits only contours that lie in a horizontal plane.
std::vector<Contour2D> ToRings2D(const std::vector<Contour3D>& list)
{
    std::vector<Contour2D> rings;
    for (const Contour3D& c : list)
    {
        Contour2D r;
        for (const Vec3& p : c)
            r.emplace_back(p.x, p.y);
        rings.push_back(r);
    }
    return rings;
}

} // namespace

TEST(CombineContours, IntersectionOfShiftedSquaresAtHeight)
{
    std::vector<Contour3D> out;
    ASSERT_EQ(
        CZavVector::CombineContours(3, Square3(0, 0, 1, 1, 5), Square3(0.5, 0.5, 1.5, 1.5, 5), out),
        1);
    ASSERT_EQ(out.size(), 1u);
    // Four corners plus the repeated first point, since rings are handed out closed.
    ASSERT_EQ(out[0].size(), 5u);
    EXPECT_EQ(out[0].front(), out[0].back());
    for (auto [x, y] : {std::pair{0.5, 0.5}, {1.0, 0.5}, {1.0, 1.0}, {0.5, 1.0}})
    {
        EXPECT_TRUE(HasPoint(out[0], x, y, 5)) << x << "," << y;
    }
}

TEST(CombineContours, CoveredOperandAndHole)
{
    const Contour3D a = Square3(1, 1, 2, 2, 0);
    const Contour3D b = Square3(0, 0, 3, 3, 0);
    std::vector<Contour3D> out;
    // Type 0 takes b away from a. Here a lies wholly inside b, so nothing is left, yet the call
    // still reports success.
    EXPECT_EQ(CZavVector::CombineContours(0, a, b, out), 1);
    EXPECT_TRUE(out.empty());
    // Type 1 is the opposite difference, b without a: an outer ring and a second ring for the
    // hole.
    ASSERT_EQ(CZavVector::CombineContours(1, a, b, out), 1);
    ASSERT_EQ(out.size(), 2u);
    const std::vector<Vec2Pair> segs = RingsToSegments(ToRings2D(out));
    // Winding adds up over both rings: the outer one alone gives 1, and inside the hole the
    // clockwise ring brings it back to 0.
    EXPECT_EQ(Winding(segs, Vec2(0.5, 0.5)), 1);
    EXPECT_EQ(Winding(segs, Vec2(1.5, 1.5)), 0); // the hole runs clockwise
    // Type 0 with the operands exchanged asks for the same region as type 1 above, hence two rings
    // again.
    ASSERT_EQ(CZavVector::CombineContours(0, b, a, out), 1);
    EXPECT_EQ(out.size(), 2u);
}

TEST(CombineContours, HeightAndPlaneChecks)
{
    std::vector<Contour3D> out;
    // This square stands in the plane y = 3, at right angles to the horizontal one, so the two
    // share no plane.
    const Contour3D vertical = {{0, 3, 0}, {1, 3, 0}, {1, 3, 1}, {0, 3, 1}};
    EXPECT_EQ(CZavVector::CombineContours(3, Square3(0, 0, 1, 1, 0), vertical, out), -70);
    // Parallel planes 0.002 apart are refused, while the 0.0005 offset below is accepted.
    EXPECT_EQ(
        CZavVector::CombineContours(3, Square3(0, 0, 1, 1, 0), Square3(0, 0, 1, 1, 0.002), out),
        -70);
    EXPECT_TRUE(out.empty());
    ASSERT_EQ(CZavVector::CombineContours(3, Square3(0, 0, 1, 1, 0),
                                          Square3(0.5, 0, 1.5, 1, 0.0005), out),
              1);
    ASSERT_EQ(out.size(), 1u);
    // The result takes the height of the first contour; the 0.0005 of the second must not leak
    // into any vertex.
    for (const Vec3& p : out[0])
        EXPECT_EQ(p.z, 0.0);
    // The XY form does not compare heights: contours 10 apart still combine, again at the height
    // of the first.
    ASSERT_EQ(
        CZavVector::CombineContoursXY(3, Square3(0, 0, 1, 1, 0), Square3(0.5, 0, 1.5, 1, 10), out),
        1);
    ASSERT_EQ(out.size(), 1u);
    for (const Vec3& p : out[0])
        EXPECT_EQ(p.z, 0.0);
}

TEST(CombineContours, ClosedAndOpenInputsAgree)
{
    std::vector<Contour3D> open, closed;
    // Covers the operation types 0 to 4. The repeated closing point must not add a zero-length
    // edge or shift the start vertex, so the rings are compared point by point and not just by
    // area.
    for (int type = 0; type <= 4; ++type)
    {
        ASSERT_EQ(
            CZavVector::CombineContours(type, Square3(0, 0, 2, 2, 1), Square3(1, 1, 3, 3, 1), open),
            1);
        ASSERT_EQ(CZavVector::CombineContours(type, Square3(0, 0, 2, 2, 1, true),
                                              Square3(1, 1, 3, 3, 1, true), closed),
                  1);
        ASSERT_EQ(open.size(), closed.size()) << type;
        for (size_t i = 0; i < open.size(); ++i)
            EXPECT_EQ(open[i], closed[i]) << type;
    }
}

TEST(CombineContours, TiltedContoursCombineInTheirPlane)
{
    // The squares of the worked intersection, turned about the X axis.
    auto tilt = [](Contour3D c) {
        // Turns the square by 0.5 radians about the X axis and lifts it by 2. The incoming z is
        // ignored, so this works only for squares given at height 0.
        for (Vec3& p : c)
            p = Vec3(p.x, p.y * std::cos(0.5), p.y * std::sin(0.5) + 2);
        return c;
    };
    std::vector<Contour3D> out;
    ASSERT_EQ(CZavVector::CombineContours(3, tilt(Square3(0, 0, 1, 1, 0)),
                                          tilt(Square3(0.5, 0.5, 1.5, 1.5, 0)), out),
              1);
    ASSERT_EQ(out.size(), 1u);
    const Contour3D want = tilt(Square3(0.5, 0.5, 1, 1, 0));
    // Looks for each expected corner in any position of the ring, with a tolerance because the
    // turned coordinates are not exact decimals.
    for (const Vec3& w : want)
    {
        bool found = false;
        for (const Vec3& p : out[0])
            found = found || (p - w).Length() < 1e-6;
        EXPECT_TRUE(found) << w.x << "," << w.y << "," << w.z;
    }
}

// Fault mended: a contour without a plane went on with an empty ring.
TEST(CombineContours, UnmappableContourIsAFailure)
{
    std::vector<Contour3D> out;
    // Three points on one line span no plane. The test asks only for a negative code, in either
    // operand position, and leaves the exact value open.
    const Contour3D line = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}};
    EXPECT_LT(CZavVector::CombineContours(3, line, Square3(0, 0, 1, 1, 0), out), 0);
    EXPECT_TRUE(out.empty());
    EXPECT_LT(CZavVector::CombineContours(3, Square3(0, 0, 1, 1, 0), line, out), 0);
}

TEST(CombinePlanarContours, ArgumentChecks)
{
    std::vector<Contour3D> out;
    const Contour3D two = {{0, 0, 0}, {1, 0, 0}};
    // Fewer than three points is refused with -21.
    EXPECT_EQ(CZavVector::CombinePlanarContours(3, two, Square3(0, 0, 1, 1, 0), out), -21);
    // An operation type outside 0 to 4 is refused with -69, tested above the range here and below
    // it in the XY form.
    EXPECT_EQ(
        CZavVector::CombinePlanarContours(7, Square3(0, 0, 1, 1, 0), Square3(0, 0, 1, 1, 0), out),
        -69);
    EXPECT_EQ(CZavVector::CombinePlanarContoursXY(-1, Square3(0, 0, 1, 1, 0),
                                                  Square3(0, 0, 1, 1, 0), out),
              -69);
    ASSERT_EQ(
        CZavVector::IntersectPlanarContours(Square3(0, 0, 2, 2, 0), Square3(1, 1, 3, 3, 0), out),
        1);
    EXPECT_EQ(out.size(), 1u);
}

// Fault mended: a contour off the first one's plane was reported as success
// with an empty list.
TEST(CombinePlanarContours, ContourOffThePlaneIsAFailure)
{
    std::vector<Contour3D> out;
    EXPECT_EQ(
        CZavVector::CombinePlanarContours(3, Square3(0, 0, 1, 1, 0), Square3(0, 0, 1, 1, 4), out),
        -70);
    EXPECT_TRUE(out.empty());
    // The planar XY form does refuse a height difference, unlike CombineContoursXY, which accepts
    // squares 10 apart.
    EXPECT_EQ(
        CZavVector::IntersectPlanarContoursXY(Square3(0, 0, 1, 1, 0), Square3(0, 0, 1, 1, 4), out),
        -70);
}

TEST(ChainSegments2D, SmallInputs)
{
    std::vector<Contour2D> out;
    const Vec2 a(0, 0), b(1, 0), c(0, 1);
    // Two segments cannot enclose an area, so the chaining returns no ring instead of an open
    // path.
    CZavVector::ChainSegments2D({Vec2Pair(a, b - a), Vec2Pair(b, c - b)}, out);
    EXPECT_TRUE(out.empty());
    // The segments are listed out of order and must be joined by matching ends: b to c, c to a, a
    // to b. That makes three corners plus the repeated first one.
    CZavVector::ChainSegments2D({Vec2Pair(b, c - b), Vec2Pair(a, b - a), Vec2Pair(c, a - c)}, out);
    ASSERT_EQ(out.size(), 1u);
    ASSERT_EQ(out[0].size(), 4u);
    EXPECT_EQ(out[0].front(), out[0].back());
}

// Fault mended: two loops meeting at one vertex were chained into one ring
// that skipped the repeated vertex and cut a chord through both.
TEST(ChainSegments2D, LoopsTouchingAtAVertexBecomeTwoRings)
{
    // The corner (2, 0) occurs twice, joining a diamond on the left to a triangle on the right.
    // Both loops run counter-clockwise.
    const Contour2D bow = {{0, 0}, {1, -1}, {2, 0}, {3, -1}, {3, 1}, {2, 0}, {1, 1}};
    std::vector<Vec2Pair> segs;
    for (size_t i = 0; i < bow.size(); ++i)
        segs.emplace_back(bow[i], bow[(i + 1) % bow.size()] - bow[i]);
    std::vector<Contour2D> out;
    CZavVector::ChainSegments2D(segs, out);
    ASSERT_EQ(out.size(), 2u);
    const std::vector<Vec2Pair> chained = RingsToSegments(out);
    // The first two probes lie inside one loop each; the other two lie just above and below the
    // shared corner, outside both. Comparing with the winding of the input edges keeps the test
    // independent of ring order and start vertex.
    for (const Vec2 p : {Vec2(1, 0), Vec2(2.7, 0), Vec2(2, 0.5), Vec2(2, -0.5)})
    {
        EXPECT_EQ(Winding(chained, p), Winding(segs, p)) << p.x << "," << p.y;
    }
}

// Fault mended: operands and intermediate results without edges (an empty
// or degenerate contour, disjoint pieces) used to reach a missing tree.
TEST(CombineContoursXY, EmptyDegenerateAndDisjointOperands)
{
    const Contour3D a = Square3(0, 0, 2, 2, 0);
    const Contour3D far = Square3(5, 5, 6, 6, 0);
    // The flat contour runs along y = 1, across a and through the probe inA, so edges left over
    // from it would fall right where membership is tested.
    const Contour3D flat = {{0, 1, 0}, {3, 1, 0}, {1, 1, 0}}; // no area
    const Vec2 inA(1, 1), inFar(5.5, 5.5), outside(-3, -3);
    struct Case
    {
        const Contour3D* b;
        int type;
        bool a, far, out; // expected membership of the three probes
    };
    const Contour3D empty;
    // With disjoint operands type 0 keeps a, type 1 keeps the other contour, type 3 keeps nothing,
    // and types 2 and 4 keep both. An empty or flat contour counts as covering nothing, so a
    // survives whole under 0, 2 and 4.
    const Case cases[] = {
        {&empty, 0, true, false, false}, {&empty, 1, false, false, false},
        {&empty, 2, true, false, false}, {&empty, 3, false, false, false},
        {&empty, 4, true, false, false}, {&far, 0, true, false, false},
        {&far, 1, false, true, false},   {&far, 2, true, true, false},
        {&far, 3, false, false, false},  {&far, 4, true, true, false},
        {&flat, 0, true, false, false},  {&flat, 3, false, false, false},
        {&flat, 2, true, false, false},  {&flat, 4, true, false, false},
    };
    for (const Case& c : cases)
    {
        std::vector<Contour3D> out;
        // Success is expected in every row, including those whose result is empty; Winding over no
        // segments then has to report 0.
        ASSERT_EQ(CZavVector::CombineContoursXY(c.type, a, *c.b, out), 1);
        const std::vector<Vec2Pair> segs = RingsToSegments(ToRings2D(out));
        EXPECT_EQ(Winding(segs, inA) > 0, c.a) << c.type;
        EXPECT_EQ(Winding(segs, inFar) > 0, c.far) << c.type;
        EXPECT_EQ(Winding(segs, outside) > 0, c.out) << c.type;
    }
}

// Fault mended: a four-corner outline with two equal corners (a triangle
// given as four points) made the region name vertices it did not hold.
TEST(CombineContours, OutlineWithARepeatedCornerIsCut)
{
    const Contour3D triangle = {{0, 0, 0}, {4, 0, 0}, {4, 0, 0}, {0, 3, 0}, {0, 0, 0}};
    // The beam spans x from 1 to 2 and reaches past the triangle above and below, so the
    // difference falls into two separate pieces.
    const Contour3D beam = {{1, -1, 0}, {2, -1, 0}, {2, 5, 0}, {1, 5, 0}, {1, -1, 0}};
    std::vector<Contour3D> out;
    ASSERT_EQ(CZavVector::CombineContours(0, triangle, beam, out), 1);
    ASSERT_EQ(out.size(), 2u);
    const std::vector<Vec2Pair> segs = RingsToSegments(ToRings2D(out));
    // One probe in each remaining piece and one in the removed strip. The last, (2.5, 0.3), is
    // inside the triangle because 2.5 / 4 + 0.3 / 3 = 0.725 is below 1.
    EXPECT_EQ(Winding(segs, Vec2(0.5, 0.5)), 1);
    EXPECT_EQ(Winding(segs, Vec2(1.5, 0.5)), 0);
    EXPECT_EQ(Winding(segs, Vec2(2.5, 0.3)), 1);
}
