// CPSFBerechnung: the overlap element, a temporary element whose boards
// are contours (overlap polygons, or a contour to be grown), so that the
// board calculations can run on shapes that are no boards of the element.
#include "elementcalc/overlap/CPSFBerechnung.h"

#include "core/ZavTyp.h"
#include "geometry/CZavVector.h"
#include "model/CPP.h"
#include "operations/polygon/CPSF.h"
#include "parts/boards/CPLX.h"
#include "zavfile/CZavFile.h"

namespace
{
// PLI1..PLI9, PLI10; PLA1..PLA9, PLA10; 0 for any other side or layer.
int BoardType(int nSeite, int nLage)
{
    if ((nSeite != 0 && nSeite != 1) || nLage < 1 || nLage > 10)
        return 0;
    if (nLage == 10)
        return nSeite == 0 ? ZavTyp::kPLI10 : ZavTyp::kPLA10;
    // Layers 1 to 9 count up from the first code: side 1, layer 3 gives kPLA1 + 2. Layer 10 does
    // not follow this rule and is handled above.
    return (nSeite == 0 ? ZavTyp::kPLI1 : ZavTyp::kPLA1) + nLage - 1;
}

// The new vertex is returned so that the caller can pass it as pAfter for the next one, which
// keeps the vertices in contour order.
CPP* AddPoint(CZavFile* pFile, C3DObject* pOwner, C3DObject* pAfter, int nId, const Vec3& p,
              int nIndex, CReal z)
{
    auto* v = new CPP(pFile, ZavTyp::kPP);
    v->SetText(CZavFile::GetKeyword(ZavTyp::kPP) + L"  ;");
    v->SetAsPP(nId, p.x, p.y, 0, nIndex, 0, z);
    v->SetParentBauteil(pOwner);
    pFile->InsertObject(ZavEdit::kInsert, nullptr, v, pAfter, false);
    return v;
}

// nRun is the running number of the whole element and goes on through the reference. Entered with
// 6, a contour of four points steps over 7 and numbers its points 8 to 11. The points carry index
// 99, the value OffsetContour later hands to CollectPSFRegions.
void AddPSF(CZavFile* pFile, C3DObject* pBoard, const Contour3D& c, int& nRun)
{
    ++nRun;
    auto* pPSF = new CPSF(pFile);
    pPSF->SetText(CZavFile::GetKeyword(ZavTyp::kPSF) + L"  ;");
    pPSF->SetParentBauteil(pBoard);
    pFile->InsertObject(ZavEdit::kInsert, nullptr, pPSF, pBoard, false);
    C3DObject* pPrev = pPSF;
    for (const Vec3& p : c)
        pPrev = AddPoint(pFile, pPSF, pPrev, ++nRun, p, 99, pBoard->GetZLU());
}
} // namespace

void CPSFBerechnung::GetBoundingRectangle(const Contour3D& c, Contour3D& out)
{
    out.clear();
    if (c.size() <= 2)
        return;
    const std::vector<Contour3D> list = {c};
    Vec3 maxX, minX, maxY, minY;
    CZavVector::MaxXPointOfContours(list, maxX);
    CZavVector::MinXPointOfContours(list, minX);
    CZavVector::MaxYPointOfContours(list, maxY);
    CZavVector::MinYPointOfContours(list, minY);
    // Each corner joins coordinates of different extreme points, so it need not be a point of the
    // contour: the triangle (0,0), (10,0), (5,8) gives (0,0), (10,0), (10,8), (0,8).
    out = {Vec3(minX.x, minY.y, 0), Vec3(maxX.x, minY.y, 0), Vec3(maxX.x, maxY.y, 0),
           Vec3(minX.x, maxY.y, 0)};
}

std::unique_ptr<CZavFile> CPSFBerechnung::CreateBoards(int nSeite, int nLage, CReal rDicke,
                                                       const std::vector<Contour3D>& contours,
                                                       const std::vector<Contour3D>* pPSF)
{
    if (contours.empty())
        return nullptr;
    auto pFile = std::make_unique<CZavFile>(nullptr);
    // A side or layer out of range gives type 0. The loop then does not run, and the result is an
    // element without boards, not null.
    const int nTyp = BoardType(nSeite, nLage);
    int nRun = 0;
    for (size_t i = 0; nTyp && i < contours.size(); ++i)
    {
        const Contour3D& c = contours[i];
        ++nRun;
        Contour3D r;
        GetBoundingRectangle(c, r);
        // Contours of 2 points or fewer have no rectangle and get no board; the number taken for
        // them stays unused.
        if (r.size() != 4)
            continue;
        // The corners run counter-clockwise from the lower left, so the first side is the extent
        // in X and the second the extent in Y. The true shape comes from the vertices added below.
        double lx = 0, by = 0;
        CZavVector::PointDistance(r[0], r[1], lx);
        CZavVector::PointDistance(r[1], r[2], by);
        auto* pBoard = new CPLX(pFile.get(), nTyp, 4);
        pBoard->SetText(CZavFile::GetKeyword(nTyp) + L"  ;");
        pBoard->RebuildRecord(nRun, nTyp, lx, by, rDicke, r[0].x, r[0].y, c.front().z, 0,
                              CString());
        pFile->InsertObject(ZavEdit::kInsert, nullptr, pBoard, nullptr, false);
        C3DObject* pPrev = pBoard;
        for (const Vec3& p : c)
            pPrev = AddPoint(pFile.get(), pBoard, pPrev, ++nRun, p, 0, c.front().z);
        if (i == 0 && pPSF)
        {
            for (const Contour3D& psf : *pPSF)
                AddPSF(pFile.get(), pBoard, psf, nRun);
        }
    }
    return pFile;
}

// The growth runs on an overlap element of its own; the calculation is
// pointed back at its element afterwards (the overlap element is gone).
std::vector<Contour3D>
CPSFBerechnung::OnOverlapElement(std::unique_ptr<CZavFile> pOverlap,
                                 const std::function<void(std::vector<Contour3D>&)>& run)
{
    std::vector<Contour3D> regions;
    // Without contours there is no overlap element; run is not called and the result is empty.
    if (!pOverlap)
        return regions;
    CZavFile* pOwn = m_pZavFile;
    m_pZavFile = pOverlap.get();
    run(regions);
    // The board infos were built from objects of the overlap element, so they have to go before
    // its contents are deleted. The regions are copies and survive. Only the element pointer is
    // put back: side, layer and distances keep the values run has set, and board infos gathered
    // before the call are lost.
    ClearLists();
    m_pZavFile = pOwn;
    pOverlap->DeleteContents(false);
    return regions;
}

void CPSFBerechnung::OffsetContour(CReal d, BYTE bHull, BYTE bShortRuns, const Contour3D& c,
                                   Contour3D& out)
{
    out.clear();
    if (c.size() <= 2)
        return;
    if (CZavVector::IsEqualEps(d, 0.0, 0.001))
    {
        out = c;
        return;
    }
    Contour3D closed = c;
    if (!CZavVector::PointsEqual(closed.front(), closed.back()))
        closed.push_back(closed.front());
    if (d < 0)
    {
        // The distance is handed on as a positive value, because BuildRegionChains merges short
        // runs and cuts necks only for a distance above 0.
        OffsetByRegions(-d, closed, out);
        return;
    }
    Contour3D rect;
    GetBoundingRectangle(closed, rect);
    if (rect.size() != 4)
        return;
    rect.push_back(rect.front());
    const std::vector<Contour3D> psf = {closed};
    const std::vector<Contour3D> regions =
        OnOverlapElement(CreateBoards(0, 1, 15, {rect}, &psf), [&](std::vector<Contour3D>& r) {
            CollectPSFRegions(0, 1, d, 0, 99, bHull, bShortRuns, 7, r);
        });
    if (regions.empty())
        return;
    // Of several regions only the first is taken.
    out = regions.front();
    // The regions are plan shapes; the height of the first input point goes to every point, so a
    // contour of varying height comes out level.
    for (Vec3& p : out)
        p.z = c.front().z;
    if (!CZavVector::PointsEqual(out.front(), out.back()))
        out.push_back(out.front());
}

void CPSFBerechnung::OffsetByRegions(CReal d, const Contour3D& closed, Contour3D& out)
{
    const std::vector<Contour3D> regions =
        OnOverlapElement(CreateBoards(0, 1, 15, {closed}, nullptr),
                         [&](std::vector<Contour3D>& r) { CalcRegions(0, 1, d, 0, 0, 7, r); });
    if (regions.empty())
        return;
    out = regions.front();
    for (Vec3& p : out)
        p.z = closed.front().z;
}
