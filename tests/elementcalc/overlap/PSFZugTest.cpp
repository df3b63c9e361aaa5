// Segments of the overlap calculation: shared stretches (order, turning,
// merging into their union), free pieces, extents, and the geometry of
// offset lines, corner points, facing stretches and point distances.
#include "elementcalc/overlap/CPSFZug.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
CPSFPunkt P(double x, double y)
{
    CPSFPunkt p;
    p.SetPoint(Vec3(x, y, 0));
    return p;
}

// The order of the ends matters: it sets the segment's direction, and with it which side is left
// and which way stretches are turned.
std::unique_ptr<CPSFZug> Zug(double x0, double y0, double x1, double y1)
{
    return std::make_unique<CPSFZug>(P(x0, y0), P(x1, y1));
}

// "x0-x1" of each stretch or piece along X.
std::string Spans(const std::vector<std::unique_ptr<CPSFZug>>& v)
{
    // The list's order is kept, so comparing the string also checks the sorting; y is not shown.
    std::string s;
    for (const auto& z : v)
        s += (s.empty() ? "" : " ") + std::to_string(int(std::lround(z->GetStart().m_pt.x))) + "-" +
             std::to_string(int(std::lround(z->GetEnd().m_pt.x)));
    return s;
}

void ExpectXY(const CPSFPunkt& p, double x, double y)
{
    EXPECT_NEAR(p.m_pt.x, x, 1e-6);
    EXPECT_NEAR(p.m_pt.y, y, 1e-6);
}
} // namespace

TEST(PSFZug, ANewSegmentIsEmpty)
{
    CPSFZug z;
    // The largest int stands for a distance not yet measured, just as -1 below stands for no
    // board.
    EXPECT_EQ(double(z.GetKantenAbstand()), 2147483647.0);
    EXPECT_EQ(double(z.GetTyp()), 0.0);
    EXPECT_EQ(z.GetPlatteId(), -1);
    EXPECT_FALSE(z.IsBenutzt());
    EXPECT_FALSE(z.IsGemessen());
    EXPECT_TRUE(z.GetStretches().empty());
}

TEST(PSFZug, AxisTestsAndEndPoints)
{
    // The ends of y and x are off their axis by 0.0005, less than the kernel's 0.001, so both
    // still count as parallel.
    auto y = Zug(5, 0, 5.0005, 10), x = Zug(0, 3, 10, 3.0005), o = Zug(0, 0, 3, 4);
    EXPECT_TRUE(y->IsParallelToY() && !y->IsParallelToX() && !y->IsOblique());
    EXPECT_TRUE(x->IsParallelToX() && !x->IsParallelToY());
    EXPECT_TRUE(o->IsOblique());
    EXPECT_DOUBLE_EQ(double(o->GetLength()), 5.0);
    // The end points are given in reverse: the test accepts either order.
    EXPECT_TRUE(o->HasEndPoints(P(3, 4), P(0, 0)));
    EXPECT_FALSE(o->HasEndPoints(P(3, 4), P(0, 1)));
    EXPECT_TRUE(Zug(1, 1, 1.0005, 1)->IsDegenerate());
}

TEST(PSFZug, StretchesAreTurnedOrderedAndNonParallelOnesDropped)
{
    auto z = Zug(0, 0, 100, 0);
    z->AddSharedStretch(7, P(40, 0), P(30, 0)); // against the direction: turned
    z->AddSharedStretch(7, P(10, 0), P(15, 0));
    z->AddSharedStretch(7, P(20, 0), P(25, 0));
    z->AddSharedStretch(8, P(20, 0), P(22, 0));  // equal key: behind the first
    z->AddSharedStretch(7, P(50, 0), P(50, 10)); // perpendicular
    z->AddSharedStretch(7, P(60, 0), P(70, 5));  // oblique
    // Parallel, but only 0.0005 long, below the kernel's 0.001, so it is not kept.
    z->AddSharedStretch(7, P(80, 0), P(80.0005, 0));
    // Four of the seven remain, sorted by their start along the segment; 20-25 stays ahead of
    // 20-22 because it was added first.
    EXPECT_EQ(Spans(z->GetStretches()), "10-15 20-25 20-22 30-40");
    EXPECT_EQ(z->GetStretches()[2]->GetPlatteId(), 8);
}

TEST(PSFZug, MergedStretchesCoverTheirUnion)
{
    struct Case
    {
        std::vector<std::pair<double, double>> stretches;
        const char* pszMerged;
        const char* pszPieces;
    };
    const Case cases[] = {
        {{{0, 10}, {10, 20}}, "0-20", "20-30"},                 // touching
        {{{0, 15}, {10, 20}}, "0-20", "20-30"},                 // overlapping
        {{{5, 10}, {20, 25}}, "5-10 20-25", "0-5 10-20 25-30"}, // apart
        {{{0, 30}}, "0-30", ""},                                // whole segment
        {{}, "", "0-30"},                                       // none
        // Fault mended: a stretch wholly inside another lost the union.
        {{{2, 25}, {5, 10}}, "2-25", "0-2 25-30"},
        {{{5, 10}, {2, 25}}, "2-25", "0-2 25-30"},
        {{{12, 14}, {0, 6}, {4, 13}}, "0-14", "14-30"},
    };
    // The last case sorts to 0-6, 4-13, 12-14; each begins before the union so far ends, so it
    // grows to 13, then 14, and leaves 14-30 free.
    for (const Case& c : cases)
    {
        auto z = Zug(0, 0, 30, 0);
        for (const auto& [a, b] : c.stretches)
            z->AddSharedStretch(1, P(a, 0), P(b, 0));
        z->MergeStretches();
        EXPECT_EQ(Spans(z->GetStretches()), c.pszMerged) << c.pszMerged;
        // The pieces are the gaps the merged stretches leave in 0-30. They get the board id passed
        // here, 4, not the stretches' 1.
        z->BuildFreePieces(4);
        EXPECT_EQ(Spans(z->GetPieces()), c.pszPieces) << c.pszMerged;
        // The list holds plain pointers while z holds its pieces by unique_ptr, so it is used only
        // while z lives.
        std::vector<CPSFZug*> out;
        z->CollectFreePieces(out);
        for (CPSFZug* p : out)
            EXPECT_EQ(p->GetPlatteId(), 4);
    }
}

TEST(PSFZug, ExtentsAndShortStretches)
{
    // Makes (r,r) a segment of length 10 at 45 degrees, with 7.0711 along each axis.
    const double r = 10 / std::sqrt(2.0);
    struct Case
    {
        double x, y, extent;
    };
    // The extent is the larger axis share, not the length: (3,4) gives 4, not 5. It is negative at
    // 225 degrees, yet positive for a segment running straight towards smaller x.
    for (const Case& c : {Case{r, r, 7.0711}, Case{-r, -r, -7.0711}, Case{0, 10, 10},
                          Case{-10, 0, 10}, Case{3, 4, 4}, Case{0, 0, 0}})
        EXPECT_NEAR(double(Zug(0, 0, c.x, c.y)->GetExtent()), c.extent, 1e-4) << c.x << "," << c.y;
    auto z = Zug(0, 0, 100, 100);
    z->AddSharedStretch(1, P(0, 0), P(r, r));
    z->AddSharedStretch(1, P(50, 50), P(80, 80));
    // The limit applies to the extent: the first stretch is 10 long but has an extent of 7.07,
    // below 8, and goes; 50-80 has 30 and stays.
    z->DropShortStretches(8);
    ASSERT_EQ(z->GetStretches().size(), 1u);
    EXPECT_EQ(Spans(z->GetStretches()), "50-80");
    auto back = Zug(100, 100, 0, 0); // at 225 degrees the extent is negative
    // Runs with the segment, so its extent is -60. That is below even a limit of 0.5, and the
    // stretch goes although it is about 85 long.
    back->AddSharedStretch(1, P(80, 80), P(20, 20));
    back->DropShortStretches(0.5);
    EXPECT_TRUE(back->GetStretches().empty());
}

TEST(PSFZug, OffsetLines)
{
    struct Case
    {
        // dY replaces d only for a segment parallel to Y: the third case moves by 7, while the
        // oblique one moves by d and ignores the 9.
        double x0, y0, x1, y1, d, dY;
        bool bLeft;
        double ax, ay, bx, by;
    };
    // As the distance it cancels the length of the normal (-1,1), so the 45 degree line moves by
    // exactly -1 and 1.
    const double s2 = std::sqrt(2.0);
    const Case cases[] = {
        {0, 0, 10, 0, 5, 7, true, 0, 5, 10, 5},   {0, 0, 10, 0, 5, 7, false, 0, -5, 10, -5},
        {0, 0, 0, 10, 5, 7, true, -7, 0, -7, 10}, {0, 0, 10, 10, s2, 9, true, -1, 1, 9, 11},
        {10, 0, 0, 0, 5, 7, true, 10, -5, 0, -5}, {3, 3, 3, 3, 5, 5, true, 3, 3, 3, 3},
    };
    // Left is seen along the direction of travel: running towards smaller x, the fifth case moves
    // down to -5. A segment without length has no side and stays put.
    for (const Case& c : cases)
    {
        CPSFPunkt a, b;
        Zug(c.x0, c.y0, c.x1, c.y1)->GetOffsetLine(c.bLeft, c.d, c.dY, &a, &b);
        SCOPED_TRACE(std::to_string(c.x1) + "," + std::to_string(c.y1));
        ExpectXY(a, c.ax, c.ay);
        ExpectXY(b, c.bx, c.by);
    }
}

TEST(PSFZug, CornerPoints)
{
    CPSFPunkt corner, end1, start2;
    bool bFlag = false;
    auto a = Zug(0, 0, 10, 0);
    // The left parallels y = 1 and x = 9 meet at (9,1).
    EXPECT_TRUE(
        a->CalcCornerPoint(1, 1, true, Zug(10, 0, 10, 10).get(), &corner, &bFlag, &end1, &start2));
    ExpectXY(corner, 9, 1);
    EXPECT_FALSE(bFlag);
    // The next segment starts at (11,0), one unit past the end (10,0): without a common joint
    // there is no corner, and the flag is set.
    EXPECT_FALSE(
        a->CalcCornerPoint(1, 1, true, Zug(11, 0, 11, 10).get(), &corner, &bFlag, &end1, &start2));
    EXPECT_TRUE(bFlag);
    EXPECT_FALSE(a->CalcCornerPoint(1, 1, true, nullptr, &corner, &bFlag, &end1, &start2));
    // Parallels of a straight continuation coincide and have no single intersection; the joint
    // moved by the distance, (10,1), serves as the corner.
    EXPECT_TRUE(
        a->CalcCornerPoint(1, 1, true, Zug(10, 0, 20, 0).get(), &corner, &bFlag, &end1, &start2));
    ExpectXY(corner, 10, 1);
    EXPECT_FALSE(bFlag);
    // Turning straight back gives the same corner as going straight on; only the flag tells the
    // two apart.
    EXPECT_TRUE(
        a->CalcCornerPoint(1, 1, true, Zug(10, 0, 5, 0).get(), &corner, &bFlag, &end1, &start2));
    ExpectXY(corner, 10, 1);
    EXPECT_TRUE(bFlag);
    // The flag is still true from the call before, so the false below shows that each successful
    // call sets it anew. With distance 0 the corner is the joint itself.
    EXPECT_TRUE(
        a->CalcCornerPoint(0, 0, true, Zug(10, 0, 10, 5).get(), &corner, &bFlag, &end1, &start2));
    ExpectXY(corner, 10, 0);
    EXPECT_FALSE(bFlag);
}

TEST(PSFZug, ASharpTurnIsCutBackToTheDistanceFromTheJoint)
{
    // (0,0)->(10,0) then back to (0,1): the right-hand parallels meet only
    // beyond the joint, far out; the corner is cut back to distance 1.
    CPSFPunkt corner, end1, start2;
    bool bFlag = false;
    auto a = Zug(0, 0, 10, 0);
    // The parallels are y = -1 and a line through about (10.1, 0.995) falling 1 in 10, so they
    // meet near x = 30, some 20 beyond the joint.
    ASSERT_TRUE(
        a->CalcCornerPoint(1, 1, false, Zug(10, 0, 0, 1).get(), &corner, &bFlag, &end1, &start2));
    EXPECT_TRUE(bFlag);
    const double dx = corner.m_pt.x - 10, dy = corner.m_pt.y;
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 1.0, 1e-6);
    EXPECT_GT(corner.m_pt.x, 10.0);
    // Both parallels' ends at the joint are returned too: the first is (10,0) moved down by 1, the
    // second is moved along the other segment's right-hand normal, about (0.0995, 0.995).
    ExpectXY(end1, 10, -1);
    EXPECT_NEAR(start2.m_pt.x, 10 + 0.0995, 1e-3);
}

TEST(PSFZug, FacingStretches)
{
    CPSFPunkt a, b;
    auto z = Zug(0, 0, 10, 0);
    // The other segment runs the opposite way on the right, as the edges of two counter-clockwise
    // boards do. The gap of 4 is within 5, and x from 2 to 10 is common; the result lies on z, in
    // its direction.
    ASSERT_TRUE(z->GetFacingStretch(5, 5, Zug(12, -4, 2, -4).get(), &a, &b));
    ExpectXY(a, 2, 0);
    ExpectXY(b, 10, 0);
    EXPECT_FALSE(z->GetFacingStretch(3, 3, Zug(12, -4, 2, -4).get(), &a, &b));
    EXPECT_FALSE(z->GetFacingStretch(5, 5, Zug(12, 0, 2, 0).get(), &a, &b)); // collinear
    // The other segment reaches past both ends, so the stretch is limited to z's own 0 to 10.
    ASSERT_TRUE(z->GetFacingStretch(5, 5, Zug(20, -4, -5, -4).get(), &a, &b));
    ExpectXY(a, 0, 0);
    ExpectXY(b, 10, 0);
}

TEST(PSFZug, PointDistances)
{
    struct Case
    {
        double px, py, x0, y0, x1, y1, dist;
    };
    // Swapping the ends must not change the distance. For (0,10) the foot on the diagonal is
    // (5,5), giving 10 / sqrt(2) = 7.0711.
    const Case cases[] = {
        {5, 3, 0, 0, 10, 0, 3},
        {5, 3, 10, 0, 0, 0, 3},
        {5, 5, 0, 0, 10, 10, 0},
        // Fault mended: a slanted segment running towards smaller x gave 7.071.
        {5, 5, 10, 10, 0, 0, 0},
        {0, 10, 10, 10, 0, 0, 7.0711},
        {2, 7, 4, 0, 4, 9, 2},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(double(PointZugDistance(P(c.px, c.py), Zug(c.x0, c.y0, c.x1, c.y1).get())),
                    c.dist, 1e-4)
            << c.px << "," << c.py << " from " << c.x0 << "," << c.y0;
    EXPECT_DOUBLE_EQ(RadToDeg(4 * std::atan(1.0)), 180.0);
    // The near-miss offsets of 0.0005 in the tests above rely on this value; a smaller one could
    // turn their results.
    EXPECT_EQ(GetKernelEpsilon(), 0.001);
}
