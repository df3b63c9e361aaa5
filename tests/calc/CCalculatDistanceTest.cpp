// Distances, the nearest end point, the running nearest point, the point in
// polygon tests, the vector angle and the test output hooks.
#include "CalcTestHelpers.h"

#include "platform/CPtrList.h"

#include <vector>

// Checks the planar distance and containment helpers against small figures with known answers,
// mainly 3-4-5 triangles and a square of side 10. The tables cover the regular cases together with
// the degenerate ones, such as a segment of length 0 or an empty list. The polygon tests pass
// lists of addresses into vectors, so those vectors must keep their size while a list is in use.
// Results at edges and within tolerances are pinned as exact outcomes, because callers see them as
// plain 0 or 1.
TEST(CCalculatDistance, UpdateNearestPointUsesTheTolerance)
{
    CReal best = 10;
    double x = -1, y = -1;
    EXPECT_TRUE(UpdateNearestPoint(0, 0, 3, 4, &best, &x, &y));
    EXPECT_DOUBLE_EQ(best, 5);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // This candidate lies 4.9996 from (3, 4). Being nearer by 0.0004 is too little to replace the
    // best of 5, so neither the distance nor the point may change.
    EXPECT_FALSE(UpdateNearestPoint(3 - 4.9996 * 0.6, 4 - 4.9996 * 0.8, 3, 4, &best, &x, &y));
    EXPECT_FALSE(UpdateNearestPoint(0, 0, 3, 4, &best, &x, &y)); // same result again
    EXPECT_DOUBLE_EQ(best, 5);
    EXPECT_EQ(x, 0);
}

TEST(CCalculatDistance, PointToSegment)
{
    struct Case
    {
        CPosition a, b, p;
        double want;
    } cases[] = {
        {P(0, 0), P(10, 0), P(5, 3), 3},
        {P(0, 0), P(10, 0), P(-4, 3), 5},
        {P(0, 0), P(10, 0), P(13, 4), 5},
        {P(2, 2), P(2, 2), P(5, 6), 5},
        {P(0, 0, 9), P(10, 0, -9), P(5, 3, 100), 3},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(DistancePointToSegment(c.a, c.b, c.p), c.want, 1e-12);
}

TEST(CCalculatDistance, NearestEndPointModes)
{
    struct Case
    {
        // Distances d1 to d4 are q1-q3, q1-q4, q2-q3 and q2-q4. In mode 2 a pair with q1 returns
        // its partner, but a pair with q2 returns q2 itself. In mode 1 the pair q2-q3, 0.5 apart,
        // returns q3. Mode 0 returns q3 although no pair is closer than 1.41.
        const char* name;
        int mode, limit;
        CPosition q1, q2, q3, q4;
        bool found;
        CPosition want;
    } cases[] = {
        // Fault guard: the third distance (q2 to q3) returned q1, outside its pair.
        {"mode 2 pairs d3 with q2", 2, 8, P(0, 0), P(10, 0, 4), P(12, 0), P(30, 0), true,
         P(10, 0, 4)},
        {"mode 2 d1 gives q3", 2, 8, P(0, 0), P(-10, 0), P(3, 0, 1), P(30, 0), true, P(3, 0, 1)},
        {"mode 2 d2 gives q4", 2, 8, P(0, 0), P(-10, 0), P(30, 0), P(3, 0, 1), true, P(3, 0, 1)},
        {"mode 2 d4 gives q2", 2, 8, P(-20, 0), P(10, 0, 2), P(50, 0), P(12, 0), true, P(10, 0, 2)},
        {"mode 1 nothing below 1", 1, 1, P(0, 0), P(10, 0), P(12, 0), P(30, 0), false, P(0, 0)},
        {"mode 1 tie to d1", 1, 1, P(0, 0), P(10, 0), P(10.5, 0, 3), P(30, 0), true, P(10.5, 0, 3)},
        {"mode 0 limit 1", 0, 1, P(1, 1), P(2, 2), P(3, 3, 3), P(4, 4), true, P(3, 3, 3)},
        {"mode 3 limit 0", 3, 0, P(1, 1), P(2, 2), P(3, 3, 3), P(4, 4), false, P(0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // There is no separate success flag: a marker position says that nothing was found, so
        // want is ignored in those rows.
        const CPosition r = FindNearestEndPoint(c.mode, c.limit, c.q1, c.q2, c.q3, c.q4);
        if (c.found)
            EXPECT_TRUE(Near(r, c.want));
        else
            EXPECT_TRUE(IsMarker(r));
    }
    EXPECT_TRUE(Near(FindTouchPoint(2, 8, P(0, 0), P(10, 0), P(12, 0), P(30, 0)), P(10, 0)));
}

namespace
{

// A closed square list; the points live as long as the fixture.
struct SquareList
{
    // The list stores addresses of these elements, so the vector must not grow once the
    // constructor has run.
    std::vector<CPosition> points{P(0, 0), P(10, 0), P(10, 10), P(0, 10), P(0, 0)};
    CPtrList list;
    SquareList()
    {
        for (CPosition& p : points)
            list.AddTail(&p);
    }
};

} // namespace

TEST(CCalculatPolygon, PointInPointList)
{
    SquareList closed;
    // Without the first corner repeated the closing edge, here the right
    // one, is missing.
    std::vector<CPosition> corners{P(10, 10), P(0, 10), P(0, 0), P(10, 0)};
    CPtrList open;
    for (CPosition& p : corners)
        open.AddTail(&p);
    // The count looks towards +x. From (5, 5) it needs the right edge, which the open list lacks
    // until its first corner is added again.
    EXPECT_EQ(IsPointInPointList(5, 5, &closed.list), 1);
    EXPECT_EQ(IsPointInPointList(5, 5, &open), 0);
    open.AddTail(&corners[0]);
    EXPECT_EQ(IsPointInPointList(5, 5, &open), 1);
    // The left edge counts as inside and the right edge as outside, so a point on an edge shared
    // by two neighbouring squares belongs to just one of them.
    EXPECT_EQ(IsPointInPointList(0, 5, &closed.list), 1);
    EXPECT_EQ(IsPointInPointList(10, 5, &closed.list), 0);
    EXPECT_EQ(IsPointInPointList(5, 11, &closed.list), 0);
    CPtrList empty;
    EXPECT_EQ(IsPointInPointList(5, 5, &empty), 0);

    // The first argument is the tolerance: 10.005 is 0.005 outside and passes with 0.01, while
    // 10.2 fails with 0.1 and passes with 0.3.
    EXPECT_EQ(PointInPolygon2D(0.01, 10.005, 5, &closed.list), 1);
    EXPECT_EQ(PointInPolygon2D(0.1, 10.05, 5, &closed.list), 1);
    EXPECT_EQ(PointInPolygon2D(0.1, 10.2, 5, &closed.list), 0);
    EXPECT_EQ(IsPointInPointListTolerant(0.3, 10.2, 5, &closed.list), 1);
}

TEST(CCalculatPolygon, AngleBetweenVectors)
{
    EXPECT_NEAR(CalcAngleBetweenVectors(1, 0, 0, 0, 1, 0), 90, 1e-12);
    EXPECT_NEAR(CalcAngleBetweenVectors(1, 0, 0, 2, 0, 0), 0, 1e-12);
    EXPECT_NEAR(CalcAngleBetweenVectors(1, 0, 0, -3, 0, 0), 180, 1e-12);
    // A zero vector has no direction; the expected answer is 90, not an error.
    EXPECT_NEAR(CalcAngleBetweenVectors(0, 0, 0, 1, 0, 0), 90, 1e-12);
    // These vectors are 45 degrees apart but differ by only 0.01 in one component, and the
    // expected result is 0. Very short vectors therefore do not give their true angle.
    EXPECT_NEAR(CalcAngleBetweenVectors(0.01, 0, 0, 0.01, 0.01, 0), 0, 1e-12);
    // A quotient just above 1 gives 0, not NaN.
    const CReal a = CalcAngleBetweenVectors(0.1, 0.2, 0.3, 0.1 * 3, 0.2 * 3, 0.3 * 3);
    // NaN would fail here too, since no comparison with it holds.
    EXPECT_NEAR(a, 0, 1e-6);
}

TEST(CCalculatTestOutput, HooksReturnZero)
{
    const CString text("trace");
    EXPECT_EQ(
        TestOutputSixPoints(P(1, 2), P(3, 4), P(5, 6), P(7, 8), P(9, 0), P(1, 1), text, 3, text),
        0);
    EXPECT_EQ(TestOutputElement(TRUE, P(1, 2), P(3, 4), text, 1, text, 2, text), 0);
    EXPECT_EQ(TestOutputTwoPoints(FALSE, P(1, 2), P(3, 4), text, 1, text), 0);
}
