// CPSFBerechnung: board regions. The edges that adjacent boards share are
// marked, the free pieces of all edges are chained into closed outlines
// (gaps up to the tolerance bridged), short runs merged and the corners
// placed by the segments' corner-point rule.
#include "elementcalc/overlap/CPSFBerechnung.h"

#include "geometry/CZavVector.h"

#include <algorithm>
#include <limits>

// Joins the collected boards into region outlines. BuildRegionChains keeps a fixed order: shared
// stretches are marked, edges split into pieces, pieces given their owners, and BuildChains then
// strings unused pieces together, each starting where the last one ends. The used flag keeps a
// piece out of a second chain. Chains hold plain pointers to pieces of the board infos and to
// bridges in m_plBrueckenZuege, so both must outlive them. CalcRegions finally has the corner
// points placed and copies the contours out.
void CPSFBerechnung::MarkSharedEdgesWith(CPSFPlatteInfo& p, const CPSFPlatteInfo& q)
{
    if (!p.GetPlatte() || !q.GetPlatte() || p.GetEdges().empty())
        return;
    for (const auto& a : p.GetEdges())
    {
        for (const auto& b : q.GetEdges())
        {
            // Boards with the same turning sense run along a common edge in opposite directions,
            // so only opposed edges can form a seam.
            if (!CZavVector::VectorsOppositeDirection(a->GetDirection(), b->GetDirection()))
                continue;
            Vec2 p1, p2;
            CPSFPunkt s, e;
            if (CZavVector::SegmentIntersectionPoints2D(a->GetSegment2D(), b->GetSegment2D(), p1,
                                                        p2) == 2)
            {
                s.SetPoint(Vec3(p1.x, p1.y, 0));
                e.SetPoint(Vec3(p2.x, p2.y, 0));
            }
            else if (!a->GetFacingStretch(m_dLueckeMax, m_dLueckeMax, b.get(), &s, &e))
                continue;
            s.SetZ(0), e.SetZ(0);
            // Only edge a is marked; b gets its mark when the two boards come in swapped order.
            a->AddSharedStretch(p.GetPlatteId(), s, e);
        }
    }
}

void CPSFBerechnung::MarkSharedEdges()
{
    if (m_plPlatten.size() < 2)
        return;
    // Every ordered pair is visited, as the marking writes to the first board only: three boards
    // make six calls.
    for (auto& p : m_plPlatten)
        for (const auto& q : m_plPlatten)
            if (p != q)
                MarkSharedEdgesWith(*p, *q);
}

CPSFZug* CPSFBerechnung::BridgeGap(const CPSFZug* s, const std::vector<CPSFZug*>& pool)
{
    CPSFZug* pBest = nullptr;
    double dBest = std::numeric_limits<float>::max();
    for (CPSFZug* z : pool)
    {
        double d = 0;
        CZavVector::PointDistance(s->GetEnd().GetPoint(), z->GetStart().GetPoint(), d);
        // Distance 0 is no gap but a direct follower. With a tolerance of 5 and starts at 3, 4.5
        // and 7, the one at 3 is bridged to; a tolerance of 0 allows no bridge.
        if (!z->IsBenutzt() && CReal(d) > 0 && CReal(d) <= m_dLueckeMax && d < dBest)
            pBest = z, dBest = d;
    }
    if (!pBest)
        return nullptr;
    // The bridge is returned, not the piece it leads to. It ends at that piece's start, so the
    // next call of Follower finds the piece.
    m_plBrueckenZuege.push_back(std::make_unique<CPSFZug>(s->GetEnd(), pBest->GetStart()));
    return m_plBrueckenZuege.back().get();
}

namespace
{
CPSFZug* Nearest(const std::vector<CPSFZug*>& pool, const Vec3& p)
{
    CPSFZug* pBest = nullptr;
    double dBest = std::numeric_limits<float>::max();
    for (CPSFZug* z : pool)
    {
        double d = 0;
        CZavVector::PointDistance(p, z->GetStart().GetPoint(), d);
        if (!z->IsBenutzt() && d < dBest)
            pBest = z, dBest = d;
    }
    return pBest;
}

CPSFZug* Follower(std::vector<CPSFZug*>& pool, const CPSFZug* s)
{
    // s is already in the chain; taking it out shrinks the pool and lets the loops in BuildChains
    // come to an end.
    std::erase(pool, s);
    for (CPSFZug* z : pool)
        if (!z->IsBenutzt() && z->GetStart() == s->GetEnd())
            return z;
    return nullptr;
}
} // namespace

void CPSFBerechnung::BuildChains()
{
    std::vector<CPSFZug*> pool;
    for (const auto& info : m_plPlatten)
        info->CollectPieces(pool);
    while (!pool.empty())
    {
        CPSFZug* s = Nearest(pool, Vec3(0, 0, 0));
        if (!s)
            break;
        auto chain = std::make_unique<CPSFKante>(std::numeric_limits<int>::min());
        s->SetBenutzt(true);
        chain->GetZuege().push_back(s);
        while (!pool.empty())
        {
            CPSFZug* n = Follower(pool, s);
            if (!n && !pool.empty())
                n = BridgeGap(s, pool);
            if (!n)
                break;
            n->SetBenutzt(true);
            chain->GetZuege().push_back(n);
            s = n;
        }
        CPSFKante::ZugList& z = chain->GetZuege();
        // A single piece makes no outline. It stays marked as used, so it is not picked as a start
        // again.
        if (z.size() < 2)
            continue;
        if (!chain->IsClosed())
        {
            // The closing segment joins the last end to the first start whatever its length; the
            // gap tolerance is not applied here.
            m_plBrueckenZuege.push_back(
                std::make_unique<CPSFZug>(z.back()->GetEnd(), z.front()->GetStart()));
            m_plBrueckenZuege.back()->SetBenutzt(true);
            z.push_back(m_plBrueckenZuege.back().get());
        }
        m_plKanten.push_back(std::move(chain));
    }
}

void CPSFBerechnung::BuildRegionChains(CReal a, CReal b)
{
    MarkSharedEdges();
    for (auto& info : m_plPlatten)
        info->SplitEdges();
    if (a > 0)
        for (auto& info : m_plPlatten)
            info->DropShortPieces(a * 2);
    for (auto& info : m_plPlatten)
        info->AssignPieceOwners();
    BuildChains();
    // Without a distance the chains stay as they were built.
    if (!(a > 0))
        return;
    for (auto& k : m_plKanten)
        k->MergeShortRuns(a, b);
    for (auto& k : m_plKanten)
        k->CutAllNecks(a, b);
}

void CPSFBerechnung::CalcRegions(int nSeite, int nLage, CReal a, CReal b, BYTE bCheck, int,
                                 std::vector<Contour3D>& out)
{
    Prepare(nSeite, nLage, a, a, b);
    CollectBoards(bCheck, nullptr);
    BuildRegionChains(a, a);
    for (auto& k : m_plKanten)
        if (k->IsGueltig())
            k->BuildCornerPoints(a, a);
    for (const auto& k : m_plKanten)
    {
        Contour3D c;
        if (k->IsGueltig())
            k->GetContour(c);
        // A chain for which BuildCornerPoints placed no points has an empty contour and is left
        // out.
        if (!c.empty())
            out.push_back(c);
    }
}
