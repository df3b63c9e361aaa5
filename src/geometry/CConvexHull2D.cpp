// CConvexHull2D: incremental hull on a linked edge ring.
#include "geometry/CConvexHull2D.h"

#include <cmath>

#include "geometry/CHullEdge.h"

namespace
{

// The entry edge is freed last because the loop compares against it to detect the end of the ring.
void FreeRing(CHullEdge* entry)
{
    if (!entry)
        return;
    CHullEdge* e = entry->m_pNext;
    while (e && e != entry)
    {
        CHullEdge* next = e->m_pNext;
        delete e;
        e = next;
    }
    delete entry;
}

void Link(CHullEdge* a, CHullEdge* b)
{
    a->m_pNext = b;
    b->m_pPrev = a;
}

} // namespace

CConvexHull2D::CConvexHull2D(int count, const Vec2* points) : m_nCount(count), m_pPoints(points)
{
    if (count <= 0 || !points)
        return;
    m_vMin = points[0];
    m_vMax = points[0];
    for (int i = 1; i < count; ++i)
    {
        // Strict comparisons keep the first index among equal extremes. The else is sound because
        // both bounds start at point 0, so a new minimum cannot also be a new maximum.
        const Vec2& p = points[i];
        if (p.x < m_vMin.x)
        {
            m_vMin.x = p.x;
            m_nMinX = i;
        }
        else if (p.x > m_vMax.x)
        {
            m_vMax.x = p.x;
            m_nMaxX = i;
        }
        if (p.y < m_vMin.y)
        {
            m_vMin.y = p.y;
            m_nMinY = i;
        }
        else if (p.y > m_vMax.y)
        {
            m_vMax.y = p.y;
            m_nMaxY = i;
        }
    }
}

CConvexHull2D::~CConvexHull2D() { delete[] m_pResult; }

// With release set, the caller takes over the array and must free it with delete[]. Otherwise the
// object keeps it, and the pointer is valid only until the next Compute or destruction.
int* CConvexHull2D::TakeIndices(bool release)
{
    int* r = m_pResult;
    if (release)
        m_pResult = nullptr;
    return r;
}

// Kind 0 is a single point, 1 a segment and 2 a polygon. The old result pointer is overwritten, so
// Compute frees it beforehand.
void CConvexHull2D::Finish(int kind, const std::vector<int>& indices)
{
    m_nKind = kind;
    m_nResultCount = static_cast<int>(indices.size());
    m_pResult = new int[indices.size()];
    for (size_t i = 0; i < indices.size(); ++i)
        m_pResult[i] = indices[i];
}

int CConvexHull2D::Orient(CHullEdge* e, int i)
{
    return e->Orientation(i, m_vecNormalised, m_dFilterTol);
}

// Runs once and keeps its result for later Compute calls. The longer extent is mapped to -1..1:
// for x from 0 to 10 the centre is 5 and the scale 0.2, so 10 becomes 1. The extent must not be
// zero.
void CConvexHull2D::Normalise(double extent)
{
    if (!m_vecNormalised.empty())
        return;
    const Vec2 centre = (m_vMin + m_vMax) * 0.5;
    const double scale = 1.0 / (extent * 0.5);
    m_vecNormalised.reserve(m_nCount);
    for (int i = 0; i < m_nCount; ++i)
        m_vecNormalised.push_back((m_pPoints[i] - centre) * scale);
}

// The point farthest from the base line through i0 along u, with the sign
// of its offset; the offset is returned.
double CConvexHull2D::FarthestFromBase(int i0, const Vec2& u, int& k, int& sign) const
{
    const std::vector<Vec2>& q = m_vecNormalised;
    // n is u turned a quarter counter-clockwise, so a positive offset lies left of the base line:
    // u = (1, 0) gives n = (0, 1).
    const Vec2 n(-u.y, u.x);
    double best = 0.0;
    k = 0;
    sign = 0;
    for (int i = 0; i < m_nCount; ++i)
    {
        const double o = n.x * (q[i].x - q[i0].x) + n.y * (q[i].y - q[i0].y);
        if (std::fabs(o) > best)
        {
            best = std::fabs(o);
            k = i;
            sign = o > 0 ? 1 : (o < 0 ? -1 : 0);
        }
    }
    return best;
}

// Counter-clockwise triangle i0, i1, k, every point inserted, ring read out.
bool CConvexHull2D::BuildRing(int i0, int i1, int k, int sign)
{
    // A positive sign puts k left of i0 to i1, so i0, i1, k is already counter-clockwise;
    // otherwise the last two are swapped.
    const int b = sign > 0 ? i1 : k;
    const int c = sign > 0 ? k : i1;
    CHullEdge* e0 = new CHullEdge(i0, b);
    CHullEdge* e1 = new CHullEdge(b, c);
    CHullEdge* e2 = new CHullEdge(c, i0);
    Link(e0, e1);
    Link(e1, e2);
    Link(e2, e0);
    CHullEdge* entry = e0;
    for (int i = 0; i < m_nCount; ++i)
    {
        if (!Insert(i, entry))
        {
            FreeRing(entry);
            return false;
        }
    }
    std::vector<int> indices;
    CHullEdge* e = entry;
    do
    {
        // Taking only the start of each edge lists every hull vertex once, in ring order.
        indices.push_back(e->m_nFrom);
        e = e->m_pNext;
    } while (e != entry);
    FreeRing(entry);
    Finish(2, indices);
    return true;
}

bool CConvexHull2D::Compute()
{
    delete[] m_pResult;
    m_pResult = nullptr;
    m_nResultCount = 0;
    m_vOrigin = Vec2(0.0, 0.0);
    m_vDirection = Vec2(0.0, 0.0);
    if (m_nCount <= 0 || !m_pPoints)
        return false;
    const double ex = m_vMax.x - m_vMin.x;
    const double ey = m_vMax.y - m_vMin.y;
    // The base line runs along the longer extent, x on a tie, which keeps its two end points well
    // apart.
    const bool alongY = ex < ey;
    const int i0 = alongY ? m_nMinY : m_nMinX;
    const int i1 = alongY ? m_nMaxY : m_nMaxX;
    const double a = alongY ? ey : ex;
    if (a < m_dDegenerateTol)
    {
        Finish(0, {0});
        return true;
    }
    Normalise(a);
    Vec2 u = m_vecNormalised[i1] - m_vecNormalised[i0];
    const double len = u.Length();
    // Avoids dividing by a vanishing length. A zero u makes every offset in FarthestFromBase zero.
    u = len > 2.220446049250313e-16 ? u * (1.0 / len) : Vec2(0.0, 0.0);
    int k = 0, sign = 0;
    if (FarthestFromBase(i0, u, k, sign) < m_dDegenerateTol)
    {
        // The origin is in input coordinates, while the direction comes from the normalised
        // points; uniform scaling leaves it unchanged.
        m_vOrigin = m_pPoints[i0];
        m_vDirection = u;
        Finish(1, {i0, i1});
        return true;
    }
    return BuildRing(i0, i1, k, sign);
}

// Replaces the chain of edges that see point i by two edges through it.
// The chain is found first and freed only once the ring is known sound, so
// a failure leaves the ring whole for FreeRing.
bool CConvexHull2D::Insert(int i, CHullEdge*& entry)
{
    // An Orient result of 1 means point i sees the edge from outside. The search takes any visible
    // edge, then widens it both ways to b and f, the nearest edges on either side that stay.
    CHullEdge* v = entry;
    while (Orient(v, i) != 1)
    {
        v = v->m_pNext;
        if (!v)
            return false;
        if (v == entry)
            return true; // inside or on the hull
    }
    CHullEdge* b = v->m_pPrev;
    CHullEdge* f = v->m_pNext;
    if (!b || !f)
        return false;
    while (b != v && Orient(b, i) == 1)
    {
        b = b->m_pPrev;
        if (!b)
            return false;
    }
    // If only one edge is hidden from the point, f ends at b. In a triangle where two edges are
    // visible, both are replaced and b is joined to the new pair at both ends, leaving three
    // edges.
    while (f != b && Orient(f, i) == 1)
    { // stops at b at the latest
        f = f->m_pNext;
        if (!f)
            return false;
    }
    if (b == v)
        return false; // every edge visible: no hull left
    // Starts after b and stops before f, so both survive for the new edges to read their end
    // points. When b equals f, this frees every edge but that one.
    for (CHullEdge* e = b->m_pNext; e != f;)
    {
        CHullEdge* next = e->m_pNext;
        delete e;
        e = next;
    }
    CHullEdge* n0 = new CHullEdge(b->m_nTo, i);
    CHullEdge* n1 = new CHullEdge(i, f->m_nFrom);
    Link(b, n0);
    Link(n0, n1);
    Link(n1, f);
    // The old entry may be among the freed edges, so the caller's reference is moved to one that
    // is certainly in the ring.
    entry = n0;
    return true;
}
