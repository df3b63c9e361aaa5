// BspNode2D: building, segment classification and filtering of a region's
// BSP tree.
//
// The tree is the one the first-edge rule gives, node for node. While it
// is built, the edges still to be sorted hang in a bounding-box hierarchy
// in list order, so that a node sorts whole runs of edges that lie clear
// of its line at once, and the lists below share the hierarchy instead of
// copying it. A run is sorted wholesale only where the exact test would
// give every edge in it the same answer, so splits, vertices and their
// order are those of the plain recursion. A region's edges are filtered
// through another's tree the same way: in runs under a box hierarchy, a
// run split only where its box meets a node's line.
#include "geometry/BspNode2D.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <list>
#include <utility>

#include "geometry/Region2D.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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


// Relative slack that the shortcut side tests keep from the exact test's
// threshold: far above the rounding of either.
constexpr double kSlack = 1e-10;

// A splitting line as ClassifySegment derives it from its first edge.
struct Line
{
    Vec2 a;      // start of the first edge
    Vec2 n;      // right-hand normal of the edge's direction
    double band; // on-line band scaled by |n|
};

Line MakeLine(const Vec2& a, const Vec2& b)
{
    const Vec2 d = b - a;
    const Vec2 n(d.y, -d.x);
    return {a, n, kOnLine * std::sqrt(n.x * n.x + n.y * n.y)};
}

// N . (v - A) for the line's normal N and start A.
inline double SideOf(const Line& l, const Vec2& v)
{
    return l.n.x * (v.x - l.a.x) + l.n.y * (v.y - l.a.y);
}

// Both side values of a segment, and whether both ends clear the band
// behind the line or in front of it. The two ends go through the same
// operations in one register pair where the machine has one; the values
// are those of SideOf, bit for bit.
struct Sides
{
    double s1;
    double s2;
    bool back;
    bool ahead;
};

inline Sides SidesOf(const Line& l, const Vec2& p, const Vec2& q)
{
#if defined(__SSE2__)
    const __m128d a = _mm_loadu_pd(&l.a.x);
    const __m128d n = _mm_loadu_pd(&l.n.x);
    const __m128d dp = _mm_mul_pd(n, _mm_sub_pd(_mm_loadu_pd(&p.x), a));
    const __m128d dq = _mm_mul_pd(n, _mm_sub_pd(_mm_loadu_pd(&q.x), a));
    const __m128d s = _mm_add_pd(_mm_unpacklo_pd(dp, dq), _mm_unpackhi_pd(dp, dq));
    const int below = _mm_movemask_pd(_mm_cmplt_pd(s, _mm_set1_pd(-l.band)));
    const int above = _mm_movemask_pd(_mm_cmpgt_pd(s, _mm_set1_pd(l.band)));
    return {_mm_cvtsd_f64(s), _mm_cvtsd_f64(_mm_unpackhi_pd(s, s)), below == 3, above == 3};
#else
    const double s1 = SideOf(l, p);
    const double s2 = SideOf(l, q);
    return {s1, s2, (s1 < -l.band) & (s2 < -l.band), (s1 > l.band) & (s2 > l.band)};
#endif
}

// Classify for a segment with an end within the band or ends on both
// sides of it, from its two side values.
int ClassifyNear(double s1, double s2, const Vec2& p, const Vec2& q, double band, Vec2& x)
{
    if (std::fabs(s1) <= band)
        s1 = 0.0;
    if (std::fabs(s2) <= band)
        s2 = 0.0;
    if (s1 * s2 < 0)
    {
        const double t = s1 / (s1 - s2);
        if (t > kSplitLo && t < kSplitHi)
        {
            x = p + (q - p) * t;
            return s2 > 0 ? BspNode2D::kCrossEndFront : BspNode2D::kCrossStartFront;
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
        return BspNode2D::kFront;
    if (s1 < 0 || s2 < 0)
        return BspNode2D::kBack;
    return BspNode2D::kOnTheLine;
}

int Classify(const Line& l, const Vec2& p, const Vec2& q, Vec2& x)
{
    const Sides s = SidesOf(l, p, q);
    // Both ends clear of the band on one side: what ClassifyNear gives.
    if (s.back)
        return BspNode2D::kBack;
    if (s.ahead)
        return BspNode2D::kFront;
    return ClassifyNear(s.s1, s.s2, p, q, l.band, x);
}

struct Box
{
    double x0, y0, x1, y1;
};

// Widens the box to the point; bNaN notes a coordinate that is not a number.
inline void GrowBox(Box& b, const Vec2& v, bool& bNaN)
{
    bNaN = bNaN || std::isnan(v.x) || std::isnan(v.y);
    b.x0 = v.x < b.x0 ? v.x : b.x0;
    b.y0 = v.y < b.y0 ? v.y : b.y0;
    b.x1 = v.x > b.x1 ? v.x : b.x1;
    b.y1 = v.y > b.y1 ? v.y : b.y1;
}

// -1 when Classify gives kBack for every segment in the box, 1 when it
// gives kFront for every one, else 0. The nearest and farthest corners are
// taken by products instead of by the normal's signs, which the branch
// predictor cannot know from one line to the next; they are the same
// values. The slack is taken from the same products. A slack that is not a
// number, as an unbounded box gives, decides nothing. Inline: the tree
// walks call it once a step.
[[gnu::always_inline]] inline int BoxSide(const Line& l, const Box& b)
{
#if defined(__SSE2__)
    // The x terms in the low lane, the y terms in the high one: the values
    // below, through the same operations in the same order.
    const __m128d a = _mm_loadu_pd(&l.a.x);
    const __m128d n = _mm_loadu_pd(&l.n.x);
    const __m128d p0 = _mm_mul_pd(n, _mm_sub_pd(_mm_loadu_pd(&b.x0), a));
    const __m128d p1 = _mm_mul_pd(n, _mm_sub_pd(_mm_loadu_pd(&b.x1), a));
    const __m128d mx = _mm_max_pd(p0, p1); // p0 > p1 ? p0 : p1, lane by lane
    const __m128d mn = _mm_min_pd(p0, p1); // p0 < p1 ? p0 : p1
    const __m128d sign = _mm_set1_pd(-0.0);
    const __m128d mag = _mm_add_pd(_mm_andnot_pd(sign, p0), _mm_andnot_pd(sign, p1));
    const __m128d hiLo = _mm_add_pd(_mm_unpacklo_pd(mx, mn), _mm_unpackhi_pd(mx, mn));
    const __m128d slack =
        _mm_mul_pd(_mm_set1_pd(kSlack), _mm_add_pd(mag, _mm_unpackhi_pd(mag, mag)));
    const double hi = _mm_cvtsd_f64(hiLo);
    const double lo = _mm_cvtsd_f64(_mm_unpackhi_pd(hiLo, hiLo));
    const double sl = _mm_cvtsd_f64(slack);
#else
    const double dx0 = b.x0 - l.a.x, dx1 = b.x1 - l.a.x;
    const double dy0 = b.y0 - l.a.y, dy1 = b.y1 - l.a.y;
    const double px0 = l.n.x * dx0, px1 = l.n.x * dx1;
    const double py0 = l.n.y * dy0, py1 = l.n.y * dy1;
    const double hi = (px0 > px1 ? px0 : px1) + (py0 > py1 ? py0 : py1);
    const double lo = (px0 < px1 ? px0 : px1) + (py0 < py1 ? py0 : py1);
    const double sl =
        kSlack * ((std::fabs(px0) + std::fabs(px1)) + (std::fabs(py0) + std::fabs(py1)));
#endif
    const int back = hi + sl < -l.band;
    const int front = lo - sl > l.band;
    return front - back;
}

} // namespace

struct BspNode2D::Tree
{
    // What a segment's way down needs, in one cache line.
    struct alignas(64) Node
    {
        Vec2 a;       // start of the first edge
        Vec2 b;       // its end
        Vec2 n;       // right-hand normal of b - a
        double band;  // on-line band scaled by |n|
        int child[2]; // front, back; -1 for none
    };
    // The edges on a node's line, by node.
    struct NodeEdges
    {
        Edge2D first;
        int moreBegin; // the others: more[moreBegin ..]
        int moreCount;
    };

    std::vector<Node> nodes; // the root first
    std::vector<NodeEdges> edges;
    std::vector<Edge2D> more;
};

namespace
{

using Tree = BspNode2D::Tree;

// A piece of an edge still to be sorted: its vertices, its index in the
// owner's edge store and its end points.
struct Item
{
    Edge2D e;
    int index;
    Vec2 p;
    Vec2 q;
};

// Items per leaf of the hierarchy: short lists are sorted by a plain loop.
constexpr int kLeafItems = 16;

// Lists of at most this many items are built without the hierarchy.
constexpr int kFlatItems = 32;

// A node of the hierarchy over an edge list: a leaf holds a run of items
// that lie one after the other in the store.
struct Cell
{
    Box box;    // valid once boxed is set
    int left;   // -1 for a leaf
    int right;  //
    int begin;  // a leaf's items; an inner cell's first item
    int count;  // items under the cell
    bool boxed; // the box is taken when a side test first needs it
};

// The box of n items; an unbounded one when a coordinate is not a number,
// so that no side test decides for them.
Box ItemsBox(const Item* items, int n)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    Box b{inf, inf, -inf, -inf};
    bool nan = false;
    for (int i = 0; i < n; ++i)
    {
        GrowBox(b, items[i].p, nan);
        GrowBox(b, items[i].q, nan);
    }
    return nan ? Box{-inf, -inf, inf, inf} : b;
}

// Builds the tree's nodes in the order and with the splits of the plain
// recursion: a node sorts its list, then its front list is built, then its
// back list (as a loop: the back lists of one chain).
class TreeBuilder
{
public:
    // The working stores are kept from one build to the next: a large
    // tree otherwise spends much of its time on fresh pages.
    TreeBuilder(Region2D& owner, Tree& tree)
        : m_owner(owner), m_tree(tree), m_items(Scratch().items), m_cells(Scratch().cells),
          m_flat(Scratch().flat), m_order(Scratch().order)
    {
        m_items.clear();
        m_cells.clear();
    }

    void Run(const std::vector<int>& edges)
    {
        m_items.reserve(2 * edges.size());
        m_cells.reserve(4 * edges.size());
        m_tree.nodes.reserve(2 * edges.size());
        m_tree.edges.reserve(2 * edges.size());
        const std::vector<Edge2D>& stored = m_owner.Edges();
        for (const int i : edges)
        {
            const Edge2D e = stored[i];
            m_items.push_back({e, i, m_owner.Vertex(e.a), m_owner.Vertex(e.b)});
        }
        BuildChain(Balanced(0, static_cast<int>(edges.size())));
    }

private:
    // A leaf over the n items at run, which are appended to the store.
    int NewLeaf(const Item* run, int n)
    {
        const int begin = static_cast<int>(m_items.size());
        m_items.insert(m_items.end(), run, run + n);
        m_cells.push_back({{}, -1, -1, begin, n, false});
        return static_cast<int>(m_cells.size()) - 1;
    }

    int Join(int l, int r)
    {
        m_cells.push_back({{}, l, r, m_cells[l].begin, m_cells[l].count + m_cells[r].count, false});
        return static_cast<int>(m_cells.size()) - 1;
    }

    // The box of cell c; a short list sorted only as the head of its node's
    // list never needs one.
    const Box& BoxOf(int c)
    {
        Cell& cell = m_cells[c];
        if (!cell.boxed)
        {
            if (cell.left < 0)
            {
                cell.box = ItemsBox(&m_items[cell.begin], cell.count);
            }
            else
            {
                const Box& a = BoxOf(cell.left);
                const Box& b = BoxOf(cell.right);
                cell.box = {a.x0 < b.x0 ? a.x0 : b.x0, a.y0 < b.y0 ? a.y0 : b.y0,
                            a.x1 > b.x1 ? a.x1 : b.x1, a.y1 > b.y1 ? a.y1 : b.y1};
            }
            cell.boxed = true;
        }
        return cell.box;
    }

    int Balanced(int lo, int hi)
    {
        if (hi - lo <= kLeafItems)
        {
            m_cells.push_back({{}, -1, -1, lo, hi - lo, false});
            return static_cast<int>(m_cells.size()) - 1;
        }
        const int mid = lo + (hi - lo) / 2;
        const int l = Balanced(lo, mid);
        const int r = Balanced(mid, hi);
        return Join(l, r);
    }

    // Every cell belongs to one list at a time, and a list is not read again
    // once it has been sorted, so the back part of a cell is made in the
    // cell itself: only front parts take new cells and copies of items.
    // A box taken before a change is still a bound of what is left.

    // The back part of cell c from the back parts x and y of its children.
    int BackOf(int c, int x, int y)
    {
        if (x < 0)
            return y;
        if (y < 0)
            return x;
        Cell& cell = m_cells[c];
        cell.left = x;
        cell.right = y;
        cell.begin = m_cells[x].begin;
        cell.count = m_cells[x].count + m_cells[y].count;
        cell.boxed = false;
        return c;
    }

    // The front part of cell c from the front parts x and y of its
    // children; c itself when nothing of it stays behind.
    int FrontOf(int c, bool backEmpty, int x, int y)
    {
        if (backEmpty || x < 0 || y < 0)
            return BackOf(c, x, y);
        return Join(x, y);
    }

    // Sorts the items under c against l in list order: returns the back
    // and the front part (-1 for none); edges on the line go to the tree's
    // list. The first item is the line's own edge when skipFirst is set;
    // otherwise the caller has found that c's box meets the line.
    std::pair<int, int> Part(int c, const Line& l, bool skipFirst)
    {
        const int left = m_cells[c].left;
        const int right = m_cells[c].right;
        if (left < 0)
            return PartLeaf(c, m_cells[c].begin, m_cells[c].count, l, skipFirst);
        const auto [lb, lf] = skipFirst ? Part(left, l, true) : Sorted(left, l);
        const auto [rb, rf] = Sorted(right, l);
        const int back = BackOf(c, lb, rb);
        return {back, FrontOf(c, back < 0, lf, rf)};
    }

    // Part for a cell whose box may lie clear of the line: tested here, so
    // that such a cell costs no call.
    [[gnu::always_inline]] std::pair<int, int> Sorted(int c, const Line& l)
    {
        const int side = BoxSide(l, BoxOf(c));
        if (side < 0)
            return {c, -1};
        if (side > 0)
            return {-1, c};
        return Part(c, l, false);
    }

    // Classifies first and moves items only when the run does not go to
    // one side whole; splits and edges on the line follow in list order.
    // The items that stay behind are closed up in place, from the first
    // one that leaves; the line's own edge is dropped from the front.
    std::pair<int, int> PartLeaf(int c, int begin, int count, const Line& l, bool skipFirst)
    {
        const int first = begin + (skipFirst ? 1 : 0);
        const int n = begin + count - first;
        int kind[kLeafItems];
        Vec2 x[kLeafItems];
        int nb = 0, nf = 0;
        // Without branches on the side where both ends clear the band: which
        // side an item falls to is a coin toss for the branch predictor.
        for (int i = 0; i < n; ++i)
        {
            const Item& it = m_items[first + i];
            const Sides s = SidesOf(l, it.p, it.q);
            int k = s.back ? BspNode2D::kBack : BspNode2D::kFront;
            if (!(s.back | s.ahead))
                k = ClassifyNear(s.s1, s.s2, it.p, it.q, l.band, x[i]);
            kind[i] = k;
            nb += k == BspNode2D::kBack;
            nf += k == BspNode2D::kFront;
        }
        if (nb == count)
            return {c, -1};
        if (nf == count)
            return {-1, c};
        Item front[kLeafItems];
        nf = 0;
        int i = 0;
        while (i < n && kind[i] == BspNode2D::kBack)
            ++i;
        int w = first + i; // the items before stay where they are
        for (; i < n; ++i)
        {
            const Item& it = m_items[first + i]; // w <= first + i: read before written
            const int k = kind[i];
            if (k == BspNode2D::kBack || k == BspNode2D::kFront)
            {
                // Into both places, kept by one: slot w and front[nf] are free.
                const Item copy = it;
                m_items[w] = copy;
                front[nf] = copy;
                w += k == BspNode2D::kBack;
                nf += k == BspNode2D::kFront;
            }
            else if (k == BspNode2D::kOnTheLine)
            {
                m_tree.more.push_back(it.e);
            }
            else
            {
                const int v = m_owner.AddVertex(x[i]);
                const int t = m_owner.SplitStoredEdge(it.index, it.e.a, it.e.b, v);
                const Item head{Edge2D(it.e.a, v), it.index, it.p, x[i]};
                const Item tail{Edge2D(v, it.e.b), t, x[i], it.q};
                m_items[w++] = kind[i] == BspNode2D::kCrossEndFront ? head : tail;
                front[nf++] = kind[i] == BspNode2D::kCrossEndFront ? tail : head;
            }
        }
        int back = -1;
        if (w > first)
        {
            Cell& b = m_cells[c];
            b.begin = first;
            b.count = w - first;
            b.boxed = false;
            back = c;
        }
        return {back, nf > 0 ? NewLeaf(front, nf) : -1};
    }

    // Builds the nodes of the list under c and of its back lists; returns
    // the first node's index.
    int BuildChain(int c)
    {
        int head = -1, prev = -1;
        while (c >= 0)
        {
            if (m_cells[c].count <= kFlatItems)
            {
                const int flat = BuildFlat(c);
                if (prev >= 0)
                    m_tree.nodes[prev].child[1] = flat;
                else
                    head = flat;
                break;
            }
            const Line l = PushNode(m_items[m_cells[c].begin], prev, head);
            const int index = static_cast<int>(m_tree.nodes.size()) - 1;
            const int moreBegin = m_tree.edges[index].moreBegin;
            const auto [back, front] = Part(c, l, true);
            m_tree.edges[index].moreCount = static_cast<int>(m_tree.more.size()) - moreBegin;
            if (front >= 0)
            {
                // What the front subtree adds to the stores is its own: the
                // stores shrink back once it is built, so they stay small.
                const size_t items = m_items.size();
                const size_t cells = m_cells.size();
                const int child = BuildChain(front);
                m_tree.nodes[index].child[0] = child;
                m_items.resize(items);
                m_cells.resize(cells);
            }
            prev = index;
            c = back;
        }
        return head;
    }

    // Appends the node of item f to the tree, behind prev on the back
    // chain (or as its head), and gives its line.
    Line PushNode(const Item& f, int prev, int& head)
    {
        // Field by field: a copy of the whole item, just written by a sort,
        // stalls on the store it reads back.
        const Edge2D e = f.e;
        const Vec2 p(f.p.x, f.p.y);
        const Vec2 q(f.q.x, f.q.y);
        const Line l = MakeLine(p, q);
        const int index = static_cast<int>(m_tree.nodes.size());
        m_tree.nodes.push_back({p, q, l.n, l.band, {-1, -1}});
        m_tree.edges.push_back({e, static_cast<int>(m_tree.more.size()), 0});
        if (prev >= 0)
            m_tree.nodes[prev].child[1] = index;
        else
            head = index;
        return l;
    }

    // A short list is copied out of the hierarchy, in list order, and
    // built from there without boxes: for a few dozen items the side tests
    // of the cells cost more than they save. Its lists hold piece numbers:
    // a piece is copied once, and a split writes its pieces back as one
    // old and one new number.
    int BuildFlat(int c)
    {
        const int n = m_cells[c].count;
        // A front list is shorter than the list it came from, so the lists
        // of one way down the tree fit in n * (n + 1) / 2 entries.
        const size_t need = static_cast<size_t>(n) * (n + 1) / 2 + 1;
        if (m_order.size() < need)
            m_order.resize(need);
        m_flat.clear();
        Gather(c);
        for (int i = 0; i < n; ++i)
            m_order[i] = i;
        return FlatChain(0, n, n);
    }

    void Gather(int c)
    {
        const Cell& cell = m_cells[c];
        if (cell.left >= 0)
        {
            Gather(cell.left);
            Gather(cell.right);
            return;
        }
        m_flat.insert(m_flat.end(), &m_items[cell.begin], &m_items[cell.begin] + cell.count);
    }

    // The nodes of the flat list at order [begin, begin + count) and of its
    // back lists; free room starts at top. The back list is closed up in
    // place, the front list goes to top.
    int FlatChain(int begin, int count, int top)
    {
        int head = -1, prev = -1;
        while (count > 0)
        {
            const Line l = PushNode(m_flat[m_order[begin]], prev, head);
            const int index = static_cast<int>(m_tree.nodes.size()) - 1;
            const int moreBegin = m_tree.edges[index].moreBegin;
            prev = index;
            int w = begin, nf = 0;
            int* order = m_order.data();
            int* front = order + top;
            for (int r = begin + 1; r < begin + count; ++r)
            {
                const int k = order[r]; // w < r: read before written
                const Item& it = m_flat[k];
                const Sides s = SidesOf(l, it.p, it.q);
                if (s.back | s.ahead)
                {
                    // Into both places, kept by one.
                    order[w] = k;
                    front[nf] = k;
                    w += s.back;
                    nf += s.ahead;
                    continue;
                }
                Vec2 x(0.0, 0.0);
                const int side = ClassifyNear(s.s1, s.s2, it.p, it.q, l.band, x);
                if (side == BspNode2D::kBack)
                {
                    order[w++] = k;
                }
                else if (side == BspNode2D::kFront)
                {
                    front[nf++] = k;
                }
                else if (side == BspNode2D::kOnTheLine)
                {
                    m_tree.more.push_back(it.e);
                }
                else
                {
                    const Item cut = it;
                    const int v = m_owner.AddVertex(x);
                    const int t = m_owner.SplitStoredEdge(cut.index, cut.e.a, cut.e.b, v);
                    const int j = static_cast<int>(m_flat.size());
                    m_flat[k] = {Edge2D(cut.e.a, v), cut.index, cut.p, x};
                    m_flat.push_back({Edge2D(v, cut.e.b), t, x, cut.q});
                    const bool endFront = side == BspNode2D::kCrossEndFront;
                    order[w++] = endFront ? k : j;
                    front[nf++] = endFront ? j : k;
                }
            }
            m_tree.edges[index].moreCount = static_cast<int>(m_tree.more.size()) - moreBegin;
            if (nf > 0)
                m_tree.nodes[index].child[0] = FlatChain(top, nf, top + nf);
            count = w - begin;
        }
        return head;
    }

    struct Stores
    {
        std::vector<Item> items;
        std::vector<Cell> cells;
        std::vector<Item> flat;
        std::vector<int> order;
    };
    static Stores& Scratch()
    {
        thread_local Stores stores;
        return stores;
    }

    Region2D& m_owner;
    Tree& m_tree;
    std::vector<Item>& m_items; // the list's edges, then split pieces
    std::vector<Cell>& m_cells; // cells of every list, shared where unchanged
    std::vector<Item>& m_flat;  // pieces of a short list
    std::vector<int>& m_order;  // its lists, one way down at a time
};

} // namespace

namespace
{

using Segment = BspNode2D::Segment;

// Segments per leaf of a run hierarchy.
constexpr int kRunLeaf = 2;

// A complete binary tree of boxes over a segment list: cell 1 the whole
// list, cells 2h and 2h + 1 the halves of cell h, leaves of kRunLeaf
// segments. Boxes are those ItemsBox takes: unbounded over a coordinate
// that is not a number.
class SegmentRuns
{
public:
    explicit SegmentRuns(const std::vector<Segment>& segs) : m_segs(segs), m_boxes(Store())
    {
        const int n = static_cast<int>(segs.size());
        while (m_leaves * kRunLeaf < n)
            m_leaves *= 2;
        constexpr double inf = std::numeric_limits<double>::infinity();
        m_boxes.assign(2 * static_cast<size_t>(m_leaves), Box{inf, inf, -inf, -inf});
        for (int k = 0; k < m_leaves; ++k)
        {
            Box& b = m_boxes[m_leaves + k];
            bool nan = false;
            for (int i = k * kRunLeaf; i < std::min(n, (k + 1) * kRunLeaf); ++i)
            {
                GrowBox(b, segs[i].p, nan);
                GrowBox(b, segs[i].q, nan);
            }
            if (nan)
                b = Box{-inf, -inf, inf, inf};
        }
        for (int h = m_leaves - 1; h >= 1; --h)
        {
            const Box& l = m_boxes[2 * h];
            const Box& r = m_boxes[2 * h + 1];
            m_boxes[h] = {l.x0 < r.x0 ? l.x0 : r.x0, l.y0 < r.y0 ? l.y0 : r.y0,
                          l.x1 > r.x1 ? l.x1 : r.x1, l.y1 > r.y1 ? l.y1 : r.y1};
        }
    }

    bool IsLeaf(int h) const { return h >= m_leaves; }
    const Box& BoxAt(int h) const { return m_boxes[h]; }
    const Segment& At(int i) const { return m_segs[i]; }
    // Segments [lo, hi) of cell h.
    void Range(int h, int& lo, int& hi) const
    {
        int level = 0;
        while ((h << level) < m_leaves)
            ++level;
        lo = ((h << level) - m_leaves) * kRunLeaf;
        hi = std::min(static_cast<int>(m_segs.size()), lo + (kRunLeaf << level));
    }

private:
    // Kept from one filtering to the next.
    static std::vector<Box>& Store()
    {
        thread_local std::vector<Box> boxes;
        return boxes;
    }

    const std::vector<Segment>& m_segs;
    int m_leaves = 1;
    std::vector<Box>& m_boxes;
};

// One segment's way through a tree in one orientation (kO = 1: read
// flipped), fixed at compile time so that no visit chooses it.
template <int kO>
class TreeWalk
{
public:
    TreeWalk(const Tree& tree, const Region2D& owner, const BspOutputs& out)
        : m_tree(tree), m_owner(owner), m_out(out)
    {}

    // A segment that stays whole goes on to one child in a loop, to either
    // side; only the front piece of a split takes a call, made before the
    // back piece goes on, so pieces reach the outputs in the order of the
    // recursion.
    void Filter(int node, Vec2 from, Vec2 to) const
    {
        for (;;)
        {
            const Tree::Node& nd = m_tree.nodes[node];
            Vec2 x(0.0, 0.0);
            int next;
            Region2D* leaf = m_out.backLeaf;
            switch (Classify(LineOf(nd), from, to, x))
            {
            case BspNode2D::kCrossEndFront:
                FilterFront(nd, x, to);
                to = x;
                next = Back(nd);
                break;
            case BspNode2D::kCrossStartFront:
                FilterFront(nd, from, x);
                from = x;
                next = Back(nd);
                break;
            case BspNode2D::kFront:
                next = Front(nd);
                leaf = m_out.frontLeaf;
                break;
            case BspNode2D::kBack: next = Back(nd); break;
            default: FilterCollinear(nd, from, to); return;
            }
            if (next < 0)
            {
                AddOutputEdge(leaf, from, to);
                return;
            }
            node = next;
        }
    }

    // Segments in list order under a box hierarchy: a run whose box lies
    // clear of a node's line goes on as one, and a run is split only where
    // its box meets a line, so each segment meets the nodes, and its pieces
    // reach the outputs, as they would alone, in list order.
    void FilterRuns(const SegmentRuns& runs, int h, int node) const
    {
        int lo, hi;
        runs.Range(h, lo, hi);
        if (lo >= hi)
            return;
        for (;;)
        {
            const Tree::Node& nd = m_tree.nodes[node];
            const int side = BoxSide(LineOf(nd), runs.BoxAt(h));
            if (side == 0)
                break;
            const int next = side < 0 ? Back(nd) : Front(nd);
            if (next < 0)
            {
                Region2D* leaf = side < 0 ? m_out.backLeaf : m_out.frontLeaf;
                for (int i = lo; i < hi; ++i)
                    AddOutputEdge(leaf, runs.At(i).p, runs.At(i).q);
                return;
            }
            node = next;
        }
        if (runs.IsLeaf(h))
        {
            for (int i = lo; i < hi; ++i)
                Filter(node, runs.At(i).p, runs.At(i).q);
            return;
        }
        FilterRuns(runs, 2 * h, node);
        FilterRuns(runs, 2 * h + 1, node);
    }

private:
    Line LineOf(const Tree::Node& nd) const
    {
        if constexpr (kO == 0)
            return Line{nd.a, nd.n, nd.band};
        else
            return Line{nd.b, Vec2(-nd.n.x, -nd.n.y), nd.band};
    }
    int Front(const Tree::Node& nd) const { return nd.child[kO]; }
    int Back(const Tree::Node& nd) const { return nd.child[1 - kO]; }
    Edge2D Oriented(const Edge2D& e) const { return kO == 0 ? e : Edge2D(e.b, e.a); }

    void FilterFront(const Tree::Node& nd, const Vec2& p, const Vec2& q) const
    {
        const int f = Front(nd);
        if (f >= 0)
        {
            Filter(f, p, q);
        }
        else
        {
            AddOutputEdge(m_out.frontLeaf, p, q);
        }
    }

    void FilterBack(const Tree::Node& nd, const Vec2& p, const Vec2& q) const
    {
        const int b = Back(nd);
        if (b >= 0)
        {
            Filter(b, p, q);
        }
        else
        {
            AddOutputEdge(m_out.backLeaf, p, q);
        }
    }

    // A stretch on this node's line that no edge covers has the same region
    // on both sides, so one side decides. Sending it down both sides, as
    // well, filed it twice whenever the two subtrees cut it differently, and
    // the overlapping copies broke the Booleans built on the result.
    void FilterUncovered(const Tree::Node& nd, const Vec2& p, const Vec2& q) const
    {
        if (Front(nd) >= 0 || Back(nd) < 0)
        {
            FilterFront(nd, p, q);
        }
        else
        {
            FilterBack(nd, p, q);
        }
    }

    void FilterCollinear(const Tree::Node& nd, const Vec2& p, const Vec2& q) const
    {
        const Vec2 d = q - p;
        const double len = d.x * d.x + d.y * d.y;
        const double tol = kTol * std::sqrt(len);
        IntervalList list;
        const auto cover = [&](const Edge2D& edge) {
            const Edge2D e = Oriented(edge);
            const Vec2 va = m_owner.Vertex(e.a) - p;
            const Vec2 vb = m_owner.Vertex(e.b) - p;
            const double h0 = Snap(d.x * va.x + d.y * va.y, len, tol);
            const double h1 = Snap(d.x * vb.x + d.y * vb.y, len, tol);
            const bool same = h0 < h1;
            const double lo = same ? h0 : h1;
            const double hi = same ? h1 : h0;
            if (hi > 0 && lo < len)
                InsertCovered(list, {lo, hi, same, true}, tol);
        };
        const Tree::NodeEdges& on = m_tree.edges[&nd - m_tree.nodes.data()];
        cover(on.first);
        for (int i = 0; i < on.moreCount; ++i)
            cover(m_tree.more[on.moreBegin + i]);
        if (list.empty())
        {
            FilterUncovered(nd, p, q);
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
                FilterUncovered(nd, prev, cur);
                continue;
            }
            Region2D* target = c.same ? m_out.collinearSame : m_out.collinearOpposite;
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

    const Tree& m_tree;
    const Region2D& m_owner;
    const BspOutputs& m_out;
};

} // namespace

BspNode2D::BspNode2D() = default;
BspNode2D::~BspNode2D() = default;

int BspNode2D::ClassifySegment(const Vec2& a, const Vec2& b, const Vec2& p, const Vec2& q, Vec2& x)
{
    return Classify(MakeLine(a, b), p, q, x);
}

void BspNode2D::Build(Region2D& owner, const std::vector<int>& edges)
{
    auto tree = std::make_shared<Tree>();
    m_bFlipped = false;
    if (edges.empty())
    {
        m_pTree = std::move(tree);
        return;
    }
    TreeBuilder(owner, *tree).Run(edges);
    m_pTree = std::move(tree);
}

void BspNode2D::Filter(const Region2D& owner, const Vec2& p, const Vec2& q,
                       const BspOutputs& out) const
{
    if (m_pTree && !m_pTree->nodes.empty())
    {
        if (m_bFlipped)
            TreeWalk<1>(*m_pTree, owner, out).Filter(0, p, q);
        else
            TreeWalk<0>(*m_pTree, owner, out).Filter(0, p, q);
    }
}

void BspNode2D::FilterAll(const Region2D& owner, const std::vector<Segment>& segs,
                          const BspOutputs& out) const
{
    if (!m_pTree || m_pTree->nodes.empty() || segs.empty())
        return;
    const SegmentRuns runs(segs);
    if (m_bFlipped)
        TreeWalk<1>(*m_pTree, owner, out).FilterRuns(runs, 1, 0);
    else
        TreeWalk<0>(*m_pTree, owner, out).FilterRuns(runs, 1, 0);
}

std::unique_ptr<BspNode2D> BspNode2D::Clone() const
{
    auto copy = std::make_unique<BspNode2D>();
    copy->m_pTree = m_pTree;
    copy->m_bFlipped = m_bFlipped;
    return copy;
}

int BspNode2D::GetEdgeCount() const
{
    return m_pTree && !m_pTree->edges.empty() ? 1 + m_pTree->edges[0].moreCount : 0;
}
