// BodyTopology: the fixed face, edge and corner tables of the four prism
// bodies (6, 8, 10 and 12 corners) that the body code walks. The tables are
// data only; every body operation reads them through BodyTopology::Of.
#pragma once

#include <vector>

struct BodyEdge
{
    int number;       // fixed edge number of the body kind (not consecutive)
    int a, b;         // corners in edge order
    int axisA, axisB; // corners in axis order (equal to edge order where none is given)
    int face1, face2; // the two faces meeting there, in table order
};

struct BodyTopology
{
    int corners = 0;             // corner count: 6, 8, 10 or 12
    int faces = 0;               // face count: 5, 6, 7 or 8
    int faceSize[9] = {};        // corners of face f (1-based)
    int faceCorner[9][6] = {};   // corner indices of face f in face order
    int faceEdge[9][6] = {};     // edge number of side j of face f
    int cornerFaces[12][3] = {}; // faces at corner k, ascending
    std::vector<BodyEdge> edges; // every edge once

    // The table of a corner count; null for a count without a body kind.
    static const BodyTopology* Of(int cornerCount);

    bool HasFace(int f) const { return f >= 1 && f <= faces; }
    // Corner index of face corner j; -1 out of range.
    int FaceCorner(int f, int j) const;
    // Edge number of side j of face f; -1 out of range.
    int FaceEdge(int f, int j) const;
    // Edge number between two corners in either order; -1 when none.
    int EdgeOfCorners(int a, int b) const;
    // The edge record of an edge number; null when the kind has none.
    const BodyEdge* Edge(int number) const;
};
