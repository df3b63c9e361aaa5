// CHullEdge: floating-point orientation filter with an exact fallback.
#include "geometry/CHullEdge.h"

#include <cmath>

namespace
{

// Coordinates this small are taken as 0, a change far below any tolerance
// of the hull; it also keeps every product below well clear of underflow.
constexpr double kExactFloor = 2.6469779601696886e-23; // 2^-75

double Flushed(double v) { return std::fabs(v) < kExactFloor ? 0.0 : v; }

// a + b = s + e exactly.
void TwoSum(double a, double b, double& s, double& e)
{
    s = a + b;
    const double bv = s - a;
    const double av = s - bv;
    e = (a - av) + (b - bv);
}

// a * b = p + e exactly (no underflow for the operands here).
void TwoProduct(double a, double b, double& p, double& e)
{
    p = a * b;
    e = std::fma(a, b, -p);
}

// A sum of doubles kept exactly as components that do not overlap, in
// ascending size, zeros left out: the largest one has the sum's sign.
class CExpansion
{
public:
    void Add(double b)
    {
        int n = 0;
        for (int i = 0; i < m_nCount; ++i)
        {
            double h = 0.0;
            TwoSum(b, m_a[i], b, h);
            if (h != 0.0)
                m_a[n++] = h;
        }
        if (b != 0.0)
            m_a[n++] = b;
        m_nCount = n;
    }
    int Sign() const
    {
        if (m_nCount == 0)
            return 0;
        return m_a[m_nCount - 1] > 0.0 ? 1 : -1;
    }

private:
    double m_a[17] = {}; // 16 terms at most, one more while adding
    int m_nCount = 0;
};

// The exact sign of (q - a) x (b - a): each difference is its rounded value
// and its error, and the sixteen products of the parts are summed exactly.
int ExactCrossSign(const Vec2& q, const Vec2& a, const Vec2& b)
{
    double d[4][2];
    TwoSum(q.x, -a.x, d[0][0], d[0][1]);
    TwoSum(b.y, -a.y, d[1][0], d[1][1]);
    TwoSum(q.y, -a.y, d[2][0], d[2][1]);
    TwoSum(b.x, -a.x, d[3][0], d[3][1]);
    CExpansion sum;
    for (int i = 0; i < 2; ++i)
    {
        for (int j = 0; j < 2; ++j)
        {
            double p = 0.0, e = 0.0;
            TwoProduct(d[0][i], d[1][j], p, e);
            sum.Add(p);
            sum.Add(e);
            TwoProduct(d[2][i], d[3][j], p, e);
            sum.Add(-p);
            sum.Add(-e);
        }
    }
    return sum.Sign();
}

// The sign of the cross product of the flushed points: in doubles where the
// rounding error bound of the plain evaluation leaves it certain, else
// exactly.
int CrossSign(const Vec2& q0, const Vec2& a0, const Vec2& b0)
{
    const Vec2 q(Flushed(q0.x), Flushed(q0.y));
    const Vec2 a(Flushed(a0.x), Flushed(a0.y));
    const Vec2 b(Flushed(b0.x), Flushed(b0.y));
    const double left = (q.x - a.x) * (b.y - a.y);
    const double right = (q.y - a.y) * (b.x - a.x);
    const double det = left - right;
    constexpr double kEpsilon = 1.1102230246251565e-16; // 2^-53
    constexpr double kBound = (3.0 + 16.0 * kEpsilon) * kEpsilon;
    if (std::fabs(det) > kBound * (std::fabs(left) + std::fabs(right)))
        return det > 0.0 ? 1 : -1;
    return ExactCrossSign(q, a, b);
}

} // namespace

int CHullEdge::Orientation(int p, const std::vector<Vec2>& pts, double tol)
{
    if (p == m_nCachedPoint)
        return m_nCached;
    const Vec2& e0 = pts[m_nFrom];
    const Vec2& e1 = pts[m_nTo];
    const Vec2& q = pts[p];
    const double c = (q.x - e0.x) * (e1.y - e0.y) - (q.y - e0.y) * (e1.x - e0.x);
    int result = 0;
    if (c > tol)
        result = 1;
    else if (c < -tol)
        result = -1;
    else
        result = CrossSign(q, e0, e1);
    m_nCached = result;
    m_nCachedPoint = p;
    return result;
}
