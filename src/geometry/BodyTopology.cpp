// The face, edge and corner tables of the triangular, box, pentagonal and
// hexagonal prism bodies. Keep each table in step with the corner order the
// beam body builders fill (upper plan polygon counter-clockwise, lower copy
// directly below).
#include "geometry/BodyTopology.h"

#include <initializer_list>

namespace
{

// Holds the connectivity of four prism solids as constant tables and answers lookups on them. The
// builder turns nested lists into one table per corner count, numbering faces from 1 and corners
// from 0 by their position in the lists. Callers pick a table by corner count, then ask for the
// corners and edges of a face, or search the edge records by corner pair or by number. The same
// connections are stored by face, by edge and by corner, so a change to one list must be carried
// into the others.
struct FaceRow
{
    std::initializer_list<int> corners;
    std::initializer_list<int> edges;
};

// Nothing is checked against the fixed arrays, so the lists must fit them: at most 8 faces, 6
// corners or edges a face, 12 corners and 3 faces a corner. The hexagonal body uses all of these
// limits.
BodyTopology Build(int corners, std::initializer_list<FaceRow> faces,
                   std::initializer_list<BodyEdge> edges,
                   std::initializer_list<std::initializer_list<int>> cornerFaces)
{
    BodyTopology t;
    t.corners = corners;
    int f = 0;
    for (const FaceRow& row : faces)
    {
        // Raised before use, so the first row becomes face 1 and row 0 of the arrays stays zero.
        // After the loop f is the face count.
        ++f;
        int j = 0;
        for (int c : row.corners)
            t.faceCorner[f][j++] = c;
        // The size comes from the corner list alone and also bounds edge lookups, so each row
        // needs as many edges as corners. Side j runs from corner j to the next, and the last side
        // returns to corner 0: in the six-corner body, face 1 has corners 0, 1, 4, and its side 2
        // is edge 4, between corners 4 and 0.
        t.faceSize[f] = j;
        j = 0;
        for (int e : row.edges)
            t.faceEdge[f][j++] = e;
    }
    t.faces = f;
    t.edges.assign(edges.begin(), edges.end());
    int k = 0;
    for (const auto& list : cornerFaces)
    {
        int j = 0;
        for (int face : list)
            t.cornerFaces[k][j++] = face;
        // Corners count from 0, unlike faces, so the first list belongs to corner 0.
        ++k;
    }
    return t;
}

// ORDER: corner layouts of the body builders.
const BodyTopology g_body6 =
    Build(6,
          {{{0, 1, 4}, {0, 8, 4}},
           {{0, 3, 2, 1}, {5, 1, 9, 0}},
           {{2, 3, 5}, {1, 6, 10}},
           {{0, 4, 5, 3}, {4, 2, 6, 5}},
           {{1, 2, 5, 4}, {9, 10, 2, 8}}},
          {{0, 0, 1, 0, 1, 1, 2},
           {1, 2, 3, 2, 3, 2, 3},
           {2, 4, 5, 4, 5, 4, 5},
           {4, 0, 4, 0, 4, 1, 4},
           {5, 3, 0, 3, 0, 2, 4},
           {6, 5, 3, 5, 3, 3, 4},
           {8, 4, 1, 4, 1, 1, 5},
           {9, 1, 2, 1, 2, 2, 5},
           {10, 2, 5, 2, 5, 3, 5}},
          {{1, 2, 4}, {1, 2, 5}, {2, 3, 5}, {2, 3, 4}, {1, 4, 5}, {3, 4, 5}});

// Here axis order differs from edge order on some edges, so that parallel edges point the same
// way. Edge 1 runs from 0 to 1, while edge 2 is stored as 2, 3 but has axis order 3, 2. The two
// faces of an edge are not always ascending either: edge 3 lists 4, then 1.
const BodyTopology g_body8 =
    Build(8,
          {{{4, 5, 6, 7}, {0, 13, 3, 8}},
           {{0, 1, 5, 4}, {1, 14, 0, 9}},
           {{0, 3, 2, 1}, {10, 2, 15, 1}},
           {{2, 3, 7, 6}, {2, 11, 3, 16}},
           {{0, 4, 7, 3}, {9, 8, 11, 10}},
           {{1, 2, 6, 5}, {15, 16, 13, 14}}},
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
          {{2, 3, 5}, {2, 3, 6}, {3, 4, 6}, {3, 4, 5}, {1, 2, 5}, {1, 2, 6}, {1, 4, 6}, {1, 4, 5}});

// Edge numbers have a meaning only within one body: edge 2 joins corners 8 and 9 here, but corners
// 2 and 3 in the box. Faces 1 and 3 are the pentagons, and axis order equals edge order
// throughout.
const BodyTopology g_body10 = Build(10,
                                    {{{0, 1, 5, 8, 4}, {0, 8, 17, 13, 4}},
                                     {{0, 3, 2, 1}, {5, 1, 9, 0}},
                                     {{2, 3, 7, 9, 6}, {1, 6, 15, 19, 10}},
                                     {{0, 4, 7, 3}, {4, 3, 6, 5}},
                                     {{1, 2, 6, 5}, {9, 10, 7, 8}},
                                     {{4, 8, 9, 7}, {13, 2, 15, 3}},
                                     {{5, 6, 9, 8}, {7, 19, 2, 17}}},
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
                                    {{1, 2, 4},
                                     {1, 2, 5},
                                     {2, 3, 5},
                                     {2, 3, 4},
                                     {1, 4, 6},
                                     {1, 5, 7},
                                     {3, 5, 7},
                                     {3, 4, 6},
                                     {1, 6, 7},
                                     {3, 6, 7}});

// Faces 2 and 4 are the hexagons. The six edges that join them, such as 10 between corners 0 and
// 3, all have their axis order reversed against their edge order.
const BodyTopology g_body12 = Build(12,
                                    {{{8, 9, 10, 11}, {0, 22, 3, 17}},
                                     {{0, 1, 5, 9, 8, 4}, {1, 14, 23, 0, 18, 9}},
                                     {{0, 3, 2, 1}, {10, 2, 15, 1}},
                                     {{2, 3, 7, 11, 10, 6}, {2, 11, 20, 3, 25, 16}},
                                     {{0, 4, 7, 3}, {9, 7, 11, 10}},
                                     {{1, 2, 6, 5}, {15, 16, 12, 14}},
                                     {{4, 8, 11, 7}, {18, 17, 20, 7}},
                                     {{5, 6, 10, 9}, {12, 25, 22, 23}}},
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
                                    {{2, 3, 5},
                                     {2, 3, 6},
                                     {3, 4, 6},
                                     {3, 4, 5},
                                     {2, 5, 7},
                                     {2, 6, 8},
                                     {4, 6, 8},
                                     {4, 5, 7},
                                     {1, 2, 7},
                                     {1, 2, 8},
                                     {1, 4, 8},
                                     {1, 4, 7}});

} // namespace

// The pointer refers to a shared constant table that the caller must not delete. The tables are
// filled during static initialisation, so do not call this from a static initialiser in another
// source file.
const BodyTopology* BodyTopology::Of(int cornerCount)
{
    switch (cornerCount)
    {
    case 6: return &g_body6;
    case 8: return &g_body8;
    case 10: return &g_body10;
    case 12: return &g_body12;
    default: return nullptr;
    }
}

int BodyTopology::FaceCorner(int f, int j) const
{
    // The face test must come first, because faceSize may only be indexed with a valid f.
    if (!HasFace(f) || j < 0 || j >= faceSize[f])
        return -1;
    return faceCorner[f][j];
}

int BodyTopology::FaceEdge(int f, int j) const
{
    if (!HasFace(f) || j < 0 || j >= faceSize[f])
        return -1;
    return faceEdge[f][j];
}

// Only true edges match: in the box, corners 7 and 6 give edge 3, while the face diagonal 0, 2
// gives -1.
int BodyTopology::EdgeOfCorners(int a, int b) const
{
    if (a == b)
        return -1;
    for (const BodyEdge& e : edges)
        if ((e.a == a && e.b == b) || (e.a == b && e.b == a))
            return e.number;
    return -1;
}

const BodyEdge* BodyTopology::Edge(int number) const
{
    // Numbers have gaps, so a number is no index into the list: the six-corner body has no edge 3,
    // and its edge 5 sits at index 4.
    for (const BodyEdge& e : edges)
        if (e.number == number)
            return &e;
    return nullptr;
}
