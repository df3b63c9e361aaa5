// Where two edges of the XY plane meet: their crossing point, looked for only
// when one of them is vertical or horizontal, or the ends of the stretch that
// two edges on one line share. CalcJoinPoints works on the coordinates as
// they are with a band of 0.1; CalcEdgeContact on coordinates rounded to
// whole numbers with a band of 2 and exact compares.
#include "calc/CCalculat.h"

#include "core/CTools.h"

#include <cstdint>
#include <utility>

namespace
{

struct JoinRules
{
    bool whole;  // whole-number coordinates, exact compares, integer intercepts
    double band; // width of the edge band and slack of the x ranges
};

bool Eq(const JoinRules& r, const CReal& a, const CReal& b)
{
    return r.whole ? a.GetValue() == b.GetValue() : a == b;
}

bool Le(const JoinRules& r, const CReal& a, const CReal& b)
{
    return r.whole ? a.GetValue() <= b.GetValue() : a <= b;
}

bool Gt(const JoinRules& r, const CReal& a, const CReal& b)
{
    return r.whole ? a.GetValue() > b.GetValue() : a > b;
}

struct PlanePoint
{
    CReal x;
    CReal y;
};

// One edge with its ends ordered left to right (bottom to top if vertical).
struct JoinEdge
{
    PlanePoint lo;
    PlanePoint hi;
    bool vertical = false;
    CReal k; // slope of a non-vertical edge
    CReal t; // intercept of a non-vertical edge
};

CReal WholeIntercept(const PlanePoint& a, const PlanePoint& b)
{
    // Products of 32-bit coordinates need more than 64 bits at the extremes.
    const __int128 ax = static_cast<int64_t>(a.x.GetValue());
    const __int128 ay = static_cast<int64_t>(a.y.GetValue());
    const __int128 bx = static_cast<int64_t>(b.x.GetValue());
    const __int128 by = static_cast<int64_t>(b.y.GetValue());
    const __int128 t = ay - ((by - ay) * ax) / (bx - ax);
    return CReal(static_cast<double>(t));
}

JoinEdge MakeEdge(const JoinRules& r, PlanePoint a, PlanePoint b)
{
    if (Gt(r, a.x, b.x) || (Eq(r, a.x, b.x) && Gt(r, a.y, b.y)))
        std::swap(a, b);
    JoinEdge e;
    e.lo = a;
    e.hi = b;
    e.vertical = Eq(r, a.x, b.x);
    if (e.vertical)
        return e;
    e.k = (b.y - a.y) / (b.x - a.x);
    e.t = r.whole ? WholeIntercept(a, b) : a.y - ((b.y - a.y) * a.x) / (b.x - a.x);
    return e;
}

// Whether p lies on the edge: on a vertical edge exactly on its x within its
// y range, else in the edge's band within its x range widened by the band.
bool Touches(const JoinRules& r, const JoinEdge& e, const PlanePoint& p)
{
    if (e.vertical)
        return Eq(r, p.x, e.lo.x) && Le(r, e.lo.y, p.y) && Le(r, p.y, e.hi.y);
    const CReal line = e.k * p.x + e.t;
    const bool inBand = p.y == line || (e.k != 0 && line - r.band <= p.y && p.y <= line + r.band);
    return inBand && Le(r, e.lo.x - r.band, p.x) && Le(r, p.x, e.hi.x + r.band);
}

// The result under construction: corner 2 takes the first point found and
// corner 1 every later one; the first point recorded is remembered as L.
class JoinRecorder
{
public:
    explicit JoinRecorder(const JoinRules& r) : m_rules(r)
    {
        const CReal none(g_nNoPointX);
        m_result.Set2(none, none, CReal(0));
        m_result.Set1(none, none, CReal(0));
    }

    // Counts the point; the first becomes corner 2 (and L unless told not
    // to), every later one corner 1.
    void Record(const PlanePoint& p, bool remember = true)
    {
        ++m_nCount;
        if (m_nCount == 1)
        {
            SetCorner2(p);
            if (remember)
                m_last = p;
        }
        else
        {
            SetCorner1(p);
        }
    }

    void SetCorner1(const PlanePoint& p) { m_result.SetX1(p.x), m_result.SetY1(p.y); }
    void SetCorner2(const PlanePoint& p) { m_result.SetX2(p.x), m_result.SetY2(p.y); }
    bool IsRemembered(const PlanePoint& p) const
    {
        return Eq(m_rules, p.x, m_last.x) && Eq(m_rules, p.y, m_last.y);
    }
    int Count() const { return m_nCount; }
    void Count(int n) { m_nCount = n; }
    CPositionDouble& Result() { return m_result; }

private:
    JoinRules m_rules;
    CPositionDouble m_result;
    int m_nCount = 0;
    PlanePoint m_last{CReal(-1000000), CReal(-1000000)};
};

PlanePoint Working(const JoinRules& r, const CPosition& p)
{
    if (!r.whole)
        return PlanePoint{p.GetX(), p.GetY()};
    return PlanePoint{CReal(static_cast<int>(p.GetX())), CReal(static_cast<int>(p.GetY()))};
}

// A crossing point is looked for only when an edge is vertical or
// horizontal: two oblique edges meet only along a common line.
bool LooksForCrossing(const JoinEdge& e1, const JoinEdge& e2)
{
    return e1.vertical || e2.vertical || e1.k == 0 || e2.k == 0;
}

// The ends of edge 1 against edge 2. On a vertical edge 2 both ends are
// recorded (a third point replaces the second); otherwise at most two points
// are kept, and an end A equal to the remembered point gives way to B.
void SecondPass(const JoinRules& r, const JoinEdge& edge1, const JoinEdge& edge2, JoinRecorder& rec)
{
    const PlanePoint& a = edge1.lo;
    const PlanePoint& b = edge1.hi;
    if (edge2.vertical)
    {
        if (Touches(r, edge2, a))
            rec.Record(a);
        if (Touches(r, edge2, b))
            rec.Record(b);
        return;
    }
    if (rec.Count() < 2 && Touches(r, edge2, a))
    {
        if (rec.Count() == 0 || !rec.IsRemembered(a))
            rec.Record(a);
        else
        {
            rec.Count(2);
            if (Touches(r, edge2, b))
                rec.SetCorner1(b);
        }
    }
    if (rec.Count() < 2 && Touches(r, edge2, b))
        rec.Record(b, false);
}

CPositionDouble MeetEdges(const JoinRules& r, CPosition p1, CPosition p2, CPosition p3,
                          CPosition p4)
{
    const JoinEdge edge1 = MakeEdge(r, Working(r, p1), Working(r, p2));
    const JoinEdge edge2 = MakeEdge(r, Working(r, p3), Working(r, p4));
    JoinRecorder rec(r);
    if (LooksForCrossing(edge1, edge2))
    {
        const CPosition q = IntersectLines2D(p1, p2, p3, p4);
        if (!IsNoPoint(q))
        {
            if (r.whole)
                rec.Record(PlanePoint{CReal(CTools::RoundToInt(q.GetX())),
                                      CReal(CTools::RoundToInt(q.GetY()))});
            else
                rec.Record(PlanePoint{q.GetX(), q.GetY()});
            return rec.Result();
        }
    }
    for (const PlanePoint& p : {edge2.lo, edge2.hi})
        if (Touches(r, edge1, p))
            rec.Record(p);
    if (rec.Count() < 2)
        SecondPass(r, edge1, edge2, rec);
    return rec.Result();
}

} // namespace

CPositionDouble CalcJoinPoints(CPosition p1, CPosition p2, CPosition p3, CPosition p4)
{
    return MeetEdges(JoinRules{false, 0.1}, p1, p2, p3, p4);
}

CPositionDouble CalcEdgeContact(CPosition p1, CPosition p2, CPosition p3, CPosition p4)
{
    return MeetEdges(JoinRules{true, 2.0}, p1, p2, p3, p4);
}
