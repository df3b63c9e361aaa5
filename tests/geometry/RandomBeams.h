// Random beam bodies for the saw-cut and section tests.
#pragma once

#include "geometry/CZavVectorBalken.h"

#include <random>

namespace RandomBeams
{
// A four-cornered beam with slanted ends, or a six-cornered one with
// pointed ends, of random size; *pnFaces, when given, its number of faces.
inline Contour3D RandomBeam(std::mt19937& rng, int* pnFaces = nullptr)
{
    std::uniform_real_distribution<double> len(300, 5000), wide(30, 120), high(40, 260),
        skew(-40, 40), tip(0, 30);
    const double L = len(rng), W = wide(rng), H = high(rng);
    Contour3D c;
    if (rng() % 3 == 0)
    {
        const double m = W / 2;
        CZavVectorBalken::GetBT6Vertex(L, W, H, 0, 0, 0, m, -tip(rng), W, 0, W, L, m, L + tip(rng),
                                       0, L, c);
        if (pnFaces)
            *pnFaces = 8;
        return c;
    }
    const double a = rng() % 2 ? skew(rng) : 0.0, b = rng() % 2 ? skew(rng) : 0.0;
    CZavVectorBalken::GetBT4Vertex(L, W, H, 0, 0, 0, W, 0, W + a, L + b, a, L, c);
    if (pnFaces)
        *pnFaces = 6;
    return c;
}
} // namespace RandomBeams
