// CBT4 line intersection: where the line through two points meets the
// surface of the body built on the second corner set.
#include "parts/beams/CBT4.h"

#include "calc/CCalculat.h"
#include "platform/CPtrList.h"

#include <climits>

namespace
{
const CReal kNoPoint(INT_MAX);

bool IsEmpty1(const CPositionDouble& r) { return r.GetX1() == kNoPoint; }

CPositionDouble NoPoints()
{
    CPositionDouble r;
    r.Set1(kNoPoint, kNoPoint, kNoPoint);
    r.Set2(kNoPoint, kNoPoint, kNoPoint);
    return r;
}

// The corner moved along x by dx and raised by dz.
CPosition Moved(const CPosition& c, CReal dx, CReal dz)
{
    return CPosition(c.GetX() + dx, c.GetY(), c.GetZ() + dz);
}

bool HitsFace(const CPosition* c, int n, const CPosition& pos1, const CPosition& pos2,
              CPositionDouble* pOut)
{
    if (n == 4)
        return IntersectLineFace4(1, c[0], c[1], c[2], c[3], pos1, pos2, pOut);
    CPtrList corners; // closed: the first corner again at the end
    for (int i = 0; i < n; ++i)
        corners.AddTail(const_cast<CPosition*>(&c[i]));
    corners.AddTail(const_cast<CPosition*>(&c[0]));
    return IntersectLineFace6(1, &corners, pos1, pos2, pOut);
}
} // namespace

CReal CBT4::LengtheningOf(int nCase)
{
    if (nCase >= 20)
        return GetLaenge();
    return CReal(nCase >= 10 ? 80 : 0);
}

// Two points of one face, or the first points of two faces in face order.
// A single meeting point comes back as point 2 with point 1 empty; without
// any meeting point both are empty.
CPositionDouble CBT4::IntersectFaces(const BodyFace* pFaces, int nFaces, const CPosition& pos1,
                                     const CPosition& pos2)
{
    CPosition kept;
    bool bKept = false;
    for (int f = 0; f < nFaces; ++f)
    {
        CPositionDouble out = NoPoints();
        if (!HitsFace(pFaces[f].c, pFaces[f].nCorners, pos1, pos2, &out))
            continue;
        if (!IsEmpty1(out))
            return out;
        if (bKept)
        {
            out.Set1(kept.GetX(), kept.GetY(), kept.GetZ());
            return out;
        }
        kept = CPosition(out.GetX2(), out.GetY2(), out.GetZ2());
        bKept = true;
    }
    CPositionDouble result = NoPoints();
    if (bKept)
        result.Set2(kept.GetX(), kept.GetY(), kept.GetZ());
    return result;
}

CPositionDouble CBT4::IntersectLineWithPart(int nCase, CPosition pos1, CPosition pos2)
{
    const CReal d = LengtheningOf(nCase);
    const CReal h = GetHoehe();
    const CReal o(0);
    const CPosition lu = Moved(LinksUnten2, -d, o), lo = Moved(LinksOben2, d, o);
    const CPosition ro = Moved(RechtsOben2, d, o), ru = Moved(RechtsUnten2, -d, o);
    const CPosition luH = Moved(lu, o, h), loH = Moved(lo, o, h);
    const CPosition roH = Moved(ro, o, h), ruH = Moved(ru, o, h);
    const BodyFace faces[] = {
        {4, {lu, lo, ro, ru}},     // base face
        {4, {luH, loH, roH, ruH}}, // top face
        {4, {lu, lo, loH, luH}},   // Links side
        {4, {ru, ro, roH, ruH}},   // Rechts side
        {4, {lu, ru, ruH, luH}},   // Unten end
        {4, {lo, ro, roH, loH}},   // Oben end
    };
    return IntersectFaces(faces, 6, pos1, pos2);
}
