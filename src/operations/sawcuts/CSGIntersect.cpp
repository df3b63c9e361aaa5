// CSG: where the two blade faces of a saw cut meet its part: the surface
// line and the depth line of each face crossed with the part's faces, the
// lengthened retries and the fallbacks.
#include "operations/sawcuts/CSG.h"

#include "core/CTools.h"
#include "core/VecHelpers.h"
#include "core/ZavKeyword.h"
#include "core/ZavTyp.h"
#include "parts/beams/CBT4.h"
#include "parts/beams/CBT6.h"
#include "parts/webs/CSteg.h"

#include <cmath>

namespace
{
double R(double v) { return RoundTo001(v); }

// Only x is looked at, so a missing point has to carry the marker there.
bool IsMissing(const CSG::GridPos& p) { return p.GetX() == CReal(CSG::kMissingPoint); }
} // namespace

bool CSG::CellHasMissing(int nCol) const
{
    for (int k = 1; k <= 4; ++k)
    {
        if (IsMissing(m_aCells[nCol][k]))
            return true;
    }
    return false;
}

CPositionDouble CSG::IntersectLine(int nMode, C3DObject* pPart, const CPosition& p1,
                                   const CPosition& p2)
{
    // The web test comes first, then the beam. A part that is neither gives a default-constructed
    // result.
    if (auto* pWeb = pPart->IsSteg() ? dynamic_cast<CSteg*>(pPart) : nullptr)
        return pWeb->IntersectLineWithPart(nMode, p1, p2);
    auto* pBeam = dynamic_cast<CBT4*>(pPart);
    if (!pBeam)
        return CPositionDouble();
    if (m_pParentBT == m_pOrgBauteil && GetSavedBreite() != nBreite)
    {
        // The cut still has the size of the part it was placed for: it
        // meets a plain box of that size, a web that never joins the element.
        CSteg box(nullptr, ZavTyp::kLS);
        const CString strLine = CString(ZavText::KeywordOf(ZavTyp::kLS)) + L" " +
                                CTools::DoubleToString(nLaenge.GetValue()) + L"," +
                                CTools::DoubleToString(nBreite.GetValue()) + L"," +
                                CTools::DoubleToString(nHoehe.GetValue()) + L",0,0,0,0,0";
        box.SetFromZavLine(strLine, CReal(0), CReal(0), CReal(0));
        return box.IntersectLineWithPart(nMode, p1, p2);
    }
    // The six-corner beam is asked for before the general call through CBT4, so that its own
    // intersection is the one used.
    if (auto* pSix = dynamic_cast<CBT6*>(pBeam))
        return pSix->IntersectLineWithPart(nMode, p1, p2);
    return pBeam->IntersectLineWithPart(nMode, p1, p2);
}

// q: the run's half lengths of the lines along the cut (c, s), the depth
// line's shift h and depth t, and h along y and z on the end faces (hx, hy).
void CSG::IntersectFace(int nFace, int nMode, C3DObject* pPart, const double* q)
{
    // The same default as in CalcGeometry, needed here too because this path can run before it.
    if (fabs(GetSaege3DBreite()) <= 0.001 && fabs(GetSaege3DBreiteA()) <= 0.001)
        SetWZSGBreite(CReal(6));
    // The factor places each face against the cut line: nIndex 3 centres the blade, 2 puts face 2
    // on the negative side, other values on the positive. With a width of 6 the faces lie at -3
    // and 3, at 0 and -6, or at 0 and 6.
    double f = nIndex == 3 ? -0.5 : 0.0;
    if (nFace == 2)
        f = nIndex == 2 ? -1.0 : (nIndex == 3 ? 0.5 : 1.0);
    const double u = GetSaege3DBreite().GetValue() * f, v = GetSaege3DBreiteA().GetValue() * f;
    // RunFallbacks shifts its copy of face 1 by this value, so face 2 must have been run before.
    if (nFace == 2)
        m_dFace2Offset = u;
    const double c = q[0], s = q[1], h = q[2], t = q[3], hx = q[4], hy = q[5];
    const double X = dX.GetValue(), Y = dY.GetValue(), Z = dZ.GetValue();
    // P is the line on the reference face and Q the same line at blade depth, moved by h where the
    // blade leans. An unknown face leaves all ends at zero.
    double P[2][3] = {}, Q[2][3] = {};
    auto set = [](double* p, double x, double y, double z) { p[0] = x, p[1] = y, p[2] = z; };
    // Depth runs into the part from each face: towards -y on 1, -z on 2, +y on 3 and +z on 4. Only
    // the end faces 5 and 6 run along x.
    switch (m_nBezugsebene)
    {
    case 1:
        set(P[0], X + u - c, Y, Z - v + s), set(P[1], X + u + c, Y, Z - v - s);
        set(Q[0], X + u - c + h, Y - t, Z - v + s), set(Q[1], X + u + c + h, Y - t, Z - v - s);
        break;
    case 2:
        set(P[0], X + u - c, Y - v - s, Z), set(P[1], X + u + c, Y - v + s, Z);
        set(Q[0], X + u - c + h, Y - v - s, Z - t), set(Q[1], X + u + c + h, Y - v + s, Z - t);
        break;
    case 3:
        set(P[0], X + u - c, Y, Z - v - s), set(P[1], X + u + c, Y, Z - v + s);
        set(Q[0], X + u - c + h, Y + t, Z - v - s), set(Q[1], X + u + c + h, Y + t, Z - v + s);
        break;
    case 4:
        set(P[0], X + u - c, Y - v + s, Z), set(P[1], X + u + c, Y - v - s, Z);
        set(Q[0], X + u - c + h, Y - v + s, Z + t), set(Q[1], X + u + c + h, Y - v - s, Z + t);
        break;
    case 5:
    case 6:
    {
        const double d = m_nBezugsebene == 5 ? t : -t;
        set(P[0], X, Y + u - c, Z - v - s), set(P[1], X, Y + u + c, Z - v + s);
        set(Q[0], X + d, Y + u - c + hy, Z - v - s - hx);
        set(Q[1], X + d, Y + u + c + hy, Z - v + s - hx);
        break;
    }
    default: break;
    }
    auto pos = [](const double* p) { return CPosition(p[0], p[1], p[2]); };
    const CPositionDouble r = IntersectLine(nMode, pPart, pos(P[0]), pos(P[1]));
    const CPositionDouble w = IntersectLine(nMode, pPart, pos(Q[0]), pos(Q[1]));
    GridPos* cell = m_aCells[nFace];
    cell[1].Set(r.GetX2(), r.GetY2(), r.GetZ2());
    cell[2].Set(r.GetX1(), r.GetY1(), r.GetZ1());
    cell[3].Set(w.GetX2(), w.GetY2(), w.GetZ2());
    cell[4].Set(w.GetX1(), w.GetY1(), w.GetZ1());
    OrderCellPoints(m_aCells[nFace]);
}

// Each face gets up to two retries, modes 11 and 21 for face 1, 12 and 22 for face 2, the second
// only if the first left a corner missing. Copying face 1 comes after both.
void CSG::RunFallbacks(C3DObject* pPart)
{
    for (int nFace = 1; nFace <= 2; ++nFace)
    {
        if (CellHasMissing(nFace))
            IntersectWithPart(10 + nFace, pPart);
        if (CellHasMissing(nFace))
            IntersectWithPart(20 + nFace, pPart);
    }
    const CReal u = m_dFace2Offset;
    auto copyFace1 = [this, &u]() {
        for (int k = 1; k <= 4; ++k)
        {
            const GridPos& p = m_aCells[1][k];
            m_aCells[2][k].Set(p.GetX() + u, p.GetY(), p.GetZ());
        }
    };
    if (CellHasMissing(2))
        copyFace1();
    // Cell 1 is tested as well, because a missing x copied with the offset added no longer equals
    // the marker and cell 2 alone could look complete. A square cut then takes the full rectangle
    // of nBreite by nHoehe at its x.
    if ((CellHasMissing(1) || CellHasMissing(2)) && dDrehwinkel == 90 && dNeigungswinkel == 90)
    {
        GridPos* cell = m_aCells[1];
        cell[1].Set(dX, nBreite, nHoehe);
        cell[2].Set(dX, 0, nHoehe);
        cell[3].Set(dX, 0, 0);
        cell[4].Set(dX, nBreite, 0);
        OrderCellPoints(m_aCells[1]);
        copyFace1();
    }
}

// Mode 0 is the full run over both faces; in the other modes the last digit names the one face to
// redo. Fallbacks start only from mode 0, so the calls back from RunFallbacks go one level deep.
BOOL CSG::IntersectWithPart(int nMode, C3DObject* pPart)
{
    if (!pPart)
        return TRUE;
    // A placement that is due must happen before the angles and the position are read below, and a
    // retry must not repeat it.
    if (nMode == 0 && IsPlacementDue(pPart))
    {
        TransformForMachine();
        MarkPlaced(pPart);
    }
    ResetPointGrid(nMode, pPart);
    m_nPointCountA = 4;
    m_nPointCountB = 4;
    const CReal D = CTools::DegToRadNormalized(dDrehwinkel);
    const bool bEndFace = m_nBezugsebene == 5 || m_nBezugsebene == 6;
    const CReal N = CTools::DegToRadNormalized(bEndFace ? dRelkNeigungswinkel : dNeigungswinkel);
    // The depth line lies 0.2 deeper than the cut unless GetAbtrennendAllein gives 1.
    const double e = GetAbtrennendAllein() == 1 ? 0.0 : 0.2;
    double q[6];
    // Half the line's length split along and across the part: alpha 90 gives 0 and 20000, a line
    // straight across.
    q[0] = R(20000 * cos(D.GetValue()));
    q[1] = R(20000 * sin(D.GetValue()));
    const CReal sinN = sin(N);
    // A blade lying in the reference face has no depth along itself.
    if (sinN == 0 && nMode == 0)
        SetUngueltig(7);
    // Length measured along the tilted blade: depth 50 with the extra 0.2 at 30 degrees gives 50.2
    // / 0.5 = 100.4, so q[3] is again 50.2 and q[2] about 86.95. A zero sine takes the depth
    // undivided to avoid the division.
    const double T =
        sinN == 0 ? R(m_dTiefe.GetValue() + e) : R((m_dTiefe.GetValue() + e) / sinN.GetValue());
    q[2] = R(T * cos(N.GetValue()));
    q[3] = R(T * sin(N.GetValue()));
    // On the end faces the lean has no x part; it is split by alpha into the two directions of the
    // face.
    q[4] = R(q[2] * cos(D.GetValue()));
    q[5] = R(q[2] * sin(D.GetValue()));
    const int nOnly = nMode % 10;
    for (int nFace = 1; nFace <= 2; ++nFace)
    {
        if (nMode == 0 || nOnly == nFace)
            IntersectFace(nFace, nMode, pPart, q);
    }
    if (nMode == 0)
        RunFallbacks(pPart);
    return TRUE;
}
