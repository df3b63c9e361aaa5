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
    // The walk goes on while cur <= u1 (up) or cur >= u1 (down) within
    // CReal's tolerance: up to u1 + tolerance, down to no less than
    // u1 - tolerance; a NaN goes on down and stops up, as the comparison
    // does. A spacing that is not above 0 stops after the first position.
    const double dU1 = double(u1);
    const double dBound = bDescending ? dU1 - g_dRealTolerance : dU1 + g_dRealTolerance;
    const bool bPositive = a > 0;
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
        const bool bOn = bDescending ? !(cur < dBound) : cur <= dBound;
        // |cur| < 400000, false for a NaN as fabs's test is.
        if (!(bOn && cur < 400000 && cur > -400000 && bPositive))
            return false;
        if (n >= nLimit)
            return true;
    }
}
