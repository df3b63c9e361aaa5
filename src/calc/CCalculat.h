// CCalculat: the part geometry calculation library. The class only names the
// library; every routine is a free function without state that reports
// nothing: results are values, counts, codes or the no-point marker
// (2147483647, 0, 0). Comparisons use the CReal tolerance unless a routine
// says exact. A CPositionDouble result carries its first (or only) point in
// corner 2 and the second in corner 1.
#pragma once

#include "core/CPosition.h"
#include "core/CPositionDouble.h"
#include "core/CReal.h"
#include "geometry/KernelTypes.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

class CObList;
class CPtrList;

class CCalculat
{
public:
    CCalculat() = default;
    virtual ~CCalculat() = default;
};

// x of the no-point marker and of an empty corner.
inline constexpr int g_nNoPointX = 2147483647;

// The no-point marker (2147483647, 0, 0).
inline CPosition MakeNoPoint() { return CPosition(CReal(g_nNoPointX), CReal(0), CReal(0)); }

// True when p carries the marker's x (CReal compare, so within the tolerance).
inline bool IsNoPoint(const CPosition& p) { return p.GetX() == g_nNoPointX; }

// ---- Frame ---------------------------------------------------------------

// Replaces *best and the outputs by (x, y) when (x, y) lies nearer to the
// reference than *best by more than the tolerance.
bool UpdateNearestPoint(double x, double y, double refX, double refY, CReal* best, double* outX,
                        double* outY);

// ---- Line and circle -----------------------------------------------------

// The infinite line through a and b against a circle: 0 none, 1 tangent
// (corner 2), 2 points (corner 2 the larger root, corner 1 the smaller).
// *out is untouched for 0. A vertical line is solved with x and y exchanged,
// where the roots are ordered by y.
int IntersectLineCircle(CPosition a, CPosition b, CPosition centre, CReal radius,
                        CPositionDouble* out);

// The segment c1-c2 against a circle; the status 1 to 5 in the first
// bookkeeping word, a dropped point with x 2147483647.
CPositionDouble IntersectSegmentCircle(CPosition c1, CPosition c2, CReal cx, CReal cy,
                                       CReal radius);

// ---- Two lines (bounded segments of the XY plane) ------------------------

CPosition IntersectLines2D(CPosition p1, CPosition p2, CPosition p3, CPosition p4);
CPosition IntersectSegments2D(CPosition p1, CPosition p2, CPosition p3, CPosition p4);
CPosition PointOnSegment2D(CPosition p, CPosition a, CPosition b);
CPosition IntersectSegmentsByDeterminant(CPosition p1, CPosition p2, CPosition p3, CPosition p4);

// ---- Distances -------------------------------------------------------------

CReal DistancePointToSegment(CPosition a, CPosition b, CPosition p);

// Mode 1: end points against the other segment; mode 2: end points against
// the other segment's ends. The nearest end point below the limit, or the
// marker.
CPosition FindNearestEndPoint(int mode, int limit, CPosition q1, CPosition q2, CPosition q3,
                              CPosition q4);

// ---- Line against a face ---------------------------------------------------

// Callers pass mode 1; the routine retries itself once with mode 2.
bool IntersectLineFace4(int mode, const CPosition& p1, const CPosition& p2, const CPosition& p3,
                        const CPosition& p4, const CPosition& a, const CPosition& b,
                        CPositionDouble* out);

// corners: a closed list of CPosition pointers (first point repeated), read only.
bool IntersectLineFace6(int mode, CPtrList* corners, const CPosition& a, const CPosition& b,
                        CPositionDouble* out);

// The same for corners held in an object list (the beams keep theirs so).
bool IntersectLineFace6(int mode, CObList* corners, const CPosition& a, const CPosition& b,
                        CPositionDouble* out);

// tolerant: only 1 selects the kernel's tolerant polygon intersection.
int IntersectFaceFace(BOOL tolerant, CPtrList* face1, CPtrList* face2, CPositionDouble* result);

// ---- Join points and edge contact -------------------------------------------

// Where edge p1-p2 meets edge p3-p4 in the XY plane: corner 2 holds the first
// point found, corner 1 the second, an empty corner 2147483647. Two oblique
// edges give no crossing point, only ends lying within 0.1 of the other
// edge's line.
CPositionDouble CalcJoinPoints(CPosition p1, CPosition p2, CPosition p3, CPosition p4);

// The same on coordinates rounded to whole numbers, with a band of 2.
CPositionDouble CalcEdgeContact(CPosition p1, CPosition p2, CPosition p3, CPosition p4);

// ---- Polygon machining contour ----------------------------------------------

// vertices and corrections: lists of CPosition pointers (corrections may be
// null); contour and tool receive new CPosition objects that the caller owns.
// FALSE, with both output lists untouched, for a chain with a segment of
// length 0 that the correction would divide by.
BOOL CalcPolygonMachiningGeometry(CPtrList* vertices, CPtrList* corrections, CPtrList* contour,
                                  CPtrList* tool, CReal defaultCorrection, int winding,
                                  CReal toolAllowance, int mode);

// The segments corner 2 to corner 1 of each pair.
CPosition IntersectPositionDoubles2D(const CPositionDouble* first, const CPositionDouble* second);

// false, writing nothing, for a segment of length 0 that would be divided by.
bool CalcSegmentCorrection(CReal x1, CReal y1, CReal x2, CReal y2, CReal d, CReal* radius,
                           CReal* outX, CReal* outY, CReal* outX2, CReal* outY2, int which,
                           bool flip);

// ---- Line intersection for macros ---------------------------------------------

bool IntersectLine(CReal x1, CReal y1, CReal x2, CReal y2, CReal x3, CReal y3, CReal x4, CReal y4,
                   double* pX, double* pY);
CPosition IntersectLinesDouble(CPositionDouble a, CPositionDouble b);

// ---- Test output hooks: write nothing, return 0 ---------------------------------

int TestOutputSixPoints(CPosition p1, CPosition p2, CPosition p3, CPosition p4, CPosition p5,
                        CPosition p6, CString text1, int value, CString text2);
int TestOutputElement(BOOL flag, CPosition p1, CPosition p2, CString text1, int value1,
                      CString text2, int value2, CString text3);
int TestOutputTwoPoints(BOOL flag, CPosition p1, CPosition p2, CString text1, int value,
                        CString text2);

// ---- Point in polygon and vector angle -------------------------------------------

// Even-odd crossing test over consecutive entries of a list of CPosition
// pointers (closed by repeating its first point); x and y only.
int IsPointInPointList(CReal x, CReal y, CPtrList* polygon);
int IsPointInPointList(CReal x, CReal y, CObList* polygon);

// The same at (x, y), then at its four diagonal neighbours d away.
int IsPointInPointListTolerant(CReal d, CReal x, CReal y, CPtrList* polygon);
int IsPointInPointListTolerant(CReal d, CReal x, CReal y, CObList* polygon);

// 1 when (x, y) lies inside the rectangle from the corner by more than the
// tolerance on every side; 0 otherwise and for a null corner.
int IsPointInRect(CReal x, CReal y, CPosition* corner, CReal width, CReal height);
int PointInPolygon2D(CReal d, CReal x, CReal y, CPtrList* polygon);

// Degrees, 0 to 180; a zero vector gives 90.
CReal CalcAngleBetweenVectors(CReal x1, CReal y1, CReal z1, CReal x2, CReal y2, CReal z2);

// ---- Beam corners ------------------------------------------------------------------

// Length along the outline's closing edge (P1 - P4, else P2 - P3) and width
// across it, the largest corner projections from P1. Without a direction
// the length is -2147483648 and *width is left as it was.
CReal CalcBT4LengthWidth(double* width, CReal x1, CReal y1, CReal x2, CReal y2, CReal x3, CReal y3,
                         CReal x4, CReal y4);

// The same for six corners (closing edge P1 - P6, else P3 - P4); a closing
// edge along the x axis lengthens the four-corner measure by how far P2 and
// P5 stick out.
CReal CalcBT6LengthWidth(double* width, CReal x1, CReal y1, CReal x2, CReal y2, CReal x3, CReal y3,
                         CReal x4, CReal y4, CReal x5, CReal y5, CReal x6, CReal y6);

// Degrees (-180, 180] of the line P1 to P4, else of P2 to P3, else 0.
CReal CalcLineAngle(CReal x1, CReal y1, CReal x2, CReal y2, CReal x3, CReal y3, CReal x4, CReal y4);

// ---- Point and vector measures -------------------------------------------------------

// The plain Euclidean distance, never negative.
CReal CalcDistance(const CPosition& p, const CPosition& q);
// The kernel's signed area in the triangle's own plane; 0 for coincident
// points or points on a line parallel to an axis.
CReal CalcTriangleArea(CPosition a, CPosition b, CPosition c);
// Lengthens the line p-q in the plane by 20000 (whole units) at each end.
void ExtendLineXY(CPosition& p, CPosition& q);
// a - (c - b); the three numbers are not used.
CPosition OffsetPosition(const CPosition& a, const CPosition& b, const CPosition& c, CReal, CReal,
                         CReal);

// ---- Trace hooks: no effect ------------------------------------------------------------

bool TraceContour(CString label, const Contour3D& contour); // true
bool TraceHook1(CString label);                             // false
bool TraceHook2(CString label);                             // false
bool TraceHook3(CString label);                             // false

// ---- Names under which other subsystems reach the same routines -------------------

inline int CalcOffsetContour(CPosition p1, CPosition p2, CPosition p3, CReal r,
                             CPositionDouble* out)
{
    return IntersectLineCircle(p1, p2, p3, r, out);
}

inline CPosition IntersectSegments(CPosition p1, CPosition p2, CPosition p3, CPosition p4)
{
    return IntersectLines2D(p1, p2, p3, p4);
}

inline CPosition FindTouchPoint(int mode, int tolerance, CPosition p1, CPosition p2, CPosition p3,
                                CPosition p4)
{
    return FindNearestEndPoint(mode, tolerance, p1, p2, p3, p4);
}

inline CReal DistancePointToSegmentXY(CPosition a, CPosition b, CPosition p)
{
    return DistancePointToSegment(a, b, p);
}
