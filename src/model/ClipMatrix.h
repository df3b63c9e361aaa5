// Column-major 4x4 matrices as GL keeps them: the product that takes model
// space to clip space (projection times model-view), and a point under one.
#pragma once

namespace ZavClip
{
// a times b.
inline void Multiply(const double* a, const double* b, double* out)
{
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
        {
            double v = 0;
            for (int k = 0; k < 4; ++k)
                v += a[k * 4 + r] * b[c * 4 + k];
            out[c * 4 + r] = v;
        }
}

// x, y, z and w of the point p (x, y, z, 1) under m.
inline void Transform(const double* m, const double* p, double* out)
{
    for (int r = 0; r < 4; ++r)
        out[r] = m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r];
}
} // namespace ZavClip
