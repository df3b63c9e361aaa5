// CZavVectorPosition: conversions between the record objects' CPosition
// points and the kernel's Vec3/Vec2, and the normal of three positions.
// Values are copied exactly: no thousandths rounding on the way back.
#pragma once

#include "core/CPosition.h"
#include "geometry/CZavVector.h"

class CZavVectorPosition : public CZavVector
{
public:
    ~CZavVectorPosition() override;

    static Vec3 PositionToVec3(const CPosition& p);
    static Vec3 PositionToVec3(const CPosition* p); // zero vector for null
    static CPosition Vec3ToPosition(const Vec3& v);
    // plane 0 YZ, 1 XZ, 2 XY; (0, 0) for another plane or a null position.
    static Vec2 PositionToVec2(const CPosition& p, int plane);
    static Vec2 PositionToVec2(const CPosition* p, int plane);
    static CPosition Vec2ToPosition(const Vec2& v, int plane);
    static Vec3 Vec2ToVec3(const Vec2& v);
    static void SetPositionFromVec3(const Vec3& v, CPosition* p); // nothing for null
    static void SetPositionFromVec3(const Vec3& v, CPosition& p);
    static void SetPositionFromVec2(const Vec2& v, int plane, CPosition* p); // nothing for null
    static void SetPositionFromVec2(const Vec2& v, int plane, CPosition& p);
    static CPosition CrossProduct(const CPosition& a, const CPosition& b);
    // (q - p) x (r - p), not normalised.
    static CPosition NormalFrom3Positions(const CPosition& p, const CPosition& q,
                                          const CPosition& r);
};
