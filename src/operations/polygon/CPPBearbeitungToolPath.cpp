// CPPBearbeitung: the tool path values (the x extent of the vertex chain on
// its part, also under a reference saw cut) and the through-part test.
#include "operations/polygon/CPPBearbeitung.h"

#include "core/CTools.h"
#include "core/Matrix3.h"
#include "core/Vec3.h"
#include "core/ZavTyp.h"
#include "operations/polygon/CPolygonReference.h"
#include "platform/CPtrList.h"

#include <cmath>
#include <vector>

namespace
{
// These are both the start values of an extent search and the markers for a coordinate without a
// value.
const CReal kMax(2147483647.0);
const CReal kMin(-2147483648.0);

CPP* VertexAt(CPtrList* pList, POSITION& pos) { return static_cast<CPP*>(pList->GetNext(pos)); }

// The reference saw cut of the chain: the one of its first vertex's owner.
C3DObject* ChainReference(CPtrList* pList)
{
    if (!pList || pList->IsEmpty())
        return nullptr;
    C3DObject* pOwner = static_cast<CPP*>(pList->GetHead())->GetParentBauteil();
    return pOwner ? pOwner->GetParentRBE() : nullptr;
}

// References of another class count as 90 degrees, which keeps CalcToolPathInRBE from using the
// reference's point lists.
CReal SecondTilt(C3DObject* pRBE)
{
    auto* p = dynamic_cast<CPolygonReference*>(pRBE);
    return p ? p->GetRelkNeigungswinkel() : CReal(90);
}

// One extent: lower (bLower) or upper bound of the candidates.
struct Extent
{
    bool bLower;
    CReal value;
    explicit Extent(bool b) : bLower(b), value(b ? kMax : kMin) {}
    // tested is the raw coordinate, checked against the marker that would otherwise win the
    // comparison; candidate is the value derived from it. If nothing is accepted, value keeps its
    // start marker.
    void Take(CReal candidate, CReal tested)
    {
        if (tested == (bLower ? kMin : kMax))
            return;
        if (bLower ? candidate < value : candidate > value)
            value = candidate;
    }
};

// Both tool path bounds of a vertex chain (none: 0 and 0): under a
// reference saw cut the ones in its frame, else the extent of the chain
// along x by the machining's reference side.
void ToolPathBounds(CPPBearbeitung& m, CPtrList* pVertices, CReal& lower, CReal& upper)
{
    lower = upper = CReal(0);
    if (!pVertices || pVertices->IsEmpty())
        return;
    if (ChainReference(pVertices))
    {
        m.CalcToolPathInRBE(lower, upper);
        return;
    }
    // Without a reference cut there are three ways to measure: along the vertices' x, or along the
    // depth direction counted from either end of the workpiece.
    Extent lo(true), hi(false);
    const bool bChain = m.IsBezugsebeneSet();
    const int nSide = m.GetBezugsebeneSide();
    C3DObject* pWork = m.GetWerkstueck();
    const CReal L = pWork ? pWork->GetLaenge() : CReal(0);
    for (POSITION pos = pVertices->GetHeadPosition(); pos;)
    {
        CPP* v = VertexAt(pVertices, pos);
        const CReal x = v->GetPM1(), z = v->GetParamD(), t = v->GetTiefe();
        if (bChain)
        {
            // An arc reaches its radius to both sides of its centre: x = 500 with PM3 = -80 spans
            // 420 to 580.
            const bool bArc = v->GetTyp() == ZavTyp::kMP;
            lo.Take(bArc ? x - fabs(v->GetPM3()) : x, x);
            hi.Take(bArc ? x + fabs(v->GetPM3()) : x, x);
        }
        else if (nSide == 5 || nSide == 7)
        {
            // On sides 5 and 7 z counts inwards with a negative sign: z = -10 and a depth of -30
            // give 10 to 40.
            lo.Take(-z, z);
            hi.Take(-z - t, z);
        }
        else
        {
            // Measured from the far end: L = 5000, z = -10 and a depth of -30 give 4960 to 4990.
            // If the machining has a reference cut, the length is left out.
            const CReal base = m.GetParentRBE() ? z : L + z;
            lo.Take(base + t, z);
            hi.Take(base, z);
        }
    }
    lower = lo.value;
    upper = hi.value;
}
} // namespace

// Both bounds are computed on each call and one is dropped, so the results of this method and
// CalcToolPathB agree as long as the chain is unchanged between the calls.
CReal CPPBearbeitung::CalcToolPathA(CPtrList* pVertices)
{
    CReal lower, upper;
    ToolPathBounds(*this, pVertices, lower, upper);
    return lower;
}

CReal CPPBearbeitung::CalcToolPathB(CPtrList* pVertices)
{
    CReal lower, upper;
    ToolPathBounds(*this, pVertices, lower, upper);
    return upper;
}

namespace
{
// The two tests are independent, so the first value fed into fresh bounds sets both.
void Widen(CReal& lower, CReal& upper, double u)
{
    if (CReal(u) < lower)
        lower = u;
    if (CReal(u) > upper)
        upper = u;
}

// The new x of a point in the reference cut's frame, by the machining's
// and the cut's sides.
double TurnedX(int nSide, bool bLong, int nRSide, double T1, double T2, double T3, double x)
{
    if (bLong)
        return T1 + T2 - T3;
    if (nSide == 6)
        return nRSide == 3   ? T1 - T2 + T3
               : nRSide == 1 ? T1 + T2 - T3
               : nRSide == 2 ? T1 + T2 + T3
                             : T1 - T2 - T3;
    if (nSide == 5)
        return nRSide == 3   ? T1 + T2 + T3
               : nRSide == 1 ? T1 - T2 - T3
               : nRSide == 4 ? T1 + T2 - T3
                             : T1 - T2 + T3;
    // On sides other than 5 and 6 the point's own x is used without turning.
    return x;
}
} // namespace

// FALSE means there are no vertices. In that case, and also when TRUE is returned for a chain
// without a reference cut, the bounds keep their start values kMax and kMin.
BOOL CPPBearbeitung::CalcToolPathInRBE(CReal& lower, CReal& upper)
{
    lower = kMax;
    upper = kMin;
    if (!m_plPP || m_plPP->IsEmpty())
        return FALSE;
    C3DObject* R = ChainReference(m_plPP);
    if (!R)
        return TRUE;
    const CReal rot = R->GetDrehwinkel(), tilt = R->GetNeigungswinkel(false);
    const CReal ctilt = SecondTilt(R);
    const int nSide = GetBezugsebeneSide();
    // This type transforms its vertices directly and then allows for the largest depth, instead of
    // turning a second set of points at depth.
    if (m_nTyp == ZavTyp::kPZF)
    {
        const CReal origin[3] = {R->GetDX(), R->GetDY(), R->GetDZ()};
        CReal out[3] = {CReal(0), CReal(0), CReal(0)};
        CReal acc(0);
        for (POSITION pos = m_plPP->GetHeadPosition(); pos;)
        {
            CPP* v = VertexAt(m_plPP, pos);
            CReal in[3] = {v->GetPM1(), v->GetPM2(), v->GetParamD()};
            TransformToSide(origin, R->GetBezugsebeneSide(), rot, CReal(0), tilt, nSide, out, in);
            Widen(lower, upper, std::fabs(double(out[0])));
            if (fabs(v->GetTiefe()) > acc)
                acc = fabs(v->GetTiefe());
        }
        // Scales the depth by the sines of both angles to get its share along x: 100 at 30 and 90
        // degrees gives 50. Side 5 lowers the lower bound by it, side 6 raises the upper one.
        acc = fabs(acc * sin(CTools::DegToRadNormalized(rot)));
        acc = fabs(acc * sin(CTools::DegToRadNormalized(ctilt)));
        if (nSide == 5)
            lower = lower - acc;
        else if (nSide == 6)
            upper = upper + acc;
        return TRUE;
    }
    auto* pRef = dynamic_cast<CPolygonReference*>(R);
    // With both angles off 90 the bounds start from the reference's own point lists, and the
    // points below can only widen them.
    if (pRef && ctilt != 90 && rot != 90)
    {
        lower = pRef->EvalPointListB();
        upper = pRef->EvalPointListA();
    }
    std::vector<Vec3> points;
    // The first pass takes the points at their z, the second the same points at z plus depth; five
    // vertices give ten points.
    for (int pass = 0; pass < 2; ++pass)
    {
        for (POSITION pos = m_plPP->GetHeadPosition(); pos;)
        {
            CPP* v = VertexAt(m_plPP, pos);
            const double z = double(v->GetZ()) + (pass ? double(v->GetTiefe()) : 0.0);
            points.emplace_back(double(v->GetPM1()), double(v->GetPM2()), z);
        }
    }
    const bool bLong = IsBezugsebeneSet();
    const int nRSide = R->GetBezugsebeneSide();
    double a1 = double(CTools::DegToRadNormalized(-rot));
    double a3 = double(CTools::DegToRadNormalized(-ctilt));
    // Cuts on sides 1 and 3 swap the roles of the angles: the tilt drives a1, and a3 comes from
    // the tilted plane.
    if ((nRSide == 1 || nRSide == 3) && !bLong)
    {
        a1 = double(CTools::DegToRadNormalized(-tilt));
        a3 = -double(
            CTools::DegToRadNormalized(CTools::AngleFromTiltedPlaneUnless(false, rot, tilt)));
    }
    // A machining with its own reference plane turns by the tilt's deviation from 90, so at 90
    // degrees a3 is 0 and T1 vanishes.
    if (bLong)
    {
        a1 = double(CTools::DegToRadNormalized(-rot));
        a3 = double(CTools::DegToRadNormalized(ctilt - 90));
    }
    const double dX = double(R->GetDX());
    for (const Vec3& p : points)
    {
        // Side 5 looks the other way along z. A machining with its own reference plane also
        // exchanges x and z, while TurnedX still gets the unswapped p.x.
        double px = p.x, py = p.y, pz = nSide == 5 ? -p.z : p.z;
        if (bLong)
            std::swap(px, pz);
        const double T1 = std::sin(a3) * std::sin(a1) * pz;
        const double T2 = -std::sin(a1) * std::cos(a3) * px;
        const double T3 = std::cos(a1) * py;
        // The cut's x offset is added before the absolute value is taken, so the bounds are
        // distances from zero.
        Widen(lower, upper, std::fabs(TurnedX(nSide, bLong, nRSide, T1, T2, T3, p.x) + dX));
    }
    return TRUE;
}

// ---- through-part test ------------------------------------------------------------------------

namespace
{
enum class VertexValue
{
    MinY,
    MaxY,
    MaxT
};
} // namespace

// Without vertices, or with neither an own reference plane nor a reference cut, the start value
// comes back: kMax for MinY, kMin for the maxima. The comparisons in IsThroughPart then fail for
// parts of normal size.
static CReal VertexExtent(CPPBearbeitung* p, CPtrList* pList, VertexValue what)
{
    Extent e(what == VertexValue::MinY);
    if (!pList || pList->IsEmpty())
        return e.value;
    if (!p->IsBezugsebeneSet())
    {
        C3DObject* pOwner = static_cast<CPP*>(pList->GetHead())->GetParentBauteil();
        if (!pOwner || !pOwner->GetParentRBE())
            return e.value;
    }
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        CPP* v = VertexAt(pList, pos);
        const CReal y = v->GetPM2();
        // Only arcs extend beyond their point in y; the raw y is still what gets checked against
        // the marker.
        const CReal r = v->GetTyp() == ZavTyp::kMP ? fabs(v->GetPM3()) : CReal(0);
        switch (what)
        {
        case VertexValue::MinY: e.Take(y - r, y); break;
        case VertexValue::MaxY: e.Take(y + r, y); break;
        case VertexValue::MaxT: e.Take(v->GetParamA(), v->GetParamA()); break;
        }
    }
    return e.value;
}

CReal CPPBearbeitung::GetMinVertexY(CPtrList* p)
{
    return VertexExtent(this, p, VertexValue::MinY);
}

CReal CPPBearbeitung::GetMaxVertexY(CPtrList* p)
{
    return VertexExtent(this, p, VertexValue::MaxY);
}

CReal CPPBearbeitung::GetMaxVertexT(CPtrList* p)
{
    return VertexExtent(this, p, VertexValue::MaxT);
}

// Returns the side through which the machining is open, or 0 for none. Under a reference cut
// without an own reference plane it returns its side untested.
int CPPBearbeitung::IsThroughPart()
{
    const int nSide = GetBezugsebeneSide();
    if (!IsBezugsebeneSet() && GetParentRBE())
        return nSide;
    const CReal a = GetMinVertexY(m_plPP), b = GetMaxVertexY(m_plPP), c = GetMaxVertexT(m_plPP);
    C3DObject* pPart = GetParentBauteil();
    const CReal W = pPart ? pPart->GetBreite() : CReal(0);
    const CReal H = pPart ? pPart->GetHoehe() : CReal(0);
    const bool bOdd = IsBezugsebeneOdd();
    // On odd sides the height lies across the face and the width is the depth; on even sides it is
    // the reverse.
    const CReal across = bOdd ? H : W, deep = bOdd ? W : H;
    // Crossing the whole face is tested first and keeps the machining's side. Otherwise full depth
    // plus one open edge names a neighbouring side: on an odd side with H = 200 and W = 100, y
    // from -5 to 80 at a depth value of 100 gives 4.
    if (a <= 0 && b >= across)
        return nSide;
    if (a <= 0 && c >= deep)
        return bOdd ? 4 : 3;
    if (b >= across && c >= deep)
        return bOdd ? 2 : 1;
    return 0;
}
