// CPartialCylinder: rim vertices for both directions and what the two
// drawings emit into a real off-screen context.
#include "core/CPartialCylinder.h"
#include "core/TriangleNormal.h"

#include "OsMesaContext.h"

#include <gtest/gtest.h>

namespace
{
void ExpectRim(const Vec3* rim, const double expected[][3], int n)
{
    for (int i = 0; i < n; ++i)
    {
        EXPECT_NEAR(rim[i].x, expected[i][0], 1e-5) << i;
        EXPECT_NEAR(rim[i].y, expected[i][1], 1e-5) << i;
        EXPECT_EQ(rim[i].z, expected[i][2]) << i;
    }
}

TEST(CPartialCylinder, RimsRunByMode)
{
    const double clockwise1[][3] = {{10, 0, 0}, {0, -10, 0}, {-10, 0, 0}};
    const double clockwise2[][3] = {{10, 0, 5}, {0, -10, 5}, {-10, 0, 5}};
    const double counter1[][3] = {{-10, 0, 0}, {0, -10, 0}, {10, 0, 0}};
    for (int mode : {0, 2})
    {
        CPartialCylinder c(10, 10, 5, 90, 180, mode, 2);
        ASSERT_EQ(c.GetCount(), 3);
        ExpectRim(c.GetRim1(), clockwise1, 3);
        ExpectRim(c.GetRim2(), clockwise2, 3);
    }
    for (int mode : {1, 3})
    {
        CPartialCylinder c(10, 10, 5, 90, 180, mode, 2);
        ExpectRim(c.GetRim1(), counter1, 3);
    }
    // The radian conversion brings 540 back to 180.
    CPartialCylinder a(10, 10, 5, 540, 90, 0, 1), b(10, 10, 5, 180, 90, 0, 1);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_NEAR(a.GetRim1()[i].x, b.GetRim1()[i].x, 1e-9);
        EXPECT_NEAR(a.GetRim1()[i].y, b.GetRim1()[i].y, 1e-9);
    }
    CPartialCylinder cone(10, 5, -10, 0, 90, 0, 1);
    EXPECT_NEAR(cone.GetRim2()[0].y, 5, 1e-9);
    EXPECT_EQ(cone.GetRim2()[0].z, -10);
}

TEST(CPartialCylinder, DrawingsEmitStripsAndLines)
{
    OsMesaContext gl;
    ASSERT_TRUE(gl.IsReady());
    glDisable(GL_CULL_FACE);
    CPartialCylinder c(10, 10, 5, 90, 180, 0, 2);

    const FeedbackCounts wire = CountFeedback([&] { c.DrawWire(); });
    EXPECT_EQ(wire.polygons, 0);
    EXPECT_EQ(wire.lines, 2 + 2 + 3); // two rim strips of two segments, three connectors

    const FeedbackCounts solid = CountFeedback([&] { c.DrawSolid(); });
    EXPECT_EQ(solid.lines, 4); // the two rim strips
    // Two quads, whether the library reports them whole or as triangles.
    EXPECT_TRUE((solid.polygons == 2 && solid.polygonVertices == 8) ||
                (solid.polygons == 4 && solid.polygonVertices == 12))
        << solid.polygons << " polygons";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // The last normal comes from rim 1 vertex 2, rim 1 vertex 0 and rim 2
    // vertex 2: (-20, 0, 0) x (20, 0, -5) points along -y.
    c.DrawSolid();
    GLfloat normal[3];
    glGetFloatv(GL_CURRENT_NORMAL, normal);
    EXPECT_NEAR(normal[0], 0.0f, 1e-5f);
    EXPECT_NEAR(normal[1], -1.0f, 1e-5f);
    EXPECT_NEAR(normal[2], 0.0f, 1e-5f);
}

TEST(CPartialCylinder, NoSegmentsBuildAndDrawNothing)
{
    OsMesaContext gl;
    ASSERT_TRUE(gl.IsReady());
    for (int n : {0, -3})
    {
        CPartialCylinder c(10, 10, 5, 0, 90, 0, n);
        EXPECT_EQ(c.GetCount(), 0);
        EXPECT_EQ(c.GetRim1(), nullptr);
        EXPECT_EQ(CountFeedback([&] { c.DrawWire(); }).values, 0);
        EXPECT_EQ(CountFeedback([&] { c.DrawSolid(); }).values, 0);
    }
    // A degenerate band still emits its vertices, with the zero normal.
    CPartialCylinder flat(0, 0, 0, 0, 90, 0, 2);
    EXPECT_EQ(CountFeedback([&] { flat.DrawWire(); }).lines, 7);
}

TEST(TriangleNormal, UnitNormalAndZeroForDegenerate)
{
    // (P0 - P1) x (P1 - P2) for P0 = (1,0,0), P1 = 0, P2 = (0,1,0) is +z... negated.
    const float tri[9] = {1, 0, 0, 0, 0, 0, 0, 1, 0};
    float n[3];
    TriangleNormal(tri, n);
    EXPECT_FLOAT_EQ(n[0], 0);
    EXPECT_FLOAT_EQ(n[1], 0);
    EXPECT_FLOAT_EQ(n[2], -1);
    const float flat[9] = {2, 2, 2, 2, 2, 2, 2, 2, 2};
    TriangleNormal(flat, n);
    EXPECT_EQ(n[0], 0.0f);
    EXPECT_EQ(n[2], 0.0f);
    const float verts[12] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3};
    float out[9];
    CopyTriangleVertices(verts, 3, 0, 2, out);
    EXPECT_EQ(out[0], 3.0f);
    EXPECT_EQ(out[3], 0.0f);
    EXPECT_EQ(out[8], 2.0f);
}
} // namespace
