// Saw-cut support on box (8) and hexagonal prism (12) bodies: normal
// position, reference edges, diagonals, sections by planes of three kinds,
// and the fitting of saw-cut contours between two body faces.
#include <cmath>
#include <utility>

#include "geometry/BodyGeometry.h"
#include "geometry/BodyTopology.h"
#include "geometry/CZavVector.h"

namespace
{

// Left in the angle by EdgeAngleXY whenever it returns 0. Accepted angles lie between 0 and 2 pi,
// so this value cannot be mistaken for one.
constexpr double kNoAngle = -2147483648.0;

// The exact comparison comes first; otherwise the distance between the points has to be within
// ZV_EPS.
bool Near(const Vec3& a, const Vec3& b)
{
    return a == b || CZavVector::IsEqualEps((a - b).Length(), 0.0, ZV_EPS) == 1;
}

// Both senses count, because a plane and its flipped twin have opposite normals but the same
// orientation.
bool Parallel(const Vec3& a, const Vec3& b)
{
    return CZavVector::VectorsSameDirection(a, b) || CZavVector::VectorsOppositeDirection(a, b);
}

// The edge's corner points in axis order, appended; false for a body of
// another corner count than the table's or an edge it does not have.
bool EdgePoints(const BodyTopology& t, const Contour3D& body, int edge, Contour3D& out)
{
    const BodyEdge* e = t.Edge(edge);
    // Both tests come before the first push_back, so a failed call leaves out as it was.
    if (static_cast<int>(body.size()) != t.corners || !e)
        return false;
    // The points are appended, so a caller that reads pts[0] and pts[1] has to start with an empty
    // contour.
    out.push_back(body[e->axisA]);
    out.push_back(body[e->axisB]);
    return true;
}

// Returns the longest distance among the given corner pairs. The indices are not checked here, so
// callers compare the body's corner count first.
double Diagonal(const Contour3D& body, std::initializer_list<std::pair<int, int>> pairs)
{
    double best = 0.0;
    for (const auto& [a, b] : pairs)
        best = std::max(best, (body[a] - body[b]).Length());
    return best;
}

// Finds the direction of an edge in the XY plane, in radians, from its axisA corner to its axisB
// corner. Only directions without a negative X part are accepted: 0 to a quarter turn, or above
// three quarters up to a full turn. For example 350 degrees passes, while 135 degrees returns 0
// and leaves kNoAngle.
int EdgeAngleXY(const BodyTopology& t, const Contour3D& body, int edge, double& angle)
{
    angle = kNoAngle;
    if (body.empty())
        return 0;
    // These are the edges GetSideReferenceEdge gives for sides 5 and 6. Their angle is 0 for any
    // non-empty body, without a look at the corners.
    if (edge == 11 || edge == 16)
    {
        angle = 0.0;
        return 1;
    }
    Contour3D pts;
    if (!EdgePoints(t, body, edge, pts))
        return 0;
    double a = 0.0;
    if (CZavVector::DirectionAngleXY(pts[0], pts[1], a) == 0)
        return 0;
    if ((a >= 0.0 && a <= ZV_PI_HALF) || (a > 1.5 * ZV_PI && a <= 2.0 * ZV_PI))
    {
        angle = a;
        return 1;
    }
    return 0;
}

// Turns the body about Z until edges 1 and 2 run along X, then moves it so that the smallest
// coordinates of the low corners become 0. The turn is applied before the shift, so going back
// means subtracting shift first and then turning by -angle. On a negative result out is not
// written and angle and shift are 0.
int Normalise(const BodyTopology& t, const Contour3D& body, std::initializer_list<int> low,
              Contour3D& out, double& angle, Vec3& shift)
{
    angle = 0.0;
    shift = ZV_ORIGIN;
    if (static_cast<int>(body.size()) != t.corners)
        return -71;
    double a1 = 0.0, a2 = 0.0;
    EdgeAngleXY(t, body, 1, a1);
    EdgeAngleXY(t, body, 2, a2);
    // Two failed lookups both hold kNoAngle, so they agree here and are turned away below with
    // -83.
    if (!CZavVector::IsEqualEps(a1, a2, ZV_EPS))
        return -85;
    Contour3D turned = body;
    if (!CZavVector::IsEqualEps(a1, 0.0, ZV_EPS))
    {
        double r = 0.0;
        // The turn takes the shorter way back to the X axis: an edge at 30 degrees gives r = -30
        // degrees, one at 350 degrees gives r = +10 degrees.
        if ((a1 > 0.0 && a1 < ZV_PI_HALF) || CZavVector::IsEqualEps(a1, ZV_PI_HALF, ZV_EPS))
            r = -a1;
        else if (a1 > 1.5 * ZV_PI && a1 < 2.0 * ZV_PI)
            r = 2.0 * ZV_PI - a1;
        else
            return -83;
        CZavVector::RotateContour(ZV_Z_AXIS, r, body, turned);
        angle = r;
    }
    // Starting from a real corner keeps the origin out of the minimum. The list must not be empty.
    Vec3 m(turned[*low.begin()]);
    // The minimum is taken per coordinate, so m may combine X, Y and Z from different corners and
    // need not be a corner itself.
    for (int k : low)
    {
        m.x = std::min(m.x, turned[k].x);
        m.y = std::min(m.y, turned[k].y);
        m.z = std::min(m.z, turned[k].z);
    }
    // With m = (100, -20, 5) the shift is (-100, 20, -5), which brings m to the origin.
    shift = m * -1.0;
    CZavVector::TranslateContour(shift, turned, out);
    return 1;
}

// Returns the vector, not normalised, of the reference edge that belongs to a side. On failure out
// keeps the caller's value.
int SideEdgeVector(const BodyTopology& t, const Contour3D& body, int side, Vec3& out)
{
    int edge = -1;
    Contour3D pts;
    if (CZavVector::GetSideReferenceEdge(side, edge) != 1 || !EdgePoints(t, body, edge, pts))
        return 0;
    out = pts[1] - pts[0];
    return 1;
}

int SectionByKind(int side, const CPlane& plane, int kind, const Contour3D& body, Contour3D& out)
{
    // The kinds match the choice made in SawCutSectionsOfBody: 0 for a plane across the body, 1
    // for a normal along Y, 2 for a normal along Z.
    switch (kind)
    {
    case 0: return CZavVector::SectionBoxAcross(side, plane, body, out);
    case 1: return CZavVector::SectionBoxNormalY(side, plane, body, out);
    case 2: return CZavVector::SectionBoxNormalZ(side, plane, body, out);
    default: out.clear(); return -66;
    }
}

// The && order matters: a plane is only fitted once the face contour has been found.
bool FacePlane(const Contour3D& body, int face, CPlane& plane)
{
    Contour3D c;
    return CZavVector::GetBodyFaceContour(face, body, c) == 1 &&
           CZavVector::PlaneOfContour(c, plane) == 1;
}

// Where the line of two planes meets a third plane; false when any step fails.
bool LineOnPlane(const CPlane& a, const CPlane& b, const CPlane& target, Vec3& out)
{
    Vec3Pair line;
    // The pair is used below as a point on the common line and the line's direction.
    if (CZavVector::IntersectPlanes(a, b, line) != 1)
        return false;
    Vec3 pointOn;
    const Vec3 n = target.GetNormal();
    // This is the point of the target plane nearest the origin, with planes held as n * x = d. For
    // n = (0, 0, 2) and d = 6 it is (0, 0, 3), and n * x gives 6 again. The normal must not be
    // zero, since its squared length is the divisor.
    pointOn = n * (target.d / n.LengthSquared());
    return CZavVector::IntersectLinePlane(line.first, line.second, pointOn, n, out) == 1;
}

// End plane of side 5 (smallest X) or 6 (largest X) of the body.
CPlane EndPlane(const Contour3D& body, int side)
{
    // The end is taken as a plane square to X through the body's extreme corner, even if the end
    // face itself is slanted. The axis plane supplies only the normal.
    CPlane axis, out;
    CZavVector::GetAxisPlaneOfSide(side, axis);
    Vec3 p;
    if (side == 5)
        CZavVector::GetMinXPoint(body, p);
    else
        CZavVector::GetMaxXPoint(body, p);
    out.Set(axis.GetNormal(), p);
    return out;
}

// Cuts the plane with two faces and both end planes. On a failure out is not touched, which is why
// the callers clear it beforehand.
int SectionAlongEnds(const CPlane& plane, const Contour3D& body, int fa, int fb, Contour3D& out)
{
    CPlane a, b;
    if (!FacePlane(body, fa, a) || !FacePlane(body, fb, b))
        return 0;
    const CPlane left = EndPlane(body, 5), right = EndPlane(body, 6);
    Vec3 p[4];
    // The corners go round the section: face a from left to right, then face b from right to left.
    // Swapping the last two would make the outline cross itself.
    if (!LineOnPlane(plane, a, left, p[0]) || !LineOnPlane(plane, a, right, p[1]) ||
        !LineOnPlane(plane, b, right, p[2]) || !LineOnPlane(plane, b, left, p[3]))
        return 0;
    out.assign(p, p + 4);
    return 1;
}

} // namespace

int CZavVector::GetSideReferenceEdge(int side, int& edge)
{
    // Indexed by side; row 0 is a filler, as sides start at 1. Side 3 gives edge 2, side 5 gives
    // edge 11.
    static const int kEdges[7] = {-1, 0, 1, 2, 3, 11, 16};
    edge = -1;
    if (side < 1 || side > 6)
        return 0;
    edge = kEdges[side];
    return 1;
}

// Returns the corner with the smallest X. The strict comparison keeps the first of several equal
// corners, and an empty contour gives the origin and 0.
int CZavVector::GetMinXPoint(const Contour3D& c, Vec3& out)
{
    out = ZV_ORIGIN;
    if (c.empty())
        return 0;
    out = c[0];
    for (const Vec3& p : c)
        if (p.x < out.x)
            out = p;
    return 1;
}

// Mirror of GetMinXPoint: again the first corner wins a tie, and an empty contour gives the origin
// and 0.
int CZavVector::GetMaxXPoint(const Contour3D& c, Vec3& out)
{
    out = ZV_ORIGIN;
    if (c.empty())
        return 0;
    out = c[0];
    for (const Vec3& p : c)
        if (p.x > out.x)
            out = p;
    return 1;
}

double CZavVector::GetBodyDiagonal8(const Contour3D& body)
{
    // The size test protects the fixed indices below; a body of another corner count has the
    // diagonal 0.
    if (body.size() != 8)
        return 0.0;
    return Diagonal(body, {{6, 0}, {5, 3}, {1, 7}, {2, 4}});
}

double CZavVector::GetBodyDiagonal12(const Contour3D& body)
{
    if (body.size() != 12)
        return 0.0;
    // Ten corner pairs are compared here against four for the box, and the longest distance wins.
    return Diagonal(
        body, {{10, 0}, {9, 3}, {1, 11}, {2, 8}, {6, 0}, {5, 3}, {7, 1}, {4, 2}, {6, 4}, {7, 5}});
}

int CZavVector::NormaliseBody8(const Contour3D& b, Contour3D& o, double& a, Vec3& s)
{
    // Corners 3 and 7 alone fix the origin, so other corners may still have negative coordinates
    // afterwards.
    return Normalise(*BodyTopology::Of(8), b, {3, 7}, o, a, s);
}

int CZavVector::NormaliseBody12(const Contour3D& b, Contour3D& o, double& a, Vec3& s)
{
    // The prism has one more low corner, 11, that takes part in the minimum.
    return Normalise(*BodyTopology::Of(12), b, {3, 7, 11}, o, a, s);
}

int CZavVector::GetEdgeAngleXYBody8(const Contour3D& b, int e, double& a)
{
    return EdgeAngleXY(*BodyTopology::Of(8), b, e, a);
}

int CZavVector::GetEdgeAngleXYBody12(const Contour3D& b, int e, double& a)
{
    return EdgeAngleXY(*BodyTopology::Of(12), b, e, a);
}

bool CZavVector::GetEdgePointsBody8(const Contour3D& b, int e, Contour3D& o)
{
    // Appends to o and does not clear it.
    return EdgePoints(*BodyTopology::Of(8), b, e, o);
}

bool CZavVector::GetEdgePointsBody12(const Contour3D& b, int e, Contour3D& o)
{
    return EdgePoints(*BodyTopology::Of(12), b, e, o);
}

// Chooses the two faces between which a cut runs, from the beam side and an angle in degrees. The
// order counts: FitSawCutContour puts its corners a and b on f1 and c and d on f2. Side 2 at 90
// degrees gives 3 and 1; side 5 at 180 degrees gives 1 and 3. An angle outside 0 to 180 returns 0
// and a bad side -51, both without writing f1 or f2.
int CZavVector::GetSawCutFaces(int side, double angleDeg, int& f1, int& f2)
{
    static const int kAcross[5][2] = {{0, 0}, {2, 4}, {3, 1}, {4, 2}, {1, 3}};
    if (side < 1 || side > 6)
        return -51;
    const bool end = side >= 5;
    // The two limits are tested with a tolerance before the open range, so an angle a hair above 0
    // still counts as along the reference edge.
    if (IsEqualEps(angleDeg, 0.0, ZV_EPS))
    {
        f1 = end ? 3 : 5;
        f2 = end ? 1 : 6;
    }
    else if (IsEqualEps(angleDeg, 180.0, ZV_EPS))
    {
        f1 = end ? 1 : 6;
        f2 = end ? 3 : 5;
    }
    else if (angleDeg > 0.0 && angleDeg < 180.0)
    {
        // Sides 5 and 6 never index kAcross, which has rows only up to 4.
        f1 = end ? 2 : kAcross[side][0];
        f2 = end ? 4 : kAcross[side][1];
    }
    else
    {
        return 0;
    }
    return 1;
}

int CZavVector::SectionBoxAcross(int side, const CPlane& plane, const Contour3D& body,
                                 Contour3D& out)
{
    out.clear();
    const Vec3 n = plane.GetNormal();
    // Planes with these normals belong to SectionBoxNormalZ and SectionBoxNormalY.
    if (Parallel(n, ZV_Z_AXIS) || Parallel(n, ZV_Y_AXIS))
        return -94;
    CPlane f1, f2, f3, f4;
    if (!FacePlane(body, 1, f1) || !FacePlane(body, 2, f2) || !FacePlane(body, 3, f3) ||
        !FacePlane(body, 4, f4))
        return 0;
    // Each corner lies where the plane meets the line shared by two neighbouring faces: b on 1 and
    // 2, c on 1 and 4, d on 3 and 2, e on 3 and 4.
    Vec3 b, c, d, e;
    if (!LineOnPlane(plane, f1, f2, b) || !LineOnPlane(plane, f1, f4, c) ||
        !LineOnPlane(plane, f3, f2, d) || !LineOnPlane(plane, f3, f4, e))
        return 0;
    // The cases list the same loop b, d, e, c and differ only in the corner they start from, so
    // the winding stays the same whichever side is worked on.
    switch (side)
    {
    case 2: out = {d, e, c, b}; break;
    case 3: out = {e, c, b, d}; break;
    case 4: out = {c, b, d, e}; break;
    case 1:
    case 5:
    case 6: out = {b, d, e, c}; break;
    default: break;
    }
    return 1;
}

int CZavVector::SectionBoxNormalY(int, const CPlane& plane, const Contour3D& body, Contour3D& out)
{
    out.clear();
    const Vec3 n = plane.GetNormal();
    // A plane with its normal along X is parallel to both end planes and could never yield the
    // corners sought there.
    if (Parallel(n, ZV_Z_AXIS) || Parallel(n, ZV_X_AXIS))
        return -94;
    // Here the section is bounded by faces 2 and 4 and the two ends. The side has no influence on
    // the corner order.
    return SectionAlongEnds(plane, body, 2, 4, out);
}

int CZavVector::SectionBoxNormalZ(int, const CPlane& plane, const Contour3D& body, Contour3D& out)
{
    out.clear();
    const Vec3 n = plane.GetNormal();
    if (Parallel(n, ZV_Y_AXIS) || Parallel(n, ZV_X_AXIS))
        return -94;
    // Same construction as SectionBoxNormalY, but bounded by faces 1 and 3.
    return SectionAlongEnds(plane, body, 1, 3, out);
}

// ---- dispatch of the saw-cut body steps --------------------------------------------

int CZavVector::SectionBoxByPlaneKind8(int side, const CPlane& plane, int kind,
                                       const Contour3D& body, Contour3D& out)
{
    return SectionByKind(side, plane, kind, body, out);
}

int CZavVector::SectionBoxByPlaneKind12(int side, const CPlane& plane, int kind,
                                        const Contour3D& body, Contour3D& out)
{
    // The prism shares the box's section code, so its section is built from faces 1 to 4 and the
    // ends and has four corners.
    return SectionByKind(side, plane, kind, body, out);
}

int CZavVector::BodyPlaneByMode(int side, const CPlane& plane, int mode, const Contour3D& body,
                                Contour3D& out)
{
    if (body.size() == 8)
        return SectionBoxByPlaneKind8(side, plane, mode, body, out);
    if (body.size() == 12)
        return SectionBoxByPlaneKind12(side, plane, mode, body, out);
    // Another corner count empties out, so a section from an earlier call cannot be taken for this
    // body's.
    out.clear();
    return 0;
}

int CZavVector::BodySawCutStep(const Contour3D& body, Contour3D& out, double& angle, Vec3& shift)
{
    if (body.size() == 8)
        return NormaliseBody8(body, out, angle, shift);
    if (body.size() == 12)
        return NormaliseBody12(body, out, angle, shift);
    // Nothing is written for another corner count, in contrast to a failure inside Normalise,
    // which zeroes angle and shift.
    return 0;
}

// The value is the longest of the listed corner-to-corner diagonals, not the length of an edge,
// and 0 for other corner counts.
double CZavVector::BodyMaxEdgeLength(const Contour3D& body)
{
    if (body.size() == 8)
        return GetBodyDiagonal8(body);
    if (body.size() == 12)
        return GetBodyDiagonal12(body);
    return 0.0;
}

int CZavVector::GetSideEdgeVectorBody8(const Contour3D& body, int side, Vec3& out)
{
    return SideEdgeVector(*BodyTopology::Of(8), body, side, out);
}

int CZavVector::GetSideEdgeVectorBody12(const Contour3D& body, int side, Vec3& out)
{
    return SideEdgeVector(*BodyTopology::Of(12), body, side, out);
}

int CZavVector::BodySideEdgeDirection(const Contour3D& body, int side, Vec3& out)
{
    if (body.size() == 8)
    {
        // If the edge cannot be found, out keeps what the caller put there, so it has to be
        // preset.
        GetSideEdgeVectorBody8(body, side, out);
        return 0; // its only caller reads the vector, not the result
    }
    if (body.size() == 12)
        return GetSideEdgeVectorBody12(body, side, out);
    return 0;
}

int CZavVector::ClipProfilesByBody(const Vec3& anchor, const Contour3D& body, int side,
                                   bool surfaceStart, bool runOutPositive,
                                   const std::vector<Contour3D>& profiles,
                                   std::vector<Contour3D>& out)
{
    // Rejects other corner counts before the fitting. The fitted contours are added to those
    // already in out.
    if (body.size() != 8 && body.size() != 12)
        return 0;
    return FitSawCutContoursToBody(anchor, body, side, surfaceStart, runOutPositive, profiles, out);
}

int CZavVector::SplitProfileFaces(const std::vector<Contour3D>& profiles, const Contour3D& body,
                                  int side, FacePointMap& cutFaces, FacePointMap& bodyFaces,
                                  FacePointMap& placed)
{
    // For another corner count all three maps keep their old contents.
    if (body.size() != 8 && body.size() != 12)
        return 0;
    return SawCutSectionsOfBody(profiles, body, side, cutFaces, bodyFaces, placed);
}

// ---- sections and fitting ----------------------------------------------------------

// The section buffer is emptied for every contour: a plane that misses the
// body must not inherit the section of the contour before.
int CZavVector::SawCutSectionsOfBody(const std::vector<Contour3D>& list, const Contour3D& body,
                                     int side, FacePointMap& m1, FacePointMap& m2, FacePointMap& m3)
{
    // Cleared before the list is tested, so -97 also leaves no old cut faces. The other two maps
    // are only written to, key by key, and a caller wanting a fresh result passes them empty.
    m1.clear();
    if (list.empty())
        return -97;
    FacePointMap common;
    for (size_t i = 0; i < list.size(); ++i)
    {
        // The index in the list is the key in all three maps. A key absent from m1 or m2 means
        // that the contour has no such face.
        const int key = static_cast<int>(i);
        m3[key] = list[i];
        CPlane plane;
        Contour3D section, part;
        if (PlaneOfContour(list[i], plane) == 1)
            SectionBodyByPlane(plane, body, section);
        if (!section.empty() && CZavVector::IntersectPolygons3D(list[i], section, part) > 0 &&
            !part.empty())
            common[key] = std::move(part);
        const Vec3 n = plane.GetNormal();
        // The kind follows the plane's normal, so the section routine chosen does not refuse it
        // with -94. A normal of (0, 0, -1) gives 2, and a tilted one such as (1, 1, 0) gives 0.
        const int kind = Parallel(n, ZV_Z_AXIS) ? 2 : Parallel(n, ZV_Y_AXIS) ? 1 : 0;
        Contour3D face;
        BodyPlaneByMode(side, plane, kind, body, face);
        if (!face.empty())
            m2[key] = std::move(face);
    }
    // Only the first three contours can hand over a cut face. A list of five gives five entries in
    // m3 but at most three in m1.
    for (int key = 0; key < 3; ++key)
        if (common.count(key))
            m1[key] = std::move(common[key]);
    return 1;
}

// The cut face of SawCutSectionsOfBody for one contour alone.
void CZavVector::SawCutFaceOfBody(const Contour3D& profile, const Contour3D& body, Contour3D& out)
{
    // Emptied before profile is read, so the two must not be the same object.
    out.clear();
    CPlane plane;
    // Scratch per thread: two blade faces per cut come here.
    thread_local Contour3D section;
    // The buffer still holds the section of the previous call on this thread; without this a
    // profile that has no plane would be cut with it.
    section.clear();
    if (PlaneOfContour(profile, plane) == 1)
        SectionBodyByPlane(plane, body, section);
    // A failed intersection may have left points behind, so out is emptied again.
    if (section.empty() || CZavVector::IntersectPolygons3D(profile, section, out) <= 0)
        out.clear();
}

// Takes each contour through its normal, the side's reference edge, the move to the start point
// and the fit. The result is 1 even if nothing fitted, so callers look at what was added to out.
int CZavVector::FitSawCutContoursToBody(const Vec3& start, const Contour3D& body, int side,
                                        bool flagB, bool flagG, const std::vector<Contour3D>& list,
                                        std::vector<Contour3D>& out)
{
    out.reserve(out.size() + list.size());
    for (const Contour3D& c : list)
    {
        // The zero vector gives e a defined value when the side has no edge, since the result of
        // BodySideEdgeDirection is not read.
        Vec3 n, e(0, 0, 0);
        NormalOfContour(n, c);
        BodySideEdgeDirection(body, side, e);
        Contour3D c1, c2, common;
        MoveSawCutContourToStart(c, n, start, side, c1);
        FitSawCutContour(c1, n, e, start, body, side, flagB, c2);
        // With flagB set and flagG not, a fitted contour is kept only if it overlaps the contour
        // as given, c, not the moved c1.
        if (flagB && !flagG && CZavVector::IntersectPolygonsTolerant(c, c2, common, 0.0) <= 0)
            c2.clear();
        // Empty fits are skipped, so positions in out need not match positions in list.
        if (!c2.empty())
            out.push_back(std::move(c2));
    }
    return 1;
}

int CZavVector::MoveSawCutContourToStart(const Contour3D& c, const Vec3& normal, const Vec3& start,
                                         int side, Contour3D& out)
{
    out = c;
    CPlane axis;
    GetAxisPlaneOfSide(side, axis);
    const Vec3 m = axis.GetNormal();
    // The empty test has to come first, because the last test reads c[0]. For side 2, whose axis
    // is Z, normals (0, 0, 1) and (1, 0, 0) leave the contour in place, while (1, 0, 1) lets it
    // move.
    if (c.empty() || Parallel(normal, m) || IsPerpendicular(normal, m) || Near(c[0], start))
        return 1;
    Contour3D moved;
    // The move goes into a separate contour, so a failed one leaves the unmoved copy in out.
    if (BodyGeometry::MoveClosingEdgeToPlane(c, start, m, moved) == 1)
        out = moved;
    return 1;
}
