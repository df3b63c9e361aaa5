// The polygon-point lists: webs and beams cut against a reference outline,
// the pieces and pockets the getters hand back, and the list state.
#include "calc/PPList.h"
#include "calc/PPListState.h"

#include "CalcTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Cuts webs and beams against a reference outline and checks the pieces, pockets and flags left in
// global lists. A call with 1 as its first argument stores the reference; a later call with 0 cuts
// a part against it, and the getters then take the results out one by one. All of this state is
// global, so the fixture resets it around each test. Expected outlines repeat their first corner
// at the end.
std::vector<CPosition> PointsOf(const CObList& list)
{
    std::vector<CPosition> v;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        v.push_back(*static_cast<const CPosition*>(list.GetNext(pos)));
    return v;
}

::testing::AssertionResult OutlineIs(const CObList& list, std::vector<CPosition> want)
{
    const std::vector<CPosition> got = PointsOf(list);
    // Sizes are compared first, as the loop indexes want by the positions of got.
    if (got.size() != want.size())
        return ::testing::AssertionFailure() << got.size() << " points, want " << want.size();
    for (size_t k = 0; k < got.size(); ++k)
    {
        ::testing::AssertionResult r = Near(got[k], want[k], 1e-6);
        if (!r)
            return r << " at point " << k;
    }
    return ::testing::AssertionSuccess();
}

// A list of new points that frees them.
struct Outline
{
    // Stores heap copies, since the destructor deletes what the list points to; addresses of the
    // vector's own elements must not go in.
    Outline(std::vector<CPosition> pts)
    {
        for (const CPosition& p : pts)
            list.AddTail(new CPosition(p));
    }
    ~Outline() { DeleteListObjects(&list); }
    CObList list;
};

// The reset empties the lists but keeps per-piece values such as names and lengths, so a test must
// not expect those to start out cleared.
class PPListTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetPPLists(); }
    void TearDown() override { ResetPPLists(); }

    // The reference beam from (0, 100) to (500, 150), lower left first.
    static void ReferenceBeam()
    {
        // Storing a reference cuts nothing, hence the false result.
        EXPECT_FALSE(
            BT4inPPList(1, 7, 500, 50, 120, 0, 100, 500, 100, 500, 150, 0, 150, 2, L"R", 0));
    }
};

// The starting values are ones no piece here has, which shows that a getter returning false leaves
// its outputs alone.
struct Steg
{
    int type = 0;
    double l = -1, w = -1, h = -1, x = -1, y = -1, i = -1, z = -1;
    CString name = L"script";
    bool Get() { return GetStegValues(&type, &l, &w, &h, &x, &y, &i, &name, &z); }
};
} // namespace

TEST_F(PPListTest, StudCrossedByBeamLeavesTwoPiecesThenNothing)
{
    ReferenceBeam();
    EXPECT_EQ(g_lRefOutline.GetCount(), 5);
    // The stud runs from y = 0 to 300 and the beam covers 100 to 150, so 0 to 100 and 150 to 300
    // remain, with lengths 100 and 150.
    ASSERT_TRUE(SteginPPList(0, 5, 300, 10, 160, 60, 0, 4, L"Stiel", 0));
    EXPECT_TRUE(
        OutlineIs(g_lPiece1Outline, {P(60, 0), P(70, 0), P(70, 100), P(60, 100), P(60, 0)}));
    EXPECT_TRUE(
        OutlineIs(g_lPiece2Outline, {P(60, 150), P(70, 150), P(70, 300), P(60, 300), P(60, 150)}));
    EXPECT_EQ(g_nPiece1Type, 5);
    EXPECT_EQ(g_nPiece2Type, 5);
    EXPECT_EQ(double(g_dPiece1Length), 100.0);
    EXPECT_EQ(double(g_dPiece2Length), 150.0);
    EXPECT_TRUE(g_lPocketOutline.IsEmpty());

    Steg s;
    ASSERT_TRUE(s.Get());
    EXPECT_EQ(s.type, 5);
    EXPECT_EQ(s.l, 100.0);
    EXPECT_EQ(s.w, 10.0);
    EXPECT_EQ(s.h, 160.0);
    EXPECT_EQ(s.x, 60.0);
    EXPECT_EQ(s.y, 0.0);
    EXPECT_EQ(s.i, 4.0);
    EXPECT_EQ(s.name.Str(), L"Stiel");
    // The first call used up piece 1, so this one yields piece 2 and a third finds nothing.
    ASSERT_TRUE(s.Get());
    EXPECT_EQ(s.l, 150.0);
    EXPECT_EQ(s.y, 150.0);
    Steg untouched;
    EXPECT_FALSE(untouched.Get());
    EXPECT_EQ(untouched.l, -1.0);
    EXPECT_EQ(untouched.name.Str(), L"script");
    EXPECT_FALSE(GetDel());
}

TEST_F(PPListTest, StartModeStoresTheOutlineOfEachWebKind)
{
    // A QS runs its length along y; an LS along x; a negative length turns
    // the direction round.
    EXPECT_FALSE(SteginPPList(1, 5, 30, 10, 120, 60, 35, 1, L"Q", 7));
    // Length 30 runs along y from 35 to 65, width 10 along x from 60 to 70; the last argument, 7,
    // becomes the z of each point.
    EXPECT_TRUE(OutlineIs(g_lRefOutline,
                          {P(60, 35, 7), P(70, 35, 7), P(70, 65, 7), P(60, 65, 7), P(60, 35, 7)}));
    EXPECT_NEAR(double(g_dRefAngle), M_PI / 2, 1e-12);
    EXPECT_TRUE(Near(g_posRefOrigin, P(60, 35, 7)));
    EXPECT_FALSE(SteginPPList(1, 4, 30, 10, 120, 60, 35, 1, L"L", 0));
    EXPECT_TRUE(OutlineIs(g_lRefOutline, {P(60, 35), P(90, 35), P(90, 45), P(60, 45), P(60, 35)}));
    EXPECT_EQ(double(g_dRefAngle), 0.0);
    EXPECT_FALSE(SteginPPList(1, 4, -30, 10, 120, 60, 35, 1, L"L", 0));
    EXPECT_NEAR(double(g_dRefAngle), M_PI, 1e-12);
    // A six-corner beam takes its sixth corner before the fifth.
    EXPECT_FALSE(
        BT6inPPList(1, 8, 0, 0, 0, 0, 0, 50, 0, 100, 0, 100, 10, 50, 10, 0, 10, 1, L"B", 0));
    // The arguments end with (50, 10), (0, 10), but the list holds (0, 10) first.
    EXPECT_TRUE(OutlineIs(
        g_lRefOutline, {P(0, 0), P(50, 0), P(100, 0), P(100, 10), P(0, 10), P(50, 10), P(0, 0)}));
}

TEST_F(PPListTest, CoveredPartIsReportedOnceAndLeavesNoPiece)
{
    ReferenceBeam();
    // The web spans x 50 to 150 and y 110 to 130, wholly within the beam. Nothing remains to
    // build, so the call returns false and only the flag tells of the covered part.
    EXPECT_FALSE(SteginPPList(0, 4, 100, 20, 160, 50, 110, 1, L"in", 0));
    EXPECT_TRUE(g_lPiece1Outline.IsEmpty());
    EXPECT_TRUE(g_lPiece2Outline.IsEmpty());
    // Reading the flag clears it, so the second call gives false.
    EXPECT_TRUE(GetDel());
    EXPECT_FALSE(GetDel());
}

TEST_F(PPListTest, IdenticalOutlinesBuildNothing)
{
    Outline a({P(0, 0), P(10, 0), P(10, 10), P(0, 10), P(0, 0)});
    // Equal once rounded, and a is not inside b.
    Outline b({P(0.3, 0.3), P(10.4, 0.3), P(10.4, 10.4), P(0.3, 10.4), P(0.3, 0.3)});
    CObList p1, p2, pocket;
    int side = 0, t1 = 0, t2 = 0;
    g_bCovered = 0;
    // Called directly, without the global reference. Matching outlines give null and must not set
    // the covered flag, unlike a part lying inside the reference.
    EXPECT_EQ(CutOutline(0, &side, 4, &a.list, 4, &b.list, &t1, &p1, &t2, &p2, &pocket), nullptr);
    EXPECT_TRUE(p1.IsEmpty());
    EXPECT_TRUE(p2.IsEmpty());
    EXPECT_TRUE(pocket.IsEmpty());
    EXPECT_EQ(g_bCovered, 0);
}

TEST_F(PPListTest, StudEndInsideBeamGivesHeadPocketInBeamFrame)
{
    ReferenceBeam();
    // The stud runs from y = 120 to 320, so 120 to 150 lies in the beam. For the pocket, corner
    // (60, 120) less (0, 100) is (60, 20), which turns into (20, -60).
    ASSERT_TRUE(SteginPPList(0, 5, 200, 10, 160, 60, 120, 1, L"S", 0));
    // The stud above the beam remains; the end inside the beam becomes a
    // pocket relative to the beam's first corner, turned by its angle (pi).
    EXPECT_TRUE(g_lPiece1Outline.IsEmpty());
    // The part above the beam goes to the second list even though the first is empty.
    EXPECT_TRUE(
        OutlineIs(g_lPiece2Outline, {P(60, 150), P(70, 150), P(70, 320), P(60, 320), P(60, 150)}));
    // Relative to (0, 100) and turned by the beam's angle -pi/2: (x, y)
    // becomes (y, -x).
    EXPECT_TRUE(
        OutlineIs(g_lPocketOutline, {P(20, -60), P(20, -70), P(50, -70), P(50, -60), P(20, -60)}));
    int first = 0;
    double owner = -1, count = 0, height = 0, constant = 0, z1 = -1, z2 = -1;
    double* points = nullptr;
    ASSERT_TRUE(GetPAFValues(&first, &owner, &count, &height, &constant, &z1, &z2, &points));
    // The caller owns the returned array and must free it with delete[].
    std::unique_ptr<double[]> hold(points);
    // Counts doubles, not points: five closed-outline points with x and y each.
    EXPECT_EQ(count, 10.0);
    EXPECT_EQ(owner, 0.0);
    EXPECT_EQ(constant, 300.0);
    EXPECT_EQ(z1, 0.0);
    EXPECT_EQ(z2, 0.0);
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(points[k], std::round(points[k]));
    EXPECT_FALSE(GetPAFValues(&first, &owner, &count, &height, &constant, &z1, &z2, &points));
}

TEST_F(PPListTest, ToPartCoordinatesMovesThenTurns)
{
    Outline o({P(11, 22, 3), P(10, 25, 5)});
    CPosition origin = P(10, 20, 1);
    // (11, 22, 3) less (10, 20, 1) gives (1, 2, 2).
    ToPartCoordinates(&o.list, &origin, 0.0);
    EXPECT_TRUE(OutlineIs(o.list, {P(1, 2, 2), P(0, 5, 4)}));
    CPosition zero;
    // A zero origin leaves only the turn: (x, y) becomes (-y, x) and z stays, so (1, 2, 2) goes to
    // (-2, 1, 2).
    ToPartCoordinates(&o.list, &zero, M_PI / 2);
    EXPECT_TRUE(OutlineIs(o.list, {P(-2, 1, 2), P(-5, 0, 4)}));
}

TEST_F(PPListTest, OutlineHasExtentNeedsBothDirections)
{
    // The flat outline is 20 wide but only 0.2 high, which is too little to count as extent.
    Outline one({P(0, 0)}), flat({P(0, 0), P(10, 0.2), P(20, 0)}),
        square({P(0, 0), P(10, 0), P(10, 3)});
    EXPECT_FALSE(OutlineHasExtent(&one.list));
    EXPECT_FALSE(OutlineHasExtent(&flat.list));
    EXPECT_TRUE(OutlineHasExtent(&square.list));
}

TEST_F(PPListTest, BeamCornersAreRoundedHalfAwayFromZero)
{
    // Fills the piece list by hand, bypassing the cut, to feed the getter exact halves. Rounding
    // halves to even would give 1000 and -2 instead of 1001 and -3.
    g_lPiece1Outline.AddTail(new CPosition(1000.4, 0, 0));
    g_lPiece1Outline.AddTail(new CPosition(1000.5, 0, 0));
    g_lPiece1Outline.AddTail(new CPosition(-2.5, 100, 0));
    g_lPiece1Outline.AddTail(new CPosition(-2.5, 0, 0));
    g_lPiece1Outline.AddTail(new CPosition(1000.4, 0, 0));
    g_nPiece1Type = 7;
    int type = 0;
    double l = 0, w = 0, h = 0, c[8] = {}, i = 0, z = 42;
    CString name;
    ASSERT_TRUE(GetBT4Values(&type, &l, &w, &h, c, &i, &name, &z));
    EXPECT_EQ(type, 7);
    EXPECT_EQ(c[0], 1000.0);
    EXPECT_EQ(c[2], 1001.0);
    EXPECT_EQ(c[4], -3.0);
    // The getter succeeds without changing z, so a caller has to set it beforehand.
    EXPECT_EQ(z, 42.0);
    EXPECT_TRUE(g_lPiece1Outline.IsEmpty());
    // A six-corner getter leaves a list of another size alone.
    g_lPiece2Outline.AddTail(new CPosition(0, 0, 0));
    g_nPiece2Type = 8;
    double c6[12] = {};
    EXPECT_FALSE(GetBT6Values(&type, &l, &w, &h, c6, &i, &name, &z));
    EXPECT_EQ(g_lPiece2Outline.GetCount(), 1);
}

TEST_F(PPListTest, ResetKeepsThePerPieceValues)
{
    ReferenceBeam();
    ASSERT_TRUE(SteginPPList(0, 5, 300, 10, 160, 60, 0, 4, L"Stiel", 0));
    ResetPPLists();
    EXPECT_TRUE(g_lRefOutline.IsEmpty());
    EXPECT_TRUE(g_lPiece1Outline.IsEmpty());
    EXPECT_EQ(double(g_dPiece1Angle), 0.0);
    EXPECT_EQ(g_nPiece1Index, 4);
    EXPECT_EQ(g_strPiece2Name.Str(), L"Stiel");
    EXPECT_EQ(double(g_dPiece2Length), 150.0);
    // The type outlives the reset while the outline does not, so a leftover type alone does not
    // make a reference.
    EXPECT_EQ(g_nRefType, 7);
    // Without a reference nothing is cut.
    EXPECT_FALSE(SteginPPList(0, 5, 300, 10, 160, 60, 0, 4, L"Stiel", 0));
}

TEST_F(PPListTest, SampleRunsAndResets)
{
    RunPPListSample();
    // Checked before TearDown runs, so the sample itself must have emptied the lists.
    EXPECT_TRUE(g_lRefOutline.IsEmpty());
    EXPECT_TRUE(g_lPiece1Outline.IsEmpty());
}
