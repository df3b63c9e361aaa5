// CPSFBerechnung: the region calculation that leaves its results in the
// element as PSF records, the edge distances between two layers and
// between a board's openings, and the queries they build on.
#include "elementcalc/overlap/CPSFBerechnung.h"

#include "core/ZavTyp.h"
#include "geometry/CZavVector.h"
#include "model/C3DObject.h"

#include <climits>
#include <limits>

namespace
{
// The smallest distance below 100 that an edge has been measured at.
void RecordDistance(CPSFZug& z, CReal d)
{
    // The flag is set even when the distance is not taken over: an edge measured at 150 counts as
    // measured but keeps its old distance.
    z.SetGemessen(true);
    if (d < z.GetKantenAbstand() && d < CReal(100))
        z.SetKantenAbstand(d);
}

// Area of the bounding box, not of the outline itself: an L-shaped board in a box of 100 by 50
// counts as 5000. It serves FindOwner for ranking only.
double Area(const CPSFPlatteInfo& info)
{
    Contour3D c;
    info.GetOutline(c);
    Vec3 lo, hi;
    if (!CZavVector::BoundingBox3D(c, lo, hi))
        return 0;
    return (hi.x - lo.x) * (hi.y - lo.y);
}
} // namespace

void CPSFBerechnung::CalcRegionsEx(int nSeite, int nLage, CReal a, CReal b, CReal rLuecke, BYTE,
                                   BYTE bCheck, int nSideMask)
{
    Prepare(nSeite, nLage, a, b, rLuecke);
    CollectBoards(bCheck, nullptr);
    BuildRegionChains(a, b);
    // The polygons of all chains go onto this one board, whichever boards the chains run along. It
    // is null only when no board was gathered, and then there are no chains either.
    C3DObject* pBoard = GetFirstBoard();
    for (auto& k : m_plKanten)
    {
        if (!k->IsGueltig())
            continue;
        k->BuildCornerPoints(a, b);
        CreatePSFFromPoints(m_pZavFile, pBoard, k->GetPunkte(), pBoard ? pBoard->GetTyp() : 0);
    }
    // Three separate rounds, so that the drillings of all boards are done before the first PSG,
    // and all PSGs before the first PAF.
    for (auto& info : m_plPlatten)
        info->ApplyDrillings(a, b, m_pZavFile);
    for (auto& info : m_plPlatten)
        info->ApplyPSGs(a, b, m_pZavFile, m_bHuelle, nSideMask);
    for (auto& info : m_plPlatten)
        info->ApplyPAFs(a, b, m_pZavFile, m_bHuelle, nSideMask);
}

void CPSFBerechnung::CalcEdgeDistances(int nSeite, int nLage, int a, int b, int nLuecke, BYTE,
                                       BYTE bCheck, int)
{
    Prepare(nSeite, nLage, a, b, nLuecke);
    CollectBoards(bCheck, nullptr);
    // Layer 1 has no layer below it to measure against.
    if (nLage < 2)
        return;
    // CollectBoards appends, so from here on the own list holds the boards of both layers. Going
    // through Prepare would throw away the upper ones. FindPointOwner keeps the layers apart by
    // their type codes.
    m_nLage = nLage - 1;
    CollectBoards(bCheck, nullptr);
    for (auto& e : m_plPlatten)
    {
        for (const CPSFPunkt& p : e->GetKontur())
        {
            CPSFPlatteInfo* v = nullptr;
            // Only 1 counts, a point inside a board and off its frame; v is set in that case
            // alone.
            if (FindPointOwner(p, v, e.get()) != 1)
                continue;
            for (const auto& z : v->GetEdges())
                RecordDistance(*z,
                               CZavVector::DistPointSegment2D(p.GetPoint2D(), z->GetSegment2D()));
        }
        e->CollectCutOuts(0, 0, nullptr, 0);
    }
    // A loop of its own, because MeasureCutOut searches the cut-outs of all boards and these must
    // have been gathered before.
    for (auto& e : m_plPlatten)
        for (const auto& g : e->GetAusschnitte())
            MeasureCutOut(*g);
    // INT_MAX marks an edge for which no distance below 100 was recorded. This has to come last:
    // RecordDistance takes only smaller values, so an edge set to 0 earlier could not take a real
    // distance any more.
    for (auto& e : m_plPlatten)
        for (const auto& z : e->GetEdges())
            if (z->GetKantenAbstand() == CReal(INT_MAX))
                z->SetKantenAbstand(0);
}

void CPSFBerechnung::MeasureCutOut(const CPSFPlatteInfo& g) const
{
    for (const CPSFPunkt& p : g.GetKontur())
    {
        CPSFPlatteInfo* v = nullptr;
        if (FindPointOwnerCutOut(p, v, &g) != 1)
            continue;
        const bool bCircles = g.GetTyp() == ZavTyp::kMP && v->GetTyp() == ZavTyp::kMP;
        for (const auto& z : g.GetEdges())
        {
            if (bCircles)
                z->SetKantenAbstand(g.GetRadius() - v->GetRadius());
            else
                RecordDistance(*z, PointZugDistance(p, z.get()));
        }
    }
}

// Among the candidates that hold p, the one with the smallest box wins, and only its frame is
// tested. With p inside boxes of 5000 and 1200, the second is the owner and the frame of the first
// plays no part. Of equal boxes the earlier one stays.
int CPSFBerechnung::FindOwner(const CPSFPunkt& p, CPSFPlatteInfo*& pOut,
                              const std::vector<CPSFPlatteInfo*>& candidates)
{
    pOut = nullptr;
    double dBest = std::numeric_limits<double>::max();
    for (CPSFPlatteInfo* q : candidates)
    {
        const double d = Area(*q);
        if (q->IsInside(p) && d < dBest)
            pOut = q, dBest = d;
    }
    if (!pOut)
        return 0;
    if (!pOut->IsOnFrame(p))
        return 1;
    // On the frame the pointer is reset, so it names an info only together with the result 1.
    pOut = nullptr;
    return 2;
}

int CPSFBerechnung::FindPointOwner(const CPSFPunkt& p, CPSFPlatteInfo*& pOut,
                                   const CPSFPlatteInfo* pOwn) const
{
    std::vector<CPSFPlatteInfo*> candidates;
    // Boards of one side and layer share a type code, so a board is tested only against those of
    // other layers or sides. A null pOwn lets all boards take part.
    for (const auto& q : m_plPlatten)
        if (q.get() != pOwn && (!pOwn || q->GetTyp() != pOwn->GetTyp()))
            candidates.push_back(q.get());
    return FindOwner(p, pOut, candidates);
}

int CPSFBerechnung::FindPointOwnerCutOut(const CPSFPunkt& p, CPSFPlatteInfo*& pOut,
                                         const CPSFPlatteInfo* pOwn) const
{
    std::vector<CPSFPlatteInfo*> candidates;
    // Only pOwn itself is left out here; cut-outs of the same type code stay in the search, unlike
    // in FindPointOwner.
    for (const auto& e : m_plPlatten)
        for (const auto& g : e->GetAusschnitte())
            if (g.get() != pOwn)
                candidates.push_back(g.get());
    return FindOwner(p, pOut, candidates);
}

bool CPSFBerechnung::ShareEdge(const CPSFPlatteInfo& a, const CPSFPlatteInfo& b)
{
    for (const auto& x : a.GetEdges())
    {
        for (const auto& y : b.GetEdges())
        {
            Vec2 p1, p2;
            // Two intersection points mean that the segments lie on each other over a stretch; a
            // single one is just a crossing or a touch. The edges must also run the same way,
            // whereas MarkSharedEdgesWith looks for opposed ones.
            if (CZavVector::SegmentIntersectionPoints2D(x->GetSegment2D(), y->GetSegment2D(), p1,
                                                        p2) == 2 &&
                CZavVector::VectorsSameDirection(x->GetDirection(), y->GetDirection()))
                return true;
        }
    }
    return false;
}

bool CPSFBerechnung::FindBoardSharingEdge(CPSFPlatteInfo*& pOut, const CPSFPlatteInfo& info) const
{
    pOut = nullptr;
    for (const auto& q : m_plPlatten)
    {
        if (q.get() != &info && ShareEdge(info, *q))
        {
            pOut = q.get();
            return true;
        }
    }
    return false;
}

int CPSFBerechnung::FindTouchingBoard(CPSFPlatteInfo*& pFirst, CPSFPlatteInfo*& pSecond) const
{
    pFirst = pSecond = nullptr;
    for (const auto& p : m_plPlatten)
    {
        if (FindBoardSharingEdge(pSecond, *p))
        {
            pFirst = p.get();
            return 2;
        }
    }
    // Reached only when no pair shares an edge, so a shared edge takes precedence over a point
    // inside. If this search fails too, both pointers are null, because each failed query resets
    // pSecond.
    for (const auto& p : m_plPlatten)
    {
        for (const CPSFPunkt& pt : p->GetKontur())
        {
            if (FindPointOwner(pt, pSecond, p.get()) == 1)
            {
                pFirst = p.get();
                return 3;
            }
        }
    }
    return 1;
}

CReal CPSFBerechnung::GetFirstBoardTop() const
{
    // 0 also stands for an empty list, so it cannot be told from a board whose top lies at 0.
    return m_plPlatten.empty() ? CReal(0) : m_plPlatten.front()->GetTopZ();
}
