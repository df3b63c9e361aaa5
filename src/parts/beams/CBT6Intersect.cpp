// CBT6 line intersection: the body of eight faces, base and top hexagons,
// two long sides and the two halves of each end.
#include "parts/beams/CBT6.h"

namespace
{
CPosition Moved(const CPosition& c, CReal dx, CReal dz)
{
    return CPosition(c.GetX() + dx, c.GetY(), c.GetZ() + dz);
}
} // namespace

CPositionDouble CBT6::IntersectLineWithPart(int nCase, CPosition pos1, CPosition pos2)
{
    const CReal d = LengtheningOf(nCase);
    const CReal h = GetHoehe();
    const CReal o(0);
    const CPosition lu = Moved(LinksUnten2, -d, o), lo = Moved(LinksOben2, d, o);
    const CPosition mo = Moved(MitteOben2, d, o), ro = Moved(RechtsOben2, d, o);
    const CPosition ru = Moved(RechtsUnten2, -d, o), mu = Moved(MitteUnten2, -d, o);
    const CPosition luH = Moved(lu, o, h), loH = Moved(lo, o, h), moH = Moved(mo, o, h);
    const CPosition roH = Moved(ro, o, h), ruH = Moved(ru, o, h), muH = Moved(mu, o, h);
    const BodyFace faces[] = {
        {6, {lu, lo, mo, ro, ru, mu}},       // base face
        {6, {luH, loH, moH, roH, ruH, muH}}, // top face
        {4, {lu, lo, loH, luH}},             // Links side
        {4, {ru, ro, roH, ruH}},             // Rechts side
        {4, {lu, mu, muH, luH}},             // Unten end, left half
        {4, {mu, ru, ruH, muH}},             // Unten end, right half
        {4, {lo, mo, moH, loH}},             // Oben end, left half
        {4, {mo, ro, roH, moH}},             // Oben end, right half
    };
    return IntersectFaces(faces, 8, pos1, pos2);
}
