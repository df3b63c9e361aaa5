// Outline edits of polygon millings: offset outlines, the chain restarted
// at its extreme vertex, the notch turned to its open side and the
// through-segment check.
#include "PolygonTestSupport.h"

#include "operations/polygon/CPolyCalculat.h"
#include "operations/sawcuts/CRBE.h"
#include "platform/CObList.h"

#include <vector>

namespace
{
void ExpectPoints(const std::vector<Vec3>& got, const std::vector<Vec3>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
    {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-5) << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-5) << i;
        EXPECT_EQ(got[i].z, 0) << i;
    }
}

using OutlineTest = PolygonPartsTest;
} // namespace

TEST(OffsetPolygon, RectangleAtDistanceFive)
{
    std::vector<Vec3> P = {{0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {0, 50, 0}, {0, 0, 0}}, Q;
    ASSERT_TRUE(CalcOffsetPolygon(P, Q, 5));
    ExpectPoints(Q, {{-5, -5, 0}, {105, -5, 0}, {105, 55, 0}, {-5, 55, 0}, {-5, -5, 0}});
    // An open chain gains its closing point, in the caller's chain too.
    std::vector<Vec3> open = {{0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {0, 50, 0}};
    ASSERT_TRUE(CalcOffsetPolygon(open, Q, 5));
    EXPECT_EQ(open.size(), 5u);
    EXPECT_EQ(Q.size(), 5u);
}

TEST(OffsetPolygon, RepeatedPointKeepsTheCorners)
{
    // Fault: the point repeated within 0.01 shifted the output by one, so
    // that the corner (100, 50) was lost and (100, 0) came twice in its place.
    std::vector<Vec3> P = {{0, 0, 0},    {100, 0, 0}, {100, 0.005, 0},
                           {100, 50, 0}, {0, 50, 0},  {0, 0, 0}},
                      Q;
    ASSERT_TRUE(CalcOffsetPolygon(P, Q, 5));
    ExpectPoints(Q,
                 {{-5, -5, 0}, {105, -5, 0}, {105, -5, 0}, {105, 55, 0}, {-5, 55, 0}, {-5, -5, 0}});
}

TEST(OffsetPolygon, TooFewPointsAndTheBand)
{
    std::vector<Vec3> two = {{0, 0, 0}, {100, 0, 0}, {0, 0, 0}}, Q;
    EXPECT_FALSE(CalcOffsetPolygon(two, Q, 5));
    EXPECT_TRUE(Q.empty());
    std::vector<Vec3> empty;
    EXPECT_FALSE(CalcOffsetPolygon(empty, Q, 5));
    std::vector<Vec3> three = {{0, 0, 0}, {100, 0, 0}, {0, 50, 0}, {0, 0, 0}};
    EXPECT_TRUE(CalcOffsetPolygon(three, Q, 5));
    // Band 0..300: the corner at Y 150 stays, the corners on the edges move.
    std::vector<Vec3> band = {{0, 0, 0},     {100, 0, 0}, {100, 150, 0},
                              {100, 300, 0}, {0, 300, 0}, {0, 0, 0}};
    ASSERT_TRUE(CalcBandEdgeOffsetPolygon(band, Q, 5, 0, 300));
    EXPECT_NEAR(Q[2].x, 100, 1e-9);
    EXPECT_NEAR(Q[2].y, 150, 1e-9);
    EXPECT_GT(std::fabs(Q[1].x - 100) + std::fabs(Q[1].y), 1);
}

TEST_F(OutlineTest, OffsetOutlineMovesThePafVertices)
{
    CPAF* p = Read<CPAF>(L"PAF", L"2;", m_pBT4);
    AddVertices(*p, {L"PP 0,0,-10,0;", L"PP 100,0,-10,0;", L"PP 100,50,-10,0;", L"PP 0,50,-10,0;",
                     L"PP 0,0,-10,0;"});
    p->OffsetOutline(5, false);
    EXPECT_NEAR(double(VertexAt(*p, 2)->GetPM1()), 105, 1e-5);
    EXPECT_NEAR(double(VertexAt(*p, 2)->GetPM2()), 55, 1e-5);
    // The band variant asks for MPR side 4; without it nothing moves.
    p->OffsetOutline(5, true);
    EXPECT_NEAR(double(VertexAt(*p, 2)->GetPM1()), 105, 1e-5);
}

TEST_F(OutlineTest, ChainRestartedAtItsSmallestX)
{
    CObList lines;
    CRBE* r = Make<CRBE>();
    r->SetBezugsebene(3);
    CPAF* p = Read<CPAF>(L"PAF", L"5;", m_pBT4);
    p->SetParentRBE(r);
    AddVertices(*p, {L"PP 50,0,-10,0;", L"PP 40,10,-10,0;", L"PP 0,20,-10,0;", L"PP 30,30,-10,0;",
                     L"PP 50,0,-10,0;"});
    std::vector<CPP*> v;
    lines.AddTail(p);
    for (int i = 0; i < 5; ++i)
        v.push_back(VertexAt(*p, i)), lines.AddTail(v.back());
    p->RestartChainAtExtremeX(&lines);
    const std::vector<CPP*> want = {v[2], v[3], v[0], v[1], v[4]};
    POSITION pos = lines.GetHeadPosition();
    EXPECT_EQ(lines.GetNext(pos), p);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(VertexAt(*p, i), want[i]) << i;
        EXPECT_EQ(lines.GetNext(pos), want[i]) << i;
    }
    EXPECT_DOUBLE_EQ(double(v[4]->GetPM1()), 0);
    EXPECT_DOUBLE_EQ(double(v[4]->GetPM2()), 20);
    // Already starting at its smallest X, or on side 2: nothing changes.
    p->RestartChainAtExtremeX(nullptr);
    EXPECT_EQ(VertexAt(*p, 0), v[2]);
    p->SetBezugsebene(2);
    r->SetBezugsebene(3);
    p->RestartChainAtExtremeX(nullptr);
    EXPECT_EQ(VertexAt(*p, 0), v[2]);
}

namespace
{
class NotchTurnTest : public PolygonPartsTest
{
protected:
    // A rectangular notch from y0 to y1 on the side, depth 10, MPR side 4.
    CPAF* Notch(int nSide, double y0, double y1)
    {
        CString side;
        side.Format(L"%i;", nSide);
        CPAF* p = Read<CPAF>(L"PAF", side.GetString(), m_pBT4);
        const double pts[5][2] = {{100, y0}, {200, y0}, {200, y1}, {100, y1}, {100, y0}};
        for (const auto& q : pts)
        {
            CString s;
            s.Format(L"PP %s,%s,-10,150;", CTools::DoubleToString(q[0]).GetString(),
                     CTools::DoubleToString(q[1]).GetString());
            AddVertices(*p, {s.GetString()});
        }
        p->SetMprSide(4);
        return p;
    }
};
} // namespace

TEST_F(NotchTurnTest, SideTable)
{
    const double H = double(m_pBT4->GetHoehe()), B = double(m_pBT4->GetBreite());
    struct Case
    {
        int s;
        bool bLow;
        int nNew;
    } cases[] = {{1, true, 2}, {1, false, 4}, {2, true, 3}, {2, false, 1},
                 {3, true, 4}, {3, false, 2}, {4, true, 1}, {4, false, 3}};
    for (const Case& k : cases)
    {
        const double top = (k.s == 1 || k.s == 3) ? H : B;
        CPAF* p = k.bLow ? Notch(k.s, -10, 20) : Notch(k.s, top - 20, top + 10);
        const CString text = p->GetText();
        int n = 0;
        SCOPED_TRACE(k.s * 10 + k.bLow);
        EXPECT_TRUE(p->TurnNotchToOpenSide(n, 0, 0));
        EXPECT_EQ(n, k.nNew);
        EXPECT_EQ(p->GetBezugsebeneSide(), k.s); // a query changes nothing
        EXPECT_EQ(p->GetText(), text);
    }
    int n = -1;
    EXPECT_FALSE(Notch(2, 10, 20)->TurnNotchToOpenSide(n, 1, 0)); // inside the face
    EXPECT_EQ(n, -1);
}

TEST_F(NotchTurnTest, AppliedTurn)
{
    const double H = double(m_pBT4->GetHoehe());
    CPAF* p = Notch(2, -10, 20);
    int n = 0;
    ASSERT_TRUE(p->TurnNotchToOpenSide(n, 1, 0));
    EXPECT_EQ(p->GetBezugsebeneSide(), 3);
    const double ys[5] = {H, H, H - 10, H - 10, H};
    for (int i = 0; i < 5; ++i)
    {
        CPP* v = VertexAt(*p, i);
        EXPECT_DOUBLE_EQ(double(v->GetPM2()), ys[i]) << i;
        EXPECT_DOUBLE_EQ(double(v->GetTiefe()), -20) << i;
        EXPECT_DOUBLE_EQ(double(v->GetPM6()), 0) << i;
    }
    EXPECT_TRUE(std::wstring(p->GetText().GetString()).ends_with(L"; \\KDef "));
}

TEST_F(NotchTurnTest, Refusals)
{
    int n = 0;
    CPAF* p = Notch(2, -10, 20);
    p->SetMprSide(9);
    EXPECT_FALSE(p->TurnNotchToOpenSide(n, 1, 0));
    CPAF* z = Notch(2, -10, 20);
    z->SetTyp(ZavTyp::kPZF);
    EXPECT_FALSE(z->TurnNotchToOpenSide(n, 1, 0));
    // Fault: a milling without a part was read through a null part; it is
    // refused, and so are its through-segment check, its conversion into saw
    // cuts and its turns about the part's corner.
    CPAF* q = Make<CPAF>();
    AddVertices(*q, {L"PP 100,-10,-10,150;", L"PP 200,-10,-10,150;", L"PP 200,20,-10,150;",
                     L"PP 100,20,-10,150;", L"PP 100,-10,-10,150;"});
    q->SetMprSide(4);
    EXPECT_FALSE(q->TurnNotchToOpenSide(n, 1, 0));
    CReal reach(-1);
    EXPECT_EQ(q->CheckThroughSegments(CReal(0), 0, nullptr, CReal(0), &reach), 0);
    EXPECT_FALSE(q->ConvertToSawCuts(nullptr));
    const double x = double(VertexAt(*q, 1)->GetPM1());
    EXPECT_FALSE(q->RotateVertices(CReal(90)));
    EXPECT_FALSE(q->RotateStartEnd(CReal(90)));
    EXPECT_DOUBLE_EQ(double(VertexAt(*q, 1)->GetPM1()), x);
}

namespace
{
class ThroughTest : public PolygonPartsTest
{
protected:
    // Two segments across the BT4's height on side 1, 60 apart in x.
    template <class T>
    T* Chain(const wchar_t* pszKeyword)
    {
        const double H = double(m_pBT4->GetHoehe());
        T* p = Read<T>(pszKeyword, L"1;", m_pBT4);
        const double pts[4][2] = {{100, -10}, {100, H + 10}, {160, H + 10}, {160, -10}};
        for (const auto& q : pts)
        {
            CString s;
            s.Format(L"PP %s,%s,-10,0,0,10;", CTools::DoubleToString(q[0]).GetString(),
                     CTools::DoubleToString(q[1]).GetString());
            AddVertices(*p, {s.GetString()});
        }
        return p;
    }
};
} // namespace

TEST_F(ThroughTest, MillingWidthFromTwoThroughSegments)
{
    struct Case
    {
        double before, after;
    } cases[] = {{80, 60.001}, {50, 50}, {247, 247}};
    for (const Case& k : cases)
    {
        CPAF* p = Chain<CPAF>(L"PAF");
        p->SetAuxValue(CReal(k.before));
        bool bMiddle = false;
        CReal reach;
        EXPECT_EQ(p->CheckThroughSegments(CReal(0), 4, &bMiddle, CReal(50), &reach), 1);
        EXPECT_TRUE(p->GetContourFlag());
        EXPECT_NEAR(double(p->GetAuxValue()), k.after, 1e-6);
        EXPECT_DOUBLE_EQ(double(reach), 160); // M1 160, M2 = L - 100
        EXPECT_TRUE(bMiddle);
    }
    CPAF* p = Chain<CPAF>(L"PAF");
    EXPECT_EQ(p->CheckThroughSegments(CReal(300), 0, nullptr, CReal(0), nullptr), 0);
    EXPECT_FALSE(p->GetContourFlag());
    p->SetSawCutFlag(true);
    EXPECT_EQ(p->CheckThroughSegments(CReal(300), 0, nullptr, CReal(0), nullptr), 1);
}

namespace
{
class ReferenceTest : public PolygonPartsTest
{
protected:
    // The first vertex line of the PZF behind a reference saw cut after the
    // cut is turned for the machine.
    std::wstring TurnedFollower()
    {
        CZavFile file;
        EXPECT_TRUE(Load(file, "VERSION 3.2;\r\n"
                               "BT4      1000,100,60,0,0,0,100,1000,100,1000,0,7,Balken,0;\r\n"
                               "RBE      300,20,50,90,90,2,0;\r\n"
                               "PZF      5;\r\n"
                               "PP       10,20,-5,0;\r\n"
                               "PP       30,40,-5,0;\r\n"));
        CRBE* pRef = nullptr;
        CPAF* pMilling = nullptr;
        for (POSITION pos = file.GetObjectList()->GetHeadPosition(); pos;)
        {
            auto* p = static_cast<C3DObject*>(file.GetObjectList()->GetNext(pos));
            if (p->GetTyp() == ZavTyp::kRBE)
                pRef = static_cast<CRBE*>(p);
            if (p->GetTyp() == ZavTyp::kPZF)
                pMilling = static_cast<CPAF*>(p);
        }
        std::wstring s;
        if (pRef && pMilling && pMilling->GetParentRBE() == pRef)
        {
            pRef->TransformForMachine();
            s = pMilling->FirstVertex()->GetText().GetString();
        }
        file.DeleteContents(false);
        return s;
    }
};
} // namespace

TEST_F(ReferenceTest, ReferenceSawCutPreparesItsPzf)
{
    // The reference saw cut reaches the milling that follows it through the
    // contour preparation it is given when the records are registered.
    const std::wstring prepared = TurnedFollower();
    const CRBE::PrepareContourFn pfn = CRBE::GetContourPreparation();
    ASSERT_EQ(pfn, &CPAF::PrepareContourForReference);
    CRBE::SetContourPreparation(nullptr);
    const std::wstring carried = TurnedFollower();
    CRBE::SetContourPreparation(pfn);
    ASSERT_FALSE(prepared.empty());
    EXPECT_NE(prepared, carried);
}
