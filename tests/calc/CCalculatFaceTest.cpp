// A line against a four-corner face and against a face given as a closed
// list: the case table, the mended faults, and random rigid motions under
// which a hit has to move with the face.
#include "CalcTestHelpers.h"

#include "platform/CObList.h"
#include "platform/CPtrList.h"

#include <cmath>
#include <random>
#include <vector>

namespace
{

const CPosition kMarkerCorner1 = P(2147483647, 2147483647, 2147483647);

// A face as four corners and as a closed list of the same corners.
struct Face
{
    std::vector<CPosition> corners; // four, in order
    std::vector<CPosition> closed;  // the corners and the first again
    CPtrList list;

    explicit Face(std::vector<CPosition> c) : corners(std::move(c))
    {
        closed = corners;
        closed.push_back(corners[0]);
        for (CPosition& p : closed)
            list.AddTail(&p);
    }

    bool Hit4(const CPosition& a, const CPosition& b, CPositionDouble* out) const
    {
        return IntersectLineFace4(1, corners[0], corners[1], corners[2], corners[3], a, b, out);
    }

    bool Hit6(const CPosition& a, const CPosition& b, CPositionDouble* out)
    {
        return IntersectLineFace6(1, &list, a, b, out);
    }
};

std::vector<CPosition> Square() { return {P(0, 0, 0), P(10, 0, 0), P(10, 10, 0), P(0, 10, 0)}; }

struct FaceCase
{
    const char* name;
    std::vector<CPosition> face;
    CPosition a, b;
    bool hit;
    CPosition corner2;
    CPosition corner1; // kMarkerCorner1 when there is no second point
};

std::vector<FaceCase> Face4Cases()
{
    const std::vector<CPosition> s = Square();
    const std::vector<CPosition> slope = {P(0, 0, 0), P(10, 0, 0), P(10, 10, 10), P(0, 10, 10)};
    const std::vector<CPosition> upright = {P(0, 0, 0), P(7.071, 7.071, 0), P(7.071, 7.071, 5),
                                            P(0, 0, 5)};
    const CPosition m = kMarkerCorner1;
    return {
        {"crossing", s, P(5, 5, 5), P(5, 5, -5), true, P(5, 5, 0), m},
        {"both above", s, P(5, 5, 5), P(5, 5, 1), false, P(5, 5, 0), m},
        {"crosses the plane outside", s, P(15, 5, 5), P(15, 5, -5), false, P(15, 5, 0), m},
        {"on the edge", s, P(10, 5, 5), P(10, 5, -5), true, P(10, 5, 0), m},
        {"within the probe", s, P(10.05, 5, 5), P(10.05, 5, -5), true, P(10.05, 5, 0), m},
        {"beyond the probe", s, P(10.2, 5, 5), P(10.2, 5, -5), false, P(10.2, 5, 0), m},
        {"in plane across", s, P(-5, 5, 0), P(15, 5, 0), true, P(10, 5, 0), P(0, 5, 0)},
        {"parallel at 0.8", s, P(-5, 5, 0.8), P(15, 5, 0.8), true, P(10, 5, 0.8), P(0, 5, 0.8)},
        {"parallel at 2", s, P(-5, 5, 2), P(15, 5, 2), false, P(10, 5, 2), P(0, 5, 2)},
        {"in plane inside", s, P(2, 5, 0), P(8, 5, 0), true, P(8, 5, 0), m},
        {"in plane inside to outside", s, P(5, 5, 0), P(15, 5, 0), true, P(10, 5, 0), m},
        {"through two corners", s, P(-5, -5, 0), P(15, 15, 0), true, P(0, 0, 0), P(10, 10, 0)},
        {"touching one corner", s, P(5, -5, 0), P(15, 5, 0), true, P(10, 0, 0), P(10, 0, 0)},
        {"z apart within tolerance", s, P(5, 5, 0), P(5, 5, 0.0004), true, P(5, 5, 0), m},
        {"rising face", slope, P(5, 5, 10), P(5, 5, 0), true, P(5, 5, 5), m},
        {"upright face, retry", upright, P(5, -5, 2), P(-5, 5, 2), true, P(0, 0, 2), m},
        {"upright face, above", upright, P(5, -5, 6), P(-5, 5, 6), false, P(0, 0, 6), m},
        // Fault guard: an edge at -135 degrees and a line at 135 degrees cross.
        {"edge and line at a and -a",
         {P(0, 0), P(10, 0), P(15, 5), P(5, 5)},
         P(8, 4),
         P(18, -6),
         true,
         P(11, 1, 0),
         m},
    };
}

void ExpectFaceResult(bool hit, const CPositionDouble& out, const FaceCase& c)
{
    EXPECT_EQ(hit, c.hit);
    EXPECT_TRUE(Near(Corner2(out), c.corner2, 1e-9));
    EXPECT_TRUE(Near(Corner1(out), c.corner1, 1e-9));
}

} // namespace

TEST(CCalculatFace, Face4CaseTable)
{
    for (const FaceCase& c : Face4Cases())
    {
        SCOPED_TRACE(c.name);
        Face face(c.face);
        CPositionDouble out;
        ExpectFaceResult(face.Hit4(c.a, c.b, &out), out, c);
    }
}

TEST(CCalculatFace, Face6FollowsFace4ExceptWhereItDiffers)
{
    for (const FaceCase& c : Face4Cases())
    {
        const std::string name = c.name;
        if (name == "beyond the probe")
            continue; // the wider probe differs; see below
        SCOPED_TRACE(c.name);
        Face face(c.face);
        CPositionDouble out;
        ExpectFaceResult(face.Hit6(c.a, c.b, &out), out, c);
    }
}

TEST(CCalculatFace, Face6ProbeAndEdgeBounds)
{
    Face square(Square());
    CPositionDouble out;
    EXPECT_TRUE(square.Hit6(P(10.2, 5, 5), P(10.2, 5, -5), &out)); // probe 0.3
    EXPECT_TRUE(Near(Corner2(out), P(10.2, 5, 0)));

    // On the line of an edge, touching it in one end point: an edge hit for
    // the list face, none on that edge for the four-corner face.
    EXPECT_TRUE(square.Hit6(P(10, 0, 0), P(15, 0, 0), &out));
    EXPECT_TRUE(Near(Corner2(out), P(10, 0, 0)));
    EXPECT_TRUE(Near(Corner1(out), P(10, 0, 0)));
    EXPECT_TRUE(square.Hit4(P(10, 0, 0), P(15, 0, 0), &out));
    EXPECT_TRUE(Near(Corner2(out), P(10, 0, 0)));
    EXPECT_TRUE(Near(Corner1(out), kMarkerCorner1));
}

TEST(CCalculatFace, Face6TakesAnObjectListAlike)
{
    std::vector<CPosition> corners{P(0, 0, 0), P(10, 0, 0), P(10, 10, 10), P(0, 10, 10),
                                   P(0, 0, 0)};
    CObList list;
    for (CPosition& p : corners)
        list.AddTail(&p);
    CPositionDouble out;
    EXPECT_TRUE(IntersectLineFace6(1, &list, P(5, 5, 10), P(5, 5, 0), &out));
    EXPECT_TRUE(Near(Corner2(out), P(5, 5, 5)));
    EXPECT_EQ(list.GetCount(), 5);
}

TEST(CCalculatFace, Face6EmptyListLeavesTheResult)
{
    CPtrList empty;
    CPositionDouble out;
    out.Set2(1, 2, 3), out.Set1(4, 5, 6);
    EXPECT_FALSE(IntersectLineFace6(1, &empty, P(5, 5, 5), P(5, 5, -5), &out));
    EXPECT_TRUE(Near(Corner2(out), P(1, 2, 3)));
    EXPECT_TRUE(Near(Corner1(out), P(4, 5, 6)));

    CPtrList nulls;
    nulls.AddTail(static_cast<void*>(nullptr));
    EXPECT_FALSE(IntersectLineFace6(1, &nulls, P(5, 5, 5), P(5, 5, -5), &out));
    EXPECT_TRUE(Near(Corner2(out), P(1, 2, 3)));
}

TEST(CCalculatFace, DegenerateFacesFailWithoutNaN)
{
    // Fault guard: collapsed faces divided by zero in the tilts.
    const std::vector<std::vector<CPosition>> faces = {
        {P(1, 1, 1), P(1, 1, 1), P(1, 1, 1), P(1, 1, 1)},
        {P(0, 0, 0), P(10, 0, 0), P(20, 0, 0), P(30, 0, 0)},
        {P(0, 0, 0), P(0, 0, 0), P(10, 10, 0), P(0, 10, 0)},
    };
    for (const auto& corners : faces)
    {
        Face face(corners);
        CPositionDouble out4, out6;
        const bool hit4 = face.Hit4(P(5, 5, 5), P(5, 5, -5), &out4);
        const bool hit6 = face.Hit6(P(5, 5, 5), P(5, 5, -5), &out6);
        for (const CPositionDouble* out : {&out4, &out6})
        {
            for (const CReal& v : {out->GetX1(), out->GetY1(), out->GetZ1(), out->GetX2(),
                                   out->GetY2(), out->GetZ2()})
                EXPECT_FALSE(std::isnan(v.GetValue()));
        }
        if (corners[0] == corners[1] && corners[1] == corners[2])
        {
            EXPECT_FALSE(hit4);
            EXPECT_FALSE(hit6);
            EXPECT_TRUE(IsMarker(Corner2(out4)));
        }
        if (corners[2].GetX() == 20)
        {
            EXPECT_FALSE(hit4);
            EXPECT_TRUE(Near(Corner1(out4), kMarkerCorner1));
        }
    }
    // A face whose first two corners coincide still meets the line through
    // the second choice of axes or fails; it never reports NaN.
}

TEST(CCalculatFace, LastCornerOnTheFirstEdgeLine)
{
    // Fault guard: a last corner on the line of the first edge collapsed the
    // face in every axis order; a line through its middle was missed.
    Face pentagonLike({P(0, 0, 0), P(10, 0, 0), P(10, 10, 0), P(-5, 0, 0)});
    CPositionDouble out;
    EXPECT_TRUE(pentagonLike.Hit4(P(5, 2, 5), P(5, 2, -5), &out));
    EXPECT_TRUE(Near(Corner2(out), P(5, 2, 0)));
    EXPECT_TRUE(pentagonLike.Hit6(P(5, 2, 5), P(5, 2, -5), &out));
    EXPECT_TRUE(Near(Corner2(out), P(5, 2, 0)));

    std::vector<CPosition> hexagon{P(0, 0, 0),  P(10, 0, 0), P(10, 10, 0),
                                   P(0, 10, 0), P(-5, 0, 0), P(0, 0, 0)};
    CPtrList list;
    for (CPosition& p : hexagon)
        list.AddTail(&p);
    EXPECT_TRUE(IntersectLineFace6(1, &list, P(5, 5, 5), P(5, 5, -5), &out));
    EXPECT_TRUE(Near(Corner2(out), P(5, 5, 0)));
    EXPECT_FALSE(IntersectLineFace6(1, &list, P(5, 15, 5), P(5, 15, -5), &out));
}

namespace
{

// A rotation about three axes and a translation.
struct RigidMotion
{
    double m[3][3];
    double t[3];

    CPosition Apply(const CPosition& p) const
    {
        const double v[3] = {p.GetX(), p.GetY(), p.GetZ()};
        double r[3];
        for (int i = 0; i < 3; ++i)
            r[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2] + t[i];
        return P(r[0], r[1], r[2]);
    }
};

// planar: a turn about z only, which keeps a horizontal face horizontal.
RigidMotion RandomMotion(std::mt19937& rng, bool planar = false)
{
    std::uniform_real_distribution<double> angle(-3.14159, 3.14159);
    std::uniform_real_distribution<double> shift(-500, 500);
    const double a = planar ? 0.0 : angle(rng), b = planar ? 0.0 : angle(rng), c = angle(rng);
    const double rx[3][3] = {{1, 0, 0}, {0, cos(a), -sin(a)}, {0, sin(a), cos(a)}};
    const double ry[3][3] = {{cos(b), 0, sin(b)}, {0, 1, 0}, {-sin(b), 0, cos(b)}};
    const double rz[3][3] = {{cos(c), -sin(c), 0}, {sin(c), cos(c), 0}, {0, 0, 1}};
    double ryx[3][3];
    RigidMotion motion{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            ryx[i][j] = ry[i][0] * rx[0][j] + ry[i][1] * rx[1][j] + ry[i][2] * rx[2][j];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            motion.m[i][j] = rz[i][0] * ryx[0][j] + rz[i][1] * ryx[1][j] + rz[i][2] * ryx[2][j];
    for (double& v : motion.t)
        v = shift(rng);
    return motion;
}

std::vector<CPosition> Moved(const RigidMotion& motion, const std::vector<CPosition>& pts)
{
    std::vector<CPosition> out;
    for (const CPosition& p : pts)
        out.push_back(motion.Apply(p));
    return out;
}

} // namespace

TEST(CCalculatFace, HitsMoveWithTheFace)
{
    std::mt19937 rng(20261215);
    std::uniform_real_distribution<double> inside(1.5, 8.5);
    std::uniform_real_distribution<double> height(1, 5);
    std::uniform_real_distribution<double> lean(-1, 1);
    const std::vector<std::vector<CPosition>> faces = {
        Square(),
        {P(0, 0, 0), P(20, 0, 0), P(20, 10, 0), P(0, 10, 0)},
        {P(0, 0, 0), P(10, 0, 0), P(12, 10, 0), P(-1, 9, 0)},
    };
    for (int trial = 0; trial < 200; ++trial)
    {
        SCOPED_TRACE(trial);
        const RigidMotion motion = RandomMotion(rng);
        const std::vector<CPosition>& base = faces[trial % faces.size()];
        Face face(Moved(motion, base));
        const double u = inside(rng), v = inside(rng);
        const double h1 = height(rng), h2 = height(rng), du = lean(rng), dv = lean(rng);
        const CPosition a = motion.Apply(P(u + du * h1, v + dv * h1, h1));
        const CPosition b = motion.Apply(P(u - du * h2, v - dv * h2, -h2));
        const CPosition want = motion.Apply(P(u, v, 0));
        CPositionDouble out4, out6;
        EXPECT_TRUE(face.Hit4(a, b, &out4));
        EXPECT_TRUE(Near(Corner2(out4), want, 0.01));
        EXPECT_TRUE(Near(Corner1(out4), kMarkerCorner1));
        EXPECT_TRUE(face.Hit6(a, b, &out6));
        EXPECT_TRUE(Near(Corner2(out6), want, 0.01));

        // The same line lifted so that both points lie above the face.
        const CPosition a2 = motion.Apply(P(u, v, h1 + 1));
        const CPosition b2 = motion.Apply(P(u, v, 1));
        EXPECT_FALSE(face.Hit4(a2, b2, &out4));
        EXPECT_FALSE(face.Hit6(a2, b2, &out6));

        // A line through the plane well outside the face.
        const CPosition a3 = motion.Apply(P(u + 30, v, h1));
        const CPosition b3 = motion.Apply(P(u + 30, v, -h2));
        EXPECT_FALSE(face.Hit4(a3, b3, &out4));
        EXPECT_TRUE(Near(Corner2(out4), motion.Apply(P(u + 30, v, 0)), 0.01));
    }
}

// Lines in the face's plane: a tilted plane would put the rounded line
// points off it, so the motions keep the face horizontal.
TEST(CCalculatFace, InPlaneCrossingsMoveWithTheFace)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> level(1.5, 8.5);
    for (int trial = 0; trial < 100; ++trial)
    {
        SCOPED_TRACE(trial);
        const RigidMotion motion = RandomMotion(rng, true);
        Face face(Moved(motion, Square()));
        const double y = level(rng);
        const CPosition a = motion.Apply(P(-5, y, 0));
        const CPosition b = motion.Apply(P(15, y, 0));
        CPositionDouble out;
        EXPECT_TRUE(face.Hit4(a, b, &out));
        // Both crossings are found; which comes first depends on the frame.
        const CPosition left = motion.Apply(P(0, y, 0)), right = motion.Apply(P(10, y, 0));
        const bool order1 = Near(Corner2(out), right, 0.01) && Near(Corner1(out), left, 0.01);
        const bool order2 = Near(Corner2(out), left, 0.01) && Near(Corner1(out), right, 0.01);
        EXPECT_TRUE(order1 || order2);
    }
}

TEST(CCalculatFace, HexagonHitsMoveWithTheFace)
{
    std::mt19937 rng(4711);
    std::uniform_real_distribution<double> inside(-3, 3);
    // A six-corner outline with a middle corner on each long side.
    const std::vector<CPosition> hexagon = {P(-10, -4), P(0, -5), P(10, -4),
                                            P(10, 4),   P(0, 5),  P(-10, 4)};
    for (int trial = 0; trial < 100; ++trial)
    {
        SCOPED_TRACE(trial);
        const RigidMotion motion = RandomMotion(rng);
        std::vector<CPosition> closed = Moved(motion, hexagon);
        closed.push_back(closed.front());
        CPtrList list;
        for (CPosition& p : closed)
            list.AddTail(&p);
        const double u = 2.5 * inside(rng), v = inside(rng);
        const CPosition a = motion.Apply(P(u, v, 3)), b = motion.Apply(P(u, v, -2));
        CPositionDouble out;
        EXPECT_TRUE(IntersectLineFace6(1, &list, a, b, &out));
        EXPECT_TRUE(Near(Corner2(out), motion.Apply(P(u, v, 0)), 0.01));
        const CPosition c = motion.Apply(P(u, v + 12, 3)), d = motion.Apply(P(u, v + 12, -2));
        EXPECT_FALSE(IntersectLineFace6(1, &list, c, d, &out));
    }
}
