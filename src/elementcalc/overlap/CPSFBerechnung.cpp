// CPSFBerechnung: gathering boards, intersecting layers, PSF regions.
#include "elementcalc/overlap/CPSFBerechnung.h"

#include "geometry/CZavVector.h"
#include "model/C3DObject.h"
#include "zavfile/CZavFile.h"

// Picks the active boards of one side and layer out of the element's object list, wraps each in a
// board info, and runs the layer overlap and the PSF region queries on these infos. Prepare sets
// side, layer and distances and empties the own lists; it has to come before CollectBoards, which
// filters by the members and only appends. Infos go into the own list and stay until the next
// ClearLists, or into a list passed by the caller, which is how two layers can be held side by
// side.
CPSFBerechnung::CPSFBerechnung(CZavFile* pFile) : m_pZavFile(pFile) {}

CPSFBerechnung::~CPSFBerechnung() { ClearLists(); }

// The chains first: they refer to the pieces of the board infos.
void CPSFBerechnung::ClearLists()
{
    m_plKanten.clear();
    m_plBrueckenZuege.clear();
    m_plPlatten.clear();
}

void CPSFBerechnung::Prepare(int nSeite, int nLage, CReal a, CReal b, CReal gap)
{
    m_nSeite = nSeite;
    m_nLage = nLage;
    m_dMinAbstand = a;
    m_dMinAbstandY = b;
    m_dLueckeMax = gap;
    ClearLists();
}

void CPSFBerechnung::AddBoard(C3DObject* pObj, BYTE bCheck, BoardList* pList)
{
    // Side and layer are compared with the members, so both must be set before the call. A null,
    // deactivated or non-board object is passed over silently.
    if (!pObj || !pObj->IsPlatte() || pObj->IsDeactivated() || pObj->GetLayerNumber() != m_nLage ||
        pObj->GetLayerSide() != m_nSeite)
        return;
    auto info = std::make_unique<CPSFPlatteInfo>();
    info->SetTyp(pObj->GetTyp());
    info->SetQuelle(pObj);
    info->SetRadius(0);
    info->Init(pObj, bCheck != 0);
    (pList ? *pList : m_plPlatten).push_back(std::move(info));
}

void CPSFBerechnung::CollectBoards(BYTE bCheck, BoardList* pList)
{
    if (!m_pZavFile || !m_pZavFile->GetObjectList())
        return;
    CObList* pObjects = m_pZavFile->GetObjectList();
    for (POSITION pos = pObjects->GetHeadPosition(); pos;)
        AddBoard(static_cast<C3DObject*>(pObjects->GetNext(pos)), bCheck, pList);
}

void CPSFBerechnung::CollectBoardsOfLayer(int nSeite, int nLage, BoardList* pList)
{
    Prepare(nSeite, nLage, 0, 0, 0);
    CollectBoards(0, pList);
}

namespace
{
struct Outline
{
    Contour3D c;
    Vec3 lo, hi;
};

Outline OutlineOf(const CPSFPlatteInfo& info)
{
    Outline o;
    info.GetOutline(o.c);
    // An outline for which no box can be formed gets a zero box at the origin, so Apart still has
    // defined values to compare.
    if (!CZavVector::BoundingBox3D(o.c, o.lo, o.hi))
        o.lo = o.hi = Vec3(0, 0, 0);
    return o;
}

bool Apart(const Outline& a, const Outline& b)
{
    // Height is left out, since the overlap is taken in plan view. A box ending at x = 100 and one
    // starting at 100.0005 still go to the kernel; one starting at 100.002 does not.
    constexpr double kEps = 0.001;
    return a.lo.x > b.hi.x + kEps || b.lo.x > a.hi.x + kEps || a.lo.y > b.hi.y + kEps ||
           b.lo.y > a.hi.y + kEps;
}
} // namespace

void CPSFBerechnung::IntersectLayers(int nSeite1, int nLage1, int nSeite2, int nLage2,
                                     std::vector<Contour3D>& out)
{
    out.clear();
    Prepare(nSeite1, nLage1, 0, 0, 0);
    BoardList first, second;
    CollectBoards(0, &first);
    ClearLists();
    // Side and layer are switched directly, as the distances stay the same. The calculation
    // remains set to the second layer after the call.
    m_nSeite = nSeite2;
    m_nLage = nLage2;
    CollectBoards(0, &second);
    std::vector<Contour3D> result;
    // Built once before the pair loop: with 10 boards in each layer this makes 10 outlines of the
    // second layer instead of 100.
    std::vector<Outline> outlines;
    for (const auto& b : second)
        outlines.push_back(OutlineOf(*b));
    for (const auto& a : first)
    {
        const Outline oa = OutlineOf(*a);
        const Contour3D& ca = oa.c;
        for (const Outline& ob : outlines)
        {
            // Boxes apart: the kernel would find nothing (it is the slow part).
            if (Apart(oa, ob))
                continue;
            const Contour3D& cb = ob.c;
            std::vector<Contour3D> pieces;
            CZavVector::CombinePlanarContours(3, ca, cb, pieces);
            for (Contour3D& c : pieces)
            {
                // One or two points enclose no area. The pieces kept are closed, so an open
                // triangle leaves with 4 points.
                if (c.size() <= 2)
                    continue;
                if (!CZavVector::PointsEqual(c.front(), c.back()))
                    c.push_back(c.front());
                result.push_back(std::move(c));
            }
        }
    }
    if (!result.empty())
        out = std::move(result);
}

void CPSFBerechnung::CollectPSFRegions(int nSeite, int nLage, CReal a, CReal b, int nIndex,
                                       BYTE bHull, BYTE bShortRuns, int nSideMask,
                                       std::vector<Contour3D>& out)
{
    // The second distance is the gap tolerance here; a serves for both directions.
    Prepare(nSeite, nLage, a, a, b);
    CollectBoards(0, nullptr);
    out.clear();
    for (const auto& info : m_plPlatten)
    {
        std::vector<Contour3D> regions;
        info->GetPSFRegions(nIndex, a, m_pZavFile, bHull, bShortRuns, nSideMask, regions);
        out.insert(out.end(), regions.begin(), regions.end());
    }
}

// First in the order of the element's object list, because CollectBoards appends in that order.
C3DObject* CPSFBerechnung::GetFirstBoard() const
{
    return m_plPlatten.empty() ? nullptr : m_plPlatten.front()->GetPlatte();
}
