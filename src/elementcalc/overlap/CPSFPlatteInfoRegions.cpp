// CPSFPlatteInfo: the PSF regions of a board, the areas around its PSF
// circles and polygons that the glue planner keeps free of glue.
#include "elementcalc/overlap/CPSFPlatteInfo.h"

#include "elementcalc/overlap/CPSFKante.h"
#include "core/ZavTyp.h"
#include "geometry/CZavVector.h"
#include "model/CPP.h"
#include "model/CPPObject.h"
#include "platform/CPtrList.h"

#include <algorithm>
#include <cmath>

namespace
{
CPP* First(CPtrList* p) { return static_cast<CPP*>(p->GetHead()); }
} // namespace

// Maps correction side 0 to bit 4, side 1 to bit 1 and side 2 to bit 2. A mask of 3 thus takes
// sides 1 and 2 but not 0; a vertex with another side matches no mask.
bool CPSFPlatteInfo::MatchesCorrectionSide(CPP* pVertex, int nSideMask)
{
    if (!pVertex)
        return false;
    const int s = pVertex->GetCorrectionSide();
    const int nBit = s == 0 ? 4 : s == 1 ? 1 : s == 2 ? 2 : 0;
    return (nSideMask & nBit) != 0;
}

// Polygon for a circle widened by |d|, placed at height z. ApproximateCircle is given the negated
// radius: r = 10 and d = 5 go in as -15. If it does not succeed, out stays empty.
void CPSFPlatteInfo::MakeCirclePolygon(CReal x, CReal y, CReal z, CReal r, CReal d, Contour3D& out)
{
    out.clear();
    Contour2D c;
    const double radius = -(std::fabs(double(d)) + std::fabs(double(r)));
    if (CZavVector::ApproximateCircle(Vec2(x, y), radius, c) == 1 && !c.empty())
        CZavVector::ContourTo3D(c, double(z), out);
}

// Collects one counter-clockwise contour for each active PSF whose first active vertex has the
// given index and a correction side in the mask. A lone MP becomes a circle, several vertices a
// grown polygon, both widened by d.
void CPSFPlatteInfo::GetPSFRegions(int nIndex, CReal d, CZavFile* pFile, BYTE bHull,
                                   BYTE bShortRuns, int nSideMask,
                                   std::vector<Contour3D>& out) const
{
    out.clear();
    if (!m_pPlatte || !m_pPlatte->m_plPSF)
        return;
    for (POSITION pos = m_pPlatte->m_plPSF->GetHeadPosition(); pos;)
    {
        auto* pPSF = static_cast<C3DObject*>(m_pPlatte->m_plPSF->GetNext(pos));
        auto* pPoly = dynamic_cast<CPPObject*>(pPSF);
        CPtrList* pActive = pPoly ? pPoly->m_plPPActive : nullptr;
        if (pPSF->IsDeactivated() || !pActive || pActive->IsEmpty())
            continue;
        CPP* v = First(pActive);
        if (v->GetIndex() != nIndex || !MatchesCorrectionSide(v, nSideMask))
            continue;
        Contour3D c;
        if (pActive->GetCount() == 1 && v->GetTyp() == ZavTyp::kMP)
            MakeCirclePolygon(v->GetPM1(), v->GetPM2(), 0, v->GetRadius(), d, c);
        else if (pActive->GetCount() > 1)
            MakePSFRegion(pPSF, pActive, d, d, pFile, pPSF->GetTyp(), bHull, bShortRuns, c);
        // Fewer than three points enclose no area. This also drops PSFs for which the steps above
        // gave no contour, since c is then still empty.
        if (c.size() <= 2)
            continue;
        Contour3D ccw;
        CZavVector::MakeCounterClockwise(c, ccw);
        out.push_back(ccw);
    }
}

// Grows a polygon in one of two ways. From five outline points on the contour is offset by a
// alone, and bHull and bShortRuns apply; a smaller shape goes through segments and corner points,
// which use both a and b.
void CPSFPlatteInfo::MakePSFRegion(C3DObject*, CPtrList* pVertices, CReal a, CReal b,
                                   CZavFile* pFile, int nTyp, BYTE bHull, BYTE bShortRuns,
                                   Contour3D& out)
{
    out.clear();
    std::vector<CPSFPunkt> p;
    int nWinding = 0, nSide = 0;
    bool bClosing = false;
    const int n = MakeOutlinePoints(pVertices, p, nWinding, bClosing, nSide);
    std::vector<std::unique_ptr<CPSFZug>> segments;
    if (n >= 5)
    {
        Contour2D c;
        CollectEndPoints2D(p.data(), n, c);
        std::vector<Contour2D> grown;
        CZavVector::OffsetContour2D(double(a), bHull, bShortRuns, c, grown);
        // Only the first contour of the offset is used; if there is none, the region stays empty.
        if (!grown.empty())
            CZavVector::ContourTo3D(grown.front(), 0.0, out);
        return;
    }
    if (MakeSmallShapeSegments(n, p, pVertices, segments))
        MakeCornerContour(a, b, segments, pFile, nTyp, out);
}

// Accepts two shapes of fewer than five points: a closed triangle A, B, C, A with three different
// corners, and a stretch A, B, A whose second vertex is an arc. The test of n comes first, which
// keeps the index accesses within p. False leaves the segments untouched.
bool CPSFPlatteInfo::MakeSmallShapeSegments(int n, std::vector<CPSFPunkt>& p, CPtrList* pVertices,
                                            std::vector<std::unique_ptr<CPSFZug>>& segments)
{
    const bool bTriangle = n == 4 && p[0] != p[1] && p[1] != p[2] && p[0] != p[2] && p[0] == p[3];
    const bool bStretch = n == 3 && p[0] == p[2] && p[1] != p[2] && IsSecondVertexArc(pVertices);
    if (bTriangle)
    {
        Contour2D c;
        CollectEndPoints2D(p.data(), 3, c);
        // Swapping the middle points turns A, B, C, A into A, C, B, A: the direction changes while
        // the first and last point stay equal. The caller's points are changed by this.
        if (CZavVector::ContourOrientation(c) == 2)
            std::swap(p[1], p[2]);
    }
    if (!bTriangle && !bStretch)
        return false;
    MakeSegmentsFromPoints(n, p.data(), segments);
    return true;
}

void CPSFPlatteInfo::MakeSegmentsFromPoints(int n, const CPSFPunkt* pPoints,
                                            std::vector<std::unique_ptr<CPSFZug>>& out)
{
    if (n <= 0 || !pPoints)
        return;
    out.clear();
    // Runs backwards as MakeSegmentsFromContour does, so both ways hand MakeCornerContour chains
    // of the same direction: A, B, C, A gives A-C, C-B, B-A.
    for (int i = n - 1; i >= 1; --i)
    {
        if (pPoints[i] == pPoints[i - 1])
            continue;
        auto z = std::make_unique<CPSFZug>();
        z->GetStart() = pPoints[i];
        z->GetEnd() = pPoints[i - 1];
        out.push_back(std::move(z));
    }
}

// Computes a corner for each segment and its follower, the last one being followed by the first.
// Two segments or fewer enclose nothing and give an empty contour.
void CPSFPlatteInfo::MakeCornerContour(CReal a, CReal b,
                                       const std::vector<std::unique_ptr<CPSFZug>>& chain,
                                       CZavFile*, int, Contour3D& out)
{
    out.clear();
    if (chain.size() <= 2)
        return;
    for (size_t i = 0; i < chain.size(); ++i)
    {
        const CPSFZug* s = chain[i].get();
        const CPSFZug* next = chain[(i + 1) % chain.size()].get();
        // Where the chain is broken, the segment has no real neighbour to meet, and the corner is
        // asked for without one.
        if (next->GetStart() != s->GetEnd())
            next = nullptr;
        CPSFPunkt corner, e1, s2;
        bool bFlag = false;
        if (s->CalcCornerPoint(a, b, true, next, &corner, &bFlag, &e1, &s2))
            out.push_back(Vec3(corner.m_pt.x, corner.m_pt.y, corner.m_pt.z));
    }
    // Each corner belongs to the end of its segment, so the last one lies where the first segment
    // starts. Moving it to the front makes c0, c1, c2 into c2, c0, c1, and the contour begins at
    // the start of the chain.
    if (out.size() > 2)
        std::rotate(out.begin(), out.end() - 1, out.end());
}
