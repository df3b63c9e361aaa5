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

TEST(NailRowWalk, ReplayIsTheWalkWithCRealComparisons)
{
    // Ends on and just beside a spacing's multiple (within and past the
    // tolerance), spacings about and below 0, both directions, all axes,
    // huge and non-finite values: the same positions and cut, bit for bit.
    std::mt19937 rng(2718);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::uniform_real_distribution<double> any(-3000, 3000);
    const double kTol = g_dRealTolerance;
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    const double kInf = std::numeric_limits<double>::infinity();
    const double kSpacings[] = {75, 25, 0.5, 1e-4, 0, kTol / 2, -kTol / 2, -5, 333.3, 1e5, kNaN};
    const double kNear[] = {0, kTol, -kTol, kTol * 0.999, -kTol * 0.999, kTol * 1.001, 1e-9};
    int nMany = 0;
    for (int i = 0; i < 20000; ++i)
    {
        CNailRowWalk w;
        w.bAlongX = pick(4) != 0;
        w.bSingle = pick(8) == 0;
        w.bOblique = w.bAlongX && pick(3) == 0;
        if (w.bOblique)
        {
            const double beta = any(rng) / 1000;
            w.c = static_cast<float>(std::cos(beta));
            w.s = static_cast<float>(std::sin(beta));
        }
        w.a = pick(3) == 0 ? std::round(any(rng)) / 10 : kSpacings[pick(11)];
        const double u0 = pick(40) == 0 ? kNaN : pick(4) == 0 ? 0.0 : std::round(any(rng) * 8) / 8;
        // The far end: a multiple of the spacing away (give or take the
        // tolerance), or anywhere, or not finite.
        double u1 = any(rng);
        switch (pick(6))
        {
        case 0:
        case 1:
        case 2: u1 = u0 + (pick(2) ? 1 : -1) * pick(80) * double(w.a) + kNear[pick(7)]; break;
        case 3: u1 = pick(3) == 0 ? kNaN : pick(2) ? kInf : -kInf; break;
        case 4: u1 = u0 + (pick(2) ? 1 : -1) * 399990.0; break;
        default: break;
        }
        const double other = any(rng);
        w.xs = w.bAlongX ? u0 : other;
        w.ys = w.bAlongX ? other : u0;
        w.z = any(rng);
        w.end = {w.bAlongX ? u1 : any(rng), w.bAlongX ? any(rng) : u1, any(rng)};
        const int nLimit = pick(10) == 0 ? pick(5) : 100000;
        bool bCut = false, bRefCut = false;
        const std::vector<CNailPos> got = Positions(w, nLimit, bCut, false);
        const std::vector<CNailPos> want = Positions(w, nLimit, bRefCut, true);
        ASSERT_EQ(bCut, bRefCut) << "walk " << i;
        ASSERT_EQ(got.size(), want.size()) << "walk " << i;
        for (size_t k = 0; k < got.size(); ++k)
            ASSERT_TRUE(SameBits(got[k], want[k])) << "walk " << i << " position " << k;
        nMany += got.size() > 2 ? 1 : 0;
    }
    EXPECT_GT(nMany, 5000); // most walks run along their row
}
} // namespace
