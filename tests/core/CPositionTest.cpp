// Positions: tolerance equality, copies and the thousandths rounding setters.
#include "core/CPosition.h"
#include "core/CPositionDouble.h"
#include "core/CRealTriple.h"

#include <gtest/gtest.h>

namespace
{
// Checks the position classes: setters that round to thousandths, copies of a two-corner position
// with its extra words, equality within the tolerance, and the planar difference of a triple. Each
// test builds its own objects and reads stored values back as plain doubles. Those are compared
// exactly, because a tolerance compare would accept an unrounded 0.0005 where 0.001 is due.
struct RoundCase
{
    double in;
    double out;
};

TEST(CPositionDouble, RoundingSetterTable)
{
    // Halves go away from zero: 0.0005 becomes 0.001 and -0.0005 becomes -0.001, while 0.00049
    // drops to 0. Past 2147483.647, whose thousandths are the largest 32-bit int, a value keeps
    // its digits, as 2147483.6471234 does.
    const RoundCase cases[] = {
        {1.23456, 1.235},
        {-1.23456, -1.235},
        {12.3455, 12.346},
        {0.0005, 0.001},
        {-0.0005, -0.001},
        {0.00049, 0.0},
        {0.00025, 0.0},
        {2147483.6469, 2147483.647},
        {2147483.647, 2147483.647}, // at the limit within the tolerance: unrounded
        {-2147483.648, -2147483.648},
        {3000000.0, 3000000.0},
        {2147483.6471234, 2147483.6471234},
    };
    for (const RoundCase& c : cases)
    {
        CPositionDouble p;
        p.SetRounded1(c.in, c.in, c.in);
        p.SetRounded2(c.in, 0, 0);
        EXPECT_EQ(p.GetX1().GetValue(), c.out) << c.in;
        EXPECT_EQ(p.GetY1().GetValue(), c.out) << c.in;
        EXPECT_EQ(p.GetZ1().GetValue(), c.out) << c.in;
        EXPECT_EQ(p.GetX2().GetValue(), c.out) << c.in;
        CPosition q;
        q.SetRounded(c.in, 0, 0);
        EXPECT_EQ(q.GetX().GetValue(), c.out) << c.in;
    }
}

TEST(CPositionDouble, CopiesCarryTheWordsAndCornersStayApart)
{
    CPositionDouble a;
    EXPECT_EQ(a.GetX1().GetValue(), 0.0);
    EXPECT_EQ(a.GetZ2().GetValue(), 0.0);
    EXPECT_EQ(a.m_nWord1, 0);
    a.Set1(1, 2, 3);
    a.Set2(4, 5, 6);
    a.SetWord1(-7);
    a.m_nWord5 = 9;
    const CPositionDouble b(a);
    CPositionDouble c;
    c = a;
    c = c;
    // The cast gives both list elements one type; a const and a non-const pointer would not let
    // the list type be deduced.
    for (const CPositionDouble* p : {&b, static_cast<const CPositionDouble*>(&c)})
    {
        EXPECT_EQ(p->GetX1().GetValue(), 1.0);
        EXPECT_EQ(p->GetY1().GetValue(), 2.0);
        EXPECT_EQ(p->GetZ1().GetValue(), 3.0);
        EXPECT_EQ(p->GetX2().GetValue(), 4.0);
        EXPECT_EQ(p->GetY2().GetValue(), 5.0);
        EXPECT_EQ(p->GetZ2().GetValue(), 6.0);
        EXPECT_EQ(p->GetWord1(), -7);
        EXPECT_EQ(p->m_nWord5, 9u);
    }
}

TEST(CPosition, EqualityUsesTheToleranceOnEveryAxis)
{
    const CPosition p(1, 2, 3);
    EXPECT_TRUE(p == CPosition(1.0004, 2, 3));
    EXPECT_FALSE(p == CPosition(1.0006, 2, 3));
    EXPECT_TRUE(p != CPosition(1, 2.0006, 3));
    EXPECT_TRUE(p != CPosition(1, 2, 2.9994));
    CPosition q;
    q = p;
    q = q;
    EXPECT_TRUE(q == p);
    CReal x, y, z;
    q.Get(x, y, z);
    EXPECT_EQ(z.GetValue(), 3.0);
    // Changing q must leave p alone, since the assignment copied the values.
    q.Set(7, 8, 9);
    EXPECT_EQ(p.GetX().GetValue(), 1.0);
    EXPECT_EQ(q.GetY().GetValue(), 8.0);
}

TEST(CRealTriple, PlanarDifferenceDropsZ)
{
    CRealTriple t(1, 2, 3);
    // Second minus first: 4 - 1 = 3 and -1 - 1 = -2. z becomes 0, neither 9 - 5 = 4 nor the
    // earlier 3.
    t.SetPlanarDifference(CPosition(1, 1, 5), CPosition(4, -1, 9));
    EXPECT_EQ(t.x.GetValue(), 3.0);
    EXPECT_EQ(t.y.GetValue(), -2.0);
    EXPECT_EQ(t.z.GetValue(), 0.0);
}
} // namespace
