// Point records of the overlap calculation: the not-set mark, equality by
// the kernel's distance (type and value aside), coordinate-only assignment
// and the collection into a 2D contour.
#include "model/CPSFPunkt.h"

#include <gtest/gtest.h>

namespace
{
// The defaults let a test name only the coordinates when type and value play no part in what it
// checks.
CPSFPunkt At(double x, double y, int nTyp = 63, double wert = 0)
{
    CPSFPunkt p;
    p.SetX(x);
    p.SetY(y);
    p.SetZ(0.0);
    p.m_nTyp = nTyp;
    p.SetWert(wert);
    return p;
}
} // namespace

TEST(PSFPunkt, ANewRecordIsMarkedNotSet)
{
    const CPSFPunkt p;
    // Only x and y carry the not-set mark, the smallest int; z starts at a plain 0.
    EXPECT_EQ(double(p.GetX()), -2147483648.0);
    EXPECT_EQ(double(p.GetY()), -2147483648.0);
    EXPECT_EQ(double(p.GetZ()), 0.0);
    EXPECT_EQ(p.m_nTyp, 0);
    EXPECT_EQ(double(p.GetWert()), 0.0);
    EXPECT_TRUE(p == CPSFPunkt());
}

TEST(PSFPunkt, EqualityIsByDistanceOnly)
{
    struct Case
    {
        double dx;
        bool bEqual;
    };
    // The offsets lie just either side of the kernel's 0.001: 0.0009 still counts as the same
    // point, 0.0011 does not.
    for (const Case& c : {Case{0.0009, true}, Case{0.0011, false}, Case{0.0, true}})
    {
        EXPECT_EQ(At(10, 20) == At(10 + c.dx, 20), c.bEqual) << c.dx;
        EXPECT_EQ(At(10, 20) != At(10 + c.dx, 20), !c.bEqual) << c.dx;
    }
    EXPECT_TRUE(At(1, 2, 63, 5) == At(1, 2, 65, 7));
}

TEST(PSFPunkt, AssignPointTakesOnlyTheCoordinates)
{
    CPSFPunkt target = At(0, 0, 65, 25);
    target.AssignPoint(At(3, 4, 63, 1));
    EXPECT_EQ(target.GetPoint(), Vec3(3, 4, 0));
    EXPECT_EQ(target.m_nTyp, 65);
    EXPECT_EQ(double(target.GetWert()), 25.0);
    // A z other than 0 is needed here to show that SetPoint2D leaves it alone: (8,9) gives
    // (8,9,7).
    target.SetZ(7.0);
    target.SetPoint2D(Vec2(8, 9));
    EXPECT_EQ(target.GetPoint(), Vec3(8, 9, 7));
    EXPECT_EQ(target.GetPoint2D().x, 8.0);
}

TEST(PSFPunkt, CollectEndPoints2D)
{
    const CPSFPunkt pts[] = {At(1, 2), At(3, 4), At(5, 6)};
    // The stale entry shows that the call replaces the contents: appending would give three
    // points, not two.
    std::vector<Vec2> out = {Vec2(9, 9)};
    CollectEndPoints2D(pts, 2, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].y, 4.0);
    CollectEndPoints2D(pts, 0, out);
    EXPECT_TRUE(out.empty());
    // Refilled because the call before left it empty; otherwise the null array case would prove
    // nothing about clearing.
    out.push_back(Vec2(1, 1));
    // Fault guarded: a null array was read.
    CollectEndPoints2D(nullptr, 3, out);
    EXPECT_TRUE(out.empty());
}
