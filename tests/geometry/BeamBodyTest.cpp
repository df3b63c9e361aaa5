// Beam bodies: topology consistency per body kind, the corner lists of the
// beam builders, plane sections, line hits, point location and the plan
// classifiers.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "geometry/BodyTopology.h"
#include "geometry/CZavVectorBalken.h"

namespace
{

using B = CZavVectorBalken;

// Builds small beam bodies with known dimensions and compares what the kernel says about them with
// coordinates and codes that can be worked out by hand. The parameterized tests run the same
// checks over four body kinds, choosing the topology table and the entry point by corner count;
// the later tests pin corner order, return codes and degenerate input. Corner order is the shared
// contract: sections, line hits and edge lookups all read a body by corner index, so a builder
// that reorders its corners breaks them too. The comparison helper is order-sensitive, and its
// size assertion ends only the helper, not the calling test.
void ExpectPoints(const Contour3D& got, const Contour3D& want, double eps = 1e-9)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
    {
        EXPECT_NEAR(got[i].x, want[i].x, eps) << "point " << i;
        EXPECT_NEAR(got[i].y, want[i].y, eps) << "point " << i;
        EXPECT_NEAR(got[i].z, want[i].z, eps) << "point " << i;
    }
}

// Length 2400 runs along X, width 60 along Y and height 120 along Z. Corners 0 to 3 lie on y = 0,
// and adding 4 gives the corner opposite on y = 60.
Contour3D Box8()
{
    Contour3D c;
    B::MakeBoxCorners(2400, 60, 120, 0, 0, 0, c);
    return c;
}

// The plan is the triangle (0,0), (60,0), (0,80) with height 100. Two of the four plan points
// coincide, which is what makes the builder return six corners instead of eight.
Contour3D Prism6()
{
    Contour3D c;
    B::GetBT4Vertex(0, 0, 100, 0, 0, 0, 0, 0, 60, 0, 0, 80, c); // RechtsUnten on LinksUnten
    return c;
}

// The third and fourth plan points are both (60,0), so five of the six remain and the builder
// returns ten corners.
Contour3D Pentagon10()
{
    Contour3D c;
    B::GetBT6Vertex(0, 0, 100, 0, 0, 0, 30, 0, 60, 0, 60, 0, 30, 50, 0, 40, c);
    return c;
}

// The middle points lie 10 outside the ends, at y = -10 and y = 2410, which keeps all six plan
// points as real corners of a convex outline.
Contour3D Hexagon12()
{
    Contour3D c;
    B::GetBT6Vertex(0, 0, 120, 0, 0, 0, 30, -10, 60, 0, 60, 2400, 30, 2410, 0, 2400, c);
    return c;
}

// The body is kept as a function so that each test builds a fresh one. The corner count is both an
// expected value and the key that selects the topology table.
struct BodyCase
{
    const char* name;
    Contour3D (*make)();
    int corners;
};

// Test names and parameter lines show the body kind, not the struct's bytes.
void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.name; }

class BodyKind : public ::testing::TestWithParam<BodyCase>
{};

// Every face is planar with its normal pointing away from the body's
// centre; every side of a face is a table edge shared by exactly the two
// faces the edge table names; the corner table lists the faces through it.
TEST_P(BodyKind, TopologyIsConsistentWithTheBuiltCorners)
{
    const Contour3D body = GetParam().make();
    ASSERT_EQ(static_cast<int>(body.size()), GetParam().corners);
    const BodyTopology& t = *BodyTopology::Of(GetParam().corners);
    // The mean of the corners of a convex body lies inside it, so an outward face plane must give
    // it a negative distance.
    Vec3 centre(0, 0, 0);
    for (const Vec3& p : body)
        centre += p;
    centre *= 1.0 / body.size();
    std::map<int, std::set<int>> facesOfEdge;
    std::map<int, std::set<int>> facesOfCorner;
    for (int f = 1; f <= t.faces; ++f)
    {
        Contour3D face;
        ASSERT_EQ(CZavVector::GetBodyFaceContour(f, body, face), 1);
        CPlane plane;
        // The plane is taken from the face's own corner order, so a face listed the wrong way
        // round shows up below as a normal pointing inward.
        ASSERT_EQ(CZavVector::PlaneOfContour(face, plane), 1);
        EXPECT_EQ(CZavVector::IsContourInPlane(plane, face), 1) << "face " << f;
        EXPECT_LT(plane.Distance(centre), 0.0) << "face " << f << " normal points inward";
        for (int j = 0; j < t.faceSize[f]; ++j)
        {
            // The last side runs back to the first corner, hence the modulo. Faces are numbered
            // from 1, while corners and sides count from 0.
            const int a = t.faceCorner[f][j], b = t.faceCorner[f][(j + 1) % t.faceSize[f]];
            const int edge = t.EdgeOfCorners(a, b);
            EXPECT_EQ(edge, t.faceEdge[f][j]) << "face " << f << " side " << j;
            facesOfEdge[edge].insert(f);
            facesOfCorner[a].insert(f);
        }
    }
    // Compare the count before the loop below: indexing the map with a missing edge number would
    // add an empty entry and hide the gap. A side that resolved to no edge would also show up here
    // as one entry too many.
    EXPECT_EQ(facesOfEdge.size(), t.edges.size());
    for (const BodyEdge& e : t.edges)
        EXPECT_EQ(facesOfEdge[e.number], (std::set<int>{e.face1, e.face2})) << "edge " << e.number;
    for (int k = 0; k < t.corners; ++k)
        EXPECT_EQ(facesOfCorner[k], (std::set<int>(t.cornerFaces[k], t.cornerFaces[k] + 3)))
            << "corner " << k;
}

TEST_P(BodyKind, CornersAndFaceCentresLocateOnTheBody)
{
    const Contour3D body = GetParam().make();
    bool corner = false;
    for (const Vec3& p : body)
    {
        // A corner belongs to several edges, so the test accepts whichever number is reported and
        // relies on the flag to tell a corner from a point along an edge.
        EXPECT_GE(CZavVector::FindBodyEdgeOfPoint(p, body, corner), 0);
        EXPECT_TRUE(corner);
    }
    Vec3 centre(0, 0, 0);
    for (const Vec3& p : body)
        centre += p;
    centre *= 1.0 / body.size();
    const int n = GetParam().corners;
    const int inside = n == 6    ? CZavVector::IsPointInBody6(centre, body)
                       : n == 8  ? CZavVector::IsPointInBody8(centre, body)
                       : n == 10 ? CZavVector::IsPointInBody10(centre, body)
                                 : CZavVector::IsPointInBody12(centre, body);
    EXPECT_EQ(inside, 1);
    // The centre is on no edge. The box answers -63 and the other kinds -1, so callers should test
    // for a negative result and not for one fixed code.
    EXPECT_EQ(CZavVector::FindBodyEdgeOfPoint(centre, body, corner), n == 8 ? -63 : -1);
}

// A vertical line through the centre enters at the top and leaves at the
// bottom; a horizontal plane halfway gives the plan outline, turning
// counter-clockwise about the plane's normal.
TEST_P(BodyKind, VerticalLineAndHorizontalSection)
{
    const Contour3D body = GetParam().make();
    Vec3 centre(0, 0, 0);
    for (const Vec3& p : body)
        centre += p;
    centre *= 1.0 / body.size();
    Contour3D hits;
    ASSERT_EQ(CZavVector::IntersectLineBody8 == nullptr ? 0 : 1, 1);
    // The second vector is a direction, not an end point. Hits are ordered along it, so pointing
    // down puts the higher one first.
    const Vec3Pair down(centre, Vec3(0, 0, -1));
    const int n = GetParam().corners;
    const int rc = n == 6    ? CZavVector::IntersectLineBody6(down, body, hits)
                   : n == 8  ? CZavVector::IntersectLineBody8(down, body, hits)
                   : n == 10 ? CZavVector::IntersectLineBody10(down, body, hits)
                             : CZavVector::IntersectLineBody12(down, body, hits);
    ASSERT_EQ(rc, 1);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_GT(hits[0].z, hits[1].z);
    Contour3D section;
    const CPlane mid(0, 0, 1, centre.z);
    ASSERT_EQ(CZavVector::SectionBodyByPlane(mid, body, section), 1);
    // The halfway plane cuts each vertical edge once, and a prism with n corners has n / 2 of
    // them: 12 corners give a hexagon.
    EXPECT_EQ(section.size(), static_cast<size_t>(n / 2));
    Vec3 normal;
    CZavVector::NormalOfContour(normal, section);
    EXPECT_GT(normal.z, 0.0);
    for (const Vec3& p : section)
        EXPECT_NEAR(p.z, centre.z, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Bodies, BodyKind,
                         ::testing::Values(BodyCase{"Prism6", Prism6, 6}, BodyCase{"Box8", Box8, 8},
                                           BodyCase{"Pentagon10", Pentagon10, 10},
                                           BodyCase{"Hexagon12", Hexagon12, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- builders ---------------------------------------------------------------------

TEST(BeamBodyBuilders, BoxAndBt4CornerOrder)
{
    // The stray point shows that a builder replaces the contents of its output and does not append
    // to them.
    Contour3D c{{9, 9, 9}};
    B::MakeBoxCorners(2400, 60, 120, 0, 0, 0, c);
    ExpectPoints(c, {{0, 0, 120},
                     {2400, 0, 120},
                     {2400, 0, 0},
                     {0, 0, 0},
                     {0, 60, 120},
                     {2400, 60, 120},
                     {2400, 60, 0},
                     {0, 60, 0}});
    const Contour3D bt4 = {{60, 0, 120}, {60, 2400, 120}, {60, 2400, 0}, {60, 0, 0},
                           {0, 0, 120},  {0, 2400, 120},  {0, 2400, 0},  {0, 0, 0}};
    // The leading 1 and 2 leave the corners where they are: the result equals the list above,
    // which starts at x = 60 and y = 0.
    B::GetBT4Vertex(1, 2, 120, 0, 0, 0, 60, 0, 60, 2400, 0, 2400, c);
    ExpectPoints(c, bt4);
    // The same box dimensions now put the length along Y and the width along X, so a box and its
    // BT4 form share neither axes nor corner order.
    B::GetBoxAsBT4Vertex(2400, 60, 120, 0, 0, 0, c);
    ExpectPoints(c, bt4);
    // Here each plan point brings its own z. With all four at 10 the body is lifted as a whole,
    // its top going from 120 to 130.
    B::GetBT4Vertex3D(0, 0, 120, 0, 0, 10, 60, 0, 10, 60, 2400, 10, 0, 2400, 10, c);
    Contour3D raised = bt4;
    for (Vec3& p : raised)
        p.z += 10;
    ExpectPoints(c, raised);
    B::GetBT4Vertex(0, 0, 120, 0, 0, 0, 0, 2400, 60, 2400, 60, 0, c); // clockwise
    EXPECT_EQ(c.size(), 8u);
}

TEST(BeamBodyBuilders, Bt4CollapsedAndRejectedOutlines)
{
    Contour3D c;
    B::GetBT4Vertex(0, 0, 100, 0, 0, 0, 0, 0, 60, 0, 0, 80, c);
    ExpectPoints(c, {{0, 0, 100}, {60, 0, 100}, {60, 0, 0}, {0, 0, 0}, {0, 80, 100}, {0, 80, 0}});
    // The point (20,20) lies inside the line from (60,0) to (0,60), since 20 + 20 is less than 60.
    // The outline is therefore not convex, and the rejection also clears the triangular body left
    // from above.
    B::GetBT4Vertex(0, 0, 100, 0, 0, 0, 60, 0, 20, 20, 0, 60, c); // dart
    EXPECT_TRUE(c.empty());
    B::GetBT4Vertex(0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 60, c); // two zero edges
    EXPECT_TRUE(c.empty());
}

// The coordinates are six x, y pairs in the order of the plan described below. The name says which
// two neighbours nearly coincide and is used in the failure messages.
struct Bt6Case
{
    const char* pair;
    double xy[12];
    size_t corners;
    Vec3 firstTop; // corner 0 of the result
};

// Plan: LinksUnten (0,0), MitteUnten (30,0), RechtsUnten (60,0),
// RechtsOben (60,100), MitteOben (30,100), LinksOben (0,100), with one pair
// of neighbours merged per row.
TEST(BeamBodyBuilders, Bt6MergedNeighbours)
{
    // Neighbours closer than 0.001 but not equal, so that every remaining
    // corner keeps its own index.
    const double e = 0.0005;
    // Merging a middle point into an outer one still gives 12 corners. Merging the two outer
    // points of one side, as in the RU-RO and LO-LU rows, leaves a pentagon with 10.
    const Bt6Case cases[] = {
        {"LU-MU", {0, 0, e, 0, 60, 0, 60, 100, 30, 100, 0, 100}, 12, {60, 0, 10}},
        {"MU-RU", {0, 0, 60 - e, 0, 60, 0, 60, 100, 30, 100, 0, 100}, 12, {60, 0, 10}},
        {"RU-RO", {0, 0, 30, 0, 60, 0, 60, e, 30, 100, 0, 100}, 10, {0, 0, 10}},
        {"RO-MO", {0, 0, 30, 0, 60, 0, 60, 100, 60 - e, 100, 0, 100}, 12, {60, 0, 10}},
        {"MO-LO", {0, 0, 30, 0, 60, 0, 60, 100, e, 100, 0, 100}, 12, {60, 0, 10}},
        {"LO-LU", {0, 0, 30, 0, 60, 0, 60, 100, 30, 100, 0, e}, 10, {30, 0, 10}},
    };
    for (const Bt6Case& k : cases)
    {
        const double* p = k.xy;
        Contour3D c;
        EXPECT_EQ(B::GetBT6Vertex(0, 0, 10, p[0], p[1], 0, p[2], p[3], p[4], p[5], p[6], p[7], p[8],
                                  p[9], p[10], p[11], c),
                  1)
            << k.pair;
        ASSERT_EQ(c.size(), k.corners) << k.pair;
        EXPECT_EQ(c[0], k.firstTop) << k.pair;
        if (k.corners == 12)
        {
            // The middle points do not stay where they were merged. In the LU-MU row the lower one
            // goes in at x = 0.0005 and comes out at 30, halfway between the outer corners at 0
            // and 60.
            EXPECT_EQ(c[4], Vec3(30, 0, 10)) << k.pair << ": middle below";
            EXPECT_EQ(c[5], Vec3(30, 100, 10)) << k.pair << ": middle above";
        }
    }
    // The pentagon of the RU-RO row in the pentagonal prism's corner order.
    const double* p = cases[2].xy;
    Contour3D c;
    B::GetBT6Vertex(0, 0, 10, p[0], p[1], 0, p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10],
                    p[11], c);
    // The upper outline is read through the indices 0, 1, 5, 8, 4, not in sequence: (0,0), (30,0),
    // (60,0), (30,100), (0,100). The lower copy uses 3, 2, 6, 9, 7.
    ExpectPoints(c, {{0, 0, 10},
                     {30, 0, 10},
                     {30, 0, 0},
                     {0, 0, 0},
                     {0, 100, 10},
                     {60, 0, 10},
                     {60, 0, 0},
                     {0, 100, 0},
                     {30, 100, 10},
                     {30, 100, 0}});
    // Merged onto the same plan point exactly, a corner takes the first equal
    // index, so the list is not ascending and the middle repair applies.
    B::GetBT6Vertex(0, 0, 10, 0, 0, 0, 30, 0, 60, 0, 60, 100, 30, 100, 0, 0, c);
    EXPECT_EQ(c.size(), 12u);
}

TEST(BeamBodyBuilders, Bt6RegularBoxAndRejected)
{
    Contour3D c;
    B::GetBT6Vertex(0, 0, 10, 0, 0, 0, 30, -5, 60, 0, 60, 100, 30, 105, 0, 100, c);
    // The corners come in three groups of four, at x = 60, 30 and 0. In each group the first two
    // are on top and the last two below.
    ExpectPoints(c, {{60, 0, 10},
                     {60, 100, 10},
                     {60, 100, 0},
                     {60, 0, 0},
                     {30, -5, 10},
                     {30, 105, 10},
                     {30, 105, 0},
                     {30, -5, 0},
                     {0, 0, 10},
                     {0, 100, 10},
                     {0, 100, 0},
                     {0, 0, 0}});
    Contour3D bt4;
    // With both middle points on an outer corner four plan points remain, and the result must
    // equal the BT4 body of the same outline, corner for corner.
    B::GetBT6Vertex(0, 0, 10, 0, 0, 0, 0, 0, 60, 0, 60, 100, 60, 100, 0, 100, c);
    B::GetBT4Vertex(0, 0, 10, 0, 0, 0, 60, 0, 60, 100, 0, 100, bt4);
    ExpectPoints(c, bt4);
    // The middle point at y = 40 dents the lower side inward. The call reports 0 and empties the
    // output, so the body from the previous call cannot be mistaken for a result.
    EXPECT_EQ(B::GetBT6Vertex(0, 0, 10, 0, 0, 0, 30, 40, 60, 0, 60, 100, 30, 100, 0, 100, c), 0);
    EXPECT_TRUE(c.empty());
}

// Fault: the collapsed BT6 builders threw an error nobody caught; they now
// return a code and the caller shows the message.
TEST(BeamBodyBuilders, CollapsedBt6BuildersReturnCodesInsteadOfThrowing)
{
    // Ten slots hold the largest of the three results, five plan points each with an upper and a
    // lower corner.
    Vec3 out[10];
    // The list selects from the six plan points. Two indices cannot make a triangle, and the next
    // call repeats index 2; the two mistakes have different codes.
    EXPECT_EQ(B::Get3EckBT6Vertex({0, 2}, 10, 0, 0, 0, 30, 0, 60, 0, 60, 100, 30, 100, 0, 100, out),
              B::kErrIndexCount);
    EXPECT_EQ(
        B::Get4EckBT6Vertex({0, 2, 2, 3}, 10, 0, 0, 0, 30, 0, 60, 0, 60, 100, 30, 100, 0, 100, out),
        B::kErrIndexRepeated);
    EXPECT_EQ(B::Get5EckBT6Vertex({0, 1, 2, 3, 4}, 10, 0, 0, 0, 30, 0, 60, 0, 60, 100, 30, 100, 0,
                                  100, out),
              1);
    EXPECT_STREQ(B::BT6VertexMessage(4), "Get4EckBT6Vertex - 4 Punkte nicht vorhanden!");
}

// ---- sections, lines, point location ----------------------------------------------

TEST(BeamBodySections, Box8Cases)
{
    const Contour3D box = Box8();
    Contour3D out{{7, 7, 7}};
    // Plane x = 1200 across the box: the four section corners turn
    // counter-clockwise about +X, and reversing the plane reverses them.
    ASSERT_EQ(CZavVector::SectionBody8ByPlane(CPlane(1, 0, 0, 1200), box.data(), out), 1);
    ASSERT_EQ(out.size(), 4u);
    Vec3 n;
    CZavVector::NormalOfContour(n, out);
    EXPECT_GT(n.x, 0.0);
    ASSERT_EQ(CZavVector::SectionBody8ByPlane(CPlane(-1, 0, 0, -1200), box.data(), out), 1);
    CZavVector::NormalOfContour(n, out);
    EXPECT_LT(n.x, 0.0);
    // A plane containing face 1 gives its corners and 0.
    EXPECT_EQ(CZavVector::SectionBody8ByPlane(CPlane(0, 1, 0, 60), box.data(), out), 0);
    ExpectPoints(out, {box[4], box[5], box[6], box[7]});
    // Fault: a missing plane left the previous section in the output.
    EXPECT_EQ(CZavVector::SectionBody8ByPlane(CPlane(1, 0, 0, 5000), box.data(), out), 0);
    EXPECT_TRUE(out.empty());
    // Touching one corner, and running along one edge.
    ASSERT_EQ(CZavVector::SectionBody8ByPlane(CPlane(1, 1, 1, 0), box.data(), out), 1);
    ExpectPoints(out, {box[3]});
    // On the box y - z reaches its minimum, -120, just where y = 0 and z = 120, which is the edge
    // from corner 0 to corner 1.
    ASSERT_EQ(CZavVector::SectionBody8ByPlane(CPlane(0, 1, -1, -120), box.data(), out), 1);
    ExpectPoints(out, {box[0], box[1]});
}

TEST(BeamBodySections, SectionFaceMaps)
{
    const Contour3D box = Box8();
    const Vec3 c0 = box[0], c1 = box[1];
    Contour3D out;
    // The map holds, per face number, the points where the plane meets that face. A touched corner
    // shows up once in each of the three faces through it.
    CZavVector::FacePointMap corner{{2, {c0}}, {3, {c0}}, {5, {c0}}};
    EXPECT_EQ(CZavVector::SectionFaceBody8(CPlane(0, 0, 1, 120), box.data(), corner, out), 1);
    ExpectPoints(out, {c0});
    out.clear();
    // Faces 2 and 3 share the edge and hold both ends. Faces 5 and 6 meet it at one end each and
    // hold a single point.
    CZavVector::FacePointMap edge{{2, {c0, c1}}, {3, {c0, c1}}, {5, {c0}}, {6, {c1}}};
    EXPECT_EQ(CZavVector::SectionFaceBody8(CPlane(0, 0, 1, 120), box.data(), edge, out), 1);
    ExpectPoints(out, {c0, c1});
    out.clear();
    // An open chain of three sides of a rectangle gives no polygon.
    const Vec3 a(100, 0, 0), b(100, 60, 0), c(100, 60, 120), d(100, 0, 120);
    CZavVector::FacePointMap open{{1, {a, b}}, {3, {b, c}}, {4, {c, d}}};
    EXPECT_EQ(CZavVector::SectionFaceBody8(CPlane(1, 0, 0, 100), box.data(), open, out), -49);
    EXPECT_TRUE(out.empty());
    // Adding the missing side from d back to a closes the chain, and the same call now gives four
    // corners.
    CZavVector::FacePointMap closed = open;
    closed[5] = {d, a};
    EXPECT_EQ(CZavVector::SectionFaceBody8(CPlane(1, 0, 0, 100), box.data(), closed, out), 1);
    EXPECT_EQ(out.size(), 4u);
}

TEST(BeamBodySections, LineHitsAndEdgeOfPoint)
{
    const Contour3D box = Box8();
    Contour3D out;
    // Passing above the box is not an error: the call returns 1 and leaves the output empty.
    EXPECT_EQ(CZavVector::IntersectLineBody8(Vec3Pair({0, 0, 500}, {1, 0, 0}), box, out), 1);
    EXPECT_TRUE(out.empty());
    ASSERT_EQ(CZavVector::IntersectLineBody8(Vec3Pair({3000, 30, 60}, {-1, 0, 0}), box, out), 1);
    ExpectPoints(out, {{2400, 30, 60}, {0, 30, 60}});
    // The line has no start. From x = 100 the hit at x = 0 lies behind the given point and still
    // comes first, because hits are ordered along the direction.
    ASSERT_EQ(CZavVector::IntersectLineBody8(Vec3Pair({100, 30, 60}, {1, 0, 0}), box, out), 1);
    ExpectPoints(out, {{0, 30, 60}, {2400, 30, 60}});
    // Lines along an edge, in a face and through a corner meet two faces at
    // the same points; each point is reported once.
    struct Row
    {
        Vec3Pair line;
        Contour3D want;
    };
    const Row rows[] = {
        {Vec3Pair({-100, 0, 120}, {1, 0, 0}), {{0, 0, 120}, {2400, 0, 120}}},
        {Vec3Pair({-100, 30, 120}, {1, 0, 0}), {{0, 30, 120}, {2400, 30, 120}}},
        {Vec3Pair({0, 0, 0}, {1, 1, 1}), {{0, 0, 0}, {60, 60, 60}}},
    };
    for (const Row& r : rows)
    {
        ASSERT_EQ(CZavVector::IntersectLineBody(r.line, box, out), 1);
        ExpectPoints(out, r.want);
    }
    // A straight line has at most two distinct end points on a convex face, so three points on
    // face 1 are refused with -57.
    CZavVector::FacePointMap three{{1, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}}};
    EXPECT_EQ(CZavVector::MergeLinePoints(three, out), -57);

    bool corner = false;
    EXPECT_EQ(CZavVector::FindBodyEdgeOfPoint8(box[0], box, corner), 1);
    EXPECT_TRUE(corner);
    EXPECT_EQ(CZavVector::FindBodyEdgeOfPoint8((box[0] + box[4]) * 0.5, box, corner), 9);
    EXPECT_FALSE(corner);
    // The point is 0.002 off the edge in both y and z, which is outside the tolerance.
    EXPECT_EQ(CZavVector::FindBodyEdgeOfPoint8({1200, -0.002, 120.002}, box, corner), -63);
    EXPECT_EQ(CZavVector::FindBodyEdgeOfPoint12(Hexagon12()[4], Hexagon12(), corner), 18);
    EXPECT_TRUE(corner);
}

TEST(BeamBodySections, FaceLookupsAndCompare)
{
    Contour3D hex = Hexagon12(), face;
    Vec3 pts[6];
    CZavVector::GetFacePointsBody12(2, hex.data(), pts);
    EXPECT_EQ(pts[3], hex[9]);
    // Corners 4 and 5 are the two middle points of the upper outline, on opposite sides of it, so
    // no edge joins them. Corners 9 and 5 are neighbours.
    EXPECT_EQ(CZavVector::GetEdgeOfCornersBody12(4, 5), -1);
    EXPECT_EQ(CZavVector::GetEdgeOfCornersBody12(9, 5), 23);
    // An unknown face number gives -69, while a point count that fits no body gives -71.
    EXPECT_EQ(CZavVector::GetBodyFaceContour(9, hex, face), -69);
    EXPECT_EQ(CZavVector::GetBodyFaceContour(1, Contour3D(7), face), -71);
    EXPECT_EQ(CZavVector::CompareContourToBodyFace(Contour3D(7), 1, face), 1);
    const Contour3D up{{0, 0, 5}, {1, 0, 5}, {0, 1, 5}};
    const Contour3D down{{0, 0, 5}, {0, 1, 5}, {1, 0, 5}};
    // The triangle lies at z = 5 and face 2 at z = 120, so only the directions of the normals
    // count: 10 for the same way, 11 for opposite ways and 0 when they are not parallel.
    EXPECT_EQ(CZavVector::CompareContourToBodyFace(Box8(), 2, up), 10);
    EXPECT_EQ(CZavVector::CompareContourToBodyFace(Box8(), 2, down), 11);
    EXPECT_EQ(CZavVector::CompareContourToBodyFace(Box8(), 1, up), 0);
    std::vector<int> corners;
    // The last argument asks for axis order. Edge 2 then runs from corner 3 to corner 2, which is
    // along +X on the box.
    CZavVector::GetEdgeCornersBody8(2, corners, true);
    EXPECT_EQ(corners, (std::vector<int>{3, 2}));
}

// ---- classifiers --------------------------------------------------------------------

TEST(BeamPlanClassifiers, Quadrilateral)
{
    struct Row
    {
        double p[8];
        int want;
    };
    // 5 is a proper quadrilateral, and 1 to 3 tell which neighbours coincide. Merging the first
    // two points or the second and third both give 1, the last two give 2, and the last with the
    // first gives 3. Two merged pairs or a dart give 0.
    const Row rows[] = {
        {{0, 0, 1, 0, 1, 1, 0, 1}, 5},   {{0, 0, 0, 0, 1, 1, 0, 1}, 1},
        {{0, 0, 1, 0, 1, 0, 0, 1}, 1},   {{0, 0, 1, 0, 1, 1, 1, 1}, 2},
        {{0, 0, 1, 0, 1, 1, 0, 0}, 3},   {{0, 0, 0.0005, 0, 1, 1, 1, 1.0005}, 0},
        {{0, 0, 2, 1, 0, 2, 0.5, 1}, 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(CZavVector::ClassifyQuadrilateral2D(r.p[0], r.p[1], r.p[2], r.p[3], r.p[4],
                                                      r.p[5], r.p[6], r.p[7]),
                  r.want);
}

TEST(BeamPlanClassifiers, Hexagon)
{
    std::vector<int> list{9};
    // The result 1 stands for six usable corners with an empty list. The merged outline below
    // returns 5 and lists the indices that remain, keeping 1 and leaving out its duplicate 2.
    const double regular[12] = {0, 0, 2, -1, 4, 0, 4, 2, 2, 3, 0, 2};
    EXPECT_EQ(CZavVector::ClassifyHexagon2D(regular, list), 1);
    EXPECT_TRUE(list.empty());
    const double merged[12] = {0, 0, 2, -1, 2, -1, 4, 2, 2, 3, 0, 2};
    EXPECT_EQ(CZavVector::ClassifyHexagon2D(merged, list), 5);
    EXPECT_EQ(list, (std::vector<int>{0, 1, 3, 4, 5}));
    const double dented[12] = {0, 0, 2, 1, 4, 0, 4, 2, 2, 3, 0, 2};
    EXPECT_EQ(CZavVector::ClassifyHexagon2D(dented, list), 0);
}

// ---- beam queries ---------------------------------------------------------------------

TEST(BeamBodyQueries, SectionsAndPointTestsOfBeams)
{
    Contour3D out;
    EXPECT_EQ(B::SectionBoxByPlane(CPlane(1, 0, 0, 100), 2400, 60, 120, 0, 0, 0, out), 1);
    EXPECT_EQ(out.size(), 4u);
    EXPECT_EQ(
        B::SectionBT4ByPlane(CPlane(0, 0, 1, 50), 0, 0, 100, 0, 0, 0, 0, 0, 60, 0, 0, 80, out), 1);
    EXPECT_EQ(out.size(), 3u);
    // MitteUnten on LinksUnten: tested and sectioned as a pentagonal prism.
    EXPECT_EQ(B::SectionBT6ByPlane(CPlane(0, 0, 1, 5), 0, 0, 10, 0, 0, 0, 0, 0, 60, 0, 60, 100, 30,
                                   100, 0, 100, out),
              1);
    EXPECT_EQ(out.size(), 5u);
    EXPECT_EQ(B::IsPointInBox({10, 10, 10}, 2400, 60, 120, 0, 0, 0), 1);
    EXPECT_EQ(B::IsPointInBox({10, 70, 10}, 2400, 60, 120, 0, 0, 0), 0);
    // Inside the triangle x / 60 + y / 80 stays below 1. The point (5,5) gives about 0.15, and
    // (50,50) about 1.46.
    EXPECT_EQ(B::IsPointInBT4({5, 5, 5}, 0, 0, 100, 0, 0, 0, 0, 0, 60, 0, 0, 80), 1);
    EXPECT_EQ(B::IsPointInBT4({50, 50, 5}, 0, 0, 100, 0, 0, 0, 0, 0, 60, 0, 0, 80), 0);
    // The point at y = -4 is inside just because the middle corner reaches out to y = -5; the four
    // outer corners alone would leave it outside.
    EXPECT_EQ(
        B::IsPointInBT6({30, -4, 5}, 0, 0, 10, 0, 0, 0, 30, -5, 60, 0, 60, 100, 30, 105, 0, 100),
        1);
    // The point lies above the dent and within the outline, yet the answer is 0, because an
    // outline with a dent builds no body to test against.
    EXPECT_EQ(
        B::IsPointInBT6({30, 50, 5}, 0, 0, 10, 0, 0, 0, 30, 40, 60, 0, 60, 100, 30, 100, 0, 100),
        0);
}

} // namespace

namespace
{

TEST(BeamContourElements, KindsArcModesAndCounts)
{
    // The type code is also stored as the x coordinate, so a test can tell from an element's point
    // which vertex it came from.
    auto vertex = [](int type, double pm4) {
        ContourVertex v;
        v.typeCode = type;
        v.point = Vec3(type, 2, 3);
        v.pm4 = pm4;
        return v;
    };
    const std::vector<ContourVertex> list{vertex(63, 0), vertex(83, 0), vertex(65, 2),
                                          vertex(64, 1)};
    ElementContour out;
    // Four vertices give three elements: 83 yields none, while 63, 65 and 64 become kinds 0, 1 and
    // 2. The arc mode is taken over for 65 alone, so the value 1 on the last vertex is ignored.
    EXPECT_EQ(CZavVectorBalken::GetContourElements(&list, out), 3);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].kind, 0);
    EXPECT_EQ(out[1].kind, 1);
    EXPECT_EQ(out[2].kind, 2);
    EXPECT_EQ(out[0].arcMode, -1);
    EXPECT_EQ(out[1].arcMode, 2);
    EXPECT_EQ(out[2].arcMode, -1);
    EXPECT_EQ(out[1].point, Vec3(65, 2, 3));
    ElementContour two(2);
    // Elements are appended and the return value is the total: two already present plus three new
    // ones make 5.
    EXPECT_EQ(CZavVectorBalken::GetContourElements(&list, two), 5);
    // The mode is read from a floating-point value: 3.0002 is close enough to count as 3, but 1.5
    // is no mode and gives -1.
    const std::vector<ContourVertex> arcs{vertex(65, 1.5), vertex(65, 3.0002)};
    out.clear();
    CZavVectorBalken::GetContourElements(&arcs, out);
    EXPECT_EQ(out[0].arcMode, -1);
    EXPECT_EQ(out[1].arcMode, 3);
    // A null list returns 0 and leaves the two earlier elements in place.
    EXPECT_EQ(CZavVectorBalken::GetContourElements(nullptr, out), 0);
    EXPECT_EQ(out.size(), 2u);
}

// Fault guard: ContourVertex::GetContourElements was declared but never
// defined, so a call did not link.
TEST(BeamContourElements, TheVertexNameFillsTheSameElements)
{
    std::vector<ContourVertex> list(3);
    list[0].typeCode = 63;
    list[1].typeCode = 65;
    list[1].pm4 = 1;
    list[2].typeCode = 84;
    ElementContour viaVertex, viaKernel;
    EXPECT_EQ(ContourVertex::GetContourElements(&list, viaVertex), 2);
    EXPECT_EQ(CZavVectorBalken::GetContourElements(&list, viaKernel), 2);
    ASSERT_EQ(viaVertex.size(), 2u);
    EXPECT_EQ(viaVertex[1].kind, 1);
    EXPECT_EQ(viaVertex[1].arcMode, 1);
    EXPECT_EQ(viaVertex[0].kind, viaKernel[0].kind);
    EXPECT_EQ(ContourVertex::GetContourElements(nullptr, viaVertex), 0);
}

} // namespace
