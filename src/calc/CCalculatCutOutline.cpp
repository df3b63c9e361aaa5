// Outline cutting: a part outline A split along the edges of a cutting
// outline B into up to two remaining pieces and the pockets that the ends of
// A need in B, with the covered and identity tests and the pre-pass that
// decides on which side of B the cut begins.
#include "calc/CCalculat.h"
#include "calc/PPList.h"
#include "calc/PPListState.h"
#include "core/ZavTyp.h"

#include <cmath>
#include <vector>

namespace
{
// Means "not found yet" in P and Q. IsSet looks at x alone, so a miss must carry this value in x.
const CReal kMarker(2147483647.0);

bool IsSet(const CPosition& p) { return !(p.GetX() == kMarker); }
void Clear(CPosition& p) { p.Set(kMarker, kMarker, kMarker); }
int Rounded(const CReal& v) { return int(CReal(v + 0.5)); }

CReal PlaneDistance(const CPosition& a, const CPosition& b)
{
    const double dx = double(a.GetX()) - double(b.GetX());
    const double dy = double(a.GetY()) - double(b.GetY());
    return std::sqrt(dx * dx + dy * dy);
}

bool InsideOf(const CPosition& p, CObList* outline)
{
    return IsPointInPointListTolerant(0.01, p.GetX(), p.GetY(), outline) != 0;
}

// One call of CutOutline: its arguments, A's points and the walk's counters.
struct Cut
{
    Cut(int nPass, int* pSide, int nTypeA, CObList* pA, CObList* pB, int* pT1, CObList* pPiece1,
        int* pT2, CObList* pPiece2, CObList* pPocket)
        : pass(nPass), side(pSide), typeA(nTypeA), A(pA), B(pB), t1(pT1), piece1(pPiece1), t2(pT2),
          piece2(pPiece2), pocket(pPocket)
    {}

    int pass;
    int* side;
    int typeA;
    CObList* A;
    CObList* B;
    int* t1;
    CObList* piece1;
    int* t2;
    CObList* piece2;
    CObList* pocket;

    std::vector<CPosition*> a;
    CObList col1, col2; // the pieces without extra corner copies, not owning
    // Runs over the whole walk, while P, Q, touch and the three step counters restart with each
    // edge of B.
    int pairs = 0;

    CPosition P, Q;
    // stepsToP counts the edges of A tried up to the one holding P, sinceP those after it up to
    // the one holding Q. Hits on neighbouring edges therefore give sinceP = 1.
    int stepsToP = 0, sinceP = 0, examined = 0;
    bool touch = false;
    // Indices in a of the end vertices of the edges that hold the hits: P lies between a[p - 1]
    // and a[p], Q between a[q - 1] and a[q].
    int p = 0, q = 0;
    POSITION posP = nullptr;

    int n() const { return int(a.size()); }
    void Add(CObList* list, CObList* col, const CPosition& src) const
    {
        // The piece and col share this one copy, so col must not be read once the piece's points
        // are deleted.
        CPosition* pt = new CPosition(src);
        list->AddTail(pt);
        if (col != nullptr)
            col->AddTail(pt);
    }
    void AddRange(CObList* list, CObList* col, int from, int to) const
    {
        // An end below 0 adds nothing, as with q - 3 when q is 2.
        for (int i = from < 0 ? 0 : from; i <= to && i < n(); ++i)
            Add(list, col, *a[i]);
    }
    int PieceType() const
    {
        // A cut parallel to an axis keeps A's type; a slanted one can change it.
        if (P.GetX() == Q.GetX() || P.GetY() == Q.GetY())
            return typeA;
        return ZavTyp::IsMember(typeA) ? ZavTyp::kBT4 : typeA;
    }
    bool ExtraCorners() const { return sinceP == 1 && typeA != ZavTyp::kBT6; }

    void BuildPiece1();
    void BuildPiece2();
    void BuildHeadPocket();
    void BuildMiddlePocket();
    void Act();
    bool Edge(const CPosition& e0, const CPosition& e1, const CPosition& f0, const CPosition& f1,
              POSITION fEnd, int fIndex, POSITION* result);
};

// Follows A but replaces the stretch from P to Q by the straight cut. For the closed rectangle (0,
// 0), (10, 0), (10, 10), (0, 10), (0, 0) cut at x = 6, p is 1 and q is 3, and the piece is (0, 0),
// (6, 0), (6, 10), (0, 10), (0, 0).
void Cut::BuildPiece1()
{
    *t1 = PieceType();
    AddRange(piece1, &col1, 0, q - 3);
    if (ExtraCorners())
    {
        Add(piece1, nullptr, *a[q - 2]);
        *t1 = ZavTyp::kBT6;
        // True for a first pair with P on the second edge and Q on the third. A closed rectangle
        // that loses one corner leaves six points; the repeated corner makes seven, as the copy
        // near the end does when P is on the first or third edge.
        if (stepsToP >= 2 && examined <= 3)
            Add(piece1, nullptr, *a[q - 2]);
    }
    Add(piece1, &col1, P);
    Add(piece1, &col1, Q);
    const CPosition* last = a[n() - 1];
    for (int i = q; i <= n() - 2; ++i)
    {
        Add(piece1, &col1, *a[i]);
        last = a[i];
    }
    if (ExtraCorners() && ((stepsToP >= 1 && examined <= 2) || (stepsToP >= 3 && examined <= 4)))
    {
        Add(piece1, nullptr, *last);
        *t1 = ZavTyp::kBT6;
    }
    Add(piece1, &col1, *a[n() - 1]);
}

// Takes the stretch from P along A to Q and closes it with P again. In the rectangle cut at x = 6
// this is (6, 0), (10, 0), (10, 10), (6, 10), (6, 0).
void Cut::BuildPiece2()
{
    *t2 = PieceType();
    Add(piece2, &col2, P);
    AddRange(piece2, &col2, p, q - 1);
    // Three corners between the hits give six points with P, Q and the closing P; the repeated
    // corner brings them to seven here too.
    if (sinceP == 3)
    {
        Add(piece2, nullptr, *a[q - 1]);
        *t2 = ZavTyp::kBT6;
    }
    Add(piece2, &col2, Q);
    Add(piece2, &col2, P);
}

// The new pocket points only are turned into the reference part's frame: a
// second pocket of the same call must not move the first one again.
void TurnNewPocketPoints(CObList* pocket, INT_PTR nBefore)
{
    // Holds the same point objects as pocket, so turning them through this list changes the pocket
    // itself.
    CObList fresh;
    POSITION pos = pocket->FindIndex(nBefore);
    while (pos != nullptr)
        fresh.AddTail(pocket->GetNext(pos));
    ToPartCoordinates(&fresh, &g_posRefOrigin, g_dRefAngle);
}

void Cut::BuildHeadPocket()
{
    g_dPocketOwner = 0.0;
    // Has to be read before the first Add, since it serves as the index of the first new point.
    const INT_PTR nBefore = pocket->GetCount();
    AddRange(pocket, nullptr, 0, q - 3);
    Add(pocket, nullptr, P);
    Add(pocket, nullptr, Q);
    AddRange(pocket, nullptr, q, n() - 1);
    TurnNewPocketPoints(pocket, nBefore);
}

void Cut::BuildMiddlePocket()
{
    g_dPocketOwner = 0.0;
    const INT_PTR nBefore = pocket->GetCount();
    Add(pocket, nullptr, P);
    AddRange(pocket, nullptr, p, q - 1);
    Add(pocket, nullptr, Q);
    Add(pocket, nullptr, P);
    TurnNewPocketPoints(pocket, nBefore);
}

// What a used pair builds, by the pair count and the side of the pre-pass.
void Cut::Act()
{
    // Side 1 builds piece 1 from the first pair and piece 2 from the second, side 2 the reverse.
    // Sides 3 and 4 repeat this pattern with a pocket added each time. A third or later pair
    // builds nothing.
    const int s = *side;
    if ((pairs == 1 && s == 1) || (pairs == 2 && s == 2))
        BuildPiece1();
    else if ((pairs == 1 && s == 3) || (pairs == 2 && s == 4))
    {
        BuildMiddlePocket();
        BuildPiece1();
    }
    else if ((pairs == 1 && s == 2) || (pairs == 2 && s == 1))
        BuildPiece2();
    else if ((pairs == 1 && s == 4) || (pairs == 2 && s == 3))
    {
        BuildHeadPocket();
        BuildPiece2();
    }
}

// One edge f of A against the edge e of B. True when the pre-pass has its
// answer in *result.
bool Cut::Edge(const CPosition& e0, const CPosition& e1, const CPosition& f0, const CPosition& f1,
               POSITION fEnd, int fIndex, POSITION* result)
{
    // An edge of A that is searched for P returns before the search for Q, so the two hits come
    // from different edges.
    if (!IsSet(P))
    {
        P = FindTouchPoint(1, 1, e0, e1, f0, f1);
        if (IsNoPoint(P))
            P = IntersectSegments(e0, e1, f0, f1);
        else
            touch = true;
        P.SetZ(0.0);
        if (IsSet(P))
        {
            posP = fEnd;
            p = fIndex;
            // The pre-pass swaps the outlines, so here e belongs to the outline to be cut and A is
            // the cutting one. Side 3 or 4 is stored only while *side is 0; a second hit on the
            // same edge replaces it by 1 or 2.
            if (pass == 100 && *side == 0)
                *side = InsideOf(e0, A) ? 4 : 3;
            sinceP = 0;
        }
        ++stepsToP;
        ++examined;
        return false;
    }
    if (IsSet(Q))
        return false;
    Q = FindTouchPoint(1, 1, e0, e1, f0, f1);
    bool bTouch = !IsNoPoint(Q);
    if (!bTouch)
        Q = IntersectSegments(e0, e1, f0, f1);
    // Two touches do not count as a cut: both are dropped and the search for P resumes with the
    // next edge of A.
    if (bTouch && touch)
    {
        Clear(P);
        Clear(Q);
        sinceP = 0;
        touch = false;
    }
    Q.SetZ(0.0);
    if (pass == 100)
    {
        if (!IsSet(Q))
            return false;
        // The hit nearer to the start of e decides, and P wins a tie.
        const bool bNearer = PlaneDistance(e0, P) <= PlaneDistance(e0, Q);
        *side = bNearer ? 1 : 2;
        *result = bNearer ? posP : fEnd;
        return true;
    }
    ++sinceP;
    if (IsSet(Q))
        q = fIndex;
    ++examined;
    return false;
}

// Only A's vertices are tested, not its edges. An empty A is not covered.
bool Covered(CObList* A, CObList* B)
{
    if (A->IsEmpty())
        return false;
    for (POSITION pos = A->GetHeadPosition(); pos != nullptr;)
    {
        const CPosition* pt = static_cast<const CPosition*>(A->GetNext(pos));
        if (pt == nullptr || !InsideOf(*pt, B))
            return false;
    }
    return true;
}

// Points are compared pairwise in list order, so the same outline started at another corner counts
// as different.
bool SameRounded(CObList* A, CObList* B)
{
    if (B->IsEmpty() || A->GetCount() != B->GetCount())
        return false;
    POSITION pa = A->GetHeadPosition();
    POSITION pb = B->GetHeadPosition();
    while (pa != nullptr && pb != nullptr)
    {
        const CPosition* u = static_cast<const CPosition*>(A->GetNext(pa));
        const CPosition* v = static_cast<const CPosition*>(B->GetNext(pb));
        if (Rounded(u->GetX()) != Rounded(v->GetX()) || Rounded(u->GetY()) != Rounded(v->GetY()) ||
            Rounded(u->GetZ()) != Rounded(v->GetZ()))
            return false;
    }
    return true;
}

// The edge walk: every edge of B against every edge of A.
POSITION Walk(Cut& c)
{
    std::vector<POSITION> aPos;
    for (POSITION pos = c.A->GetHeadPosition(); pos != nullptr;)
    {
        aPos.push_back(pos);
        c.a.push_back(static_cast<CPosition*>(c.A->GetNext(pos)));
    }
    POSITION result = nullptr;
    // Edges join neighbouring entries only, so an outline must repeat its first point to have its
    // closing edge tested.
    const CPosition* e0 = nullptr;
    for (POSITION pb = c.B->GetHeadPosition(); pb != nullptr;)
    {
        const CPosition* e1 = static_cast<const CPosition*>(c.B->GetNext(pb));
        if (e0 != nullptr)
        {
            c.P.Set(kMarker, kMarker, 0.0);
            c.Q.Set(kMarker, kMarker, 0.0);
            c.stepsToP = c.sinceP = c.examined = 0;
            c.touch = false;
            for (int k = 1; k < c.n(); ++k)
            {
                if (c.Edge(*e0, *e1, *c.a[k - 1], *c.a[k], aPos[k], k, &result))
                    return result;
                // A pair is used up at once, so the same edge of B can form another one with the
                // remaining edges of A.
                if (c.pass != 100 && IsSet(c.P) && IsSet(c.Q))
                {
                    ++c.pairs;
                    if (c.pass == 0)
                        c.Act();
                    Clear(c.P);
                    Clear(c.Q);
                }
            }
        }
        e0 = e1;
    }
    // In the pre-pass a single hit without a partner is enough for the cut to go on, because posP
    // outlives the clearing of P.
    return c.pass == 100 ? c.posP : nullptr;
}
} // namespace

POSITION CutOutline(int pass, int* side, int typeA, CObList* outlineA, int typeB, CObList* outlineB,
                    int* piece1Type, CObList* piece1, int* piece2Type, CObList* piece2,
                    CObList* pocket)
{
    if (outlineA == nullptr || outlineB == nullptr || side == nullptr)
        return nullptr;
    if (pass != 100)
    {
        if (Covered(outlineA, outlineB))
        {
            g_bCovered = 1;
            return nullptr;
        }
        if (SameRounded(outlineA, outlineB))
            return nullptr;
        // Must run before the walk, since it sets the *side that Act reads. Null means that the
        // outlines have no contact, and nothing is cut.
        if (CutOutline(100, side, typeB, outlineB, typeA, outlineA, piece1Type, piece1, piece2Type,
                       piece2, pocket) == nullptr)
            return nullptr;
    }
    Cut c(pass, side, typeA, outlineA, outlineB, piece1Type, piece1, piece2Type, piece2, pocket);
    const POSITION result = Walk(c);
    if (pass == 100 && result != nullptr)
        return result;
    // A piece that was not built has an empty col, so its list is cleared as well. The test uses
    // col so that repeated corners play no part.
    if (!OutlineHasExtent(&c.col1))
        DeleteListObjects(piece1);
    if (!OutlineHasExtent(&c.col2))
        DeleteListObjects(piece2);
    return result;
}

// Some point must differ from the first in x and some point in y, after rounding: (0, 0), (10, 0),
// (0, 0) has no extent.
bool OutlineHasExtent(CObList* outline)
{
    if (outline == nullptr || outline->GetCount() < 2)
        return false;
    const CPosition* first = static_cast<const CPosition*>(outline->GetHead());
    const int fx = Rounded(first->GetX());
    const int fy = Rounded(first->GetY());
    bool bX = false, bY = false;
    for (POSITION pos = outline->GetHeadPosition(); pos != nullptr;)
    {
        const CPosition* pt = static_cast<const CPosition*>(outline->GetNext(pos));
        bX = bX || Rounded(pt->GetX()) != fx;
        bY = bY || Rounded(pt->GetY()) != fy;
    }
    return bX && bY;
}

// Changes the points in place and reads origin anew for each one, so origin must not itself be a
// point of the outline.
void ToPartCoordinates(CObList* outline, CPosition* origin, CReal angle)
{
    if (outline == nullptr || origin == nullptr)
        return;
    for (POSITION pos = outline->GetHeadPosition(); pos != nullptr;)
    {
        CPosition* pt = static_cast<CPosition*>(outline->GetNext(pos));
        double x = double(pt->GetX()) - double(origin->GetX());
        double y = double(pt->GetY()) - double(origin->GetY());
        pt->SetZ(pt->GetZ() - origin->GetZ());
        if (!(angle == 0))
        {
            const double r = std::sqrt(x * x + y * y);
            const double d = double(angle) - std::atan2(y, x);
            x = -r * std::cos(d);
            y = r * std::sin(d);
        }
        pt->SetX(x);
        pt->SetY(y);
    }
}
