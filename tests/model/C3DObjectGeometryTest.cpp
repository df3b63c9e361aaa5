// Geometry accessors, reference plane, side counters, properties and the
// free triangle helpers.
#include "ModelTestObjects.h"

#include <gtest/gtest.h>

#include <cmath>

// Checks the number side of model objects without a GL context: angles, side arithmetic, side
// counters, default answers, lengths and triangle maths. The objects are made without a file and
// carry the tested state themselves. Expected values come from small tables or from short call
// sequences in which the order matters, as where a state is saved, changed, copied and then
// restored.
TEST(C3DObjectGeometry, AngleFromVector)
{
    struct Case
    {
        float x1, y1, angle;
        int error;
    };
    // Angles run from 0 up to 360, counted from the x axis towards y. The first case is snapped:
    // atan(0.0005) would be 0.029 degrees, outside the tolerance of 0.001, so a very small y must
    // count as 0. A vector without direction gives 0 and error -1.
    const Case cases[] = {{1.0f, 0.0005f, 0.0f, 0},
                          {0.0f, 1.0f, 90.0f, 0},
                          {-1.0f, -1.0f, 225.0f, 0},
                          {1.0f, -1.0f, 315.0f, 0},
                          {0.0f, -2.0f, 270.0f, 0},
                          {-3.0f, 0.0f, 180.0f, 0},
                          {1.0f, 1.0f, 45.0f, 0},
                          {0.0f, 0.0f, 0.0f, -1},
                          // Fault mended: a vector beyond the float range
                          // was turned into an int as NaN.
                          {INFINITY, 1.0f, 0.0f, -1},
                          {NAN, 0.0f, 0.0f, -1},
                          {3e38f, 3e38f, 0.0f, -1}};
    for (const Case& c : cases)
    {
        int nError = 5;
        const float a = C3DObject::AngleFromVector(0.0f, 0.0f, c.x1, c.y1, &nError);
        EXPECT_NEAR(a, c.angle, 1e-3) << c.x1 << "," << c.y1;
        EXPECT_EQ(nError, c.error);
    }
    const float from[2] = {1.0f, 1.0f}, to[2] = {1.0f, 3.0f};
    int nError = 0;
    EXPECT_NEAR(CArrow::AngleOfVector(from, to, &nError), 90.0f, 1e-4);
}

TEST(C3DObjectGeometry, ReferencePlane)
{
    struct Case
    {
        int side, steps, result;
    };
    // Sides 1 to 4 form a ring: 2 + 6 = 8 goes down by 4 to 4, and 3 - 7 = -4 goes up by 8 to 4.
    // Side 0 also ends on 4, while 5, outside the ring, is returned as it is.
    const Case cases[] = {{4, 1, 1}, {1, -1, 4}, {2, 6, 4}, {5, 1, 5}, {0, 0, 4}, {3, -7, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(C3DObject::CalcBezugsebene(c.side, c.steps), c.result)
            << c.side << "," << c.steps;
    TestObject obj(nullptr, 12);
    // The tens are a mark next to the side: 13 is side 3 but counts as not set. Applying 2 steps
    // gives 3 + 2 = 5, which wraps to side 1, and drops the mark.
    obj.SetBezugsebene(13);
    EXPECT_EQ(obj.GetBezugsebeneSide(), 3);
    EXPECT_FALSE(obj.IsBezugsebeneSet());
    obj.ApplyBezugsebene(2);
    EXPECT_EQ(obj.GetBezugsebene(), 1);
    EXPECT_TRUE(obj.IsBezugsebeneOdd());
    obj.SetBezugsebeneAndSaved(-12);
    EXPECT_EQ(obj.GetBezugsebeneSide(), -2);
    EXPECT_EQ(obj.GetSavedBezugsebeneSide(), -2);
    obj.SetBezugsebene(4);
    EXPECT_TRUE(obj.IsBezugsebeneEven() && obj.IsBezugsebeneSet());
}

TEST(C3DObjectGeometry, MainSideByCounters)
{
    TestObject plain(nullptr, 12);
    EXPECT_EQ(plain.GetMainSide(), 0);
    // The second and last arguments are added: side 1 gets 2 + 1 = 3, level with side 3.
    plain.UpdateSideCounter(1, 2, true, 1);
    plain.UpdateSideCounter(3, 3, true, 0);
    plain.UpdateSideCounter(5, 9, true, 0); // end faces do not count
    EXPECT_EQ(plain.GetSideCount(1), 3);
    EXPECT_EQ(plain.GetMainSide(), 3); // tie: higher side

    TestBeam tall(nullptr);
    // A beam higher than it is wide settles a tie the other way round from the plain object above.
    tall.SetBreite(CReal(60.0));
    tall.SetHoehe(CReal(120.0));
    tall.UpdateSideCounter(1, 3, true, 0);
    tall.UpdateSideCounter(3, 3, true, 0);
    EXPECT_EQ(tall.GetMainSide(), 1);       // tie: lower side
    tall.UpdateSideCounter(1, 3, false, 4); // not set: unchanged
    EXPECT_EQ(tall.GetSideCount(1), 3);
}

TEST(C3DObjectGeometry, BaseAnswers)
{
    TestObject obj(nullptr, 12);
    EXPECT_FLOAT_EQ(obj.GetEdgeAngle(), -1000.0f);
    EXPECT_FLOAT_EQ(obj.GetMiddleLineAngle(), -1000.0f);
    EXPECT_FLOAT_EQ(obj.GetEdgeAngle2(), -1000.0f);
    EXPECT_EQ(obj.GetLayerSide(), 2);
    EXPECT_EQ(obj.GetWindingDirection(), 0);
    EXPECT_TRUE(obj.GetXRU() == 0.0);
    // The base object takes no properties: setting reports false, and reading gives 0 or an empty
    // string.
    EXPECT_FALSE(obj.SetPropertyValue(1, CReal(5.0)));
    EXPECT_FALSE(obj.SetPropertyString(1, CString(L"x")));
    EXPECT_TRUE(obj.GetPropertyValue(1) == 0.0);
    EXPECT_TRUE(obj.GetPropertyString(1).IsEmpty());
    EXPECT_EQ(obj.GetWerkzeug(), INT_MIN);
    EXPECT_EQ(obj.GetMprSide(), 9);
    EXPECT_EQ(obj.GetSawParam1(), 1);
    EXPECT_TRUE(obj.IsAutoZ());
    EXPECT_TRUE(obj.GetZFlag2());
}

TEST(C3DObjectGeometry, TypeTestsOfTheBases)
{
    TestBeam beam(nullptr);
    TestOp op(nullptr, 12);
    TestObject plain(nullptr, 9);
    EXPECT_TRUE(beam.IsWBauteil() && beam.IsPPObject() && beam.IsBalken());
    EXPECT_FALSE(beam.IsBearbeitung());
    EXPECT_TRUE(op.IsBearbeitung() && op.IsBearbeitungNotPP());
    EXPECT_FALSE(op.IsPPBearbeitung() || op.IsPPObject() || op.IsWBauteil());
    EXPECT_FALSE(plain.IsBearbeitung() || plain.IsWBauteil() || plain.IsPP() || plain.IsPlatte());
}

TEST(C3DObjectGeometry, IndexAndAccessors)
{
    TestObject obj(nullptr, 12);
    obj.StoreIndex(4);
    obj.SetIndex(6);
    EXPECT_EQ(obj.GetIndex(), 6);
    EXPECT_EQ(obj.GetOriginalIndex(), 4);
    obj.SetArrowSize(3.0f);
    EXPECT_FLOAT_EQ(obj.GetArrowSize(), 3.0f);
    EXPECT_FLOAT_EQ(obj.GetArrow1().GetCylinderRadius(), 3.0f);
    EXPECT_FLOAT_EQ(obj.GetArrow2().GetCylinderRadius(), 3.0f);
    obj.SetOrgi(5);
    EXPECT_EQ(obj.GetOrgi(), 1);
    EXPECT_EQ(obj.GetOrgiRaw(), 5);
    obj.SetLaenge(CReal(10.0));
    EXPECT_TRUE(obj.GetTotalLength() == 10.0);
}

// Allowances are kept apart from the object's common values: they add to
// the length, go with a copy and are cleared by a restore.
TEST(C3DObjectGeometry, AllowancesAddToTheLengthGoWithACopyAndAreRestoredAway)
{
    struct Allowed : TestObject
    {
        using C3DObject::SetLengthExtras;
        using TestObject::TestObject;
    };
    Allowed obj(nullptr, 9);
    obj.SetLaenge(CReal(100.0));
    // Saved before the allowances are set, so the restore leads back to 100 and not to 100 + 10.4
    // + 20.6 = 131. The copy, taken in between, keeps its own 131.
    obj.SaveState();
    obj.SetLengthExtras(10.4, 20.6);
    EXPECT_DOUBLE_EQ(obj.GetTotalLength().GetValue(), 131.0);
    const Allowed copy(obj);
    EXPECT_DOUBLE_EQ(copy.GetLengthExtra1().GetValue(), 10.4);
    EXPECT_DOUBLE_EQ(copy.GetLengthExtra2().GetValue(), 20.6);
    obj.RestoreState(false, false, false);
    EXPECT_DOUBLE_EQ(obj.GetTotalLength().GetValue(), 100.0);
    EXPECT_DOUBLE_EQ(copy.GetTotalLength().GetValue(), 131.0);
}

TEST(C3DObjectGeometry, TriangleHelpers)
{
    float zero[3] = {0.0f, 0.0f, 0.0f};
    // A length of 0 must not be divided by; the vector stays zero instead of becoming NaN.
    NormalizeVector3f(zero);
    EXPECT_EQ(zero[0], 0.0f);
    EXPECT_EQ(zero[2], 0.0f);
    const float tri[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    float n[3];
    TriangleNormal(tri, n);
    EXPECT_FLOAT_EQ(n[0], 0.0f);
    EXPECT_FLOAT_EQ(n[1], 0.0f);
    EXPECT_FLOAT_EQ(std::fabs(n[2]), 1.0f);
    const float verts[12] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3};
    float out[9];
    // Indices 3, 1, 0 pick the corners in that order: out[0] is verts[9], out[3] is verts[3] and
    // out[8] is verts[2].
    CopyTriangleVertices(verts, 3, 1, 0, out);
    EXPECT_EQ(out[0], 3.0f);
    EXPECT_EQ(out[3], 1.0f);
    EXPECT_EQ(out[8], 0.0f);
}
