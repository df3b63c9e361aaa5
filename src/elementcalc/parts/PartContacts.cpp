// The board contact search: where the outline of one polygon machining,
// turned by quarter turns and laid vertex on vertex, touches the next one
// without overlapping it in the smallest common box.
#include "elementcalc/parts/PartGeometry.h"

#include "core/VecHelpers.h"
#include "geometry/CZavVector.h"
#include "model/CPP.h"
#include "parts/boards/CPlatten.h"
#include "platform/CPtrList.h"

#include <cmath>

namespace
{
// Finds how the earlier of two neighbouring polygon machinings can be laid against the later one
// and stores the result on both boards. FindBoardContacts picks the pairs, and SearchPair goes
// through the pairings of their vertices. RelativeOutline moves the two chosen vertices to the
// origin; TryPlacements turns the earlier outline and keeps a placement in Best when Touches
// accepts it, it fits the limits and its common box is smaller than the best so far. Record turns
// the winner into offsets and calls SetContact on each board.
struct Box
{
    CReal minX = 2147483647.0, maxX = -2147483648.0, minY = 2147483647.0, maxY = -2147483648.0;
    void Add(const Vec3& p)
    {
        if (CReal(p.x) < minX)
            minX = p.x;
        if (CReal(p.x) > maxX)
            maxX = p.x;
        if (CReal(p.y) < minY)
            minY = p.y;
        if (CReal(p.y) > maxY)
            maxY = p.y;
    }
};

// The outline relative to the vertex, in the order its winding gives.
Contour3D RelativeOutline(CPtrList* vertices, CPP* ref, Box* box)
{
    Contour3D c;
    const bool bBackwards = ref->GetWindingDirection() == -1;
    for (POSITION pos = bBackwards ? vertices->GetTailPosition() : vertices->GetHeadPosition();
         pos != nullptr;)
    {
        const CPP* v =
            static_cast<const CPP*>(bBackwards ? vertices->GetPrev(pos) : vertices->GetNext(pos));
        if (v == nullptr)
            continue;
        c.push_back(
            Vec3(double(v->GetPM1() - ref->GetPM1()), double(v->GetPM2() - ref->GetPM2()), 0.0));
        if (box != nullptr)
            box->Add(c.back());
    }
    return c;
}

// j is a vertex of the later outline and k one of the earlier; both stay null when no placement
// was accepted. The large starting area lets the first fitting placement in.
struct Best
{
    CReal area = 2147483647.0;
    CPP* j = nullptr;
    CPP* k = nullptr;
    int angle = 0;
    CReal eMin, gMin;
    Box common;
};

// The outlines touch along edges when their overlap has (almost) no area.
bool Touches(const Contour3D& m, const Contour3D& l)
{
    std::vector<Contour3D> overlap;
    if (CZavVector::CombinePlanarContoursXY(3, m, l, overlap) != 1)
        return false;
    double s = 0.0, t = 0.0;
    for (const Contour3D& c : overlap)
    {
        double a = 0.0;
        CZavVector::ContourArea(c, a);
        s += std::fabs(a);
        for (size_t i = 1; i < c.size(); ++i)
            t += std::fabs(c[i].x - c[i - 1].x) + std::fabs(c[i].y - c[i - 1].y);
    }
    // The bound compares the area with the side lengths, summed as |dx| + |dy|. A closed strip of
    // 100 by 0.3 has area 30 and length 200.6, so the bound is 40.12 and it passes; 100 by 1 has
    // area 100 against 40.4 and fails.
    return overlap.empty() || CReal(s) <= 0.2 * t;
}

void TryPlacements(CPP* p1, const Contour3D& m, const Box& mBox, CPP* p2, const Contour3D& q,
                   CReal limX, CReal limY, Best& best)
{
    Vec3 axis;
    CZavVector::AxisVector(2, axis);
    for (int angle : {0, 90, 180, 270})
    {
        Contour3D l = q;
        if (angle != 0)
            CZavVector::RotateContour(axis, DegToRad(angle), q, l);
        if (!Touches(m, l))
            continue;
        Box u = mBox;
        for (const Vec3& p : l)
            u.Add(p);
        const CReal w = std::fabs(double(u.maxX - u.minX)), h = std::fabs(double(u.maxY - u.minY));
        const CReal area = w * h;
        // Both limits are exclusive, and an equal area does not replace the best, so the first of
        // several equal placements stays.
        if (limX > w && limY > h && best.area > area)
            best = {area, p1, p2, angle, mBox.minX, mBox.minY, u};
    }
}

void Record(C3DObject* later, C3DObject* earlier, const Best& b, CReal r)
{
    CPlatten* wl = static_cast<CPlatten*>(later->GetWerkstueck());
    CPlatten* we = static_cast<CPlatten*>(earlier->GetWerkstueck());
    C3DObject* wj = b.j->GetWerkstueck();
    C3DObject* wk = b.k->GetWerkstueck();
    if (wj == nullptr || wk == nullptr)
        return;
    // g and h tell how far the later outline's own box starts inside the common box: with eMin
    // -200 and common.minX -500, g is 300. They cannot be negative, because the common box grows
    // from the later outline's box.
    const CReal g = b.eMin - b.common.minX, h = b.gMin - b.common.minY;
    const CReal e = g + (b.j->GetPM1() - wj->GetXLU()) - (b.k->GetPM1() - wk->GetXLU());
    const CReal f = h + (b.j->GetPM2() - wj->GetYLU()) - (b.k->GetPM2() - wk->GetYLU());
    const CReal dx = std::fabs(double((b.common.maxX - b.common.minX) - r));
    const CReal dy = std::fabs(double((b.common.maxY - b.common.minY) - r));
    wl->SetContact(we, g, h, b.angle, dx, dy, 1, b.j->GetId(), b.k);
    we->SetContact(wl, e, f, 0.0, dx, dy, 0, b.k->GetId(), b.j);
}

bool OnBoard(C3DObject* o)
{
    return o->IsPPBearbeitung() && o->GetWerkstueck() != nullptr && o->GetWerkstueck()->IsPlatte();
}

void SearchPair(C3DObject* later, C3DObject* earlier, CReal r, CReal limX, CReal limY)
{
    Best best;
    CPtrList* lv = later->GetVertexList();
    CPtrList* ev = earlier->GetVertexList();
    for (POSITION a = lv ? lv->GetHeadPosition() : nullptr; a != nullptr;)
    {
        CPP* p1 = static_cast<CPP*>(lv->GetNext(a));
        Box mBox;
        const Contour3D m = RelativeOutline(lv, p1, &mBox);
        for (POSITION b = ev ? ev->GetHeadPosition() : nullptr; b != nullptr;)
        {
            CPP* p2 = static_cast<CPP*>(ev->GetNext(b));
            // Each pairing of vertices is tried at four angles, so two outlines of five vertices
            // take 100 overlap tests.
            TryPlacements(p1, m, mBox, p2, RelativeOutline(ev, p2, nullptr), limX, limY, best);
        }
    }
    if (best.j != nullptr && best.k != nullptr)
        Record(later, earlier, best, r);
}
} // namespace

// Machinings without a board have no contact to record: they are passed
// over like objects that are no polygon machinings.
bool FindBoardContacts(CPtrList* list, CReal r, CReal limX, CReal limY)
{
    if (list == nullptr)
        return true;
    limX = limX * 9 / 10;
    limY = limY * 9 / 10;
    int count = 0;
    C3DObject* previous = nullptr;
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;)
    {
        C3DObject* current = static_cast<C3DObject*>(list->GetNext(pos));
        ++count;
        if (current != nullptr && previous != nullptr && current != previous && count >= 2 &&
            OnBoard(current) && OnBoard(previous))
        {
            SearchPair(current, previous, r, limX, limY);
            // Starting the count again keeps the pairs apart: with A, B, C, D all on boards, A-B
            // and C-D are searched but B-C is not, whether or not a placement was found.
            count = 0;
        }
        previous = current;
    }
    return true;
}
