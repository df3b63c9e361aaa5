// The flank geometry of the Schleifkerve bird's mouth (see the header): the
// flanks are built through the origin, tilted by the depth difference about
// the component's axis and turned by P06, and met with the two faces and the
// depth plane.
#include "btl/SchleifkerveFlanks.h"

#include "core/CTools.h"
#include "geometry/CZavVector.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
// The construction length of the local frame.
const CReal kK = 100;

// The local frame: the tilt theta about X and the turn phi about Y (radians),
// the thickness T between the faces z = 0 and z = -T, and the depth w11 of
// the depth plane y = w11.
struct Frame
{
    double dTheta = 0;
    double dPhi = 0;
    double dThick = 0;
    double dDepth = 0;
    bool bZeroDepth = false;    // P11 is 0; the frame takes 1 mm instead
    bool bDeeperSecond = false; // w12 > w11
};

Frame FrameOf(const btl::SchleifkerveInput& in)
{
    CReal w11 = in.dDepth;
    const CReal w12 = in.dOther;
    Frame f;
    f.bZeroDepth = w11 == 0;
    if (f.bZeroDepth)
        w11 = 1;
    const CReal a6 = 180 - in.dTurn;
    const CReal dRun = in.dThick / sin(CTools::DegToRadNormalized(a6));
    CReal theta = 0;
    if (w11 > w12)
        theta = atan((w11 - w12) / dRun);
    else if (w11 < w12)
        theta = -atan((w12 - w11) / dRun);
    f.dTheta = theta;
    f.dPhi = CTools::DegToRadNormalized(a6 - 90);
    f.dThick = in.dThick;
    f.dDepth = w11;
    f.bDeeperSecond = w12 > w11;
    return f;
}

// R(v): v turned by theta about X, then by phi about Y; 0 or the number of
// the turn refused.
int Rotate(const Frame& f, const Vec3& v, Vec3& out, int nFailX, int nFailY)
{
    Vec3 tilted(0, 0, 0);
    if (CZavVector::RotateAboutAxis(v, 0, f.dTheta, tilted) != 1)
        return nFailX;
    if (CZavVector::RotateAboutAxis(tilted, 1, f.dPhi, out) != 1)
        return nFailY;
    return 0;
}

int PlaneOf(const Contour3D& points, CPlane& out, int nFail)
{
    return CZavVector::PlaneFromPoints(static_cast<int>(points.size()), points.data(), out) == 1
               ? 0
               : nFail;
}

// What the construction carries from step to step.
struct Flanks
{
    CPlane planeA; // first flank (P08)
    CPlane planeB; // second flank (P07)
    Vec3Pair line; // the depth line from the origin through the thickness
    Vec3Pair edges[4];
    Vec3 q[4] = {ZV_ORIGIN, ZV_ORIGIN, ZV_ORIGIN, ZV_ORIGIN};
    Vec3 pd = ZV_ORIGIN; // the depth line on the second face
    Vec3 dp = ZV_ORIGIN; // the depth line on the depth plane
};

struct FlankFailures
{
    int nUpright;
    int nTurnX;
    int nTurnY;
    int nPlane;
};

// The plane of one flank of angle dAngle (degrees) through the origin and
// the turned depth point pd.
int FlankPlane(const Frame& f, const CReal& dAngle, const Vec3& pd, const FlankFailures& n,
               CPlane& out)
{
    if (dAngle == 90)
        return n.nUpright;
    const CReal dRun = kK / tan(CTools::DegToRadNormalized(dAngle));
    Vec3 point(0, 0, 0);
    if (const int nFail = Rotate(f, Vec3(dRun, kK, 0), point, n.nTurnX, n.nTurnY))
        return nFail;
    return PlaneOf({ZV_ORIGIN, pd, point}, out, n.nPlane);
}

int FlankPlanes(const btl::SchleifkerveInput& in, const Frame& f, Flanks& s)
{
    Vec3 pd(0, 0, 0);
    if (const int nFail = Rotate(f, Vec3(0, 0, -kK), pd, 8093, 8103))
        return nFail;
    if (const int nFail = FlankPlane(f, in.dAngle8, pd, {8119, 8132, 8142, 8156}, s.planeA))
        return nFail;
    return FlankPlane(f, in.dAngle7, pd, {8168, 8180, 8190, 8206}, s.planeB);
}

// The depth line and the four edges in which the flanks meet the faces.
int EdgeLines(const Frame& f, const Contour3D& second, Flanks& s)
{
    Vec3 d(0, 0, 0);
    if (const int nFail = Rotate(f, Vec3(0, 0, -f.dThick), d, 8257, 8267))
        return nFail;
    if (CZavVector::MakeSegment3D(ZV_ORIGIN, d, s.line) != 1)
        return 8281;
    const double k = kK;
    CPlane first;
    CPlane back;
    if (const int nFail = PlaneOf({ZV_ORIGIN, Vec3(k, 0, 0), Vec3(0, k, 0)}, first, 8300))
        return nFail;
    if (const int nFail = PlaneOf(second, back, 8319))
        return nFail;
    const CPlane* faces[4] = {&first, &first, &back, &back};
    const CPlane* flanks[4] = {&s.planeA, &s.planeB, &s.planeA, &s.planeB};
    const int nFails[4] = {8332, 8345, 8357, 8369};
    for (int i = 0; i < 4; ++i)
        if (CZavVector::IntersectPlanes(*faces[i], *flanks[i], s.edges[i]) != 1)
            return nFails[i];
    return 0;
}

// The edges and the depth line met by the second face and the depth plane.
int DepthPoints(const Frame& f, Flanks& s)
{
    const double k = kK;
    const double t = f.dThick;
    const Contour3D second = {Vec3(0, 0, -t), Vec3(k, 0, -t), Vec3(0, k, -t)};
    if (const int nFail = EdgeLines(f, second, s))
        return nFail;
    if (CZavVector::IntersectLineContourPlane(s.line, second, s.pd) != 1)
        return 8388;
    const double w = f.dDepth;
    const Contour3D depth = {Vec3(0, w, 0), Vec3(0, w, k), Vec3(k, w, 0)};
    CPlane plane;
    if (const int nFail = PlaneOf(depth, plane, 8407))
        return nFail;
    const int nFails[4] = {8427, 8440, 8453, 8466};
    for (int i = 0; i < 4; ++i)
        if (CZavVector::IntersectLineContourPlane(s.edges[i], depth, s.q[i]) != 1)
            return nFails[i];
    if (CZavVector::IntersectLineContourPlane(s.line, depth, s.dp) != 1)
        return 8477;
    return 0;
}

// The eight result points; dp falls back on the reversed depth line when it
// lies at the origin.
void ResultPoints(const Frame& f, Flanks& s, std::vector<Vec3>& points)
{
    if (f.bZeroDepth)
        points.insert(points.end(), {ZV_ORIGIN, ZV_ORIGIN});
    else
        points.insert(points.end(), {s.q[0], s.q[1]});
    points.insert(points.end(), {s.q[2], s.q[3], s.dp});
    if (CReal(s.dp.Length()) == 0)
        s.dp = s.line.Second() * -1.0;
    points.insert(points.end(), {s.dp, s.q[0] - s.dp, s.pd});
}

// The angle between a and b in degrees. The quotient is held to -1..1: a
// rounding past it would put NaN into the saw-cut lines.
CReal AngleOf(const Vec3& a, const Vec3& b)
{
    const double r = std::clamp(a.Dot(b) / (a.Length() * b.Length()), -1.0, 1.0);
    return CTools::RadToDeg(std::acos(r));
}

bool IsZeroProduct(const Vec3& a, const Vec3& b) { return CReal(a.Length() * b.Length()) == 0; }

// Angles 1, 2, 5 and 6: the flank edges on the depth plane against the
// depth line and against the component's axis.
int EdgeAngles(const Frame& f, const Flanks& s, CReal* const (&angle)[6])
{
    const Vec3 v = s.q[0] - s.dp;
    if (IsZeroProduct(v, s.dp))
        return 8570;
    *angle[4] = AngleOf(v, s.dp) - 180;
    const Vec3 w = s.q[1] - s.dp;
    if (IsZeroProduct(w, s.dp))
        return 8588;
    *angle[5] = AngleOf(w, s.dp) - 180;
    if (f.bDeeperSecond)
    {
        *angle[4] = -*angle[4];
        *angle[5] = -*angle[5];
    }
    const Vec3 x(kK, 0, 0);
    if (IsZeroProduct(v, x))
        return 8619;
    *angle[0] = 180 - AngleOf(v, x);
    if (IsZeroProduct(w, x))
        return 8633;
    *angle[1] = 180 - AngleOf(w, x);
    if (f.bDeeperSecond)
    {
        *angle[0] = 180 - *angle[0];
        *angle[1] = 180 - *angle[1];
    }
    return 0;
}

// Angles 3 and 4: the flank edges from the depth line's end on the second
// face, or from the depth plane when that is shorter.
int FaceAngles(const Flanks& s, CReal* const (&angle)[6])
{
    const Vec3 x(kK, 0, 0);
    Vec3 u = s.q[2] - s.pd;
    if (u.Length() < s.q[0].Length())
        u = s.q[0];
    if (IsZeroProduct(u, x))
        return 8664;
    *angle[2] = 180 - AngleOf(u, x);
    Vec3 u2 = s.q[3] - s.pd;
    if (u2.Length() < s.q[1].Length())
        u2 = s.q[1];
    if (IsZeroProduct(u2, x))
        return 8686;
    *angle[3] = 180 - AngleOf(u2, x);
    return 0;
}
} // namespace

namespace btl
{
int CalcSchleifkerveFlanks(const SchleifkerveInput& in, std::vector<Vec3>& points,
                           CReal* const (&angle)[6])
{
    points.clear();
    const Frame f = FrameOf(in);
    Flanks s;
    int nFail = FlankPlanes(in, f, s);
    if (nFail == 0)
        nFail = DepthPoints(f, s);
    if (nFail == 0)
    {
        ResultPoints(f, s, points);
        nFail = EdgeAngles(f, s, angle);
    }
    if (nFail == 0)
        nFail = FaceAngles(s, angle);
    if (nFail != 0)
        return nFail;
    if (s.q[1].x < s.q[0].x)
    {
        std::swap(points[0], points[1]);
        for (int i = 0; i < 6; i += 2)
            std::swap(*angle[i], *angle[i + 1]);
    }
    return 0;
}
} // namespace btl
