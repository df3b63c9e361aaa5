// The segment chaining in its first, quadratic form: each step scans the
// whole remaining list for the first segment starting at the current end
// and the whole ring for a repeated point. Kept to measure and to check the
// indexed form against; not used by the kernel.
#pragma once

#include <cmath>
#include <vector>

#include "core/Vec2.h"
#include "core/Vec2Pair.h"
#include "geometry/KernelTypes.h"

namespace chainref
{

inline bool Near(const Vec2& p, const Vec2& q, double eps)
{
    if (p == q)
        return true;
    const double dx = p.x - q.x, dy = p.y - q.y;
    return std::sqrt(dx * dx + dy * dy) <= eps;
}

inline bool TakeStartingAt(std::vector<Vec2Pair>& work, const Vec2& p, Vec2& end)
{
    for (size_t i = 0; i < work.size(); ++i)
    {
        if (Near(work[i].first, p, 0.001))
        {
            end = work[i].End();
            work.erase(work.begin() + static_cast<long>(i));
            return true;
        }
    }
    return false;
}

inline void ChainSegments(const std::vector<Vec2Pair>& segments, std::vector<Contour2D>& out)
{
    out.clear();
    std::vector<Vec2Pair> work = segments;
    if (work.size() < 3)
        return;
    while (!work.empty())
    {
        const Vec2Pair s = work.front();
        work.erase(work.begin());
        Contour2D ring{s.first, s.End()};
        Vec2 p = ring.back();
        Vec2 q(0.0, 0.0);
        while (TakeStartingAt(work, p, q))
        {
            bool seen = false;
            for (const Vec2& r : ring)
                seen = seen || Near(r, q, 0.001);
            if (!seen && !work.empty())
                ring.push_back(q);
            p = q;
        }
        if (!(ring.size() < 3 || Near(ring.front(), ring.back(), 0.001)))
            ring.push_back(ring.front());
        out.push_back(ring);
    }
}

} // namespace chainref
