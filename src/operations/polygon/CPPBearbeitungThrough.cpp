// The through-segment check: the segments of a polygon machining's chain
// whose lines run right through its part, and the milling width they give.
#include "operations/polygon/CPPBearbeitung.h"

#include "calc/CCalculat.h"
#include "core/CPositionDouble.h"
#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "operations/polygon/CPAF.h"
#include "operations/polygon/CPF_.h"
#include "parts/beams/CBT4.h"
#include "parts/beams/CBT6.h"
#include "parts/webs/CSteg.h"
#include "platform/CPtrList.h"

#include <climits>
#include <cmath>

namespace
{
using namespace ZavTyp;

// An intersection x equal to this counts as no intersection in CheckThroughSegments.
const CReal kUnset(INT_MAX);

// Only webs and the two beam types are intersected; other parts get a default-constructed result.
CPositionDouble IntersectWithPart(C3DObject* pPart, const CPosition& a, const CPosition& b)
{
    if (auto* w = dynamic_cast<CSteg*>(pPart); w && pPart->IsSteg())
        return w->IntersectLineWithPart(10, a, b);
    if (pPart->GetTyp() == kBT6)
        if (auto* p = dynamic_cast<CBT6*>(pPart))
            return p->IntersectLineWithPart(10, a, b);
    if (pPart->GetTyp() == kBT4)
        if (auto* p = dynamic_cast<CBT4*>(pPart))
            return p->IntersectLineWithPart(10, a, b);
    return CPositionDouble();
}

// Moves a and b apart along a-b by 20000 each in the XY plane.
void ExtendSegment(CPosition& a, CPosition& b)
{
    const double t = std::atan2(static_cast<double>(b.GetY() - a.GetY()),
                                static_cast<double>(b.GetX() - a.GetX()));
    // From 0/0 and 100/0 the ends become -20000/0 and 20100/0. Coinciding points give an angle of
    // 0 and are spread along x.
    const int dx = CTools::RoundToInt(20000 * std::cos(t));
    const int dy = CTools::RoundToInt(20000 * std::sin(t));
    a.Set(a.GetX() - dx, a.GetY() - dy, a.GetZ());
    b.Set(b.GetX() + dx, b.GetY() + dy, b.GetZ());
}

// The type code decides the static cast, so it must agree with the object's real class. Other
// types give 0 and pass the width test only for a minWidth of 0 or less.
CReal MillingWidth(C3DObject* p)
{
    const int t = p->GetTyp();
    if (t == kPAF || t == kPZF)
        return static_cast<CPAF*>(p)->GetAuxValue();
    if (t == kPFY || t == kPFZ)
        return static_cast<CPF_*>(p)->GetAuxValue();
    return CReal(0);
}

// The points handed to the part, by side.
CPosition PartPoint(int side, CReal x, CReal y, CReal z)
{
    // Sides 1 and 3 exchange y and z: 10/20/-5 is handed over as 10/-5/20.
    if (side == 1 || side == 3)
        return CPosition(x, z, y);
    if (side == 2 || side == 4)
        return CPosition(x, y, z);
    return CPosition(z, y, x);
}

// A segment runs through if its two intersections lie exactly on opposite faces, at 0 and H in z
// or at 0 and B in y. On sides 1 and 3 the z test takes precedence, and modes 1 and 3 then also
// demand equal x at both ends.
bool RunsThrough(int side, int nMode, const CPositionDouble& r, CReal B, CReal H)
{
    const bool zc = (r.GetZ2() == 0 && r.GetZ1() == H) || (r.GetZ1() == 0 && r.GetZ2() == H);
    const bool yc = (r.GetY2() == 0 && r.GetY1() == B) || (r.GetY1() == 0 && r.GetY2() == B);
    if (side == 1 || side == 3)
        return zc ? !((nMode == 1 || nMode == 3) && r.GetX1() != r.GetX2()) : yc;
    if (side == 5 || side == 6)
        return zc || yc;
    return yc;
}

// Keeps the ends of the first two through segments, in E[0], E[1] and E[2], E[3]. The count goes
// on beyond two so that the caller can reject such chains.
struct ThroughWalk
{
    int n = 0;
    CPosition E[4];
    void Store(const CPositionDouble& r)
    {
        ++n;
        if (n > 2)
            return;
        // With constant y the z values move into y, because the distance is later measured in the
        // XY plane only.
        const bool bSwap = r.GetY1() == r.GetY2() && r.GetZ1() != r.GetZ2();
        E[2 * n - 2] = bSwap ? CPosition(r.GetX2(), r.GetZ2(), r.GetY2())
                             : CPosition(r.GetX2(), r.GetY2(), r.GetZ2());
        E[2 * n - 1] = bSwap ? CPosition(r.GetX1(), r.GetZ1(), r.GetY1())
                             : CPosition(r.GetX1(), r.GetY1(), r.GetZ1());
    }
};
} // namespace

// Returns 1 and sets m_bContourFlag when one or two segments run through; otherwise 0 with the
// flag cleared. Saw cuts and type kPZF are accepted at once, leaving the output parameters
// untouched.
int CPPBearbeitung::CheckThroughSegments(CReal minWidth, int nMode, bool* pbInMiddle, CReal endZone,
                                         CReal* pEndReach)
{
    m_bContourFlag = false;
    if (m_bSawCutFlag || GetTyp() == kPZF)
        return m_bContourFlag = true, 1;
    const CReal w = MillingWidth(this);
    C3DObject* pPart = GetParentBauteil();
    if (!(minWidth <= w) || !pPart || !m_plPP)
        return 0;
    const int side = GetBezugsebeneSide();
    const CReal B = pPart->GetBreite(), H = pPart->GetHoehe();
    // px, py and pz are first read at the second vertex, after the first pass has filled them.
    CReal M1(0), M2(0), px, py, pz;
    ThroughWalk walk;
    int i = 0;
    for (POSITION pos = m_plPP->GetHeadPosition(); pos;)
    {
        auto* v = static_cast<CPP*>(m_plPP->GetNext(pos));
        ++i;
        C3DObject* pWork = v->GetOrgWerkstueck();
        const CReal L = pWork ? pWork->GetLaenge() : CReal(0);
        // M1 is the largest distance from the workpiece's start, M2 the largest from its end. For
        // L = 5000 and vertices at 1200 and 1500 they are 1500 and 3800, and the reach reported is
        // the smaller, 1500.
        const CReal x0 = v->GetPM1Copy();
        if (x0 > M1)
            M1 = x0;
        if (L - x0 > M2)
            M2 = L - x0;
        // One vertex of another type rejects the whole chain.
        if (v->GetTyp() != kPP ||
            (i == 1 && v->GetMprSide() == 4 && !VertexSideMatchesDirection(v)))
            return 0;
        const CReal x = v->GetPM1(), y = v->GetPM2(), z = v->GetParamD();
        if (i > 1)
        {
            const CPositionDouble r =
                IntersectWithPart(pPart, PartPoint(side, px, py, pz), PartPoint(side, x, y, z));
            if (pEndReach)
                *pEndReach = M1 > M2 ? M2 : M1;
            if (nMode == 4 && M1 > endZone && M2 > endZone && pbInMiddle)
                *pbInMiddle = true;
            if ((r.GetY1() != r.GetY2() || r.GetZ1() != r.GetZ2()) &&
                RunsThrough(side, nMode, r, B, H))
            {
                // Without both x values the segment is ignored; with only the second one the chain
                // is rejected.
                if (r.GetX1() != kUnset)
                    walk.Store(r);
                else if (r.GetX2() != kUnset)
                    return 0;
            }
        }
        px = x, py = y, pz = z;
    }
    if (walk.n == 1)
        return m_bContourFlag = true, 1;
    if (walk.n != 2)
        return 0;
    // Lengthening the first segment makes the distances below count to its line, even where the
    // second segment lies beyond its ends.
    ExtendSegment(walk.E[0], walk.E[1]);
    const CReal d1 = DistancePointToSegmentXY(walk.E[0], walk.E[1], walk.E[2]) + 0.001;
    const CReal d2 = DistancePointToSegmentXY(walk.E[0], walk.E[1], walk.E[3]) + 0.001;
    // Distances of 60 and 62 become 60.001 and 62.001, so m is 60.001. A kPAF width of 80 is
    // reduced to that, while a width of 60 stays; kPFY and kPFZ take m regardless.
    const CReal m = d1 < d2 ? d1 : d2;
    if (GetTyp() == kPAF && (w > d1 || w > d2) && w != 247)
        static_cast<CPAF*>(this)->SetAuxValue(m);
    else if (GetTyp() == kPFY || GetTyp() == kPFZ)
        static_cast<CPF_*>(this)->SetAuxValue(m);
    return m_bContourFlag = true, 1;
}
