// The corrected contour of a polygon machining: every segment of the vertex
// chain is moved sideways by its correction, neighbours are joined at the
// crossings of their lengthened copies, and a tool point is derived per
// vertex. Also the correction of one segment.
#include "calc/CCalculat.h"

#include "core/CTools.h"
#include "geometry/CZavVector.h"
#include "platform/CPtrList.h"

#include <memory>
#include <vector>

namespace
{

struct ChainFlags
{
    bool closed = false;     // first and last vertex coincide
    bool lead = false;       // second and second-to-last vertex coincide
    bool leadTurned = false; // the turned lead point q replaces V0 and V(n-1)
    bool arcs = false;       // some correction record carries a radius
    CPosition q;             // the turned lead point
};

// The corrected segment and its copy lengthened at both ends.
struct CorrectedSegment
{
    CPositionDouble plain; // corner 1 the corrected start, corner 2 the end
    CPositionDouble extended;
};

bool SamePlanePoint(const CPosition& a, const CPosition& b)
{
    return a.GetX() == b.GetX() && a.GetY() == b.GetY();
}

std::vector<const CPosition*> ListPoints(CPtrList* list)
{
    std::vector<const CPosition*> out;
    POSITION pos = list != nullptr ? list->GetHeadPosition() : nullptr;
    while (pos != nullptr)
        out.push_back(static_cast<const CPosition*>(list->GetNext(pos)));
    return out;
}

void SetChainFlags(const std::vector<const CPosition*>& v, ChainFlags& flags)
{
    const size_t n = v.size();
    if (n >= 2)
        flags.closed = SamePlanePoint(*v[0], *v[n - 1]);
    if (n == 2)
        flags.lead = flags.closed; // the cursors cross and compare V1 with V0 again
    else if (n >= 4)
        flags.lead = SamePlanePoint(*v[1], *v[n - 2]);
}

void TurnLead(const std::vector<const CPosition*>& v, ChainFlags& flags)
{
    const size_t n = v.size();
    if (!flags.lead || n < 6)
    {
        flags.lead = false;
        return;
    }
    const CPosition& v0 = *v[0];
    const CPosition& v1 = *v[1];
    const double theta1 = atan2(v1.GetY() - v0.GetY(), v1.GetX() - v0.GetX());
    CReal alpha = CalcAngleBetweenVectors(v1.GetX() - v[2]->GetX(), v1.GetY() - v[2]->GetY(),
                                          CReal(0), v[n - 3]->GetX() - v[n - 2]->GetX(),
                                          v[n - 3]->GetY() - v[n - 2]->GetY(), CReal(0));
    if (alpha != 0)
        alpha = alpha / 2;
    const double beta = CTools::DegToRadNormalized(-180 + alpha);
    const double rho = beta - theta1;
    flags.leadTurned = rho != 0.0;
    Vec3 turned;
    CZavVector::RotateAboutAxis(Vec3(v0.GetX() - v1.GetX(), v0.GetY() - v1.GetY(), 0.0), 2, rho,
                                turned);
    flags.q = CPosition(v1.GetX() + turned.x, v1.GetY() + turned.y, CReal(0));
}

// The running values while the segments are corrected.
struct CorrectionState
{
    CReal reach; // R: the largest correction so far, at least the default
    CReal c;     // current correction distance
    CReal r;     // current arc radius
};

// Corrects the segment a-b with its correction record (or none) and
// lengthens the copy by twice the largest correction so far.
bool CorrectOneSegment(CPosition a, CPosition b, const CPosition* record, CorrectionState& s,
                       ChainFlags& flags, CorrectedSegment& out)
{
    if (fabs(s.c) > s.reach)
        s.reach = fabs(s.c);
    const CReal theta = atan2(b.GetY() - a.GetY(), b.GetX() - a.GetX());
    const CReal ex = static_cast<int>(2 * fabs(s.reach) * cos(theta));
    const CReal ey = static_cast<int>(2 * fabs(s.reach) * sin(theta));
    if (record != nullptr && record->GetY() > 0)
        flags.arcs = true;
    CReal bx = 0, by = 0, ax = 0, ay = 0;
    if (!CalcSegmentCorrection(b.GetX(), b.GetY(), a.GetX(), a.GetY(), s.c, &s.r, &bx, &by, &ax,
                               &ay, 1, true))
        return false;
    if (record != nullptr)
        s.r = record->GetY();
    out.plain.Set1(ax, ay, CReal(0));
    out.plain.Set2(bx, by, CReal(0));
    out.extended.Set1(ax - ex, ay - ey, CReal(0));
    out.extended.Set2(bx + ex, by + ey, CReal(0));
    return true;
}

// One plain and one extended segment per segment of the chain.
// False when a segment of length 0 stops the correction.
bool CorrectSegments(const std::vector<const CPosition*>& v,
                     const std::vector<const CPosition*>& corr, const CReal& defaultCorrection,
                     int mode, ChainFlags& flags, std::vector<CorrectedSegment>& segments)
{
    CorrectionState state{defaultCorrection, defaultCorrection, CReal(0)};
    size_t cursor = 0;
    if (mode >= 2 && !corr.empty())
    {
        state.c = corr[0]->GetX();
        cursor = 1;
    }
    const size_t m = v.size() - 1;
    for (size_t i = 0; i < m; ++i)
    {
        const CPosition* record = cursor < corr.size() ? corr[cursor] : nullptr;
        if (record != nullptr)
        {
            if (mode < 2 || i >= 1)
                state.c = record->GetX();
            state.r = record->GetY();
        }
        const CPosition& a = flags.leadTurned && i == 0 ? flags.q : *v[i];
        const CPosition& b = flags.leadTurned && i == m - 1 ? flags.q : *v[i + 1];
        CorrectedSegment segment;
        if (!CorrectOneSegment(a, b, record, state, flags, segment))
            return false;
        segments.push_back(segment);
        if (cursor < corr.size())
            ++cursor;
    }
    return true;
}

CPosition* NewPoint(const CReal& x, const CReal& y, const CReal& z)
{
    return new CPosition(x, y, z);
}

// The contour points, one per vertex for chains of three or more.
void AddContourPoints(const std::vector<const CPosition*>& v, const ChainFlags& flags,
                      const std::vector<CorrectedSegment>& seg, CPtrList* contour)
{
    const size_t m = seg.size();
    if (m == 1)
    {
        contour->AddTail(NewPoint(seg[0].plain.GetX1(), seg[0].plain.GetY1(), CReal(0)));
        contour->AddTail(NewPoint(seg[0].plain.GetX2(), seg[0].plain.GetY2(), CReal(0)));
        return;
    }
    for (size_t k = 1; k <= m; ++k)
    {
        const size_t i = k - 1;
        const bool wrap = k == m;
        const size_t j = wrap ? 0 : k;
        CPosition crossing;
        bool found = false;
        if (!flags.arcs)
        {
            crossing = IntersectPositionDoubles2D(&seg[i].extended, &seg[j].extended);
            found = !IsNoPoint(crossing);
        }
        const CReal z = v[i]->GetZ();
        CPosition nPoint = found ? crossing
                           : (flags.closed || k == 1)
                               ? CPosition(seg[j].plain.GetX1(), seg[j].plain.GetY1(), z)
                               : CPosition(seg[i].plain.GetX2(), seg[i].plain.GetY2(), z);
        nPoint.SetZ(z);
        if (flags.closed)
        {
            if (!wrap)
            {
                contour->AddTail(new CPosition(nPoint));
                continue;
            }
            contour->AddHead(new CPosition(nPoint));
            contour->AddTail(found ? NewPoint(seg[i].plain.GetX2(), seg[i].plain.GetY2(), z)
                                   : new CPosition(nPoint));
            continue;
        }
        if (k == 1)
            contour->AddHead(NewPoint(seg[0].plain.GetX1(), seg[0].plain.GetY1(), z));
        if (!wrap)
            contour->AddTail(new CPosition(nPoint));
        else
            contour->AddTail(NewPoint(seg[m - 1].plain.GetX2(), seg[m - 1].plain.GetY2(), z));
    }
}

// The tool point of each vertex on the ray from it through its
// contour point, at the larger coordinate distance plus the allowance.
void AddToolPoints(const std::vector<const CPosition*>& v, const ChainFlags& flags,
                   CPtrList* contour, int winding, const CReal& allowance, CPtrList* tool)
{
    const std::vector<const CPosition*> o = ListPoints(contour);
    for (size_t k = 0; k < v.size() && k < o.size(); ++k)
    {
        const CReal dx = v[k]->GetX() - o[k]->GetX();
        const CReal dy = v[k]->GetY() - o[k]->GetY();
        CReal h = fabs(dy) > fabs(dx) ? fabs(dy) : fabs(dx);
        if (allowance != 0)
            h = h + allowance;
        const CReal d = sqrt(dx * dx + dy * dy);
        CReal f = (d != 0 && h != 0) ? h / d : CReal(1);
        f = fabs(f);
        const bool onRay = (flags.closed || k != 0) && (winding == 1 || winding == -1);
        const CReal tx = onRay ? v[k]->GetX() - dx * f : o[k]->GetX();
        const CReal ty = onRay ? v[k]->GetY() - dy * f : o[k]->GetY();
        tool->AddTail(NewPoint(tx, ty, v[k]->GetZ()));
    }
}

void RestoreLeadPoints(const std::vector<const CPosition*>& v, CPtrList* contour)
{
    if (contour->IsEmpty())
        return;
    CPosition* head = static_cast<CPosition*>(contour->GetHead());
    head->SetX(v.front()->GetX()), head->SetY(v.front()->GetY());
    if (contour->GetCount() > 1)
    {
        CPosition* tail = static_cast<CPosition*>(contour->GetTail());
        tail->SetX(v.back()->GetX()), tail->SetY(v.back()->GetY());
    }
}

} // namespace

BOOL CalcPolygonMachiningGeometry(CPtrList* vertices, CPtrList* corrections, CPtrList* contour,
                                  CPtrList* tool, CReal defaultCorrection, int winding,
                                  CReal toolAllowance, int mode)
{
    const std::vector<const CPosition*> v = ListPoints(vertices);
    const std::vector<const CPosition*> corr = ListPoints(corrections);
    ChainFlags flags;
    SetChainFlags(v, flags);
    if (mode >= 2)
        TurnLead(v, flags);
    if (v.size() < 2)
        return TRUE;
    std::vector<CorrectedSegment> segments;
    segments.reserve(v.size() - 1);
    if (!CorrectSegments(v, corr, defaultCorrection, mode, flags, segments))
        return FALSE;
    AddContourPoints(v, flags, segments, contour);
    AddToolPoints(v, flags, contour, winding, toolAllowance, tool);
    if (flags.leadTurned)
        RestoreLeadPoints(v, contour);
    return TRUE;
}

// A segment of length 0 has no direction to correct along: false, and
// nothing is written, where the correction would divide by its length.
bool CalcSegmentCorrection(CReal x1, CReal y1, CReal x2, CReal y2, CReal d, CReal* radius,
                           CReal* outX, CReal* outY, CReal* outX2, CReal* outY2, int which,
                           bool flip)
{
    const CReal dx = x2 - x1;
    const CReal dy = y2 - y1;
    const CReal length = sqrt(dx * dx + dy * dy);
    const bool shiftEnds = *radius != 0;
    if (length == 0 && (d != 0 || shiftEnds))
        return false;
    const CReal k = d != 0 ? d / length : CReal(0);
    if (shiftEnds)
    {
        const CReal sign = flip ? CReal(1) : CReal(-1);
        CReal fx = 0, fy = 0, sx = 0, sy = 0;
        if (which == 1 || which == 2)
        {
            fx = x1 + sign * k * dx, fy = y1 + sign * k * dy;
            sx = x2 - sign * k * dx, sy = y2 - sign * k * dy;
            *outX = which == 1 ? fx : sx;
            *outY = which == 1 ? fy : sy;
        }
        const CReal newLength = sqrt((sx - fx) * (sx - fx) + (sy - fy) * (sy - fy));
        *radius = newLength * *radius / length;
        return true;
    }
    const CReal ox = flip ? -k * dy : k * dy;
    const CReal oy = flip ? k * dx : -k * dx;
    if (which == 1)
    {
        *outX = x1 + ox, *outY = y1 + oy, *outX2 = x2 + ox, *outY2 = y2 + oy;
    }
    else if (which == 2)
    {
        *outX = x2 + ox, *outY = y2 + oy, *outX2 = x1 + ox, *outY2 = y1 + oy;
    }
    return true;
}
