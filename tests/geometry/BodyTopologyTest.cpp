// The face, edge and corner lookups of the four prism bodies under their own
// names, checked against the face, edge and corner tables written out here
// as the body layouts give them; points on corners, on edges and inside
// faces; the corner and edge touches of a section.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "geometry/CZavVectorBalken.h"

namespace
{

using Map = CZavVector::FacePointMap;
using V = CZavVector;

// Runs one set of checks over four prism bodies, comparing the per-kind lookup functions with
// tables written out by hand. A table drives each run: it supplies the corner layout for a test
// body, the expected faces, sides, edges and corner faces, and pointers to the functions under
// test. Expected values are read from the tables and not from the kernel, so the check that the
// tables agree with the layout carries the others. Later tests pin single cases and the functions
// used for saw cuts. Faces count from 1, corners and sides from 0, and edge numbers have gaps, so
// the three must not be mixed.
struct EdgeRow
{
    int number;
    int a, b;         // edge order
    int axisA, axisB; // axis order (equal to edge order where the body has none)
    int f1, f2;       // faces meeting there, table order
};

// The public names of one body kind.
struct KindNames
{
    // Function pointers let one test body serve all four kinds. Their order must match the
    // initializer at the end of each table, because neighbours with the same signature could be
    // swapped without a compile error.
    void (*facePoints)(int, const Vec3*, Vec3*);
    void (*facePointsOfContour)(int, const Contour3D&, Vec3*);
    int (*faceCorner)(int, int);
    int (*faceEdge)(int, int);
    bool (*cornerFaces)(int, int[3]);
    int (*edgeOfCorners)(int, int);
    bool (*edgeFaces)(int, int[2]);
    // The kernel functions for the box and the hexagonal prism take a further flag for the order,
    // so those tables wrap them in lambdas to fit this signature.
    void (*edgeCorners)(int, std::vector<int>&);
    void (*axisCorners)(int, std::vector<int>&); // null: the body has no axis order
    bool (*faceCornerOfPoint)(int, const Contour3D&, const Vec3&, int&);
    int (*edgeOfPoint)(const Vec3&, const Contour3D&, bool&);
    bool (*cornerTouch)(const Vec3*, const Map&, Vec3&);
    bool (*edgeTouch)(const Vec3*, const Map&, Vec3&, Vec3&);
    void (*edgeSegmentFaces)(const Vec3*, const Map&, std::vector<int>&);
    int noEdge; // result of a point on no edge
};

// A face is found at index f - 1, and its side j runs from its corner j to the next one, wrapping
// at the end. The rows fit a closed body: corners - edges + faces = 2, for example 8 - 12 + 6 for
// the box. A new kind needs all lists filled in together.
struct KindTable
{
    const char* name;
    int corners;
    // Both lists have the same length, and equal positions stand above each other. On the box
    // upper corner 5 is over lower corner 6, since both are third in their lists.
    std::vector<int> upper, lower; // plan polygon counter-clockwise, corner below each
    std::vector<std::vector<int>> faces;
    std::vector<std::vector<int>> sides;
    std::vector<EdgeRow> edges;
    // Listed in ascending order; the corner lookup further down relies on the first entry being
    // the lowest face.
    std::vector<std::array<int, 3>> cornerFaces;
    KindNames names;
};

void PrintTo(const KindTable& k, std::ostream* os) { *os << k.name; }

// Face 1 shows how the lists interlock: corners 0, 1, 4 with sides 0, 8, 4 mean edge 0 from 0 to
// 1, edge 8 between 1 and 4, and edge 4 from 4 back to 0. Numbers 3 and 7 are not used.
const KindTable kPrism6{
    "Prism6",
    6,
    {0, 1, 4},
    {3, 2, 5},
    {{0, 1, 4}, {0, 3, 2, 1}, {2, 3, 5}, {0, 4, 5, 3}, {1, 2, 5, 4}},
    {{0, 8, 4}, {5, 1, 9, 0}, {1, 6, 10}, {4, 2, 6, 5}, {9, 10, 2, 8}},
    {{0, 0, 1, 0, 1, 1, 2},
     {1, 2, 3, 2, 3, 2, 3},
     {2, 4, 5, 4, 5, 4, 5},
     {4, 0, 4, 0, 4, 1, 4},
     {5, 3, 0, 3, 0, 2, 4},
     {6, 5, 3, 5, 3, 3, 4},
     {8, 4, 1, 4, 1, 1, 5},
     {9, 1, 2, 1, 2, 2, 5},
     {10, 2, 5, 2, 5, 3, 5}},
    {{{1, 2, 4}}, {{1, 2, 5}}, {{2, 3, 5}}, {{2, 3, 4}}, {{1, 4, 5}}, {{3, 4, 5}}},
    {V::GetFacePointsBody6, V::GetFacePointsOfContour6, V::GetFaceCornerBody6, V::GetFaceEdgeBody6,
     V::GetCornerFacesBody6, V::GetEdgeOfCornersBody6, V::GetEdgeFacesBody6, V::GetEdgeCornersBody6,
     nullptr, V::FindFaceCornerOfPoint6, V::FindBodyEdgeOfPoint6, V::FindCornerTouchBody6,
     V::FindEdgeTouchBody6, V::FindEdgeSegmentFacesBody6, -1}};

// Edge order and axis order differ on some rows: edge 2 is 2 to 3 in edge order but 3 to 2 along
// the axis. The two lambdas ask the same kernel function for one order or the other. This is the
// one kind whose result for a point on no edge is -63.
const KindTable kBox8{
    "Box8",
    8,
    {0, 1, 5, 4},
    {3, 2, 6, 7},
    {{4, 5, 6, 7}, {0, 1, 5, 4}, {0, 3, 2, 1}, {2, 3, 7, 6}, {0, 4, 7, 3}, {1, 2, 6, 5}},
    {{0, 13, 3, 8},
     {1, 14, 0, 9},
     {10, 2, 15, 1},
     {2, 11, 3, 16},
     {9, 8, 11, 10},
     {15, 16, 13, 14}},
    {{0, 4, 5, 4, 5, 1, 2},
     {1, 0, 1, 0, 1, 2, 3},
     {2, 2, 3, 3, 2, 3, 4},
     {3, 6, 7, 7, 6, 4, 1},
     {8, 4, 7, 7, 4, 1, 5},
     {9, 0, 4, 0, 4, 2, 5},
     {10, 0, 3, 3, 0, 3, 5},
     {11, 3, 7, 3, 7, 4, 5},
     {13, 5, 6, 6, 5, 1, 6},
     {14, 1, 5, 1, 5, 2, 6},
     {15, 1, 2, 2, 1, 3, 6},
     {16, 2, 6, 2, 6, 4, 6}},
    {{{2, 3, 5}},
     {{2, 3, 6}},
     {{3, 4, 6}},
     {{3, 4, 5}},
     {{1, 2, 5}},
     {{1, 2, 6}},
     {{1, 4, 6}},
     {{1, 4, 5}}},
    {V::GetFacePointsBody8, V::GetFacePointsOfContour8, V::GetFaceCornerBody8, V::GetFaceEdgeBody8,
     V::GetCornerFacesBody8, V::GetEdgeOfCornersBody8, V::GetEdgeFacesBody8,
     [](int e, std::vector<int>& o) { V::GetEdgeCornersBody8(e, o, false); },
     [](int e, std::vector<int>& o) { V::GetEdgeCornersBody8(e, o, true); },
     V::FindFaceCornerOfPoint8, V::FindBodyEdgeOfPoint8, V::FindCornerTouchBody8,
     V::FindEdgeTouchBody8, V::FindEdgeSegmentFacesBody8, -63}};

// Fifteen edges carry numbers up to 19, with 11, 12, 14, 16 and 18 left out, so an edge number
// cannot serve as an index into the rows. There is no separate axis order, hence the null pointer.
const KindTable kPentagon10{"Pentagon10",
                            10,
                            {0, 1, 5, 8, 4},
                            {3, 2, 6, 9, 7},
                            {{0, 1, 5, 8, 4},
                             {0, 3, 2, 1},
                             {2, 3, 7, 9, 6},
                             {0, 4, 7, 3},
                             {1, 2, 6, 5},
                             {4, 8, 9, 7},
                             {5, 6, 9, 8}},
                            {{0, 8, 17, 13, 4},
                             {5, 1, 9, 0},
                             {1, 6, 15, 19, 10},
                             {4, 3, 6, 5},
                             {9, 10, 7, 8},
                             {13, 2, 15, 3},
                             {7, 19, 2, 17}},
                            {{0, 0, 1, 0, 1, 1, 2},
                             {1, 2, 3, 2, 3, 2, 3},
                             {2, 8, 9, 8, 9, 6, 7},
                             {3, 4, 7, 4, 7, 4, 6},
                             {4, 0, 4, 0, 4, 1, 4},
                             {5, 0, 3, 0, 3, 2, 4},
                             {6, 3, 7, 3, 7, 3, 4},
                             {7, 5, 6, 5, 6, 5, 7},
                             {8, 1, 5, 1, 5, 1, 5},
                             {9, 1, 2, 1, 2, 2, 5},
                             {10, 2, 6, 2, 6, 3, 5},
                             {13, 4, 8, 4, 8, 1, 6},
                             {15, 7, 9, 7, 9, 3, 6},
                             {17, 5, 8, 5, 8, 1, 7},
                             {19, 6, 9, 6, 9, 3, 7}},
                            {{{1, 2, 4}},
                             {{1, 2, 5}},
                             {{2, 3, 5}},
                             {{2, 3, 4}},
                             {{1, 4, 6}},
                             {{1, 5, 7}},
                             {{3, 5, 7}},
                             {{3, 4, 6}},
                             {{1, 6, 7}},
                             {{3, 6, 7}}},
                            {V::GetFacePointsBody10, V::GetFacePointsOfContour10,
                             V::GetFaceCornerBody10, V::GetFaceEdgeBody10, V::GetCornerFacesBody10,
                             V::GetEdgeOfCornersBody10, V::GetEdgeFacesBody10,
                             V::GetEdgeCornersBody10, nullptr, V::FindFaceCornerOfPoint10,
                             V::FindBodyEdgeOfPoint10, V::FindCornerTouchBody10,
                             V::FindEdgeTouchBody10, V::FindEdgeSegmentFacesBody10, -1}};

// The upper outline passes through 0, 1, 5, 9, 8, 4. Corners 4 and 5 therefore have similar
// indices but lie opposite each other and share no edge. The eighteen edges use numbers up to 25,
// with gaps.
const KindTable kHexagon12{
    "Hexagon12",
    12,
    {0, 1, 5, 9, 8, 4},
    {3, 2, 6, 10, 11, 7},
    {{8, 9, 10, 11},
     {0, 1, 5, 9, 8, 4},
     {0, 3, 2, 1},
     {2, 3, 7, 11, 10, 6},
     {0, 4, 7, 3},
     {1, 2, 6, 5},
     {4, 8, 11, 7},
     {5, 6, 10, 9}},
    {{0, 22, 3, 17},
     {1, 14, 23, 0, 18, 9},
     {10, 2, 15, 1},
     {2, 11, 20, 3, 25, 16},
     {9, 7, 11, 10},
     {15, 16, 12, 14},
     {18, 17, 20, 7},
     {12, 25, 22, 23}},
    {{0, 8, 9, 8, 9, 1, 2},
     {1, 0, 1, 0, 1, 2, 3},
     {2, 2, 3, 3, 2, 3, 4},
     {3, 10, 11, 11, 10, 4, 1},
     {7, 4, 7, 7, 4, 5, 7},
     {9, 0, 4, 0, 4, 2, 5},
     {10, 0, 3, 3, 0, 3, 5},
     {11, 3, 7, 3, 7, 4, 5},
     {12, 5, 6, 6, 5, 6, 8},
     {14, 1, 5, 1, 5, 2, 6},
     {15, 1, 2, 2, 1, 3, 6},
     {16, 2, 6, 2, 6, 4, 6},
     {17, 8, 11, 11, 8, 1, 7},
     {18, 4, 8, 4, 8, 2, 7},
     {20, 7, 11, 7, 11, 4, 7},
     {22, 9, 10, 10, 9, 1, 8},
     {23, 5, 9, 5, 9, 2, 8},
     {25, 6, 10, 6, 10, 4, 8}},
    {{{2, 3, 5}},
     {{2, 3, 6}},
     {{3, 4, 6}},
     {{3, 4, 5}},
     {{2, 5, 7}},
     {{2, 6, 8}},
     {{4, 6, 8}},
     {{4, 5, 7}},
     {{1, 2, 7}},
     {{1, 2, 8}},
     {{1, 4, 8}},
     {{1, 4, 7}}},
    {V::GetFacePointsBody12, V::GetFacePointsOfContour12, V::GetFaceCornerBody12,
     V::GetFaceEdgeBody12, V::GetCornerFacesBody12, V::GetEdgeOfCornersBody12,
     V::GetEdgeFacesBody12,
     [](int e, std::vector<int>& o) { V::GetEdgeCornersBody12(e, o, false); },
     [](int e, std::vector<int>& o) { V::GetEdgeCornersBody12(e, o, true); },
     V::FindFaceCornerOfPoint12, V::FindBodyEdgeOfPoint12, V::FindCornerTouchBody12,
     V::FindEdgeTouchBody12, V::FindEdgeSegmentFacesBody12, -1}};

// A prism in the kind's corner layout over a stretched, turned convex plan
// polygon: upper copy at z 120, lower copy at z 0.
Contour3D MakeBody(const KindTable& k)
{
    // The layout lists together cover each corner index once, so no corner keeps its initial
    // value.
    Contour3D body(k.corners);
    const size_t m = k.upper.size();
    for (size_t i = 0; i < m; ++i)
    {
        // The corners lie on an ellipse at equal steps of the parameter, which makes any number of
        // them convex and counter-clockwise. The start at 0.3 keeps the points off the axes: the
        // first box corner lands near (972, 54), so mixed-up coordinates do not cancel out by
        // symmetry.
        const double a = 0.3 + 2.0 * M_PI * static_cast<double>(i) / static_cast<double>(m);
        const Vec3 plan(1000.0 * std::cos(a) + 17.0, 200.0 * std::sin(a) - 5.0, 0.0);
        body[k.upper[i]] = plan + Vec3(0, 0, 120);
        body[k.lower[i]] = plan;
    }
    return body;
}

// For the convex bodies and faces used here the mean lies strictly inside, so it serves as an
// interior point. The list must not be empty, because its size is the divisor.
Vec3 Mean(const Contour3D& pts)
{
    Vec3 m(0, 0, 0);
    for (const Vec3& p : pts)
        m += p;
    return m * (1.0 / static_cast<double>(pts.size()));
}

// Collects the corners through the written table and not through the kernel, so the tests have an
// independent face to compare with.
Contour3D FaceOf(const KindTable& k, const Contour3D& body, int f)
{
    Contour3D out;
    for (int c : k.faces[f - 1])
        out.push_back(body[c]);
    return out;
}

int FaceCount(const KindTable& k) { return static_cast<int>(k.faces.size()); }

class BodyTables : public ::testing::TestWithParam<KindTable>
{};

// The table's faces turn outward by the right-hand rule over this layout:
// the written tables and the layout agree, or every later test is moot.
TEST_P(BodyTables, FacesOfTheLayoutFaceOutward)
{
    const KindTable& k = GetParam();
    const Contour3D body = MakeBody(k);
    const Vec3 centre = Mean(body);
    for (int f = 1; f <= FaceCount(k); ++f)
    {
        const Contour3D face = FaceOf(k, body, f);
        CPlane plane;
        ASSERT_EQ(V::PlaneFromPoints(static_cast<int>(face.size()), face.data(), plane), 1);
        // The centre is inside, so a negative distance means the normal points away from it. One
        // face listed in reverse in a table fails here.
        EXPECT_LT(plane.Distance(centre), 0.0) << "face " << f;
        EXPECT_EQ(V::IsContourInPlane(plane, face), 1) << "face " << f;
    }
}

TEST_P(BodyTables, FacesGiveTheirCornersInFaceOrder)
{
    const KindTable& k = GetParam();
    const Contour3D body = MakeBody(k);
    const Vec3 unset(-7, -7, -7);
    // The range goes one past the known faces at both ends, so 0 and the first number too high are
    // tested as unknown faces.
    for (int f = 0; f <= FaceCount(k) + 1; ++f)
    {
        SCOPED_TRACE(f);
        const bool known = f >= 1 && f <= FaceCount(k);
        // Six slots hold the largest face, the hexagon. The marker value shows which of them a
        // call has written.
        Vec3 byArray[6], byContour[6];
        std::fill(byArray, byArray + 6, unset);
        std::fill(byContour, byContour + 6, unset);
        k.names.facePoints(f, body.data(), byArray);
        k.names.facePointsOfContour(f, body, byContour);
        const std::vector<int> none;
        const std::vector<int>& corners = known ? k.faces[f - 1] : none;
        const int n = static_cast<int>(corners.size());
        for (int j = 0; j < 6; ++j)
        {
            // A triangular face fills three slots and leaves the other three as they were. Callers
            // must take the corner count from elsewhere and not read past it.
            EXPECT_EQ(byArray[j], j < n ? body[corners[j]] : unset) << "corner " << j;
            EXPECT_EQ(byContour[j], byArray[j]) << "corner " << j;
        }
        for (int j = -1; j <= 6; ++j)
            EXPECT_EQ(k.names.faceCorner(f, j), j >= 0 && j < n ? corners[j] : -1) << j;
    }
    // A contour of another point count is no body of this kind.
    Vec3 out[6] = {unset, unset, unset, unset, unset, unset};
    // With one corner missing nothing is written, so the first slot keeps the marker. The null
    // pointer below has the same effect.
    k.names.facePointsOfContour(1, Contour3D(body.begin(), body.end() - 1), out);
    EXPECT_EQ(out[0], unset);
    k.names.facePoints(1, nullptr, out);
    EXPECT_EQ(out[0], unset);
}

TEST_P(BodyTables, FaceSidesAreTheTableEdges)
{
    const KindTable& k = GetParam();
    for (int f = 0; f <= FaceCount(k) + 1; ++f)
    {
        const bool known = f >= 1 && f <= FaceCount(k);
        const int n = known ? static_cast<int>(k.sides[f - 1].size()) : 0;
        for (int j = -1; j <= 6; ++j)
        {
            // Unknown faces have n = 0 and so expect -1 for each position, as do positions before
            // the first and after the last side.
            const int want = j >= 0 && j < n ? k.sides[f - 1][j] : -1;
            EXPECT_EQ(k.names.faceEdge(f, j), want) << "face " << f << " side " << j;
            if (want < 0)
                continue;
            const int a = k.faces[f - 1][j], b = k.faces[f - 1][(j + 1) % n];
            // The pair is looked up both ways round, because two faces sharing an edge pass along
            // it in opposite directions.
            EXPECT_EQ(k.names.edgeOfCorners(a, b), want);
            EXPECT_EQ(k.names.edgeOfCorners(b, a), want);
        }
    }
}

TEST_P(BodyTables, EdgesNameTheirCornersAndFaces)
{
    const KindTable& k = GetParam();
    std::vector<int> numbers;
    for (const EdgeRow& e : k.edges)
    {
        SCOPED_TRACE(e.number);
        numbers.push_back(e.number);
        // The stray 99 must be gone afterwards, which shows that the list is replaced and not
        // extended.
        std::vector<int> corners{99};
        k.names.edgeCorners(e.number, corners);
        EXPECT_EQ(corners, (std::vector<int>{e.a, e.b}));
        // The prism and the pentagonal body have no axis function, and calling the null pointer
        // would crash.
        if (k.names.axisCorners)
        {
            k.names.axisCorners(e.number, corners);
            EXPECT_EQ(corners, (std::vector<int>{e.axisA, e.axisB}));
        }
        int faces[2] = {0, 0};
        ASSERT_TRUE(k.names.edgeFaces(e.number, faces));
        EXPECT_EQ(faces[0], e.f1);
        EXPECT_EQ(faces[1], e.f2);
    }
    // The range runs past 25, the highest number in the tables, so the gaps in the numbering are
    // tested along with values outside it.
    for (int number = -1; number <= 30; ++number)
    {
        if (std::find(numbers.begin(), numbers.end(), number) != numbers.end())
            continue;
        int faces[2] = {0, 0};
        EXPECT_FALSE(k.names.edgeFaces(number, faces)) << number;
        std::vector<int> corners{99};
        // An unknown number clears the list as well, so a caller reusing it does not go on with
        // the corners of the previous edge.
        k.names.edgeCorners(number, corners);
        EXPECT_TRUE(corners.empty()) << number;
    }
    // Every pair of corners that is no table edge, and a corner with itself,
    // gives -1.
    int pairs = 0;
    // Counting is enough here, because the side test already finds each table edge by its corners:
    // on the box 12 of the 28 pairs may answer, and one more would be an edge that does not exist.
    for (int a = 0; a < k.corners; ++a)
    {
        EXPECT_EQ(k.names.edgeOfCorners(a, a), -1);
        for (int b = a + 1; b < k.corners; ++b)
            pairs += k.names.edgeOfCorners(a, b) >= 0 ? 1 : 0;
    }
    EXPECT_EQ(pairs, static_cast<int>(k.edges.size()));
}

TEST_P(BodyTables, CornersNameTheirFaces)
{
    const KindTable& k = GetParam();
    // The range includes -1 and the first index too high, for which the lookup must return false.
    for (int c = -1; c <= k.corners; ++c)
    {
        int faces[3] = {0, 0, 0};
        const bool known = c >= 0 && c < k.corners;
        EXPECT_EQ(k.names.cornerFaces(c, faces), known) << c;
        if (known)
        {
            EXPECT_EQ((std::array<int, 3>{faces[0], faces[1], faces[2]}), k.cornerFaces[c]) << c;
        }
    }
}

// A point at a corner reports the first side of the lowest face through that
// corner that holds it: the side ending there, or side 0 for face corner 0.
int CornerEdge(const KindTable& k, int corner)
{
    const int f = k.cornerFaces[corner][0];
    const std::vector<int>& face = k.faces[f - 1];
    const int b = static_cast<int>(std::find(face.begin(), face.end(), corner) - face.begin());
    // A corner ends one side and starts the next, and a search from side 0 meets the ending one
    // first. Corner 4 of the hexagonal prism is at position 5 of face 2, so side 4 gives edge 18.
    // At position 0 the ending side is the last one, so side 0 is met first.
    return k.sides[f - 1][b == 0 ? 0 : b - 1];
}

TEST_P(BodyTables, PointsOnCornersEdgesAndInsideFaces)
{
    const KindTable& k = GetParam();
    const Contour3D body = MakeBody(k);
    bool corner = false;
    for (int c = 0; c < k.corners; ++c)
    {
        EXPECT_EQ(k.names.edgeOfPoint(body[c], body, corner), CornerEdge(k, c)) << c;
        EXPECT_TRUE(corner);
    }
    for (const EdgeRow& e : k.edges)
    {
        // Halfway along an edge no corner is near, so the exact edge number is expected with the
        // corner flag off.
        const Vec3 mid = (body[e.a] + body[e.b]) * 0.5;
        EXPECT_EQ(k.names.edgeOfPoint(mid, body, corner), e.number);
        EXPECT_FALSE(corner);
        // 0.002 away from the edge, across it and away from the body's centre.
        Vec3 along = body[e.b] - body[e.a];
        along.Normalize();
        Vec3 out = mid - Mean(body);
        // Removing the part along the edge leaves a direction at right angles to it, which needs
        // the edge vector at unit length. After the second normalizing the shifted point is 0.002
        // from the edge, and that must be too far to count.
        out = out - along * out.Dot(along);
        out.Normalize();
        EXPECT_EQ(k.names.edgeOfPoint(mid + out * 0.002, body, corner), k.names.noEdge);
    }
    // A face centre lies on the surface of the body but on no edge, so being on the body is not
    // enough for a hit.
    for (int f = 1; f <= FaceCount(k); ++f)
        EXPECT_EQ(k.names.edgeOfPoint(Mean(FaceOf(k, body, f)), body, corner), k.names.noEdge)
            << "face " << f;
    // Two corners fewer turn the count into that of another kind for all but the smallest body: 8
    // becomes 6. The function named for one kind must still refuse it.
    EXPECT_EQ(k.names.edgeOfPoint(body[0], Contour3D(body.begin(), body.end() - 2), corner),
              k.names.noEdge);
}

TEST_P(BodyTables, FaceCornerOfAPoint)
{
    const KindTable& k = GetParam();
    const Contour3D body = MakeBody(k);
    for (int f = 1; f <= FaceCount(k); ++f)
    {
        const Contour3D face = FaceOf(k, body, f);
        for (int c : k.faces[f - 1])
        {
            // Reset before each call, so a value left over from the last corner cannot pass for a
            // result.
            int found = 99;
            EXPECT_TRUE(k.names.faceCornerOfPoint(f, face, body[c], found));
            EXPECT_EQ(found, c) << "face " << f;
            found = 99;
            EXPECT_TRUE(k.names.faceCornerOfPoint(f, face, body[c] + Vec3(0, 0, 0.0005), found));
            EXPECT_EQ(found, c) << "face " << f << " within 0.001";
        }
        int found = 99;
        // A failed search sets the result to -1 and does not leave the 99 in place.
        EXPECT_FALSE(k.names.faceCornerOfPoint(f, face, Mean(face), found));
        EXPECT_EQ(found, -1);
    }
    // Outside the face numbers the list position itself is the answer.
    const Contour3D face = FaceOf(k, body, 2);
    int found = 99;
    // For a known face the list position is translated into a body corner. Face 0 has no table
    // row, so position 2 comes back as it is.
    EXPECT_TRUE(k.names.faceCornerOfPoint(0, face, face[2], found));
    EXPECT_EQ(found, 2);
    EXPECT_FALSE(k.names.faceCornerOfPoint(2, Contour3D(), body[0], found));
    EXPECT_EQ(found, -1);
}

TEST_P(BodyTables, SectionTouchesACornerOrRunsAlongAnEdge)
{
    const KindTable& k = GetParam();
    const Contour3D body = MakeBody(k);
    std::vector<int> faces{99};
    for (int c = 0; c < k.corners; ++c)
    {
        Map map;
        // A plane that touches a corner meets the three faces through it in that one point, so the
        // map has three entries with one equal point each.
        for (int f : k.cornerFaces[c])
            map[f] = {body[c]};
        Vec3 p, q;
        EXPECT_TRUE(k.names.cornerTouch(body.data(), map, p)) << c;
        EXPECT_EQ(p, body[c]);
        EXPECT_FALSE(k.names.edgeTouch(body.data(), map, p, q)) << c;
        // Single points form no segment, so the list is emptied and the old 99 disappears.
        k.names.edgeSegmentFaces(body.data(), map, faces);
        EXPECT_TRUE(faces.empty());
        // Moving one of the three points to the middle of its face breaks the agreement, and the
        // touch must no longer be reported.
        map[k.cornerFaces[c][0]] = {Mean(FaceOf(k, body, k.cornerFaces[c][0]))};
        EXPECT_FALSE(k.names.cornerTouch(body.data(), map, p)) << c << " off the corner";
    }
    for (const EdgeRow& e : k.edges)
    {
        SCOPED_TRACE(e.number);
        // The map's points in reverse: the output follows the table.
        Map map{{e.f1, {body[e.b], body[e.a]}}, {e.f2, {body[e.b], body[e.a]}}};
        k.names.edgeSegmentFaces(body.data(), map, faces);
        // The faces come back in ascending order, not in table order: edge 3 of the box is listed
        // with faces 4 and 1 and gives 1, 4.
        EXPECT_EQ(faces, (std::vector<int>{std::min(e.f1, e.f2), std::max(e.f1, e.f2)}));
        Vec3 p, q;
        ASSERT_TRUE(k.names.edgeTouch(body.data(), map, p, q));
        EXPECT_EQ(p, body[e.a]);
        EXPECT_EQ(q, body[e.b]);
        // The two touches exclude each other: a map holding a whole edge is not a corner touch,
        // although both its points are corners.
        EXPECT_FALSE(k.names.cornerTouch(body.data(), map, p));
        // Half the edge: the segment lies on the edge, but its ends are not
        // both corners.
        const Vec3 mid = (body[e.a] + body[e.b]) * 0.5;
        Map half{{e.f1, {body[e.a], mid}}, {e.f2, {body[e.a], mid}}};
        EXPECT_FALSE(k.names.edgeTouch(body.data(), half, p, q));
    }
}

INSTANTIATE_TEST_SUITE_P(Bodies, BodyTables,
                         ::testing::Values(kPrism6, kBox8, kPentagon10, kHexagon12),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- edge cases named for the bodies ------------------------------------------------

TEST(BodyTopologyCases, FaceCornersAndFacePoints)
{
    // The box's face 1 has corners 4, 5, 6, 7, so position 3 is corner 7. Position 4 and face 7 do
    // not exist and give -1.
    EXPECT_EQ(V::GetFaceCornerBody8(1, 3), 7);
    EXPECT_EQ(V::GetFaceCornerBody8(1, 4), -1);
    EXPECT_EQ(V::GetFaceCornerBody8(7, 0), -1);
    EXPECT_EQ(V::GetFaceCornerBody6(2, 3), 1);
    EXPECT_EQ(V::GetFaceCornerBody6(1, 3), -1); // j = 3 on a triangular face
    EXPECT_EQ(V::GetFaceCornerBody12(2, 5), 4);
    EXPECT_EQ(V::GetFaceCornerBody10(1, 4), 4);
    const Contour3D hex = MakeBody(kHexagon12);
    Vec3 six[6];
    V::GetFacePointsOfContour12(2, hex, six);
    EXPECT_EQ(Contour3D(six, six + 6), (Contour3D{hex[0], hex[1], hex[5], hex[9], hex[8], hex[4]}));
    V::GetFacePointsOfContour12(5, hex, six);
    // Face 5 has four corners. The last two slots still hold points of the hexagon read before, so
    // just the first four are compared.
    EXPECT_EQ(Contour3D(six, six + 4), (Contour3D{hex[0], hex[4], hex[7], hex[3]}));
    const Contour3D pent = MakeBody(kPentagon10);
    Vec3 five[5];
    V::GetFacePointsOfContour10(3, pent, five);
    EXPECT_EQ(Contour3D(five, five + 5), (Contour3D{pent[2], pent[3], pent[7], pent[9], pent[6]}));
}

TEST(BodyTopologyCases, PointsOnTheBoxAndTheHexagonalPrism)
{
    Contour3D box;
    for (const Vec3& p : MakeBody(kBox8))
        box.push_back(p);
    bool corner = false;
    // Corner 0 heads face 2, the lowest face through it, and side 0 of that face is edge 1.
    EXPECT_EQ(V::FindBodyEdgeOfPoint8(box[0], box, corner), 1);
    EXPECT_TRUE(corner);
    EXPECT_EQ(V::FindBodyEdgeOfPoint8((box[0] + box[4]) * 0.5, box, corner), 9);
    EXPECT_FALSE(corner);
    const Contour3D hex = MakeBody(kHexagon12);
    EXPECT_EQ(V::FindBodyEdgeOfPoint12(hex[4], hex, corner), 18);
    EXPECT_TRUE(corner);
    EXPECT_EQ(V::GetEdgeOfCornersBody12(4, 5), -1);
    EXPECT_EQ(V::GetEdgeOfCornersBody12(9, 5), 23);
}

TEST(BodyTopologyCases, SectionMapsOfTheBox)
{
    const Contour3D box = MakeBody(kBox8);
    const Vec3 c0 = box[0], c1 = box[1];
    Vec3 p, q;
    EXPECT_TRUE(V::FindCornerTouchBody8(box.data(), {{2, {c0}}, {3, {c0}}, {5, {c0}}}, p));
    EXPECT_EQ(p, c0);
    const Map edge{{2, {c0, c1}}, {3, {c0, c1}}, {5, {c0}}, {6, {c1}}};
    EXPECT_FALSE(V::FindCornerTouchBody8(box.data(), edge, p)); // four entries
    std::vector<int> faces;
    V::FindEdgeSegmentFacesBody8(box.data(), edge, faces);
    // Faces 5 and 6 are in the map too, but each holds a single point and so no segment.
    EXPECT_EQ(faces, (std::vector<int>{2, 3}));
    ASSERT_TRUE(V::FindEdgeTouchBody8(box.data(), edge, p, q));
    EXPECT_EQ(p, c0);
    EXPECT_EQ(q, c1);
    // A point of the map off the edge's corners rules the edge out.
    Map stray = edge;
    // Corner 2 is not an end of the edge from 0 to 1, so this one point is enough to refuse the
    // touch although the edge itself is still complete.
    stray[4] = {box[2]};
    EXPECT_FALSE(V::FindEdgeTouchBody8(box.data(), stray, p, q));
    EXPECT_FALSE(V::FindCornerTouchBody8(box.data(), Map(), p));
}

TEST(BodyTopologyCases, FaceContoursReadTheTable)
{
    const Contour3D box = MakeBody(kBox8), hex = MakeBody(kHexagon12);
    Contour3D got{{1, 1, 1}}, want;
    for (int f = 1; f <= 6; ++f)
    {
        // This form returns no code, and its contour must equal that of the form with a return
        // code. The list is reused from face to face, so each call has to replace what it holds.
        V::GetFaceContour8(f, box, got);
        ASSERT_EQ(V::GetBodyFaceContour8(f, box, want), 1);
        EXPECT_EQ(got, want) << f;
    }
    for (int f = 1; f <= 8; ++f)
    {
        V::GetFaceContour12(f, hex, got);
        ASSERT_EQ(V::GetBodyFaceContour12(f, hex, want), 1);
        EXPECT_EQ(got, want) << f;
    }
    // Without a return code an unknown face shows up just as an empty list.
    V::GetFaceContour8(7, box, got);
    EXPECT_TRUE(got.empty());
    V::GetFaceContour12(2, box, got); // too few points for the hexagonal table
    EXPECT_TRUE(got.empty());
}

// ---- saw-cut support ------------------------------------------------------------------

TEST(BodySawCutNames, EdgePointsInAxisOrderAreAppended)
{
    // These two kinds are the ones whose tables have an axis order that differs from the edge
    // order.
    for (const KindTable* k : {&kBox8, &kHexagon12})
    {
        SCOPED_TRACE(k->name);
        const Contour3D body = MakeBody(*k);
        auto edgePoints = k->corners == 8 ? V::GetEdgePointsBody8 : V::GetEdgePointsBody12;
        for (const EdgeRow& e : k->edges)
        {
            // The point put in first must survive at the front: the function appends, so a caller
            // collecting a single edge has to start with an empty list.
            Contour3D out{{5, 5, 5}};
            EXPECT_TRUE(edgePoints(body, e.number, out)) << e.number;
            EXPECT_EQ(out, (Contour3D{{5, 5, 5}, body[e.axisA], body[e.axisB]})) << e.number;
        }
        Contour3D out;
        EXPECT_FALSE(edgePoints(body, 30, out));
        // One corner short, the body is refused even for edge 0, which exists. The output stays
        // empty after both failed calls.
        EXPECT_FALSE(edgePoints(Contour3D(body.begin(), body.end() - 1), 0, out));
        EXPECT_TRUE(out.empty());
    }
    // The reference edges of an axis-aligned box run along +X for the sides
    // 1 to 4 and along +Y for the ends.
    Contour3D box;
    CZavVectorBalken::MakeBoxCorners(2400, 60, 120, 10, 20, 30, box);
    for (int side = 1; side <= 6; ++side)
    {
        int edge = -1;
        ASSERT_EQ(V::GetSideReferenceEdge(side, edge), 1);
        Contour3D pts;
        ASSERT_TRUE(V::GetEdgePointsBody8(box, edge, pts));
        const Vec3 d = pts[1] - pts[0];
        // The box is moved by (10, 20, 30), but the difference of two corners cancels that out.
        // The numbers are whole, so exact comparison is fine: 2410 - 10 = 2400.
        EXPECT_EQ(d, side <= 4 ? Vec3(2400, 0, 0) : Vec3(0, 60, 0)) << side;
    }
}

TEST(BodySawCutNames, SectionByPlaneKind)
{
    Contour3D box;
    CZavVectorBalken::MakeBoxCorners(2400, 60, 120, 0, 0, 0, box);
    const Contour3D hex = MakeBody(kHexagon12);
    const CPlane across(1, 0, 0, 100), alongY(0, 1, 0, 30), alongZ(0, 0, 1, 60);
    for (const Contour3D* body : {static_cast<const Contour3D*>(&box), &hex})
    {
        // Both functions share one signature, so the checks below run on either body.
        auto kind = body->size() == 8 ? V::SectionBoxByPlaneKind8 : V::SectionBoxByPlaneKind12;
        Contour3D got, want;
        // The third argument picks the section function: 0 goes across, 1 is normal to Y and 2
        // normal to Z. Return code and points are compared with a direct call, so this tests the
        // choice and not the geometry.
        EXPECT_EQ(kind(1, across, 0, *body, got), V::SectionBoxAcross(1, across, *body, want));
        EXPECT_EQ(got, want);
        EXPECT_EQ(kind(1, alongY, 1, *body, got), V::SectionBoxNormalY(1, alongY, *body, want));
        EXPECT_EQ(got, want);
        EXPECT_EQ(kind(1, alongZ, 2, *body, got), V::SectionBoxNormalZ(1, alongZ, *body, want));
        EXPECT_EQ(got, want);
        got = {{1, 2, 3}};
        // Kinds outside 0 to 2 give -66, and the point put in just before must be cleared.
        EXPECT_EQ(kind(1, across, 3, *body, got), -66);
        EXPECT_TRUE(got.empty());
        EXPECT_EQ(kind(1, across, -1, *body, got), -66);
    }
    // Side 1 starts at edge 0, side 2 at edge 1.
    Contour3D out;
    ASSERT_EQ(V::SectionBoxByPlaneKind8(1, CPlane(1, 0, 0, 1200), 0, box, out), 1);
    // Edge 0 joins corners 4 and 5 at y = 60 and z = 120, so the cut at x = 1200 starts there. For
    // side 2 the start is edge 1, at y = 0.
    EXPECT_EQ(out[0], Vec3(1200, 60, 120));
    ASSERT_EQ(V::SectionBoxByPlaneKind8(2, CPlane(1, 0, 0, 1200), 0, box, out), 1);
    EXPECT_EQ(out[0], Vec3(1200, 0, 120));
    // The entry serves the box and the hexagonal prism only.
    out = {{1, 2, 3}};
    // The six-corner body gives 0 and an empty list, not the error code used for an unknown kind.
    EXPECT_EQ(V::SectionBoxByPlaneKind(1, across, 0, MakeBody(kPrism6), out), 0);
    EXPECT_TRUE(out.empty());
}

} // namespace
