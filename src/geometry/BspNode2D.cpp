// BspNode2D: building, segment classification and filtering of a region's
// BSP tree.
#include "geometry/BspNode2D.h"

#include <cmath>
#include <iterator>
#include <list>

#include "geometry/Region2D.h"

namespace
{

constexpr double kTol = 1e-5;     // collinear snapping and gaps, length units
constexpr double kSplitLo = 1e-5; // split window of a crossing parameter
constexpr double kSplitHi = 0.99999;
// Distance from a splitting line below which a point counts as on it. The
// pieces of one straight edge, cut at computed crossings, stray from their
// line in the last bits; without this band they fall to either side at
// random and the tree misfiles segments that run along the line.
constexpr double kOnLine = 1e-9;

// Working entry of FilterCollinear: a stretch of the filtered segment.
struct CollinearInterval
{
    double lo; // parameter (dot product with the segment's direction)
    double hi;
    bool same;    // the tree edge runs in the segment's direction
    bool covered; // a tree edge lies there
};

using IntervalList = std::list<CollinearInterval>;

// The parameters are dot products with the segment's direction D, so the
// band is 1e-5 lengths scaled by |D|: a band of 1e-5 in squared units, as
// before, swallowed whole segments shorter than about 0.003.
double Snap(double h, double len, double tol)
{
    if (std::fabs(h) <= tol)
        return 0.0;
    if (std::fabs(h - len) <= tol)
        return len;
    return h;
}

void InsertCovered(IntervalList& list, CollinearInterval c, double tol)
{
    if (list.empty())
    {
        list.push_back(c);
        return;
    }
    for (auto e = list.begin(); e != list.end(); ++e)
    {
        if (std::fabs(c.hi - e->lo) <= tol)
            c.hi = e->lo;
        if (c.hi <= e->lo)
        {
            list.insert(e, c);
            return;
        }
        if (std::fabs(c.lo - e->hi) <= tol)
            c.lo = e->hi;
        if (std::next(e) == list.end())
        {
            list.push_back(c);
            return;
        }
    }
}

// Extends the covered list so that it spans 0 .. len without gaps.
void Complete(IntervalList& list, double len, double tol)
{
    CollinearInterval& first = list.front();
    if (first.lo > 0)
    {
        list.push_front({0.0, first.lo, first.same, false});
    }
    else
    {
        first.lo = 0.0;
    }
    CollinearInterval& last = list.back();
    if (len > last.hi)
    {
        list.push_back({last.hi, len, last.same, false});
    }
    else
    {
        last.hi = len;
    }
    for (auto e = list.begin(); std::next(e) != list.end(); ++e)
    {
        auto f = std::next(e);
        if (f->lo - e->hi > tol)
            e = list.insert(f, {e->hi, f->lo, true, false});
    }
}

// A null output discards what is filed there.
void AddOutputEdge(Region2D* region, const Vec2& from, const Vec2& to)
{
    if (!region)
        return;
    const int i = region->AddVertex(from);
    const int j = region->AddVertex(to);
    region->AddEdge(Edge2D(i, j));
}

} // namespace

BspNode2D::Line BspNode2D::MakeLine(const Vec2& a, const Vec2& b)
{
    const Vec2 d = b - a;
    const Vec2 n(d.y, -d.x);
    return {a, b, n, kOnLine * std::sqrt(n.x * n.x + n.y * n.y)};
}

int BspNode2D::Classify(const Line& l, const Vec2& p, const Vec2& q, Vec2& x)
{
    double s1 = l.n.x * (p.x - l.a.x) + l.n.y * (p.y - l.a.y);
    double s2 = l.n.x * (q.x - l.a.x) + l.n.y * (q.y - l.a.y);
    if (std::fabs(s1) <= l.band)
        s1 = 0.0;
    if (std::fabs(s2) <= l.band)
        s2 = 0.0;
    if (s1 * s2 < 0)
    {
        const double t = s1 / (s1 - s2);
        if (t > kSplitLo && t < kSplitHi)
        {
            x = p + (q - p) * t;
            return s2 > 0 ? kCrossEndFront : kCrossStartFront;
        }
        if (t <= kSplitLo)
        {
            s1 = 0.0;
        }
        else
        {
            s2 = 0.0;
        }
    }
    if (s1 > 0 || s2 > 0)
        return kFront;
    if (s1 < 0 || s2 < 0)
        return kBack;
    return kOnTheLine;
}

class BspNode2D::Arena
{
public:
    BspNode2D* New()
    {
        if (m_used == kChunk)
        {
            m_chunks.push_back(std::make_unique<BspNode2D[]>(kChunk));
            m_used = 0;
        }
        return &m_chunks.back()[m_used++];
    }

private:
    static constexpr size_t kChunk = 64;
    std::vector<std::unique_ptr<BspNode2D[]>> m_chunks;
    size_t m_used = kChunk; // nodes taken from the last chunk
};

BspNode2D::BspNode2D() = default;
BspNode2D::~BspNode2D() = default;

int BspNode2D::ClassifySegment(const Vec2& a, const Vec2& b, const Vec2& p, const Vec2& q, Vec2& x)
{
    return Classify(MakeLine(a, b), p, q, x);
}

// The back list is compacted into the incoming list in place (each edge
// read gives at most one back piece, so writes never overtake reads); only
// the front list needs a buffer of its own.
void BspNode2D::Build(Region2D& owner, std::vector<Edge2D>& edges)
{
    m_pArena = std::make_unique<Arena>();
    BuildNode(owner, edges, *m_pArena);
}

void BspNode2D::BuildNode(Region2D& owner, std::vector<Edge2D>& edges, Arena& arena)
{
    m_first = edges.front();
    m_vecMore.clear();
    m_line = MakeLine(owner.Vertex(edges.front().a), owner.Vertex(edges.front().b));
    std::vector<Edge2D> front;
    size_t nBack = 0;
    const size_t n = edges.size();
    for (size_t i = 1; i < n; ++i)
    {
        const Edge2D e = edges[i];
        Vec2 x(0.0, 0.0);
        const int kind = Classify(m_line, owner.Vertex(e.a), owner.Vertex(e.b), x);
        if (kind == kBack)
        {
            edges[nBack++] = e;
        }
        else if (kind == kFront)
        {
            front.push_back(e);
        }
        else if (kind == kOnTheLine)
        {
            m_vecMore.push_back(e);
        }
        else
        {
            const int v = owner.AddVertex(x);
            owner.SplitEdge(e.a, e.b, v);
            front.push_back(kind == kCrossEndFront ? Edge2D(v, e.b) : Edge2D(e.a, v));
            edges[nBack++] = kind == kCrossEndFront ? Edge2D(e.a, v) : Edge2D(v, e.b);
        }
    }
    edges.resize(nBack);
    if (!front.empty())
    {
        m_pFront = arena.New();
        m_pFront->BuildNode(owner, front, arena);
    }
    if (!edges.empty())
    {
        m_pBack = arena.New();
        m_pBack->BuildNode(owner, edges, arena);
    }
}

// The descent into the back subtree, last at every node, runs as a loop;
// the order in which pieces reach the outputs is that of the recursion.
void BspNode2D::Filter(const Region2D& owner, const Vec2& p, const Vec2& q,
                       const BspOutputs& out) const
{
    const BspNode2D* node = this;
    Vec2 from = p, to = q;
    for (;;)
    {
        Vec2 x(0.0, 0.0);
        switch (Classify(node->m_line, from, to, x))
        {
        case kCrossEndFront:
            node->FilterFront(owner, x, to, out);
            to = x;
            break;
        case kCrossStartFront:
            node->FilterFront(owner, from, x, out);
            from = x;
            break;
        case kFront: node->FilterFront(owner, from, to, out); return;
        case kBack: break;
        default: node->FilterCollinear(owner, from, to, out); return;
        }
        if (!node->m_pBack)
        {
            AddOutputEdge(out.backLeaf, from, to);
            return;
        }
        node = node->m_pBack;
    }
}

void BspNode2D::FilterFront(const Region2D& owner, const Vec2& p, const Vec2& q,
                            const BspOutputs& out) const
{
    if (m_pFront)
    {
        m_pFront->Filter(owner, p, q, out);
    }
    else
    {
        AddOutputEdge(out.frontLeaf, p, q);
    }
}

void BspNode2D::FilterBack(const Region2D& owner, const Vec2& p, const Vec2& q,
                           const BspOutputs& out) const
{
    if (m_pBack)
    {
        m_pBack->Filter(owner, p, q, out);
    }
    else
    {
        AddOutputEdge(out.backLeaf, p, q);
    }
}

// A stretch on this node's line that no edge covers has the same region on
// both sides, so one side decides. Sending it down both sides, as well,
// filed it twice whenever the two subtrees cut it differently, and the
// overlapping copies broke the Booleans built on the result.
void BspNode2D::FilterUncovered(const Region2D& owner, const Vec2& p, const Vec2& q,
                                const BspOutputs& out) const
{
    if (m_pFront || !m_pBack)
    {
        FilterFront(owner, p, q, out);
    }
    else
    {
        FilterBack(owner, p, q, out);
    }
}

void BspNode2D::FilterCollinear(const Region2D& owner, const Vec2& p, const Vec2& q,
                                const BspOutputs& out) const
{
    const Vec2 d = q - p;
    const double len = d.x * d.x + d.y * d.y;
    const double tol = kTol * std::sqrt(len);
    IntervalList list;
    const auto cover = [&](const Edge2D& e) {
        const Vec2 va = owner.Vertex(e.a) - p;
        const Vec2 vb = owner.Vertex(e.b) - p;
        const double h0 = Snap(d.x * va.x + d.y * va.y, len, tol);
        const double h1 = Snap(d.x * vb.x + d.y * vb.y, len, tol);
        const bool same = h0 < h1;
        const double lo = same ? h0 : h1;
        const double hi = same ? h1 : h0;
        if (hi > 0 && lo < len)
            InsertCovered(list, {lo, hi, same, true}, tol);
    };
    cover(m_first);
    for (const Edge2D& e : m_vecMore)
        cover(e);
    if (list.empty())
    {
        FilterUncovered(owner, p, q, out);
        return;
    }
    Complete(list, len, tol);
    Vec2 cur = p + d * (list.front().lo / len);
    for (const CollinearInterval& c : list)
    {
        const Vec2 prev = cur;
        cur = p + d * (c.hi / len);
        if (!c.covered)
        {
            FilterUncovered(owner, prev, cur, out);
            continue;
        }
        Region2D* target = c.same ? out.collinearSame : out.collinearOpposite;
        if (!target)
            continue;
        const Vec2& from = c.same ? prev : cur;
        const Vec2& to = c.same ? cur : prev;
        const int i = target->AddVertex(from);
        const int j = target->AddVertex(to);
        if (i != j)
            target->AddEdge(Edge2D(i, j));
    }
}

void BspNode2D::Flip()
{
    std::swap(m_first.a, m_first.b);
    for (Edge2D& e : m_vecMore)
        std::swap(e.a, e.b);
    m_line = MakeLine(m_line.b, m_line.a);
    std::swap(m_pFront, m_pBack);
    if (m_pFront)
        m_pFront->Flip();
    if (m_pBack)
        m_pBack->Flip();
}

std::unique_ptr<BspNode2D> BspNode2D::Clone() const
{
    auto copy = std::make_unique<BspNode2D>();
    copy->m_pArena = std::make_unique<Arena>();
    CloneInto(*copy, *copy->m_pArena);
    return copy;
}

void BspNode2D::CloneInto(BspNode2D& copy, Arena& arena) const
{
    copy.m_line = m_line;
    copy.m_first = m_first;
    copy.m_vecMore = m_vecMore;
    if (m_pFront)
    {
        copy.m_pFront = arena.New();
        m_pFront->CloneInto(*copy.m_pFront, arena);
    }
    if (m_pBack)
    {
        copy.m_pBack = arena.New();
        m_pBack->CloneInto(*copy.m_pBack, arena);
    }
}
