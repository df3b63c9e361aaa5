// Prism bodies of 6, 8, 10 and 12 corners: face and edge lookups, point
// location, line hits and plane sections, all driven by BodyTopology.
#include <algorithm>
#include <cmath>
#include <utility>

#include "geometry/BodyGeometry.h"
#include "geometry/BodyTopology.h"
#include "geometry/CZavVector.h"

namespace
{

// Upper limit on failed link tries in BuildChain, counted over the whole chain and not per link.
// Segments that can never be attached would otherwise keep its outer loop running for ever.
constexpr int kChainAttempts = 10000;

// Exact equality is tried first and spares the length. Being a tolerance test, it does not carry
// over: a near b and b near c does not mean that a is near c.
bool Near(const Vec3& a, const Vec3& b)
{
    return a == b || CZavVector::IsEqualEps((a - b).Length(), 0.0, ZV_EPS) == 1;
}

// The table pointer is dereferenced without a test, so only corner counts that have a table may be
// passed; the callers here use 6, 8, 10 and 12.
const BodyTopology& Topo(int corners) { return *BodyTopology::Of(corners); }

void FacePoints(const BodyTopology& t, int face, const Vec3* corners, Contour3D& out)
{
    // Cleared before anything is read, so an unknown face or null corners leave an empty list,
    // which callers can test. For the same reason out must not be the list that corners points
    // into.
    out.clear();
    if (!t.HasFace(face) || !corners)
        return;
    out.reserve(static_cast<size_t>(t.faceSize[face]));
    for (int j = 0; j < t.faceSize[face]; ++j)
        out.push_back(corners[t.faceCorner[face][j]]);
}

// Walks the faces in number order and returns the first edge within ZV_EPS of the point. An edge
// belongs to two faces and a corner to several edges, so at a corner the answer is simply the edge
// met first, with isCorner set to tell the caller.
int FindEdgeOfPoint(const BodyTopology& t, const Vec3& p, const Contour3D& body, bool& isCorner,
                    int failCode)
{
    isCorner = false;
    if (static_cast<int>(body.size()) != t.corners)
        return failCode;
    for (int f = 1; f <= t.faces; ++f)
    {
        const int n = t.faceSize[f];
        for (int j = 0; j < n; ++j)
        {
            const Vec3& a = body[t.faceCorner[f][j]];
            // The modulo closes the outline: with n = 4, j = 3 pairs the face's corner 3 with its
            // corner 0.
            const Vec3& b = body[t.faceCorner[f][(j + 1) % n]];
            double s = 0.0;
            const double d = CZavVector::DistPointSegment3D(p, Vec3Pair(a, b - a), &s);
            if (!CZavVector::IsEqualEps(d, 0.0, ZV_EPS))
                continue;
            // s runs from 0 at a to 1 at b, so the tolerance here applies to a fraction of the
            // edge and not to a length.
            isCorner =
                CZavVector::IsEqualEps(s, 0.0, ZV_EPS) || CZavVector::IsEqualEps(s, 1.0, ZV_EPS);
            // faceEdge must stay in step with faceCorner: its entry j is the edge from corner j of
            // the face to the next one.
            return t.faceEdge[f][j];
        }
    }
    return failCode;
}

// Gives -69 with an empty out when the body does not have the table's corner count or the face is
// unknown, otherwise 1 with the corners in the face's own order.
int FaceContour(const BodyTopology& t, int face, const Contour3D& body, Contour3D& out)
{
    out.clear();
    if (static_cast<int>(body.size()) != t.corners || !t.HasFace(face))
        return -69;
    FacePoints(t, face, body.data(), out);
    return 1;
}

// Body corner of a point among a face's corners: exact match first.
bool FaceCornerOfPoint(const BodyTopology& t, int face, const Contour3D& list, const Vec3& p,
                       int& corner)
{
    corner = -1;
    int b = -1;
    // The test on b ends the search at the first hit and also skips the second loop once an exact
    // match is found.
    for (size_t i = 0; i < list.size() && b < 0; ++i)
        if (list[i] == p)
            b = static_cast<int>(i);
    // Runs only when no corner is exactly equal. With this pass alone, a point equal to one corner
    // but within tolerance of an earlier one would be given the earlier one.
    for (size_t i = 0; i < list.size() && b < 0; ++i)
        if (Near(list[i], p))
            b = static_cast<int>(i);
    if (b < 0)
        return false;
    // For a known face the position in the list becomes the body's corner number, so the list must
    // be in the order FacePoints gives. For an unknown face the bare list position comes back.
    corner = t.HasFace(face) ? t.FaceCorner(face, b) : b;
    return true;
}

// Tells whether the plane only touches the body in one corner: the face holding the point and
// every other face at that corner must each have exactly one hit there.
bool CornerTouch(const BodyTopology& t, const Vec3* corners, const CZavVector::FacePointMap& map,
                 Vec3& out)
{
    // Three faces meet in a corner of a prism, so a map with more entries cannot be a mere corner
    // touch.
    if (map.empty() || map.size() > 3)
        return false;
    Contour3D face; // reused for every face
    for (int f = 1; f <= t.faces; ++f)
    {
        const auto it = map.find(f);
        if (it == map.end() || it->second.empty())
            continue;
        // Two points on a face mean a segment. A plane cutting off a box corner also meets just
        // three faces, but with two points each, and is turned away here.
        if (it->second.size() > 1)
            return false;
        FacePoints(t, f, corners, face);
        int k = -1;
        // A single hit that is not a corner of its face cannot start a match; the range test on k
        // guards the cornerFaces access below.
        if (!FaceCornerOfPoint(t, f, face, it->second[0], k) || k < 0 || k >= t.corners)
            continue;
        bool pass = true;
        Vec3 last = it->second[0];
        for (int g : t.cornerFaces[k])
        {
            if (g == f)
                continue;
            const auto jt = map.find(g);
            // A neighbour face that is absent from the map, has more than one point or has its
            // point elsewhere rules this corner out.
            pass = jt != map.end() && jt->second.size() == 1 && Near(jt->second[0], corners[k]);
            if (!pass)
                break;
            last = jt->second[0];
        }
        if (pass)
        {
            // The result is the hit point of the last face looked at, not the stored corner, so it
            // can differ from the corner within the tolerance.
            out = last;
            return true;
        }
    }
    return false;
}

// A point more than twice the tolerance outside the box of segment a - b
// along some axis: its distance to the segment is surely beyond ZV_EPS.
bool FarFromSegment(const Vec3& p, const Vec3& a, const Vec3& b)
{
    constexpr double m = 2.0 * ZV_EPS;
    return p.x < std::min(a.x, b.x) - m || p.x > std::max(a.x, b.x) + m ||
           p.y < std::min(a.y, b.y) - m || p.y > std::max(a.y, b.y) + m ||
           p.z < std::min(a.z, b.z) - m || p.z > std::max(a.z, b.z) + m;
}

// Both points on the boundary and on one common edge of the face.
bool OnOneEdge(const Contour3D& face, const Vec3& p, const Vec3& q)
{
    const int n = static_cast<int>(face.size());
    for (int j = 0; j < n; ++j)
    {
        // The box test spares the distances of the edges far from p or q.
        if (FarFromSegment(p, face[j], face[(j + 1) % n]) ||
            FarFromSegment(q, face[j], face[(j + 1) % n]))
            continue;
        // A Vec3Pair holds a start point and a direction, not two end points, hence the
        // subtraction.
        const Vec3Pair e(face[j], face[(j + 1) % n] - face[j]);
        if (CZavVector::IsEqualEps(CZavVector::DistPointSegment3D(p, e), 0.0, ZV_EPS) &&
            CZavVector::IsEqualEps(CZavVector::DistPointSegment3D(q, e), 0.0, ZV_EPS))
            return true;
    }
    return false;
}

// Lists, in ascending order, the faces whose two hits lie on one common edge. A segment running
// across a face has its ends on different edges and is left out.
std::vector<int> EdgeSegmentFaces(const BodyTopology& t, const Vec3* corners,
                                  const CZavVector::FacePointMap& map)
{
    std::vector<int> faces;
    Contour3D face; // reused for every face
    for (int f = 1; f <= t.faces; ++f)
    {
        const auto it = map.find(f);
        if (it == map.end() || it->second.size() != 2)
            continue;
        FacePoints(t, f, corners, face);
        if (OnOneEdge(face, it->second[0], it->second[1]))
            faces.push_back(f);
    }
    return faces;
}

// Tells whether the plane touches the body along one whole edge. On a box, the two faces at the
// edge then have both its ends as hits and the two faces at its ends have one point each, so every
// point in the map is an end of that edge.
bool EdgeTouch(const BodyTopology& t, const Vec3* corners, const CZavVector::FacePointMap& map,
               Vec3& first, Vec3& second)
{
    const std::vector<int> faces = EdgeSegmentFaces(t, corners, map);
    if (faces.size() != 2)
        return false;
    const int f1 = faces[0], f2 = faces[1];
    Contour3D face;
    FacePoints(t, f1, corners, face);
    const Contour3D& pts = map.at(f1);
    int k1 = -1, k2 = -1;
    // Both hits must be corners of the face; a segment that stops part way along an edge is no
    // edge touch.
    if (!FaceCornerOfPoint(t, f1, face, pts[0], k1) || !FaceCornerOfPoint(t, f1, face, pts[1], k2))
        return false;
    const BodyEdge* e = t.Edge(t.EdgeOfCorners(k1, k2));
    // The two faces found must be the very pair that shares this edge, in either order.
    if (!e || !((e->face1 == f1 && e->face2 == f2) || (e->face1 == f2 && e->face2 == f1)))
        return false;
    const Vec3& m = corners[e->a];
    const Vec3& n = corners[e->b];
    // A hit anywhere else on the body means the plane does more than touch the edge, so the whole
    // map is checked and not only the two faces.
    for (const auto& entry : map)
        for (const Vec3& p : entry.second)
            if (!Near(p, m) && !Near(p, n))
                return false;
    // The body's own corners are returned in the edge table's order, whichever way round the hits
    // were stored.
    first = m;
    second = n;
    return true;
}

// Tries corner touch, edge touch and section polygon in that order. The touches must come first
// because the chain needs at least three links and would answer 0, which becomes -49 here. Points
// are appended to out, so the caller hands in an empty list, as SectionBody does.
int SectionFace(const BodyTopology& t, const CPlane& plane, const Vec3* corners,
                const CZavVector::FacePointMap& map, Contour3D& out)
{
    Vec3 p, q;
    if (CornerTouch(t, corners, map, p))
    {
        out.push_back(p);
    }
    else if (EdgeTouch(t, corners, map, p, q))
    {
        out.push_back(p);
        out.push_back(q);
    }
    else
    {
        Contour3D chain;
        if (CZavVector::ChainSectionSegments(t.faces, plane, map, chain) == 0)
            return -49;
        out.insert(out.end(), chain.begin(), chain.end());
    }
    return out.empty() ? 0 : 1;
}

// Gathers each face's hits with the plane into a map by face number and leaves it to SectionFace
// to make a point, an edge or a polygon of them. Null corners give 0 and an empty out.
int SectionBody(const BodyTopology& t, const CPlane& plane, const Vec3* corners, Contour3D& out)
{
    out.clear();
    if (!corners)
        return 0;
    CZavVector::FacePointMap map;
    // Scratch per thread, reused for every face: every saw cut's blade
    // faces come here.
    thread_local Contour3D face, hits;
    for (int f = 1; f <= t.faces; ++f)
    {
        FacePoints(t, f, corners, face);
        // A face lying in the plane is itself the section and ends the loop. out then holds that
        // face in any case, while the result is 1 only if an earlier face already gave hits.
        if (CZavVector::IsContourInPlane(plane, face))
        {
            out = face;
            return map.empty() ? 0 : 1;
        }
        CZavVector::IntersectPlanePolygon(plane, static_cast<int>(face.size()), face.data(), hits);
        // Faces come in ascending order, so the end is the right hint. The map takes a copy, since
        // hits is used again for the next face, and faces without hits stay out, so that an empty
        // map means no contact.
        if (!hits.empty())
            map.emplace_hint(map.end(), f, hits);
    }
    if (map.empty())
        return 0;
    return SectionFace(t, plane, corners, map, out);
}

// Collects the line's hits per face, merges those that faces share and puts the rest in the line's
// direction. A line passing through two sides of a box gives two points, entry first.
int LineBody(const BodyTopology& t, const Vec3Pair& line, const Contour3D& body, Contour3D& out)
{
    out.clear();
    // A wrong corner count yields 1 with no points, the same as a line that misses, so callers
    // must look at out and not only at the code.
    if (static_cast<int>(body.size()) != t.corners)
        return 1;
    CZavVector::FacePointMap map;
    for (int f = 1; f <= t.faces; ++f)
    {
        Contour3D face, hits;
        FacePoints(t, f, body.data(), face);
        BodyGeometry::LinePolygonPoints(line, static_cast<int>(face.size()), face.data(), hits);
        if (!hits.empty())
            map[f] = hits;
    }
    Contour3D merged;
    const int rc = CZavVector::MergeLinePoints(map, merged);
    if (rc != 1)
        return rc;
    return CZavVector::OrderPointsAlongLine(line, merged, out);
}

// Inside or on every face plane: the faces' normals point outward.
int PointInBody(const BodyTopology& t, const Vec3& p, const Contour3D& body)
{
    if (static_cast<int>(body.size()) != t.corners)
        return 0;
    Contour3D face; // reused for every face
    for (int f = 1; f <= t.faces; ++f)
    {
        FacePoints(t, f, body.data(), face);
        CPlane plane;
        // A face for which no plane can be formed makes the whole answer 0.
        if (CZavVector::PlaneOfContour(face, plane) != 1)
            return 0;
        const double len = plane.GetNormal().Length();
        // Dividing by the normal's length turns the value into a true distance, so ZV_EPS is a
        // length: a value of 4 with a normal of length 2 is 2 outside. One plane with the point in
        // front is enough to reject it, which fits convex bodies.
        if (plane.Distance(p) / len > ZV_EPS)
            return 0;
    }
    return 1;
}

// A contour of fewer than three points, a body of the wrong corner count and an unknown face all
// give 0 before any normals are compared.
int CompareToFace(const BodyTopology& t, const Contour3D& body, int face, const Contour3D& c)
{
    if (c.size() <= 2 || static_cast<int>(body.size()) != t.corners)
        return 0;
    Contour3D f;
    FacePoints(t, face, body.data(), f);
    if (f.empty())
        return 0;
    return CZavVector::CompareContourNormals(f, c, false);
}

// Only a two-point entry can match. If either segment has no length the answer is true without a
// comparison, so a caller asking about p equal to q takes it as already stored.
bool StoredSegment(const Contour3D& s, const Vec3& p, const Vec3& q)
{
    if (s.size() != 2)
        return false;
    const double ls = (s[1] - s[0]).Length(), lq = (q - p).Length();
    if (s[0] == s[1] || p == q || CZavVector::IsEqualEps(ls, 0.0, ZV_EPS) ||
        CZavVector::IsEqualEps(lq, 0.0, ZV_EPS))
        return true;
    return CZavVector::SameSegment3D(s[0], s[1], p, q) == 1;
}

} // namespace

// ---- point, face and line queries ---------------------------------------------

int CZavVector::FindBodyEdgeOfPoint6(const Vec3& p, const Contour3D& b, bool& c)
{
    return FindEdgeOfPoint(Topo(6), p, b, c, -1);
}
int CZavVector::FindBodyEdgeOfPoint8(const Vec3& p, const Contour3D& b, bool& c)
{
    // The eight-corner body reports a miss as -63 while the other three use -1, so callers
    // comparing with a fixed code cannot share one value.
    return FindEdgeOfPoint(Topo(8), p, b, c, -63);
}
int CZavVector::FindBodyEdgeOfPoint10(const Vec3& p, const Contour3D& b, bool& c)
{
    return FindEdgeOfPoint(Topo(10), p, b, c, -1);
}
int CZavVector::FindBodyEdgeOfPoint12(const Vec3& p, const Contour3D& b, bool& c)
{
    return FindEdgeOfPoint(Topo(12), p, b, c, -1);
}
int CZavVector::GetBodyFaceContour6(int f, const Contour3D& b, Contour3D& o)
{
    return FaceContour(Topo(6), f, b, o);
}
int CZavVector::GetBodyFaceContour8(int f, const Contour3D& b, Contour3D& o)
{
    return FaceContour(Topo(8), f, b, o);
}
int CZavVector::GetBodyFaceContour10(int f, const Contour3D& b, Contour3D& o)
{
    return FaceContour(Topo(10), f, b, o);
}
int CZavVector::GetBodyFaceContour12(int f, const Contour3D& b, Contour3D& o)
{
    return FaceContour(Topo(12), f, b, o);
}
int CZavVector::CompareContourToBodyFace8(const Contour3D& b, int f, const Contour3D& c)
{
    return CompareToFace(Topo(8), b, f, c);
}
int CZavVector::CompareContourToBodyFace12(const Contour3D& b, int f, const Contour3D& c)
{
    return CompareToFace(Topo(12), b, f, c);
}
int CZavVector::IntersectLineBody6(const Vec3Pair& l, const Contour3D& b, Contour3D& o)
{
    return LineBody(Topo(6), l, b, o);
}
int CZavVector::IntersectLineBody8(const Vec3Pair& l, const Contour3D& b, Contour3D& o)
{
    return LineBody(Topo(8), l, b, o);
}
int CZavVector::IntersectLineBody10(const Vec3Pair& l, const Contour3D& b, Contour3D& o)
{
    return LineBody(Topo(10), l, b, o);
}
int CZavVector::IntersectLineBody12(const Vec3Pair& l, const Contour3D& b, Contour3D& o)
{
    return LineBody(Topo(12), l, b, o);
}
int CZavVector::IsPointInBody6(const Vec3& p, const Contour3D& b)
{
    return PointInBody(Topo(6), p, b);
}
int CZavVector::IsPointInBody8(const Vec3& p, const Contour3D& b)
{
    return PointInBody(Topo(8), p, b);
}
int CZavVector::IsPointInBody10(const Vec3& p, const Contour3D& b)
{
    return PointInBody(Topo(10), p, b);
}
int CZavVector::IsPointInBody12(const Vec3& p, const Contour3D& b)
{
    return PointInBody(Topo(12), p, b);
}

bool CZavVector::FindFaceCornerOfPoint6(int f, const Contour3D& l, const Vec3& p, int& k)
{
    return FaceCornerOfPoint(Topo(6), f, l, p, k);
}
bool CZavVector::FindFaceCornerOfPoint8(int f, const Contour3D& l, const Vec3& p, int& k)
{
    return FaceCornerOfPoint(Topo(8), f, l, p, k);
}
bool CZavVector::FindFaceCornerOfPoint10(int f, const Contour3D& l, const Vec3& p, int& k)
{
    return FaceCornerOfPoint(Topo(10), f, l, p, k);
}
bool CZavVector::FindFaceCornerOfPoint12(int f, const Contour3D& l, const Vec3& p, int& k)
{
    return FaceCornerOfPoint(Topo(12), f, l, p, k);
}

// Reduces the hits of all faces to distinct points. For a line along a box edge, two faces give
// the same segment and the two end faces one point each; the second segment and both single points
// are dropped, leaving two points.
int CZavVector::MergeLinePoints(const FacePointMap& map, Contour3D& out)
{
    out.clear();
    FacePointMap stored;
    for (const auto& [face, pts] : map)
    {
        // A straight line meets a convex face in two points at most or along a segment, so more
        // than two is an error; out is still empty then.
        if (pts.size() > 2)
            return -57;
        if (pts.size() == 2 && !FindSegmentInContourMap(pts[0], pts[1], stored))
            stored[face] = pts;
    }
    // Single points come in a second pass, when all segments are stored, so that one which is the
    // end of a segment is recognised whatever its face number.
    for (const auto& [face, pts] : map)
        if (pts.size() == 1 && !FindPointInContourMap(pts[0], stored))
            stored[face] = pts;
    for (const auto& entry : stored)
        for (const Vec3& p : entry.second)
        {
            int index = 0;
            // Different segments can share an end, so each point is checked once more against
            // those already taken.
            if (!FindPointInContour(p, out, index))
                out.push_back(p);
        }
    return 1;
}

// Puts one or two points in the direction of the line, whose second member is that direction. out
// is cleared first and so must not be the same list as points.
int CZavVector::OrderPointsAlongLine(const Vec3Pair& line, const Contour3D& points, Contour3D& out)
{
    out.clear();
    // No points is a valid result, not an error: the line misses the body.
    if (points.empty())
        return 1;
    if (points.size() > 2)
        return -57;
    // Points farther than ZV_EPS from the line give -24, since their order along it would mean
    // nothing.
    for (const Vec3& p : points)
        if (DistPointLine3D(p, line) > ZV_EPS)
            return -24;
    if (points.size() == 1)
    {
        out = points;
        return 1;
    }
    double angle = 0.0;
    const int rc = AngleBetween(points[1] - points[0], line.second, angle);
    if (rc < 0)
        return rc;
    // An angle of pi means the points run against the line. With direction (1,0,0) and points at x
    // = 8 and x = 2, the difference is (-6,0,0), so they are swapped to 2, 8.
    if (IsEqualEps(angle, ZV_PI, ZV_ANGLE_EPS))
    {
        out = {points[1], points[0]};
    }
    else if (IsEqualEps(angle, 0.0, ZV_ANGLE_EPS))
    {
        out = points;
    }
    else
    {
        // The points lie on the line within tolerance, yet their connection is neither along nor
        // against it, which can happen when they are very close together.
        return -58;
    }
    return 1;
}

// ---- sections -----------------------------------------------------------------------

int CZavVector::SectionBody6ByPlane(const CPlane& p, const Vec3* c, Contour3D& o)
{
    return SectionBody(Topo(6), p, c, o);
}
int CZavVector::SectionBody8ByPlane(const CPlane& p, const Vec3* c, Contour3D& o)
{
    return SectionBody(Topo(8), p, c, o);
}
int CZavVector::SectionBody10ByPlane(const CPlane& p, const Vec3* c, Contour3D& o)
{
    return SectionBody(Topo(10), p, c, o);
}
int CZavVector::SectionBody12ByPlane(const CPlane& p, const Vec3* c, Contour3D& o)
{
    return SectionBody(Topo(12), p, c, o);
}
// Takes hits already gathered by face instead of computing them; o is appended to, not cleared.
int CZavVector::SectionFaceBody6(const CPlane& p, const Vec3* c, const FacePointMap& m,
                                 Contour3D& o)
{
    return SectionFace(Topo(6), p, c, m, o);
}
int CZavVector::SectionFaceBody8(const CPlane& p, const Vec3* c, const FacePointMap& m,
                                 Contour3D& o)
{
    return SectionFace(Topo(8), p, c, m, o);
}
int CZavVector::SectionFaceBody10(const CPlane& p, const Vec3* c, const FacePointMap& m,
                                  Contour3D& o)
{
    return SectionFace(Topo(10), p, c, m, o);
}
int CZavVector::SectionFaceBody12(const CPlane& p, const Vec3* c, const FacePointMap& m,
                                  Contour3D& o)
{
    return SectionFace(Topo(12), p, c, m, o);
}

bool CZavVector::FindCornerTouchBody6(const Vec3* c, const FacePointMap& m, Vec3& o)
{
    return CornerTouch(Topo(6), c, m, o);
}
bool CZavVector::FindCornerTouchBody8(const Vec3* c, const FacePointMap& m, Vec3& o)
{
    return CornerTouch(Topo(8), c, m, o);
}
bool CZavVector::FindCornerTouchBody10(const Vec3* c, const FacePointMap& m, Vec3& o)
{
    return CornerTouch(Topo(10), c, m, o);
}
bool CZavVector::FindCornerTouchBody12(const Vec3* c, const FacePointMap& m, Vec3& o)
{
    return CornerTouch(Topo(12), c, m, o);
}
bool CZavVector::FindEdgeTouchBody6(const Vec3* c, const FacePointMap& m, Vec3& p, Vec3& q)
{
    return EdgeTouch(Topo(6), c, m, p, q);
}
bool CZavVector::FindEdgeTouchBody8(const Vec3* c, const FacePointMap& m, Vec3& p, Vec3& q)
{
    return EdgeTouch(Topo(8), c, m, p, q);
}
bool CZavVector::FindEdgeTouchBody10(const Vec3* c, const FacePointMap& m, Vec3& p, Vec3& q)
{
    return EdgeTouch(Topo(10), c, m, p, q);
}
bool CZavVector::FindEdgeTouchBody12(const Vec3* c, const FacePointMap& m, Vec3& p, Vec3& q)
{
    return EdgeTouch(Topo(12), c, m, p, q);
}
void CZavVector::FindEdgeSegmentFacesBody6(const Vec3* c, const FacePointMap& m,
                                           std::vector<int>& o)
{
    o = EdgeSegmentFaces(Topo(6), c, m);
}
void CZavVector::FindEdgeSegmentFacesBody8(const Vec3* c, const FacePointMap& m,
                                           std::vector<int>& o)
{
    o = EdgeSegmentFaces(Topo(8), c, m);
}
void CZavVector::FindEdgeSegmentFacesBody10(const Vec3* c, const FacePointMap& m,
                                            std::vector<int>& o)
{
    o = EdgeSegmentFaces(Topo(10), c, m);
}
void CZavVector::FindEdgeSegmentFacesBody12(const Vec3* c, const FacePointMap& m,
                                            std::vector<int>& o)
{
    o = EdgeSegmentFaces(Topo(12), c, m);
}

namespace
{
// The face segments a section keeps, in face order: those of two points
// apart that are not the same as one kept before (isKept), each handed to
// keep with its face.
template <class IsKept, class Keep>
void SelectSectionSegments(int faceCount, const CZavVector::FacePointMap& map, IsKept isKept,
                           Keep keep)
{
    for (int f = 1; f <= faceCount; ++f)
    {
        // Faces with one hit are passed over: a corner contact adds no side to the polygon.
        const auto it = map.find(f);
        if (it == map.end() || it->second.size() != 2)
            continue;
        const Vec3& p = it->second[0];
        const Vec3& q = it->second[1];
        // A plane through an edge gives the same segment on both faces of that edge; only the one
        // of the lower face number is kept. keep must update what isKept looks at, or such doubles
        // would pass.
        if (!Near(p, q) && !isKept(p, q))
            keep(f, it->second);
    }
}
} // namespace

// Copies the kept segments under their face numbers. out is cleared before in is read, so they
// must be different maps.
void CZavVector::CollectSectionSegments(int faceCount, const FacePointMap& in, FacePointMap& out)
{
    out.clear();
    SelectSectionSegments(
        faceCount, in,
        [&out](const Vec3& p, const Vec3& q) { return FindSegmentInContourMap(p, q, out); },
        [&out](int f, const Contour3D& seg) { out[f] = seg; });
}

namespace
{

// Whether a segment of the list is the same as p - q (StoredSegment).
bool HasSegment(const std::vector<const Contour3D*>& list, const Vec3& p, const Vec3& q)
{
    for (const Contour3D* s : list)
        if (StoredSegment(*s, p, q))
            return true;
    return false;
}

// Links the segments end to start, each tried in face order from the first
// one left; -50 after too many misses. The links go into chain, turned
// where the segment meets the chain's end with its second point.
int BuildChain(std::vector<const Contour3D*>& left, std::vector<std::pair<Vec3, Vec3>>& chain)
{
    // Never reset between links. Segments A-B, C-B and C-A show the linking: A-B starts the chain,
    // C-B meets B with its second point and is turned to B-C, and C-A then closes it.
    int misses = 0;
    chain.clear();
    while (!left.empty())
    {
        for (size_t i = 0; i < left.size(); ++i)
        {
            const Contour3D& seg = *left[i];
            bool bTurn = false;
            if (!chain.empty())
            {
                const Vec3& e = chain.back().second;
                // Turned only if the second point alone meets the chain's end; when both do, the
                // segment keeps its direction.
                if (Near(seg[1], e) && !Near(seg[0], e))
                    bTurn = true;
                else if (!Near(seg[0], e))
                {
                    if (++misses >= kChainAttempts)
                        return -50;
                    continue;
                }
            }
            // The first segment goes in as it stands and so sets the direction of the whole chain;
            // ChainSectionSegments corrects the sense afterwards.
            chain.emplace_back(bTurn ? seg[1] : seg[0], bTurn ? seg[0] : seg[1]);
            // Erasing shifts the positions, so the scan stops here and begins again at the first
            // segment left.
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    return 1;
}

} // namespace

// The segments are those CollectSectionSegments keeps, taken by reference
// in face order instead of copied into a map.
int CZavVector::ChainSectionSegments(int faceCount, const CPlane& plane, const FacePointMap& map,
                                     Contour3D& out)
{
    out.clear();
    // Scratch per thread: every body section with a chain comes here.
    thread_local std::vector<const Contour3D*> left;
    thread_local std::vector<std::pair<Vec3, Vec3>> chain;
    // The pointers refer to contours in the caller's map and are good for this call only, so those
    // of the last call must go before anything is compared.
    left.clear();
    // left needs no capture in these lambdas because it is thread_local and not an automatic
    // variable.
    SelectSectionSegments(
        faceCount, map, [](const Vec3& p, const Vec3& q) { return HasSegment(left, p, q); },
        [](int, const Contour3D& seg) { left.push_back(&seg); });
    const int rc = BuildChain(left, chain);
    if (rc != 1)
        return rc;
    Contour3D poly;
    poly.reserve(chain.size());
    // The first point of each link is enough, as its second point is the first of the next link
    // within tolerance.
    for (const auto& link : chain)
        poly.push_back(link.first);
    // A polygon needs three links or more and an end that returns to its start. The 0 given
    // otherwise is what SectionFace turns into -49.
    if (poly.size() <= 2 || !Near(chain.front().first, chain.back().second))
        return 0;
    if (!IsContourInPlane(plane, poly))
        return 0;
    Vec3 n;
    NormalOfContour(n, poly);
    // Points that span no area have no normal, so the sense of the polygon cannot be decided.
    if (n == ZV_ORIGIN)
        return -22;
    double angle = 0.0;
    const int ac = AngleBetween(n, plane.GetNormal(), angle);
    if (ac < 0)
        return ac;
    // The result must turn the same way as the plane's normal: an opposite normal reverses the
    // polygon, an equal one keeps it, and any other angle is an error.
    if (IsEqualEps(angle, ZV_PI, ZV_ANGLE_EPS))
        ReverseContour(poly, out);
    else if (IsEqualEps(angle, 0.0, ZV_ANGLE_EPS))
        out = std::move(poly);
    else
        return -22;
    return 1;
}

bool CZavVector::FindSegmentInContourMap(const Vec3& p, const Vec3& q, const FacePointMap& map)
{
    // Entries that do not hold exactly two points never match here, so single hits in the map do
    // no harm.
    for (const auto& entry : map)
        if (StoredSegment(entry.second, p, q))
            return true;
    return false;
}

bool CZavVector::FindPointInContourMap(const Vec3& p, const FacePointMap& map)
{
    // Compares with every stored point, segment ends included, which is what lets MergeLinePoints
    // drop a single hit at the end of a stored segment.
    for (const auto& entry : map)
        for (const Vec3& q : entry.second)
            if (Near(p, q))
                return true;
    return false;
}
