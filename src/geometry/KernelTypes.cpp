// Member operations of the kernel's value types.
#include "geometry/KernelTypes.h"

// The normal is stored at its given length and d scales with it: normal (0,0,2) through (5,5,3)
// gives d = 6.
void CPlane::Set(const Vec3& normal, const Vec3& point)
{
    a = normal.x;
    b = normal.y;
    c = normal.z;
    d = normal.Dot(point);
}

void CPlane::SetFrom3Points(const Vec3& p, const Vec3& q, const Vec3& r)
{
    const Vec3 u = q - p;
    const Vec3 v = r - p;
    // Cross product of the two edges from p; swapping q and r turns the normal round and with it
    // the sides WhichSide reports.
    Vec3 n(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x);
    n.Normalize(); // collinear points leave the zero normal and the plane (0,0,0,0)
    Set(n, p);
}

void CPlane::SetValues(double aa, double ab, double ac, double ad)
{
    a = aa;
    b = ab;
    c = ac;
    d = ad;
}

double CPlane::Distance(const Vec3& p) const { return a * p.x + b * p.y + c * p.z - d; }

// Only the sign of Distance matters, so the normal need not be of unit length.
int CPlane::WhichSide(const Vec3& p) const
{
    const double v = Distance(p);
    if (v < 0.0)
        return 2;
    if (v > 0.0)
        return 1;
    return 0;
}

// A zero normal would turn every coefficient into NaN: the plane stays.
void CPlane::Normalize()
{
    const double len = GetNormal().Length();
    if (!(len > 0.0))
        return;
    // d is scaled along with the normal, which keeps the same plane: (0,0,2,6) becomes (0,0,1,3).
    const double r = 1.0 / len;
    a *= r;
    b *= r;
    c *= r;
    d *= r;
}

void Line2D::Clear() { *this = Line2D(); }

// Each call fills one form and leaves the other's fields as they were. SignedDistance reads normal
// and offset, so it needs a call with pointForm false.
void Line2D::Set(const Vec2& p, const Vec2& q, bool pointForm)
{
    const Vec2 dir = q - p;
    if (pointForm)
    {
        origin = p;
        direction = dir;
        return;
    }
    // The direction turned a quarter clockwise: from (0,0) to (2,0) the normal is (0,-2), and
    // SignedDistance of (1,-1) is 2, the distance 1 times the length 2.
    normal = Vec2(dir.y, -dir.x);
    offset = normal.x * p.x + normal.y * p.y;
}

double Line2D::SignedDistance(const Vec2& x) const
{
    return normal.x * x.x + normal.y * x.y - offset;
}

void Mat3::Set(double m00, double m01, double m02, double m10, double m11, double m12, double m20,
               double m21, double m22)
{
    const double v[9] = {m00, m01, m02, m10, m11, m12, m20, m21, m22};
    for (int i = 0; i < 9; ++i)
        m[i] = v[i];
}

Mat3 Mat3::operator+(const Mat3& o) const
{
    Mat3 r;
    for (int i = 0; i < 9; ++i)
        r.m[i] = m[i] + o.m[i];
    return r;
}

Mat3 Mat3::operator*(double f) const
{
    Mat3 r;
    for (int i = 0; i < 9; ++i)
        r.m[i] = m[i] * f;
    return r;
}

Vec3 Mat3::operator*(const Vec3& v) const
{
    return Vec3(m[0] * v.x + m[1] * v.y + m[2] * v.z, m[3] * v.x + m[4] * v.y + m[5] * v.z,
                m[6] * v.x + m[7] * v.y + m[8] * v.z);
}

void Mat4::Set(const double (&values)[16])
{
    for (int i = 0; i < 16; ++i)
        m[i] = values[i];
}

// The operand is treated as a homogeneous point with d as w, not as a plane's coefficients.
CPlane Mat4::operator*(const CPlane& v) const
{
    CPlane r;
    for (int i = 0; i < 4; ++i)
    {
        double s = 0.0;
        for (int j = 0; j < 4; ++j)
            s += m[Index(i, j)] * v[j];
        r[i] = s;
    }
    return r;
}

// In the product the right-hand matrix acts first on a vector, so the order of the factors
// matters.
Mat4 Mat4::operator*(const Mat4& o) const
{
    Mat4 r;
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 4; ++j)
        {
            double s = 0.0;
            for (int k = 0; k < 4; ++k)
                s += m[Index(i, k)] * o.m[Index(k, j)];
            r.m[Index(i, j)] = s;
        }
    }
    return r;
}
