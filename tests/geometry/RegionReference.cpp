// The region Booleans as they stood before their speed-up (see the header).
#include "RegionReference.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <list>

namespace regionref
{

namespace
{

// Combines two polygonal regions by clipping each one's directed boundary against a BSP tree of
// the other's. Edges have the interior on their left. A region holds its edges and a tree built
// from them; edges added later do not reach the tree until BuildTree runs again. Intersection does
// the real work: it clips both ways, welds the vertices and builds the result's tree, so a result
// can serve as an operand. Difference, union and symmetric difference reduce to it through
// Complement. CombineRegions2D turns two rings into regions, runs one operation and returns the
// surviving edges.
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
    // Exact values at the ends let FilterCollinear's overlap test reject an edge that merely
    // touches the segment there. With len 4 and tol 2e-5, 3.99999 becomes 4.
    if (std::fabs(h) <= tol)
        return 0.0;
    if (std::fabs(h - len) <= tol)
        return len;
    return h;
}

// Keeps the list in ascending order and pulls the ends of c, a private copy, onto neighbours
// within tol. With 0..1 and 3..4 listed and tol 2e-5, 1.00001..3.00001 becomes 1..3 and lands
// between them.
void InsertCovered(IntervalList& list, CollinearInterval c, double tol)
{
    // The loop below does not run on an empty list, so c would be lost.
    if (list.empty())
    {
        list.push_back(c);
        return;
    }
    for (auto e = list.begin(); e != list.end(); ++e)
    {
        if (std::fabs(c.hi - e->lo) <= tol)
            c.hi = e->lo;
        // Tested after the snap, since an end that overshoots e->lo by rounding would otherwise
        // send c past e.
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
    // Needs at least one entry, which FilterCollinear checks before calling. Entries that reach
    // beyond the segment are cut back to 0 and len.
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
        // The insert returns the new gap entry, so the loop step moves on to f. A gap of at most
        // tol gets no entry; FilterCollinear starts each stretch where the last one ended and so
        // absorbs it.
        if (f->lo - e->hi > tol)
            e = list.insert(f, {e->hi, f->lo, true, false});
    }
}

void AddOutputEdge(Region2D& region, const Vec2& from, const Vec2& to)
{
    const int i = region.AddVertex(from);
    const int j = region.AddVertex(to);
    region.AddEdge(Edge2D(i, j));
}

} // namespace

// The normal points to the right of a -> b, so front is the right side and back the left. For the
// line (0,0) to (1,0), the point (0,1) gives -1 and is behind.
int BspNode2D::ClassifySegment(const Vec2& a, const Vec2& b, const Vec2& p, const Vec2& q, Vec2& x)
{
    const Vec2 d = b - a;
    const Vec2 n(d.y, -d.x);
    double s1 = n.x * (p.x - a.x) + n.y * (p.y - a.y);
    double s2 = n.x * (q.x - a.x) + n.y * (q.y - a.y);
    // s1 and s2 are distances multiplied by the length of n, so the band is scaled the same way.
    const double band = kOnLine * std::sqrt(n.x * n.x + n.y * n.y);
    if (std::fabs(s1) <= band)
        s1 = 0.0;
    if (std::fabs(s2) <= band)
        s2 = 0.0;
    if (s1 * s2 < 0)
    {
        // With s1 = -1 and s2 = 3, t is 0.25: the line is met a quarter of the way from p to q,
        // and the end lies in front.
        const double t = s1 / (s1 - s2);
        if (t > kSplitLo && t < kSplitHi)
        {
            x = p + (q - p) * t;
            return s2 > 0 ? 0 : 1;
        }
        // A cut this close to an end would leave a sliver, so that end counts as on the line and
        // the other end decides the side.
        if (t <= kSplitLo)
        {
            s1 = 0.0;
        }
        else
        {
            s2 = 0.0;
        }
    }
    // The signs no longer oppose each other, so one nonzero end settles the side for the whole
    // segment.
    if (s1 > 0 || s2 > 0)
        return 2;
    if (s1 < 0 || s2 < 0)
        return 3;
    return 4;
}

// The first edge defines the line and stays here, and every other edge passes at most one piece to
// each child. A child's list is therefore shorter than this one, which ends the recursion.
void BspNode2D::Build(Region2D& owner, const std::vector<Edge2D>& edges)
{
    m_vecEdges.assign(1, edges.front());
    // Copies, because AddVertex below can reallocate the vertex vector and leave references
    // dangling.
    const Vec2 a = owner.Vertex(edges.front().a);
    const Vec2 b = owner.Vertex(edges.front().b);
    std::vector<Edge2D> front, back;
    for (size_t i = 1; i < edges.size(); ++i)
    {
        const Edge2D e = edges[i];
        Vec2 x(0.0, 0.0);
        const int kind = ClassifySegment(a, b, owner.Vertex(e.a), owner.Vertex(e.b), x);
        if (kind == 0 || kind == 1)
        {
            const int v = owner.AddVertex(x);
            // Cuts the stored edge as well, so the owner's edge list matches the pieces filed in
            // the tree. Both pieces keep the direction of e.
            owner.SplitEdge(e.a, e.b, v);
            (kind == 0 ? front : back).emplace_back(v, e.b);
            (kind == 0 ? back : front).emplace_back(e.a, v);
        }
        else if (kind == 2)
        {
            front.push_back(e);
        }
        else if (kind == 3)
        {
            back.push_back(e);
        }
        else
        {
            m_vecEdges.push_back(e);
        }
    }
    if (!front.empty())
    {
        m_pFront = std::make_unique<BspNode2D>();
        m_pFront->Build(owner, front);
    }
    if (!back.empty())
    {
        m_pBack = std::make_unique<BspNode2D>();
        m_pBack->Build(owner, back);
    }
}

void BspNode2D::Filter(const Region2D& owner, const Vec2& p, const Vec2& q,
                       const BspOutputs& out) const
{
    // The first edge alone defines the line; the node's other edges matter only in
    // FilterCollinear.
    const Edge2D& e = m_vecEdges.front();
    Vec2 x(0.0, 0.0);
    switch (ClassifySegment(owner.Vertex(e.a), owner.Vertex(e.b), p, q, x))
    {
    case 0:
        FilterFront(owner, x, q, out);
        FilterBack(owner, p, x, out);
        break;
    case 1:
        FilterFront(owner, p, x, out);
        FilterBack(owner, x, q, out);
        break;
    case 2: FilterFront(owner, p, q, out); break;
    case 3: FilterBack(owner, p, q, out); break;
    default: FilterCollinear(owner, p, q, out); break;
    }
}

void BspNode2D::FilterFront(const Region2D& owner, const Vec2& p, const Vec2& q,
                            const BspOutputs& out) const
{
    // A missing child means that side is not divided further, so the piece has reached its leaf.
    if (m_pFront)
    {
        m_pFront->Filter(owner, p, q, out);
    }
    else
    {
        AddOutputEdge(*out.frontLeaf, p, q);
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
        AddOutputEdge(*out.backLeaf, p, q);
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
    // The squared length, which is also the parameter of q. For p = (0,0) and q = (2,0), len is 4
    // and the point (1,0) has parameter 2.
    const double len = d.x * d.x + d.y * d.y;
    const double tol = kTol * std::sqrt(len);
    IntervalList list;
    for (const Edge2D& e : m_vecEdges)
    {
        const Vec2 va = owner.Vertex(e.a) - p;
        const Vec2 vb = owner.Vertex(e.b) - p;
        const double h0 = Snap(d.x * va.x + d.y * va.y, len, tol);
        const double h1 = Snap(d.x * vb.x + d.y * vb.y, len, tol);
        const bool same = h0 < h1;
        const double lo = same ? h0 : h1;
        const double hi = same ? h1 : h0;
        // Edges on the same line that lie outside the segment or only touch its ends are skipped.
        if (hi > 0 && lo < len)
            InsertCovered(list, {lo, hi, same, true}, tol);
    }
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
        // At the last stretch this is p + (q - p), which can differ from q in the last bits;
        // Welded later joins such points.
        cur = p + d * (c.hi / len);
        if (!c.covered)
        {
            FilterUncovered(owner, prev, cur, out);
            continue;
        }
        Region2D& target = c.same ? *out.collinearSame : *out.collinearOpposite;
        // The output runs in the direction of the tree edge, so the ends are swapped when that
        // edge opposes the segment.
        const Vec2& from = c.same ? prev : cur;
        const Vec2& to = c.same ? cur : prev;
        const int i = target.AddVertex(from);
        const int j = target.AddVertex(to);
        if (i != j)
            target.AddEdge(Edge2D(i, j));
    }
}

// Reversing an edge turns its normal round, so front and back must change places at every node for
// the tree to stay consistent.
void BspNode2D::Flip()
{
    for (Edge2D& e : m_vecEdges)
        std::swap(e.a, e.b);
    std::swap(m_pFront, m_pBack);
    if (m_pFront)
        m_pFront->Flip();
    if (m_pBack)
        m_pBack->Flip();
}

// Nodes refer to vertices by index, so a copy fits any region whose vertex vector has the same
// order.
std::unique_ptr<BspNode2D> BspNode2D::Clone() const
{
    auto copy = std::make_unique<BspNode2D>();
    copy->m_vecEdges = m_vecEdges;
    if (m_pFront)
        copy->m_pFront = m_pFront->Clone();
    if (m_pBack)
        copy->m_pBack = m_pBack->Clone();
    return copy;
}

namespace
{

// The two passes of an intersection compute a crossing point each on its
// own segment; the results differ in the last bits, and a BSP tree built on
// such a cracked boundary leaks inside into outside. Points this close are
// one vertex.
constexpr double kWeldTol = 1e-9;

int64_t WeldCell(double v)
{
    // Rounds down for negative values too: 2.5e-9 is in cell 2 and -0.5e-9 in cell -1. The clamp
    // keeps the cast within int64 range and leaves room for the neighbour offsets of one.
    const double c = std::floor(v / kWeldTol);
    return c > 4e18    ? int64_t{4000000000000000000}
           : c < -4e18 ? -int64_t{4000000000000000000}
                       : static_cast<int64_t>(c);
}

uint64_t WeldKey(int64_t x, int64_t y)
{
    // Different cells may share a key; Welded compares real distances, so a collision only costs
    // time.
    return static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(y);
}

} // namespace

Region2D::Region2D() = default;
Region2D::~Region2D() = default;

Region2D::Region2D(const Region2D& o) { *this = o; }
Region2D::Region2D(Region2D&& o) noexcept = default;
Region2D& Region2D::operator=(Region2D&& o) noexcept = default;

Region2D& Region2D::operator=(const Region2D& o)
{
    if (this == &o)
        return *this;
    m_mapVertices = o.m_mapVertices;
    m_vecVertices = o.m_vecVertices;
    m_mapEdges = o.m_mapEdges;
    m_vecEdges = o.m_vecEdges;
    // The tree has a single owner, so a copied region needs a deep copy of its own.
    m_pRoot = o.m_pRoot ? o.m_pRoot->Clone() : nullptr;
    m_bFull = o.m_bFull;
    return *this;
}

int Region2D::AddVertex(const Vec2& p)
{
    // The size offered is the index the point gets if it is new; for a stored point the old index
    // is returned and nothing grows. Map and vector must change together.
    const auto [it, added] = m_mapVertices.emplace(p, static_cast<int>(m_vecVertices.size()));
    if (added)
        m_vecVertices.push_back(p);
    return it->second;
}

int Region2D::AddEdge(const Edge2D& e)
{
    const auto [it, added] = m_mapEdges.emplace(e, static_cast<int>(m_vecEdges.size()));
    if (added)
        m_vecEdges.push_back(e);
    return it->second;
}

// The first half takes over the slot of (a, b), so other edge indices stay put. Splitting (0, 1)
// in slot 3 at vertex 5 puts (0, 5) in slot 3 and adds (5, 1) unless it is already stored. If (a,
// b) is not stored, only the second half is added.
int Region2D::SplitEdge(int a, int b, int c)
{
    const auto it = m_mapEdges.find(Edge2D(a, b));
    if (it != m_mapEdges.end())
    {
        const int index = it->second;
        m_mapEdges.erase(it);
        const bool added = m_mapEdges.emplace(Edge2D(a, c), index).second;
        m_vecEdges[index] = added ? Edge2D(a, c) : Edge2D();
    }
    return AddEdge(Edge2D(c, b));
}

void Region2D::BuildTree()
{
    m_pRoot.reset();
    // A separate list is needed because Build rewrites and extends m_vecEdges through SplitEdge
    // while it runs.
    std::vector<Edge2D> edges; // the root sees the edges present now
    edges.reserve(m_vecEdges.size());
    for (const Edge2D& e : m_vecEdges)
    {
        if (e.a >= 0)
            edges.push_back(e);
    }
    if (edges.empty())
        return;
    m_pRoot = std::make_unique<BspNode2D>();
    m_pRoot->Build(*this, edges);
}

bool Region2D::GetEdge(int i, Edge2D& out) const
{
    if (i < 0 || i >= GetEdgeCount() || m_vecEdges[i].a < 0)
        return false;
    out = m_vecEdges[i];
    return true;
}

bool Region2D::GetVertex(int i, Vec2& out) const
{
    if (i < 0 || i >= GetVertexCount())
        return false;
    out = m_vecVertices[i];
    return true;
}

Region2D& Region2D::Complement(Region2D& out) const
{
    Region2D result;
    // Vertices are copied whole to keep their indices, on which the cloned tree depends.
    result.m_mapVertices = m_mapVertices;
    result.m_vecVertices = m_vecVertices;
    std::vector<Edge2D> ordered;
    ordered.reserve(m_mapEdges.size());
    for (const auto& entry : m_mapEdges)
        ordered.push_back(entry.first);
    // Hash map order is unspecified; sorting gives the result the same edge indices on each run.
    std::sort(ordered.begin(), ordered.end(), Edge2DLess());
    for (const Edge2D& e : ordered)
        result.AddEdge(Edge2D(e.b, e.a));
    if (m_pRoot)
    {
        result.m_pRoot = m_pRoot->Clone();
        result.m_pRoot->Flip();
    }
    // The flag counts only without edges: the complement of nothing is the whole plane, and the
    // reverse.
    result.m_bFull = m_mapEdges.empty() && !m_bFull;
    out = std::move(result);
    return out;
}

void Region2D::ClipInside(const Region2D& source, Region2D& out) const
{
    if (!m_pRoot)
    {
        // No boundary: the whole plane keeps all of source, nothing keeps none.
        if (!m_bFull)
            return;
        for (const Edge2D& e : source.m_vecEdges)
        {
            if (e.a < 0)
                continue;
            out.AddEdge(
                Edge2D(out.AddVertex(source.Vertex(e.a)), out.AddVertex(source.Vertex(e.b))));
        }
        return;
    }
    Region2D discarded;
    // Interiors lie to the left, so back leaves are kept and front leaves dropped. Edges shared in
    // opposite directions are dropped too: two squares that merely touch along a side leave no
    // edge of it in their intersection.
    const BspOutputs outputs{&discarded, &out, &out, &discarded};
    for (const Edge2D& e : source.m_vecEdges)
    {
        if (e.a < 0)
            continue;
        m_pRoot->Filter(*this, source.Vertex(e.a), source.Vertex(e.b), outputs);
    }
}

// The grid cells are kWeldTol wide and only adjacent ones are searched, so tol must not exceed
// kWeldTol. The result has no tree yet.
Region2D Region2D::Welded(double tol) const
{
    std::unordered_map<uint64_t, std::vector<int>> grid;
    std::vector<int> rep(m_vecVertices.size());
    for (size_t i = 0; i < m_vecVertices.size(); ++i)
    {
        const Vec2& p = m_vecVertices[i];
        const int64_t cx = WeldCell(p.x), cy = WeldCell(p.y);
        int found = -1;
        for (int64_t dx = -1; dx <= 1 && found < 0; ++dx)
        {
            for (int64_t dy = -1; dy <= 1 && found < 0; ++dy)
            {
                const auto it = grid.find(WeldKey(cx + dx, cy + dy));
                if (it == grid.end())
                    continue;
                for (int j : it->second)
                {
                    if ((m_vecVertices[j] - p).Length() <= tol)
                    {
                        found = j;
                        break;
                    }
                }
            }
        }
        rep[i] = found >= 0 ? found : static_cast<int>(i);
        // Only representatives enter the grid, so merging does not chain. For x = 0, 0.8e-9 and
        // 1.6e-9 with tol 1e-9, the second joins the first and the third stays separate.
        if (found < 0)
            grid[WeldKey(cx, cy)].push_back(static_cast<int>(i));
    }
    Region2D r;
    r.m_bFull = m_bFull;
    for (const Edge2D& e : m_vecEdges)
    {
        if (e.a < 0)
            continue;
        const int a = r.AddVertex(m_vecVertices[rep[e.a]]);
        const int b = r.AddVertex(m_vecVertices[rep[e.b]]);
        if (a != b)
            r.AddEdge(Edge2D(a, b));
    }
    return r;
}

Region2D& Region2D::Intersection(Region2D& out, const Region2D& other) const
{
    // Either operand needs a current tree unless it has no edges. The boundary of the result is
    // each operand's boundary inside the other.
    Region2D clipped;
    ClipInside(other, clipped);
    other.ClipInside(*this, clipped);
    // Must come before BuildTree, which would otherwise sort edges around a cracked boundary.
    Region2D result = clipped.Welded(kWeldTol);
    result.BuildTree();
    // Without edges the result could be everything or nothing; it is the whole plane only if both
    // operands are.
    result.m_bFull = IsFull() && other.IsFull();
    // Assigned last, so out may be one of the operands.
    out = std::move(result);
    return out;
}

Region2D& Region2D::Difference(Region2D& out, const Region2D& other) const
{
    // A minus B is A intersected with the complement of B.
    Region2D c;
    other.Complement(c);
    return Intersection(out, c);
}

Region2D& Region2D::Union(Region2D& out, const Region2D& other) const
{
    // By De Morgan's law, the union is the complement of what lies outside both regions.
    Region2D c1, c2, both;
    other.Complement(c1);
    Complement(c2);
    c2.Intersection(both, c1);
    return both.Complement(out);
}

Region2D& Region2D::SymmetricDifference(Region2D& out, const Region2D& other) const
{
    // The union of B minus A and A minus B.
    Region2D d1, d2;
    other.Difference(d1, *this);
    Difference(d2, other);
    return d2.Union(out, d1);
}

namespace
{

double SignedArea(const Contour2D& pts)
{
    double sum = 0.0;
    // j starts at the last point to close the ring. The unit square taken counterclockwise sums to
    // 2 and gives 1; clockwise gives -1. An empty ring gives 0, as the loop does not run.
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
    {
        sum += pts[j].x * pts[i].y - pts[i].x * pts[j].y;
    }
    return 0.5 * sum;
}

// Keeps the ring's direction: counterclockwise encloses its inside, clockwise stands for
// everything outside it.
void BuildRegion(const Contour2D& ring, Region2D& region)
{
    Contour2D pts;
    pts.reserve(ring.size());
    for (const Vec2& p : ring)
    {
        if (pts.empty() || p != pts.back())
            pts.push_back(p);
    }
    // Accepts rings that repeat the first point at the end.
    while (pts.size() > 1 && pts.back() == pts.front())
        pts.pop_back();
    // A degenerate ring leaves a new region without edges, which counts as empty.
    if (pts.size() < 3 || std::fabs(SignedArea(pts)) <= ZV_EPS)
        return;
    std::vector<int> index;
    index.reserve(pts.size());
    for (const Vec2& p : pts)
        index.push_back(region.AddVertex(p));
    const size_t n = index.size();
    for (size_t i = 0; n > 1 && i < n; ++i)
    {
        const int prev = index[i == 0 ? n - 1 : i - 1];
        if (prev != index[i])
            region.AddEdge(Edge2D(prev, index[i]));
    }
    region.BuildTree();
}

} // namespace

// Types other than 0 to 4 give no segments. Those returned are in edge index order, not chained
// into contours.
void CombineRegions2D(int type, const Contour2D& a, const Contour2D& b,
                      std::vector<Vec2Pair>& segments)
{
    segments.clear();
    Region2D ra, rb, result;
    BuildRegion(a, ra);
    BuildRegion(b, rb);
    switch (type)
    {
    case 0: ra.Difference(result, rb); break;
    case 1: rb.Difference(result, ra); break;
    case 2: ra.Union(result, rb); break;
    case 3: ra.Intersection(result, rb); break;
    case 4: ra.SymmetricDifference(result, rb); break;
    default: break;
    }
    for (int i = 0; i < result.GetEdgeCount(); ++i)
    {
        Edge2D e;
        Vec2 p, q;
        // GetEdge answers false for slots left dead by a split, so they are passed over.
        if (!result.GetEdge(i, e) || !result.GetVertex(e.a, p) || !result.GetVertex(e.b, q))
            continue;
        const Vec2 d = q - p;
        if (d.Length() <= ZV_EPS)
            continue;
        // The second member is the offset to the end, not the end itself: an edge from (1,2) to
        // (4,2) is stored as (1,2) and (3,0).
        segments.emplace_back(p, d);
    }
}

} // namespace regionref
