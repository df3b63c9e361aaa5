// Intersection of two planar faces given as closed point lists.
#include "CalcTestHelpers.h"

#include "geometry/CZavVector.h"
#include "platform/CPtrList.h"

#include <vector>

namespace
{

// A closed list over owned points (the first point repeated at the end).
struct FaceList
{
    std::vector<CPosition> points;
    CPtrList list;

    explicit FaceList(std::vector<CPosition> corners, bool close = true)
        : points(std::move(corners))
    {
        if (close && !points.empty())
            points.push_back(points.front());
        for (CPosition& p : points)
            list.AddTail(&p);
    }
};

std::vector<CPosition> SquareAt(double x0, double y0 = 0, double z = 0)
{
    return {P(x0, y0, z), P(x0 + 10, y0, z), P(x0 + 10, y0 + 10, z), P(x0, y0 + 10, z)};
}

} // namespace

TEST(CCalculatFaceFace, CrossingFacesOfNonOrthogonalPlanes)
{
    // The planes z = 0 and y - z = 5 meet at 45 degrees along y = 5, z = 0.
    // Guards the plane intersection for normals that are not orthogonal:
    // "d1 n1 + d2 n2" would put the line at z = -5.
    FaceList flat(SquareAt(0));
    FaceList tilted({P(-5, 2, -3), P(15, 2, -3), P(15, 8, 3), P(-5, 8, 3)});
    for (BOOL tolerant : {FALSE, TRUE})
    {
        SCOPED_TRACE(tolerant);
        CPositionDouble r;
        EXPECT_EQ(IntersectFaceFace(tolerant, &flat.list, &tilted.list, &r), 5);
        const bool forward =
            Near(Corner2(r), P(0, 5, 0), 1e-6) && Near(Corner1(r), P(10, 5, 0), 1e-6);
        const bool backward =
            Near(Corner2(r), P(10, 5, 0), 1e-6) && Near(Corner1(r), P(0, 5, 0), 1e-6);
        EXPECT_TRUE(forward || backward);
    }
}

TEST(CCalculatFaceFace, KernelPlaneIntersectionIsGeneral)
{
    CPlane a(0, 0, 2, 0);  // z = 0, normal of length 2
    CPlane b(0, 1, -1, 5); // y - z = 5
    Vec3Pair line;
    ASSERT_EQ(CZavVector::IntersectPlanes(a, b, line), 1);
    EXPECT_NEAR(line.first.z, 0, 1e-12);
    EXPECT_NEAR(line.first.y, 5, 1e-12);
    EXPECT_NEAR(line.first.y - line.first.z, 5, 1e-12);
}

TEST(CCalculatFaceFace, FacesTouchingInOnePoint)
{
    FaceList flat(SquareAt(0));
    // An upright triangle whose lowest corner rests on the square's middle.
    FaceList upright({P(5, 5, 0), P(15, 5, 10), P(-5, 5, 10)});
    CPositionDouble r;
    EXPECT_EQ(IntersectFaceFace(FALSE, &flat.list, &upright.list, &r), 4);
    EXPECT_TRUE(Near(Corner2(r), P(5, 5, 0), 1e-6));
    EXPECT_TRUE(Near(Corner1(r), P(5, 5, 0), 1e-6));
}

TEST(CCalculatFaceFace, BoxTestAndUnusableFaces)
{
    FaceList a(SquareAt(90));           // x up to 100
    FaceList near(SquareAt(105, 0, 3)); // 5.0 apart in x: passes the box test
    FaceList far(SquareAt(105.001, 0, 3));
    FaceList crossing({P(105, 5, -5), P(115, 5, -5), P(115, 5, 5), P(105, 5, 5)});
    CPositionDouble r;
    EXPECT_EQ(IntersectFaceFace(FALSE, &a.list, &far.list, &r), 0);
    EXPECT_EQ(IntersectFaceFace(FALSE, &a.list, &near.list, &r), 0);     // parallel, no contact
    EXPECT_EQ(IntersectFaceFace(FALSE, &a.list, &crossing.list, &r), 0); // ranges apart
    FaceList farCrossing({P(105.001, 5, -5), P(115, 5, -5), P(115, 5, 5), P(105.001, 5, 5)});
    EXPECT_EQ(IntersectFaceFace(FALSE, &a.list, &farCrossing.list, &r), 0);

    CPtrList empty;
    EXPECT_EQ(IntersectFaceFace(FALSE, &empty, &a.list, &r), 0);
    EXPECT_EQ(IntersectFaceFace(FALSE, &a.list, &empty, &r), 0);

    FaceList thin({P(0, 0, 0), P(0, 0, 0), P(10, 0, 0)}, false);
    FaceList square(SquareAt(0));
    EXPECT_EQ(IntersectFaceFace(FALSE, &thin.list, &square.list, &r), 0);
}

TEST(CCalculatFaceFace, FarApartFacesInEachAxis)
{
    FaceList a(SquareAt(0));
    CPositionDouble r;
    for (const auto& offset : {P(0, 15.001, 0), P(0, 0, 5.001), P(0, -15.001, 0)})
    {
        std::vector<CPosition> moved;
        for (const CPosition& p : SquareAt(0))
            moved.push_back(
                P(p.GetX() + offset.GetX(), p.GetY() + offset.GetY(), p.GetZ() + offset.GetZ()));
        FaceList b(moved);
        EXPECT_EQ(IntersectFaceFace(FALSE, &a.list, &b.list, &r), 0);
    }
}
