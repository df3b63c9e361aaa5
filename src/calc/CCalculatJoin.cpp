// Where two edges of the XY plane meet: their crossing point, or the ends of
// the stretch that two edges on one line share. CalcJoinPoints works on the
// coordinates as they are with a band of 0.1; CalcEdgeContact on coordinates
// rounded to whole numbers with a band of 2 and exact compares.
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

// Collects at most two distinct points: corner 2 first, then corner 1.
class JoinRecorder
{
public:
    explicit JoinRecorder(const JoinRules& r) : m_rules(r)
    {
        const CReal none(g_nNoPointX);
        m_result.Set2(none, none, CReal(0));
        m_result.Set1(none, none, CReal(0));
    }

    void Record(const PlanePoint& p)
    {
        if (m_nCount >= 2)
            return;
        if (m_nCount == 1 && Eq(m_rules, p.x, m_first.x) && Eq(m_rules, p.y, m_first.y))
            return;
        ++m_nCount;
        if (m_nCount == 1)
        {
            m_result.SetX2(p.x), m_result.SetY2(p.y);
            m_first = p;
        }
        else
        {
            m_result.SetX1(p.x), m_result.SetY1(p.y);
        }
    }

    int Count() const { return m_nCount; }
    CPositionDouble& Result() { return m_result; }

private:
    JoinRules m_rules;
    CPositionDouble m_result;
    int m_nCount = 0;
    PlanePoint m_first;
};

PlanePoint Working(const JoinRules& r, const CPosition& p)
{
    if (!r.whole)
        return PlanePoint{p.GetX(), p.GetY()};
    return PlanePoint{CReal(static_cast<int>(p.GetX())), CReal(static_cast<int>(p.GetY()))};
}

// The crossing point is computed for every pair of edges, oblique ones
// included; without one, each edge's ends are tested against the other edge,
// and a point found twice counts once.
CPositionDouble MeetEdges(const JoinRules& r, CPosition p1, CPosition p2, CPosition p3,
                          CPosition p4)
{
    const PlanePoint a = Working(r, p1), b = Working(r, p2);
    const PlanePoint c = Working(r, p3), d = Working(r, p4);
    const JoinEdge edge1 = MakeEdge(r, a, b);
    const JoinEdge edge2 = MakeEdge(r, c, d);
    JoinRecorder recorder(r);

    const CPosition q = IntersectLines2D(p1, p2, p3, p4);
    if (!IsNoPoint(q))
    {
        if (r.whole)
            recorder.Record(PlanePoint{CReal(CTools::RoundToInt(q.GetX())),
                                       CReal(CTools::RoundToInt(q.GetY()))});
        else
            recorder.Record(PlanePoint{q.GetX(), q.GetY()});
        return recorder.Result();
    }
    for (const PlanePoint& p : {edge2.lo, edge2.hi})
    {
        if (Touches(r, edge1, p))
            recorder.Record(p);
    }
    if (recorder.Count() >= 2)
        return recorder.Result();
    for (const PlanePoint& p : {edge1.lo, edge1.hi})
    {
        if (Touches(r, edge2, p))
            recorder.Record(p);
    }
    return recorder.Result();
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
