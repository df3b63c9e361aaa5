// Value types of the geometry kernel: planes, oriented 2D lines, matrices,
// contours, polygon vertices and the records of hit and clip lists.
// Everything is a plain value owned by the caller; no type here allocates
// beyond its std::vector members.
#pragma once

#include <cstdint>
#include <vector>

#include "core/Vec2.h"
#include "core/Vec2Pair.h"
#include "core/Vec3.h"
#include "core/Vec3Pair.h"

// Ordered points of a polyline or polygon; a closed polygon may repeat its
// first point at the end.
using Contour3D = std::vector<Vec3>;
using Contour2D = std::vector<Vec2>;

// The plane a*x + b*y + c*z = d; (a, b, c) need not be a unit normal. Also
// the homogeneous point (x, y, z, w) of the 4 x 4 transforms.
struct CPlane
{
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    double d = 0.0;

    CPlane() = default;
    CPlane(double aa, double ab, double ac, double ad) : a(aa), b(ab), c(ac), d(ad) {}

    void Set(const Vec3& normal, const Vec3& point);
    void SetFrom3Points(const Vec3& p, const Vec3& q, const Vec3& r);
    void SetValues(double aa, double ab, double ac, double ad);
    // Signed value a*x + b*y + c*z - d; a distance only for a unit normal.
    double Distance(const Vec3& p) const;
    // 2 below, 1 above, 0 exactly in the plane (no tolerance).
    int WhichSide(const Vec3& p) const;
    // Scales to a unit normal; a zero normal leaves the plane unchanged.
    void Normalize();
    Vec3 GetNormal() const { return Vec3(a, b, c); }
    double GetD() const { return d; }
    // Component i (0..3) of the 4-double value.
    double& operator[](int i) { return i == 0 ? a : i == 1 ? b : i == 2 ? c : d; }
    double operator[](int i) const { return i == 0 ? a : i == 1 ? b : i == 2 ? c : d; }
};

// Oriented 2D line in point-and-direction and in normal-and-offset form.
struct Line2D
{
    Vec2 origin{0.0, 0.0};    // a point of the line
    Vec2 direction{0.0, 0.0}; // not normalised
    Vec2 normal{0.0, 0.0};    // not normalised; points to the right of p -> q
    double offset = 0.0;      // normal . x on the line

    void Clear();
    // point form: origin p, direction q - p; else normal and offset only.
    void Set(const Vec2& p, const Vec2& q, bool pointForm);
    // normal . x - offset: positive to the right of the builder's direction.
    double SignedDistance(const Vec2& x) const;
    double Distance(const Vec2& x) const { return SignedDistance(x); }
    const Vec2& GetNormal() const { return normal; }
    double GetOffset() const { return offset; }
};

// 3 x 3 matrix, row-major, applied to column vectors from the left.
struct Mat3
{
    double m[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};

    static int Index(int row, int col) { return row * 3 + col; }
    void Set(double m00, double m01, double m02, double m10, double m11, double m12, double m20,
             double m21, double m22);
    double& At(int row, int col) { return m[Index(row, col)]; }
    double At(int row, int col) const { return m[Index(row, col)]; }
    Mat3 operator+(const Mat3& o) const;
    Mat3 operator*(double f) const;
    Vec3 operator*(const Vec3& v) const;
};

// 4 x 4 homogeneous matrix, row-major, applied to column vectors.
struct Mat4
{
    double m[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

    static int Index(int row, int col) { return row * 4 + col; }
    void Set(const double (&values)[16]);
    double& At(int row, int col) { return m[Index(row, col)]; }
    double At(int row, int col) const { return m[Index(row, col)]; }
    CPlane operator*(const CPlane& v) const;
    Mat4 operator*(const Mat4& o) const;
};

// One vertex of a polygon machining in the kernel's form.
struct ContourElement
{
    int kind = 0;              // 0 plain vertex, 1 arc vertex, 2 middle point
    Vec3 point{0.0, 0.0, 0.0}; // caller's coordinates
    double depth = 0.0;        // machining depth
    int index = 0;             // vertex index in the machining
    double angle = 0.0;        // arc angle
    double radius = 0.0;       // arc radius
    int arcMode = 0;           // arc mode of the vertex
};
using ElementContour = std::vector<ContourElement>;

// A line of the body code with its one-byte flag.
struct FlaggedLine
{
    Vec3Pair line;
    std::uint8_t flag = 0;
};

// One piece of a clipped segment.
struct ClipSegment
{
    Vec3Pair piece;       // origin and direction; z = 0 for 2D clipping
    int inside = 0;       // 1 inside or on the boundary, 0 outside
    int boundaryCode = 0; // 3 when an inside piece runs along the boundary
};

// Where a line or a sweep meets a polygon.
struct HitRecord
{
    Vec3 point{0.0, 0.0, 0.0};
    double distance = 0.0;   // sweep distance; 0 for line hits
    int side = 0;            // CPlane::WhichSide code; 0 for line hits
    std::uint8_t valid = 1;  // 1 for every hit made
    std::uint8_t vertex = 0; // 1 at a polygon vertex, 0 inside an edge
    std::uint8_t inside = 1; // 1 when the hit counts
};
