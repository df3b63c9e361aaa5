// The outline winding of webs and beams (see PartOutline.h).
#include "parts/PartOutline.h"

#include "core/CPosition.h"
#include "core/ZavTyp.h"
#include "geometry/CZavVector.h"
#include "geometry/KernelTypes.h"
#include "model/C3DObject.h"
#include "parts/beams/CBT4.h"

#include <vector>

namespace
{
// The corners of a web or beam in outline order; none for other objects.
// A six-corner beam's corner numbers 1-6 run right bottom, right top, left
// top, middle bottom, middle top, left bottom: that order crosses itself,
// so its corners are taken round the outline (6, 4, 1, 2, 5, 3).
std::vector<CPosition> OutlineCorners(C3DObject* p)
{
    const int t = p->GetTyp();
    if (t == ZavTyp::kBT4 || t == ZavTyp::kBT6)
    {
        CBT4* beam = static_cast<CBT4*>(p);
        static const int four[] = {1, 2, 3, 4};
        static const int six[] = {6, 4, 1, 2, 5, 3};
        const bool bFour = t == ZavTyp::kBT4;
        const int* order = bFour ? four : six;
        const int nCorners = bFour ? 4 : 6;
        std::vector<CPosition> v;
        v.reserve(nCorners);
        for (int i = 0; i < nCorners; ++i)
            v.push_back(beam->GetCorner(order[i]));
        return v;
    }
    if (!p->IsBalken())
        return {};
    const CReal x = p->GetXLU(), y = p->GetYLU();
    const CReal ex = t == ZavTyp::kQS ? p->GetBreite() : p->GetLaenge();
    const CReal ey = t == ZavTyp::kQS ? p->GetLaenge() : p->GetBreite();
    return {CPosition(x, y, 0.0), CPosition(x + ex, y, 0.0), CPosition(x + ex, y + ey, 0.0),
            CPosition(x, y + ey, 0.0)};
}
} // namespace

bool IsBeamOutlineWindingPositive(C3DObject* pPart)
{
    if (pPart == nullptr)
        return true;
    const std::vector<CPosition> corners = OutlineCorners(pPart);
    if (corners.empty())
        return true;
    // The test of a list of plain vertices from the last corner round to it
    // again: closed, it leaves out the closing point (a corner that is not
    // equal to itself, one not a number, leaves the list open).
    const CPosition& last = corners.back();
    const bool bClosed = last.GetX() == last.GetX() && last.GetY() == last.GetY();
    Contour2D contour;
    contour.reserve(corners.size() + 1);
    contour.emplace_back(double(last.GetX()), double(last.GetY()));
    for (size_t i = 0; i + (bClosed ? 1 : 0) < corners.size(); ++i)
        contour.emplace_back(double(corners[i].GetX()), double(corners[i].GetY()));
    // Once a vertex was made per corner for the test: the ids they took are
    // skipped still, so that the objects after keep theirs.
    C3DObject::s_nIdCounter += static_cast<uint32_t>(corners.size() + 1);
    return contour.size() >= 3 && CZavVector::OrientationOfContour2D(contour, false) == 3;
}
