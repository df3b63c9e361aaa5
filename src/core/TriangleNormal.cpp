// Triangle normals in single precision.
#include "core/TriangleNormal.h"

#include <cmath>

void NormalizeVector3f(float v[3])
{
    float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (len == 0.0f)
        len = 1.0f;
    v[0] /= len;
    v[1] /= len;
    v[2] /= len;
}

// The order of the points sets the sign: (0,0,0), (1,0,0), (0,1,0) give a = (-1,0,0), b = (1,-1,0)
// and the normal (0,0,1). Points on one line with an exactly zero product leave a zero normal.
void TriangleNormal(const float points[9], float normal[3])
{
    const float a[3] = {points[0] - points[3], points[1] - points[4], points[2] - points[5]};
    const float b[3] = {points[3] - points[6], points[4] - points[7], points[5] - points[8]};
    normal[0] = a[1] * b[2] - a[2] * b[1];
    normal[1] = a[2] * b[0] - a[0] * b[2];
    normal[2] = a[0] * b[1] - a[1] * b[0];
    NormalizeVector3f(normal);
}

// i, j and k count vertices, not floats: vertex 2 starts at vertices[6].
void CopyTriangleVertices(const float* vertices, int i, int j, int k, float out[9])
{
    const int index[3] = {i, j, k};
    for (int n = 0; n < 3; ++n)
    {
        out[n * 3 + 0] = vertices[index[n] * 3 + 0];
        out[n * 3 + 1] = vertices[index[n] * 3 + 1];
        out[n * 3 + 2] = vertices[index[n] * 3 + 2];
    }
}
