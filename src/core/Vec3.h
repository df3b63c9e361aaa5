// Vec3: a plain point or direction of three doubles, compared bit for bit.
// Geometry code works on these instead of CReal; tolerant tests live in the
// geometry kernel.
#pragma once

#include <cmath>
#include <cstring>

struct Vec3
{
    double x; // coordinate units of the caller
    double y;
    double z;

    // Left uninitialised on purpose: callers assign before reading.
    Vec3() = default;
    Vec3(double ax, double ay, double az) : x(ax), y(ay), z(az) {}
    Vec3(const Vec3& o) = default;
    Vec3& operator=(const Vec3& o) = default;

    void CopyFrom(const Vec3& o) { std::memcpy(this, &o, sizeof(Vec3)); }

    Vec3 operator+(const Vec3& o) const { return Vec3(x + o.x, y + o.y, z + o.z); }
    Vec3 operator-(const Vec3& o) const { return Vec3(x - o.x, y - o.y, z - o.z); }
    Vec3 operator*(double f) const { return Vec3(x * f, y * f, z * f); }
    Vec3& operator+=(const Vec3& o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator*=(double f)
    {
        x *= f;
        y *= f;
        z *= f;
        return *this;
    }

    double Dot(const Vec3& o) const { return 0.0 + x * o.x + y * o.y + z * o.z; }
    double LengthSquared() const { return 0.0 + x * x + y * y + z * z; }
    double Length() const { return std::sqrt(LengthSquared()); }

    // Scales to unit length by the reciprocal; a (near) zero or NaN length
    // leaves the zero vector. Returns the former length or 0.
    double Normalize()
    {
        const double len = Length();
        if (len > 2.220446049250313e-16)
        {
            const double r = 1.0 / len;
            x *= r;
            y *= r;
            z *= r;
            return len;
        }
        x = y = z = 0.0;
        return 0.0;
    }

    // Exact: -0.0 and 0.0 differ.
    bool operator==(const Vec3& o) const { return std::memcmp(this, &o, sizeof(Vec3)) == 0; }
    bool operator!=(const Vec3& o) const { return !(*this == o); }

    double Z() const { return z; }
};

static_assert(sizeof(Vec3) == 3 * sizeof(double), "Vec3 is three packed doubles");
