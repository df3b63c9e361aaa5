// CPSFPlatteInfo: a board's outline from its point list. Arcs are bounded
// by straight points on the side they bulge to: a small arc out of the
// board by the rectangle over its chord, one into the board by its chord,
// a large arc by the chord-aligned box of its circle.
#include "elementcalc/overlap/CPSFPlatteInfo.h"

#include "core/ZavTyp.h"
#include "geometry/CZavVector.h"
#include "model/CPP.h"
#include "platform/CPtrList.h"

#include <cmath>

namespace
{
// How an arc is bounded: by 0, 2 or 4 points besides its own end, as ExtraPoints counts them.
enum class ArcCase
{
    Chord,
    Small,
    Large
};

CPP* At(CPtrList* p, POSITION pos) { return static_cast<CPP*>(p->GetAt(pos)); }

// A code that is no number ("nan") is none: the vertex joins by its chord.
int ArcCode(const CPP* v)
{
    const CReal r = v->GetPM4();
    return r.FitsInt() ? static_cast<int>(r) : -1;
}

// Codes 0 and 2 bulge left of the chord, 1 and 3 right; 0 and 1 are small.
ArcCase CaseOf(int nCode, bool bCcw)
{
    switch (nCode)
    {
    // The board lies left of its outline when it runs counter-clockwise. A small arc of code 0
    // then bulges into the board and its chord already bounds it, while code 1 bulges out and
    // needs the rectangle. Clockwise, the two change places.
    case 0: return bCcw ? ArcCase::Chord : ArcCase::Small;
    case 1: return bCcw ? ArcCase::Small : ArcCase::Chord;
    case 2:
    case 3: return ArcCase::Large;
    default: return ArcCase::Chord;
    }
}

// An arc whose radius is below half its chord has no height over it: its
// chord stands for it (the height would be the root of a negative number).
bool HasHeight(double x0, double y0, const CPP* v)
{
    const double r = std::fabs(double(v->GetPM3()));
    const double dx = double(v->GetPM1()) - x0, dy = double(v->GetPM2()) - y0;
    // With r = 5, a chord of 6 gives 100 - 36 = 64 and has a height; a chord of 12 gives 100 - 144
    // and has none. A half circle gives 0 and still counts.
    return 4 * r * r - (dx * dx + dy * dy) >= 0;
}

// Must agree with what AddArcPoints writes, because the point array is sized from this count
// before it is filled.
int ExtraPoints(ArcCase c) { return c == ArcCase::Small ? 2 : c == ArcCase::Large ? 4 : 0; }

CPSFPunkt Pt(double x, double y)
{
    CPSFPunkt p;
    p.SetPoint(Vec3(x, y, 0));
    return p;
}

// Both ends of a - b moved by d to the given side.
void Moved(const CPSFPunkt& a, const CPSFPunkt& b, bool bLeft, double d, CPSFPunkt& outA,
           CPSFPunkt& outB)
{
    outA = Pt(0, 0), outB = Pt(0, 0);
    CPSFZug(a, b).GetOffsetLine(bLeft, d, d, &outA, &outB);
}
} // namespace

// Adds up the extra points of all arcs, making the same choice of case as AddArcPoints. An arc at
// the head of the list has no start point and counts for nothing.
int CPSFPlatteInfo::CountArcPoints(CPtrList* pVertices, bool bCounterClockwise)
{
    int n = 0;
    double x0 = 0, y0 = 0;
    bool bPrev = false;
    for (POSITION pos = pVertices ? pVertices->GetHeadPosition() : nullptr; pos;)
    {
        const CPP* v = static_cast<CPP*>(pVertices->GetNext(pos));
        if (v->GetTyp() == ZavTyp::kKB && bPrev && HasHeight(x0, y0, v))
            n += ExtraPoints(CaseOf(ArcCode(v), bCounterClockwise));
        x0 = double(v->GetPM1()), y0 = double(v->GetPM2());
        bPrev = true;
    }
    return n;
}

// Writes the bounding points of one arc from index i on, its end point last. i comes back on that
// end point, so the caller's own ++i moves to the next free place, and points[i - 1] is the start
// of a following arc.
void CPSFPlatteInfo::AddArcPoints(std::vector<CPSFPunkt>& points, int& i, const CPP* pArc,
                                  bool bCounterClockwise)
{
    const CPSFPunkt p0 = points[static_cast<size_t>(i - 1)];
    const CPSFPunkt p1 = Pt(double(pArc->GetPM1()), double(pArc->GetPM2()));
    const int nCode = ArcCode(pArc);
    const ArcCase c =
        HasHeight(p0.m_pt.x, p0.m_pt.y, pArc) ? CaseOf(nCode, bCounterClockwise) : ArcCase::Chord;
    const bool bLeft = nCode == 0 || nCode == 2;
    const double r = std::fabs(double(pArc->GetPM3()));
    const double chord = double(CPSFZug(p0, p1).GetLength());
    // Height of the arc over its chord: r = 5 and chord 6 give 5 - 0.5 * 8 = 1. The max keeps the
    // root defined for a radius too small for its chord.
    const double h = r - 0.5 * std::sqrt(std::max(0.0, 4 * r * r - chord * chord));
    auto put = [&](int k, const CPSFPunkt& p) {
        points[static_cast<size_t>(i + k)] = Pt(p.m_pt.x, p.m_pt.y);
    };
    if (c == ArcCase::Chord)
        put(0, p1);
    else if (c == ArcCase::Small)
    {
        // The start point is already in the array, so the two moved points and the end complete
        // the rectangle.
        CPSFPunkt a, b;
        Moved(p0, p1, bLeft, h, a, b);
        put(0, a), put(1, b), put(2, p1);
        i += 2;
    }
    else
    {
        // For r = 5 and chord 6 the far side lies 2r - h = 9 from the chord, and the box sticks
        // out by w = (10 - 6) / 2 = 2 at each end, which makes it as wide as the circle. The sides
        // p0-a and b-p1 run in opposite directions, so the same side flag moves both outwards.
        const double w = (2 * r - chord) / 2;
        CPSFPunkt a, b, cc, d, e, f;
        Moved(p0, p1, bLeft, 2 * r - h, a, b);
        Moved(p0, a, bLeft, w, cc, d);
        Moved(b, p1, bLeft, w, e, f);
        put(0, cc), put(1, d), put(2, e), put(3, f), put(4, p1);
        i += 4;
    }
}

// Fills the closed outline, first point repeated at the end, and returns its number of points. 0
// means no outline: an empty list, a first vertex that is no PP, or no winding. Four PP corners of
// a square give 5 points; a small arc bulging out adds two more. On an early return the winding
// and closing flags may be unset, so callers initialise them.
int CPSFPlatteInfo::MakeOutlinePoints(CPtrList* pVertices, std::vector<CPSFPunkt>& out,
                                      int& nWinding, bool& bClosing, int& nCorrectionSide)
{
    nCorrectionSide = 0;
    out.clear();
    if (!pVertices || pVertices->IsEmpty())
        return 0;
    int n = pVertices->GetCount();
    CPP* pFirst = At(pVertices, pVertices->GetHeadPosition());
    CPP* pLast = At(pVertices, pVertices->GetTailPosition());
    nCorrectionSide = pFirst->GetCorrectionSide();
    if (pFirst->GetTyp() != ZavTyp::kPP)
        return 0;
    bClosing = !(pLast->GetPM1() == pFirst->GetPM1() && pLast->GetPM2() == pFirst->GetPM2());
    if (bClosing)
        ++n;
    nWinding = pFirst->GetWindingDirection();
    if (nWinding == 0)
        return 0;
    const bool bCcw = nWinding > 0;
    n += CountArcPoints(pVertices, bCcw);
    out.assign(static_cast<size_t>(n), CPSFPunkt());
    int i = 0;
    for (POSITION pos = pVertices->GetHeadPosition(); pos; ++i)
    {
        const CPP* v = static_cast<CPP*>(pVertices->GetNext(pos));
        if (v->GetTyp() == ZavTyp::kPP)
            out[static_cast<size_t>(i)] = Pt(double(v->GetPM1()), double(v->GetPM2()));
        else if (v->GetTyp() == ZavTyp::kKB && i > 0)
            AddArcPoints(out, i, v, bCcw);
    }
    if (bClosing)
        out[static_cast<size_t>(n - 1)] = Pt(double(pFirst->GetPM1()), double(pFirst->GetPM2()));
    return n;
}

// Replaces the contour by the outline of the point list, in counter-clockwise order, and then adds
// the edges. The contour is cleared only after the tests have passed, so a false result leaves it
// as it was.
bool CPSFPlatteInfo::BuildFromPointList(C3DObject* pBoard, bool bCheck)
{
    if (!pBoard)
        return false;
    std::vector<CPSFPunkt> pts;
    int nWinding = 0, nSide = 0;
    bool bClosing = false;
    const int n = MakeOutlinePoints(pBoard->GetVertexList(), pts, nWinding, bClosing, nSide);
    if (n == 0)
        return false;
    if (bCheck)
    {
        // With the check on, one point outside the present outline rejects the whole list. The
        // bounding points of arcs are tested too, not just the vertices.
        Contour3D c;
        GetOutline(c);
        for (const CPSFPunkt& p : pts)
        {
            if (CZavVector::IsPointInContour(p.GetPoint(), c, true) == 0)
                return false;
        }
    }
    if (nWinding == 0)
        return false;
    m_pKontur.clear();
    for (int k = 0; k < n; ++k)
        m_pKontur.push_back(pts[static_cast<size_t>(nWinding > 0 ? k : n - 1 - k)]);
    BuildEdgesFromVertices(nWinding < 0, bClosing, pBoard->GetVertexList());
    return true;
}

// The edges join the vertices themselves, so an arc appears as its chord and its bounding points
// do not count. For a clockwise list each edge is turned round but the list order stays: A, B, C
// gives B-A, C-B, A-C.
void CPSFPlatteInfo::BuildEdgesFromVertices(bool bReversed, bool bClosing, CPtrList* pVertices)
{
    if (!pVertices || pVertices->IsEmpty())
        return;
    std::vector<CPSFPunkt> v;
    for (POSITION pos = pVertices->GetHeadPosition(); pos;)
    {
        const CPP* p = static_cast<CPP*>(pVertices->GetNext(pos));
        v.push_back(Pt(double(p->GetPM1()), double(p->GetPM2())));
    }
    if (bClosing)
        v.push_back(v.front());
    for (size_t i = 0; i + 1 < v.size(); ++i)
    {
        if (bReversed)
            AddEdge(v[i + 1], v[i], -1);
        else
            AddEdge(v[i], v[i + 1], -1);
    }
}
