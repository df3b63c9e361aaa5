// Intersection of a line or a segment of the XY plane with a circle, both by
// substituting y = m x + c into the circle's equation.
#include "calc/CCalculat.h"

#include <utility>

namespace
{

// Plain coordinates of the plane, exchanged for vertical lines.
struct PlanePoint
{
    CReal x;
    CReal y;
};

void Exchange(PlanePoint& p) { std::swap(p.x, p.y); }

// Either order of a and b works and the bounds themselves count, so callers need not know which
// way the segment runs.
bool Between(const CReal& v, const CReal& a, const CReal& b)
{
    return (a <= v && v <= b) || (b <= v && v <= a);
}

// Status and kept points of a segment whose line meets the circle twice.
struct SegmentHits
{
    PlanePoint pa;
    PlanePoint pb;
};

// Needs a line that meets the circle twice. With c1 = (-10, 0), c2 = (10, 0) and radius 5 around
// the origin, pa is (5, 0) and pb is (-5, 0). Both ends lie outside and the chord's middle is on
// the segment, so the status is 2, with (-5, 0) as point 2 and (5, 0) as point 1.
CPositionDouble ClassifySegmentHits(const PlanePoint& c1, const PlanePoint& c2, const CReal& cx,
                                    const CReal& cy, const CReal& r, const SegmentHits& hits)
{
    CPositionDouble result;
    const PlanePoint& pa = hits.pa;
    const PlanePoint& pb = hits.pb;
    const CReal d1 = sqrt((c1.x - cx) * (c1.x - cx) + (c1.y - cy) * (c1.y - cy));
    const CReal d2 = sqrt((c2.x - cx) * (c2.x - cx) + (c2.y - cy) * (c2.y - cy));
    const PlanePoint mid{(pa.x + pb.x) / 2, (pa.y + pb.y) / 2};
    // With c1 outside the circle, the hit between the chord's middle and c1 is the first one met
    // when coming from c1.
    const bool pbOnC1Side = Between(pb.x, mid.x, c1.x) && Between(pb.y, mid.y, c1.y);
    const PlanePoint& near = pbOnC1Side ? pb : pa;
    const PlanePoint& far = pbOnC1Side ? pa : pb;
    // With both ends outside, the segment holds either the whole chord or none of it, so testing
    // the middle is enough to tell status 2 from 1.
    const bool midInside = Between(mid.x, c1.x, c2.x) && Between(mid.y, c1.y, c2.y);
    // An end exactly on the circle does not count as outside.
    const bool c1Outside = d1 > r;
    const bool c2Outside = d2 > r;

    int status = 5;
    if (c1Outside && c2Outside)
        status = midInside ? 2 : 1;
    else if (c1Outside)
        status = 3;
    else if (c2Outside)
        status = 4;

    // A dropped hit is marked in x only and its y keeps a real value, so x has to be tested before
    // a point is used.
    const CReal removed(g_nNoPointX);
    switch (status)
    {
    case 2:
        result.SetX2(near.x), result.SetY2(near.y), result.SetX1(far.x), result.SetY1(far.y);
        break;
    case 3:
        result.SetX2(near.x), result.SetY2(near.y), result.SetX1(removed), result.SetY1(far.y);
        break;
    case 4:
        result.SetX2(removed), result.SetY2(near.y), result.SetX1(far.x), result.SetY1(far.y);
        break;
    default:
        result.SetX2(removed), result.SetY2(pa.y), result.SetX1(removed), result.SetY1(pb.y);
        break;
    }
    result.SetWord1(status);
    return result;
}

} // namespace

// A vertical line has no slope: it is solved with x and y exchanged, and the
// points are exchanged back.
int IntersectLineCircle(CPosition a, CPosition b, CPosition centre, CReal radius,
                        CPositionDouble* out)
{
    PlanePoint pa{a.GetX(), a.GetY()};
    PlanePoint pb{b.GetX(), b.GetY()};
    PlanePoint pc{centre.GetX(), centre.GetY()};
    const bool exchanged = pb.x - pa.x == 0;
    if (exchanged)
    {
        Exchange(pa), Exchange(pb), Exchange(pc);
        if (pb.x - pa.x == 0)
            return 0; // a and b coincide: no line
    }
    const CReal m = (pb.y - pa.y) / (pb.x - pa.x);
    const CReal c = pa.y - m * pa.x;
    const CReal d = c - pc.y;
    // The quadratic is qa * x * x + qb * x + qk = 0, and qa is at least 1, so the divisions by it
    // are defined. For the line y = 3 and radius 5 around the origin, qb = 0, qk = 9 - 25 = -16
    // and disc = 64, which gives (4, 3) and (-4, 3).
    const CReal qa = m * m + 1;
    const CReal qb = (2 * m) * d - 2 * pc.x;
    const CReal qk = pc.x * pc.x + d * d - radius * radius;
    const CReal disc = qb * qb - (4 * qa) * qk;
    if (disc < 0)
        return 0;

    auto store = [exchanged](const CReal& x, const CReal& y, bool second, CPositionDouble* o) {
        const CReal& px = exchanged ? y : x;
        const CReal& py = exchanged ? x : y;
        if (second)
            o->SetX2(px), o->SetY2(py);
        else
            o->SetX1(px), o->SetY1(py);
    };
    if (disc == 0)
    {
        // A tangent fills point 2 only. Point 1 keeps what the caller had there, just as all of
        // out does when 0 is returned.
        const CReal x = (-1 * qb) / (2 * qa);
        store(x, m * x + c, true, out);
        return 1;
    }
    const CReal s = sqrt(disc);
    const CReal xHigh = (-qb + s) / (2 * qa);
    const CReal xLow = (-qb - s) / (2 * qa);
    // Point 2 takes the larger root: larger in x or, for a vertical line, in y.
    store(xHigh, m * xHigh + c, true, out);
    store(xLow, m * xLow + c, false, out);
    return 2;
}

// Status 1 covers a segment of length 0, a line that misses and a line that only touches, because
// disc must be above 0.
CPositionDouble IntersectSegmentCircle(CPosition c1, CPosition c2, CReal cx, CReal cy, CReal radius)
{
    PlanePoint p1{c1.GetX(), c1.GetY()};
    PlanePoint p2{c2.GetX(), c2.GetY()};
    PlanePoint centre{cx, cy};
    const CReal dx = p2.x - p1.x;
    const CReal dy = p2.y - p1.y;
    bool found = false;
    SegmentHits hits{{CReal(0), CReal(0)}, {CReal(0), CReal(0)}};
    if (!(dx == 0 && dy == 0))
    {
        const bool exchanged = dx == 0;
        if (exchanged)
            Exchange(p1), Exchange(p2), Exchange(centre);
        // dx and dy date from before the exchange, so the x difference of a vertical segment is
        // now dy, and m becomes 0.
        const CReal denominator = exchanged ? dy : dx;
        const CReal m = (p2.y - p1.y) / denominator;
        const CReal c = p1.y - m * p1.x;
        const CReal qa = m * m + 1;
        const CReal qb = 2 * ((m * c - m * centre.y) - centre.x);
        const CReal qk =
            c * c - 2 * c * centre.y + centre.y * centre.y + centre.x * centre.x - radius * radius;
        const CReal disc = qb * qb - 4 * qa * qk;
        if (disc > 0)
        {
            found = true;
            hits.pa.x = (-qb + sqrt(disc)) / (2 * qa);
            hits.pa.y = m * hits.pa.x + c;
            hits.pb.x = (-qb - sqrt(disc)) / (2 * qa);
            hits.pb.y = m * hits.pb.x + c;
        }
        // The classification compares the hits with the segment's ends, so all of them must be
        // back in the same plane coordinates first.
        if (exchanged)
            Exchange(p1), Exchange(p2), Exchange(centre), Exchange(hits.pa), Exchange(hits.pb);
    }
    if (!found)
    {
        CPositionDouble none;
        none.SetX2(CReal(g_nNoPointX)), none.SetX1(CReal(g_nNoPointX));
        none.SetWord1(1);
        return none;
    }
    return ClassifySegmentHits(p1, p2, centre.x, centre.y, radius, hits);
}
