// The replay of a nail row's walk: every position, bit for bit, against
// the walk as it ran with CReal's comparisons at each step.
#include "operations/nails/CNailRowWalk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace
{
// The walk with each step's tests made by CReal's operators.
template <class F>
bool ReferenceRun(const CNailRowWalk& w, int nLimit, F f)
{
    if (nLimit <= 0)
        return false;
    if (w.a == 0)
    {
        f(CNailPos{double(w.xs), double(w.ys), w.z});
        if (!w.bSingle && nLimit > 1)
            f(w.end);
        return false;
    }
    const CReal u0 = w.bAlongX ? w.xs : w.ys;
    const CReal u1 = w.bAlongX ? w.end.x : w.end.y;
    const bool bDescending = u0 > u1;
    CReal cur = u0;
    float yRun = static_cast<float>(w.ys);
    const float as = static_cast<float>(w.a) * w.s;
    const double ac = double(w.a) * w.c;
    for (int n = 1;; ++n)
    {
        CNailPos p{double(w.xs), double(cur), w.z};
        if (w.bAlongX)
        {
            p.x = double(cur);
            p.y = w.bOblique ? yRun : double(w.ys);
            if (w.bOblique)
                yRun = bDescending ? yRun - as : yRun + as;
        }
        f(p);
        cur = bDescending ? cur - ac : cur + ac;
        if (!((bDescending ? cur >= u1 : cur <= u1) && std::fabs(double(cur)) < 400000 && w.a > 0))
            return false;
        if (n >= nLimit)
            return true;
    }
}

std::vector<CNailPos> Positions(const CNailRowWalk& w, int nLimit, bool& bCut, bool bReference)
{
    std::vector<CNailPos> v;
    auto add = [&v](const CNailPos& p) { v.push_back(p); };
    bCut = bReference ? ReferenceRun(w, nLimit, add) : w.Run(nLimit, add);
    return v;
}

bool SameBits(const CNailPos& a, const CNailPos& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Ends on and just beside a spacing's multiple (within and past the
// tolerance), spacings on a fine grid, off it, about and below 0, both
// directions, all axes, starts near and past the walk's range, huge and
// non-finite values, and limits about the walk's length.
struct RandomWalks
{
    std::mt19937 rng{2718};
    std::uniform_real_distribution<double> any{-3000, 3000};

    int Pick(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }

    CNailRowWalk Next(int& nLimit)
    {
        const double kTol = g_dRealTolerance;
        const double kNaN = std::numeric_limits<double>::quiet_NaN();
        const double kInf = std::numeric_limits<double>::infinity();
        const double kSpacings[] = {75,        25, 0.5,   1.0 / 1024, 2048, 1e-4,  0,   kTol / 2,
                                    -kTol / 2, -5, 333.3, 1e5,        kNaN, 0.125, 3000};
        const double kNear[] = {0, kTol, -kTol, kTol * 0.999, -kTol * 0.999, kTol * 1.001, 1e-9};
        const double kStarts[] = {kNaN, 399999.5, -399999.5, 5e5, -5e5, 3e8, 0};
        CNailRowWalk w;
        w.bAlongX = Pick(4) != 0;
        w.bSingle = Pick(8) == 0;
        w.bOblique = w.bAlongX && Pick(3) == 0;
        if (w.bOblique)
        {
            const double beta = any(rng) / 1000;
            w.c = static_cast<float>(std::cos(beta));
            w.s = static_cast<float>(std::sin(beta));
        }
        switch (Pick(3))
        {
        case 0: w.a = std::round(any(rng)) / 10; break;
        case 1: w.a = std::round(any(rng) / 4) / 8; break;
        default: w.a = kSpacings[Pick(15)]; break;
        }
        const double u0 = Pick(8) == 0 ? kStarts[Pick(7)] : std::round(any(rng) * 8) / 8;
        // The far end: a multiple of the spacing away (give or take the
        // tolerance), or anywhere, or not finite.
        double u1 = any(rng);
        switch (Pick(6))
        {
        case 0:
        case 1:
        case 2: u1 = u0 + (Pick(2) ? 1 : -1) * Pick(80) * double(w.a) + kNear[Pick(7)]; break;
        case 3: u1 = Pick(3) == 0 ? kNaN : Pick(2) ? kInf : -kInf; break;
        case 4: u1 = u0 + (Pick(2) ? 1 : -1) * 399990.0; break;
        default: break;
        }
        const double other = any(rng);
        w.xs = w.bAlongX ? u0 : other;
        w.ys = w.bAlongX ? other : u0;
        w.z = any(rng);
        w.end = {w.bAlongX ? u1 : any(rng), w.bAlongX ? any(rng) : u1, any(rng)};
        // Now and then the rows' own limit; mostly one that keeps a walk
        // with a tiny spacing short.
        switch (Pick(20))
        {
        case 0: nLimit = Pick(10) == 0 ? 100000 : 5000; break;
        case 1:
        case 2: nLimit = Pick(5); break;
        case 3:
        case 4: nLimit = Pick(100); break;
        default: nLimit = 1000; break;
        }
        return w;
    }
};

TEST(NailRowWalk, ReplayIsTheWalkWithCRealComparisons)
{
    // The same positions and cut, bit for bit.
    RandomWalks walks;
    int nMany = 0;
    for (int i = 0; i < 5000; ++i)
    {
        int nLimit = 0;
        const CNailRowWalk w = walks.Next(nLimit);
        bool bCut = false, bRefCut = false;
        const std::vector<CNailPos> got = Positions(w, nLimit, bCut, false);
        const std::vector<CNailPos> want = Positions(w, nLimit, bRefCut, true);
        ASSERT_EQ(bCut, bRefCut) << "walk " << i;
        ASSERT_EQ(got.size(), want.size()) << "walk " << i;
        for (size_t k = 0; k < got.size(); ++k)
            ASSERT_TRUE(SameBits(got[k], want[k])) << "walk " << i << " position " << k;
        nMany += got.size() > 2 ? 1 : 0;
    }
    EXPECT_GT(nMany, 1250); // most walks run along their row
}

TEST(NailRowWalk, MeasureIsTheCountAndEndsOfTheWalk)
{
    // Counted or run, the same count, cut, first and last position, bit
    // for bit.
    RandomWalks walks;
    for (int i = 0; i < 10000; ++i)
    {
        int nLimit = 0;
        const CNailRowWalk w = walks.Next(nLimit);
        bool bRefCut = false;
        const std::vector<CNailPos> want = Positions(w, nLimit, bRefCut, true);
        int n = -1;
        CNailPos first{1, 2, 3}, last{4, 5, 6};
        const bool bCut = w.Measure(nLimit, n, first, last);
        ASSERT_EQ(bCut, bRefCut) << "walk " << i;
        ASSERT_EQ(n, static_cast<int>(want.size())) << "walk " << i;
        if (n >= 1)
        {
            ASSERT_TRUE(SameBits(first, want.front())) << "walk " << i;
        }
        if (n >= 2)
        {
            ASSERT_TRUE(SameBits(last, want.back())) << "walk " << i;
        }
    }
}
} // namespace
