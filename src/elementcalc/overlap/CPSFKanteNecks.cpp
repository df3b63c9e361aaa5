// CPSFKante: neck cutting. Where the outline comes back within twice the
// edge distance of itself, the small loop beyond the neck cannot take glue
// and is cut off; a neck that ends exactly at a segment's end cannot be
// cut and makes the chain unusable.
#include "elementcalc/overlap/CPSFKante.h"

#include "geometry/CZavVector.h"

#include <algorithm>

namespace
{
bool Same(const Vec3& a, const Vec3& b) { return CZavVector::PointsEqual(a, b) != 0; }

CReal Threshold(const CPSFZug* z, CReal a, CReal b) { return z->IsParallelToY() ? b : a; }

Vec2 XY(const Vec3& p) { return Vec2(p.x, p.y); }

CPSFPunkt Punkt(const Vec3& p)
{
    CPSFPunkt q;
    q.SetPoint(p);
    return q;
}

// The indices from i up to, not including, j, walking forward cyclically.
std::vector<size_t> Between(size_t i, size_t j, size_t n)
{
    // The walk stops only on reaching j, so j must be below n; equal indices give an empty list.
    // Between(6, 2, 8) yields 6, 7, 0, 1.
    std::vector<size_t> v;
    for (size_t k = i; k != j; k = (k + 1) % n)
        v.push_back(k);
    return v;
}
} // namespace

CPSFZug* CPSFKante::PrevConnected(const ZugList& list, size_t i)
{
    if (list.empty() || i >= list.size())
        return nullptr;
    // The size is added before the subtraction because size_t cannot go below zero: index 0 of 4
    // gives 3.
    CPSFZug* p = list[(i + list.size() - 1) % list.size()];
    return Same(p->GetEnd().GetPoint(), list[i]->GetStart().GetPoint()) ? p : nullptr;
}

// Judges the stretch of outline between the two segments, and only when r falls on an end of w;
// for a cut point inside w the answer is false. Since GetOrientation gives 0 for two segments or
// fewer, close neighbours are not reported as clockwise.
bool CPSFKante::IsClockwiseBetween(const ZugList& list, size_t iz, size_t iw, const Vec3& r)
{
    const CPSFZug* w = list[iw];
    const bool bAtStart = Same(r, w->GetStart().GetPoint());
    if (!bAtStart && !Same(r, w->GetEnd().GetPoint()))
        return false;
    const size_t lo = std::min(iz, iw), hi = std::max(iz, iw);
    ZugList between;
    for (size_t k = bAtStart ? lo : lo + 1; k <= hi; ++k)
        between.push_back(list[k]);
    return GetOrientation(between) == -1;
}

// Looks for a segment w that passes within 2 t of the start of z, measured in plan, and takes the
// foot of the perpendicular from that start as cut point. nScan carries the scan position between
// calls: it moves to each near segment, even one rejected further down.
bool CPSFKante::FindNeck(const ZugList& list, size_t iz, CReal t, size_t& nScan, Neck& out)
{
    const CPSFZug* z = list[iz];
    const CPSFZug* p = PrevConnected(list, iz);
    const CPSFZug* n = NextConnectedZug(list, iz);
    const Vec3 s = z->GetStart().GetPoint(), e = z->GetEnd().GetPoint();
    for (size_t iw = nScan + 1; iw < list.size(); ++iw)
    {
        const CPSFZug* w = list[iw];
        if (w == z || w == p ||
            !(CReal(CZavVector::DistPointSegment2D(XY(s), w->GetSegment2D())) <= t * 2))
            continue;
        nScan = iw;
        Vec3 r;
        if (!CZavVector::ProjectPointOnLine3D(s, w->GetSegment3D(), r))
            continue;
        const Vec3 ws = w->GetStart().GetPoint(), we = w->GetEnd().GetPoint();
        // Ordinary right-angled corners are no necks. In the first case the foot is simply the
        // corner between z and its successor; in the second w, its successor p and z form a U
        // whose two arms are both longer than t.
        if ((w == n && Same(r, e)) || (p && Same(r, we) && Same(r, p->GetStart().GetPoint()) &&
                                       w->GetLength() > t && z->GetLength() > t))
            continue;
        // A straight continuation of z is near its start only because z itself is short.
        if (Same(ws, e) && CZavVector::VectorsSameDirection(w->GetDirection(), z->GetDirection()))
            continue;
        // Both ends of w lie on the same, negative side of z, so the outline does not face itself
        // here.
        if (CZavVector::TriangleOrientation2D(s, e, ws) < 0 &&
            CZavVector::TriangleOrientation2D(s, e, we) < 0)
            continue;
        if (IsClockwiseBetween(list, iz, iw, r))
            continue;
        out = {r, iw, !Same(r, ws) && !Same(r, we)};
        return true;
    }
    return false;
}

int CPSFKante::CountShortSegments(const ZugList& loop, CReal rLength)
{
    return static_cast<int>(std::count_if(
        loop.begin(), loop.end(), [&](const CPSFZug* z) { return z->GetLength() < rLength; }));
}

bool CPSFKante::IsSmallLoop(const ZugList& loop, CReal t)
{
    return loop.size() < 4 || (loop.size() == 4 && CountShortSegments(loop, t * 2) > 1);
}

// Splits the ring at the neck into two closed loops and cuts off the one with fewer segments,
// provided it is counter-clockwise and small. With 8 segments, iz = 2 and iw = 4, l1 is 2, 3, w1,
// r1 (4 segments) and l2 is r2, 5, 6, 7, 0, 1, z2 (7 segments); l1 goes if more than one of its
// segments is shorter than 2 t.
bool CPSFKante::CutLoop(ZugList& list, CReal t, size_t iz, const Neck& neck)
{
    const CPSFZug* z = list[iz];
    const CPSFZug* w = list[neck.iw];
    const Vec3 zs = z->GetStart().GetPoint();
    const Vec3 ws = w->GetStart().GetPoint(), we = w->GetEnd().GetPoint();
    if (CZavVector::TriangleOrientation2D(ws, we, zs) <= 0)
        return false;
    const size_t n = list.size();
    const std::vector<size_t> in1 = Between(iz, neck.iw, n);
    const std::vector<size_t> in2 = Between((neck.iw + 1) % n, iz, n);
    // These four halves live on the stack and serve only the test; ReplaceLoop makes the lasting
    // ones.
    CPSFZug w1(w->GetStart(), Punkt(neck.r)), r1(Punkt(neck.r), z->GetStart());
    CPSFZug r2(Punkt(neck.r), w->GetEnd()), z2(z->GetStart(), Punkt(neck.r));
    ZugList l1, l2 = {&r2};
    for (size_t k : in1)
        l1.push_back(list[k]);
    l1.insert(l1.end(), {&w1, &r1});
    for (size_t k : in2)
        l2.push_back(list[k]);
    l2.push_back(&z2);
    // With equal counts neither side is the smaller one, so nothing is cut.
    if (l1.size() == l2.size())
        return false;
    const bool bFirst = l1.size() < l2.size();
    const ZugList& loop = bFirst ? l1 : l2;
    if (GetOrientation(loop) != 1 || !IsSmallLoop(loop, t))
        return false;
    ReplaceLoop(list, iz, neck, bFirst, bFirst ? in1 : in2);
    return true;
}

// Puts two new segments through the cut point in place of the removed loop and w. In the example
// of 2, 3 and 4 being dropped, the list becomes 0, 1, a, b, 5, 6, 7.
void CPSFKante::ReplaceLoop(ZugList& list, size_t iz, const Neck& neck, bool bFirst,
                            const std::vector<size_t>& removed)
{
    const CPSFZug* z = list[iz];
    const CPSFZug* w = list[neck.iw];
    const CPSFPunkt r = Punkt(neck.r);
    auto a = bFirst ? std::make_unique<CPSFZug>(z->GetStart(), r)
                    : std::make_unique<CPSFZug>(w->GetStart(), r);
    auto b = bFirst ? std::make_unique<CPSFZug>(r, w->GetEnd())
                    : std::make_unique<CPSFZug>(r, z->GetStart());
    // The anchor is itself among the dropped indices, so a and b take its place and the chain
    // stays in walking order.
    const size_t nAnchor = bFirst ? iz : neck.iw;
    std::vector<bool> gone(list.size(), false);
    for (size_t k : removed)
        gone[k] = true;
    gone[neck.iw] = true;
    ZugList next;
    for (size_t j = 0; j < list.size(); ++j)
    {
        if (j == nAnchor)
            next.insert(next.end(), {a.get(), b.get()});
        if (!gone[j])
            next.push_back(list[j]);
    }
    list = next;
    if (m_plKette.empty())
    {
        // Without a merged chain the segments belong to others, so only pointers are exchanged;
        // m_plNeueZuege keeps the two new ones alive.
        m_plZuege = next;
        m_plNeueZuege.push_back(std::move(a));
        m_plNeueZuege.push_back(std::move(b));
        return;
    }
    // The merged chain owns its segments: the cut ones go with the old list.
    std::vector<std::unique_ptr<CPSFZug>> owned;
    for (CPSFZug* p : next)
    {
        auto it = std::find_if(m_plKette.begin(), m_plKette.end(),
                               [p](const std::unique_ptr<CPSFZug>& q) { return q.get() == p; });
        owned.push_back(it != m_plKette.end() ? std::move(*it)
                        : p == a.get()        ? std::move(a)
                                              : std::move(b));
    }
    // Destroys the cut segments, including z and w, so neither may be used after this line.
    m_plKette = std::move(owned);
}

bool CPSFKante::CutNecks(CReal a, CReal b, bool& bChanged)
{
    bChanged = false;
    ZugList list = WorkList();
    if (!IsConnectedLoop(list))
        return false;
    bool bUncuttable = false;
    size_t nScan = 0;
    for (size_t iz = 0; iz < list.size(); ++iz)
    {
        if (!PrevConnected(list, iz))
            continue;
        // The threshold follows the direction of z alone; that of w plays no part.
        const CReal t = Threshold(list[iz], a, b);
        Neck neck;
        if (!FindNeck(list, iz, t, nScan, neck))
            nScan = 0;
        else if (!neck.bInside)
            bUncuttable = true;
        else if (CutLoop(list, t, iz, neck))
        {
            bChanged = true;
            // The list has changed, so indices and nScan no longer fit it. An uncuttable neck met
            // earlier in this pass is not reported here; the next pass judges the new chain.
            return false;
        }
    }
    return bUncuttable;
}

void CPSFKante::CutAllNecks(CReal a, CReal b)
{
    bool bChanged = true;
    // The pass limit is needed because the chain need not shrink: cutting a loop of 3 segments
    // from n leaves n again.
    for (int nPass = 0; bChanged && nPass < 5000; ++nPass)
    {
        if (CutNecks(a, b, bChanged))
            m_bGueltig = false;
    }
}
