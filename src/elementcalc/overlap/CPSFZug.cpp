// CPSFZug: members, shared stretches and free pieces of an overlap segment.
#include "elementcalc/overlap/CPSFZug.h"

#include "geometry/CZavVector.h"

#include <algorithm>
#include <cmath>

namespace
{
// Tolerance for the direction and length tests below; the points themselves are compared by their
// own operators.
constexpr double kEps = 0.001;
bool Near(double a, double b) { return CZavVector::IsEqualEps(a, b, kEps) != 0; }
} // namespace

CPSFZug::CPSFZug() = default;

CPSFZug::CPSFZug(const CPSFPunkt& a, const CPSFPunkt& b) { SetPoints(a, b); }

CPSFZug::~CPSFZug() = default;

void CPSFZug::SetPoints(const CPSFPunkt& a, const CPSFPunkt& b)
{
    SetStart(a);
    SetEnd(b);
}

void CPSFZug::SetPoints2D(const Vec2& a, const Vec2& b)
{
    m_ptAnfang.SetPoint2D(a);
    m_ptEnde.SetPoint2D(b);
}

void CPSFZug::SetStartXY(CReal x, CReal y)
{
    m_ptAnfang.SetX(x);
    m_ptAnfang.SetY(y);
}

void CPSFZug::SetEndXY(CReal x, CReal y)
{
    m_ptEnde.SetX(x);
    m_ptEnde.SetY(y);
}

void CPSFZug::GetStartXY(CReal& x, CReal& y) const
{
    x = m_ptAnfang.GetX();
    y = m_ptAnfang.GetY();
}

void CPSFZug::GetEndXY(CReal& x, CReal& y) const
{
    x = m_ptEnde.GetX();
    y = m_ptEnde.GetY();
}

namespace
{
void SetAll(CPSFPunkt& p, CReal x, CReal y, CReal z, int nTyp, CReal wert)
{
    p.SetPoint(Vec3(x, y, z));
    p.m_nTyp = nTyp;
    p.SetWert(wert);
}
void GetAll(const CPSFPunkt& p, CReal& x, CReal& y, CReal& z, int& nTyp, CReal& wert)
{
    x = p.GetX();
    y = p.GetY();
    z = p.GetZ();
    nTyp = p.m_nTyp;
    wert = p.GetWert();
}
} // namespace

void CPSFZug::SetStartValues(CReal x, CReal y, CReal z, int nTyp, CReal wert)
{
    SetAll(m_ptAnfang, x, y, z, nTyp, wert);
}

void CPSFZug::SetEndValues(CReal x, CReal y, CReal z, int nTyp, CReal wert)
{
    SetAll(m_ptEnde, x, y, z, nTyp, wert);
}

void CPSFZug::GetStartValues(CReal& x, CReal& y, CReal& z, int& nTyp, CReal& wert) const
{
    GetAll(m_ptAnfang, x, y, z, nTyp, wert);
}

void CPSFZug::GetEndValues(CReal& x, CReal& y, CReal& z, int& nTyp, CReal& wert) const
{
    GetAll(m_ptEnde, x, y, z, nTyp, wert);
}

// The pair holds the start point and the direction vector, not the two end points. The 2D form is
// built the same way.
Vec3Pair CPSFZug::GetSegment3D() const { return Vec3Pair(m_ptAnfang.m_pt, GetDirection()); }

Vec2Pair CPSFZug::GetSegment2D() const
{
    const Vec3 d = GetDirection();
    return Vec2Pair(m_ptAnfang.GetPoint2D(), Vec2(d.x, d.y));
}

CReal CPSFZug::GetLength() const { return CReal(GetDirection().Length()); }

// Either order of the ends counts, so a segment also matches its own reverse.
bool CPSFZug::HasEndPoints(const CPSFPunkt& a, const CPSFPunkt& b) const
{
    return (a == m_ptAnfang && b == m_ptEnde) || (a == m_ptEnde && b == m_ptAnfang);
}

// The second test shuts out a segment of no length, which is neither parallel to an axis nor
// oblique. A segment thus meets at most one of the three conditions.
bool CPSFZug::IsParallelToY() const
{
    const Vec3 d = GetDirection();
    return Near(d.x, 0) && !Near(d.y, 0);
}

bool CPSFZug::IsParallelToX() const
{
    const Vec3 d = GetDirection();
    return Near(d.y, 0) && !Near(d.x, 0);
}

bool CPSFZug::IsOblique() const
{
    const Vec3 d = GetDirection();
    return !Near(d.x, 0) && !Near(d.y, 0);
}

// Measures a stretch for DropShortStretches. Along an axis it is the full length, otherwise the
// larger of the two signed components l * sin and l * cos: a direction of (30, 40) has length 50
// and gives 40.
CReal CPSFZug::GetExtent() const
{
    const double l = GetDirection().Length();
    double a = 0.0;
    CZavVector::DirectionAngleXY(m_ptAnfang.m_pt, m_ptEnde.m_pt, a);
    if (Near(l, 0))
        return CReal(0);
    const double pi = 4 * std::atan(1.0);
    for (double axis : {0.0, pi / 2, pi, 3 * pi / 2})
    {
        if (Near(a, axis))
            return CReal(l);
    }
    const CReal s = l * std::sin(a);
    const CReal c = l * std::cos(a);
    return s > c ? s : c;
}

// ---- shared stretches -------------------------------------------------------------------

double CPSFZug::KeyOf(const CPSFZug& s) const
{
    // Sort key of a stretch: its distance from the start of this segment. A stretch from 20 to 50
    // has key 20, and one that covers the start has key 0.
    return CZavVector::DistPointSegment2D(m_ptAnfang.GetPoint2D(), s.GetSegment2D());
}

// Signed position of a point along this segment, measured from its start. Unlike KeyOf it goes
// negative before the start, so it can tell apart stretches that both reach over it. A segment of
// no length gives 0 instead of dividing by it.
double CPSFZug::ParamOf(const Vec3& p) const
{
    const Vec3 d = GetDirection();
    const double l = d.Length();
    return l > 0 ? (p - m_ptAnfang.m_pt).Dot(d) / l : 0.0;
}

// Records a stretch shared with a board, turned to run the same way as this segment. Merging and
// the free pieces rely on that direction, so a stretch that is not parallel is dropped here, as is
// one of no length.
void CPSFZug::AddSharedStretch(int nBoardId, const CPSFPunkt& a, const CPSFPunkt& b)
{
    if (a == b)
        return;
    auto s = std::make_unique<CPSFZug>(a, b);
    s->m_nPlatteId = nBoardId;
    if (CZavVector::VectorsOppositeDirection(s->GetDirection(), GetDirection()))
        s->SetPoints(b, a);
    if (CZavVector::VectorsSameDirection(s->GetDirection(), GetDirection()))
        InsertStretch(s.release());
}

// Takes ownership of s and puts it before the first stretch with a larger key, so the list stays
// sorted and equal keys keep the order in which they came.
void CPSFZug::InsertStretch(CPSFZug* s)
{
    std::unique_ptr<CPSFZug> p(s);
    const CReal key = KeyOf(*s);
    auto it = std::find_if(m_plStrecken.begin(), m_plStrecken.end(),
                           [&](const auto& q) { return CReal(KeyOf(*q)) > key; });
    m_plStrecken.insert(it, std::move(p));
}

// A stretch p that meets q (touching or overlapping) is taken into q, which
// then spans the union of both along the segment, also when one lies wholly
// inside the other; p is removed and the walk starts again.
void CPSFZug::MergeStretch(CPSFZug* q)
{
    for (bool bMerged = true; bMerged;)
    {
        bMerged = false;
        for (size_t i = 0; i < m_plStrecken.size(); ++i)
        {
            CPSFZug* p = m_plStrecken[i].get();
            Vec2 P, Q;
            if (p == q || CZavVector::SegmentIntersectionPoints2D(p->GetSegment2D(),
                                                                  q->GetSegment2D(), P, Q) == 0)
                continue;
            // With p from 10 to 40 and q from 30 to 60, q grows to 10 to 60. Only the ends move: q
            // keeps its own board id and that of p is lost.
            if (ParamOf(p->m_ptAnfang.m_pt) < ParamOf(q->m_ptAnfang.m_pt))
                q->SetStart(p->m_ptAnfang);
            if (ParamOf(p->m_ptEnde.m_pt) > ParamOf(q->m_ptEnde.m_pt))
                q->SetEnd(p->m_ptEnde);
            // Erasing shifts the indices, hence the new walk. q itself stays valid, because the
            // list holds pointers and only p is destroyed.
            m_plStrecken.erase(m_plStrecken.begin() + static_cast<long>(i));
            bMerged = true;
            break;
        }
    }
}

// Leaves the stretches apart from each other and in order along the segment, as
// BuildFreePiecesBetween needs them.
void CPSFZug::MergeStretches()
{
    for (size_t i = 0; i < m_plStrecken.size(); ++i)
        MergeStretch(m_plStrecken[i].get());
    // A stretch grown backwards over a removed one keeps the list in order.
    std::stable_sort(m_plStrecken.begin(), m_plStrecken.end(), [&](const auto& a, const auto& b) {
        return ParamOf(a->m_ptAnfang.m_pt) < ParamOf(b->m_ptAnfang.m_pt);
    });
}

void CPSFZug::DropShortStretches(CReal rLimit)
{
    // A stretch exactly at the limit goes too. What it covered counts as free, so this has to run
    // before the free pieces are built.
    std::erase_if(m_plStrecken, [&](const auto& s) { return s->GetExtent() <= rLimit; });
}

// ---- free pieces ---------------------------------------------------------------------------

void CPSFZug::AddPiece(int nBoardId, const CPSFPunkt& a, const CPSFPunkt& b)
{
    auto p = std::make_unique<CPSFZug>(a, b);
    p->m_nPlatteId = nBoardId;
    m_plStuecke.push_back(std::move(p));
}

// Adds the parts of the segment that no stretch covers. Without stretches that is the whole
// segment; a stretch from 20 to 50 on a segment of 100 leaves 0 to 20 and 50 to 100. Pieces are
// appended, so a second call adds to those of the first.
void CPSFZug::BuildFreePieces(int nBoardId)
{
    if (m_plStrecken.empty())
        AddPiece(nBoardId, m_ptAnfang, m_ptEnde);
    else if (m_plStrecken.size() == 1)
    {
        const CPSFZug& s = *m_plStrecken.front();
        if (m_ptAnfang != s.m_ptAnfang)
            AddPiece(nBoardId, m_ptAnfang, s.m_ptAnfang);
        if (s.m_ptEnde != m_ptEnde)
            AddPiece(nBoardId, s.m_ptEnde, m_ptEnde);
    }
    else
        BuildFreePiecesBetween(nBoardId);
}

// For two or more stretches: the part before the first, the gaps between neighbours and the part
// after the last. Stretches 10 to 30 and 50 to 60 on a segment of 100 leave 0 to 10, 30 to 50 and
// 60 to 100. In an unsorted or overlapping list a gap would run backwards.
void CPSFZug::BuildFreePiecesBetween(int nBoardId)
{
    const size_t n = m_plStrecken.size();
    if (CReal(KeyOf(*m_plStrecken.front())) > 0)
        AddPiece(nBoardId, m_ptAnfang, m_plStrecken.front()->m_ptAnfang);
    for (size_t i = 0; i + 1 < n; ++i)
    {
        const CPSFPunkt& e = m_plStrecken[i]->m_ptEnde;
        const CPSFPunkt& a = m_plStrecken[i + 1]->m_ptAnfang;
        // Stretches that touch have no gap, and no piece of zero length is made.
        if (e != a)
            AddPiece(nBoardId, e, a);
    }
    const CPSFZug& last = *m_plStrecken.back();
    // The distance is 0 when the last stretch reaches the end of the segment, and then nothing is
    // left after it.
    if (CReal(CZavVector::DistPointSegment2D(m_ptEnde.GetPoint2D(), last.GetSegment2D())) > 0)
        AddPiece(nBoardId, last.m_ptEnde, m_ptEnde);
}

// Appends to out without clearing it, so pieces of several segments can be gathered. The pointers
// stay owned by this segment and must not outlive it.
void CPSFZug::CollectFreePieces(std::vector<CPSFZug*>& out) const
{
    for (const auto& p : m_plStuecke)
        out.push_back(p.get());
}
