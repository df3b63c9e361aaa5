// CBalken beam cut: part A cut by part B in the element plane. The part of
// A outside B replaces A, as new four- or six-corner beams.
#include "parts/beams/CBalken.h"

#include "core/ZavKeyword.h"
#include "core/ZavTyp.h"
#include "geometry/CZavVector.h"
#include "geometry/CZavVectorBalken.h"
#include "parts/beams/CBT6.h"

namespace
{
// Replaces beam A by new beams that cover what is left of it outside B. The vector form of CutBeam
// brings both outlines into one turning sense, has CombineContours work out the remaining contours
// and OrderCornerPoints order the corners of each, and builds the pieces from record lines. A
// single contour that equals A or has no corner order cancels the cut and deletes the pieces made
// so far. The form with two pointers also refuses more than two pieces.
Vec3 At(CReal x, CReal y) { return Vec3(double(x), double(y), 0.0); }

bool SamePlace(const CPosition& a, const CPosition& b)
{
    return a.GetX() == b.GetX() && a.GetY() == b.GetY();
}

Contour3D WebOutline(C3DObject* p)
{
    // A kQS web has its length along y, other webs along x. With the corner at 0,0, length 1000
    // and width 60, the latter gives (0,60), (0,0), (1000,0), (1000,60), (0,60); the repeated
    // first point closes the outline.
    const CReal x0 = p->GetXLU(), y0 = p->GetYLU(), l = p->GetLaenge(), w = p->GetBreite();
    if (p->GetTyp() == ZavTyp::kQS)
        return {At(x0, y0), At(x0 + w, y0), At(x0 + w, y0 + l), At(x0, y0 + l), At(x0, y0)};
    return {At(x0, y0 + w), At(x0, y0), At(x0 + l, y0), At(x0 + l, y0 + w), At(x0, y0 + w)};
}

Contour3D BeamOutline(C3DObject* p)
{
    Contour3D c;
    auto add = [&c](const CPosition& q) { c.push_back(At(q.GetX(), q.GetY())); };
    // A CBT6 is a CBT4 as well, so the six-corner case is tried first. A part that fits neither
    // branch yields an empty outline.
    if (CBT6* b6 = dynamic_cast<CBT6*>(p))
    {
        add(b6->LinksUnten);
        // A middle corner lying on a neighbour is left out, as it would add an edge of no length.
        // The closed outline thus has five to seven points.
        if (!SamePlace(b6->MitteUnten, b6->LinksUnten) &&
            !SamePlace(b6->MitteUnten, b6->RechtsUnten))
            add(b6->MitteUnten);
        add(b6->RechtsUnten);
        add(b6->RechtsOben);
        if (!SamePlace(b6->MitteOben, b6->LinksOben) && !SamePlace(b6->MitteOben, b6->RechtsOben))
            add(b6->MitteOben);
        add(b6->LinksOben);
        add(b6->LinksUnten);
    }
    else if (CBT4* b4 = dynamic_cast<CBT4*>(p); b4 && p->GetTyp() == ZavTyp::kBT4)
    {
        for (const CPosition* q :
             {&b4->LinksUnten, &b4->RechtsUnten, &b4->RechtsOben, &b4->LinksOben, &b4->LinksUnten})
            add(*q);
    }
    return c;
}

// The outline of a web or beam, clockwise seen from +Z; its turning code.
int ClockwiseOutline(C3DObject* p, const Contour3D& box, Contour3D& out)
{
    const Contour3D built = p->IsSteg() ? WebOutline(p) : BeamOutline(p);
    Contour3D reversed;
    CZavVector::ReverseContour(built, reversed);
    int code = CZavVector::CompareContourToBodyFace(box, 2, reversed);
    // Code 10 is what OrderCornerPoints also reads as backwards. After turning the outline back
    // the code is taken again, so that the returned one belongs to out.
    if (code == 10)
    {
        CZavVector::ReverseContour(reversed, out);
        return CZavVector::CompareContourToBodyFace(box, 2, out);
    }
    out = reversed;
    return code;
}

// Whether P is A's outline itself, read in A's turning sense.
bool IsUnchanged(const Contour3D& a, const Contour3D& p, bool bSameSense)
{
    const int nP = static_cast<int>(p.size()), nA = static_cast<int>(a.size());
    if (nP != nA || nA < 2)
        return false;
    // Reads p backwards when its sense differs from that of a, so both can be walked in step.
    auto read = [&](int k) { return bSameSense ? p[k] : p[nP - 1 - k]; };
    int offset = 0;
    bool bFound = false;
    for (int i = 0; i < nA && !bFound; ++i)
    {
        for (int k = 0; k <= nP - 2 && !bFound; ++k)
        {
            // The first common point fixes the shift between the two starting points. Without one
            // the offset stays 0 and the comparison below fails at once.
            if (a[i] == read(k))
            {
                offset = i - k;
                bFound = true;
            }
        }
    }
    for (int i = 0; i < nA; ++i)
    {
        // The closing point is not counted, and adding m keeps the index from going negative. With
        // five points and offset 1, i = 0 gives -1, then 3, so a[0] is compared with read(3).
        const int m = nA - 1;
        if (a[i] != read((((i - offset) % m) + m) % m))
            return false;
    }
    return true;
}

CString Num(double d) { return CTools::DoubleToString(d); }

// The record line of a piece from its ordered corners (5 or 7 points).
CString PieceLine(C3DObject* pA, const Contour3D& q)
{
    // The ordered corners run against the order of the record: five points are written as 0, 3, 2,
    // 1, and the closing point is dropped. Everything but the corners is taken from A.
    const bool bSix = q.size() == 7;
    static const int kFour[] = {0, 3, 2, 1};
    static const int kSix[] = {0, 5, 4, 3, 2, 1};
    CString s = CString(ZavText::KeywordOf(bSix ? ZavTyp::kBT6 : ZavTyp::kBT4)) + L" ";
    s += Num(double(pA->GetLaenge())) + L"," + Num(double(pA->GetBreite())) + L"," +
         Num(double(pA->GetHoehe()));
    const int n = bSix ? 6 : 4;
    for (int i = 0; i < n; ++i)
    {
        const Vec3& c = q[bSix ? kSix[i] : kFour[i]];
        s += L"," + Num(c.x) + L"," + Num(c.y);
    }
    s += L"," + CTools::IntToString(pA->GetIndex()) + L"," + pA->GetName() + L"," +
         Num(double(pA->GetZLU())) + L";";
    return s;
}

bool MayTakePart(C3DObject* p) { return p && p->GetUngueltig() < 1 && !p->IsDeactivated(); }

void DeleteAll(std::vector<C3DObject*>& pieces)
{
    for (C3DObject* p : pieces)
        delete p;
    pieces.clear();
}
} // namespace

bool CBalken::CutBeam(C3DObject* pA, C3DObject* pB, std::vector<C3DObject*>& pieces)
{
    pieces.clear();
    if (!MayTakePart(pA) || !MayTakePart(pB))
        return false;
    Contour3D box;
    CZavVectorBalken::MakeBoxCorners(CReal(10000), CReal(400), CReal(200), CReal(0), CReal(0),
                                     CReal(0), box);
    Contour3D a, b;
    const int nTurnA = ClockwiseOutline(pA, box, a);
    ClockwiseOutline(pB, box, b);
    std::vector<Contour3D> result;
    CZavVector::CombineContours(0, b, a, result);
    for (Contour3D& p : result)
    {
        // Tells IsUnchanged whether to read p forwards or backwards.
        const bool bSame = CZavVector::CompareContourToBodyFace(box, 2, p) == nTurnA;
        // A part of A that is A itself: B does not cut A.
        if (IsUnchanged(a, p, bSame))
        {
            DeleteAll(pieces);
            return false;
        }
        Contour3D q;
        // OrderCornerPoints changes p, so the comparison with A has to come before it. With any
        // other number of points q stays empty and is refused below.
        if (p.size() >= 5 && p.size() <= 7)
            OrderCornerPoints(pA, p, q);
        // Every remaining part must become a beam, else A stays whole.
        if (q.size() != 5 && q.size() != 7)
        {
            DeleteAll(pieces);
            return false;
        }
        CBT4* pPiece = q.size() == 7 ? new CBT6(pA->GetOwner()) : new CBT4(pA->GetOwner());
        pPiece->SetFromZavLine(PieceLine(pA, q), CReal(0), CReal(0), true, CReal(0));
        pieces.push_back(pPiece);
    }
    // When nothing of A remains the result is false too, so true means at least one piece.
    return !pieces.empty();
}

bool CBalken::CutBeam(C3DObject* pA, C3DObject* pB, C3DObject** ppPiece1, C3DObject** ppPiece2)
{
    *ppPiece1 = *ppPiece2 = nullptr;
    std::vector<C3DObject*> pieces;
    if (!CutBeam(pA, pB, pieces))
        return false;
    // The caller replaces A by two pieces at most: more would lose timber.
    if (pieces.size() > 2)
    {
        DeleteAll(pieces);
        return false;
    }
    *ppPiece1 = pieces[0];
    *ppPiece2 = pieces.size() > 1 ? pieces[1] : nullptr;
    return true;
}
