// Segment correction and the corrected contour of a polygon machining.
#include "CalcTestHelpers.h"

#include "platform/CPtrList.h"

#include <memory>
#include <vector>

// Pins the offsetting of one segment and then of whole vertex chains, comparing points with
// literal values. The segment tests call CalcSegmentCorrection directly, with outputs preset to -9
// so that an unwritten one shows. The chain tests fill a Chain with vertices and usually one
// correction per vertex, call Run once and compare its contour and tool lists. Input must be
// complete before Run. A positive correction moves a segment to the right of its direction, so a
// counter-clockwise square grows.
TEST(CCalculatContour, SegmentCorrectionCases)
{
    // The segment runs along +x, so right is -y: a distance of 2 turns (0, 0) into (0, -2). With a
    // radius above the tolerance the chosen end slides along the segment instead and the radius
    // changes by the same amount, 5 to 7 when growing and 5 to 3 with flip.
    struct Case
    {
        const char* name;
        double d, radius;
        int which;
        bool flip;
        // Every row compares both points. The value (-9, -9) is what the outputs start with, so it
        // demands that the second point is not written in the radius cases.
        CPosition out, out2; // out2 only checked in the offset case
        double newRadius;
    } cases[] = {
        {"offset right", 2, 0, 1, false, P(0, -2), P(10, -2), 0},
        {"offset left", 2, 0, 1, true, P(0, 2), P(10, 2), 0},
        {"offset right, which 2", 2, 0, 2, false, P(10, -2), P(0, -2), 0},
        {"negative distance", -2, 0, 1, false, P(0, 2), P(10, 2), 0},
        {"grow, which 1", 2, 5, 1, false, P(-2, 0), P(-9, -9), 7},
        {"grow, which 2", 2, 5, 2, false, P(12, 0), P(-9, -9), 7},
        {"shrink, which 1", 2, 5, 1, true, P(2, 0), P(-9, -9), 3},
        {"shrink, which 2", 2, 5, 2, true, P(8, 0), P(-9, -9), 3},
        {"radius within tolerance", 2, 0.0004, 1, false, P(0, -2), P(10, -2), 0.0004},
        {"distance within tolerance", 0.0003, 5, 1, false, P(0, 0), P(-9, -9), 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The radius is both input and output, so each row works on its own copy and the table
        // stays constant.
        CReal radius = c.radius;
        CReal x = -9, y = -9, x2 = -9, y2 = -9;
        EXPECT_TRUE(
            CalcSegmentCorrection(0, 0, 10, 0, c.d, &radius, &x, &y, &x2, &y2, c.which, c.flip));
        EXPECT_TRUE(Near(P(x, y), c.out, 1e-12));
        EXPECT_TRUE(Near(P(x2, y2), c.out2, 1e-12));
        EXPECT_NEAR(radius, c.newRadius, 1e-12);
    }
}

TEST(CCalculatContour, SegmentCorrectionOtherWhich)
{
    // A selector of 3 names neither end. The call still succeeds and clears a radius of 5 to 0,
    // but writes no point; with a radius of 0 both points stay at -9 as well.
    CReal radius = 5;
    CReal x = -9, y = -9, x2 = -9, y2 = -9;
    EXPECT_TRUE(CalcSegmentCorrection(0, 0, 10, 0, 2, &radius, &x, &y, &x2, &y2, 3, false));
    EXPECT_EQ(radius, 0);
    EXPECT_EQ(x, -9);
    radius = 0;
    EXPECT_TRUE(CalcSegmentCorrection(0, 0, 10, 0, 2, &radius, &x, &y, &x2, &y2, 3, false));
    EXPECT_EQ(x, -9);
    EXPECT_EQ(x2, -9);
}

TEST(CCalculatContour, SegmentOfLengthZeroFails)
{
    // Fault guard: the correction divided by a length of 0.
    CReal radius = 0;
    // Both ends are (3, 3), so the segment has no direction. A distance of 2 has to fail before
    // any output is written.
    CReal x = -9, y = -9, x2 = -9, y2 = -9;
    EXPECT_FALSE(CalcSegmentCorrection(3, 3, 3, 3, 2, &radius, &x, &y, &x2, &y2, 1, false));
    EXPECT_EQ(x, -9);
    // With a radius the call fails even for a distance of 0, and the radius keeps its 5.
    radius = 5;
    EXPECT_FALSE(CalcSegmentCorrection(3, 3, 3, 3, 0, &radius, &x, &y, &x2, &y2, 1, false));
    EXPECT_EQ(radius, 5);
    // Without a radius a distance of 0 needs no direction, so the same segment succeeds and
    // returns its own point.
    radius = 0;
    EXPECT_TRUE(CalcSegmentCorrection(3, 3, 3, 3, 0, &radius, &x, &y, &x2, &y2, 1, false));
    EXPECT_TRUE(Near(P(x, y), P(3, 3)));
}

namespace
{

// Owns the points of the input and output lists of one call.
struct Chain
{
    // Holds the input points only. The vertices and corrections lists store bare addresses into it
    // and free nothing.
    std::vector<std::unique_ptr<CPosition>> owned;
    CPtrList vertices, corrections, contour, tool;

    ~Chain()
    {
        // The points in the two output lists are allocated by the calculation and belong to the
        // caller afterwards, so they are deleted here. The input lists are left out because their
        // points would otherwise be freed twice.
        for (CPtrList* list : {&contour, &tool})
        {
            POSITION pos = list->GetHeadPosition();
            while (pos != nullptr)
                delete static_cast<CPosition*>(list->GetNext(pos));
        }
    }

    void Vertex(double x, double y, double z = 0)
    {
        // Each point has its own heap block, so its address in the list stays valid when the
        // vector grows.
        owned.push_back(std::make_unique<CPosition>(P(x, y, z)));
        vertices.AddTail(owned.back().get());
    }

    // A correction travels as a position: x carries the distance and y the radius, where 0 means a
    // straight segment.
    void Correction(double c, double r = 0)
    {
        owned.push_back(std::make_unique<CPosition>(P(c, r)));
        corrections.AddTail(owned.back().get());
    }

    BOOL Run(double def, int winding, double allowance, int mode, bool withCorrections = true)
    {
        // A null corrections list makes the calculation use def for every segment. The tests pass
        // 200 there and mostly 10 in the list, so a wrong fallback is easy to see.
        return CalcPolygonMachiningGeometry(&vertices, withCorrections ? &corrections : nullptr,
                                            &contour, &tool, def, winding, allowance, mode);
    }

    // Copies the values out, so the list keeps its points and the destructor can still delete
    // them.
    static std::vector<CPosition> Points(CPtrList& list)
    {
        std::vector<CPosition> out;
        POSITION pos = list.GetHeadPosition();
        while (pos != nullptr)
            out.push_back(*static_cast<CPosition*>(list.GetNext(pos)));
        return out;
    }
};

void ExpectPoints(CPtrList& list, const std::vector<CPosition>& want, double tol = 1e-9)
{
    const std::vector<CPosition> got = Chain::Points(list);
    // A fatal failure only leaves this helper, not the calling test, but it keeps the loop from
    // indexing past the shorter vector.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Near(got[i], want[i], tol));
    }
}

void OpenChain(Chain& c, double correction)
{
    // The comma operator runs left to right, which fixes the vertex order. The different z values
    // show which vertex each result took its height from.
    c.Vertex(0, 0, 1), c.Vertex(100, 0, 2), c.Vertex(100, 100, 3);
    for (int i = 0; i < 3; ++i)
        c.Correction(correction);
}

} // namespace

TEST(CCalculatContour, OpenChain)
{
    Chain c;
    OpenChain(c, 10);
    EXPECT_TRUE(c.Run(200, 0, 0, 0));
    // The offset lines y = -10 and x = 110 meet at (110, -10). A contour point takes z from the
    // start vertex of the segment ending there, hence 1, 1, 2, while tool points keep their own
    // vertex's z.
    ExpectPoints(c.contour, {P(0, -10, 1), P(110, -10, 1), P(110, 100, 2)});
    ExpectPoints(c.tool, {P(0, -10, 1), P(110, -10, 2), P(110, 100, 3)});
}

TEST(CCalculatContour, OpenChainToolPointsOnTheRay)
{
    Chain c;
    OpenChain(c, 10);
    EXPECT_TRUE(c.Run(200, 1, 0, 0));
    // With winding 1 the corner point lies on the diagonal through the vertex at the correction
    // distance: 10 / sqrt(2) = 7.071 on each axis, not the full intersection at (110, -10).
    ExpectPoints(c.tool, {P(0, -10, 1), P(107.0710678, -7.0710678, 2), P(110, 100, 3)}, 1e-6);
    Chain d;
    OpenChain(d, 10);
    EXPECT_TRUE(d.Run(200, 1, 5, 0));
    // The allowance of 5 adds to the correction at the corner, 15 / sqrt(2) = 10.607, and at the
    // last point, 115. The first point stays at 10.
    ExpectPoints(d.tool, {P(0, -10, 1), P(110.6066017, -10.6066017, 2), P(115, 100, 3)}, 1e-6);
}

TEST(CCalculatContour, NegativeCorrectionMovesLeft)
{
    Chain c;
    OpenChain(c, -10);
    EXPECT_TRUE(c.Run(200, 0, 0, 0));
    ExpectPoints(c.contour, {P(0, 10, 1), P(90, 10, 1), P(90, 100, 2)});
}

TEST(CCalculatContour, ClosedChain)
{
    Chain c;
    const double v[5][2] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
    // The first and last vertices agree in x and y but have z 1 and 5, so the chain has to count
    // as closed by its plan position alone.
    for (int i = 0; i < 5; ++i)
        c.Vertex(v[i][0], v[i][1], i + 1), c.Correction(10);
    EXPECT_TRUE(c.Run(200, 0, 0, 0));
    // Only the first point becomes the corner between the last and first segments, with z 4 from
    // the last one. The final point is the plain offset end (-10, 0).
    ExpectPoints(c.contour,
                 {P(-10, -10, 4), P(110, -10, 1), P(110, 110, 2), P(-10, 110, 3), P(-10, 0, 4)});
}

TEST(CCalculatContour, TwoVerticesAndShortChains)
{
    Chain c;
    c.Vertex(0, 0, 5), c.Vertex(100, 0, 6), c.Correction(10), c.Correction(10);
    EXPECT_TRUE(c.Run(200, 0, 0, 0));
    // A single segment leaves z at 0 although its vertices have 5 and 6.
    ExpectPoints(c.contour, {P(0, -10, 0), P(100, -10, 0)});

    Chain one;
    one.Vertex(1, 1);
    // Fewer than two vertices give no segment. That counts as success with empty lists, not as a
    // failure.
    EXPECT_TRUE(one.Run(200, 1, 0, 0));
    EXPECT_TRUE(one.contour.IsEmpty());
    EXPECT_TRUE(one.tool.IsEmpty());
    Chain none;
    EXPECT_TRUE(none.Run(200, 1, 0, 2));
    EXPECT_TRUE(none.contour.IsEmpty());
}

TEST(CCalculatContour, DefaultCorrectionWithoutList)
{
    Chain c;
    c.Vertex(0, 0), c.Vertex(1000, 0), c.Vertex(1000, 1000);
    EXPECT_TRUE(c.Run(200, 0, 0, 0, false));
    ExpectPoints(c.contour, {P(0, -200), P(1200, -200), P(1200, 1000)});
}

TEST(CCalculatContour, ArcsUseSegmentEnds)
{
    Chain c;
    c.Vertex(0, 0), c.Vertex(100, 0), c.Vertex(100, 100);
    // A correction belongs to the segment that starts at its vertex, so the radius of 50 applies
    // from (100, 0) to (100, 100).
    c.Correction(10, 0), c.Correction(10, 50), c.Correction(10, 0);
    EXPECT_TRUE(c.Run(200, 0, 0, 0));
    // G1 carries a radius: its end moves towards its start by 10, its start
    // stays unset at (0, 0), and no corner is intersected.
    const std::vector<CPosition> got = Chain::Points(c.contour);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_TRUE(Near(got[0], P(0, -10)));
    EXPECT_TRUE(Near(got[1], P(0, 0)));
    EXPECT_TRUE(Near(got[2], P(100, 90)));
}

TEST(CCalculatContour, LeadTurning)
{
    Chain c;
    // The second and sixth vertices close the square at (0, 0); the outer two are lead points.
    // Zero corrections keep offsets out of the result, so only the turning can move a point.
    const double v[7][2] = {{-50, 0}, {0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}, {-50, 10}};
    for (const auto& p : v)
        c.Vertex(p[0], p[1]), c.Correction(0);
    EXPECT_TRUE(c.Run(200, 0, 0, 2));
    const std::vector<CPosition> got = Chain::Points(c.contour);
    ASSERT_EQ(got.size(), 7u);
    EXPECT_TRUE(Near(got.front(), P(-50, 0)));
    EXPECT_TRUE(Near(got.back(), P(-50, 10)));
    // The first segment now starts at Q, 50 from V1 at about 45 degrees (the
    // turn uses a single-precision pi): with no correction the corner at V1
    // stays where it was.
    EXPECT_TRUE(Near(got[1], P(0, 0), 1e-4));
    // The tool points are taken before the lead points are restored: the
    // first and the last are Q.
    const std::vector<CPosition> tool = Chain::Points(c.tool);
    ASSERT_EQ(tool.size(), 7u);
    EXPECT_TRUE(Near(tool.front(), P(35.3553, 35.3553), 1e-3));
    EXPECT_TRUE(Near(tool.back(), P(35.3553, 35.3553), 1e-3));

    Chain plain;
    for (const auto& p : v)
        plain.Vertex(p[0], p[1]), plain.Correction(0);
    EXPECT_TRUE(plain.Run(200, 0, 0, 0));
    EXPECT_TRUE(Near(Chain::Points(plain.contour).front(), P(-50, 0)));
}

TEST(CCalculatContour, ZeroLengthSegmentFails)
{
    // Fault guard: two equal consecutive vertices reached a division by 0.
    Chain c;
    c.Vertex(0, 0), c.Vertex(100, 0), c.Vertex(100, 0), c.Vertex(100, 100);
    for (int i = 0; i < 4; ++i)
        c.Correction(10);
    // The first segment could be offset on its own, but a failure must leave no partial points in
    // either list.
    EXPECT_FALSE(c.Run(200, 1, 0, 0));
    EXPECT_TRUE(c.contour.IsEmpty());
    EXPECT_TRUE(c.tool.IsEmpty());
}
