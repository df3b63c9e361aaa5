// CZavVectorPosition: CPosition <-> Vec3/Vec2 conversions and the normal of
// three positions.
#include "geometry/CZavVectorPosition.h"

// Converts between record positions and kernel vectors, in both directions. The pointer overloads
// check for null and forward to the reference ones, and the plane-based conversions go through
// Vec3, so each coordinate mapping is written once. The cross product and the normal convert their
// inputs, call the CZavVector kernel and convert the result back.
CZavVectorPosition::~CZavVectorPosition() = default;

Vec3 CZavVectorPosition::PositionToVec3(const CPosition& p)
{
    return Vec3(p.GetX().GetValue(), p.GetY().GetValue(), p.GetZ().GetValue());
}

Vec3 CZavVectorPosition::PositionToVec3(const CPosition* p)
{
    return p ? PositionToVec3(*p) : ZV_ORIGIN;
}

CPosition CZavVectorPosition::Vec3ToPosition(const Vec3& v)
{
    CPosition p;
    SetPositionFromVec3(v, p);
    return p;
}

Vec2 CZavVectorPosition::PositionToVec2(const CPosition& p, int plane)
{
    const Vec3 v = PositionToVec3(p);
    // The two kept coordinates stay in x, y, z order and the third is dropped, so (3, 7, 4) on
    // plane 1 gives (3, 4).
    switch (plane)
    {
    case 0: return Vec2(v.y, v.z);
    case 1: return Vec2(v.x, v.z);
    case 2: return Vec2(v.x, v.y);
    default: return ZV_ORIGIN_2D;
    }
}

Vec2 CZavVectorPosition::PositionToVec2(const CPosition* p, int plane)
{
    return p ? PositionToVec2(*p, plane) : ZV_ORIGIN_2D;
}

CPosition CZavVectorPosition::Vec2ToPosition(const Vec2& v, int plane)
{
    // The dropped coordinate comes back as zero: (3, 4) on plane 1 becomes (3, 0, 4). An unknown
    // plane yields the origin.
    switch (plane)
    {
    case 0: return Vec3ToPosition(Vec3(0.0, v.x, v.y));
    case 1: return Vec3ToPosition(Vec3(v.x, 0.0, v.y));
    case 2: return Vec3ToPosition(Vec3(v.x, v.y, 0.0));
    default: return Vec3ToPosition(ZV_ORIGIN);
    }
}

Vec3 CZavVectorPosition::Vec2ToVec3(const Vec2& v) { return Vec3(v.x, v.y, 0.0); }

void CZavVectorPosition::SetPositionFromVec3(const Vec3& v, CPosition* p)
{
    if (p)
        SetPositionFromVec3(v, *p);
}

void CZavVectorPosition::SetPositionFromVec3(const Vec3& v, CPosition& p) { p.Set(v.x, v.y, v.z); }

void CZavVectorPosition::SetPositionFromVec2(const Vec2& v, int plane, CPosition* p)
{
    if (p)
        SetPositionFromVec2(v, plane, *p);
}

void CZavVectorPosition::SetPositionFromVec2(const Vec2& v, int plane, CPosition& p)
{
    // Without this check an unknown plane would overwrite p with the origin that Vec2ToPosition
    // returns; here p keeps its old value.
    if (plane < 0 || plane > 2)
        return;
    p = Vec2ToPosition(v, plane);
}

CPosition CZavVectorPosition::CrossProduct(const CPosition& a, const CPosition& b)
{
    Vec3 out;
    CZavVector::CrossProduct(PositionToVec3(a), PositionToVec3(b), out);
    return Vec3ToPosition(out);
}

CPosition CZavVectorPosition::NormalFrom3Positions(const CPosition& p, const CPosition& q,
                                                   const CPosition& r)
{
    Vec3 out;
    NormalFrom3Points(PositionToVec3(p), PositionToVec3(q), PositionToVec3(r), out);
    return Vec3ToPosition(out);
}
