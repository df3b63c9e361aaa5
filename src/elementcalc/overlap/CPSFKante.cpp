// CPSFKante: chain tests, short-run merging, collinear merging and corner
// points of an edge chain.
#include "elementcalc/overlap/CPSFKante.h"

#include "geometry/CZavVector.h"

#include <algorithm>

namespace
{
bool Same(const CPSFPunkt& a, const CPSFPunkt& b)
{
    return CZavVector::PointsEqual(a.GetPoint(), b.GetPoint()) != 0;
}

// Segments parallel to Y are held against b, all others, slanted ones included, against a.
CReal Threshold(const CPSFZug* z, CReal a, CReal b) { return z->IsParallelToY() ? b : a; }
} // namespace

CPSFKante::~CPSFKante() = default;

bool CPSFKante::IsClosed(const ZugList& list)
{
    // Compares just the two ends of the list; gaps in between are found by IsConnectedLoop.
    return list.size() >= 3 && Same(list.back()->GetEnd(), list.front()->GetStart());
}

bool CPSFKante::IsConnectedLoop(const ZugList& list)
{
    if (list.size() <= 2 || !IsClosed(list))
        return false;
    for (size_t i = 0; i + 1 < list.size(); ++i)
    {
        if (!Same(list[i]->GetEnd(), list[i + 1]->GetStart()))
            return false;
    }
    return true;
}

int CPSFKante::GetOrientation(const ZugList& list)
{
    if (list.size() <= 2)
        return 0;
    // The starts are enough, since in a closed chain each end is the next start. Results other
    // than 3 and 2 become 0, which BuildCornerPoints takes as no usable outline.
    Contour2D c;
    for (const CPSFZug* z : list)
        c.push_back(z->GetStart().GetPoint2D());
    const int o = CZavVector::ContourOrientation(c);
    return o == 3 ? 1 : o == 2 ? -1 : 0;
}

CPSFZug* NextConnectedZug(const CPSFKante::ZugList& list, size_t i)
{
    if (list.empty() || i >= list.size())
        return nullptr;
    // The first segment follows the last: in a list of 4, index 3 leads to 0. Null means that the
    // neighbour does not start where this one ends.
    CPSFZug* n = list[(i + 1) % list.size()];
    return Same(n->GetStart(), list[i]->GetEnd()) ? n : nullptr;
}

int CPSFKante::FindShortRun(CReal a, CReal b) const
{
    int nCount = 0;
    for (size_t i = 0; i < m_plZuege.size(); ++i)
    {
        const CPSFZug* z = m_plZuege[i];
        // A longer segment sets the count back. With a = b = 10 and lengths 30, 8, 40, 6, 9 the
        // count reaches 2 at index 4, and the result is 3, the first of the pair.
        nCount = z->GetLength() <= Threshold(z, a, b) ? nCount + 1 : 0;
        if (nCount == 2)
            return static_cast<int>(i) - 1;
    }
    return -1;
}

bool CPSFKante::HasShortRun(CReal a, CReal b) const { return FindShortRun(a, b) >= 0; }

void CPSFKante::MergeShortRuns(CReal a, CReal b)
{
    if (!(a > 0))
        return;
    // The search starts afresh after each replacement, because the new pieces can be part of
    // another short run. Where simplifying gives back the same two short segments, nothing gets
    // shorter, and the limit ends the loop.
    for (int nPass = 0; nPass < 5000; ++nPass)
    {
        const int i = FindShortRun(a, b);
        if (i < 0)
            break;
        CPSFZug* z1 = m_plZuege[static_cast<size_t>(i)];
        CPSFZug* z2 = m_plZuege[static_cast<size_t>(i) + 1];
        const Contour2D run = {z1->GetStart().GetPoint2D(), z2->GetStart().GetPoint2D(),
                               z2->GetEnd().GetPoint2D()};
        Contour2D simple;
        // The tolerance is a in every direction; b only has a say in which segments count as
        // short.
        CZavVector::SimplifyPolyline2D(run, simple, double(a));
        // Fewer than two points make no segment, so merging stops and the chain keeps the run.
        if (simple.size() <= 1)
            break;
        auto container = std::make_unique<CPSFZug>();
        const bool bEnds = CZavVector::PointsEqual2D(simple.front(), run.front()) &&
                           CZavVector::PointsEqual2D(simple.back(), run.back());
        container->SetPoints2D(bEnds ? run.front() : simple.front(),
                               bEnds ? run.back() : simple.back());
        ZugList replacement;
        for (size_t k = 0; k + 1 < simple.size(); ++k)
        {
            auto piece = std::make_unique<CPSFZug>();
            piece->SetPoints2D(simple[k], simple[k + 1]);
            piece->GetStart().m_pt.z = piece->GetEnd().m_pt.z = 0;
            replacement.push_back(piece.get());
            // The container owns the new pieces, while m_plZuege holds plain pointers to them. It
            // is therefore kept in m_plErsatzZuege; dropping it would leave the chain pointing at
            // deleted pieces.
            container->GetStretches().push_back(std::move(piece));
        }
        auto at = m_plZuege.erase(m_plZuege.begin() + i, m_plZuege.begin() + i + 2);
        m_plZuege.insert(at, replacement.begin(), replacement.end());
        m_plErsatzZuege.push_back(std::move(container));
    }
    // The loop must be unbroken, because AppendMerged drops a segment that does not start at the
    // end of the last one.
    if (IsConnectedLoop(m_plZuege))
        MergeCollinear();
}

void CPSFKante::AppendMerged(const CPSFZug* z)
{
    if (m_plKette.empty())
    {
        m_plKette.push_back(std::make_unique<CPSFZug>(z->GetStart(), z->GetEnd()));
        return;
    }
    CPSFZug* last = m_plKette.back().get();
    if (!Same(last->GetEnd(), z->GetStart()))
        return;
    // (0,0)-(10,0) followed by (10,0)-(25,0) becomes (0,0)-(25,0). The segments are copies, so
    // those in m_plZuege keep their ends.
    if (CZavVector::VectorsSameDirection(last->GetDirection(), z->GetDirection()))
        last->SetEnd(z->GetEnd());
    else
        m_plKette.push_back(std::make_unique<CPSFZug>(z->GetStart(), z->GetEnd()));
}

void CPSFKante::MergeCollinear()
{
    for (const CPSFZug* z : m_plZuege)
        AppendMerged(z);
}

CPSFKante::ZugList CPSFKante::WorkList() const
{
    // The merged segments take precedence once there are any. The pointers are good only as long
    // as m_plKette is left unchanged.
    if (m_plKette.empty())
        return m_plZuege;
    ZugList v;
    for (const auto& z : m_plKette)
        v.push_back(z.get());
    return v;
}

void CPSFKante::BuildCornerPoints(CReal a, CReal b)
{
    const ZugList list = WorkList();
    // A chain that is open or has no orientation gets no corner points, and its contour stays
    // empty.
    if (list.size() <= 2 || !IsClosed() || GetOrientation(list) == 0)
        return;
    for (size_t i = 0; i < list.size(); ++i)
    {
        CPSFPunkt corner, end1, start2;
        bool bFlag = false;
        if (!list[i]->CalcCornerPoint(a, b, true, NextConnectedZug(list, i), &corner, &bFlag, &end1,
                                      &start2))
            continue;
        // A turn back reports the flag without the two trimmed ends: its
        // corner point alone (no unset points in the outline).
        if (bFlag && end1 != CPSFPunkt() && start2 != CPSFPunkt())
            m_lPunkte.insert(m_lPunkte.end(), {end1, corner, start2});
        else
            m_lPunkte.push_back(corner);
    }
    // The corner found for a segment lies at its end, so the last one belongs to the start of the
    // first segment. Turning the list by one point brings it to the front: c0, c1, c2, c3 becomes
    // c3, c0, c1, c2.
    if (m_lPunkte.size() > 2)
        std::rotate(m_lPunkte.begin(), m_lPunkte.end() - 1, m_lPunkte.end());
}

void CPSFKante::GetContour(Contour3D& out) const
{
    out.clear();
    for (const CPSFPunkt& p : m_lPunkte)
    {
        int nIndex = -1;
        // A point is dropped if it occurs anywhere in the contour so far, not just directly
        // before: A, B, C, A gives A, B, C, so the contour comes out without a repeated closing
        // point.
        if (!CZavVector::FindPointInContour(p.GetPoint(), out, nIndex))
            out.push_back(p.GetPoint());
    }
}
