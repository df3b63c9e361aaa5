// The hull edge's orientation test against the exact rational sign of the
// same points (coordinates below 2^-75 taken as 0), on random points and on
// collinear, repeated, one-step-off and tiny ones.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "geometry/CHullEdge.h"
#include "geometry/CRationalPoint2D.h"

namespace
{
double Flushed(double v) { return std::fabs(v) < std::ldexp(1.0, -75) ? 0.0 : v; }

CRationalPoint2D Exact(const Vec2& p)
{
    return CRationalPoint2D(CRational(Flushed(p.x)), CRational(Flushed(p.y)));
}

// The answer wanted: the plain cross product outside +-tol, else the sign
// of the rational cross product.
int Expected(const Vec2& q, const Vec2& a, const Vec2& b, double tol)
{
    const double c = (q.x - a.x) * (b.y - a.y) - (q.y - a.y) * (b.x - a.x);
    if (c > tol)
        return 1;
    if (c < -tol)
        return -1;
    const CRational x = CRationalPoint2D::Cross(CRationalPoint2D::Difference(Exact(q), Exact(a)),
                                                CRationalPoint2D::Difference(Exact(b), Exact(a)));
    const CRational zero;
    return x > zero ? 1 : (x < zero ? -1 : 0);
}

int Orientation(const Vec2& q, const Vec2& a, const Vec2& b, double tol)
{
    const std::vector<Vec2> pts{a, b, q};
    CHullEdge edge(0, 1);
    return edge.Orientation(2, pts, tol);
}

struct Counts
{
    int zero = 0, nonZero = 0;
};

void Check(const Vec2& q, const Vec2& a, const Vec2& b, Counts& counts)
{
    // 0.001 is the hull's band; 4 sends every case to the exact test.
    for (double tol : {0.001, 4.0})
    {
        const int want = Expected(q, a, b, tol);
        ASSERT_EQ(Orientation(q, a, b, tol), want)
            << std::hexfloat << q.x << ' ' << q.y << " / " << a.x << ' ' << a.y << " / " << b.x
            << ' ' << b.y << " tol " << tol;
        (want == 0 ? counts.zero : counts.nonZero)++;
    }
}

double Coordinate(std::mt19937_64& rng)
{
    // Wide exponents, some near the flush limit, some exactly 0 or 1.
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    switch (rng() % 6)
    {
    case 0: return std::ldexp(unit(rng), -static_cast<int>(rng() % 80));
    case 1: return std::ldexp(1.0, -73 - static_cast<int>(rng() % 4)) * (rng() % 2 ? 1 : -1);
    case 2: return static_cast<double>(static_cast<int>(rng() % 9) - 4) / 4.0;
    default: return unit(rng);
    }
}

Vec2 Point(std::mt19937_64& rng) { return Vec2(Coordinate(rng), Coordinate(rng)); }

// A point of the line through a and b, rounded, and moved by up to two
// steps of the doubles in either coordinate.
Vec2 NearLine(std::mt19937_64& rng, const Vec2& a, const Vec2& b)
{
    std::uniform_real_distribution<double> along(-2.0, 3.0);
    const double t = rng() % 3 == 0 ? std::round(along(rng)) : along(rng);
    Vec2 p(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y));
    for (double* c : {&p.x, &p.y})
    {
        for (int k = static_cast<int>(rng() % 5) - 2; k != 0; k += k > 0 ? -1 : 1)
            *c = std::nextafter(*c, k > 0 ? 2.0 : -2.0);
    }
    return p;
}

TEST(HullOrientation, RandomPointsGiveTheExactSign)
{
    std::mt19937_64 rng(61);
    Counts counts;
    for (int i = 0; i < 400 && !HasFatalFailure(); ++i)
        Check(Point(rng), Point(rng), Point(rng), counts);
    EXPECT_GT(counts.nonZero, 0);
}

TEST(HullOrientation, NearlyCollinearPointsGiveTheExactSign)
{
    std::mt19937_64 rng(7);
    Counts counts;
    for (int i = 0; i < 400 && !HasFatalFailure(); ++i)
    {
        const Vec2 a = Point(rng), b = Point(rng);
        Check(NearLine(rng, a, b), a, b, counts);
    }
    // Both answers occur: the cases lie on the edge of the exact test.
    EXPECT_GT(counts.zero, 10);
    EXPECT_GT(counts.nonZero, 100);
}

TEST(HullOrientation, DegeneratePointsGiveTheExactSign)
{
    const double tiny = std::ldexp(1.0, -75);
    const double ulp = std::nextafter(1.0, 2.0) - 1.0;
    const Vec2 cases[][3] = {
        // q, a, b
        {{0.5, 0.5}, {0.0, 0.0}, {1.0, 1.0}},           // on the line
        {{0.0, 0.0}, {0.0, 0.0}, {1.0, 1.0}},           // q is a
        {{0.3, 0.7}, {0.3, 0.7}, {0.3, 0.7}},           // all three one point
        {{0.5, 0.5 + ulp}, {0.0, 0.0}, {1.0, 1.0}},     // one step left
        {{0.5, 0.5 - ulp / 2}, {0.0, 0.0}, {1.0, 1.0}}, // one step right
        {{1.0, -1.0}, {-1.0, 1.0}, {0.0, 0.0}},         // beyond the end
        {{tiny / 2, 1.0}, {0.0, 0.0}, {0.0, 0.5}},      // flushed to the line
        {{tiny, 1.0}, {0.0, 0.0}, {0.0, 0.5}},          // just kept
        {{-tiny, 1.0}, {0.0, 0.0}, {0.0, 0.5}},
        {{0.1, 0.2}, {0.3, 0.6}, {0.7, 1.4}}, // collinear as decimals, not as doubles
        {{0.1, 0.1}, {0.2, 0.2}, {0.3, 0.3}},
        {{-1.0, -1.0}, {1.0, 1.0}, {-1.0, -1.0}},
        {{1.0, 1.0}, {1.0, 0.0}, {1.0, 1.0}},
    };
    Counts counts;
    for (const auto& c : cases)
        Check(c[0], c[1], c[2], counts);
    EXPECT_GT(counts.zero, 0);
}
} // namespace
