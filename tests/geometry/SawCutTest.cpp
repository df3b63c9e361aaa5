// Saw-cut geometry: body alignment and sections of the saw-cut support,
// saw-cut planes and beam sides, blade profiles, and the whole computation
// on BT4 and BT6 bodies.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/CZavVectorBalken.h"

namespace
{

using B = CZavVectorBalken;
// Body alignment and contour rotation work in radians, while the cut angles passed to the saw-cut
// functions are in degrees; this factor belongs only to the former and to expected values.
constexpr double kDeg = 3.14159265358979323846 / 180.0;

void ExpectNear(const Vec3& got, const Vec3& want, double eps = 1e-6)
{
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
}

// A box 2400 long in X, 60 wide in Y and 120 high in Z, with (x0, y0, z0) as its lowest corner. It
// already lies along X, so alignment has only to shift it.
Contour3D AxisBox(double x0, double y0, double z0)
{
    Contour3D c;
    B::MakeBoxCorners(2400, 60, 120, x0, y0, z0, c);
    return c;
}

// Turns about the Z axis through the origin, so a box placed elsewhere would also change its
// position.
Contour3D Turned(const Contour3D& c, double deg)
{
    Contour3D out;
    CZavVector::RotateContour(Vec3(0, 0, 1), deg * kDeg, c, out);
    return out;
}

// The BT4 beam of 60 x 2400 x 120 along Y, and a BT6 beam with pointed ends.
Contour3D Bt4Beam()
{
    Contour3D c;
    B::GetBT4Vertex(2400, 60, 120, 0, 0, 0, 60, 0, 60, 2400, 0, 2400, c);
    return c;
}

// The plan is a hexagon whose tips at y = -10 and y = 2410 lie on the middle line x = 30, which
// makes the beam 2420 long from tip to tip.
Contour3D Bt6Beam()
{
    Contour3D c;
    B::GetBT6Vertex(2400, 60, 120, 0, 0, 0, 30, -10, 60, 0, 60, 2400, 30, 2410, 0, 2400, c);
    return c;
}

// Anything but 1 from the point test counts as outside. An empty list passes, so callers check
// first that there are points; a body without 8 corners goes to the twelve-corner test.
bool AllInside(const Contour3D& pts, const Contour3D& body)
{
    for (const Vec3& p : pts)
    {
        const int in = body.size() == 8 ? CZavVector::IsPointInBody8(p, body)
                                        : CZavVector::IsPointInBody12(p, body);
        if (in != 1)
            return false;
    }
    return true;
}

// ---- body alignment, diagonals, faces ---------------------------------------------------

TEST(SawCutBody, NormaliseBody8Cases)
{
    Contour3D out;
    // Starts at a wrong value so that the check for exactly 0 shows that the call wrote the angle.
    double angle = 1;
    Vec3 shift;
    ASSERT_EQ(CZavVector::NormaliseBody8(AxisBox(5, 6, 7), out, angle, shift), 1);
    EXPECT_EQ(angle, 0.0);
    ExpectNear(shift, {-5, -6, -7});
    ExpectNear(out[3], {0, 0, 0});
    ASSERT_EQ(CZavVector::NormaliseBody8(Turned(AxisBox(0, 0, 0), 30), out, angle, shift), 1);
    // The angle reported is the turn applied to the body, hence the opposite sign of the turn it
    // was given; 330 degrees comes back as +30, the shorter way round.
    EXPECT_NEAR(angle, -30 * kDeg, 1e-9);
    ExpectNear(out[1], {2400, 0, 120});
    ASSERT_EQ(CZavVector::NormaliseBody8(Turned(AxisBox(0, 0, 0), 330), out, angle, shift), 1);
    EXPECT_NEAR(angle, 30 * kDeg, 1e-9);
    // At 120 degrees the body is refused with a code instead of being turned; the whole
    // computation passes the same -83 on to its caller.
    EXPECT_EQ(CZavVector::NormaliseBody8(Turned(AxisBox(0, 0, 0), 120), out, angle, shift), -83);
    Contour3D skew = AxisBox(0, 0, 0);
    skew[2].y += 50; // edge 2 (corner 3 to 2) no longer parallel to edge 1
    EXPECT_EQ(CZavVector::NormaliseBody8(skew, out, angle, shift), -85);
    EXPECT_EQ(CZavVector::NormaliseBody8(Bt6Beam(), out, angle, shift), -71);
}

TEST(SawCutBody, NormaliseBody12TurnsTheBt6BeamOntoX)
{
    Contour3D out;
    double angle = 0;
    Vec3 shift;
    ASSERT_EQ(CZavVector::NormaliseBody(Bt6Beam(), out, angle, shift), 1);
    // The beam lies along Y, so it needs a quarter turn back. Plan corner (60, 0) goes to (0,
    // -60), and the shift (10, 60) brings it to (10, 0); the tip (30, -10) goes to (-10, -30) and
    // ends at (0, 30).
    EXPECT_NEAR(angle, -90 * kDeg, 1e-9);
    ExpectNear(shift, {10, 60, 0});
    ExpectNear(out[0], {10, 0, 120});    // RechtsUnten
    ExpectNear(out[4], {0, 30, 120});    // MitteUnten
    ExpectNear(out[5], {2420, 30, 120}); // MitteOben
}

TEST(SawCutBody, DiagonalsFacesAndReferenceEdges)
{
    Contour3D box;
    B::MakeBoxCorners(2, 3, 6, 0, 0, 0, box);
    // The edges are 2, 3 and 6, so the diagonal is the root of 4 + 9 + 36 = 49.
    EXPECT_NEAR(CZavVector::GetBodyDiagonal8(box), 7.0, 1e-12);
    Contour3D hex; // long lower plan edge: corner 2 to corner 8 is the longest diagonal
    B::GetBT6Vertex(0, 0, 120, 0, 0, 0, 1000, -10, 2000, 0, 1100, 60, 1000, 61, 900, 60, hex);
    ASSERT_EQ(hex.size(), 12u);
    EXPECT_NEAR(CZavVector::GetBodyDiagonal(hex), (hex[2] - hex[8]).Length(), 1e-9);
    // A contour with six corners is no body of 8 or 12 corners and has the diagonal 0.
    EXPECT_EQ(CZavVector::GetBodyDiagonal(Contour3D(6)), 0.0);
    int f1 = 0, f2 = 0;
    EXPECT_EQ(CZavVector::GetSawCutFaces(1, 90, f1, f2), 1);
    EXPECT_EQ((std::pair{f1, f2}), (std::pair{2, 4}));
    EXPECT_EQ(CZavVector::GetSawCutFaces(5, 0, f1, f2), 1);
    EXPECT_EQ((std::pair{f1, f2}), (std::pair{3, 1}));
    EXPECT_EQ(CZavVector::GetSawCutFaces(2, 180, f1, f2), 1);
    EXPECT_EQ((std::pair{f1, f2}), (std::pair{6, 5}));
    // A bad side gives a negative code but an angle beyond 180 gives 0, so only a positive result
    // means that the two faces are set. The limits 0 and 180 themselves are accepted above.
    EXPECT_EQ(CZavVector::GetSawCutFaces(7, 90, f1, f2), -51);
    EXPECT_EQ(CZavVector::GetSawCutFaces(1, 200, f1, f2), 0);
    Vec3 v;
    EXPECT_EQ(CZavVector::GetSideEdgeVector(AxisBox(0, 0, 0), 6, v), 0); // result not used
    ExpectNear(v, {0, 60, 0});
    EXPECT_EQ(CZavVector::GetSideEdgeVector(Bt6Beam(), 1, v), 1);
    ExpectNear(v, Bt6Beam()[9] - Bt6Beam()[8]);
}

TEST(SawCutBody, SectionsByPlaneKind)
{
    const Contour3D box = AxisBox(0, 0, 0);
    Contour3D out;
    // A plane is given by its normal and the offset d with n.p = d, so this one is y = 30. It runs
    // parallel to the long edges and cannot cross them, hence the error; x = 1200 below meets all
    // four.
    EXPECT_EQ(CZavVector::SectionBoxAcross(1, CPlane(0, 1, 0, 30), box, out), -94);
    ASSERT_EQ(CZavVector::SectionBoxAcross(1, CPlane(1, 0, 0, 1200), box, out), 1);
    ASSERT_EQ(out.size(), 4u);
    ExpectNear(out[0], {1200, 60, 120}); // edge 0
    ExpectNear(out[1], {1200, 0, 120});  // edge 1
    ExpectNear(out[2], {1200, 0, 0});    // edge 2
    ExpectNear(out[3], {1200, 60, 0});   // edge 3
    // The first argument decides where the section begins: with 2 it starts at the corner (1200,
    // 0, 120), which came second with 1. Callers that rely on corner order depend on this.
    ASSERT_EQ(CZavVector::SectionBoxAcross(2, CPlane(1, 0, 0, 1200), box, out), 1);
    ExpectNear(out[0], {1200, 0, 120});
    EXPECT_EQ(CZavVector::SectionBoxByPlaneKind(1, CPlane(1, 0, 0, 1), 3, box, out), -66);
    ASSERT_EQ(CZavVector::SectionBoxNormalY(1, CPlane(0, 1, 0, 30), box, out), 1);
    ExpectNear(out[0], {0, 30, 120});
    ExpectNear(out[2], {2400, 30, 0});
    ASSERT_EQ(CZavVector::SectionBoxNormalZ(1, CPlane(0, 0, 1, 100), box, out), 1);
    ExpectNear(out[0], {0, 60, 100});
    EXPECT_EQ(CZavVector::SectionBoxNormalZ(1, CPlane(0, 1, 0, 30), box, out), -94);
}

TEST(SawCutBody, BuildSawCutPolygonCases)
{
    const Contour3D box = AxisBox(0, 0, 0);
    Contour3D out;
    // The four points form a rectangle 2400 by 20 in the plane y = 0. Repeating d in place of c
    // leaves a right triangle, so the duplicate must be dropped and three corners remain.
    const Vec3 a(0, 0, 120), b(0, 0, 100), c(2400, 0, 100), d(2400, 0, 120);
    CZavVector::BuildSawCutPolygon({}, box, a, b, c, d, out);
    EXPECT_EQ(out, (Contour3D{a, b, c, d}));
    CZavVector::BuildSawCutPolygon({}, box, a, b, d, d, out);
    EXPECT_EQ(out, (Contour3D{a, b, d}));
    // With c pulled in by 100 the four points are no longer a rectangle, and the triangle left in
    // the output by the previous call must go.
    CZavVector::BuildSawCutPolygon({}, box, a, b, Vec3(2300, 0, 100), d, out);
    EXPECT_TRUE(out.empty());
}

TEST(SawCutBody, SawCutSectionsOfBody)
{
    const Contour3D box = AxisBox(0, 0, 0);
    // The first map starts with an entry so that the call without contours shows that it clears
    // its output even when it returns an error.
    CZavVector::FacePointMap m1{{5, {}}}, m2, m3;
    EXPECT_EQ(CZavVector::SawCutSectionsOfBody({}, box, 2, m1, m2, m3), -97);
    EXPECT_TRUE(m1.empty());
    // This contour sticks out of the box by 10 on both sides and above the top, so only y from 0
    // to 60 and z from 100 to 120 may survive; the second one lies past the end at x = 2400.
    const Contour3D across{{1200, -10, 130}, {1200, -10, 100}, {1200, 70, 100}, {1200, 70, 130}};
    const Contour3D far{{5000, -10, 130}, {5000, -10, 100}, {5000, 70, 100}, {5000, 70, 130}};
    ASSERT_EQ(CZavVector::SawCutSectionsOfBody({across, far, across, across}, box, 5, m1, m2, m3),
              1);
    EXPECT_EQ(m3.size(), 4u);
    // Fault: a contour whose plane misses the body met the section of the
    // contour before it; the section is now cleared for every contour.
    EXPECT_EQ(m1.count(1), 0u);
    ASSERT_EQ(m1.count(0), 1u);
    EXPECT_EQ(m1.size(), 2u); // contours 0 and 2; contour 3 is never copied
    EXPECT_EQ(m1[0].size(), 4u);
    for (const Vec3& p : m1[0])
        EXPECT_TRUE(p.z >= 100 - 1e-9 && p.y >= -1e-9 && p.y <= 60 + 1e-9);
}

// Fault: an angle outside 0..180 degrees or a side outside 1..6 left the
// faces undefined; the fitting now returns an empty contour.
TEST(SawCutBody, FitSawCutContourWithoutFacesIsEmpty)
{
    const Contour3D box = AxisBox(0, 0, 0);
    const Contour3D q{{0, 30, 120}, {0, 30, 100}, {2400, 30, 100}, {2400, 30, 120}};
    // Holds a point beforehand, so an empty contour afterwards proves that the failing call
    // cleared it.
    Contour3D out{{1, 1, 1}};
    EXPECT_EQ(CZavVector::FitSawCutContour(q, {0, 1, 0}, {1, 0, 0}, q[0], box, 9, false, out), 0);
    EXPECT_TRUE(out.empty());
    const Contour3D slanted{{0, 0, 0}, {1, 0, 0}, {0.5, 1, 0}}; // no right angle
    EXPECT_EQ(
        CZavVector::FitSawCutContour(slanted, {0, 0, 1}, {1, 0, 0}, slanted[0], box, 2, true, out),
        0);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(
        CZavVector::FitSawCutContour({q[0], q[1]}, {0, 1, 0}, {1, 0, 0}, q[0], box, 2, false, out),
        0);
    // The same rectangle with a valid side succeeds, which shows that the first refusal came from
    // the side number and not from the contour.
    ASSERT_EQ(CZavVector::FitSawCutContour(q, {0, 1, 0}, {1, 0, 0}, q[0], box, 2, false, out), 1);
    EXPECT_EQ(out.size(), 4u);
}

// ---- saw-cut planes and beam sides --------------------------------------------------------

TEST(SawCutPlanes, CutPlaneAndDirections)
{
    CPlane p;
    ASSERT_EQ(CZavVector::CutPlane(0, 0, 0, 90, 0, 1, 0, p), 1);
    ExpectNear(p.GetNormal(), {0, 1, 0});
    ASSERT_EQ(CZavVector::CutPlane(0, 0, 0, 0, 0, 1, 0, p), 1);
    ExpectNear(p.GetNormal(), {0, 1, 0});
    // The odd values make a change visible: for a bad side this function leaves the caller's plane
    // as it was, whereas BeamSidePlane below resets the normal to zero.
    CPlane kept(1, 2, 3, 4);
    EXPECT_EQ(CZavVector::CutPlane(0, 0, 0, 90, 0, 7, 0, kept), -51);
    EXPECT_EQ(kept.d, 4.0);
    ASSERT_EQ(CZavVector::CutPlane(100, 0, 0, 90, 0, 5, 0, p), 1);
    // Only the axis of the normal is fixed here; its sign is left open.
    EXPECT_NEAR(std::fabs(p.GetNormal().x), 1.0, 1e-9);
    // The blade goes down by 10, and at 30 degrees that takes a run of 10 / tan 30 = 17.32 along
    // X.
    ExpectNear(CZavVector::SawDirectionXZ(30, true, 10), {std::sqrt(3.0) * 10, 0, -10});
    ExpectNear(CZavVector::SawDirectionXY(-90, false, 0), {0, 1, 0});
}

TEST(SawCutPlanes, BeamSidePlanes)
{
    // Outward normals of the aligned body, indexed by side number: 1 and 3 are the long sides, 2
    // the top, 4 the bottom, 5 and 6 the ends. Entry 0 only fills the place, as sides count from
    // 1.
    const Vec3 normals[7] = {{0, 0, 0},  {0, 1, 0},  {0, 0, 1}, {0, -1, 0},
                             {0, 0, -1}, {-1, 0, 0}, {1, 0, 0}};
    for (int side = 1; side <= 6; ++side)
    {
        CPlane p, axis;
        ASSERT_EQ(CZavVector::BeamSidePlane(side, p), 1);
        // The length of this normal is left open, so it is scaled before comparing; the axis plane
        // below must deliver unit length by itself.
        Vec3 n = p.GetNormal();
        n.Normalize();
        ExpectNear(n, normals[side]);
        // Both kinds of plane give a direction only: with d = 0 the side plane passes through the
        // origin, not through the actual side of a beam.
        EXPECT_EQ(p.d, 0.0);
        ASSERT_EQ(CZavVector::GetAxisPlaneOfSide(side, axis), 1);
        ExpectNear(axis.GetNormal(), normals[side]);
    }
    // Fault: the old positive 205 for a bad side read as success.
    CPlane p(1, 1, 1, 1);
    EXPECT_LT(CZavVector::BeamSidePlane(0, p), 0);
    EXPECT_EQ(p.GetNormal(), Vec3(0, 0, 0));
}

// ---- profiles -----------------------------------------------------------------------------

TEST(SawCutProfiles, LocalFrame)
{
    std::vector<Contour3D> pr;
    CZavVector::MakeSawProfiles(500, 4, 20, 90, 0, 0, pr);
    ASSERT_EQ(pr.size(), 3u);
    // In the local frame X runs across the blade, so the three profiles lie at minus half the
    // width, 0 and plus half; depth goes towards -Y and the cut's length towards -Z.
    const double xs[3] = {-2, 0, 2};
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_EQ(pr[i].size(), 4u);
        ExpectNear(pr[i][0], {xs[i], 0, 0});
        ExpectNear(pr[i][1], {xs[i], -20, 0});
        ExpectNear(pr[i][2], {xs[i], -20, -500});
        ExpectNear(pr[i][3], {xs[i], 0, -500});
    }
    // Depth is measured upright while the blade leans, so at 30 degrees the profile reaches 20 /
    // sin 30 = 40 along the blade.
    CZavVector::MakeSawProfiles(500, 4, 20, 30, 0, 0, pr);
    EXPECT_NEAR(pr[1][1].y, -40, 1e-9);
    // A depth of 0 is replaced by 0.1, so the profile keeps an area and does not collapse to a
    // line.
    CZavVector::MakeSawProfiles(500, 4, 0, 90, 0, 0, pr);
    EXPECT_NEAR(pr[1][1].y, -0.1, 1e-12);
    // With +10 degrees the bottom falls away along the cut: 500 * tan 10 = 88.2 is added to the 20
    // at the far end.
    CZavVector::MakeSawProfiles(500, 4, 20, 90, 10, 0, pr);
    EXPECT_NEAR(pr[1][2].y, -20 - 500 * std::tan(10 * kDeg), 1e-9);
    // With -10 degrees the bottom rises and would pass the surface before the end, so the profile
    // becomes a triangle that stops where the depth is used up, at 20 / tan 10 = 113.4.
    CZavVector::MakeSawProfiles(500, 4, 20, 90, -10, 0, pr);
    ASSERT_EQ(pr[1].size(), 3u);
    EXPECT_NEAR(pr[1][2].z, -20 / std::tan(10 * kDeg), 1e-9);
    EXPECT_NEAR(pr[1][2].z, -113.4, 0.05);
    CZavVector::MakeSawProfiles(500, 4, -5, 90, 0, 0, pr);
    EXPECT_TRUE(pr[1].empty());
}

TEST(SawCutProfiles, AlignmentShiftsByHalfTheWidth)
{
    const Vec3 p(1200, 30, 120);
    std::vector<Contour3D> centred, one, two;
    CZavVector::PlaceSawProfiles(p, 2400, 4, 20, 0, 90, 0, 0, 3, 2, centred);
    CZavVector::PlaceSawProfiles(p, 2400, 4, 20, 0, 90, 0, 0, 1, 2, one);
    CZavVector::PlaceSawProfiles(p, 2400, 4, 20, 0, 90, 0, 0, 2, 2, two);
    ExpectNear(centred[1][0], p);
    // The first corner of the middle profile sits on the cut point when centred. Alignments 1 and
    // 2 move it by half the width of 4, in opposite directions.
    const Vec3 half = one[1][0] - centred[1][0];
    EXPECT_NEAR(half.Length(), 2.0, 1e-9);
    ExpectNear(two[1][0] - centred[1][0], half * -1.0);
    ExpectNear(one[0][0], p); // k = 1 puts the left face on the point
}

TEST(SawCutProfiles, RightAngleOfTriangle)
{
    Vec3 v;
    // The result is the index of the edge opposite the right angle, edge i running from corner i
    // to the next, and v is that edge. Here the right angle is at corner 0, so edge 1 from (1, 0,
    // 0) to (0, 1, 0) is returned.
    EXPECT_EQ(CZavVector::RightAngleOfTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, v), 1);
    ExpectNear(v, {-1, 1, 0});
    EXPECT_EQ(CZavVector::RightAngleOfTriangle({1, 0, 0}, {0, 1, 0}, {0, 0, 0}, v), 0);
    EXPECT_EQ(CZavVector::RightAngleOfTriangle({0, 1, 0}, {0, 0, 0}, {1, 0, 0}, v), 2);
    // Left unset on purpose: the -1 checked below must come from the failing call itself.
    int e[4];
    EXPECT_EQ(CZavVector::RightTriangleEdges({0, 0, 0}, {1, 0, 0}, {0.5, 1, 0}, e), -96);
    EXPECT_EQ(e[0], -1);
}

// ---- the whole computation ---------------------------------------------------------------

struct GeometryCase
{
    const char* name;
    // A function and not a finished contour, so the body is built when the test runs and not while
    // the parameter table is set up.
    Contour3D (*body)();
    Vec3 point; // in the aligned body's frame
    int side;
    double alpha;
    double depth;
    double spanX[3]; // X extent of the left, middle and right cut face
};

// Test names and parameter lines show the beam, not the struct's bytes.
void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }

class SawCutOnBeam : public ::testing::TestWithParam<GeometryCase>
{};

// An upright cut of depth 20 and width 4 along the top face in the middle
// of the beam: the middle cut face is the rectangle 20 deep along the whole
// aligned body, the side faces lie 2 to either side, and every output
// point lies in the aligned body.
TEST_P(SawCutOnBeam, UprightCutAlongTheTopFace)
{
    const GeometryCase& k = GetParam();
    const Contour3D body = k.body();
    CZavVector::SawCutResult r;
    ASSERT_EQ(
        CZavVector::SawCutGeometry(k.point, k.alpha, k.depth, 90, 4, 0, k.side, 0, 3, body, r), 1);
    EXPECT_NEAR(r.bodyAngle, -90 * kDeg, 1e-9);
    Contour3D aligned;
    double angle = 0;
    Vec3 shift;
    // Cut faces come back in the aligned frame, so the body is aligned once more here to have
    // something to compare them with.
    CZavVector::NormaliseBody(body, aligned, angle, shift);
    const double ys[3] = {k.point.y + 2, k.point.y, k.point.y - 2};
    for (int i = 0; i < 3; ++i)
    {
        // Stops the test on a missing face: an empty one would pass the inside check, and the
        // extremes below would keep their start values.
        ASSERT_GE(r.cutFace[i].size(), 4u) << k.name << " face " << i;
        EXPECT_TRUE(AllInside(r.cutFace[i], aligned)) << k.name << " face " << i;
        double minX = 1e9, maxX = -1e9, minZ = 1e9;
        for (const Vec3& p : r.cutFace[i])
        {
            EXPECT_NEAR(p.y, ys[i], 1e-6);
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minZ = std::min(minZ, p.z);
        }
        EXPECT_NEAR(minZ, k.point.z - k.depth, 1e-6);
        EXPECT_NEAR(maxX - minX, k.spanX[i], 1e-6) << k.name << " face " << i;
        EXPECT_EQ(r.bodyFace[i].size(), 4u);
        EXPECT_FALSE(r.facePair[i].empty());
    }
}

// On the BT6 beam each tip falls back 10 over the half width of 30. The outer faces lie 2 off the
// middle and so lose 2/3 at each end, 4/3 in all, leaving 2420 - 4/3; the middle face keeps the
// full length.
INSTANTIATE_TEST_SUITE_P(
    Beams, SawCutOnBeam,
    ::testing::Values(
        GeometryCase{"BT4", Bt4Beam, {1200, 30, 120}, 2, 0, 20, {2400, 2400, 2400}},
        // The pointed ends of the BT6 narrow by 1/3 per unit off the middle.
        GeometryCase{
            "BT6", Bt6Beam, {1200, 30, 120}, 2, 0, 20, {2420 - 4.0 / 3.0, 2420, 2420 - 4.0 / 3.0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SawCutGeometry, BodiesWithoutSawCutSupport)
{
    CZavVector::SawCutResult r;
    Contour3D prism;
    // The first two plan points coincide, so the plan is a triangle. Such a body gives 0, while a
    // box that cannot be aligned gives the negative code of the alignment.
    B::GetBT4Vertex(0, 0, 100, 0, 0, 0, 0, 0, 60, 0, 0, 80, prism);
    EXPECT_EQ(CZavVector::SawCutGeometry({0, 0, 0}, 0, 20, 90, 4, 0, 2, 0, 3, prism, r), 0);
    EXPECT_EQ(CZavVector::SawCutGeometry({0, 0, 0}, 0, 20, 90, 4, 0, 2, 0, 3,
                                         Turned(AxisBox(0, 0, 0), 120), r),
              -83);
    EXPECT_TRUE(r.cutFace[1].empty());
}

// An end cut across the beam from side 5: the blade runs across the width.
TEST(SawCutGeometry, EndCutOnBt4)
{
    CZavVector::SawCutResult r;
    // The point lies on the edge y = 0 of the end face, yet the cut must cover the full width of
    // 60. From side 5 depth counts along +X, so the face spans x from 0 to 30.
    ASSERT_EQ(CZavVector::SawCutGeometry({0, 0, 60}, 0, 30, 90, 4, 0, 5, 0, 3, Bt4Beam(), r), 1);
    ASSERT_FALSE(r.cutFace[1].empty());
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const Vec3& p : r.cutFace[1])
    {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    EXPECT_NEAR(minX, 0, 1e-6);
    EXPECT_NEAR(maxX, 30, 1e-6);
    EXPECT_NEAR(maxY - minY, 60, 1e-6);
}

} // namespace

namespace
{

// From each beam side in turn, a cut of depth 20 at the side's middle: the
// middle cut face exists, lies in the aligned body and reaches 20 deep.
TEST(SawCutGeometry, EverySideOfBt4AndBt6)
{
    // Given in the aligned frame and indexed by side number, with entry 0 unused. Side 5 can share
    // one point, because the BT6 tip also lies at x = 0, y = 30 after alignment.
    const Vec3 points[7] = {{0, 0, 0},     {1200, 60, 60}, {1200, 30, 120}, {1200, 0, 60},
                            {1200, 30, 0}, {0, 30, 60},    {2400, 30, 60}};
    for (auto make : {Bt4Beam, Bt6Beam})
    {
        const Contour3D body = make();
        Contour3D aligned;
        double angle = 0;
        Vec3 shift;
        CZavVector::NormaliseBody(body, aligned, angle, shift);
        for (int side = 1; side <= 6; ++side)
        {
            Vec3 p = points[side];
            // The far tip of the BT6 beam lies at 2420; at 2400 the point would be inside the body
            // and the depth would not count from its end.
            if (side == 6 && body.size() == 12)
                p.x = 2420;
            CZavVector::SawCutResult r;
            ASSERT_EQ(CZavVector::SawCutGeometry(p, 0, 20, 90, 4, 0, side, 0, 3, body, r), 1);
            const Contour3D& mid = r.cutFace[1];
            ASSERT_GE(mid.size(), 3u) << body.size() << " corners, side " << side;
            EXPECT_TRUE(AllInside(mid, aligned)) << body.size() << " corners, side " << side;
            double depth = 0;
            // Projects each corner on the inward normal of the side and keeps the largest distance
            // from the cut point. For side 2 a corner at z = 100 under the point at z = 120 gives
            // -20 * -1 = 20.
            for (const Vec3& q : mid)
                depth = std::max(depth, (q - p).Dot(Vec3(side == 5   ? 1
                                                         : side == 6 ? -1
                                                                     : 0,
                                                         side == 1   ? -1
                                                         : side == 3 ? 1
                                                                     : 0,
                                                         side == 2   ? -1
                                                         : side == 4 ? 1
                                                                     : 0)));
            EXPECT_NEAR(depth, 20, 1e-6) << body.size() << " corners, side " << side;
        }
    }
}

} // namespace
