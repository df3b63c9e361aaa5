// CBalken: the beam join. Where an outline edge of one part lies on an
// outline edge of another, each part gets a PAF or PZF pocket milling of
// five vertices along that stretch.
#include "parts/beams/CBalken.h"

#include "calc/CCalculat.h"
#include "core/CTools.h"
#include "core/ZavKeyword.h"
#include "core/ZavTyp.h"
#include "geometry/CZavVector.h"
#include "model/CPP.h"
#include "operations/polygon/CPAF.h"
#include "operations/polygon/CPZF.h"
#include "parts/beams/CBT6.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavObjectList.h"

#include <algorithm>
#include <cmath>

namespace
{
// Mills pockets into two parts where their outlines share a stretch. BalkenVerbinden refuses
// unusable input, Prepare gives each part a closed outline and a reference angle, and JoinEdges
// tests one pair of edges at a time. For a stretch that qualifies, LocalPoints brings its ends
// into the frame of each part, and MakeMilling puts a milling behind the part in the object list,
// shaped by ShapePocket and filled by AddVertices. The order in that list matters, since each
// insertion starts from the position of the one before.
struct JoinPart
{
    C3DObject* p = nullptr;
    Contour3D contour;
    double theta = 0.0; // reference edge direction, radians
    CReal alpha;        // the same in degrees
};

Vec3 Pt(CReal x, CReal y) { return Vec3(double(x), double(y), 0.0); }

// Outline (counter-clockwise) and reference edge of a part, by its kind.
JoinPart Prepare(C3DObject* p)
{
    JoinPart j;
    j.p = p;
    const CReal x = p->GetXLU(), y = p->GetYLU(), L = p->GetLaenge(), B = p->GetBreite();
    Contour3D o;
    Vec3 r0, r1;
    // The reference edge follows the length: along y for a kQS web, which makes theta 90 degrees,
    // and along x for other webs, which makes it 0.
    if (p->IsSteg() && p->GetTyp() == ZavTyp::kQS)
    {
        o = {Pt(x, y), Pt(x + B, y), Pt(x + B, y + L), Pt(x, y + L), Pt(x, y)};
        r0 = Pt(x, y);
        r1 = Pt(x, y + L);
    }
    else if (p->IsSteg())
    {
        o = {Pt(x, y + B), Pt(x, y), Pt(x + L, y), Pt(x + L, y + B), Pt(x, y + B)};
        r0 = Pt(x, y);
        r1 = Pt(x + L, y);
    }
    else if (p->GetTyp() == ZavTyp::kBT4 || p->GetTyp() == ZavTyp::kBT6)
    {
        // A part of another kind skips this branch and keeps an empty outline, so no edge of it is
        // ever joined.
        const Vec3 LU = Pt(p->GetXLU(), p->GetYLU()), RU = Pt(p->GetXRU(), p->GetYRU());
        const Vec3 RO = Pt(p->GetXRO(), p->GetYRO()), LO = Pt(p->GetXLO(), p->GetYLO());
        auto* p6 = dynamic_cast<CBT6*>(p);
        // Without middle corners these fall back to LU and LO, which the tests below then leave
        // out.
        const Vec3 MU = p6 ? Pt(p6->GetMitteUntenX(), p6->GetMitteUntenY()) : LU;
        const Vec3 MO = p6 ? Pt(p6->GetMitteObenX(), p6->GetMitteObenY()) : LO;
        auto same = [](const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y; };
        o = {LU};
        if (!same(MU, LU) && !same(MU, RU))
            o.push_back(MU);
        o.insert(o.end(), {RU, RO});
        if (!same(MO, LO) && !same(MO, RO))
            o.push_back(MO);
        o.insert(o.end(), {LO, LU});
        r0 = LU;
        r1 = LO;
    }
    // MakeMilling picks the side from the edge number, so this order must stay. For a web along x,
    // edge 0 is now the long edge at y + B, 1 the end at x + L, 2 the long edge at y and 3 the end
    // at x.
    std::reverse(o.begin(), o.end());
    j.contour = o;
    j.theta = double(atan2(CReal(r1.y - r0.y), CReal(r1.x - r0.x)));
    j.alpha = CTools::RadToDeg(CReal(j.theta));
    return j;
}

// MakeMilling uses the owner, its object list and the part's position there without testing them
// again, so it relies on this check.
bool Refused(C3DObject* p)
{
    CZavFile* pFile = p ? p->GetOwner() : nullptr;
    // A part the element does not hold would get a milling nobody owns.
    return !p || p->GetUngueltig() >= 1 || p->IsDeactivated() || !pFile ||
           !pFile->GetObjectList() || !pFile->GetObjectList()->FindObject(p);
}

// The two join points in the part's frame (from its right-bottom corner,
// turned by its reference edge).
Contour3D LocalPoints(const JoinPart& j, const CPositionDouble& s)
{
    const double xr = double(j.p->GetXRU()), yr = double(j.p->GetYRU());
    Contour3D q = {Vec3(double(s.GetX2()) - xr, double(s.GetY2()) - yr, 0.0),
                   Vec3(double(s.GetX1()) - xr, double(s.GetY1()) - yr, 0.0)};
    if (j.theta == 0.0)
        return q;
    Vec3 axis;
    CZavVector::AxisVector(2, axis);
    Contour3D turned;
    // Turning by -theta cancels the slant of the part, so that the stretch is measured along and
    // across its reference edge.
    CZavVector::RotateContour(axis, -j.theta, q, turned);
    return turned;
}

// The defaults fit the rectangular kind; ShapePocket sets code, radius r, flank offset v and
// direction for the other one.
struct Pocket
{
    Vec3 p0, p1;
    CReal depth;
    int nCode = 111;
    double r = 0.0, v = 0.0;
    const wchar_t* pszDirection = L"Acw";
};

void ShapePocket(Pocket& k, int S, long nKind, double H, double w, CReal dZ, CReal dA)
{
    // On sides above 4 the height runs in x and the depth comes from dZ; on the others it runs in
    // y and the depth comes from dA.
    const bool bFace = S > 4;
    k.depth = bFace ? -dZ : -dA;
    if (nKind == 0)
    {
        double& a = bFace ? k.p0.x : k.p0.y;
        double& b = bFace ? k.p1.x : k.p1.y;
        // Centres the pocket in the height: H = 200 and w = 80 give 60 and 140. The stretch keeps
        // its full length.
        a = (H - w) / 2;
        b = H - a;
        return;
    }
    const CReal phi = CTools::DegToRadNormalized(CReal(30));
    const double s = double(CTools::SinNonZero(phi)), c = double(CTools::CosNonZero(phi));
    // With H = 200 and w = 80, r is 46.19, u 16.91 and t 83.09. The flank offset v is t times the
    // tangent of 30 degrees, 47.97.
    k.r = (w / 2) / c;
    const double u = w / 2 - k.r * s, t = H / 2 - u;
    k.v = (t / c) * s;
    double& n0 = bFace ? k.p0.x : k.p0.y; // across the height
    double& n1 = bFace ? k.p1.x : k.p1.y;
    double& m0 = bFace ? k.p0.y : k.p0.x; // along the stretch
    double& m1 = bFace ? k.p1.y : k.p1.x;
    n1 = H - t;
    n0 = H;
    // Cuts the stretch evenly at both ends down to w: from 0 to 300 with w = 80, cw is 110 and 110
    // to 190 remains. The sign flips for a stretch that runs backwards; one shorter than w is
    // widened to it.
    double cw = (std::fabs(m1 - m0) - w) / 2;
    if (m0 > m1)
        cw = -cw;
    m1 -= cw;
    m0 += cw;
    // Sides 1 and 6 get the shape mirrored in the height: 116.91 and 200 become 83.09 and 0.
    const bool bMirror = bFace ? S == 6 : S == 1;
    if (bMirror)
    {
        n1 = H - n1;
        n0 = H - n0;
    }
    // Of the sides MakeMilling asks for, 1 and 5 turn Acc while 3 and 6 keep Acw.
    if (bFace ? !bMirror : bMirror)
        k.pszDirection = L"Acc";
    if (!bMirror)
        k.nCode = 211;
}

CString VertexText(bool bArc, double x, double y, const Pocket& k)
{
    auto d = [](double v) { return CTools::DoubleToString(v); };
    const CString common = d(x) + L"," + d(y) + L",";
    const CString tail = d(double(k.depth)) + L"," + CTools::IntToString(k.nCode) + L",0,0;";
    if (!bArc)
        return CString(ZavText::KeywordOf(ZavTyp::kPP)) + L" " + common + tail;
    // An arc record carries radius and direction between the coordinates and the depth.
    return CString(ZavText::KeywordOf(ZavTyp::kKB)) + L" " + common + d(k.r) + L"," +
           k.pszDirection + L"," + tail;
}

void AddVertices(CPAF* pOp, POSITION pos, const Pocket& k, long nKind)
{
    // Decides whether v widens the pocket in x or in y.
    const bool bLong = pOp->IsBezugsebeneSet();
    const Vec3 &p0 = k.p0, &p1 = k.p1;
    struct V
    {
        bool bArc;
        double x, y;
    };
    V v[5];
    // Goes round the rectangle from p0 to p1 and back. The comma chain runs left to right, so v[0]
    // is set before v[4] repeats it to close the outline.
    if (nKind == 0)
        v[0] = {false, p0.x, p0.y}, v[1] = {false, p1.x, p0.y}, v[2] = {false, p1.x, p1.y},
        v[3] = {false, p0.x, p1.y}, v[4] = v[0];
    else if (bLong)
        v[0] = {false, p0.x - k.v, p0.y}, v[1] = {false, p1.x + k.v, p0.y},
        v[2] = {false, p1.x, p1.y}, v[3] = {true, p0.x, p1.y}, v[4] = v[0];
    else
        v[0] = {false, p0.x, p0.y + k.v}, v[1] = {false, p1.x, p0.y}, v[2] = {true, p1.x, p1.y},
        v[3] = {false, p0.x, p1.y - k.v}, v[4] = v[0];
    CZavObjectList* pList = pOp->GetOwner()->GetObjectList();
    for (int i = 0; i < 5; ++i)
    {
        CPP* pVertex = new CPP(pOp->GetOwner(), ZavTyp::kPP);
        if (v[i].bArc)
            pVertex->SetTyp(ZavTyp::kKB);
        pVertex->ReadZav(VertexText(v[i].bArc, v[i].x, v[i].y, k), CReal(0), CReal(0), 0, 0, i + 1,
                         pOp);
        pVertex->Recalculate();
        pVertex->SaveState();
        // Moving pos on keeps the vertices behind their milling in the order 1 to 5.
        pos = pList->InsertAfter(pos, pVertex);
    }
}

void MakeMilling(C3DObject* P, bool bFlag, int e, const Contour3D& local, long nKind, CReal w,
                 CReal dZ, CReal dA)
{
    CZavFile* pFile = P->GetOwner();
    // With bFlag the stretch lies across the part, at an end. For the web along x, its edges 0 to
    // 3 give the sides 1, 6, 3 and 5.
    const int nSide = bFlag ? (e < 2 ? 6 : 5) : (e < 2 ? 1 : 3);
    CPAF* pOp = bFlag ? new CPZF(pFile) : new CPAF(pFile, ZavTyp::kPAF);
    const CString strText = CString(ZavText::KeywordOf(bFlag ? ZavTyp::kPZF : ZavTyp::kPAF)) +
                            L"   " + CTools::IntToString(nSide) + L";";
    // The record has to be read first, because ShapePocket is given the side the milling itself
    // reports.
    pOp->SetFromZavLine(strText, 0, 0, 0, P);
    pOp->SetSawParams(P->GetSawParam1(), P->GetSawParam2(), P->GetSawParam3());
    pOp->SetOrgBauteil(P->GetOrgBauteil());
    CZavObjectList* pList = pFile->GetObjectList();
    const POSITION pos = pList->InsertAfter(pList->FindObject(P), pOp);
    Pocket k;
    k.p0 = local[0];
    k.p1 = local[1];
    ShapePocket(k, pOp->GetBezugsebeneSide(), nKind, double(P->GetHoehe()), double(w), dZ, dA);
    AddVertices(pOp, pos, k, nKind);
}

// The pair of edges joins when they share a stretch across exactly one of
// the two parts' reference edges.
void JoinEdges(const JoinPart& a, int i, const JoinPart& b, int j, long nKind, CReal w, CReal dZ,
               CReal dA)
{
    auto pos = [](const Vec3& v) { return CPosition(CReal(v.x), CReal(v.y), CReal(0)); };
    const CPositionDouble s = CalcJoinPoints(pos(a.contour[i]), pos(a.contour[i + 1]),
                                             pos(b.contour[j]), pos(b.contour[j + 1]));
    // This value in either X stands for no shared stretch; one whose ends coincide is dropped as
    // well.
    const CReal kNone(2147483647.0);
    if (s.GetX2() == kNone || s.GetX1() == kNone ||
        (s.GetX1() == s.GetX2() && s.GetY1() == s.GetY2()))
        return;
    const CReal alphaJ = CTools::RadToDeg(atan2(s.GetY2() - s.GetY1(), s.GetX2() - s.GetX1()));
    // Adding 360 makes the difference positive, and the loop brings it below 180. Angles 90 and 0
    // give 450, 270, 90 and go on; equal angles give 360, 180, 0 and are refused.
    CReal delta = a.alpha - b.alpha + 360;
    while (!(delta < 180))
        delta = delta - 180;
    if (!(delta > 3.0))
        return;
    auto crosses = [&alphaJ](CReal alpha) {
        // Brings the angle between reference edge and stretch into -90 to below 90, so the sense
        // of the stretch does not matter: 0 against 0 or 180 both end at 0, along the part, while
        // 90 against 0 ends at -90, across it.
        CReal eps = alpha - alphaJ + 360;
        while (!(eps < 90))
            eps = eps - 180;
        return fabs(eps) > 3.0;
    };
    const bool fA = crosses(a.alpha), fB = crosses(b.alpha);
    // One part must be met at its end and the other along its length. They then get a PZF and a
    // PAF.
    if (fA == fB)
        return;
    const Contour3D qa = LocalPoints(a, s), qb = LocalPoints(b, s);
    // MakeMilling reads two points, so anything else is passed over.
    if (qa.size() == 2)
        MakeMilling(a.p, fA, i, qa, nKind, w, dZ, dA);
    if (qb.size() == 2)
        MakeMilling(b.p, fB, j, qb, nKind, w, dZ, dA);
}
} // namespace

bool CBalken::BalkenVerbinden(C3DObject* pA, C3DObject* pB, long nKind, CReal w, CReal dZ, CReal dA)
{
    if (Refused(pA) || Refused(pB) || nKind < 0 || nKind > 1)
        return false;
    const JoinPart a = Prepare(pA), b = Prepare(pB);
    // Adding 1 to i, not taking 1 from the size, keeps an empty outline from wrapping round. Each
    // pair of edges can add its own millings.
    for (size_t i = 0; i + 1 < a.contour.size(); ++i)
        for (size_t j = 0; j + 1 < b.contour.size(); ++j)
            JoinEdges(a, static_cast<int>(i), b, static_cast<int>(j), nKind, w, dZ, dA);
    // True means the input was accepted, even when no edges met and nothing was milled.
    return true;
}
