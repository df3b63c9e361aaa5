// Face, edge and corner lookups of the prism bodies of 6, 8, 10 and 12
// corners. Every lookup reads the one table of BodyTopology.
#include "geometry/BodyTopology.h"
#include "geometry/CZavVector.h"

namespace
{

// Answers questions about which corners, edges and faces of a prism body belong together, and
// copies out the points of a face. The public methods pick a table by the corner count in their
// name and pass it to a shared helper or to the table's own lookup, so a change in a helper
// reaches all the body sizes that use it. Nothing is stored between calls. Topo dereferences the
// table pointer unchecked, so it must be given a count that has a table; the callers here pass the
// literals 6, 8, 10 and 12.
const BodyTopology& Topo(int corners) { return *BodyTopology::Of(corners); }

// The caller must provide room for faceSize[face] points in out and a full set of t.corners points
// in corners, as neither length can be checked here. An unknown face or a null pointer leaves out
// untouched, so a caller that must notice this has to preset it.
void FacePointsArray(const BodyTopology& t, int face, const Vec3* corners, Vec3* out)
{
    if (!t.HasFace(face) || !corners || !out)
        return;
    for (int j = 0; j < t.faceSize[face]; ++j)
        out[j] = corners[t.faceCorner[face][j]];
}

void FacePointsOfContour(const BodyTopology& t, int face, const Contour3D& body, Vec3* out)
{
    // The size must match the table exactly; a longer or shorter body leaves out as it was.
    if (static_cast<int>(body.size()) == t.corners)
        FacePointsArray(t, face, body.data(), out);
}

bool CornerFaces(const BodyTopology& t, int corner, int faces[3])
{
    if (corner < 0 || corner >= t.corners || !faces)
        return false;
    // Three faces meet at each corner of a prism, hence the fixed length. On a false return the
    // array is not written.
    for (int i = 0; i < 3; ++i)
        faces[i] = t.cornerFaces[corner][i];
    return true;
}

bool EdgeFaces(const BodyTopology& t, int edge, int faces[2])
{
    // The null test on the entry doubles as the range check for the edge number.
    const BodyEdge* e = t.Edge(edge);
    if (!e || !faces)
        return false;
    faces[0] = e->face1;
    faces[1] = e->face2;
    return true;
}

void EdgeCorners(const BodyTopology& t, int edge, std::vector<int>& out, bool axisOrder)
{
    out.clear();
    const BodyEdge* e = t.Edge(edge);
    if (!e)
        return;
    // The table holds two orders of the same edge's ends; axisOrder picks the axisA, axisB pair in
    // place of a, b. A caller that takes a direction from the two corners depends on this choice.
    out.push_back(axisOrder ? e->axisA : e->a);
    out.push_back(axisOrder ? e->axisB : e->b);
}

// Reads the face's corners of the table without asking for the exact corner
// count; a body too short for the table gives nothing.
void FaceContour(const BodyTopology& t, int face, const Contour3D& body, Contour3D& out)
{
    // The clearing comes before body is read, so out must not be the same object as body.
    out.clear();
    if (!t.HasFace(face) || static_cast<int>(body.size()) < t.corners)
        return;
    // The size test above keeps these indices in range; points beyond t.corners are ignored.
    for (int j = 0; j < t.faceSize[face]; ++j)
        out.push_back(body[t.faceCorner[face][j]]);
}

} // namespace

void CZavVector::GetFacePointsBody6(int f, const Vec3* c, Vec3* o)
{
    FacePointsArray(Topo(6), f, c, o);
}
void CZavVector::GetFacePointsBody8(int f, const Vec3* c, Vec3* o)
{
    FacePointsArray(Topo(8), f, c, o);
}
void CZavVector::GetFacePointsBody10(int f, const Vec3* c, Vec3* o)
{
    FacePointsArray(Topo(10), f, c, o);
}
void CZavVector::GetFacePointsBody12(int f, const Vec3* c, Vec3* o)
{
    FacePointsArray(Topo(12), f, c, o);
}

// These forms know the length of the body, so a contour of the wrong size is turned away, which
// the pointer forms above cannot do.
void CZavVector::GetFacePointsOfContour6(int f, const Contour3D& b, Vec3* o)
{
    FacePointsOfContour(Topo(6), f, b, o);
}
void CZavVector::GetFacePointsOfContour8(int f, const Contour3D& b, Vec3* o)
{
    FacePointsOfContour(Topo(8), f, b, o);
}
void CZavVector::GetFacePointsOfContour10(int f, const Contour3D& b, Vec3* o)
{
    FacePointsOfContour(Topo(10), f, b, o);
}
void CZavVector::GetFacePointsOfContour12(int f, const Contour3D& b, Vec3* o)
{
    FacePointsOfContour(Topo(12), f, b, o);
}

// Face and position go to the table unchecked, so the answer for an index out of range is whatever
// FaceCorner gives.
int CZavVector::GetFaceCornerBody6(int f, int j) { return Topo(6).FaceCorner(f, j); }
int CZavVector::GetFaceCornerBody8(int f, int j) { return Topo(8).FaceCorner(f, j); }
int CZavVector::GetFaceCornerBody10(int f, int j) { return Topo(10).FaceCorner(f, j); }
int CZavVector::GetFaceCornerBody12(int f, int j) { return Topo(12).FaceCorner(f, j); }

int CZavVector::GetFaceEdgeBody6(int f, int j) { return Topo(6).FaceEdge(f, j); }
int CZavVector::GetFaceEdgeBody8(int f, int j) { return Topo(8).FaceEdge(f, j); }
int CZavVector::GetFaceEdgeBody10(int f, int j) { return Topo(10).FaceEdge(f, j); }
int CZavVector::GetFaceEdgeBody12(int f, int j) { return Topo(12).FaceEdge(f, j); }

bool CZavVector::GetCornerFacesBody6(int k, int faces[3]) { return CornerFaces(Topo(6), k, faces); }
bool CZavVector::GetCornerFacesBody8(int k, int faces[3]) { return CornerFaces(Topo(8), k, faces); }
bool CZavVector::GetCornerFacesBody10(int k, int faces[3])
{
    return CornerFaces(Topo(10), k, faces);
}
bool CZavVector::GetCornerFacesBody12(int k, int faces[3])
{
    return CornerFaces(Topo(12), k, faces);
}

int CZavVector::GetEdgeOfCornersBody6(int a, int b) { return Topo(6).EdgeOfCorners(a, b); }
int CZavVector::GetEdgeOfCornersBody8(int a, int b) { return Topo(8).EdgeOfCorners(a, b); }
int CZavVector::GetEdgeOfCornersBody10(int a, int b) { return Topo(10).EdgeOfCorners(a, b); }
int CZavVector::GetEdgeOfCornersBody12(int a, int b) { return Topo(12).EdgeOfCorners(a, b); }

bool CZavVector::GetEdgeFacesBody6(int e, int faces[2]) { return EdgeFaces(Topo(6), e, faces); }
bool CZavVector::GetEdgeFacesBody8(int e, int faces[2]) { return EdgeFaces(Topo(8), e, faces); }
bool CZavVector::GetEdgeFacesBody10(int e, int faces[2]) { return EdgeFaces(Topo(10), e, faces); }
bool CZavVector::GetEdgeFacesBody12(int e, int faces[2]) { return EdgeFaces(Topo(12), e, faces); }

// Bodies of 6 and 10 corners offer no axis order; the ends come as a, b. For an unknown edge the
// list comes back empty, otherwise it holds two corners.
void CZavVector::GetEdgeCornersBody6(int edge, std::vector<int>& out)
{
    EdgeCorners(Topo(6), edge, out, false);
}
void CZavVector::GetEdgeCornersBody8(int edge, std::vector<int>& out, bool axisOrder)
{
    EdgeCorners(Topo(8), edge, out, axisOrder);
}
void CZavVector::GetEdgeCornersBody10(int edge, std::vector<int>& out)
{
    EdgeCorners(Topo(10), edge, out, false);
}
void CZavVector::GetEdgeCornersBody12(int edge, std::vector<int>& out, bool axisOrder)
{
    EdgeCorners(Topo(12), edge, out, axisOrder);
}

// Unlike GetFacePointsOfContour8, this empties the output on failure and accepts a body with more
// than 8 points.
void CZavVector::GetFaceContour8(int f, const Contour3D& b, Contour3D& o)
{
    FaceContour(Topo(8), f, b, o);
}
void CZavVector::GetFaceContour12(int f, const Contour3D& b, Contour3D& o)
{
    FaceContour(Topo(12), f, b, o);
}
