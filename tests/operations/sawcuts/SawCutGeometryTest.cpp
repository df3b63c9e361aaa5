// The geometry of saw cuts: cell point order and turn direction, the
// reference-face check, the beta case and side code, the intersection with
// beams and webs with its retries and fallbacks, the point grid through the
// geometry kernel, and the machine-side placement.
#include "SawCutTestSupport.h"

#include "core/ZavTyp.h"
#include "model/CBearbeitung.h"
#include "model/CPP.h"
#include "parts/beams/CBT4.h"
#include "parts/beams/CBT6.h"
#include "parts/webs/CSteg.h"

#include <algorithm>
#include <cmath>

namespace
{
// A bare coordinate triple, so that input corners and wanted corners can be written as brace lists
// of four.
struct P3
{
    double x, y, z;
};

// The arrays count from 0 but the corners of a cell sit in slots 1 to 4, so pts[0] lands in slot 1
// and pts[3] in slot 4. Slots 0 and 5 are left untouched, which the ring-order test relies on.
void Fill(CSG::PointGrid& g, const P3 (&pts)[4])
{
    for (int k = 0; k < 4; ++k)
        g[1][1][k + 1].Set(pts[k].x, pts[k].y, pts[k].z);
}

// The comparison goes slot by slot, so the right four corners in the wrong order still fail. The
// printed k counts from 0, one less than the slot.
void ExpectCell(CSG::PointGrid& g, const P3 (&want)[4])
{
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_NEAR(g[1][1][k + 1].GetX().GetValue(), want[k].x, 1e-9) << k;
        EXPECT_NEAR(g[1][1][k + 1].GetY().GetValue(), want[k].y, 1e-9) << k;
        EXPECT_NEAR(g[1][1][k + 1].GetZ().GetValue(), want[k].z, 1e-9) << k;
    }
}
} // namespace

using SawGeometryTest = SawCutFileTest;

// Each corner carries its own x (1, 3, 5, 7), which shows that whole points are moved and that
// coordinates are not mixed between corners. For side 2 the ring starts at high y and high z, then
// goes to low y at the top, low y at the bottom and high y at the bottom.
TEST_F(SawGeometryTest, CellPointsGoIntoRingOrder)
{
    CSG cut(&m_file);
    CSG::PointGrid g;
    cut.SetBezugsebene(2);
    const P3 want2[4] = {{7, 100, 50}, {1, 0, 50}, {3, 0, 0}, {5, 100, 0}};
    // Three input orders must end in the same ring. The last one is already in ring order, so
    // sorting a sorted cell has to leave it alone.
    const P3 orders[][4] = {{{1, 0, 50}, {3, 0, 0}, {5, 100, 0}, {7, 100, 50}},
                            {{5, 100, 0}, {7, 100, 50}, {3, 0, 0}, {1, 0, 50}},
                            {{7, 100, 50}, {1, 0, 50}, {3, 0, 0}, {5, 100, 0}}};
    for (const auto& o : orders)
    {
        Fill(g, o);
        cut.OrderCellPoints(g, 1, 1);
        ExpectCell(g, want2);
    }
    // The slots on either side of the four corners get marker values, and sorting must neither
    // read them into the ring nor overwrite them.
    g[1][1][0].Set(9, 9, 9);
    g[1][1][5].Set(8, 8, 8);
    cut.OrderCellPoints(g, 1, 1);
    ExpectCell(g, want2);
    EXPECT_DOUBLE_EQ(g[1][1][0].GetX().GetValue(), 9);
    EXPECT_DOUBLE_EQ(g[1][1][5].GetX().GetValue(), 8);
    // On the end faces y is the same for the whole cell, so the order has to come from x and z.
    // Side 5 starts at low x and high z and goes down first; side 6 runs the same way but starts
    // at high x, as its mirror image.
    const P3 end[4] = {{10, 0, 0}, {0, 0, 40}, {0, 0, 0}, {10, 0, 40}};
    cut.SetBezugsebene(5);
    Fill(g, end);
    cut.OrderCellPoints(g, 1, 1);
    ExpectCell(g, {{0, 0, 40}, {0, 0, 0}, {10, 0, 0}, {10, 0, 40}});
    cut.SetBezugsebene(6);
    Fill(g, end);
    cut.OrderCellPoints(g, 1, 1);
    ExpectCell(g, {{10, 0, 40}, {10, 0, 0}, {0, 0, 0}, {0, 0, 40}});
}

// The result is the sign of the turn at the second point: 1 for left, -1 for right, 0 for
// straight. The last case has a cross product of 0.0004, which is small enough to count as
// straight.
TEST(SawCutTurn, DirectionOfThreePoints)
{
    EXPECT_EQ(CSG::CalcTurnDirection({0, 0}, {1, 0}, {1, 1}), 1);
    EXPECT_EQ(CSG::CalcTurnDirection({0, 0}, {1, 0}, {1, -1}), -1);
    EXPECT_EQ(CSG::CalcTurnDirection({0, 0}, {1, 0}, {2, 0}), 0);
    EXPECT_EQ(CSG::CalcTurnDirection({0, 0}, {1, 0}, {1, 0.0004}), 0);
}

// bOff is the wanted return value and bMarked says whether the validity code must change. They are
// separate because a beam reports a point off its face without being marked.
struct FaceCase
{
    const char* part;
    int side;
    double x, y, z;
    bool bOff;
    bool bMarked;
};

TEST_F(SawGeometryTest, ReferencePointMustLieOnItsFace)
{
    const std::string web = "LS       2000,100,200,0,0,4,W1;\r\n";
    const std::string beam = "BT4      2000,100,200,0,100,0,0,2000,0,2000,100,1,B1,0;\r\n";
    // The web is 2000 long and 100 wide. On side 1 a y of 99.5 passes and so does 99.4996, a hair
    // beyond the 0.5 tolerance, while 99.4 is off. A y of 120, outside the web, is accepted, so
    // just the distance inwards counts here. Sides 0 and 7 are not checked at all.
    const FaceCase cases[] = {
        {"w", 1, 10, 99.5, 0, false, false},  {"w", 1, 10, 99.4996, 0, false, false},
        {"w", 1, 10, 99.4, 0, true, true},    {"w", 1, 10, 120, 0, false, false},
        {"w", 3, 10, 0.5, 0, false, false},   {"w", 3, 10, 0.6, 0, true, true},
        {"b", 5, 10, 0, 0, true, false},      {"w", 5, 10, 0, 0, true, true},
        {"w", 6, 1999.5, 0, 0, false, false}, {"w", 6, 1990, 0, 0, true, true},
        {"w", 0, 10, 50, 50, false, false},   {"w", 7, 10, 50, 50, false, false}};
    ASSERT_TRUE(Load(Element(web + beam)));
    for (const FaceCase& c : cases)
    {
        CSG cut(&m_file);
        // The cast gives both branches of the conditional a common type; without it the pointers
        // to two different part classes would not compile together.
        cut.SetParentBauteil(c.part[0] == 'w' ? static_cast<C3DObject*>(First<CSteg>())
                                              : First<CBT4>());
        cut.SetXYZ(c.x, c.y, c.z);
        cut.SetBezugsebene(c.side);
        // Starting from 3 tells the outcomes apart: a marked cut must read 7, and an unmarked one
        // must keep its 3 instead of being reset to 0.
        cut.SetUngueltig(3);
        EXPECT_EQ(cut.CheckReferenceFace() != FALSE, c.bOff) << c.side << " " << c.y;
        EXPECT_EQ(cut.GetUngueltig(), c.bMarked ? 7 : 3) << c.side << " " << c.y;
        // The cut lives on the stack while its part lives on in the fixture's file, so the tie is
        // undone before the cut goes out of scope.
        cut.DetachFromParent();
    }
    // With no part there is no face to measure against, and the check answers FALSE.
    CSG loose(&m_file);
    loose.SetBezugsebene(1);
    EXPECT_FALSE(loose.CheckReferenceFace());
}

// Width b and height h belong to the case because on side 2 they decide whether a tilted cut is
// possible.
struct BetaCase
{
    double beta;
    int e;
    double b, h;
    int want;
};

// A beta that is a multiple of 180, within a small tolerance, returns the side as given, even 12.
// Otherwise the sign of the folded beta counts: side 1 needs a negative one and side 3 a positive
// one. So 120 folds to -60 and gives 1 on side 1, but 270 folds to 90 and gives -99. Side 2 gives
// 1 for 200 by 100 and -99 when the width is not greater than the height.
TEST_F(SawGeometryTest, BetaCaseAndSideCode)
{
    const BetaCase cases[] = {
        {0, 12, 200, 100, 12},  {180, 0, 200, 100, 0},      {-360, 3, 200, 100, 3},
        {540, 2, 200, 100, 2},  {360.0004, 4, 200, 100, 4}, {30, 0, 200, 100, 0},
        {30, 11, 200, 100, 11}, {30, 2, 200, 100, 1},       {30, 2, 100, 200, -99},
        {30, 2, 100, 100, -99}, {-30, 1, 200, 100, 1},      {30, 1, 200, 100, -99},
        {30, 3, 200, 100, 1},   {-30, 3, 200, 100, -99},    {30, 4, 200, 100, -99},
        {120, 1, 200, 100, 1},  {270, 1, 200, 100, -99},    {-270, 1, 200, 100, 1},
        {-100, 3, 200, 100, 1}, {725, 3, 200, 100, 1}};
    for (const BetaCase& c : cases)
    {
        CSG cut(&m_file);
        cut.SetPropertyValue(9, 0);
        cut.SetBreite(c.b);
        cut.SetHoehe(c.h);
        cut.SetBezugsebene(c.e);
        // The case folds the beta it is given; the setter's fold is the same.
        cut.SetBeta(c.beta);
        EXPECT_EQ(cut.GetBetaCase(), c.want) << c.beta << " " << c.e;
    }
    struct Side
    {
        int e;
        double beta;
        int want;
    };
    // With beta 0 the side is reduced to an end face: 5, 7, 15 and 25 give 5, while 6, 8 and 16
    // give 6, and the rest give -99. With a real beta the side comes back unchanged, so 7 stays 7.
    // A beta of 0.0004 still counts as 0.
    const Side sides[] = {{3, 0, -99},  {5, 0, 5},    {7, 0, 5},    {15, 0, 5},   {25, 0, 5},
                          {6, 0, 6},    {8, 0, 6},    {16, 0, 6},   {0, 0, -99},  {9, 0, -99},
                          {10, 0, -99}, {19, 0, -99}, {-5, 0, -99}, {-6, 0, -99}, {6, 0.0004, 6},
                          {7, 30, 7},   {6, 30, 6},   {0, 30, 0}};
    for (const Side& s : sides)
    {
        CSG cut(&m_file);
        cut.SetBezugsebene(s.e);
        cut.SetBeta(s.beta);
        EXPECT_EQ(cut.ValidateCut(), s.want) << s.e << " " << s.beta;
        // A second call must give the same answer, so validating may not change anything that the
        // next validation depends on.
        EXPECT_EQ(cut.ValidateCut(), s.want);
    }
    // Being switched off outranks the angles: a tilted end-face cut would otherwise keep its side
    // code.
    CSG off(&m_file);
    off.SetBezugsebene(5);
    off.SetBeta(30);
    off.SetDeactivated(true, false);
    EXPECT_EQ(off.ValidateCut(), -99);
}

TEST_F(SawGeometryTest, GridExtentIgnoresMarkersAndKeepsTheFirstOfEqualX)
{
    CSG cut(&m_file);
    cut.SetXYZ(77, 0, 0);
    // With no points in the grid the extent falls back to the cut's own x.
    EXPECT_DOUBLE_EQ(D(cut.CalcMaxX(1)), 77);
    // If marker points took part, their coordinate would replace the fallback; a grid holding
    // nothing else must still answer 77.
    for (int k = 1; k <= 4; ++k)
        cut.Grid()[2][k].Set(CSG::kMissingPoint, 0, 0);
    EXPECT_DOUBLE_EQ(D(cut.CalcMinX(1)), 77);
    // Values that differ by less than the tolerance count as equal and the first one stays. So 100
    // does not replace 100.0003 as the minimum, and 250.0004 does not replace 250 as the maximum.
    const double xs[4] = {100.0003, 100, 250, 250.0004};
    for (int k = 1; k <= 4; ++k)
        cut.Grid()[1][k].Set(xs[k - 1], 0, 0);
    EXPECT_DOUBLE_EQ(D(cut.CalcMaxX(1)), 250);
    EXPECT_DOUBLE_EQ(D(cut.CalcMinX(1)), 100.0003);
    // Resetting with 12 leaves these points in place, whereas resetting with 0 clears them and
    // brings back the fallback to 77.
    cut.ResetPointGrid(12, nullptr);
    EXPECT_DOUBLE_EQ(D(cut.CalcMaxX(1)), 250);
    cut.ResetPointGrid(0, nullptr);
    EXPECT_DOUBLE_EQ(D(cut.CalcMaxX(1)), 77);
}

TEST_F(SawGeometryTest, OutlineStartsAtTheTopPoint)
{
    CSG cut(&m_file);
    cut.SetBezugsebene(2);
    std::vector<Vec3> two = {{0, 0, 0}, {0, 5, 10}};
    cut.CalcPointVectors(two);
    EXPECT_DOUBLE_EQ(two[0].z, 10);
    EXPECT_DOUBLE_EQ(two[1].z, 0);
    // Two points share the greatest z of 50, and the one with the greater y, 20, becomes the
    // start. That is the corner at which the ring order of side 2 begins too.
    std::vector<Vec3> four = {{0, 0, 0}, {0, 10, 50}, {0, 20, 50}, {0, 20, 0}};
    cut.CalcPointVectors(four);
    EXPECT_DOUBLE_EQ(four[0].y, 20);
    EXPECT_DOUBLE_EQ(four[0].z, 50);
}

// A square cut through a beam from its upper face: the blade faces meet
// the beam in full cross-sections.
TEST_F(SawGeometryTest, SquareCutOnBeamsAndWebsGetsItsOutlinesFromTheKernel)
{
    // Four-sided beam, web and six-sided beam run through the same checks, because the outlines
    // must not depend on the kind of part.
    for (const char* part : {kBeam4, kWeb, kBeam6})
    {
        CZavFile file;
        // The fields after the keyword are x, y, z, alpha, gamma, depth, side, index, beta and s.
        // Here the cut starts at x 500 on side 2 and goes 200 deep, straight down from z 200.
        ASSERT_TRUE(
            Load(file, Element(std::string(part) + "SG       500,0,200,90,90,200,2,1,0,0;\r\n")));
        CSG* p = nullptr;
        for (POSITION pos = file.GetObjectList()->GetHeadPosition(); pos && !p;)
            p = dynamic_cast<CSG*>(static_cast<C3DObject*>(file.GetObjectList()->GetNext(pos)));
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->IsGeometryValid()) << part;
        EXPECT_EQ(p->GetPointCountA(), 4) << part;
        EXPECT_EQ(p->GetPointCountB(), 4) << part;
        // With argument 1 the range spans both blade faces: the first lies at 500 and the second
        // one blade width of 6 further on.
        EXPECT_NEAR(D(p->CalcMinX(1)), 500, 1e-3) << part;
        EXPECT_NEAR(D(p->CalcMaxX(1)), 506, 1e-3) << part;
        // Repeated updates leave the cut where it is.
        const CString strText = p->GetText();
        // An update that moved the point or added the kerf again would drift a little each time,
        // so three rounds make a small error visible. The text must survive as well, since it is
        // what gets saved.
        for (int i = 0; i < 3; ++i)
            p->UpdateFromParent();
        EXPECT_NEAR(D(p->CalcMinX(1)), 500, 1e-3) << part;
        EXPECT_NEAR(D(p->CalcMaxX(1)), 506, 1e-3) << part;
        EXPECT_DOUBLE_EQ(D(p->GetDX()), 500);
        EXPECT_EQ(p->GetBezugsebene(), 2);
        EXPECT_EQ(p->GetText(), strText);
        file.DeleteContents(false);
    }
}

TEST_F(SawGeometryTest, IntersectionFindsTheDepthLineOfATiltedCut)
{
    ASSERT_TRUE(Load(Element(std::string(kBeam4) + "SG       500,0,200,90,45,20,2,1,0,0;\r\n")));
    CSG* p = First<CSG>();
    ASSERT_NE(p, nullptr);
    // Calling the intersection directly checks the grid it leaves behind, before any later step
    // can adjust it.
    p->IntersectWithPart(0, p->GetParentBauteil());
    // Not separating: 0.2 deeper; T = 20.2 / sin 45, h = t = 20.2.
    std::vector<double> xs, zs;
    for (int k = 1; k <= 4; ++k)
    {
        xs.push_back(D(p->GridPoint(1, k).GetX()));
        zs.push_back(D(p->GridPoint(1, k).GetZ()));
    }
    // Sorting makes the check independent of corner order. The blade line is 28.57 long at 45
    // degrees, so it covers 20.2 in both directions: x from 500 to 520.2 and z from 200 down to
    // 179.8.
    std::sort(xs.begin(), xs.end());
    std::sort(zs.begin(), zs.end());
    EXPECT_NEAR(xs[0], 500, 0.01);
    EXPECT_NEAR(xs[3], 520.2, 0.01);
    EXPECT_NEAR(zs[0], 179.8, 0.01);
    EXPECT_NEAR(zs[3], 200, 0.01);
}

TEST_F(SawGeometryTest, CutsBeyondTheEndAreFoundWithALongerBeam)
{
    // The beam ends at 400. Cuts at 450 and 500 miss it and are found by trying again with a
    // longer beam, while 5000 stays out of reach and has to use the fallback.
    const std::string beam = "BT4      400,80,200,0,80,0,0,400,0,400,80,1,B1,0;\r\n";
    struct Case
    {
        double x;
        bool bFound;
    };
    for (const Case& c : {Case{450, true}, Case{500, true}, Case{5000, false}})
    {
        CZavFile file;
        // The cast to int keeps the decimals of std::to_string out of the record, which would
        // otherwise read 450.000000.
        const std::string line =
            "SG       " + std::to_string(int(c.x)) + ",0,200,90,90,20,2,1,0,0;\r\n";
        ASSERT_TRUE(Load(file, Element(beam + line)));
        CSG* p = nullptr;
        for (POSITION pos = file.GetObjectList()->GetHeadPosition(); pos && !p;)
            p = dynamic_cast<CSG*>(static_cast<C3DObject*>(file.GetObjectList()->GetNext(pos)));
        ASSERT_NE(p, nullptr);
        p->IntersectWithPart(0, p->GetParentBauteil());
        // Found or not, both faces must end up with usable points: face 1 at the cut's x and face
        // 2 one blade width of 6 behind it.
        for (int f = 1; f <= 2; ++f)
            for (int k = 1; k <= 4; ++k)
            {
                const CPosition& q = p->GridPoint(f, k);
                EXPECT_LT(std::fabs(D(q.GetX())), 1e6) << c.x << " face " << f;
                EXPECT_NEAR(D(q.GetX()), c.x + (f == 2 ? 6 : 0), 0.01) << c.x;
            }
        if (!c.bFound)
        {
            // The full cross-section of the part at x.
            std::vector<std::pair<double, double>> yz;
            for (int k = 1; k <= 4; ++k)
                yz.emplace_back(D(p->GridPoint(1, k).GetY()), D(p->GridPoint(1, k).GetZ()));
            // The fallback ignores the depth of 20 and takes the whole 80 by 200 section. Corners
            // 1 and 3 are diagonal opposites, so checking these two fixes the size as well as the
            // start of the ring.
            EXPECT_EQ(yz[0], std::make_pair(80.0, 200.0));
            EXPECT_EQ(yz[2], std::make_pair(0.0, 0.0));
        }
        file.DeleteContents(false);
    }
}

// Fault mended: a tilt whose sine is 0 divided by zero.
TEST_F(SawGeometryTest, FlatTiltIsInvalidNotADivisionByZero)
{
    ASSERT_TRUE(Load(Element(std::string(kBeam4) + "SG       500,0,200,90,0,20,2,1,0,0;\r\n")));
    CSG* p = First<CSG>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetUngueltig(), 7);
    // Dividing by the sine of 0 would leave infinite or undefined coordinates here, which later
    // extents would pick up.
    for (int k = 1; k <= 4; ++k)
        EXPECT_TRUE(std::isfinite(D(p->GridPoint(1, k).GetX())));
}

TEST_F(SawGeometryTest, CopiedCutKeepsGridAndCountsButNotTheOutlineLists)
{
    ASSERT_TRUE(Load(Element(std::string(kBeam4) + "SG       500,0,200,90,90,200,2,1,0,0;\r\n")));
    CSG* p = First<CSG>();
    // After copying, the counts no longer match the sizes of the outline lists: the count says 4
    // while the list is empty. Code that walks the lists of a copy must therefore go by their own
    // size.
    CSG copy(*p);
    EXPECT_TRUE(copy.IsGeometryValid());
    EXPECT_EQ(copy.GetPointCountA(), 4);
    EXPECT_TRUE(copy.GetFaceA().empty());
    EXPECT_TRUE(copy.GetFaceB().empty());
    EXPECT_DOUBLE_EQ(D(copy.GridPoint(1, 1).GetX()), D(p->GridPoint(1, 1).GetX()));
    EXPECT_FLOAT_EQ(copy.GetOutlinePoint(3)[0], p->GetOutlinePoint(3)[0]);
}

TEST_F(SawGeometryTest, ProcessingUpdateReportsTheCutsRange)
{
    ASSERT_TRUE(Load(Element(std::string(kBeam4) + "SG       500,0,200,90,90,200,2,1,0,0;\r\n")));
    CSG* p = First<CSG>();
    m_file.UpdateProcessing(p);
    // The two extra values carry the smallest and largest x of the cut, 500 and 506, to whoever
    // handles the processing.
    EXPECT_NEAR(D(p->GetExtra1()), 500, 1e-3);
    EXPECT_NEAR(D(p->GetExtra2()), 506, 1e-3);
    EXPECT_EQ(p->GetUngueltig(), 0);
}

// ---- placement ------------------------------------------------------------------

namespace
{
// A stand-in for the PZF milling that follows a reference: its vertices.
class FollowerMilling : public CBearbeitung
{
public:
    explicit FollowerMilling(CZavFile* f) : CBearbeitung(f, ZavTyp::kPZF) {}
    ~FollowerMilling() override
    {
        // The list holds untyped pointers and owns them, so nothing but CPP objects made with new
        // may be added to it.
        while (!m_vertices.IsEmpty())
            delete static_cast<CPP*>(m_vertices.RemoveHead());
    }
    // Left empty so that the milling has no geometry or text of its own to rebuild while the
    // reference is being placed.
    void Recalculate() override {}
    CPtrList* GetVertexList() override { return &m_vertices; }
    CPtrList m_vertices;
};

// The hook is a plain function pointer and can carry no state, so the count lives outside the
// class. A test has to set it to 0 before counting.
int s_nPrepared = 0;
void CountPreparation(C3DObject*) { ++s_nPrepared; }
} // namespace

TEST_F(SawGeometryTest, ReferenceOnATurnedPartIsPlacedOncePerTurn)
{
    // The two beams have width and height exchanged, 120 by 80 against 80 by 120, so moving the
    // reference from one to the other means a quarter turn.
    const std::string wide = "BT4      1000,120,80,0,120,0,0,1000,0,1000,120,1,A,0;\r\n";
    const std::string high = "BT4      1000,80,120,0,80,0,0,1000,0,1000,80,2,B,0;\r\n";
    ASSERT_TRUE(Load(Element(wide + "RBE      300,20,50,90,90,2,0;\r\n" + high)));
    CRBE* p = First<CRBE>();
    ASSERT_NE(p, nullptr);
    auto* pFollower = new FollowerMilling(&m_file);
    // The follower is the first object behind the reference.
    m_file.GetObjectList()->InsertAfter(m_file.GetObjectList()->Find(p), pFollower);
    pFollower->SetParentRBE(p);
    pFollower->SetBezugsebene(2);
    CPP* pVertex = new CPP(nullptr, ZavTyp::kPP);
    pVertex->SetPM1(11);
    pVertex->SetPM2(22);
    pFollower->m_vertices.AddTail(pVertex);
    s_nPrepared = 0;
    const CRBE::PrepareContourFn pfnBefore = CRBE::GetContourPreparation();
    CRBE::SetContourPreparation(&CountPreparation);
    CBT4* pHigh = ObjectsOf<CBT4>()[1];
    // Changing the part triggers the turn. Side 2 becomes 3, the old y of 20 becomes z, and the
    // new y is 80 - 50 = 30.
    p->SetParentBauteil(pHigh);
    EXPECT_EQ(p->GetBezugsebene(), 3);
    EXPECT_DOUBLE_EQ(D(p->GetDY()), 30);
    EXPECT_DOUBLE_EQ(D(p->GetDZ()), 20);
    EXPECT_DOUBLE_EQ(D(p->GetBreite()), 80);
    EXPECT_DOUBLE_EQ(D(p->GetHoehe()), 120);
    // The values from before the turn are kept beside the new ones.
    EXPECT_DOUBLE_EQ(D(p->GetOrigDY()), 20);
    EXPECT_EQ(p->GetOrigSide(), 2);
    EXPECT_EQ(s_nPrepared, 1);
    // Fault mended: a follower on a long face got unset values stored.
    EXPECT_DOUBLE_EQ(D(pVertex->GetPM1()), 11);
    EXPECT_DOUBLE_EQ(D(pVertex->GetPM2()), 22);
    // The part is still turned, but the reference has already followed it, so another update may
    // not turn it a second time.
    p->UpdateFromParent();
    EXPECT_EQ(p->GetBezugsebene(), 3);
    // Fault mended: an edited width turned the reference on every update.
    pHigh->SetBreite(100);
    // At 100 by 120 the sides are no longer a plain exchange of 120 by 80. The first update may
    // settle on some side; what matters is that the next two keep it.
    p->UpdateFromParent();
    const int nSide = p->GetBezugsebene();
    p->UpdateFromParent();
    p->UpdateFromParent();
    EXPECT_EQ(p->GetBezugsebene(), nSide);
    // The hook is shared by all references, so later tests would keep counting if it were not put
    // back. Checks after it was set are EXPECTs, because a failing ASSERT would leave the test
    // before this line.
    CRBE::SetContourPreparation(pfnBefore);
}

TEST_F(SawGeometryTest, PlacementTurnsEndFaceAnglesAndSides)
{
    ASSERT_TRUE(Load(Element(kBeam4)));
    struct Case
    {
        int side;
        double rot;
        int wantSide;
        double wantRot;
    };
    // End faces keep their side and gain 90 degrees, so 300 becomes 390 and then 30, and 270
    // becomes 0. Long faces keep the angle and move to the next side: 4 wraps round to 1, and 12
    // comes out as 3.
    for (const Case& c : {Case{5, 300, 5, 30}, Case{5, 270, 5, 0}, Case{4, 90, 1, 90},
                          Case{12, 90, 3, 90}, Case{7, 90, 7, 180}})
    {
        CRBE r(&m_file);
        r.SetBreite(120);
        r.SetHoehe(80);
        r.SetXYZ(0, 20, 50);
        r.SetDrehwinkel(c.rot);
        r.SetNeigungswinkel(90, 0);
        r.SetBezugsebene(c.side);
        r.TransformForMachine();
        EXPECT_EQ(r.GetBezugsebene(), c.wantSide) << c.side;
        EXPECT_NEAR(D(r.GetDrehwinkel()), c.wantRot, 1e-4) << c.side;
        // Side 7 keeps its number, so the turn has to show in the point, whose y and z change
        // places.
        if (c.side == 7)
        {
            EXPECT_DOUBLE_EQ(D(r.GetDY()), 50);
            EXPECT_DOUBLE_EQ(D(r.GetDZ()), 20);
        }
    }
}

TEST_F(SawGeometryTest, SawCutOnAnEndFaceKeepsItsBladeWidthWhenPlaced)
{
    ASSERT_TRUE(Load(Element(kBeam4)));
    CSG cut(&m_file);
    // The blade width is a property of the tool and must come through the placement unchanged,
    // although the kerf is derived from it and from the angles.
    cut.SetWZSGBreite(4);
    cut.SetBreite(120);
    cut.SetHoehe(80);
    cut.SetDrehwinkel(0);
    cut.SetNeigungswinkel(90, 1);
    cut.SetBezugsebene(6);
    cut.TransformForMachine();
    EXPECT_DOUBLE_EQ(D(cut.GetWZSGBreite()), 4);
    // Rotation goes from 0 to 90, where the kerf along the cut equals the blade width of 4. Width
    // and height change places, so 120 becomes 80.
    EXPECT_NEAR(D(cut.GetDrehwinkel()), 90, 1e-4);
    EXPECT_NEAR(D(cut.GetSaege3DBreite()), 4, 1e-4);
    EXPECT_DOUBLE_EQ(D(cut.GetBreite()), 80);
}
