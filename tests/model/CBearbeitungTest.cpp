// Machining-operation base: copying and the cross-section point mapping.
#include "ModelTestObjects.h"

#include <gtest/gtest.h>

TEST(CBearbeitung, TransformCoordinates2)
{
    struct Case
    {
        int s, f, t;
        bool swapAfter;
        bool result;
        double out1, out2;
    };
    // The inputs are the extents 100 and 60 and the point (10, 20). A true result exchanges the
    // coordinates and mirrors one or both: 1 to 2 gives 100 - 20 = 80 and 10, 1 to 3 also mirrors
    // the other, 60 - 10 = 50. swapAfter then turns (80, 10) into (10, 80).
    const Case cases[] = {{1, 1, 2, false, true, 80, 10},  {1, 2, 1, false, true, 20, 50},
                          {1, 1, 3, false, true, 80, 50},  {1, 2, 2, false, false, 20, 10},
                          {2, 1, 5, false, true, 80, 50},  {3, 1, 5, false, true, 20, 50},
                          {1, 1, 2, true, true, 10, 80},   {1, 2, 2, true, false, 20, 10},
                          {-3, 1, 6, false, true, 80, 10}, {1, 0, 7, false, false, 20, 10}};
    TestOp op(nullptr, 10);
    for (const Case& c : cases)
    {
        CReal o1, o2;
        const bool b =
            op.TransformCoordinates2(CReal(100.0), CReal(60.0), 1, c.s, c.f, c.t, CReal(10.0),
                                     CReal(20.0), &o1, &o2, true, c.swapAfter);
        // A false result still writes both outputs: they hold the inputs exchanged, (20, 10), and
        // swapAfter makes no difference to them.
        EXPECT_EQ(b, c.result) << c.f << "->" << c.t;
        EXPECT_NEAR(o1.GetValue(), c.out1, 1e-9) << c.f << "->" << c.t;
        EXPECT_NEAR(o2.GetValue(), c.out2, 1e-9) << c.f << "->" << c.t;
    }
}

TEST(CBearbeitung, CopyKeepsItsValues)
{
    TestOp src(nullptr, 10);
    // Four different values, so that a copy constructor that mixes up two members is noticed.
    src.SetExtra1(CReal(1.0));
    src.SetExtra2(CReal(2.0));
    src.SetMaxX(CReal(3.0));
    src.SetMinX(CReal(4.0));
    TestOp copy(src);
    EXPECT_TRUE(copy.GetExtra1() == 1.0);
    EXPECT_TRUE(copy.GetExtra2() == 2.0);
    EXPECT_TRUE(copy.GetMaxX() == 3.0);
    EXPECT_TRUE(copy.GetMinX() == 4.0);
    EXPECT_EQ(copy.GetAbtrennend(), 0);
    EXPECT_EQ(copy.GetAbtrennendAllein(), 0);
    EXPECT_TRUE(copy.IsBearbeitung() && copy.IsBearbeitungNotPP());
}
