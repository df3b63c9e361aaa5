// The conversion of a notch milling on a beam into two SG saw cuts that
// enter from the neighbouring face along the notch's two flanks.
#include "operations/polygon/CPAF.h"

#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "geometry/CZavVector.h"
#include "operations/sawcuts/CSG.h"
#include "platform/CObList.h"
#include "platform/CPtrList.h"
#include "zavfile/CZavFile.h"

#include <cmath>

namespace
{
using namespace ZavTyp;

// Turns a milling whose active points form a notch with one inside corner into two SG saw cuts, or
// leaves it untouched if a check fails. ConvertToSawCuts passes one Notch through CollectActive,
// FindCorner, CutValues and CutOrigin in that order, as each reads what the earlier ones stored.
// The file's list is not changed before PlaceSawCuts, which takes the undo step first.
Vec3 PointOf(CPP* v)
{
    return Vec3(static_cast<double>(v->GetPM1()), static_cast<double>(v->GetPM2()), 0);
}

// Clamps the cosine to -1..1 first, because a quotient rounded to just above 1 would make acos
// return NaN.
double Degrees(double cosine)
{
    return static_cast<double>(
        CTools::RadToDeg(CReal(std::acos(std::fmax(-1, std::fmin(1, cosine))))));
}

// What the checks find: the corner, its neighbours and the cuts' values.
struct Notch
{
    std::vector<CPP*> active;
    CPP *inner = nullptr, *prev = nullptr, *next = nullptr;
    // True when the notch opens towards the edge at y = W, false when it opens towards y = 0.
    bool bFar = false;
    // s is the milling's face and sSaw the neighbouring one the cuts enter from, both 1 to 4. cA
    // and cB stay 3 unless the index asks for a side.
    int s = 0, sSaw = 0, cA = 3, cB = 3;
    CReal W, T, D, xA, xB, aA, aB, y, z;
};

// An active vertex that is no PP ends the check at once, while the other conditions gather in bOk.
// Deactivated vertices are skipped and do not count.
bool CollectActive(CPtrList* pList, CReal T, Notch& n)
{
    bool bOk = true;
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        auto* v = static_cast<CPP*>(pList->GetNext(pos));
        if (v->IsDeactivated())
            continue;
        if (v->GetTyp() != kPP)
            return false;
        const CReal z = v->GetZ();
        // The depth less z must reach through the whole part: with T = 100, a depth of -100 at z 0
        // passes, but a depth of 100 at z 10 leaves 90 and fails.
        bOk = bOk && z >= 0 && fabs(v->GetTiefe()) - z >= T && v->GetWinkel() == 0;
        n.active.push_back(v);
    }
    return bOk && n.active.size() >= 3;
}

// The one inside corner with the vertices before and after it.
bool FindCorner(Notch& n, CReal L)
{
    const std::vector<CPP*>& a = n.active;
    CPP* f = a.front();
    CPP* l = a.back();
    // A closed outline repeats its first point as the last one, so that point must not count
    // twice.
    const bool bClosed =
        f->GetPM1() == l->GetPM1() && f->GetPM2() == l->GetPM2() && f->GetTiefe() == l->GetTiefe();
    int nInside = 0;
    for (CPP* v : a)
    {
        if (n.inner && !n.next)
            n.next = v;
        // The comparisons are strict, so a point lying on an edge of the face is not an inside
        // corner.
        const bool bIn = v->GetPM2() > 0 && v->GetPM2() < n.W && v->GetPM1() > 0 && v->GetPM1() < L;
        if (bIn)
            n.inner = v, ++nInside;
        // Keeps moving until the first inside vertex turns up, which leaves prev on the vertex
        // just before it.
        if (!nInside)
            n.prev = v;
    }
    // When the corner is the start point of a closed outline, the loop counted it at both ends.
    // Going back to the first copy fits the next vertex, which was found behind that copy.
    if (bClosed && n.inner == l)
        n.inner = f, --nInside;
    if (nInside != 1)
        return false;
    // The loop found nothing before a corner in first place. Its predecessor is the last but one
    // entry, as the last repeats the corner.
    if (bClosed && n.inner == f)
        n.prev = a[a.size() - 2];
    return n.prev && n.next && n.inner && n.prev != n.inner;
}

// Worked case: the points (450,0), (500,50), (550,0) give D = 50, xA = 450, xB = 550 and the
// angles 45 and 135. The neighbours must share the corner's index and lie on the same side of it
// in y.
bool CutValues(Notch& n)
{
    const CReal i(CTools::RoundCReal(CReal(n.inner->GetIndex())));
    if (!(CReal(n.prev->GetIndex()) == i) || !(CReal(n.next->GetIndex()) == i))
        return false;
    const CReal yi = n.inner->GetPM2();
    n.bFar = n.prev->GetPM2() > yi && n.next->GetPM2() > yi;
    if (!n.bFar && !(n.prev->GetPM2() < yi && n.next->GetPM2() < yi))
        return false;
    const Vec3 FA = PointOf(n.inner) - PointOf(n.prev), FB = PointOf(n.inner) - PointOf(n.next);
    // The angle between the flanks at the corner must be at least 85 degrees; the case above has
    // 90.
    if (CReal(std::fabs(Degrees((FA.x * FB.x + FA.y * FB.y) / (FA.Length() * FB.Length())))) < 85)
        return false;
    // The hundreds digit of the index, so 213 gives 2.
    const int d = (static_cast<int>(i) / 100) % 10;
    n.sSaw = n.bFar ? n.s - 1 : n.s + 1;
    // Faces run round the beam: 0 wraps to 4 and 5 wraps to 1.
    n.sSaw = n.sSaw == 0 ? 4 : (n.sSaw == 5 ? 1 : n.sSaw);
    n.D = n.bFar ? n.W - yi : yi;
    const double e = n.bFar ? static_cast<double>(n.W) : 0.0;
    Vec3Pair A, B, E;
    Vec3 pA, pB;
    // The edge is given by two points at height e. Where a flank meets it is the cut's x, so a
    // neighbour need not lie exactly on the edge.
    if (CZavVector::MakeSegment3D(PointOf(n.inner), PointOf(n.prev), A) != 1 ||
        CZavVector::MakeSegment3D(PointOf(n.inner), PointOf(n.next), B) != 1 ||
        CZavVector::MakeSegment3D(Vec3(0, e, 0), Vec3(1, e, 0), E) != 1 ||
        CZavVector::IntersectLines3D(E, A, pA) != 1 || CZavVector::IntersectLines3D(E, B, pB) != 1)
        return false;
    n.xA = pA.x, n.xB = pB.x;
    n.aA = Degrees(FA.x / FA.Length());
    n.aB = Degrees(FB.x / FB.Length());
    if (d == 1 || d == 2)
    {
        // Digit 1 on a near notch gives cA = 2 and cB = 1; digit 2, or the far edge, swaps them.
        const bool bOne = (d == 1) == n.bFar;
        n.cA = bOne ? 1 : 2;
        n.cB = bOne ? 2 : 1;
    }
    return true;
}

void CutOrigin(Notch& n, CReal B, CReal H)
{
    n.y = (n.sSaw == 1 || n.sSaw == 4) ? B : CReal(0);
    n.z = (n.sSaw == 1 || n.sSaw == 2) ? H : CReal(0);
}

// "SG", seven blanks (as the reader hands a read SG over) and the fields.
CString CutLine(const Notch& n, CReal x, CReal a, int c)
{
    CString s;
    // Both lines share y, z, depth and side; x, the angle and the last side value differ by flank.
    s.Format(L"SG       %s,%s,%s,90,%s,%s,%i,%i,0,0;", CTools::DoubleToString(x).GetString(),
             CTools::DoubleToString(n.y).GetString(), CTools::DoubleToString(n.z).GetString(),
             CTools::DoubleToString(a).GetString(), CTools::DoubleToString(n.D).GetString(), n.sSaw,
             c);
    return s;
}
// Makes the two cuts and places them right behind the milling's last vertex
// (and in pList when it holds that vertex), as one undoable step.
void PlaceSawCuts(CPAF* pMilling, C3DObject* pPart, const CString (&lines)[2], CObList* pList)
{
    CZavFile* pFile = pMilling->GetOwner();
    // Must come before the flags are set, so that undo brings back the milling as it was.
    pFile->PushUndo();
    pMilling->SetSawCutsCreated(true);
    pMilling->SetUngueltig(3);
    C3DObject* pLast = static_cast<C3DObject*>(pMilling->m_plPP->GetTail());
    POSITION pos = pFile->GetObjectList()->Find(pLast);
    POSITION inList = pList ? pList->Find(pLast) : nullptr;
    for (const CString& line : lines)
    {
        auto* pCut = new CSG(pFile, 4);
        pCut->SetFromZavLine(line, pPart);
        pCut->SetSawParams(pMilling->GetSawParam1(), pMilling->GetSawParam2(),
                           pMilling->GetSawParam3());
        pCut->SetOrgBauteil(pMilling->GetOrgBauteil());
        pCut->SetMprSide(pMilling->GetMprSide());
        // Moving pos on to the new cut keeps the second cut behind the first.
        pos = pFile->GetObjectList()->InsertAfter(pos, pCut);
        pFile->UpdateCategoryList(pCut, false);
        if (inList)
            inList = pList->InsertAfter(inList, pCut);
    }
    pFile->Rebuild(false);
}
} // namespace

// Returns TRUE when the cuts exist, made now or earlier, and FALSE when a check refused. pList may
// be null.
BOOL CPAF::ConvertToSawCuts(CObList* pList)
{
    // The flag first: the conversion itself leaves the invalid code 3.
    if (m_bSawCutsCreated)
        return TRUE;
    if (GetUngueltig() > 0 || IsDeactivated() || !IsBalkenBearbeitung())
        return FALSE;
    C3DObject* pPart = GetParentBauteil();
    CZavFile* pFile = GetOwner();
    if (!pPart || !pFile || !pFile->GetObjectList() || !m_plPP || m_plPP->IsEmpty())
        return FALSE;
    Notch n;
    n.s = GetBezugsebeneSide();
    const CReal L = pPart->GetLaenge(), B = pPart->GetBreite(), H = pPart->GetHoehe();
    if (n.s < 1 || n.s > 4)
        return FALSE;
    // W is the extent across the face and T the one through it: a beam with B = 80 and H = 160 has
    // W = 160 and T = 80 on side 1.
    n.W = (n.s == 1 || n.s == 3) ? H : B;
    n.T = (n.s == 1 || n.s == 3) ? B : H;
    if (!CollectActive(m_plPP, n.T, n) || !FindCorner(n, L) || !CutValues(n))
        return FALSE;
    CutOrigin(n, B, H);
    C3DObject* pLast = static_cast<C3DObject*>(m_plPP->GetTail());
    // PlaceSawCuts inserts behind this vertex, so its place in the list is checked before anything
    // changes.
    if (!pFile->GetObjectList()->Find(pLast))
        return FALSE;
    const CString lines[2] = {CutLine(n, n.xA, n.aA, n.cA), CutLine(n, n.xB, n.aB, n.cB)};
    PlaceSawCuts(this, pPart, lines, pList);
    return TRUE;
}
