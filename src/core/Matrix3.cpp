// Matrix3 algebra and the element-side transforms of tilted machinings.
#include "core/Matrix3.h"

#include <cmath>

namespace
{
constexpr double kDegToRad = 0.017453292519943295;
constexpr double kPi = 3.141592653589793;
constexpr double kPiHalf = 1.5707963267948966;
constexpr double kThreePiHalf = 4.71238898038469;

Matrix3 MakeMatrix(double r00, double r01, double r02, double r10, double r11, double r12,
                   double r20, double r21, double r22)
{
    Matrix3 m;
    m(0, 0) = r00;
    m(0, 1) = r01;
    m(0, 2) = r02;
    m(1, 0) = r10;
    m(1, 1) = r11;
    m(1, 2) = r12;
    m(2, 0) = r20;
    m(2, 1) = r21;
    m(2, 2) = r22;
    return m;
}

// The orientation of the faces 1 to 4, index face - 1.
const Matrix3& FaceMatrix(int face)
{
    static const Matrix3 faces[4] = {
        MakeMatrix(0, 0, -1, -1, 0, 0, 0, 1, 0),
        MakeMatrix(0, 1, 0, -1, 0, 0, 0, 0, 1),
        MakeMatrix(0, 0, 1, -1, 0, 0, 0, -1, 0),
        MakeMatrix(0, -1, 0, -1, 0, 0, 0, 0, -1),
    };
    // Needs a face from 1 to 4; BuildSideMatrix refuses others before it calls this.
    return faces[face - 1];
}

// For row vectors a positive angle turns x towards y: (1, 0, 0) becomes (c, s, 0).
Matrix3 Rz(const CReal& a)
{
    const double c = std::cos(a.GetValue());
    const double s = std::sin(a.GetValue());
    return MakeMatrix(c, s, 0, -s, c, 0, 0, 0, 1);
}

// Likewise turns y towards z: (0, 1, 0) becomes (0, c, s).
Matrix3 Rx(const CReal& a)
{
    const double c = std::cos(a.GetValue());
    const double s = std::sin(a.GetValue());
    return MakeMatrix(1, 0, 0, 0, c, s, 0, -s, c);
}

// A half turn about y; applied twice it restores the point.
void NegateXZ(CReal p[3])
{
    p[0] = -p[0];
    p[2] = -p[2];
}
} // namespace

void Matrix3Multiply(Matrix3& c, const Matrix3& a, const Matrix3& b)
{
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 3; ++j)
        {
            // The sum builds up in c while a and b are still being read, so c sharing storage with
            // either would spoil later entries.
            c(i, j) = 0.0;
            for (int k = 0; k < 3; ++k)
                c(i, j) += a(i, k) * b(k, j);
        }
    }
}

void VectorTimesMatrix3(CReal out[3], const CReal v[3], const Matrix3& m)
{
    for (int j = 0; j < 3; ++j)
    {
        out[j] = 0.0;
        for (int i = 0; i < 3; ++i)
            out[j] += v[i] * m(i, j);
    }
}

void Matrix3Transpose(Matrix3& m)
{
    for (int i = 0; i < 3; ++i)
    {
        // Stopping below the diagonal swaps each pair once; a full pass would swap everything
        // back.
        for (int j = 0; j < i; ++j)
        {
            const CReal t = m(i, j);
            m(i, j) = m(j, i);
            m(j, i) = t;
        }
    }
}

// out is Rz(s2) * Rx(r) * Rz(s) * face matrix, so a row vector meets Rz(s2) first and the face
// orientation last. With a1 = 90 and a2 = a3 = 0 the three angles come to 0 and out is the face
// matrix alone.
int BuildSideMatrix(Matrix3& out, int face, CReal a1, CReal a2, CReal a3, int face2)
{
    CReal v = a1 * kDegToRad;
    const CReal u = a2 * kDegToRad;
    CReal t = a3 * kDegToRad;
    if (face != face2)
        return 0;
    // No orientation exists for other faces: refuse rather than guess.
    if (face < 1 || face > 4)
        return 0;
    const bool steep = t > kPiHalf;
    CReal p;
    // The quotient needs a nonzero sin(v) and a finite tan(t). In the excluded cases p is the tilt
    // itself, less a half turn when steep: 135 degrees gives -45, within the range atan returns.
    if (v != 0.0 && v != kPi && t != kPiHalf)
        p = atan(tan(t) / sin(v));
    else
        p = steep ? t - kPi : t;
    const CReal s = steep ? v - kThreePiHalf : v - kPiHalf;
    const CReal r = steep ? -p : p;
    const CReal s2 = steep ? u : -u;
    Matrix3 inner, middle;
    Matrix3Multiply(inner, Rz(s), FaceMatrix(face));
    Matrix3Multiply(middle, Rx(r), inner);
    Matrix3Multiply(out, Rz(s2), middle);
    return 1;
}

int TransformToSidePlain(const CReal origin[3], int face, CReal a1, CReal a2, CReal a3, int face2,
                         CReal out[3], const CReal in[3])
{
    Matrix3 m;
    if (!BuildSideMatrix(m, face, a1, a2, a3, face2))
        return 0;
    VectorTimesMatrix3(out, in, m);
    // The shift follows the rotation, so origin is given in the coordinates of out.
    for (int j = 0; j < 3; ++j)
        out[j] += origin[j];
    return 1;
}

int TransformFromSidePlain(const CReal origin[3], int face, CReal a1, CReal a2, CReal a3, int face2,
                           const CReal in[3], CReal out[3])
{
    Matrix3 m;
    if (!BuildSideMatrix(m, face, a1, a2, a3, face2))
        return 0;
    // M is a product of orthogonal matrices, so its transpose is its inverse.
    Matrix3Transpose(m);
    // The shift is undone before the rotation, the reverse of the forward order. As d is a copy,
    // in and out may be the same array here.
    const CReal d[3] = {in[0] - origin[0], in[1] - origin[1], in[2] - origin[2]};
    VectorTimesMatrix3(out, d, m);
    return 1;
}

int TransformToSide(const CReal origin[3], int face, CReal a1, CReal a2, CReal a3, int side,
                    CReal out[3], CReal in[3])
{
    const CReal t = a3 * kDegToRad;
    if (t > kPiHalf)
        NegateXZ(in);
    // For a tilt above 90 degrees and side 5 the two negations cancel; with side 6 only the first
    // applies. The caller's array keeps the signs it ends up with.
    if (side == 5)
        NegateXZ(in);
    else if (side != 6)
        return 0;
    return TransformToSidePlain(origin, face, a1, a2, a3, face, out, in);
}

int TransformFromSide(const CReal origin[3], int face, CReal a1, CReal a2, CReal a3, int side,
                      const CReal in[3], CReal out[3])
{
    if (!TransformFromSidePlain(origin, face, a1, a2, a3, face, in, out))
        return 0;
    const CReal t = a3 * kDegToRad;
    // The negations come after the inverse rotation because TransformToSide makes them before the
    // forward one.
    if (t > kPiHalf)
        NegateXZ(out);
    if (side == 5)
        NegateXZ(out);
    else if (side != 6)
        return 0;
    return 1;
}
