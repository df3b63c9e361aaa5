// Vec2: a plain 2D point or direction of two doubles, compared bit for bit.
#pragma once

#include <cmath>
#include <cstring>

struct Vec2
{
    double x; // coordinate units of the caller
    double y;

    // Left uninitialised on purpose: callers assign before reading.
    Vec2() = default;
    Vec2(double ax, double ay) : x(ax), y(ay) {}
    Vec2(const Vec2& o) = default;
    Vec2& operator=(const Vec2& o) = default;

    void CopyFrom(const Vec2& o) { std::memcpy(this, &o, sizeof(Vec2)); }

    Vec2 operator+(const Vec2& o) const { return Vec2(x + o.x, y + o.y); }
    Vec2 operator-(const Vec2& o) const { return Vec2(x - o.x, y - o.y); }
    Vec2 operator*(double f) const { return Vec2(x * f, y * f); }
    Vec2& operator+=(const Vec2& o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator*=(double f)
    {
        x *= f;
        y *= f;
        return *this;
    }

    double Length() const { return std::sqrt(x * x + y * y); }

    // Kernel algebra on the plane type.
    double Dot(const Vec2& o) const { return x * o.x + y * o.y; }
    double Cross(const Vec2& o) const { return x * o.y - y * o.x; }
    Vec2 Scale(double f) const { return Vec2(x * f, y * f); }
    Vec2 Perp() const { return Vec2(y, -x); } // right-hand normal
    // Divides by the length above 2^-52, else leaves (0, 0); returns the
    // former length or 0.
    double Normalize()
    {
        const double len = Length();
        if (len > 2.220446049250313e-16)
        {
            x /= len;
            y /= len;
            return len;
        }
        x = y = 0.0;
        return 0.0;
    }
    double operator[](int i) const { return i == 0 ? x : y; }

    bool operator==(const Vec2& o) const { return std::memcmp(this, &o, sizeof(Vec2)) == 0; }
    bool operator!=(const Vec2& o) const { return !(*this == o); }

    double X() const { return x; }
    double& Y() { return y; }
    const double& Y() const { return y; }
};

static_assert(sizeof(Vec2) == 2 * sizeof(double), "Vec2 is two packed doubles");
