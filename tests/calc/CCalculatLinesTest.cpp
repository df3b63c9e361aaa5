// Two-segment intersection by both methods, the macro entries and the
// line and circle intersections.
#include "CalcTestHelpers.h"

#include <optional>
#include <vector>

namespace
{

// One pair of segments, p1 to p2 and p3 to p4, with a separate wanted result for each method. The
// two columns can't be merged, because the methods part on near misses, on collinear segments that
// touch and on segments shrunk to a point.
struct LineCase
{
    const char* name;
    CPosition p1, p2, p3, p4;
    std::optional<CPosition> vector;      // IntersectLines2D; nullopt = marker
    std::optional<CPosition> determinant; // IntersectSegmentsByDeterminant
};

std::vector<LineCase> LineCases()
{
    // A computed crossing has z 0 even when both segments lie at z 7, while a segment shrunk to a
    // point gives that point back with its own z, as (4, 4, 9) does. The determinant column has no
    // point for collinear or zero-length input, yet it accepts the 0.004 gap that the vector
    // column rejects.
    return {
        {"crossing", P(0, 0, 7), P(10, 10, 7), P(0, 10, 7), P(10, 0, 7), P(5, 5, 0), P(5, 5, 0)},
        {"reaches only when extended", P(0, 0), P(10, 0), P(5, 1), P(5, 10), std::nullopt,
         std::nullopt},
        {"ends on the other", P(0, 0), P(10, 0), P(5, 0), P(5, 10), P(5, 0), P(5, 0)},
        {"misses by 0.004", P(0, 0), P(10, 0), P(5, 0.004), P(5, 10), std::nullopt, P(5, 0)},
        {"collinear touching", P(0, 0), P(5, 0), P(5, 0), P(9, 0), P(5, 0), std::nullopt},
        {"collinear overlapping", P(0, 0), P(6, 0), P(5, 0), P(9, 0), std::nullopt, std::nullopt},
        {"both points equal", P(1, 2, 3), P(1, 2, 3), P(1, 2, 3), P(1, 2, 3), P(1, 2, 3),
         std::nullopt},
        {"both points apart", P(1, 2, 3), P(1, 2, 3), P(4, 5, 6), P(4, 5, 6), std::nullopt,
         std::nullopt},
        {"point on segment keeps z", P(5, 5, 2), P(5, 5, 2), P(0, 0), P(10, 10), P(5, 5, 2),
         std::nullopt},
        {"point beyond segment", P(20, 20), P(20, 20), P(0, 0), P(10, 10), std::nullopt,
         std::nullopt},
        {"vertical segment not tested in y", P(3, 50), P(3, 50), P(3, 0), P(3, 10), P(3, 50),
         std::nullopt},
        {"second segment a point", P(0, 0), P(10, 10), P(4, 4, 9), P(4, 4, 9), P(4, 4, 9),
         std::nullopt},
        // Fault: direction angles a and -a were taken as parallel.
        {"angles a and -a cross", P(0, 0), P(10, 10), P(10, 0), P(0, 10), P(5, 5), P(5, 5)},
        {"angles 45 and -45 degrees", P(0, 0), P(10, 10), P(0, 10), P(10, 0), P(5, 5), P(5, 5)},
        {"parallel opposite directions", P(0, 0), P(10, 0), P(10, 1), P(0, 1), std::nullopt,
         std::nullopt},
        {"angles pi and -pi + e", P(0, 0), P(10, 0), P(0, 1), P(10, 1.0001), std::nullopt,
         std::nullopt},
    };
}

// A missing wanted value demands the marker point, so a method that returns an ordinary point
// where none is due fails too.
void ExpectResult(const CPosition& got, const std::optional<CPosition>& want)
{
    if (want)
        EXPECT_TRUE(Near(got, *want));
    else
        EXPECT_TRUE(IsMarker(got));
}

} // namespace

TEST(CCalculatLines, BothMethodsOverTheCaseTable)
{
    for (const LineCase& c : LineCases())
    {
        SCOPED_TRACE(c.name);
        ExpectResult(IntersectLines2D(c.p1, c.p2, c.p3, c.p4), c.vector);
        ExpectResult(IntersectSegmentsByDeterminant(c.p1, c.p2, c.p3, c.p4), c.determinant);
    }
}

TEST(CCalculatLines, MethodsAgreeOnCrossingsInEveryDirection)
{
    // Fault guard: crossing segments of mirrored direction angles.
    for (int i = 0; i < 36; ++i)
    {
        // Steps of 10 degrees through a full turn, so each direction is also tried reversed.
        const double a = i * 10.0 * 3.141592653589793 / 180.0;
        const CPosition c = P(3, 4);
        const CPosition p1 = P(3 - 5 * cos(a), 4 - 5 * sin(a));
        const CPosition p2 = P(3 + 5 * cos(a), 4 + 5 * sin(a));
        // The second segment points along 1 - a radians. It would be parallel to the first only at
        // a = 0.5 radians (about 28.6 degrees) plus multiples of 90 degrees, which no step of 10
        // hits, so a crossing at the shared midpoint c always exists.
        const CPosition p3 = P(3 - 5 * cos(-a + 1.0), 4 - 5 * sin(-a + 1.0));
        const CPosition p4 = P(3 + 5 * cos(-a + 1.0), 4 + 5 * sin(-a + 1.0));
        SCOPED_TRACE(i);
        EXPECT_TRUE(Near(IntersectLines2D(p1, p2, p3, p4), c, 1e-9));
        EXPECT_TRUE(Near(IntersectSegmentsByDeterminant(p1, p2, p3, p4), c, 1e-9));
        const CPosition q3 = P(3 - 5 * cos(-a), 4 - 5 * sin(-a));
        const CPosition q4 = P(3 + 5 * cos(-a), 4 + 5 * sin(-a));
        // Directions a and -a lie on one line when a is a multiple of 90 degrees, which is i = 0,
        // 9, 18 and 27. Such segments coincide and have no single crossing, so they are left out.
        if (i % 18 != 0 && i % 18 != 9)
        { // a and -a differ unless the lines coincide
            EXPECT_TRUE(Near(IntersectSegmentsByDeterminant(p1, p2, q3, q4), c, 1e-9));
        }
    }
}

TEST(CCalculatLines, PointOnSegmentCases)
{
    // The segment runs from its larger to its smaller coordinates, so the range test must not rely
    // on the order of the ends.
    EXPECT_TRUE(Near(PointOnSegment2D(P(5, 5, 1), P(10, 10), P(0, 0)), P(5, 5, 1)));
    // (5, 6) is inside the segment's x and y ranges but off its line, so a range test alone would
    // accept it.
    EXPECT_TRUE(IsMarker(PointOnSegment2D(P(5, 6), P(0, 0), P(10, 10))));
    EXPECT_TRUE(Near(PointOnSegment2D(P(2, 2, 4), P(2, 2, 4), P(2, 2, 4)), P(2, 2, 4)));
    EXPECT_TRUE(IsMarker(PointOnSegment2D(P(2, 3), P(2, 2), P(2, 2))));
}

TEST(CCalculatLines, IntersectLineForMacros)
{
    double x = -1, y = -1;
    EXPECT_TRUE(IntersectLine(0, 0, 10, 10, 0, 10, 10, 0, &x, &y));
    EXPECT_DOUBLE_EQ(x, 5);
    EXPECT_DOUBLE_EQ(y, 5);

    // Values no crossing here could give, to show that a miss leaves both outputs as they were.
    x = 77, y = 88;
    EXPECT_FALSE(IntersectLine(0, 0, 10, 0, 5, 1, 5, 10, &x, &y));
    EXPECT_EQ(x, 77);
    EXPECT_EQ(y, 88);
    // Collinear segments that share just the end (5, 0) count as a hit. Those below share the
    // stretch from x 5 to 6, which is no single point, and fail.
    EXPECT_TRUE(IntersectLine(0, 0, 5, 0, 5, 0, 9, 0, &x, &y));
    EXPECT_DOUBLE_EQ(x, 5);
    EXPECT_DOUBLE_EQ(y, 0);
    EXPECT_FALSE(IntersectLine(0, 0, 6, 0, 5, 0, 9, 0, &x, &y));

    // A crossing whose x lies within the tolerance of the marker's x is no point.
    const double big = 2147483647.0 - 0.0003;
    EXPECT_FALSE(IntersectLine(big, -1, big, 1, big - 1, 0, big + 1, 0, &x, &y));
}

TEST(CCalculatLines, IntersectLinesDoubleTakesCorner2AsStart)
{
    CPositionDouble a, b;
    // The inputs lie at different heights, 7 and 0, and the crossing still comes back with z 0.
    a.Set2(0, 0, 7), a.Set1(10, 10, 7);
    b.Set2(0, 10, 0), b.Set1(10, 0, 0);
    EXPECT_TRUE(Near(IntersectLinesDouble(a, b), P(5, 5, 0)));

    // Equal corners turn a into a point on the diagonal of b, so the result is that point with its
    // z of 2.
    a.Set2(5, 5, 2), a.Set1(5, 5, 2);
    b.Set2(0, 0, 0), b.Set1(10, 10, 0);
    EXPECT_TRUE(Near(IntersectLinesDouble(a, b), P(5, 5, 2)));
    EXPECT_TRUE(Near(IntersectPositionDoubles2D(&a, &b), P(5, 5, 2)));
}

TEST(CCalculatCircle, IntersectLineCircleCases)
{
    CPositionDouble out;
    // Corner 1 is preset to show which calls write it: two crossings replace it, a single touching
    // point leaves it alone.
    out.Set1(-7, -7, 0);
    // The crossings are at x = 5 - 3 and 5 + 3, and corner 2 gets the larger, 8.
    EXPECT_EQ(IntersectLineCircle(P(0, 0), P(10, 0), P(5, 0), 3, &out), 2);
    EXPECT_TRUE(Near(Corner2(out), P(8, 0)));
    EXPECT_TRUE(Near(Corner1(out), P(2, 0)));

    out.Set1(-7, -7, 0);
    EXPECT_EQ(IntersectLineCircle(P(0, 0), P(10, 0), P(5, 3), 3, &out), 1);
    EXPECT_TRUE(Near(Corner2(out), P(5, 0)));
    EXPECT_TRUE(Near(Corner1(out), P(-7, -7)));

    out.Set2(-1, -2, 0), out.Set1(-3, -4, 0);
    // The centre is 4 from the line and the radius is 3, so nothing is found and both corners keep
    // their preset values.
    EXPECT_EQ(IntersectLineCircle(P(0, 0), P(10, 0), P(5, 4), 3, &out), 0);
    EXPECT_TRUE(Near(Corner2(out), P(-1, -2)));
    EXPECT_TRUE(Near(Corner1(out), P(-3, -4)));
}

TEST(CCalculatCircle, VerticalLineGivesTheTruePoints)
{
    // Fault guard: a vertical line gave two NaN points.
    CPositionDouble out;
    // With equal x on both crossings, corner 2 takes the one with the larger y.
    EXPECT_EQ(IntersectLineCircle(P(5, -10), P(5, 10), P(5, 0), 3, &out), 2);
    EXPECT_TRUE(Near(Corner2(out), P(5, 3)));
    EXPECT_TRUE(Near(Corner1(out), P(5, -3)));

    EXPECT_EQ(IntersectLineCircle(P(8, 0), P(8, 1), P(5, 0), 3, &out), 1);
    EXPECT_TRUE(Near(Corner2(out), P(8, 0)));
    EXPECT_EQ(IntersectLineCircle(P(9, 0), P(9, 1), P(5, 0), 3, &out), 0);
    // Two equal points make no line.
    EXPECT_EQ(IntersectLineCircle(P(5, 0), P(5, 0), P(5, 0), 3, &out), 0);
}

TEST(CCalculatCircle, SegmentCircleStatusTable)
{
    // Status 1 means no crossing, 2 two crossings, 3 only the second end inside, 4 only the first
    // end inside and 5 both inside. A corner without a crossing holds (2147483647, 0). With status
    // 2, corner 2 is the crossing nearer c1, so the first row gives (2, 0) there, where the line
    // version puts (8, 0).
    struct Case
    {
        const char* name;
        CPosition c1, c2;
        CReal cx, cy, r;
        int status;
        CPosition corner2, corner1;
    } cases[] = {
        {"both outside, chord inside", P(0, 0), P(10, 0), 5, 0, 3, 2, P(2, 0), P(8, 0)},
        {"first inside", P(5, 0), P(-10, 0), 5, 0, 3, 4, P(2147483647, 0), P(2, 0)},
        {"first inside, other way", P(5, 0), P(20, 0), 5, 0, 3, 4, P(2147483647, 0), P(2, 0)},
        {"chord beyond the segment", P(0, 0), P(1, 0), 5, 0, 3, 1, P(2147483647, 0),
         P(2147483647, 0)},
        {"vertical", P(5, -10), P(5, 10), 5, 0, 3, 2, P(5, -3), P(5, 3)},
        {"tangent counts as none", P(0, 3), P(10, 3), 5, 0, 3, 1, P(2147483647, 0),
         P(2147483647, 0)},
        {"second inside", P(0, 0), P(5, 0), 5, 0, 3, 3, P(2, 0), P(2147483647, 0)},
        {"both inside", P(4, 0), P(6, 0), 5, 0, 3, 5, P(2147483647, 0), P(2147483647, 0)},
        {"a point", P(1, 1), P(1, 1), 5, 0, 3, 1, P(2147483647, 0), P(2147483647, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CPositionDouble r = IntersectSegmentCircle(c.c1, c.c2, c.cx, c.cy, c.r);
        // The status travels inside the returned pair of corners, in its first word, not as a
        // separate return value.
        EXPECT_EQ(r.GetWord1(), c.status);
        EXPECT_TRUE(Near(Corner2(r), c.corner2));
        EXPECT_TRUE(Near(Corner1(r), c.corner1));
    }
}

// Both calls give 1, but with different meanings: the line version counts one touching point,
// while the segment version reports its status for no crossing. A caller can't swap one for the
// other by comparing the number.
TEST(CCalculatCircle, TangentDiffersBetweenLineAndSegment)
{
    CPositionDouble out;
    EXPECT_EQ(IntersectLineCircle(P(0, 3), P(10, 3), P(5, 0), 3, &out), 1);
    EXPECT_EQ(IntersectSegmentCircle(P(0, 3), P(10, 3), 5, 0, 3).GetWord1(), 1);
}
