// Pocket outline recognition: axis-parallel and turned rectangles with the
// tolerance edges of their sides and corners, and slanted pockets across a
// beam face cut into strips of the tool width.
#include "PolygonTestSupport.h"

#include "operations/polygon/CCalcTascheData.h"
#include "operations/polygon/CPolyCalculat.h"
#include "platform/CObList.h"

#include <cmath>
#include <vector>

namespace
{
struct Pt
{
    double x, y;
};

class PocketTest : public PolygonPartsTest
{
protected:
    // A PAF on the BT4 whose chain runs through the points and back to the
    // first one (depth 10, index 0, angle 0, z 0).
    CPAF* Pocket(const std::vector<Pt>& pts, const wchar_t* pszSide = L"2;")
    {
        CPAF* p = Read<CPAF>(L"PAF", pszSide, m_pBT4);
        std::vector<Pt> closed = pts;
        closed.push_back(pts.front());
        for (const Pt& q : closed)
        {
            CString s;
            s.Format(L"PP %s,%s,-10,0,0,0;", CTools::DoubleToString(q.x).GetString(),
                     CTools::DoubleToString(q.y).GetString());
            AddVertices(*p, {s.GetString()});
        }
        return p;
    }
    static std::vector<Pt> Turned(std::vector<Pt> pts, double deg)
    {
        const double a = deg * M_PI / 180;
        for (Pt& q : pts)
            q = {q.x * std::cos(a) - q.y * std::sin(a) + 500,
                 q.x * std::sin(a) + q.y * std::cos(a) + 30};
        return pts;
    }
    struct Contour
    {
        int n = 0;
        CReal cx, cy, cz, l1, l2, pm3, angle;
    };
    static Contour Recognize(CPAF* p, int nSide = 0)
    {
        Contour c;
        c.n = CalcPocketContour(p->m_plPP, nSide, false, &c.cx, &c.cy, &c.cz, &c.l1, &c.l2, &c.pm3,
                                &c.angle);
        return c;
    }
};

const std::vector<Pt> kRect = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
} // namespace

TEST_F(PocketTest, AxisParallelRectangle)
{
    CReal sx, sy, third, cx, cy;
    CPAF* p = Pocket(kRect);
    EXPECT_EQ(CalcRectangleFromOutline(p->m_plPP, 0, false, &sx, &sy, &third, &cx, &cy, false, 0),
              4);
    EXPECT_DOUBLE_EQ(double(sx), 100);
    EXPECT_DOUBLE_EQ(double(sy), 50);
    EXPECT_DOUBLE_EQ(double(cx), 50);
    EXPECT_DOUBLE_EQ(double(cy), 25);
    const Contour c = Recognize(p);
    EXPECT_EQ(c.n, 4);
    EXPECT_NEAR(double(c.l1), 100, 1e-9);
    EXPECT_NEAR(double(c.l2), 50, 1e-9);
    EXPECT_NEAR(double(c.angle), 0, 1e-9);
    // A turned rectangle is no axis-parallel one.
    CPAF* q = Pocket(Turned(kRect, 30));
    EXPECT_EQ(CalcRectangleFromOutline(q->m_plPP, 0, false, &sx, &sy, &third, &cx, &cy, false, 0),
              0);
}

TEST_F(PocketTest, TurnedRectangles)
{
    struct Case
    {
        double deg;
        bool bClockwise;
        int nSide;
        double l1, l2, angle;
    } cases[] = {
        {30, false, 0, 100, 50, 30},
        {-30, false, 0, 100, 50, 30},
        {30, true, 0, 100, 50, 30},
        {30, false, 1, 50, 100, -60},
    };
    for (const Case& k : cases)
    {
        std::vector<Pt> pts = Turned(kRect, k.deg);
        if (k.bClockwise)
            pts = {pts[0], pts[3], pts[2], pts[1]};
        const Contour c = Recognize(Pocket(pts), k.nSide);
        SCOPED_TRACE(k.deg);
        EXPECT_EQ(c.n, 4);
        EXPECT_NEAR(double(c.l1), k.l1, 1e-3);
        EXPECT_NEAR(double(c.l2), k.l2, 1e-3);
        EXPECT_NEAR(double(c.angle), k.angle, 1e-3);
        // The centre of the turned rectangle is the turned (50, 25).
        const Pt m = Turned({{50, 25}}, k.deg)[0];
        EXPECT_NEAR(double(c.cx), m.x, 1e-3);
        EXPECT_NEAR(double(c.cy), m.y, 1e-3);
    }
}

TEST_F(PocketTest, SideAndCornerToleranceEdges)
{
    auto corner = [](double deg) {
        const double a = deg * M_PI / 180;
        return std::vector<Pt>{{0, 0},
                               {100, 0},
                               {100 + 50 * std::cos(a), 50 * std::sin(a)},
                               {50 * std::cos(a), 50 * std::sin(a)}};
    };
    struct Case
    {
        std::vector<Pt> pts;
        bool bPasses;
    } cases[] = {
        {{{0, 0}, {100, 0}, {100, 200}, {-1.4, 200}}, true},
        {{{0, 0}, {100, 0}, {100, 200}, {-1.6, 200}}, false},
        {corner(89.1), true},
        {corner(88.9), false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(Recognize(Pocket(k.pts)).n > 0, k.bPasses);
}

TEST_F(PocketTest, RefusedOutlines)
{
    CPAF* p = Pocket(kRect);
    VertexAt(*p, 2)->SetWinkel(CReal(5));
    EXPECT_EQ(Recognize(p).n, 0); // a corner angle other than 0
    CPAF* q = Read<CPAF>(L"PAF", L"2;", m_pBT4);
    AddVertices(*q, {L"PP 0,0,-10,0,0,0;", L"PP 100,0,-10,0,0,0;", L"KB 100,50,20,Acw,-10,0,0;",
                     L"PP 0,50,-10,0,0,0;", L"PP 0,0,-10,0,0,0;"});
    EXPECT_EQ(Recognize(q).n, 0); // an arc point
    CPAF* r = Read<CPAF>(L"PAF", L"2;", m_pBT4);
    AddVertices(*r, {L"PP 0,0,-10,310,0,0;", L"PP 100,0,-10,310,0,0;", L"PP 100,50,-10,310,0,0;",
                     L"PP 0,50,-10,310,0,0;", L"PP 0,0,-10,310,0,0;"});
    EXPECT_EQ(Recognize(r).n, 0); // the corner code 310
    // Six entries of which one is deactivated: the entry count minus 1.
    CPAF* s = Pocket(kRect);
    AddVertices(*s, {L"PP 10,10,-10,0,0,0;"}, true);
    EXPECT_EQ(Recognize(s).n, 5);
}

namespace
{
class StripTest : public PocketTest
{
protected:
    struct Strips
    {
        int n = 0;
        std::vector<Pt> centres;
        double l = 0, b = 0, r = 0;
    };
    // A parallelogram across the BT4's side-2 face: base along x from the
    // origin, slanted at 45 degrees up to the face edge, cut with the tool
    // width that makes the step along the base 100.
    Strips Cut(double base, double toolWidth = 100 * std::cos(M_PI / 4))
    {
        const double V = double(m_pBT4->GetBreite());
        CPAF* p = Pocket({{0, 0}, {base, 0}, {base + V, V}, {V, V}});
        Strips s;
        CObList out;
        s.n = CalcPocketPaths(p->m_plPP, 0, false, CReal(toolWidth), &out);
        for (POSITION pos = out.GetHeadPosition(); pos;)
        {
            auto* d = static_cast<CPolyCalculat::CCalcTascheData*>(out.GetNext(pos));
            s.centres.push_back({double(d->m_Mitte.GetX()), double(d->m_Mitte.GetY())});
            s.l = double(d->m_dLaenge), s.b = double(d->m_dBreite), s.r = double(d->m_dDrehwinkel);
            delete d;
        }
        return s;
    }
};
} // namespace

TEST_F(StripTest, StripsAlongTheBase)
{
    const double V = double(m_pBT4->GetBreite());
    struct Case
    {
        double base;
        std::vector<double> xs; // strip centres along the base, before the half slant
    } cases[] = {{300, {50, 150, 250}}, {250, {50, 150, 200}}};
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.base);
        const Strips s = Cut(k.base);
        EXPECT_EQ(s.n, 4);
        ASSERT_EQ(s.centres.size(), k.xs.size());
        for (size_t i = 0; i < k.xs.size(); ++i)
        {
            EXPECT_NEAR(s.centres[i].x, k.xs[i] + V / 2, 1e-6);
            EXPECT_NEAR(s.centres[i].y, V / 2, 1e-6);
        }
        EXPECT_NEAR(s.r, -45, 1e-6);
    }
}

TEST_F(StripTest, RefusedPockets)
{
    // A rectangle belongs to the turned-rectangle recognition.
    CObList out;
    CPAF* p = Pocket(kRect);
    EXPECT_EQ(CalcPocketPaths(p->m_plPP, 0, false, CReal(20), &out), 0);
    EXPECT_TRUE(out.IsEmpty());
    // Fault: a tool width of 0 or less divided by zero; it is refused.
    EXPECT_EQ(Cut(300, 0).n, 0);
    EXPECT_EQ(Cut(300, -5).n, 0);
    // Fault: a tiny tool width made strips without bound; it is refused.
    EXPECT_EQ(Cut(300, 1e-4).n, 0);
}

TEST_F(StripTest, OvershootingPocketIsFittedToTheFace)
{
    const double V = double(m_pBT4->GetBreite());
    CPAF* p = Pocket({{-20, -20}, {280, -20}, {300 + V + 20, V + 20}, {V + 20, V + 20}});
    CObList out;
    EXPECT_EQ(CalcPocketPaths(p->m_plPP, 0, false, CReal(100 * std::cos(M_PI / 4)), &out), 4);
    EXPECT_EQ(out.GetCount(), 3);
    int nLow = 0, nHigh = 0;
    for (int i = 0; i < 4; ++i)
    {
        const double y = double(VertexAt(*p, i)->GetPM2());
        nLow += std::fabs(y) < 1e-6 ? 1 : 0;
        nHigh += std::fabs(y - V) < 1e-6 ? 1 : 0;
    }
    EXPECT_EQ(nLow, 2);
    EXPECT_EQ(nHigh, 2);
    for (POSITION pos = out.GetHeadPosition(); pos;)
        delete out.GetNext(pos);
}

TEST_F(StripTest, RefusalKeepsTheVertices)
{
    // Fault: a refused recognition kept the vertex moves of its fitting to
    // the face. This outline overshoots the face and is fitted, but it only
    // reaches half way across after the fit and is refused.
    const double V = double(m_pBT4->GetBreite());
    CPAF* p = Pocket({{0, -20}, {300, -20}, {300 + V / 2 + 20, V / 2}, {V / 2 + 20, V / 2}});
    std::vector<double> before;
    for (int i = 0; i < 5; ++i)
        before.push_back(double(VertexAt(*p, i)->GetPM2()));
    CObList out;
    EXPECT_EQ(CalcPocketPaths(p->m_plPP, 0, false, CReal(50), &out), 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(double(VertexAt(*p, i)->GetPM2()), before[i]);
}
