// CSG: the point grid: the blade-face outlines through the geometry kernel
// with the square-cut fallback, the start point and winding of the first
// outline, and the x extent of the grid.
#include "operations/sawcuts/CSG.h"

#include "core/CTools.h"
#include "core/Matrix3.h"
#include "core/ZavTyp.h"
#include "geometry/CZavVectorBalken.h"
#include "operations/sawcuts/SawCutSupport.h"
#include "parts/beams/CBT6.h"
#include "platform/MessageSink.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
// The working copy of a cut angle for the kernel: whole turns off, then
// negative angles folded (exact compares in the fold).
double KernelAngle(CReal a)
{
    // An infinite angle has to leave here, because taking 360 off it changes nothing and the loops
    // below would not end.
    if (!std::isfinite(a.GetValue()))
        return a.GetValue();
    a = SawCutSupport::IntoFewTurns(a.GetValue());
    while (a >= 360)
        a -= 360;
    while (a <= -360)
        a += 360;
    // The fold adds 360 below -180 and 180 from there up to zero: -270 becomes 90, -180 becomes 0
    // and -45 becomes 135. Angles from 0 to below 360 pass unchanged.
    double v = a.GetValue();
    if (v < -180)
        v += 360;
    else if (v < 0)
        v += 180;
    return v;
}

// Plan coordinates are taken relative to XLU in x and YRU in y, which is why those two arguments
// are plain zeros. A part that is not a CBT6 leaves the body empty.
void SixCornerBody(C3DObject* pPart, CReal L, CReal B, CReal H, Contour3D& body)
{
    auto* p = dynamic_cast<CBT6*>(pPart);
    if (!p)
        return;
    const CReal xLU = p->GetXLU(), yRU = p->GetYRU();
    const int rc = CZavVectorBalken::GetBT6Vertex(
        L, B, H, 0, p->GetYLU() - yRU, p->GetZLU(), p->GetMitteUntenX() - xLU,
        p->GetMitteUntenY() - yRU, p->GetXRU() - xLU, 0, p->GetXRO() - xLU, p->GetYRO() - yRU,
        p->GetMitteObenX() - xLU, p->GetMitteObenY() - yRU, p->GetXLO() - xLU, p->GetYLO() - yRU,
        body);
    if (rc >= 0)
        return;
    // The collapsed plan's builder failed: say which one.
    const double xy[12] = {0,
                           double(p->GetYLU() - yRU),
                           double(p->GetMitteUntenX() - xLU),
                           double(p->GetMitteUntenY() - yRU),
                           double(p->GetXRU() - xLU),
                           0,
                           double(p->GetXRO() - xLU),
                           double(p->GetYRO() - yRU),
                           double(p->GetMitteObenX() - xLU),
                           double(p->GetMitteObenY() - yRU),
                           double(p->GetXLO() - xLU),
                           double(p->GetYLO() - yRU)};
    std::vector<int> remaining;
    // The six plan points are classified only after the builder has failed, and an empty message
    // text shows no box. The array must keep the point order of the builder call above.
    const int nKind = CZavVector::ClassifyHexagon2D(xy, remaining);
    const char* psz = CZavVectorBalken::BT6VertexMessage(nKind);
    if (*psz)
        AfxMessageBox(CString(psz), MB_OK | MB_ICONEXCLAMATION);
}
} // namespace

// The order of the tests matters: a part whose saved width differs from the cut's is treated as a
// plain box before its type is looked at, and that box takes the cut's own length nLaenge instead
// of the part's.
void CSG::BuildBody(C3DObject* pPart, Contour3D& body)
{
    body.clear();
    const CReal L = pPart->GetLaenge(), B = nBreite, H = nHoehe;
    if (pPart == m_pOrgBauteil && GetSavedBreite() != nBreite)
        CZavVectorBalken::MakeBoxCorners(nLaenge, B, H, 0, 0, 0, body);
    else if (pPart->IsSteg())
        CZavVectorBalken::MakeBoxCorners(L, B, H, 0, 0, 0, body);
    else if (pPart->GetTyp() == ZavTyp::kBT4)
    {
        const CReal xLU = pPart->GetXLU(), yRU = pPart->GetYRU();
        CZavVectorBalken::GetBT4Vertex(L, B, H, 0, pPart->GetYLU() - yRU, pPart->GetZLU(),
                                       pPart->GetXRU() - xLU, 0, pPart->GetXRO() - xLU,
                                       pPart->GetYRO() - yRU, pPart->GetXLO() - xLU,
                                       pPart->GetYLO() - yRU, body);
    }
    else if (pPart->GetTyp() == ZavTyp::kBT6)
        SixCornerBody(pPart, L, B, H, body);
}

BOOL CSG::ResetPointGrid(int nMode, C3DObject*)
{
    // Both counts are reset in every mode, but the cells are emptied only in mode 0. The retries
    // of IntersectWithPart refill a single cell and must leave the other face's corners alone.
    m_nPointCountA = 4;
    m_nPointCountB = 4;
    if (nMode != 0)
        return TRUE;
    for (auto& cell : m_aCells)
        for (GridPos& p : cell)
            p.Set(kEmptyPoint, kEmptyPoint, kEmptyPoint);
    return TRUE;
}

// The return value is FALSE on every path, also after success. The outcome is in m_bGeometryValid,
// which is cleared first so that an early exit leaves the cut invalid.
BOOL CSG::CalcGeometry(int, C3DObject* pPart)
{
    m_bGeometryValid = false;
    if (!pPart)
        return FALSE;
    // With both blade widths practically zero the two faces would coincide, so the width goes back
    // to 6 before the kernel reads it.
    if (fabs(GetSaege3DBreite()) <= 0.001 && fabs(GetSaege3DBreiteA()) <= 0.001)
        SetWZSGBreite(CReal(6));
    Contour3D body;
    BuildBody(pPart, body);
    const double r = KernelAngle(dDrehwinkel), n = KernelAngle(dNeigungswinkel);
    const double t = CTools::AngleFromTiltedPlane(n, r).GetValue();
    m_vFaceA.clear();
    m_vFaceB.clear();
    // A negative depth reaches the kernel as zero.
    const double d = m_dTiefe > 0 ? m_dTiefe.GetValue() : 0.0;
    CZavVector::SawCutResult out;
    const int rc = CZavVector::SawCutGeometry(
        Vec3(dX.GetValue(), dY.GetValue(), dZ.GetValue()), r, d, t, m_dWZSGBreite.GetValue(), 0.0,
        GetBezugsebeneSide(), m_dBeta.GetValue(), nIndex, body, out, true);
    m_vFaceA = std::move(out.cutFace[0]);
    m_vFaceB = std::move(out.cutFace[2]);
    Contour3D outline1 = std::move(out.profile[0]), outline2 = std::move(out.profile[2]);
    // For nIndex 2 the faces change places. The profiles must change with them, since the fallback
    // below pairs each face with its own profile.
    if (nIndex == 2)
    {
        std::swap(m_vFaceA, m_vFaceB);
        std::swap(outline1, outline2);
    }
    // Only a cut with both working angles at 90 may borrow a profile, and only for one empty face
    // while the other has points. Two empty faces stay empty.
    const bool bSquare = CReal(r) == 90 && CReal(n) == 90;
    if (m_vFaceB.empty() && !m_vFaceA.empty() && bSquare)
        m_vFaceB = outline2;
    if (m_vFaceA.empty() && !m_vFaceB.empty() && bSquare)
        m_vFaceA = outline1;
    // Cleared before the result is tested, so that after a failed run GetOutlinePoint gives zeros
    // and not the points of the previous one.
    m_vOutline.clear();
    if (rc != 1)
        return FALSE;
    PointGrid work;
    StoreOutlines(work);
    // A face without exactly four points leaves its cell as it was, so the cells may still hold
    // corners from IntersectWithPart. Both are put in ring order whatever their source.
    OrderCellPoints(m_aCells[1]);
    OrderCellPoints(m_aCells[2]);
    m_bGeometryValid = true;
    return FALSE;
}

// Both outlines into the float list (at most 80 points between them)
// and, where a face has four corners, into its grid cell.
void CSG::StoreOutlines(PointGrid& work)
{
    // Face A is cut to 80 points and face B to what is left: with 78 in A, at most 2 of B remain.
    // The cut comes before CalcPointVectors, so start point and winding are chosen from the points
    // kept.
    m_vFaceA.resize(std::min<size_t>(m_vFaceA.size(), 80));
    m_nPointCountA = static_cast<int>(m_vFaceA.size());
    CalcPointVectors(m_vFaceA);
    m_vFaceB.resize(std::min<size_t>(m_vFaceB.size(), static_cast<size_t>(80 - m_nPointCountA)));
    m_nPointCountB = static_cast<int>(m_vFaceB.size());
    m_vOutline.resize(static_cast<size_t>(m_nPointCountA + m_nPointCountB));
    const std::vector<Vec3>* faces[2] = {&m_vFaceA, &m_vFaceB};
    int nAt = 0;
    for (int f = 0; f < 2; ++f)
    {
        int k = 1;
        for (const Vec3& p : *faces[f])
        {
            // nAt runs on across both faces, which puts face B's first point at index
            // m_nPointCountA, where DrawOutlines looks for it.
            float* q = m_vOutline[static_cast<size_t>(nAt++)].data();
            q[0] = static_cast<float>(p.x), q[1] = static_cast<float>(p.y);
            q[2] = static_cast<float>(p.z);
            // Positions start at 1 and end at 9, the last column of the grid. The values are the
            // rounded floats, so the cells carry float precision while the face lists keep
            // doubles.
            if (k <= 9)
                work[1][f + 1][k++].Set(q[0], q[1], q[2]);
        }
    }
    const int counts[2] = {m_nPointCountA, m_nPointCountB};
    for (int f = 0; f < 2; ++f)
    {
        // Only a four-cornered face fits the cell's four positions; any other count leaves
        // m_aCells untouched.
        if (counts[f] != 4)
            continue;
        OrderCellPoints(work[1][f + 1]);
        for (int k = 1; k <= 4; ++k)
            m_aCells[f + 1][k] = work[1][f + 1][k];
    }
}

const float* CSG::GetOutlinePoint(int i) const
{
    static constexpr float kZero[3] = {0.0f, 0.0f, 0.0f};
    // Negative indexes read the first point and 80 wraps round to 0. An index past the stored
    // points gives the shared zero point, so the pointer is never null.
    const size_t k = static_cast<size_t>(i < 0 ? 0 : i % 80);
    return k < m_vOutline.size() ? m_vOutline[k].data() : kZero;
}

namespace
{
// The index of the point with the largest key among those the filter
// takes; of equal keys the first wins. -1 when none is taken.
template <class Key, class Take>
int FirstLargest(const std::vector<Vec3>& pts, Key key, Take take)
{
    CReal best = CSG::kEmptyPoint;
    int nBest = -1;
    for (size_t i = 0; i < pts.size(); ++i)
    {
        if (take(pts[i]) && best < CReal(key(pts[i])))
            best = key(pts[i]), nBest = static_cast<int>(i);
    }
    return nBest;
}

// The largest value (the last of equal ones taken, as "at most" does).
template <class Key, class Take>
CReal TopValue(const std::vector<Vec3>& pts, Key key, Take take)
{
    CReal top = CSG::kEmptyPoint;
    for (const Vec3& p : pts)
    {
        if (take(p) && top <= CReal(key(p)))
            top = key(p);
    }
    return top;
}

// Sides 1 to 4 start at the highest z and, among those points, the largest y: for y,z (0,50),
// (100,50), (100,0), (0,0) that is index 1. Sides 5 and 6 start at the largest y. An empty list
// gives -1 on sides 1 to 6, and other sides give 0.
int StartPoint(const std::vector<Vec3>& pts, int nSide)
{
    auto all = [](const Vec3&) { return true; };
    auto Y = [](const Vec3& p) { return p.y; };
    auto Z = [](const Vec3& p) { return p.z; };
    if (nSide >= 1 && nSide <= 4)
    {
        const CReal zTop = TopValue(pts, Z, all);
        return FirstLargest(pts, Y, [&](const Vec3& p) { return CReal(p.z) == zTop; });
    }
    if (nSide != 5 && nSide != 6)
        return 0;
    const CReal yTop = TopValue(pts, Y, all);
    auto onTop = [&](const Vec3& p) { return CReal(p.y) == yTop; };
    // Among the points of largest y, side 5 wants the smallest x and side 6 the largest, so the
    // search starts from the opposite extreme. Points still tied are settled by the largest z.
    CReal xEnd = nSide == 5 ? CReal(CSG::kMissingPoint) : CReal(CSG::kEmptyPoint);
    for (const Vec3& p : pts)
    {
        if (onTop(p) && (nSide == 5 ? xEnd > CReal(p.x) : xEnd < CReal(p.x)))
            xEnd = p.x;
    }
    return FirstLargest(pts, Z, [&](const Vec3& p) { return onTop(p) && CReal(p.x) == xEnd; });
}
} // namespace

// Changes the list in place: it is rotated to its start point, then reversed if its winding is not
// the wanted one. The points themselves keep their coordinates.
BOOL CSG::CalcPointVectors(std::vector<Vec3>& points)
{
    const int nSide = GetBezugsebeneSide();
    const int nStart = StartPoint(points, nSide);
    // Both 0 and the -1 of an empty list mean there is nothing to rotate.
    if (nStart > 0)
        std::rotate(points.begin(), points.begin() + nStart, points.end());
    const size_t n = points.size();
    if (n < 3)
        return TRUE;
    std::vector<Vec2> chain;
    const CReal origin[3] = {dX, dY, dZ};
    for (const Vec3& p : points)
    {
        const CReal in[3] = {p.x, p.y, p.z};
        CReal out[3] = {0, 0, 0};
        // The winding is judged in the plane of the side, so each point is transformed first and
        // only its first two coordinates enter the chain.
        TransformFromSidePlain(origin, nSide, dDrehwinkel, m_dBeta, dNeigungswinkel, nSide, in,
                               out);
        chain.emplace_back(out[0].GetValue(), out[1].GetValue());
    }
    // Repeating the first point lets the loop test the corner at the last one: four points give a
    // chain of five and three tested corners.
    chain.push_back(chain.front());
    bool bNoLeftTurn = true;
    for (size_t i = 2; i < chain.size(); ++i)
    {
        // One left turn is enough to clear the flag; straight runs do not count against it.
        const int nTurn = CalcTurnDirection(chain[i - 2], chain[i - 1], chain[i]);
        bNoLeftTurn = bNoLeftTurn && (nTurn == 0 || nTurn == -1);
    }
    const CReal a = dNeigungswinkel * 0.017453292519943295;
    bool bKeep = bNoLeftTurn;
    // The wanted winding flips for gamma up to 90 degrees, and once more on side 5 unless gamma is
    // exactly 90. On side 1 at 90 a chain without left turns is reversed; on side 5 at 60 the two
    // flips cancel and it stays.
    if (a <= 1.5707963267948966)
        bKeep = !bKeep;
    if (a != 1.5707963267948966 && nSide == 5)
        bKeep = !bKeep;
    // The reversal leaves out the first point so that the chosen start survives: 1, 2, 3, 4
    // becomes 1, 4, 3, 2.
    if (!bKeep)
        std::reverse(points.begin() + 1, points.end());
    return TRUE;
}

namespace
{
// The first x of the live cells' corners that beats every earlier one
// (greater for the largest, less for the smallest); markers never count.
template <class Beats>
CReal ExtentX(const CSG::FaceCells& grid, CReal start, CReal fallback, Beats beats)
{
    CReal m = start;
    bool bAny = false;
    for (int c = 1; c <= 2; ++c)
        for (int k = 1; k <= 4; ++k)
        {
            const CReal x = grid[c][k].GetX();
            // Both markers, kEmptyPoint and kMissingPoint, lie beyond this bound. A shift by the
            // kerf offset does not bring a missing point back inside it.
            if (!(fabs(x) < 1073741823.0))
                continue;
            bAny = true;
            if (beats(x, m))
                m = x;
        }
    return bAny ? m : fallback;
}
} // namespace

CReal CSG::CalcMaxX(int)
{
    // The start value lies just outside the range ExtentX accepts, so the first live corner
    // replaces it. Without live corners the cut's own x comes back; CalcMinX mirrors this.
    return ExtentX(m_aCells, -1073741824.0, dX, [](CReal x, CReal m) { return m < x; });
}

CReal CSG::CalcMinX(int)
{
    return ExtentX(m_aCells, 1073741823.0, dX, [](CReal x, CReal m) { return m > x; });
}
