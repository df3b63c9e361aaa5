// CZavVector: planes, 2D line intersections, point/line/segment distances,
// orientation and point tests, segment builders.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "geometry/CZavVector.h"

namespace
{

// Directions of zero length would divide by zero; such a quotient becomes 0
// (the parameter of the origin) so that no NaN leaves the kernel.
double SafeDiv(double num, double den) { return den != 0.0 ? num / den : 0.0; }

// The pair functions report their parameters through this helper, so a caller that needs only the
// distance or the hit kind may pass null. A non-null out must hold two doubles; for a single
// solution, slot 0 is the parameter on the first argument and slot 1 the one on the second.
void SetParams(double* out, double s, double t)
{
    if (out)
    {
        out[0] = s;
        out[1] = t;
    }
}

// The 2D line pair solver shared by the three 2D intersections.
int SolveLinePair2D(const Vec2Pair& l0, const Vec2Pair& l1, double& s, double& t)
{
    const Vec2& d0 = l0.second;
    const Vec2& d1 = l1.second;
    const Vec2 e = l1.first - l0.first;
    const double k = CZavVector::Cross2D(d0, d1);
    const double len0 = CZavVector::LengthSquared2D(d0);
    // k equals the two lengths times the sine of the angle between the directions, so this
    // compares the squared sine with ZV_SINGULAR. Scaling a direction vector does not change the
    // verdict, and k cannot be zero in the divisions below.
    if (k * k > ZV_SINGULAR * len0 * CZavVector::LengthSquared2D(d1))
    {
        // Crossing l0.first + s * d0 = l1.first + t * d1 with d1 removes t, and crossing it with
        // d0 removes s. Example: l0 from (0,0) along (2,0) and l1 from (1,-1) along (0,2) give e =
        // (1,-1), k = 4, s = 2/4 and t = 2/4, hence the point (1,0).
        s = CZavVector::Cross2D(e, d1) / k;
        t = CZavVector::Cross2D(e, d0) / k;
        return 1;
    }
    // For parallel directions the same sine test on d0 and the offset e separates distinct lines
    // (0) from one shared line (2). Neither result writes s or t.
    const double c = CZavVector::Cross2D(d0, e);
    if (c * c > ZV_SINGULAR * len0 * CZavVector::LengthSquared2D(e))
        return 0;
    return 2;
}

// Value of the quadratic distance form of two 3D lines at (s, t).
struct LinePairForm
{
    // Coefficients of the squared length of e + s * d0 - t * d1, where e runs from the start of l1
    // to the start of l0. a00, a01 and a11 weigh s * s, 2 * s * t and t * t; b0 and b1 weigh 2 * s
    // and 2 * t; c is the value at s = t = 0.
    double a00, a01, a11, b0, b1, c, det;

    LinePairForm(const Vec3Pair& l0, const Vec3Pair& l1)
    {
        const Vec3 e = l0.first - l1.first;
        a00 = l0.second.Dot(l0.second);
        // The dot product is negated, so a positive a01 means the two directions point against
        // each other. SegmentPairParallel chooses its branch by this sign.
        a01 = -l0.second.Dot(l1.second);
        a11 = l1.second.Dot(l1.second);
        b0 = e.Dot(l0.second);
        b1 = -e.Dot(l1.second);
        c = e.Dot(e);
        // In exact arithmetic this is the squared length of the cross product of the directions
        // and cannot be negative. For nearly parallel lines rounding can push it just below zero,
        // which fabs undoes. It grows with the lengths of the directions, not only with their
        // angle.
        det = std::fabs(a00 * a11 - a01 * a01);
    }
    double Value(double s, double t) const
    {
        // Rounding can also turn a zero distance slightly negative. The Dist functions take the
        // square root of this value and would return NaN without fabs.
        return std::fabs(s * (a00 * s + a01 * t + 2.0 * b0) + t * (a01 * s + a11 * t + 2.0 * b1) +
                         c);
    }
    // t on the edge s = 1, s = 0 of the segment pair; s on the edge t = 1.
    double TOnS1() const { return Clamp01(-(a01 + b1), a11); }
    double TOnS0() const { return Clamp01(-b1, a11); }
    double SOnT1() const { return Clamp01(-(a01 + b0), a00); }
    double SOnT0() const { return Clamp01(-b0, a00); }
    // 0 when num <= 0, 1 when num >= den, else num / den.
    static double Clamp01(double num, double den)
    {
        // The order of the tests keeps a zero den out of the division: a positive num is then at
        // least den and returns 1 first.
        if (num <= 0.0)
            return 0.0;
        if (num >= den)
            return 1.0;
        return num / den;
    }
};

void SegmentPairParallel(const LinePairForm& f, double& s, double& t)
{
    // Parallel segments can have many equally near pairs, so t = 0 is tried first, with s at the
    // foot of the second segment's start on the first. t leaves 0 only when that foot falls off an
    // end and the second segment runs back towards the first.
    t = 0.0;
    if (f.a01 > 0.0)
    {
        if (f.b0 >= 0.0)
        {
            s = 0.0;
        }
        else if (-f.b0 <= f.a00)
        {
            s = SafeDiv(-f.b0, f.a00);
        }
        else
        {
            s = 1.0;
            // s is held at 1 and t is taken where the second segment comes level with that end,
            // limited to 1. Segments from (0,0,0) along (2,0,0) and from (5,1,0) along (-2,0,0)
            // give a00 = 4, a01 = 4 and b0 = -10, so tmp = 6 exceeds a01 and t = 1, the point
            // (3,1,0).
            const double tmp = -(f.a00 + f.b0);
            t = tmp >= f.a01 ? 1.0 : SafeDiv(tmp, f.a01);
        }
        return;
    }
    if (-f.b0 >= f.a00)
    {
        s = 1.0;
    }
    else if (f.b0 <= 0.0)
    {
        s = SafeDiv(-f.b0, f.a00);
    }
    else
    {
        s = 0.0;
        // The foot lies before the start of the first segment and both directions agree, so t
        // grows until the second segment comes level with that start. With a01 = -8, b0 = 4 gives
        // t = 0.5 and b0 = 10 gives t = 1.
        t = f.b0 >= -f.a01 ? 1.0 : SafeDiv(-f.b0, f.a01);
    }
}

// Segment pair, non-parallel: the region of the unconstrained minimiser
// (sn, tn scaled by det) picks the edge of the unit square.
void SegmentPairRegions(const LinePairForm& f, double& s, double& t)
{
    // sn and tn stay undivided so that they can be compared with 0 and det; the real parameters
    // are sn / det and tn / det. The caller comes here only with det >= ZV_SINGULAR.
    const double sn = f.a01 * f.b1 - f.a11 * f.b0;
    const double tn = f.a01 * f.b0 - f.a00 * f.b1;
    const double tmp = f.a01 + f.b0;
    const double det = f.det;
    if (sn >= 0.0 && sn <= det)
    {
        if (tn >= 0.0 && tn <= det)
        {
            s = sn / det;
            t = tn / det;
        }
        else if (tn > det)
        {
            // Only t is out of range, and the form is convex, so the minimum over the square lies
            // on the crossed edge. s must be solved again on that edge, because the old s belonged
            // to the unclamped t.
            t = 1.0;
            s = f.SOnT1();
        }
        else
        {
            t = 0.0;
            s = f.SOnT0();
        }
    }
    else if (sn > det)
    {
        if (tn >= 0.0 && tn <= det)
        {
            s = 1.0;
            t = f.TOnS1();
        }
        else if (tn > det)
        {
            // Beyond the corner (1, 1) either edge may hold the minimum. a00 + tmp is half the
            // slope in s at that corner; if it is negative the form still falls towards s = 1, so
            // the edge s = 1 wins. Example: segments from (0,0,0) along (1,0,0) and from (3,-3,0)
            // along (0,1,0) give a00 = 1 and tmp = -3, so s = 1 and TOnS1 yields t = 1.
            if (f.a00 < -tmp)
            {
                s = 1.0;
                t = f.TOnS1();
            }
            else
            {
                t = 1.0;
                s = tmp >= 0.0 ? 0.0 : SafeDiv(-tmp, f.a00);
            }
        }
        else if (f.a00 > -f.b0)
        {
            // At the corner (1, 0) half the slope in s is a00 + b0. It is positive here, so the
            // minimum lies back along the edge t = 0, at s = 0 if b0 is not negative either.
            t = 0.0;
            s = f.b0 >= 0.0 ? 0.0 : SafeDiv(-f.b0, f.a00);
        }
        else
        {
            s = 1.0;
            t = f.TOnS1();
        }
    }
    else
    {
        if (tn >= 0.0 && tn <= det)
        {
            s = 0.0;
            t = f.TOnS0();
        }
        else if (tn > det)
        {
            // tmp is half the slope in s at the corner (0, 1). If it is not negative, moving along
            // t = 1 gains nothing and the minimum is on the edge s = 0; otherwise it is on the
            // edge t = 1.
            if (tmp >= 0.0)
            {
                s = 0.0;
                t = f.TOnS0();
            }
            else
            {
                t = 1.0;
                s = f.a00 <= -tmp ? 1.0 : SafeDiv(-tmp, f.a00);
            }
        }
        else if (f.b0 < 0.0)
        {
            // At the corner (0, 0) a negative b0 means the form falls as s leaves 0, which puts
            // the minimum on the edge t = 0.
            t = 0.0;
            s = f.a00 <= -f.b0 ? 1.0 : SafeDiv(-f.b0, f.a00);
        }
        else
        {
            s = 0.0;
            t = f.TOnS0();
        }
    }
}

// A pair in which one direction is zero: the distance of that point to the
// other line or segment, with the point's own parameter 0.
double DegeneratePair(const Vec3Pair& l0, const Vec3Pair& l1, bool seg0, bool seg1, double* st)
{
    double t = 0.0;
    double value = 0.0;
    // The test is exact because the callers branch here on the same exact comparison with 0. If
    // both directions are zero this branch runs, and the result is the squared distance of the two
    // start points with t = 0.
    if (l0.second.Dot(l0.second) == 0.0)
    {
        value = seg1 ? CZavVector::SqrDistPointSegment3D(l0.first, l1, &t)
                     : CZavVector::SqrDistPointLine3D(l0.first, l1, &t);
        SetParams(st, 0.0, t);
    }
    else
    {
        // The roles are swapped: l1 is the point now, so the parameter found belongs to l0 and
        // goes to slot 0.
        value = seg0 ? CZavVector::SqrDistPointSegment3D(l1.first, l0, &t)
                     : CZavVector::SqrDistPointLine3D(l1.first, l0, &t);
        SetParams(st, t, 0.0);
    }
    return value;
}

} // namespace

// ---- planes ------------------------------------------------------------

int CZavVector::PlanesNotParallel(const CPlane& p1, const CPlane& p2)
{
    // The cross product vanishes for equal and for opposite normals. Its length scales with the
    // normals too, so the threshold measures the angle alone only for normals of unit length.
    return Cross(p1.GetNormal(), p2.GetNormal()).LengthSquared() > ZV_SINGULAR ? 1 : 0;
}

int CZavVector::IntersectPlanes(const CPlane& p1, const CPlane& p2, Vec3Pair& line)
{
    const Vec3 n1 = p1.GetNormal();
    const Vec3 n2 = p2.GetNormal();
    const double a = n1.Dot(n1);
    const double b = n1.Dot(n2);
    const double c = n2.Dot(n2);
    const double det = a * c - b * b;
    if (std::fabs(det) < ZV_SINGULAR)
        return 0;
    // The point is built as n1 * c1 + n2 * c2 such that its dot product with each normal equals
    // that plane's d. For normals (0,0,1) and (1,0,0) with d = 2 and d = 3, det = 1, c1 = 2 and c2
    // = 3, giving the point (3,0,2) and the direction (0,1,0).
    const double c1 = (p1.d * c - p2.d * b) / det;
    const double c2 = (p2.d * a - p1.d * b) / det;
    line.first = n1 * c1 + n2 * c2;
    line.second = Cross(n1, n2);
    return 1;
}

// The line lies in the plane if its direction is perpendicular to the normal and its start point
// has distance 0, each within its own tolerance. If AngleBetween does not return 1, the answer is
// 0.
int CZavVector::IsLineInPlane(const Vec3Pair& line, const CPlane& plane)
{
    double angle = 0.0;
    if (AngleBetween(line.second, plane.GetNormal(), angle) != 1)
        return 0;
    if (!IsEqualEps(angle, ZV_PI_HALF, ZV_ANGLE_EPS))
        return 0;
    return IsEqualEps(plane.Distance(line.first), 0.0, ZV_EPS);
}

// ---- 2D lines and segments ----------------------------------------------

int CZavVector::IntersectLines2D(const Vec2Pair& l0, const Vec2Pair& l1, int& kind,
                                 double params[2])
{
    double s = 0.0, t = 0.0;
    kind = SolveLinePair2D(l0, l1, s, t);
    if (kind == 1)
        SetParams(params, s, t);
    // A shared line has no single crossing, so the range from -DBL_MAX to DBL_MAX stands for all
    // of it. For kind 0 params keeps its old content.
    if (kind == 2)
        SetParams(params, -DBL_MAX, DBL_MAX);
    return kind != 0 ? 1 : 0;
}

// Both arguments are first solved as infinite lines, then only the segment's t is limited to 0..1,
// ends included. For kind 2 both params are measured on the line, not one on each argument.
int CZavVector::IntersectLineSegment2D(const Vec2Pair& line, const Vec2Pair& seg, int& kind,
                                       double params[2])
{
    double s = 0.0, t = 0.0;
    kind = SolveLinePair2D(line, seg, s, t);
    if (kind == 1)
    {
        if (t < 0.0 || t > 1.0)
            kind = 0;
        else
            SetParams(params, s, t);
    }
    else if (kind == 2)
    {
        const double g = LengthSquared2D(line.second);
        const double u0 = Dot2D(seg.first - line.first, line.second);
        const double u1 = u0 + Dot2D(line.second, seg.second);
        // u0 and u1 are the segment's ends projected on line.second, and dividing by its squared
        // length makes them line parameters. min and max keep them ascending when the segment runs
        // against the line.
        SetParams(params, SafeDiv(std::min(u0, u1), g), SafeDiv(std::max(u0, u1), g));
    }
    return kind != 0 ? 1 : 0;
}

int CZavVector::IntersectSegmentSegment2D(const Vec2Pair& s0, const Vec2Pair& s1, int& kind,
                                          double params[2])
{
    double s = 0.0, t = 0.0;
    kind = SolveLinePair2D(s0, s1, s, t);
    if (kind == 1)
    {
        if (s < 0.0 || s > 1.0 || t < 0.0 || t > 1.0)
            kind = 0;
        else
            SetParams(params, s, t);
        return kind != 0 ? 1 : 0;
    }
    if (kind == 0)
        return 0;
    // On a shared line the question becomes the overlap of the intervals [0, g] and [lo, hi].
    // Segments from (0,0) along (4,0) and from (6,0) along (-4,0) give g = 16, lo = 8 and hi = 24,
    // so params becomes 0.5 and 1.
    const double g = LengthSquared2D(s0.second);
    const double u0 = Dot2D(s1.first - s0.first, s0.second);
    const double u1 = u0 + Dot2D(s0.second, s1.second);
    const double lo = std::min(u0, u1);
    const double hi = std::max(u0, u1);
    if (hi < 0.0 || lo > g)
    {
        kind = 0;
    }
    else if (hi > 0.0 && lo < g)
    {
        SetParams(params, std::max(lo, 0.0) / g, std::min(hi, g) / g);
    }
    else
    {
        // Touching at one end of segment0; t is where that end lies on segment1.
        kind = 1;
        const double sEnd = (hi > 0.0) ? 1.0 : 0.0;
        const Vec2 x = s0.first + s0.second * sEnd;
        SetParams(params, sEnd,
                  SafeDiv(Dot2D(x - s1.first, s1.second), LengthSquared2D(s1.second)));
    }
    return kind != 0 ? 1 : 0;
}

// ---- distances ------------------------------------------------------------

double CZavVector::SqrDistPointLine2D(const Vec2& p, const Vec2Pair& line, double* t)
{
    Vec2 w = p - line.first;
    // A zero direction gives tt = 0, so the line shrinks to its start point and the distance to
    // that point results.
    const double tt = SafeDiv(Dot2D(w, line.second), LengthSquared2D(line.second));
    w = w - line.second * tt;
    if (t)
        *t = tt;
    return Dot2D(w, w);
}

// t counts in multiples of line.second, so it equals a length only if the direction is a unit
// vector.
double CZavVector::DistPointLine2D(const Vec2& p, const Vec2Pair& line, double* t)
{
    return std::sqrt(SqrDistPointLine2D(p, line, t));
}

// The clamping uses the undivided dot product: at 0 or less the start is nearest, at dd or more
// the end. The division runs only while dd > tt > 0, so a segment of zero length never reaches it
// and counts as its start point.
double CZavVector::SqrDistPointSegment2D(const Vec2& p, const Vec2Pair& seg, double* t)
{
    Vec2 w = p - seg.first;
    double tt = Dot2D(w, seg.second);
    const double dd = LengthSquared2D(seg.second);
    if (tt <= 0.0)
    {
        tt = 0.0;
    }
    else if (dd <= tt)
    {
        tt = 1.0;
        w = w - seg.second;
    }
    else
    {
        tt = tt / dd;
        w = w - seg.second * tt;
    }
    if (t)
        *t = tt;
    return Dot2D(w, w);
}

double CZavVector::DistPointSegment2D(const Vec2& p, const Vec2Pair& seg, double* t)
{
    return std::sqrt(SqrDistPointSegment2D(p, seg, t));
}

double CZavVector::SqrDistPointLine3D(const Vec3& p, const Vec3Pair& line, double* t)
{
    Vec3 w = p - line.first;
    const double tt = SafeDiv(w.Dot(line.second), line.second.Dot(line.second));
    w = w - line.second * tt;
    if (t)
        *t = tt;
    return w.Dot(w);
}

double CZavVector::DistPointLine3D(const Vec3& p, const Vec3Pair& line, double* t)
{
    return std::sqrt(SqrDistPointLine3D(p, line, t));
}

// The clamping matches SqrDistPointSegment2D; change both together, or the 2D and 3D edge tests
// will disagree.
double CZavVector::SqrDistPointSegment3D(const Vec3& p, const Vec3Pair& seg, double* t)
{
    Vec3 w = p - seg.first;
    double tt = w.Dot(seg.second);
    const double dd = seg.second.Dot(seg.second);
    if (tt <= 0.0)
    {
        tt = 0.0;
    }
    else if (dd <= tt)
    {
        tt = 1.0;
        w = w - seg.second;
    }
    else
    {
        tt = tt / dd;
        w = w - seg.second * tt;
    }
    if (t)
        *t = tt;
    return w.Dot(w);
}

double CZavVector::DistPointSegment3D(const Vec3& p, const Vec3Pair& seg, double* t)
{
    return std::sqrt(SqrDistPointSegment3D(p, seg, t));
}

double CZavVector::SqrDistLineLine3D(const Vec3Pair& l0, const Vec3Pair& l1, double* st)
{
    const LinePairForm f(l0, l1);
    double s = 0.0, t = 0.0;
    if (f.a00 == 0.0 || f.a11 == 0.0)
        return DegeneratePair(l0, l1, false, false, st);
    if (f.det >= ZV_SINGULAR)
    {
        // Both partial derivatives of the form are set to zero and solved by Cramer's rule. Lines
        // from (0,0,0) along (1,0,0) and from (3,2,5) along (0,1,0) give b0 = -3, b1 = 2 and det =
        // 1, so s = 3, t = -2 and the squared distance is 25.
        s = (f.a01 * f.b1 - f.a11 * f.b0) / f.det;
        t = (f.a01 * f.b0 - f.a00 * f.b1) / f.det;
    }
    else
    {
        // Parallel lines have no unique nearest pair: t stays 0 and s is the foot of l1.first on
        // l0.
        s = SafeDiv(-f.b0, f.a00);
    }
    SetParams(st, s, t);
    return f.Value(s, t);
}

double CZavVector::DistLineLine3D(const Vec3Pair& l0, const Vec3Pair& l1, double* st)
{
    return std::sqrt(SqrDistLineLine3D(l0, l1, st));
}

double CZavVector::DistLineLine3D(const Vec3Pair& l0, const Vec3Pair& l1, double& s, double& t)
{
    double st[2] = {0.0, 0.0};
    const double d = DistLineLine3D(l0, l1, st);
    s = st[0];
    t = st[1];
    return d;
}

double CZavVector::SqrDistLineSegment3D(const Vec3Pair& line, const Vec3Pair& seg, double* st)
{
    const LinePairForm f(line, seg);
    double s = 0.0, t = 0.0;
    if (f.a00 == 0.0 || f.a11 == 0.0)
        return DegeneratePair(line, seg, false, true, st);
    const double tn = f.a01 * f.b0 - f.a00 * f.b1;
    if (f.det >= ZV_SINGULAR && tn >= 0.0 && tn <= f.det)
    {
        t = tn / f.det;
        s = (f.a01 * f.b1 - f.a11 * f.b0) / f.det;
    }
    else if (f.det >= ZV_SINGULAR && tn > f.det)
    {
        t = 1.0;
        s = SafeDiv(-(f.a01 + f.b0), f.a00);
    }
    else
    {
        // Parallel directions and tn < 0 both end here with t = 0. The line itself has no ends, so
        // s is the unclamped foot of the segment's start.
        s = SafeDiv(-f.b0, f.a00);
    }
    SetParams(st, s, t);
    return f.Value(s, t);
}

double CZavVector::DistLineSegment3D(const Vec3Pair& line, const Vec3Pair& seg, double* st)
{
    return std::sqrt(SqrDistLineSegment3D(line, seg, st));
}

double CZavVector::SqrDistSegmentSegment3D(const Vec3Pair& s0, const Vec3Pair& s1, double* st)
{
    const LinePairForm f(s0, s1);
    double s = 0.0, t = 0.0;
    if (f.a00 == 0.0 || f.a11 == 0.0)
        return DegeneratePair(s0, s1, true, true, st);
    if (f.det >= ZV_SINGULAR)
        SegmentPairRegions(f, s, t);
    else
        SegmentPairParallel(f, s, t);
    SetParams(st, s, t);
    return f.Value(s, t);
}

double CZavVector::DistSegmentSegment3D(const Vec3Pair& s0, const Vec3Pair& s1, double* st)
{
    return std::sqrt(SqrDistSegmentSegment3D(s0, s1, st));
}

// ---- orientation and point tests ------------------------------------------

int CZavVector::TriangleOrientation2D(const Vec2& p, const Vec2& q, const Vec2& r)
{
    // This is twice the signed area, compared with 0 exactly. (0,0), (1,0), (0,1) gives +1, the
    // counter-clockwise sense with y pointing up.
    const double v = Cross2D(q - p, r - p);
    return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0);
}

int CZavVector::TriangleOrientation2D(const Vec3& p, const Vec3& q, const Vec3& r)
{
    return TriangleOrientation2D(Vec2(p.x, p.y), Vec2(q.x, q.y), Vec2(r.x, r.y));
}

int CZavVector::TriangleOrientationCode(const Vec2& p, const Vec2& q, const Vec2& r)
{
    const int o = TriangleOrientation2D(p, q, r);
    return o > 0 ? 3 : (o < 0 ? 2 : 0);
}

int CZavVector::TriangleOrientationCode(const Vec2 pts[3])
{
    return TriangleOrientationCode(pts[0], pts[1], pts[2]);
}

int CZavVector::PointDistance(const Vec3& p, const Vec3& q, double& dist)
{
    dist = (p - q).Length();
    return 1;
}

int CZavVector::PointDistance2D(const Vec2& p, const Vec2& q, double& dist)
{
    dist = (p - q).Length();
    return 1;
}

// Near points count as equal, so the relation is not transitive: two points that both match a
// third need not match each other.
int CZavVector::PointsEqual(const Vec3& p, const Vec3& q)
{
    double d = 0.0;
    PointDistance(p, q, d);
    return IsEqualEps(d, 0.0, ZV_EPS);
}

int CZavVector::IsPointOnSegment3D(const Vec3& p, const Vec3& q, const Vec3& r)
{
    return IsEqualEps(DistPointSegment3D(p, Vec3Pair(q, r - q)), 0.0, ZV_EPS);
}

int CZavVector::IsPointOnSegment2D(const Vec2& p, const Vec2& q, const Vec2& r)
{
    return IsEqualEps(DistPointSegment2D(p, Vec2Pair(q, r - q)), 0.0, ZV_EPS);
}

int CZavVector::SameSegment3D(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d)
{
    // Comparing the lengths first rejects a shorter piece that merely lies on a longer segment,
    // which the last test would accept.
    if (!IsEqualEps((b - a).Length(), (d - c).Length(), ZV_EPS))
        return 0;
    if (b == d && a == c)
        return 1;
    if (b == c && a == d)
        return 1;
    return (IsPointOnSegment3D(c, a, b) && IsPointOnSegment3D(d, a, b) && c != d) ? 1 : 0;
}

// ---- segment builders -------------------------------------------------------

int CZavVector::MakeSegment3D(const Vec3& p, const Vec3& q, Vec3Pair& out)
{
    out = Vec3Pair(p, q - p);
    return 1;
}

int CZavVector::MakeSegment2D(const Vec2& p, const Vec2& q, Vec2Pair& out)
{
    out = Vec2Pair(p, q - p);
    return 1;
}

int CZavVector::Midpoint3D(const Vec3& p, const Vec3& q, Vec3& out)
{
    out = p + (q - p) * 0.5;
    return 1;
}

int CZavVector::Midpoint2D(const Vec2& p, const Vec2& q, Vec2& out)
{
    out = p + (q - p) * 0.5;
    return 1;
}

int CZavVector::ReverseLine2D(const Vec2Pair& line, Vec2Pair& out)
{
    out = Vec2Pair(line.first + line.second, line.second * -1.0);
    return 1;
}

int CZavVector::SegmentLength2D(const Vec2Pair& seg, double& length)
{
    length = seg.second.Length();
    return 1;
}

// A positive x lengthens the segment at its end, a negative x at its start. From (0,0) along
// (4,0), x = -2 gives u = (2,0) and the result (-2,0) along (6,0). On return 0 out is a copy of
// seg.
int CZavVector::ExtendSegment2D(const Vec2Pair& seg, double x, Vec2Pair& out)
{
    out = seg;
    const double len = seg.second.Length();
    if (!(len > 0.0) || IsEqualEps(x, 0.0, ZV_EPS))
        return 0;
    const Vec2 u = seg.second * (std::fabs(x) / len);
    if (x > 0.0)
        out.second = seg.second + u;
    else
        out = Vec2Pair(seg.first - u, seg.second + u);
    return 1;
}

// With absolute set, x multiplies v as it is; otherwise x is the distance to travel. From the
// origin with v = (3,0,4) and x = 10 the results are (30,0,40) and (6,0,8). A v too short for a
// direction returns 0 with out at ZV_ORIGIN.
int CZavVector::PointAlongVector(const Vec3& p, const Vec3& v, double x, bool absolute, Vec3& out)
{
    out = ZV_ORIGIN;
    const double len = v.Length();
    if (!(len > ZV_FINE_EPS))
        return 0;
    out = p + v * (absolute ? x : x / len);
    return 1;
}

int CZavVector::MakeLine2D(const Vec2& p, const Vec2& q, Line2D& out)
{
    out.Clear();
    out.Set(p, q, true);
    return 1;
}

int CZavVector::MakeLine2DFromSegment(const Vec2Pair& seg, Line2D& out)
{
    return MakeLine2D(seg.first, seg.first + seg.second, out);
}

// ---- small vector algebra ---------------------------------------------------

Vec3 CZavVector::Cross(const Vec3& a, const Vec3& b)
{
    return Vec3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

double CZavVector::Cross2D(const Vec2& a, const Vec2& b) { return a.x * b.y - a.y * b.x; }

double CZavVector::Dot2D(const Vec2& a, const Vec2& b) { return a.x * b.x + a.y * b.y; }

double CZavVector::LengthSquared2D(const Vec2& a) { return a.x * a.x + a.y * a.y; }

Vec3 CZavVector::UnitNormal(const Vec3& a, const Vec3& b)
{
    Vec3 n = Cross(a, b);
    n.Normalize();
    return n;
}

// Returns the length from before the scaling. At or below ZV_SINGULAR the vector becomes zero and
// the result is 0, so a return of 0 means there is no direction.
double CZavVector::Normalize2D(Vec2& v)
{
    const double len = v.Length();
    if (len > ZV_SINGULAR)
    {
        v = Vec2(v.x / len, v.y / len);
        return len;
    }
    v = Vec2(0.0, 0.0);
    return 0.0;
}

// A zero direction is refused and leaves out unwritten, whereas SqrDistPointLine3D would accept it
// and measure to the start point.
int CZavVector::ProjectPointOnLine3D(const Vec3& p, const Vec3Pair& line, Vec3& out)
{
    if (!(line.second.Dot(line.second) > 0.0))
        return 0;
    double t = 0.0;
    SqrDistPointLine3D(p, line, &t);
    out = line.first + line.second * t;
    return 1;
}
