// CPSFPlatteInfo: corner values, frame, edges, point tests and sorting.
#include "elementcalc/overlap/CPSFPlatteInfo.h"

#include "core/ZavTyp.h"
#include "geometry/CZavVector.h"
#include "model/C3DObject.h"
#include "parts/boards/CPLX.h"
#include "parts/boards/CSLX.h"

#include <climits>
#include <list>

namespace
{
// Marks a corner value that was never supplied. It is assigned and never computed, which is why
// HasAllCorners may compare it exactly.
constexpr double kNotSet = -2147483648.0;
constexpr double kEps = 0.001;

CPSFPunkt XY(CReal x, CReal y)
{
    CPSFPunkt p;
    p.SetX(x);
    p.SetY(y);
    return p;
}
} // namespace

CPSFPlatteInfo::CPSFPlatteInfo() = default;

CPSFPlatteInfo::~CPSFPlatteInfo() = default;

// Fills the corners first because BuildEdges falls back on them. For a null board, or one that is
// neither PLX nor SLX, the corner values keep their defaults and no edges are made.
void CPSFPlatteInfo::Init(C3DObject* pBoard, bool bCheck)
{
    m_pPlatte = pBoard;
    if (pBoard && pBoard->IsPLX())
        InitPLX();
    else if (pBoard && pBoard->IsSLX())
        InitSLX();
    BuildEdges(bCheck);
}

// The list must end with a repeat of its first corner, since segments are formed only between
// successive points: 5 points give 4 sides. Unlike in AddEdge, sides of no length are kept.
void CPSFPlatteInfo::SetCorners(std::initializer_list<std::pair<CReal, CReal>> corners)
{
    m_pEcken.clear();
    for (const auto& [x, y] : corners)
        m_pEcken.push_back(XY(x, y));
    for (size_t i = 0; i + 1 < m_pEcken.size(); ++i)
        m_plRahmenZuege.push_back(std::make_unique<CPSFZug>(m_pEcken[i], m_pEcken[i + 1]));
    for (auto& z : m_plRahmenZuege)
        z->SetPlatteId(GetPlatteId());
}

// Derives an axis-parallel rectangle from the lower left corner, Laenge running along X and Breite
// along Y. From (0, 0) with 2500 by 1250 the corners are (0, 0), (2500, 0), (2500, 1250) and (0,
// 1250), then (0, 0) again.
void CPSFPlatteInfo::InitPLX()
{
    C3DObject* b = m_pPlatte;
    m_dXLU = b->GetXLU();
    m_dYLU = b->GetYLU();
    m_dXRU = m_dXLU + b->GetLaenge();
    m_dYRU = m_dYLU;
    m_dXRO = m_dXRU;
    m_dYRO = m_dYLU + b->GetBreite();
    m_dXLO = m_dXLU;
    m_dYLO = m_dYRO;
    m_dXMU = m_dYMU = m_dXMO = m_dYMO = kNotSet;
    SetCorners(
        {{m_dXLU, m_dYLU}, {m_dXRU, m_dYRU}, {m_dXRO, m_dYRO}, {m_dXLO, m_dYLO}, {m_dXLU, m_dYLU}});
}

// The middle points below and above turn the outline into a hexagon, listed as 7 points with the
// first repeated.
void CPSFPlatteInfo::InitSLX()
{
    C3DObject* b = m_pPlatte;
    auto* s = dynamic_cast<CSLX*>(b);
    m_dXLU = b->GetXLU(), m_dYLU = b->GetYLU();
    m_dXRU = b->GetXRU(), m_dYRU = b->GetYRU();
    m_dXRO = b->GetXRO(), m_dYRO = b->GetYRO();
    m_dXLO = b->GetXLO(), m_dYLO = b->GetYLO();
    if (s)
    {
        m_dXMU = s->GetMitteUntenX(), m_dYMU = s->GetMitteUntenY();
        m_dXMO = s->GetMitteObenX(), m_dYMO = s->GetMitteObenY();
    }
    SetCorners({{m_dXLU, m_dYLU},
                {m_dXMU, m_dYMU},
                {m_dXRU, m_dYRU},
                {m_dXRO, m_dYRO},
                {m_dXMO, m_dYMO},
                {m_dXLO, m_dYLO},
                {m_dXLU, m_dYLU}});
}

void CPSFPlatteInfo::AddEdge(const CPSFPunkt& a, const CPSFPunkt& b, int nId)
{
    auto z = std::make_unique<CPSFZug>(a, b);
    if (z->IsDegenerate())
        return;
    // The id records which board the edge came from.
    z->SetPlatteId(nId);
    m_plKantenZuege.push_back(std::move(z));
}

void CPSFPlatteInfo::EdgesFromCorners()
{
    for (size_t i = 0; i + 1 < m_pEcken.size(); ++i)
        AddEdge(m_pEcken[i], m_pEcken[i + 1], GetPlatteId());
    m_pKontur.clear();
    for (const CPSFPunkt& e : m_pEcken)
    {
        CPSFPunkt p;
        p.AssignPoint(e);
        m_pKontur.push_back(p);
    }
}

// An SLX always uses its corner polygon. A PLX tries its own vertices first and returns to the
// rectangle when there are fewer than 3 or BuildFromPointList fails.
void CPSFPlatteInfo::BuildEdges(bool bCheck)
{
    if (!m_pPlatte)
        return;
    if (m_pPlatte->IsSLX())
    {
        EdgesFromCorners();
        return;
    }
    if (!m_pPlatte->IsPLX())
        return;
    CPtrList* pList = m_pPlatte->GetVertexList();
    if (pList && pList->GetCount() > 2 && BuildFromPointList(m_pPlatte, bCheck))
        return;
    EdgesFromCorners();
}

void CPSFPlatteInfo::GetOutline(Contour3D& out) const
{
    out.clear();
    const std::vector<CPSFPunkt>& v = m_pKontur.size() > 2 ? m_pKontur : m_pEcken;
    for (const CPSFPunkt& p : v)
        out.push_back(p.GetPoint());
}

// Without a board the id is -1, and segments made then carry that value.
int CPSFPlatteInfo::GetPlatteId() const
{
    return m_pPlatte ? static_cast<int>(m_pPlatte->GetId()) : -1;
}

CReal CPSFPlatteInfo::GetTopZ() const
{
    return m_pPlatte ? m_pPlatte->GetZLU() + m_pPlatte->GetHoehe() : CReal(0);
}

bool CPSFPlatteInfo::IsOnFrame(const CPSFPunkt& p) const
{
    for (const auto& z : m_plRahmenZuege)
    {
        if (CZavVector::IsEqualEps(
                CZavVector::DistPointSegment2D(p.GetPoint2D(), z->GetSegment2D()), 0.0, kEps))
            return true;
    }
    return false;
}

// The kernel's parity test counts some boundary points in; the boundary
// is kept out explicitly.
bool CPSFPlatteInfo::IsInside(const CPSFPunkt& p) const
{
    Contour3D c;
    GetOutline(c);
    // The closing side is not added here, so the outline has to repeat its first point at the end;
    // otherwise points on that side would miss this check.
    for (size_t i = 0; i + 1 < c.size(); ++i)
    {
        // The pair holds a start point and a direction, not two end points: the side from (1, 2)
        // to (4, 6) becomes (1, 2) and (3, 4).
        const Vec2Pair edge(Vec2(c[i].x, c[i].y), Vec2(c[i + 1].x - c[i].x, c[i + 1].y - c[i].y));
        if (CZavVector::IsEqualEps(CZavVector::DistPointSegment2D(p.GetPoint2D(), edge), 0.0, kEps))
            return false;
    }
    return CZavVector::IsPointInContour(p.GetPoint(), c, false) == 1;
}

void CPSFPlatteInfo::SplitEdges()
{
    for (auto& z : m_plKantenZuege)
        z->MergeStretches();
}

void CPSFPlatteInfo::AssignPieceOwners()
{
    for (auto& z : m_plKantenZuege)
        z->BuildFreePieces(GetPlatteId());
}

// Hands out plain pointers; the pieces remain the property of the board info, which must outlive
// their use.
void CPSFPlatteInfo::CollectPieces(std::vector<CPSFZug*>& out) const
{
    for (const auto& z : m_plKantenZuege)
        z->CollectFreePieces(out);
}

void CPSFPlatteInfo::DropShortPieces(CReal rLength)
{
    for (auto& z : m_plKantenZuege)
        z->DropShortStretches(rLength);
}

// The middle points are not examined, as a PLX has none and InitPLX marks them as not set.
bool CPSFPlatteInfo::HasAllCorners() const
{
    for (CReal v : {m_dXLU, m_dYLU, m_dXLO, m_dYLO, m_dXRU, m_dYRU, m_dXRO, m_dYRO})
    {
        if (v == kNotSet)
            return false;
    }
    return true;
}

CObList* CPSFPlatteInfo::GetOperationList(int nTyp) const
{
    if (!m_pPlatte)
        return nullptr;
    switch (nTyp)
    {
    case ZavTyp::kPSF: return m_pPlatte->m_plPSF.Get();
    case ZavTyp::kPSG: return m_pPlatte->m_plPSG.Get();
    case ZavTyp::kPAF: return m_pPlatte->m_plPAF.Get();
    case ZavTyp::kPML: return m_pPlatte->m_plPML.Get();
    case ZavTyp::kPSZ: return m_pPlatte->m_plPSZ.Get();
    default: return nullptr;
    }
}

int CPSFPlatteInfo::GetFirstIndex(CObList* pList)
{
    if (!pList || pList->IsEmpty())
        return INT_MIN;
    return static_cast<C3DObject*>(pList->GetHead())->GetIndex();
}

// Insertion sort through a temporary list. (5, 2), (1, 9), (5, 1) becomes (1, 9), (5, 1), (5, 2):
// the third point passes X = 1, then stops before (5, 2) because 2 is greater than 1. Points equal
// in both keep their order.
void CPSFPlatteInfo::SortPoints(int n, CPSFPunkt* pPoints)
{
    if (n <= 0 || !pPoints)
        return;
    std::list<CPSFPunkt> sorted;
    for (int k = 0; k < n; ++k)
    {
        const CPSFPunkt& s = pPoints[k];
        auto it = sorted.begin();
        while (it != sorted.end() && it->GetX() < s.GetX())
            ++it;
        // Among the points of equal X (within 0.001) by Y; equal Y after.
        while (it != sorted.end() && CZavVector::IsEqualEps(it->m_pt.x, s.m_pt.x, kEps) &&
               !(it->GetY() > s.GetY()))
            ++it;
        sorted.insert(it, s);
    }
    int i = 0;
    // Only now is the array overwritten, since the loop above still reads from it.
    for (const CPSFPunkt& p : sorted)
        pPoints[i++].AssignPoint(p);
}
