// CZavVector: the geometry kernel's public operations, all static. Results
// are ints: 1 done (true), 0 nothing found (false), a distinct negative code
// per failure point, and the few positive classifications their operations
// name. Outputs go through out-parameters; the caller owns every contour.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "geometry/KernelConstants.h"
#include "geometry/KernelTypes.h"

class CZavVector {
public:
  virtual ~CZavVector();

  // ------------------------------------------------------------------
  // Conventions: tolerant compares, angle and integer helpers
  // ------------------------------------------------------------------
  static int IsEqualEps(double a, double b, double eps);
  static int NormalizeAngle360(double angleDeg, double& out);
  static int TruncToInt(double v);
  static int SameIndexPair(int a, int b, int c, int d);


  // ------------------------------------------------------------------
  // Points, lines and planes
  // ------------------------------------------------------------------
  static int PlanesNotParallel(const CPlane& p1, const CPlane& p2);
  static int IntersectPlanes(const CPlane& p1, const CPlane& p2, Vec3Pair& line);
  static int IsLineInPlane(const Vec3Pair& line, const CPlane& plane);

  static int IntersectLines2D(const Vec2Pair& l0, const Vec2Pair& l1, int& kind, double params[2]);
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
  static double SqrDistLineSegment3D(const Vec3Pair& line, const Vec3Pair& seg,
                                     double* st = nullptr);
  static double DistLineSegment3D(const Vec3Pair& line, const Vec3Pair& seg, double* st = nullptr);
  static double SqrDistSegmentSegment3D(const Vec3Pair& s0, const Vec3Pair& s1,
                                        double* st = nullptr);
  static double DistSegmentSegment3D(const Vec3Pair& s0, const Vec3Pair& s1,
                                     double* st = nullptr);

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

  static bool IsPolygonEdge(const Vec3& p, const Vec3& q, int n, const Vec3* a);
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


  // ------------------------------------------------------------------
  // Point-list operations
  // ------------------------------------------------------------------
  static int BoundingBox2D(const Contour2D& c, double& minX, double& maxX, double& minY,
                           double& maxY);
  static int BoundingBox3D(const Contour3D& c, double& minX, double& maxX, double& minY,
                           double& maxY, double& minZ, double& maxZ);
  static int CountCloseNeighbours(const Contour3D& c);
  static int CountCloseNeighbours2D(const Contour2D& c);
  static void RemoveDuplicatePoints(Contour3D& c);
  static void RemoveDuplicatePoints2D(Contour2D& c);
  static int SimplifyPolyline2D(double tolerance, const Contour2D& in, Contour2D& out);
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


  // ------------------------------------------------------------------
  // Polygon relations, sweeps and contact
  // ------------------------------------------------------------------


  // ------------------------------------------------------------------
  // Polygon intersection and orientation
  // ------------------------------------------------------------------


  // ------------------------------------------------------------------
  // Boolean combination of contours
  // ------------------------------------------------------------------


  // ------------------------------------------------------------------
  // Slope profiles, sweep distance and segment ends
  // ------------------------------------------------------------------


  // ------------------------------------------------------------------
  // Beam bodies and saw-cut geometry
  // ------------------------------------------------------------------


  // ------------------------------------------------------------------
  // Body dispatch by corner count (needs the beam bodies)
  // ------------------------------------------------------------------

};
