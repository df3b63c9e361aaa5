// CPSFPlatteInfo: PSF records written around a board's drillings and its
// PSG and PAF machinings, so that glue keeps their distance from them: a
// circle around every drilling and circular machining, a polygon grown out
// of every other machining.
#include "elementcalc/overlap/CPSFPlatteInfo.h"

#include "elementcalc/overlap/CPSFKante.h"
#include "core/ZavTyp.h"
#include "geometry/CZavVector.h"
#include "model/CPP.h"
#include "model/CPPObject.h"
#include "operations/drilling-marking/CBO_.h"
#include "operations/polygon/CPSF.h"
#include "platform/CPtrList.h"
#include "zavfile/CZavFile.h"

#include <algorithm>
#include <cmath>

namespace
{
CPtrList* ActiveVertices(C3DObject* p)
{
    auto* pPoly = dynamic_cast<CPPObject*>(p);
    return pPoly ? pPoly->m_plPPActive : nullptr;
}

// The arc code of a KB vertex (0..3), -1 for any other value.
int ArcCode(const CPP* v)
{
    for (int n = 0; n <= 3; ++n)
        if (v->GetPM4() == CReal(n))
            return n;
    return -1;
}

// Copies a vertex into the element form that ArcContourToPolyline takes. Only kind 1, a KB,
// carries an arc mode; the other kinds get -1. The height comes from the caller, so that all
// elements of a contour lie in one plane.
ContourElement ArcElement(const CPP* v, int nKind, double z)
{
    ContourElement e;
    e.kind = nKind;
    e.point = Vec3(double(v->GetPM1()), double(v->GetPM2()), z);
    e.depth = double(v->GetTiefe());
    e.index = v->GetIndex();
    e.angle = double(v->GetWinkel());
    e.radius = double(v->GetRadius());
    e.arcMode = nKind == 1 ? ArcCode(v) : -1;
    return e;
}
} // namespace

// True only for a board on layer side 0 or 1 together with an object whose reference plane is side
// 2 or 4. For a board on another layer side ApplyDrillings therefore writes nothing at all.
bool CPSFPlatteInfo::IsOnReferenceSide(C3DObject* pObj) const
{
    if (!m_pPlatte || !pObj)
        return false;
    const int nSide = m_pPlatte->GetLayerSide();
    const int nRef = pObj->GetBezugsebeneSide();
    return (nSide == 0 || nSide == 1) && (nRef == 2 || nRef == 4);
}

// Writes a circle for each active drilling on the reference side. The drilling gives a diameter,
// so half of it goes on as the radius.
void CPSFPlatteInfo::ApplyDrillings(CReal a, CReal b, CZavFile* pFile)
{
    if (!m_pPlatte)
        return;
    for (POSITION pos = m_pPlatte->m_plBO->GetHeadPosition(); pos;)
    {
        auto* pBO = dynamic_cast<CBO_*>(static_cast<C3DObject*>(m_pPlatte->m_plBO->GetNext(pos)));
        if (!pBO || pBO->IsDeactivated() || !IsOnReferenceSide(pBO))
            continue;
        AddPSFCircle(pBO, pFile, pBO->GetParamX(), pBO->GetParamY(), pBO->GetParamD() / 2.0, a, b,
                     pBO->GetTyp());
    }
}

// PSGs and PAFs share one walk and differ only in the child list named by the member pointer.
// Unlike drillings they are filtered by correction side, not by reference plane.
void CPSFPlatteInfo::ApplyPSGs(CReal a, CReal b, CZavFile* pFile, BYTE bHull, int nSideMask)
{
    ApplyMachinings(&C3DObject::m_plPSG, a, b, pFile, bHull, nSideMask);
}

void CPSFPlatteInfo::ApplyPAFs(CReal a, CReal b, CZavFile* pFile, BYTE bHull, int nSideMask)
{
    ApplyMachinings(&C3DObject::m_plPAF, a, b, pFile, bHull, nSideMask);
}

// Sorts machinings by their active vertices: several make a polygon, a single MP a circle, and a
// single vertex of another type is passed over. The first active vertex decides the correction
// side for the whole machining.
void CPSFPlatteInfo::ApplyMachinings(CChildListPtr C3DObject::*pList, CReal a, CReal b,
                                     CZavFile* pFile, BYTE bHull, int nSideMask)
{
    if (!m_pPlatte)
        return;
    CObListChecked* pObjects = (m_pPlatte->*pList).Get();
    for (POSITION pos = pObjects->GetHeadPosition(); pos;)
    {
        auto* p = static_cast<C3DObject*>(pObjects->GetNext(pos));
        CPtrList* pActive = ActiveVertices(p);
        if (p->IsDeactivated() || !pActive || pActive->IsEmpty())
            continue;
        auto* v = static_cast<CPP*>(pActive->GetHead());
        if (!MatchesCorrectionSide(v, nSideMask))
            continue;
        if (pActive->GetCount() > 1)
            AddPSFPolygon(p, pActive, a, b, pFile, bHull, p->GetTyp());
        else if (v->GetTyp() == ZavTyp::kMP)
            AddPSFCircle(p, pFile, v->GetPM1(), v->GetPM2(), v->GetRadius(), a, b, p->GetTyp());
    }
}

// The circle's radius is |a| + |r|, so the sign of either does not matter and the circle is never
// smaller than the machining. A drilling of diameter 35 with a = 20 gives 17.5 + 20 = 37.5. The
// second distance has no use for a circle and stays unnamed.
void CPSFPlatteInfo::AddPSFCircle(C3DObject*, CZavFile* pFile, CReal x, CReal y, CReal r, CReal a,
                                  CReal, int nTyp)
{
    if (!m_pPlatte || !pFile)
        return;
    C3DObject* pLast = nullptr;
    // pLast links the two calls: NewBoardPSF gets it first and InsertBoardPSF uses it once the
    // vertex is set up, so their order matters.
    CPSF* pPSF = NewBoardPSF(pFile, m_pPlatte, nTyp, pLast);
    if (!pPSF)
        return;
    if (auto* v = dynamic_cast<CPP*>(pFile->CreateObject(ZavTyp::kMP, nullptr, nullptr, nullptr)))
    {
        v->SetParentBauteil(pPSF);
        v->SetAsMP(0, x, y, std::fabs(double(a)) + std::fabs(double(r)), 0, 0, 0, 0, 0);
        v->SetAuxInt2(1);
        v->SetAuxInt1(m_pPlatte->GetTyp());
    }
    InsertBoardPSF(pFile, pPSF, pLast);
}

// Flattens a vertex list with arcs into a polyline at the board's ZLU and returns its number of
// points. 0 means no usable contour: no vertices, no board, no winding direction or no vertex of a
// known type. The winding is reported as the vertices have it; the caller turns the line round if
// need be.
int CPSFPlatteInfo::MakeArcContour(CPtrList* pVertices, Contour3D& out, int& nWinding, BYTE& bFlag,
                                   int& nValue) const
{
    nValue = 0;
    out.clear();
    if (!pVertices || pVertices->IsEmpty() || !m_pPlatte)
        return 0;
    nWinding = static_cast<C3DObject*>(pVertices->GetHead())->GetWindingDirection();
    if (nWinding == 0)
        return 0;
    const double z = double(m_pPlatte->GetZLU());
    ElementContour elements;
    for (POSITION pos = pVertices->GetHeadPosition(); pos;)
    {
        auto* v = dynamic_cast<CPP*>(static_cast<C3DObject*>(pVertices->GetNext(pos)));
        const int nTyp = v ? v->GetTyp() : ZavTyp::kNone;
        // PP, KB and MP become kinds 0, 1 and 2. Vertices of other types, and entries that are no
        // CPP, get -1 and are left out of the contour.
        const int nKind = nTyp == ZavTyp::kPP   ? 0
                          : nTyp == ZavTyp::kKB ? 1
                          : nTyp == ZavTyp::kMP ? 2
                                                : -1;
        if (nKind >= 0)
            elements.push_back(ArcElement(v, nKind, z));
    }
    if (elements.empty())
        return 0;
    CZavVector::ArcContourToPolyline(elements, out);
    bFlag = 0;
    return static_cast<int>(out.size());
}

// Builds the segments against the order of the points: a contour A, B, C, D gives D-C, C-B, B-A
// and at last A-D. Equal neighbours are skipped, since a zero-length segment has no direction to
// offset. A contour that already repeats its first point at the end gets no extra closing segment.
void CPSFPlatteInfo::MakeSegmentsFromContour(const Contour2D& c,
                                             std::vector<std::unique_ptr<CPSFZug>>* pOut)
{
    if (c.empty() || !pOut)
        return;
    pOut->clear();
    const size_t n = c.size();
    auto add = [pOut](const Vec2& a, const Vec2& b) {
        pOut->push_back(std::make_unique<CPSFZug>());
        pOut->back()->SetPoints2D(a, b);
    };
    // The index is unsigned: the test i >= 1 ends the loop before it could wrap, and the check for
    // an empty contour above keeps n - 1 valid.
    for (size_t i = n - 1; i >= 1; --i)
        if (!CZavVector::PointsEqual2D(c[i], c[i - 1]))
            add(c[i], c[i - 1]);
    if (!CZavVector::PointsEqual2D(c.front(), c.back()))
        add(c.front(), c.back());
}

// Writes a PSF only if the chain yields a contour; MakeCornerContour leaves it empty for two
// segments or fewer.
void CPSFPlatteInfo::AddPSFFromSegments(CReal a, CReal b,
                                        const std::vector<std::unique_ptr<CPSFZug>>& chain,
                                        CZavFile* pFile, int nTyp) const
{
    Contour3D c;
    MakeCornerContour(a, b, chain, pFile, nTyp, c);
    if (!c.empty())
        CreatePSFFromContour(pFile, m_pPlatte, c, nTyp);
}

// Takes a machining from vertices to PSF: polyline, common direction, segments, offset corners,
// record. Lines of five points or more go through the 2D contour, with the convex hull if bHull is
// set; shorter ones must pass as one of the small shapes of MakeSmallShapeSegments, or nothing is
// written.
void CPSFPlatteInfo::AddPSFPolygon(C3DObject*, CPtrList* pVertices, CReal a, CReal b,
                                   CZavFile* pFile, BYTE bHull, int nTyp)
{
    std::vector<std::unique_ptr<CPSFZug>> segments;
    Contour3D line;
    int nWinding = 0, nValue = 0;
    BYTE bFlag = 0;
    const int n = MakeArcContour(pVertices, line, nWinding, bFlag, nValue);
    if (n == 0 || nWinding == 0)
        return;
    // A negative winding is clockwise; the line is reversed so that both windings go on in the
    // same direction.
    if (nWinding < 0)
        std::reverse(line.begin(), line.end());
    if (n >= 5)
    {
        Contour2D c, hull;
        CZavVector::ContourTo2D(line, c);
        if (bHull)
        {
            if (CZavVector::ConvexHull2D(c, hull, true) != 1)
                return;
            c = hull;
        }
        // The direction is checked again on the final contour, which may be the hull instead of
        // the line. It decides to which side the segments are offset later.
        if (CZavVector::ContourOrientation(c) == 2)
        {
            Contour2D reversed;
            CZavVector::ReverseContour2D(c, reversed);
            c = reversed;
        }
        MakeSegmentsFromContour(c, &segments);
    }
    else
    {
        std::vector<CPSFPunkt> p(line.size());
        for (size_t i = 0; i < line.size(); ++i)
            p[i].SetPoint(line[i]);
        if (!MakeSmallShapeSegments(n, p, pVertices, segments))
            return;
    }
    AddPSFFromSegments(a, b, segments, pFile, nTyp);
}
