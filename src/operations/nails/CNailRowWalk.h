// CNailRowWalk: the nail positions of one row, kept as the walk that
// yields them (start, step, axis and count) and replayed where they are
// used. A row holds these few numbers, not a list of its positions; a
// replay gives the same numbers, operation for operation, as the first run.
#pragma once

#include "core/CReal.h"

#include <cmath>

struct CNailPos
{
    double x, y, z;
};

class CNailRowWalk
{
public:
    // How the walk runs: along x or y, obliquely (steps c and s), or a
    // single point.
    bool bAlongX = true, bSingle = false, bOblique = false;
    int nCount = 0; // the positions the walk yields
    float c = 1.0f, s = 1.0f;
    CReal xs, ys; // the row's start
    double z = 0; // the height of every position
    CReal a;      // the spacing; 0: the two end points only
    CNailPos end{0, 0, 0};

    // The coordinates along the main axis of the start and the end.
    CReal U0() const { return bAlongX ? xs : ys; }
    CReal U1() const { return bAlongX ? end.x : end.y; }

    // Calls f with each position in order, at most nLimit of them; true
    // when the walk has more than nLimit.
    template <class F>
    bool Run(int nLimit, F f) const;

    // What Run(nLimit, f) yields without the positions between its ends:
    // their count n, the first and (for n >= 2) the last; true when cut.
    // A walk on a fine grid is counted without being run.
    bool Measure(int nLimit, int& n, CNailPos& first, CNailPos& last) const;

private:
    // The walk goes on while cur <= u1 (up) or cur >= u1 (down) within
    // CReal's tolerance: up to u1 + tolerance, down to no less than
    // u1 - tolerance; a NaN goes on down and stops up, as the comparison
    // does. Also |cur| < 400000, false for a NaN as fabs's test is.
    static double Bound(bool bDescending, CReal u1)
    {
        return bDescending ? double(u1) - g_dRealTolerance : double(u1) + g_dRealTolerance;
    }
    static bool GoesOn(double cur, double dBound, bool bDescending)
    {
        const bool bOn = bDescending ? !(cur < dBound) : cur <= dBound;
        return bOn && cur < 400000 && cur > -400000;
    }
};

template <class F>
bool CNailRowWalk::Run(int nLimit, F f) const
{
    if (nLimit <= 0)
        return false;
    if (a == 0)
    {
        f(CNailPos{double(xs), double(ys), z});
        if (!bSingle && nLimit > 1)
            f(end);
        return false;
    }
    const CReal u0 = U0(), u1 = U1();
    const bool bDescending = u0 > u1;
    const double dBound = Bound(bDescending, u1);
    const bool bPositive = a > 0; // else it stops after the first position
    const double dXs = double(xs), dYs = double(ys);
    double cur = double(u0);
    float yRun = static_cast<float>(ys);
    const float as = static_cast<float>(a) * s;
    const double ac = double(a) * c;
    const bool bRunY = bAlongX && bOblique;
    for (int n = 1;; ++n)
    {
        CNailPos p{dXs, cur, z};
        if (bAlongX)
        {
            p.x = cur;
            p.y = bRunY ? double(yRun) : dYs;
            if (bRunY)
                yRun = bDescending ? yRun - as : yRun + as;
        }
        f(p);
        cur = bDescending ? cur - ac : cur + ac;
        if (!(bPositive && GoesOn(cur, dBound, bDescending)))
            return false;
        if (n >= nLimit)
            return true;
    }
}

inline bool CNailRowWalk::Measure(int nLimit, int& n, CNailPos& first, CNailPos& last) const
{
    auto run = [&] {
        n = 0;
        return Run(nLimit, [&](const CNailPos& p) {
            (n == 0 ? first : last) = p;
            ++n;
        });
    };
    if (nLimit <= 0 || a == 0 || (bAlongX && bOblique) || !(a > 0))
        return run();
    const CReal u0 = U0(), u1 = U1();
    const bool bDescending = u0 > u1;
    const double dU0 = double(u0), ac = double(a) * c;
    // Start and step on a grid of 2^-24 and every position the walk could
    // reach below 2^29: then each step's sum is exact, and the k-th
    // position is u0 + k ac (or u0 - k ac) as the run adds it up.
    constexpr double kGrid = 16777216.0, kRange = 268435456.0;
    auto onGrid = [](double v) {
        const double g = v * kGrid;
        return g == double(static_cast<long long>(g));
    };
    if (!(dU0 < kRange && dU0 > -kRange && ac > 0 && ac * (nLimit + 1.0) < kRange) ||
        !onGrid(dU0) || !onGrid(ac))
        return run();
    const double dBound = Bound(bDescending, u1);
    auto at = [&](int k) { return bDescending ? dU0 - k * ac : dU0 + k * ac; };
    auto goesOn = [&](int k) { return GoesOn(at(k), dBound, bDescending); };
    // The steps the walk takes before it stops, from an estimate that is
    // off by a step or so.
    int nSteps = 0;
    if (goesOn(1))
    {
        const double dLimit = bDescending ? (dBound > -400000 ? dBound : -400000)
                                          : (dBound < 400000 ? dBound : 400000);
        const double dEst = bDescending ? (dU0 - dLimit) / ac : (dLimit - dU0) / ac;
        nSteps = dEst < 1 ? 1 : dEst > nLimit ? nLimit : static_cast<int>(dEst);
        int nFixes = 0;
        while (nSteps > 1 && !goesOn(nSteps))
        {
            --nSteps;
            if (++nFixes > 4)
                return run();
        }
        while (nSteps < nLimit && goesOn(nSteps + 1))
        {
            ++nSteps;
            if (++nFixes > 4)
                return run();
        }
    }
    const bool bCut = nSteps >= nLimit;
    n = bCut ? nLimit : nSteps + 1;
    auto pos = [&](double cur) {
        return bAlongX ? CNailPos{cur, double(ys), z} : CNailPos{double(xs), cur, z};
    };
    first = pos(dU0);
    if (n >= 2)
        last = pos(at(n - 1));
    return bCut;
}
