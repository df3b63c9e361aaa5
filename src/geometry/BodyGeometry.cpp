// Plane, line and polygon steps of the body and saw-cut code: plane and
// line against a face, the common part of two convex planar polygons, and
// the convexity test of the plan classifiers.
#include "geometry/BodyGeometry.h"

#include <algorithm>
#include <cmath>

#include "geometry/CZavVector.h"

namespace {

bool Near(const Vec3& a, const Vec3& b)
{
  return a == b || CZavVector::IsEqualEps((a - b).Length(), 0.0, ZV_EPS) == 1;
}

void AddUnique(Contour3D& out, const Vec3& p)
{
  for (const Vec3& q : out)
    if (Near(p, q)) return;
  out.push_back(p);
}

double UnitDistance(const CPlane& plane, const Vec3& p)
{
  const double len = plane.GetNormal().Length();
  return len > 0.0 ? plane.Distance(p) / len : plane.Distance(p);
}

void SortAlong(Contour3D& pts, const Vec3& dir)
{
  std::stable_sort(pts.begin(), pts.end(),
                   [&dir](const Vec3& a, const Vec3& b) { return a.Dot(dir) < b.Dot(dir); });
}

// Sutherland-Hodgman clip of a polygon by one edge of a convex polygon with
// normal n: keeps the side the polygon's interior lies on.
Contour3D ClipByEdge(const Contour3D& in, const Vec3& e0, const Vec3& e1, const Vec3& n)
{
  const Vec3 inward = CZavVector::Cross(n, e1 - e0);
  const double len = inward.Length();
  Contour3D out;
  if (len <= 0.0 || in.empty()) return in;
  auto side = [&](const Vec3& p) { return (p - e0).Dot(inward) / len; };
  for (size_t i = 0; i < in.size(); ++i) {
    const Vec3& a = in[i];
    const Vec3& b = in[(i + 1) % in.size()];
    const double da = side(a), db = side(b);
    if (da >= -ZV_EPS) AddUnique(out, a);
    if ((da > ZV_EPS && db < -ZV_EPS) || (da < -ZV_EPS && db > ZV_EPS))
      AddUnique(out, a + (b - a) * (da / (da - db)));
  }
  if (out.size() > 1 && Near(out.front(), out.back())) out.pop_back();
  return out;
}

// Orients a convex polygon's normal; zero when it has none.
Vec3 NormalOf(const Contour3D& c)
{
  Vec3 n;
  CZavVector::NormalOfContour(n, c);
  return n;
}

}  // namespace

int BodyGeometry::PlanePolygonPoints(const CPlane& plane, int n, const Vec3* p, Contour3D& out)
{
  out.clear();
  CPlane own;
  if (n < 3 || !p || CZavVector::PlaneFromPoints(n, p, own) != 1) return -20;
  bool allIn = true;
  for (int i = 0; i < n && allIn; ++i) allIn = std::fabs(UnitDistance(plane, p[i])) <= ZV_EPS;
  if (allIn) return 6;
  const Vec3 dir = CZavVector::Cross(own.GetNormal(), plane.GetNormal());
  if (dir.LengthSquared() < ZV_SINGULAR * own.GetNormal().LengthSquared() *
                                plane.GetNormal().LengthSquared())
    return 0;
  for (int i = 0; i < n; ++i) {
    const Vec3& a = p[i];
    const Vec3& b = p[(i + 1) % n];
    const double da = UnitDistance(plane, a), db = UnitDistance(plane, b);
    if (std::fabs(da) <= ZV_EPS) AddUnique(out, a);
    if ((da > ZV_EPS && db < -ZV_EPS) || (da < -ZV_EPS && db > ZV_EPS))
      AddUnique(out, a + (b - a) * (da / (da - db)));
  }
  SortAlong(out, dir);
  if (out.empty()) return 0;
  return out.size() == 1 ? 4 : 5;
}

void BodyGeometry::LinePolygonPoints(const Vec3Pair& line, int n, const Vec3* p, Contour3D& out)
{
  out.clear();
  CPlane plane;
  if (n < 3 || !p || CZavVector::PlaneFromPoints(n, p, plane) != 1) return;
  Vec3 dir = line.second, normal = plane.GetNormal();
  if (dir.Normalize() == 0.0 || normal.Normalize() == 0.0) return;
  const bool inPlane = std::fabs(dir.Dot(normal)) <= ZV_ANGLE_EPS &&
                       std::fabs(UnitDistance(plane, line.first)) <= ZV_EPS;
  if (inPlane) {
    Contour3D ring(p, p + n), hits;
    CZavVector::LineContourHitPoints(line, ring, hits);
    for (const Vec3& h : hits) AddUnique(out, h);
    return;
  }
  Vec3 hit;
  if (CZavVector::IntersectLinePlane(line.first, line.second, p[0], plane.GetNormal(), hit) != 1)
    return;
  if (CZavVector::IsPointInPolygon3D(hit, n, p, true) == 1) out.push_back(hit);
}

int BodyGeometry::CommonPart(const Contour3D& a, const Contour3D& b, Contour3D& out)
{
  out.clear();
  if (a.size() < 3 || b.size() < 3) return 0;
  CPlane pa, pb;
  if (CZavVector::PlaneOfContour(a, pa) != 1 || CZavVector::PlaneOfContour(b, pb) != 1) return -20;
  Contour3D onB;
  const int rc = PlanePolygonPoints(pb, static_cast<int>(a.size()), a.data(), onB);
  const Vec3 nb = NormalOf(b);
  if (rc == 6) {
    Contour3D clipped = a;
    for (size_t i = 0; i < b.size() && !clipped.empty(); ++i)
      clipped = ClipByEdge(clipped, b[i], b[(i + 1) % b.size()], nb);
    if (clipped.size() < 3) return 0;
    out = clipped;
    return 9;
  }
  if (onB.empty()) return 0;
  // The segment of a in b's plane, cut to b's boundary.
  Contour3D seg{onB.front(), onB.back()};
  for (size_t i = 0; i < b.size() && !seg.empty(); ++i) {
    const Vec3 inward = CZavVector::Cross(nb, b[(i + 1) % b.size()] - b[i]);
    const double len = inward.Length();
    if (len <= 0.0) continue;
    Contour3D kept;
    const double d0 = (seg.front() - b[i]).Dot(inward) / len;
    const double d1 = (seg.back() - b[i]).Dot(inward) / len;
    if (d0 < -ZV_EPS && d1 < -ZV_EPS) return 0;
    const Vec3 cut = (d0 - d1) != 0.0 ? seg.front() + (seg.back() - seg.front()) * (d0 / (d0 - d1))
                                      : seg.front();
    seg = {d0 >= -ZV_EPS ? seg.front() : cut, d1 >= -ZV_EPS ? seg.back() : cut};
  }
  out.push_back(seg.front());
  if (!Near(seg.front(), seg.back())) out.push_back(seg.back());
  return out.size() == 1 ? 4 : 5;
}

int BodyGeometry::CompareNormals(const Contour3D& a, const Contour3D& b)
{
  if (a.size() <= 2 || b.empty()) return 0;
  const Vec3 na = NormalOf(a), nb = NormalOf(b);
  if (na == ZV_ORIGIN || nb == ZV_ORIGIN) return 0;
  double angle = 0.0;
  const int rc = CZavVector::AngleBetween(na, nb, angle);
  if (rc < 0) return rc;
  if (CZavVector::IsEqualEps(angle, 0.0, ZV_ANGLE_EPS)) return 10;
  if (CZavVector::IsEqualEps(angle, ZV_PI, ZV_ANGLE_EPS)) return 11;
  return 0;
}

int BodyGeometry::MoveClosingEdgeToPlane(const Contour3D& c, const Vec3& planePoint,
                                         const Vec3& normal, Contour3D& out)
{
  out = c;
  const size_t n = c.size();
  if (n < 3) return -21;
  if (CZavVector::VectorsSameDirection(NormalOf(c), normal) ||
      CZavVector::VectorsOppositeDirection(NormalOf(c), normal))
    return -94;
  Vec3 hit;
  if (CZavVector::IntersectLinePlane(c[n - 2], c[n - 1] - c[n - 2], planePoint, normal, hit) == 1)
    out[n - 1] = hit;
  if (CZavVector::IntersectLinePlane(c[1], c[0] - c[1], planePoint, normal, hit) == 1) out[0] = hit;
  return 1;
}

bool BodyGeometry::IsConvex2D(const Contour2D& c, double eps)
{
  const size_t n = c.size();
  if (n < 3) return false;
  for (int sign : {1, -1}) {
    bool ok = true;
    for (size_t i = 0; i < n && ok; ++i) {
      const Vec2 a = c[i], b = c[(i + 1) % n];
      const Vec2 d = b - a;
      const double len = d.Length();
      if (len == 0.0) continue;
      for (size_t k = 0; k < n && ok; ++k) {
        const Vec2 v = c[k] - a;
        const double cross = sign * (d.x * v.y - d.y * v.x) / len;
        ok = cross >= -eps;
      }
    }
    if (ok) return true;
  }
  return false;
}
