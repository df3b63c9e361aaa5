// The row lines across an outline: the reference line (the longest edge or
// a given angle through its middle), the outline's extent on either side
// and the parallel lines stepped across it. The rounding of the values to
// whole units is part of the layout.
#include "elementcalc/parts/GenNr.h"
#include "elementcalc/parts/GenNrRows.h"

#include "calc/CCalculat.h"
#include "model/CPP.h"
#include "platform/CPtrList.h"

#include <cmath>
#include <vector>

namespace
{
int RoundInt(double v) { return int(CReal(v)); }

struct Pt
{
    CReal x, y;
};

// Null entries are skipped and no closing edge is added, so the last side counts only when the
// list repeats its first vertex at the end.
std::vector<Pt> VerticesOf(CPtrList* outline)
{
    std::vector<Pt> v;
    for (POSITION pos = outline->GetHeadPosition(); pos != nullptr;)
        if (const CPP* p = static_cast<const CPP*>(outline->GetNext(pos)))
            v.push_back({p->GetPM1(), p->GetPM2()});
    return v;
}

// The later of the longest edges.
bool LongestEdge(const std::vector<Pt>& v, Pt* s, Pt* e)
{
    CReal maxLen = 0.0;
    for (size_t k = 1; k < v.size(); ++k)
    {
        const double dx = double(v[k].x - v[k - 1].x);
        const double dy = double(v[k].y - v[k - 1].y);
        const CReal len = std::sqrt(dy * dy + dx * dx);
        if (len >= maxLen)
        {
            maxLen = len;
            *s = v[k - 1];
            *e = v[k];
        }
    }
    // Because maxLen starts at 0 and equality is accepted, two vertices are enough to set *s and
    // *e, even when they coincide.
    return v.size() >= 2;
}

// The reference line at the given angle through the middle of the edge,
// pointing never to the right.
void AngledLine(int angle, Pt* p1, Pt* p2)
{
    const double alpha = (3.1415926535 / 180) * angle;
    int s = RoundInt(std::sin(alpha) * 500);
    int c = RoundInt(std::cos(alpha) * 500);
    const CReal mx = (p2->x + p1->x) / 2;
    const CReal my = (p2->y + p1->y) / 2;
    // Beyond 90 degrees the cosine is negative; flipping both signs keeps p2 left of p1. The rows
    // step to the right-hand side of p1-p2, which is then the side Extents counts as above. Angle
    // 0 gives mx + 500 to mx - 500, so the rows step towards larger y.
    if (angle > 90)
    {
        s = -s;
        c = -c;
    }
    *p1 = {mx + c, my + s};
    *p2 = {mx - c, my - s};
}

// The farthest vertex distances above (maxPos) and below (maxNeg) the line.
void Extents(const std::vector<Pt>& v, const Pt& p1, const Pt& p2, int s30, int c30, CReal* maxPos,
             CReal* maxNeg)
{
    const CPosition a(p1.x - c30, p1.y - s30, 0.0), b(p2.x + c30, p2.y + s30, 0.0);
    for (const Pt& q : v)
    {
        if ((q.x == p2.x && q.y == p2.y) || (q.x == p1.x && q.y == p1.y))
            continue;
        // f is the foot of the perpendicular through q. Both lines reach only about 30000 units
        // past their points, so a vertex whose perpendicular misses the line adds nothing.
        const CPosition f = IntersectSegments(a, b, CPosition(q.x + s30, q.y - c30, 0.0),
                                              CPosition(q.x - s30, q.y + c30, 0.0));
        if (IsNoPoint(f))
            continue;
        const int dx = int(q.x - f.GetX());
        const int dy = int(q.y - f.GetY());
        const CReal dist = std::sqrt(double(dy) * dy + double(dx) * dx);
        // With dy = 0 the angle is pi for a negative dx and 0 for a positive one, so beside a
        // vertical line the left counts as above.
        if (CReal(std::atan2(double(dy), double(dx))) > 0)
        {
            if (dist > *maxPos)
                *maxPos = dist;
        }
        else if (dist > *maxNeg)
            *maxNeg = dist;
    }
}

struct Layout
{
    int count = 0;
    // Each pair is a distance times sine and cosine of the line's direction; adding S to x and
    // subtracting C from y moves a row to the right of that direction.
    int rowS = 0, rowC = 0, offS = 0, offC = 0, stepS = 0, stepC = 0;
};

Layout Across(double theta, CReal maxPos, CReal maxNeg, int margin, int rowDistance)
{
    Layout l;
    const double sn = std::sin(theta), cs = std::cos(theta);
    l.rowS = RoundInt(sn * margin);
    l.rowC = RoundInt(cs * margin);
    int step = rowDistance;
    CReal total = maxPos;
    if (maxNeg > 0)
    {
        // With vertices on both sides, the first row is moved back by maxNeg so that stepping
        // starts at the lower edge. With one side only, the reference line already is the edge.
        if (maxPos > 0)
        {
            l.offS = RoundInt(sn * double(maxNeg));
            l.offC = RoundInt(cs * double(maxNeg));
        }
        total = maxPos + maxNeg;
    }
    if (total - margin > 0)
    {
        l.count = 1;
        if (total - 2 * margin > 0)
        {
            // The distance is stretched or shrunk so that the last row also keeps the margin:
            // total 1000, margin 50 and distance 400 give n = 2 and step 450, with rows at 50, 500
            // and 950.
            int n = int(CReal((total - 2 * margin) / rowDistance));
            if (n <= 0)
                n += 1;
            l.count = 1 + n;
            step = int(CReal((total - 2 * margin) / n));
        }
        else
        {
            // Too narrow for two margins, so a single row runs down the middle: total 80 with
            // margin 50 puts it at 40.
            l.rowS = RoundInt(sn * double(total) / 2);
            l.rowC = RoundInt(cs * double(total) / 2);
        }
    }
    l.stepS = RoundInt(sn * step);
    l.stepC = RoundInt(cs * step);
    return l;
}
} // namespace

bool GenerateRowsOnOutline(int kind, int layerOffset, CZavFile* pOwner, CPtrList* outline,
                           CObList* objects, C3DObject* pBoard, int spacing, int angle, int margin,
                           int rowDistance, int, int* idCounter, int index, BYTE skipGlue)
{
    if (outline == nullptr || pBoard == nullptr || idCounter == nullptr || rowDistance < 1)
        return false;
    if (spacing < 1)
        spacing = 100;
    const std::vector<Pt> v = VerticesOf(outline);
    Pt p1{}, p2{};
    if (!LongestEdge(v, &p1, &p2))
        return false;
    if (angle >= 0 && angle <= 180)
        AngledLine(angle, &p1, &p2);
    const double theta = std::atan2(double(p2.y - p1.y), double(p2.x - p1.x));
    const int s30 = RoundInt(std::sin(theta) * 30000);
    const int c30 = RoundInt(std::cos(theta) * 30000);
    CReal maxPos = 0.0, maxNeg = 0.0;
    Extents(v, p1, p2, s30, c30, &maxPos, &maxNeg);
    Layout l = Across(theta, maxPos, maxNeg, margin, rowDistance);

    GenNrRows::Job job{kind,   layerOffset, pOwner,   outline,   objects, pBoard, spacing,
                       margin, index,       skipGlue, idCounter, {},      {}};
    // This can give boards their default outlines, so it runs only when there are rows to lay.
    if (l.count > 0)
        GenNrRows::FindSupports(job);
    int rows = 0;
    for (int r = 0; r < l.count; ++r)
    {
        if (r >= 1)
        {
            // The whole-unit step is added up row by row, so its rounding accumulates across the
            // outline.
            l.rowC += l.stepC;
            l.rowS += l.stepS;
        }
        const CPosition ra(p1.x - c30 + l.rowS - l.offS, p1.y - s30 - l.rowC + l.offC, 0.0);
        const CPosition rb(p2.x + c30 + l.rowS - l.offS, p2.y + s30 - l.rowC + l.offC, 0.0);
        rows += GenNrRows::RowsOnLine(job, ra, rb);
    }
    return rows > 0;
}
