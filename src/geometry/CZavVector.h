// CZavVector: the geometry kernel's public operations, all static. Results
// are ints: 1 done (true), 0 nothing found (false), a distinct negative code
// per failure point, and the few positive classifications their operations
// name. Outputs go through out-parameters; the caller owns every contour.
#pragma once

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "geometry/KernelConstants.h"
#include "geometry/KernelTypes.h"

class CZavVector
{
public:
    virtual ~CZavVector();

    // ------------------------------------------------------------------
    // Conventions: tolerant compares, angle and integer helpers
    // ------------------------------------------------------------------
    // Inline: the kernel's hot loops compare through it.
    static int IsEqualEps(double a, double b, double eps)
    {
        const double diff = a - b;
        return std::sqrt(diff * diff) <= eps ? 1 : 0; // NaN compares false: 0
    }
    static int NormalizeAngle360(double angleDeg, double& out);
    static int TruncToInt(double v);
    static int SameIndexPair(int a, int b, int c, int d);


    // ------------------------------------------------------------------
    // Points, lines and planes
    // ------------------------------------------------------------------
    static int PlanesNotParallel(const CPlane& p1, const CPlane& p2);
    static int IntersectPlanes(const CPlane& p1, const CPlane& p2, Vec3Pair& line);
    static int IsLineInPlane(const Vec3Pair& line, const CPlane& plane);

    static int IntersectLines2D(const Vec2Pair& l0, const Vec2Pair& l1, int& kind,
                                double params[2]);
    static int IntersectLineSegment2D(const Vec2Pair& line, const Vec2Pair& seg, int& kind,
                                      double params[2]);
    static int IntersectSegmentSegment2D(const Vec2Pair& s0, const Vec2Pair& s1, int& kind,
                                         double params[2]);

    static double SqrDistPointLine2D(const Vec2& p, const Vec2Pair& line, double* t = nullptr);
    static double DistPointLine2D(const Vec2& p, const Vec2Pair& line, double* t = nullptr);
    static double SqrDistPointSegment2D(const Vec2& p, const Vec2Pair& seg, double* t = nullptr);
    static double DistPointSegment2D(const Vec2& p, const Vec2Pair& seg, double* t = nullptr);
    static double SqrDistPointLine3D(const Vec3& p, const Vec3Pair& line, double* t = nullptr);
    static double DistPointLine3D(const Vec3& p, const Vec3Pair& line, double* t = nullptr);
    static double SqrDistPointSegment3D(const Vec3& p, const Vec3Pair& seg, double* t = nullptr);
    static double DistPointSegment3D(const Vec3& p, const Vec3Pair& seg, double* t = nullptr);
    static double SqrDistLineLine3D(const Vec3Pair& l0, const Vec3Pair& l1, double* st = nullptr);
    static double DistLineLine3D(const Vec3Pair& l0, const Vec3Pair& l1, double* st = nullptr);
    static double DistLineLine3D(const Vec3Pair& l0, const Vec3Pair& l1, double& s, double& t);
    static double SqrDistLineSegment3D(const Vec3Pair& line, const Vec3Pair& seg,
                                       double* st = nullptr);
    static double DistLineSegment3D(const Vec3Pair& line, const Vec3Pair& seg,
                                    double* st = nullptr);
    static double SqrDistSegmentSegment3D(const Vec3Pair& s0, const Vec3Pair& s1,
                                          double* st = nullptr);
    static double DistSegmentSegment3D(const Vec3Pair& s0, const Vec3Pair& s1,
                                       double* st = nullptr);
    // Foot of the perpendicular on the infinite line; 0 for a zero direction.
    static int ProjectPointOnLine3D(const Vec3& p, const Vec3Pair& line, Vec3& out);

    static int TriangleOrientation2D(const Vec2& p, const Vec2& q, const Vec2& r);
    static int TriangleOrientation2D(const Vec3& p, const Vec3& q, const Vec3& r);
    static int TriangleOrientationCode(const Vec2 pts[3]);
    static int TriangleOrientationCode(const Vec2& p, const Vec2& q, const Vec2& r);
    static int PointDistance(const Vec3& p, const Vec3& q, double& dist);
    static int PointDistance2D(const Vec2& p, const Vec2& q, double& dist);
    static int PointsEqual(const Vec3& p, const Vec3& q);
    static int IsPointOnSegment3D(const Vec3& p, const Vec3& q, const Vec3& r);
    static int IsPointOnSegment2D(const Vec2& p, const Vec2& q, const Vec2& r);
    static int SameSegment3D(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d);
    static int MakeSegment3D(const Vec3& p, const Vec3& q, Vec3Pair& out);
    static int MakeSegment2D(const Vec2& p, const Vec2& q, Vec2Pair& out);
    static int Midpoint3D(const Vec3& p, const Vec3& q, Vec3& out);
    static int Midpoint2D(const Vec2& p, const Vec2& q, Vec2& out);
    static int ReverseLine2D(const Vec2Pair& line, Vec2Pair& out);
    static int SegmentLength2D(const Vec2Pair& seg, double& length);
    static int ExtendSegment2D(const Vec2Pair& seg, double x, Vec2Pair& out);
    static int PointAlongVector(const Vec3& p, const Vec3& v, double x, bool absolute, Vec3& out);
    static int MakeLine2D(const Vec2& p, const Vec2& q, Line2D& out);
    static int MakeLine2DFromSegment(const Vec2Pair& seg, Line2D& out);

    // Small vector algebra shared by the kernel.
    static Vec3 Cross(const Vec3& a, const Vec3& b);
    static double Cross2D(const Vec2& a, const Vec2& b);
    static double Dot2D(const Vec2& a, const Vec2& b);
    static double LengthSquared2D(const Vec2& a);
    static Vec3 UnitNormal(const Vec3& a, const Vec3& b);
    static double Normalize2D(Vec2& v);


    // ------------------------------------------------------------------
    // Vectors, matrices, rotations and angles
    // ------------------------------------------------------------------
    static int MakePoint(double x, double y, double z, Vec3& out);
    static int AxisVector(int index, Vec3& out);
    static int AxisVectorYZX(int index, Vec3& out);
    static int CrossProduct(const Vec3& a, const Vec3& b, Vec3& out);
    static int NormalFrom3Points(const Vec3& p, const Vec3& q, const Vec3& r, Vec3& out);
    static int VectorBetween(const Vec3& p, const Vec3& q, Vec3& out);
    static int ToPoint3D(const Vec2& p, double z, Vec3& out);
    static int ToPoint2D(const Vec3& p, Vec2& out);
    static int IsPerpendicular(const Vec3& a, const Vec3& b);
    static int ParseDouble(const std::string& text, double& value);

    static int AngleBetween(const Vec3& a, const Vec3& b, double& angle);
    static int AngleBetweenXY(const Vec3& a, const Vec3& b, double& angle);
    static int DirectionAngles(const Vec3& v, double& elevation, double& azimuth);

    static int RotationMatrixX(double angle, Mat3& out);
    static int RotationMatrixY(double angle, Mat3& out);
    static int RotationMatrixZ(double angle, Mat3& out);
    static int RotationMatrixX4(double angle, Mat4& out);
    static int RotationMatrixY4(double angle, Mat4& out);
    static int RotationMatrixZ4(double angle, Mat4& out);
    static int RotationMatrixAboutVector(const Vec3& axis, double angle, Mat3& out);
    static int RotationMatrixAboutVector4(const Vec3& axis, double angle, Mat4& out);
    static int Mat3ToMat4(const Mat3& m, Mat4& out);
    static int MirrorMatrix(int index, Mat3& out);
    static int MirrorMatrix4(int index, Mat4& out);
    static int TranslationMatrix(const Vec3& v, Mat4& out);
    static int TranslationMatrix2D(const Vec2& v, Mat4& out);

    static int RotatePointAboutVector(const Vec3& p, const Vec3& axis, double angle, Vec3& out);
    static int RotateAboutAxis(const Vec3& p, int axis, double angle, Vec3& out);
    static int RotatePoints(const Vec3& axis, double angle, int count, const Vec3* in, Vec3* out);
    static int RotateContour(const Vec3& axis, double angle, const Contour3D& in, Contour3D& out);
    static int TranslatePoint(const Vec3& p, const Vec3& v, Vec3& out);
    static int TranslatePoint2D(const Vec2& p, const Vec2& v, Vec2& out);
    static int TranslatePoints(const Vec3& v, int count, const Vec3* in, Vec3* out);
    static int TranslatePoints2D(const Vec2& v, int count, const Vec2* in, Vec2* out);
    static int TranslateContour(const Vec3& v, const Contour3D& in, Contour3D& out);
    static int TranslateContour2D(const Vec2& v, const Contour2D& in, Contour2D& out);
    static int MovePointsAlongVector(const Vec3& dir, double dist, int count, const Vec3* in,
                                     Vec3* out);


    // ------------------------------------------------------------------
    // Contour queries, ring indices and body dispatch
    // ------------------------------------------------------------------
    static int HasThreePoints(int count, const void* array);
    static int GetContourPoints(const Contour3D& c, Vec3* out);
    static int GetContourPoints2D(const Contour2D& c, Vec2* out);
    static int CopyPoints(int count, const Vec3* in, Vec3* out);
    static int ReversePoints(int count, const Vec3* in, Vec3* out);
    static int GetContourEdge(const Contour3D& c, int i, Vec3Pair& out);
    static int GetContourEdge2D(const Contour2D& c, int i, Vec2Pair& out);
    static int GetContourPoint(const Contour3D& c, int i, Vec3Pair& out);
    static int GetContourPoint2D(const Contour2D& c, int i, Vec2Pair& out);
    static int IsNonZeroVector(const Vec3& v);
    static int CountFlaggedLines(const std::vector<FlaggedLine>& list);

    static int NextRingIndex(int i, int n, int& j);
    static int PrevRingIndex(int i, int n, int& j);
    static int RingEdgeIndices(int i, int n, int& a, int& b);
    static int OffsetRingIndex(int k, int i, int count, int& j);

    static int PointInPointArray(const Vec3& p, int count, const Vec3* array, bool tolerant);
    static int PointInContour2D(const Vec2& p, const Contour2D& c, bool tolerant);
    static int PointInContour2DExact(const Vec2& p, const Contour2D& c);
    static int FindPointInContour(const Vec3& p, const Contour3D& c, int& index);
    static int FindPointInContour2D(const Vec2& p, const Contour2D& c, int& index);
    static int IsPointInContour(const Vec3& p, const Contour3D& c, bool boundaryInside);
    static int IsPointInAnyPolygon2D(const std::vector<Contour2D>& list, const Vec2& p,
                                     bool boundaryInside);
    static int IsContourInPlane(const CPlane& plane, const Contour3D& c);
    static int IsContourPlanar(const Contour3D& c);

    static int MaxXPoint2D(const Contour2D& c, Vec2& out);
    static int MinXPoint2D(const Contour2D& c, Vec2& out);
    static int MaxYPoint2D(const Contour2D& c, Vec2& out);
    static int MinYPoint2D(const Contour2D& c, Vec2& out);


    // ------------------------------------------------------------------
    // Contour utilities: copies, order, planes, plane coordinates, area,
    // orientation and convex hulls
    // ------------------------------------------------------------------
    static int SetContourPoints(int n, const Vec3* p, Contour3D& out);
    static int SetContourPoints2D(int n, const Vec2* p, Contour2D& out);
    static Vec3Pair GetPolygonEdge(int n, const Vec3* p, int i);
    static Vec3Pair GetPolygonEdge(const Contour3D& c, int i);
    static Vec2Pair GetPolygonEdge2D(int n, const Vec2* p, int i);
    static Vec2Pair GetPolygonEdge2D(const Contour2D& c, int i);

    static int ReverseContour(const Contour3D& in, Contour3D& out);
    static int ReverseContour2D(const Contour2D& in, Contour2D& out);
    static int RotateContourStart(const Contour3D& in, int start, Contour3D& out);
    static int RotateContourStart2D(const Contour2D& in, int start, Contour2D& out);
    static int UniquePoints(const Contour3D& in, Contour3D& out);

    static int PlaneFromPoints(int n, const Vec3* p, CPlane& out);
    static void PlaneNormalOfPoints(Vec3& out, int n, const Vec3* p);
    static int PlaneOfContour(const Contour3D& c, CPlane& out);
    static void NormalOfContour(Vec3& out, const Contour3D& c);
    static int SamePlane(int nA, const Vec3* a, int nB, const Vec3* b, int& opposite);

    static int PlanarPointsTo2D(int n, const Vec3* p, Vec2* q, double& elevation, double& azimuth,
                                double& height);
    static int PlanarPointsTo3D(int n, const Vec2* q, double elevation, double azimuth,
                                double height, Vec3* p);
    static int PlanarContourTo3D(const Contour2D& in, double elevation, double azimuth,
                                 double height, Contour3D& out);

    static int SignedArea2D(const Contour2D& c, double& area);
    static int ContourArea(const Contour3D& c, double& area);
    static bool HasArea(const Contour3D& c);

    static int FirstCornerIndex2D(const Contour2D& c, int& index);
    static int RemoveCollinearPoints2D(const Contour2D& in, Contour2D& out);
    static int OrientationAtLowestVertex(int n, const Vec2* p);
    static int OrientationAtLowestVertex(const Contour2D& c);
    static int OrientationOfContour2D(const Contour2D& c, bool onHull);

    static int ConvexHull2D(const Contour2D& in, Contour2D& out, bool keepOrientation);
    static int ConvexHullPoints2D(int n, const Vec2* p, int& hullCount, Vec2* q,
                                  bool keepOrientation);
    static void ConvexHull3D(const Contour3D& in, Contour3D& out);


    // ------------------------------------------------------------------
    // Point-in-polygon, clipping and line-contour intersection
    // ------------------------------------------------------------------
    // Crossing test toward +X, no tolerance: 1 inside, 0 outside.
    static int PointInPolygonParity2D(int n, const Vec2* p, const Vec2& x);
    static int IntervalOverlap1D(double a, double b, double c, double d, double& lo, double& hi);

    static int FindContourEdgeOfPoint(const Vec3& x, int n, const Vec3* p, int& index);
    static int FindContourEdgeOfPoint(const Vec3& x, const Contour3D& c, int& index);
    static int FindContourEdgeOfPoint2D(const Vec2& x, const Contour2D& c, int& index);
    // True with the edge index when x lies on an edge of a contour of 3 or more points.
    static bool IsPointOnContourEdge(const Vec3& x, const Contour3D& c, int& index);

    static bool IsPolygonEdge(const Vec3& p, const Vec3& q, int n, const Vec3* a);
    static bool IsSegmentOnPolygonEdge(const Vec3& p, const Vec3& q, int n, const Vec3* a);
    static bool OnCommonEdge(const Vec3& p, const Vec3& q, int n, const Vec3* a);
    static bool OnCommonEdge(const Vec3& p, const Vec3& q, const Contour3D& c);
    static int FindCommonEdge(const Vec3& p, const Vec3& q, int n, const Vec3* a, int& index);
    static int FindCommonEdge(const Vec3& p, const Vec3& q, const Contour3D& c, int& index);
    static bool IsPolygonEdge2D(const Vec2& p, const Vec2& q, const Contour2D& c);
    static bool OnCommonEdge2D(const Vec2& p, const Vec2& q, const Contour2D& c);
    static int FindCommonEdge2D(const Vec2& p, const Vec2& q, const Contour2D& c, int& index);
    static void EdgesContainingPoint(const Vec3& x, int n, const Vec3* a, std::vector<int>& out);
    static void EdgesContainingPoint(const Vec3& x, const Contour3D& c, std::vector<int>& out);
    static void EdgesContainingPoint2D(const Vec2& x, int n, const Vec2* a, std::vector<int>& out);
    static void EdgesContainingPoint2D(const Vec2& x, const Contour2D& c, std::vector<int>& out);

    static int IsPointInPolygon2D(const Vec2& x, const Contour2D& polygon, bool boundaryInside);
    static int IsPointInPolygon3D(const Vec3& x, int n, const Vec3* p, bool boundaryInside);
    static int IsPointInPlanarContour(const Contour3D& c, const Vec3& x, bool boundaryInside);

    static int LineContourHits(const Vec3Pair& line, int n, const Vec3* p,
                               std::vector<HitRecord>& out);
    static int LineContourHits(const Vec3Pair& line, const Contour3D& c,
                               std::vector<HitRecord>& out);
    static int LineContourHitPoints(const Vec3Pair& line, const Contour3D& c, Contour3D& out);
    static int IntersectLineContour(const Vec3Pair& line, const Contour3D& c, bool sort,
                                    Contour3D& out);
    static void HitRecordsToContour(const std::vector<HitRecord>& list, Contour3D& out);
    static bool HasHitAt(const Vec3& p, const std::vector<HitRecord>& list);

    static int LinePolygonHits2D(const Line2D& line, const Contour2D& polygon, Contour2D& out);
    static void SegmentCutPoints2D(const Vec2Pair& seg, const Contour2D& points, Contour2D& out);
    static void SegmentCutPoints(const Vec3Pair& seg, const Contour3D& points, Contour3D& out);
    static int ClipLineByPolygon2D(const Vec2& p, const Vec2& q, const Contour2D& polygon,
                                   std::vector<ClipSegment>& out);
    static int ClipLineByContour(const Vec3& p, const Vec3& q, const Contour3D& c,
                                 std::vector<ClipSegment>& out);
    static int ClassifySegmentOnContour(const Vec3& p, const Vec3& q, const Contour3D& c,
                                        std::vector<ClipSegment>& out);
    // Number of inside pieces of a classification.
    static int CountFlaggedHits(const std::vector<ClipSegment>& list);


    // ------------------------------------------------------------------
    // Point-list operations
    // ------------------------------------------------------------------
    static int BoundingBox2D(const Contour2D& c, double& minX, double& maxX, double& minY,
                             double& maxY);
    static int BoundingBox3D(const Contour3D& c, double& minX, double& maxX, double& minY,
                             double& maxY, double& minZ, double& maxZ);
    static int BoundingBox2D(const Contour2D& c, Vec2& min, Vec2& max);
    static int BoundingBox3D(const Contour3D& c, Vec3& min, Vec3& max);
    static int CountCloseNeighbours(const Contour3D& c);
    static int CountCloseNeighbours2D(const Contour2D& c);
    static void RemoveDuplicatePoints(Contour3D& c);
    static void RemoveDuplicatePoints2D(Contour2D& c);
    static int SimplifyPolyline2D(double tolerance, const Contour2D& in, Contour2D& out);
    static int SimplifyPolyline2D(const Contour2D& in, Contour2D& out, double tolerance);
    static void SimplifyRange2D(double tolerance, const Contour2D& points, int first, int last,
                                std::vector<int>& keep);

    static int MaxXPointOfContours(const std::vector<Contour3D>& list, Vec3& out);
    static int MinXPointOfContours(const std::vector<Contour3D>& list, Vec3& out);
    static int MaxYPointOfContours(const std::vector<Contour3D>& list, Vec3& out);
    static int MinYPointOfContours(const std::vector<Contour3D>& list, Vec3& out);

    static bool TakeSegmentStartingAt2D(std::vector<Vec2Pair>& segments, const Vec2& p, Vec2& end);

    // The two leading points of the long forms are not read.
    static int FlatterEdge(const Vec3& unused1, const Vec3& unused2, const Contour3D& c, int a,
                           int b);
    static int FlatterEdge(const Contour3D& c, int a, int b);
    static int FlatterEdge2D(const Vec2& unused1, const Vec2& unused2, const Contour2D& c, int a,
                             int b);
    static int FlatterEdge2D(const Contour2D& c, int a, int b);

    static bool ProfileSideAngle(const std::map<int, Contour3D>& sides, const Vec2& p,
                                 const Vec2& q, double& angle);
    static void JoinProfileSides(const std::map<int, Contour3D>& sides, Contour3D& out);


    // ------------------------------------------------------------------
    // Contour conversions, line-plane intersection, direction tests and
    // transforms
    // ------------------------------------------------------------------
    static int ContourTo2D(const Contour3D& in, Contour2D& out);
    static int ContourTo3D(const Contour2D& in, double z, Contour3D& out);
    static int ContourTo3D(const Contour2D& in, Contour3D& out);
    static int PlanarContourTo2D(const Contour3D& in, Contour2D& out, double& elevation,
                                 double& azimuth, double& height);
    static int ElementContourPoints(const ElementContour& in, Contour3D& out);
    static int ArcContourToPolyline(const ElementContour& in, Contour3D& out);

    static int IsClosedContour2D(const Contour2D& c);
    static int IsClosedPointArray2D(int n, const Vec2* p);
    static int IsClosedPlanarContour(const Contour3D& c);
    static int IsClosedElementContour(const ElementContour& c);
    static int IsElementContourLevel(const ElementContour& c);

    static int IntersectLinePlane(const Vec3& origin, const Vec3& direction, const Vec3& planePoint,
                                  const Vec3& planeNormal, Vec3& out);
    static int IntersectLineContourPlane(const Vec3Pair& line, const Contour3D& c, Vec3& out);

    static int IsPointOnLineSegment2D(const Vec2& p, const Vec2Pair& seg);
    static int SegmentIntersectionPoints2D(const Vec2Pair& a, const Vec2Pair& b, Vec2& p, Vec2& q);
    static int VectorsSameDirection(const Vec3& a, const Vec3& b);
    static int VectorsOppositeDirection(const Vec3& a, const Vec3& b);
    static int VectorsSameDirection2D(const Vec2& a, const Vec2& b);
    static int VectorsOppositeDirection2D(const Vec2& a, const Vec2& b);
    static int PointsCollinear3D(std::vector<Vec3> points);
    static int PointsCollinear2D(std::vector<Vec2> points);
    static int CornerBisector2D(const Vec2Pair& p, const Vec2Pair& q, Vec2& out);
    static double SlantLength(double a, double angleDeg);

    static int DirectionAngleXY(const Vec3& p, const Vec3& q, double& angle);
    static int DirectionAngleXY2D(const Vec2& p, const Vec2& q, double& angle);

    static Mat4 InvertMat4(const Mat4& m);
    static int RotatePointAboutLine(const Vec3Pair& line, const Vec3& p, double angle, Vec3& out);
    static int RotateContourAboutLine(const Vec3Pair& line, const Contour3D& in, double angle,
                                      Contour3D& out);
    static int RotationAboutLineMat4(const Vec3Pair& line, double angle, Mat4& out);
    static int TransformContourMat4(const Contour3D& in, const Mat4& m, Contour3D& out);

    static bool FileExists(const std::string& path);
    static std::string MakeModulePath(const std::string& name);


    // ------------------------------------------------------------------
    // Arc and circle approximation, contour offsets
    // ------------------------------------------------------------------


    // ------------------------------------------------------------------
    // Regions, hulls and convex polygons (Region2D, hull, convex polygon tests)
    // ------------------------------------------------------------------
    // Plane hull of a point array (CConvexHull2D): kind 0 one point, 1 a
    // segment, 2 a polygon; indices counter-clockwise. 1 done, -68 no hull.
    static int PointHull2D(int n, const Vec2* points, int& kind, std::vector<int>& indices);
    // Hull of points in one plane (CConvexHull3D): kind 3 when they are not
    // in one plane (then no indices); normal of the hull's turning sense.
    static int PointHull3D(int n, const Vec3* points, int& kind, std::vector<int>& indices,
                           Vec3& normal);


    // ------------------------------------------------------------------
    // Polygon relations, sweeps and contact
    // ------------------------------------------------------------------
    static int CollinearExtent(const Vec3Pair& line, const Contour3D& points, Vec3& start,
                               Vec3& end);
    static int CollinearExtent2D(Line2D line, Contour2D points, Vec2& start, Vec2& end);
    static int HitExtent(const Vec3Pair& line, const std::vector<HitRecord>& hits, Vec3& start,
                         Vec3& end);
    // 7 one common point r, 8 common segment r -> s, 0 a point off the line,
    // -26 a zero-length segment, -27 no common point.
    static int SegmentsOnLine(const Vec3Pair& line, const Vec3& a0, const Vec3& a1, const Vec3& b0,
                              const Vec3& b1, Vec3& r, Vec3& s);
    static void SegmentPolygonCrossings(const Vec3& a, const Vec3& b, int n, const Vec3* p,
                                        std::vector<HitRecord>& out);
    static void IntersectLinePolygon3D(const Vec3Pair& line, int n, const Vec3* p, Contour3D& out);
    static void IntersectLinePolygon(const Vec3Pair& line, int n, const Vec3* p, Contour3D& out);
    static int IntersectPolygonBoundaries2D(int nA, const Vec2* a, int nB, const Vec2* b, Vec2& p,
                                            Vec2& q);
    // The exact polygon of the coplanar intersection is the convex polygon
    // with edge lines (CConvexPolygon2D).
    static int MakeExactPolygon2D(int n, const Vec2* p, class CConvexPolygon2D& out);
    static bool MakeExactPolygon2D(const Contour2D& c, class CConvexPolygon2D& out);
    static int MakePolygon2D(int n, const Vec2* p, class CConvexPolygon2D& out);
    static int MakePolygon2D(const Contour2D& c, class CConvexPolygon2D& out);
    static int IntersectCrossingPolygons(int nA, const Vec3* a, int nB, const Vec3* b, Vec3& p,
                                         Vec3& q);
    static int ClassifyPolygonSides(int nA, const Vec3* a, int nB, const Vec3* b, bool bothWays);
    static int SweepHits(const Vec3& direction, int nA, const Vec3* a, int nB, const Vec3* b,
                         bool edgeCrossings, std::vector<HitRecord>& out);
    static int TouchDirection(const Vec3& direction, double x, int nA, const Vec3* a, int nB,
                              const Vec3* b);


    // ------------------------------------------------------------------
    // Polygon intersection and orientation
    // ------------------------------------------------------------------
    // 0 nothing, 4 one point, 5 a segment, 6 the polygon lies in the plane.
    static int IntersectPlanePolygon(const CPlane& plane, int n, const Vec3* p, Contour3D& out);
    // 0, 4, 5 (crossing planes), 7, 8, 9 (coplanar), -20, -33.
    static int IntersectPolygons3D(int nA, const Vec3* a, int nB, const Vec3* b, Contour3D& out);
    static int IntersectPolygons3D(const Contour3D& a, const Contour3D& b, Contour3D& out);
    static int IntersectLines3D(const Vec3Pair& a, const Vec3Pair& b, Vec3& out);
    static int LinesCollinear(const Vec3Pair& a, const Vec3Pair& b);
    static int ClosestPointOnSegment3D(const Vec3& p, const Vec3Pair& seg, Vec3& out);
    static int PointsEqual2D(const Vec2& p, const Vec2& q);
    static int ContourOrientation(const Contour2D& c); // 3 ccw, 2 cw, 0 degenerate
    static int MakeCounterClockwise2D(const Contour2D& in, Contour2D& out);
    static int MakeCounterClockwise(const Contour3D& in, Contour3D& out);
    // 10 same normals, 11 opposite, 0 otherwise.
    static int CompareContourNormals(const Contour3D& a, const Contour3D& b, bool clean);
    static int MoveEdgeToPlane(const Contour3D& c, int i, const Vec3& planePoint,
                               const CPlane& plane, Contour3D& out);
    // MoveEdgeToPlane at the contour's last index (the edge back to point 0).
    static int MoveClosingEdgeToPlane(const Contour3D& c, int last, const Vec3& planePoint,
                                      const CPlane& plane, Contour3D& out);
    // IntersectPolygons3D, tried again on both contours offset by t when it
    // finds nothing and t is not negative.
    static int IntersectPolygonsTolerant(const Contour3D& a, const Contour3D& b, Contour3D& out,
                                         double t);
    // The part of a planar polygon inside a body: 1 done (out may be empty), 0, -32.
    static int IntersectWithContour(const Contour3D& a, const Contour3D& body, Contour3D& out);
    static int ClipSegmentByBody(const Vec3& p, const Vec3& q, const Contour3D& body,
                                 Contour3D& out);


    // ------------------------------------------------------------------
    // Boolean combination of contours
    // ------------------------------------------------------------------
    // Types: 0 A - B, 1 B - A, 2 union, 3 intersection, 4 symmetric difference.
    static int CombineContours(int type, const Contour3D& a, const Contour3D& b,
                               std::vector<Contour3D>& out);
    static int UniteContours(const Contour3D& a, const Contour3D& b, std::vector<Contour3D>& out);
    static int IntersectContours(const Contour3D& a, const Contour3D& b,
                                 std::vector<Contour3D>& out);
    static int XorContours(const Contour3D& a, const Contour3D& b, std::vector<Contour3D>& out);
    static int CombineContoursXY(int type, const Contour3D& a, const Contour3D& b,
                                 std::vector<Contour3D>& out);
    static int UniteContoursXY(const Contour3D& a, const Contour3D& b, std::vector<Contour3D>& out);
    static int IntersectContoursXY(const Contour3D& a, const Contour3D& b,
                                   std::vector<Contour3D>& out);
    static int XorContoursXY(const Contour3D& a, const Contour3D& b, std::vector<Contour3D>& out);
    static int CombinePlanarContours(int type, const Contour3D& a, const Contour3D& b,
                                     std::vector<Contour3D>& out);
    static int CombinePlanarContoursXY(int type, const Contour3D& a, const Contour3D& b,
                                       std::vector<Contour3D>& out);
    static int IntersectPlanarContours(const Contour3D& a, const Contour3D& b,
                                       std::vector<Contour3D>& out);
    static int IntersectPlanarContoursXY(const Contour3D& a, const Contour3D& b,
                                         std::vector<Contour3D>& out);
    static int IsHorizontalPolygon(const Contour3D& a);
    // The region step on open 2D rings (closing points already dropped): the
    // boundary edges of the combined region as segments, in edge order, the
    // ones shorter than the kernel epsilon left out. 1 done.
    static int CombineRegions2D(int type, const Contour2D& a, const Contour2D& b,
                                std::vector<Vec2Pair>& segments);
    // Joins head-to-tail segments into closed contours.
    static int ChainSegments2D(const std::vector<Vec2Pair>& segments, std::vector<Contour2D>& out);


    // ------------------------------------------------------------------
    // Slope profiles, sweep distance and segment ends
    // ------------------------------------------------------------------
    // Angles of the slope profile in degrees. 1 done; -38, -43, -44 and the
    // placement failures 214 to 217 (positive: callers test for 1).
    static int MakeSlopeProfile(const Vec2& p, double a, const Vec2& q, double b, double c,
                                double d, Contour3D& out);
    static int MakeSlopeProfile3D(const Vec3& p, double a, const Vec3& q, double b, double c,
                                  Contour3D& out);
    static int SweepDistance(const Vec3& direction, int nA, const Vec3* a, int nB, const Vec3* b,
                             double& distance, int& contact);
    static int HitParameterRange(std::vector<HitRecord> hits, double& lo, double& hi);
    // Per segment end (start, then end): the edge direction angle and a code
    // 1 on an edge, 2/3 at a vertex, 4 along an edge, 5 inside.
    static int SegmentEndsOnPolygon2D(const Contour2D& polygon, const Vec2Pair& seg,
                                      std::vector<double>& angles, std::vector<int>& codes);
    static int SegmentEndsOnPolygon3D(const Contour3D& polygon, const Vec3Pair& seg,
                                      std::vector<double>& angles, std::vector<int>& codes);
    static int FindEdgeAtVertex2D(const Vec2Pair& seg, int end, const Contour2D& polygon, int i,
                                  int j, int& cls);
    static int FindEdgeAtVertex(const Vec3Pair& seg, int end, const Contour3D& polygon, int i,
                                int j, int& cls);
    static int ClassifyVertexCrossing2D(const Vec2Pair& seg, int end, const Contour2D& polygon,
                                        int i, int j);
    static int ClassifyVertexCrossing(const Vec3Pair& seg, int end, const Contour3D& polygon, int i,
                                      int j);
    static int ChooseEdgeAtVertex2D(const Vec2Pair& seg, int end, const Contour2D& polygon, int i,
                                    int j);
    static int ChooseEdgeAtVertex(const Vec3Pair& seg, int end, const Contour3D& polygon, int i,
                                  int j);


    // ------------------------------------------------------------------
    // Beam bodies and saw-cut geometry
    // ------------------------------------------------------------------
    // Face number -> the points where a plane or a line meets that face,
    // walked in ascending face number (which decides every tie).
    using FacePointMap = std::map<int, Contour3D>;

    // Topology of the prism bodies: 6 (triangle), 8 (box), 10 (pentagon) and
    // 12 (hexagon) corners, read from the one table of BodyTopology. Face
    // numbers start at 1; corners and face sides at 0.
    //
    // The face's corners in face order into out (4, 3, 5 or 6 points);
    // nothing is written for a face out of range or a null array.
    static void GetFacePointsBody6(int face, const Vec3* corners, Vec3* out);
    static void GetFacePointsBody8(int face, const Vec3* corners, Vec3* out);
    static void GetFacePointsBody10(int face, const Vec3* corners, Vec3* out);
    static void GetFacePointsBody12(int face, const Vec3* corners, Vec3* out);
    // The same for a body given as a contour of exactly 6, 8, 10 or 12 points.
    static void GetFacePointsOfContour6(int face, const Contour3D& body, Vec3* out);
    static void GetFacePointsOfContour8(int face, const Contour3D& body, Vec3* out);
    static void GetFacePointsOfContour10(int face, const Contour3D& body, Vec3* out);
    static void GetFacePointsOfContour12(int face, const Contour3D& body, Vec3* out);
    // Body corner of face corner j; -1 for a face or j out of range.
    static int GetFaceCornerBody6(int face, int j);
    static int GetFaceCornerBody8(int face, int j);
    static int GetFaceCornerBody10(int face, int j);
    static int GetFaceCornerBody12(int face, int j);
    // Edge number of side j of a face (face corner j to j + 1); -1 otherwise.
    static int GetFaceEdgeBody6(int face, int j);
    static int GetFaceEdgeBody8(int face, int j);
    static int GetFaceEdgeBody10(int face, int j);
    static int GetFaceEdgeBody12(int face, int j);
    // The three faces at a corner, ascending; false for a corner out of range.
    static bool GetCornerFacesBody6(int corner, int faces[3]);
    static bool GetCornerFacesBody8(int corner, int faces[3]);
    static bool GetCornerFacesBody10(int corner, int faces[3]);
    static bool GetCornerFacesBody12(int corner, int faces[3]);
    // Edge number between two corners in either order; -1 for none.
    static int GetEdgeOfCornersBody6(int a, int b);
    static int GetEdgeOfCornersBody8(int a, int b);
    static int GetEdgeOfCornersBody10(int a, int b);
    static int GetEdgeOfCornersBody12(int a, int b);
    // The two faces meeting at an edge in table order; false for no edge.
    static bool GetEdgeFacesBody6(int edge, int faces[2]);
    static bool GetEdgeFacesBody8(int edge, int faces[2]);
    static bool GetEdgeFacesBody10(int edge, int faces[2]);
    static bool GetEdgeFacesBody12(int edge, int faces[2]);
    // The edge's two corners (edge order, or axis order with the flag for the
    // box and the hexagonal prism); empty for no edge.
    static void GetEdgeCornersBody6(int edge, std::vector<int>& out);
    static void GetEdgeCornersBody8(int edge, std::vector<int>& out, bool axisOrder);
    static void GetEdgeCornersBody10(int edge, std::vector<int>& out);
    static void GetEdgeCornersBody12(int edge, std::vector<int>& out, bool axisOrder);
    // The face's corners of a body of at least 8 (12) points; empty for a
    // face out of range.
    static void GetFaceContour8(int face, const Contour3D& body, Contour3D& out);
    static void GetFaceContour12(int face, const Contour3D& body, Contour3D& out);
    // The body corner that a point is among a face's corner list (an exact
    // match first, else the first within 0.001): the list position mapped by
    // the face's table, or the position itself for a face out of range.
    // corner is -1 first; false for no match.
    static bool FindFaceCornerOfPoint6(int face, const Contour3D& faceCorners, const Vec3& p,
                                       int& corner);
    static bool FindFaceCornerOfPoint8(int face, const Contour3D& faceCorners, const Vec3& p,
                                       int& corner);
    static bool FindFaceCornerOfPoint10(int face, const Contour3D& faceCorners, const Vec3& p,
                                        int& corner);
    static bool FindFaceCornerOfPoint12(int face, const Contour3D& faceCorners, const Vec3& p,
                                        int& corner);

    // Point location, faces and lines on a body.
    static int FindBodyEdgeOfPoint6(const Vec3& p, const Contour3D& body, bool& isCorner);
    static int FindBodyEdgeOfPoint8(const Vec3& p, const Contour3D& body, bool& isCorner);
    static int FindBodyEdgeOfPoint10(const Vec3& p, const Contour3D& body, bool& isCorner);
    static int FindBodyEdgeOfPoint12(const Vec3& p, const Contour3D& body, bool& isCorner);
    static int GetBodyFaceContour6(int face, const Contour3D& body, Contour3D& out);
    static int GetBodyFaceContour8(int face, const Contour3D& body, Contour3D& out);
    static int GetBodyFaceContour10(int face, const Contour3D& body, Contour3D& out);
    static int GetBodyFaceContour12(int face, const Contour3D& body, Contour3D& out);
    static int CompareContourToBodyFace8(const Contour3D& body, int face, const Contour3D& c);
    static int CompareContourToBodyFace12(const Contour3D& body, int face, const Contour3D& c);
    static int IntersectLineBody6(const Vec3Pair& line, const Contour3D& body, Contour3D& out);
    static int IntersectLineBody8(const Vec3Pair& line, const Contour3D& body, Contour3D& out);
    static int IntersectLineBody10(const Vec3Pair& line, const Contour3D& body, Contour3D& out);
    static int IntersectLineBody12(const Vec3Pair& line, const Contour3D& body, Contour3D& out);
    static int MergeLinePoints(const FacePointMap& map, Contour3D& out);
    static int OrderPointsAlongLine(const Vec3Pair& line, const Contour3D& points, Contour3D& out);
    static int IsPointInBody6(const Vec3& p, const Contour3D& body);
    static int IsPointInBody8(const Vec3& p, const Contour3D& body);
    static int IsPointInBody10(const Vec3& p, const Contour3D& body);
    static int IsPointInBody12(const Vec3& p, const Contour3D& body);

    // Sections of a body by a plane. The output is written on every call:
    // a plane that misses the body leaves it empty.
    static int SectionBody6ByPlane(const CPlane& plane, const Vec3* corners, Contour3D& out);
    static int SectionBody8ByPlane(const CPlane& plane, const Vec3* corners, Contour3D& out);
    static int SectionBody10ByPlane(const CPlane& plane, const Vec3* corners, Contour3D& out);
    static int SectionBody12ByPlane(const CPlane& plane, const Vec3* corners, Contour3D& out);
    static int SectionFaceBody6(const CPlane& plane, const Vec3* corners, const FacePointMap& map,
                                Contour3D& out);
    static int SectionFaceBody8(const CPlane& plane, const Vec3* corners, const FacePointMap& map,
                                Contour3D& out);
    static int SectionFaceBody10(const CPlane& plane, const Vec3* corners, const FacePointMap& map,
                                 Contour3D& out);
    static int SectionFaceBody12(const CPlane& plane, const Vec3* corners, const FacePointMap& map,
                                 Contour3D& out);
    // The touch cases of a section: the plane meets the body in one corner
    // (out: that point) or along one edge (out: its corners in edge order).
    static bool FindCornerTouchBody6(const Vec3* corners, const FacePointMap& map, Vec3& out);
    static bool FindCornerTouchBody8(const Vec3* corners, const FacePointMap& map, Vec3& out);
    static bool FindCornerTouchBody10(const Vec3* corners, const FacePointMap& map, Vec3& out);
    static bool FindCornerTouchBody12(const Vec3* corners, const FacePointMap& map, Vec3& out);
    static bool FindEdgeTouchBody6(const Vec3* corners, const FacePointMap& map, Vec3& first,
                                   Vec3& second);
    static bool FindEdgeTouchBody8(const Vec3* corners, const FacePointMap& map, Vec3& first,
                                   Vec3& second);
    static bool FindEdgeTouchBody10(const Vec3* corners, const FacePointMap& map, Vec3& first,
                                    Vec3& second);
    static bool FindEdgeTouchBody12(const Vec3* corners, const FacePointMap& map, Vec3& first,
                                    Vec3& second);
    // The faces, ascending, whose map entry is two points on one side of the face.
    static void FindEdgeSegmentFacesBody6(const Vec3* corners, const FacePointMap& map,
                                          std::vector<int>& out);
    static void FindEdgeSegmentFacesBody8(const Vec3* corners, const FacePointMap& map,
                                          std::vector<int>& out);
    static void FindEdgeSegmentFacesBody10(const Vec3* corners, const FacePointMap& map,
                                           std::vector<int>& out);
    static void FindEdgeSegmentFacesBody12(const Vec3* corners, const FacePointMap& map,
                                           std::vector<int>& out);
    static void CollectSectionSegments(int faceCount, const FacePointMap& in, FacePointMap& out);
    static int ChainSectionSegments(int faceCount, const CPlane& plane, const FacePointMap& map,
                                    Contour3D& out);
    static bool FindSegmentInContourMap(const Vec3& p, const Vec3& q, const FacePointMap& map);
    static bool FindPointInContourMap(const Vec3& p, const FacePointMap& map);
    static bool IsSegmentInFaceMap(const FacePointMap& map, const Vec3& p, const Vec3& q)
    {
        return FindSegmentInContourMap(p, q, map);
    }
    static bool IsPointInFaceMap(const FacePointMap& map, const Vec3& p)
    {
        return FindPointInContourMap(p, map);
    }

    // Plan classifiers of the beam outlines.
    static int ClassifyQuadrilateral2D(double x0, double y0, double x1, double y1, double x2,
                                       double y2, double x3, double y3);
    static int ClassifyHexagon2D(const double xy[12], std::vector<int>& remaining);
    static int CountShortEdges2D(const Contour2D& c);
    static void RemoveShortEdges2D(Contour2D& c);

    // Body dispatch by corner count.
    static int FindBodyEdgeOfPoint(const Vec3& p, const Contour3D& body, bool& isCorner);
    static int GetBodyFaceContour(int face, const Contour3D& body, Contour3D& out);
    static int SectionBodyByPlane(const CPlane& plane, const Contour3D& body, Contour3D& out);
    static int CompareContourToBodyFace(const Contour3D& body, int face, const Contour3D& c);
    static int BodyPlaneByMode(int side, const CPlane& plane, int mode, const Contour3D& body,
                               Contour3D& out);
    static int BodySawCutStep(const Contour3D& body, Contour3D& out, double& angle, Vec3& shift);
    static double BodyMaxEdgeLength(const Contour3D& body);
    static int BodySideEdgeDirection(const Contour3D& body, int side, Vec3& out);
    static int ClipProfilesByBody(const Vec3& anchor, const Contour3D& body, int side,
                                  bool surfaceStart, bool runOutPositive,
                                  const std::vector<Contour3D>& profiles,
                                  std::vector<Contour3D>& out);
    static int SplitProfileFaces(const std::vector<Contour3D>& profiles, const Contour3D& body,
                                 int side, FacePointMap& cutFaces, FacePointMap& bodyFaces,
                                 FacePointMap& placed);
    static int IntersectLineBody(const Vec3Pair& line, const Contour3D& body, Contour3D& out);
    static int FitSawCutContours(const Vec3& anchor, const Contour3D& body, int side,
                                 bool surfaceStart, bool runOutPositive,
                                 const std::vector<Contour3D>& profiles,
                                 std::vector<Contour3D>& out)
    {
        return ClipProfilesByBody(anchor, body, side, surfaceStart, runOutPositive, profiles, out);
    }
    static int SawCutSections(const std::vector<Contour3D>& profiles, const Contour3D& body,
                              int side, FacePointMap& cutFaces, FacePointMap& bodyFaces,
                              FacePointMap& placed)
    {
        return SplitProfileFaces(profiles, body, side, cutFaces, bodyFaces, placed);
    }
    // The same operations under the names of the body code.
    static int NormaliseBody(const Contour3D& body, Contour3D& out, double& angle, Vec3& shift)
    {
        return BodySawCutStep(body, out, angle, shift);
    }
    static double GetBodyDiagonal(const Contour3D& body) { return BodyMaxEdgeLength(body); }
    static int SectionBoxByPlaneKind(int side, const CPlane& plane, int kind, const Contour3D& body,
                                     Contour3D& out)
    {
        return BodyPlaneByMode(side, plane, kind, body, out);
    }
    static int GetSideEdgeVector(const Contour3D& body, int side, Vec3& out)
    {
        return BodySideEdgeDirection(body, side, out);
    }

    // Saw-cut support on box and hexagonal prism bodies.
    static int GetSideEdgeVectorBody8(const Contour3D& body, int side, Vec3& out);
    static int GetSideEdgeVectorBody12(const Contour3D& body, int side, Vec3& out);
    static int BodySideEdgeDirection8(const Contour3D& body, int side, Vec3& out)
    {
        return GetSideEdgeVectorBody8(body, side, out);
    }
    static int BodySideEdgeDirection12(const Contour3D& body, int side, Vec3& out)
    {
        return GetSideEdgeVectorBody12(body, side, out);
    }
    // The box and hexagonal prism share one profile clipping and face split.
    static int ClipProfilesByBody8(const Vec3& a, const Contour3D& b, int s, bool f, bool g,
                                   const std::vector<Contour3D>& p, std::vector<Contour3D>& o)
    {
        return FitSawCutContoursToBody(a, b, s, f, g, p, o);
    }
    static int ClipProfilesByBody12(const Vec3& a, const Contour3D& b, int s, bool f, bool g,
                                    const std::vector<Contour3D>& p, std::vector<Contour3D>& o)
    {
        return FitSawCutContoursToBody(a, b, s, f, g, p, o);
    }
    static int SplitProfileFaces8(const std::vector<Contour3D>& p, const Contour3D& b, int s,
                                  FacePointMap& m1, FacePointMap& m2, FacePointMap& m3)
    {
        return SawCutSectionsOfBody(p, b, s, m1, m2, m3);
    }
    static int SplitProfileFaces12(const std::vector<Contour3D>& p, const Contour3D& b, int s,
                                   FacePointMap& m1, FacePointMap& m2, FacePointMap& m3)
    {
        return SawCutSectionsOfBody(p, b, s, m1, m2, m3);
    }
    static int GetSideReferenceEdge(int side, int& edge);
    // Appends the edge's two corner points in axis order; false (nothing
    // appended) for a body of another corner count or no such edge.
    static bool GetEdgePointsBody8(const Contour3D& body, int edge, Contour3D& out);
    static bool GetEdgePointsBody12(const Contour3D& body, int edge, Contour3D& out);
    // Kind 0 SectionBoxAcross, 1 SectionBoxNormalY, 2 SectionBoxNormalZ;
    // -66 (output empty) for another kind.
    static int SectionBoxByPlaneKind8(int side, const CPlane& plane, int kind,
                                      const Contour3D& body, Contour3D& out);
    static int SectionBoxByPlaneKind12(int side, const CPlane& plane, int kind,
                                       const Contour3D& body, Contour3D& out);
    static int GetMinXPoint(const Contour3D& c, Vec3& out);
    static int GetMaxXPoint(const Contour3D& c, Vec3& out);
    static double GetBodyDiagonal8(const Contour3D& body);
    static double GetBodyDiagonal12(const Contour3D& body);
    static int NormaliseBody8(const Contour3D& body, Contour3D& out, double& angle, Vec3& shift);
    static int NormaliseBody12(const Contour3D& body, Contour3D& out, double& angle, Vec3& shift);
    static int GetEdgeAngleXYBody8(const Contour3D& body, int edge, double& angle);
    static int GetEdgeAngleXYBody12(const Contour3D& body, int edge, double& angle);
    static int GetSawCutFaces(int side, double angleDeg, int& f1, int& f2);
    static int SectionBoxAcross(int side, const CPlane& plane, const Contour3D& body,
                                Contour3D& out);
    static int SectionBoxNormalY(int side, const CPlane& plane, const Contour3D& body,
                                 Contour3D& out);
    static int SectionBoxNormalZ(int side, const CPlane& plane, const Contour3D& body,
                                 Contour3D& out);
    static int SawCutSectionsOfBody(const std::vector<Contour3D>& list, const Contour3D& body,
                                    int side, FacePointMap& m1, FacePointMap& m2, FacePointMap& m3);
    static int FitSawCutContoursToBody(const Vec3& start, const Contour3D& body, int side,
                                       bool flagB, bool flagG, const std::vector<Contour3D>& list,
                                       std::vector<Contour3D>& out);
    static int MoveSawCutContourToStart(const Contour3D& c, const Vec3& normal, const Vec3& start,
                                        int side, Contour3D& out);
    static int FitSawCutContour(const Contour3D& q, const Vec3& normal, const Vec3& edge,
                                const Vec3& start, const Contour3D& body, int side, bool flagB,
                                Contour3D& out);
    static int BuildSawCutPolygon(const Contour3D& q, const Contour3D& body, const Vec3& a,
                                  const Vec3& b, const Vec3& c, const Vec3& d, Contour3D& out);
    static int GetAxisPlaneOfSide(int side, CPlane& out);
    static int FindRightAngleCorner(const Contour3D& q, Vec3& direction);
    static int ClipSegmentToBody(const Vec3& p, const Vec3& q, const Contour3D& body,
                                 Contour3D& out)
    {
        return ClipSegmentByBody(p, q, body, out);
    }

    // Saw-cut planes and beam sides (angles in degrees).
    static int CutPlane(double x, double y, double z, double d, double e, int side, double f,
                        CPlane& out);
    static int BeamSidePlane(int side, CPlane& out);
    static Vec3 SawDirectionXZ(double a, bool scale, double length);
    static Vec3 SawDirectionXY(double a, bool scale, double length);
    static Vec3 SawSidePoint(const Vec3& base, int kind, double a, int side, double f, bool scale,
                             double length);
    static Vec3 SawEndPoint(const Vec3& base, int kind, double a, int side, double f, bool scale,
                            double length);

    // Arc and circle approximation and contour offsets (the least the beam,
    // machining and glue code ask of them). The point counts are per full
    // turn; the program sets them once at start-up from its settings.
    static void SetApproximationCounts(int arcPointsPerTurn, int circlePoints);
    static int GetArcPointsPerTurn();
    static int GetCirclePoints();
    // Arc from one point to another of radius |radius| in XY (z of the first
    // point): type 0 small clockwise, 1 small counter-clockwise, 2 large
    // clockwise, 3 large counter-clockwise. Both ends are included.
    static int ApproximateArc(const Vec3& from, const Vec3& to, double radius, int arcType,
                              Contour3D& out);
    // Regular polygon on the circle; a negative radius gives clockwise order.
    static int ApproximateCircle(const Vec2& centre, double radius, Contour2D& out);
    // Appends the contour offset by distance (positive grows it); hull takes
    // the convex hull first, shortRuns drops edges below the kernel epsilon.
    static int OffsetContour2D(double distance, std::uint8_t hull, std::uint8_t shortRuns,
                               const Contour2D& in, std::vector<Contour2D>& out);
    static int OffsetContour(double distance, std::uint8_t hull, std::uint8_t shortRuns,
                             const Contour3D& in, std::vector<Contour3D>& out);

    // Saw-cut geometry: the faces a circular saw blade leaves in a body.
    struct SawCutResult
    {
        double bodyAngle = 0.0;  // radians the body alignment turned the body
        Vec3 bodyPoint{0, 0, 0}; // translation of the body alignment
        Contour3D cutFace[3];    // left, middle, right
        Contour3D bodyFace[3];
        Contour3D profile[3];
        Contour3D facePair[3];
    };
    // With bOuterFacesOnly only profile[] and the outer cut faces (0 and 2)
    // are filled, as the full computation gives them; the rest stays empty.
    static int SawCutGeometry(const Vec3& p, double alpha, double depth, double gamma, double width,
                              double beta, int side, double delta, int align, const Contour3D& body,
                              SawCutResult& out, bool bOuterFacesOnly = false);
    // Where one placed blade profile meets the body: the part of the
    // profile inside the body's section by the profile's plane (empty when
    // they do not meet).
    static void SawCutFaceOfBody(const Contour3D& profile, const Contour3D& body, Contour3D& out);
    static int MakeSawProfiles(double length, double width, double depth, double gamma,
                               double delta, double beta, std::vector<Contour3D>& out);
    static int PlaceSawProfiles(const Vec3& p, double length, double width, double depth,
                                double alpha, double gamma, double delta, double beta, int align,
                                int side, std::vector<Contour3D>& out);
    static int TrimProfileAtPlane(const Contour3D& profile, const CPlane& plane,
                                  const Vec3& planePoint, Contour3D& out);
    static int SawBladePlane(double a, double b, const Vec3& point, CPlane& out);
    static int FlipProfile(const Contour3D& profile, double a1, double a2, Contour3D& out);
    static int IntersectFacePairs(const Contour3D profiles[3], const Contour3D bodyFaces[3],
                                  Contour3D out[3]);
    static int RightAngleOfTriangle(const Vec3& p0, const Vec3& p1, const Vec3& p2, Vec3& out);
    static int RightTriangleEdges(const Vec3& p0, const Vec3& p1, const Vec3& p2, int out[4]);


    // ------------------------------------------------------------------
    // Body dispatch by corner count (needs the beam bodies)
    // ------------------------------------------------------------------
};
