// Position adapters: exact conversions, plane indices, the normal of three
// positions.
#include <gtest/gtest.h>

#include "geometry/CZavVectorPosition.h"

namespace
{

// Checks the conversions between CPosition and the plain vector types. Position results go through
// ExpectPosition, which compares every coordinate with EXPECT_EQ rather than a tolerance, so a
// conversion that rounds shows up. The null and bad-index cases expect a zero result or an
// untouched target.
void ExpectPosition(const CPosition& p, double x, double y, double z)
{
    EXPECT_EQ(p.GetX().GetValue(), x);
    EXPECT_EQ(p.GetY().GetValue(), y);
    EXPECT_EQ(p.GetZ().GetValue(), z);
}

} // namespace

TEST(CZavVectorPosition, NormalFrom3Positions)
{
    const CPosition o(0, 0, 0), x(1, 0, 0), y(0, 1, 0);
    ExpectPosition(CZavVectorPosition::NormalFrom3Positions(o, x, y), 0, 0, 1);
    // Swapping the last two positions flips the normal, so the argument order decides the side it
    // points to.
    ExpectPosition(CZavVectorPosition::NormalFrom3Positions(o, y, x), 0, 0, -1);
    // Three positions on one line give the zero vector, which a caller must not try to normalise.
    ExpectPosition(CZavVectorPosition::NormalFrom3Positions(o, x, CPosition(2, 0, 0)), 0, 0, 0);
    // The normal is not scaled to unit length: (2, 0, 0) x (0, 3, 0) has z = 2 * 3 = 6.
    ExpectPosition(
        CZavVectorPosition::NormalFrom3Positions(o, CPosition(2, 0, 0), CPosition(0, 3, 0)), 0, 0,
        6);
    ExpectPosition(CZavVectorPosition::CrossProduct(x, y), 0, 0, 1);
}

TEST(CZavVectorPosition, ExactRoundTrip)
{
    const Vec3 v = CZavVectorPosition::PositionToVec3(CPosition(1.23456, 0, 0));
    EXPECT_EQ(v.x, 1.23456);
    ExpectPosition(CZavVectorPosition::Vec3ToPosition(v), 1.23456, 0, 0);
    EXPECT_EQ(CZavVectorPosition::PositionToVec3(static_cast<const CPosition*>(nullptr)),
              Vec3(0, 0, 0));
}

TEST(CZavVectorPosition, PlaneIndices)
{
    const CPosition p(1, 2, 3);
    // The index names the coordinate that is dropped: 0 leaves (y, z), 1 leaves (x, z) and 2
    // leaves (x, y).
    EXPECT_EQ(CZavVectorPosition::PositionToVec2(p, 0), Vec2(2, 3));
    EXPECT_EQ(CZavVectorPosition::PositionToVec2(p, 1), Vec2(1, 3));
    EXPECT_EQ(CZavVectorPosition::PositionToVec2(p, 2), Vec2(1, 2));
    EXPECT_EQ(CZavVectorPosition::PositionToVec2(p, 3), Vec2(0, 0));
    EXPECT_EQ(CZavVectorPosition::PositionToVec2(static_cast<const CPosition*>(nullptr), 2),
              Vec2(0, 0));
    ExpectPosition(CZavVectorPosition::Vec2ToPosition(Vec2(5, 6), 1), 5, 0, 6);
    ExpectPosition(CZavVectorPosition::Vec2ToPosition(Vec2(5, 6), 0), 0, 5, 6);
    ExpectPosition(CZavVectorPosition::Vec2ToPosition(Vec2(5, 6), -1), 0, 0, 0);
    EXPECT_EQ(CZavVectorPosition::Vec2ToVec3(Vec2(5, 6)), Vec3(5, 6, 0));
    CPosition q(7, 8, 9);
    // With an index outside 0 to 2 the setter leaves its target alone, whereas Vec2ToPosition
    // returns the zero position.
    CZavVectorPosition::SetPositionFromVec2(Vec2(1, 1), 7, &q);
    ExpectPosition(q, 7, 8, 9);
    // No expectation follows; the call passes by returning normally with a null target.
    CZavVectorPosition::SetPositionFromVec2(Vec2(1, 1), 2, static_cast<CPosition*>(nullptr));
    // A valid index also clears the dropped coordinate, so the old z of 9 becomes 0.
    CZavVectorPosition::SetPositionFromVec2(Vec2(1, 4), 2, &q);
    ExpectPosition(q, 1, 4, 0);
    CZavVectorPosition::SetPositionFromVec3(Vec3(1, 2, 3.00049), &q);
    ExpectPosition(q, 1, 2, 3.00049);
}
