// The chaining of a body section's face segments against the map-based
// chaining it replaced, and the faces whose segment runs along one of their
// edges against the plain distance test (both kept here as the reference),
// over random sections of random beams and damaged segment maps.
#include <gtest/gtest.h>

#include <random>
#include <utility>

#include "geometry/CZavVector.h"
#include "geometry/CZavVectorBalken.h"
#include "RandomBeams.h"

namespace
{

using Map = CZavVector::FacePointMap;

bool Near(const Vec3& a, const Vec3& b)
{
    return a == b || CZavVector::IsEqualEps((a - b).Length(), 0.0, ZV_EPS) == 1;
}

// The chaining as it was: the kept segments copied into a map and moved
// link by link into a list of segments.
int ReferenceBuildChain(Map& stored, std::vector<Contour3D>& chain)
{
    int misses = 0;
    while (!stored.empty())
    {
        for (auto it = stored.begin(); it != stored.end(); ++it)
        {
            const Contour3D& seg = it->second;
            bool bTurn = false;
            if (!chain.empty())
            {
                const Vec3& e = chain.back()[1];
                if (Near(seg[1], e) && !Near(seg[0], e))
                    bTurn = true;
                else if (!Near(seg[0], e))
                {
                    if (++misses >= 10000)
                        return -50;
                    continue;
                }
            }
            chain.push_back(std::move(it->second));
            if (bTurn)
                std::swap(chain.back()[0], chain.back()[1]);
            stored.erase(it);
            break;
        }
    }
    return 1;
}

int ReferenceChain(int faceCount, const CPlane& plane, const Map& map, Contour3D& out)
{
    out.clear();
    Map stored;
    CZavVector::CollectSectionSegments(faceCount, map, stored);
    std::vector<Contour3D> chain;
    const int rc = ReferenceBuildChain(stored, chain);
    if (rc != 1)
        return rc;
    Contour3D poly;
    for (const Contour3D& link : chain)
        poly.push_back(link[0]);
    if (poly.size() <= 2 || !Near(chain.front()[0], chain.back()[1]))
        return 0;
    if (!CZavVector::IsContourInPlane(plane, poly))
        return 0;
    Vec3 n;
    CZavVector::NormalOfContour(n, poly);
    if (n == ZV_ORIGIN)
        return -22;
    double angle = 0.0;
    const int ac = CZavVector::AngleBetween(n, plane.GetNormal(), angle);
    if (ac < 0)
        return ac;
    if (CZavVector::IsEqualEps(angle, ZV_PI, ZV_ANGLE_EPS))
        CZavVector::ReverseContour(poly, out);
    else if (CZavVector::IsEqualEps(angle, 0.0, ZV_ANGLE_EPS))
        out = std::move(poly);
    else
        return -22;
    return 1;
}

using RandomBeams::RandomBeam;

// The face hits of a plane through a point inside the body's box; the
// normal is often along an axis so that sections run along edges.
Map SectionMap(std::mt19937& rng, const Contour3D& body, int faces, CPlane& plane)
{
    std::uniform_real_distribution<double> unit(0, 1), dir(-1, 1);
    Vec3 lo = body[0], hi = body[0];
    for (const Vec3& p : body)
    {
        lo = Vec3(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi = Vec3(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
    }
    Vec3 p(lo.x + (hi.x - lo.x) * unit(rng), lo.y + (hi.y - lo.y) * unit(rng),
           lo.z + (hi.z - lo.z) * unit(rng));
    if (rng() % 4 == 0)
        p = body[rng() % body.size()];
    Vec3 n(dir(rng), dir(rng), dir(rng));
    const int axis = static_cast<int>(rng() % 5);
    if (axis < 3)
        n = Vec3(axis == 0, axis == 1, axis == 2);
    plane.Set(n, p);
    Map map;
    for (int f = 1; f <= faces; ++f)
    {
        Contour3D face, hits;
        if (CZavVector::GetBodyFaceContour(f, body, face) != 1)
            continue;
        CZavVector::IntersectPlanePolygon(plane, static_cast<int>(face.size()), face.data(), hits);
        if (!hits.empty())
            map[f] = hits;
    }
    return map;
}

// Damage of one kind: a segment turned, dropped, doubled onto another
// face, shortened to a point, lengthened to three points, moved a little
// (within or beyond the tolerance), or a stray segment added.
void Damage(std::mt19937& rng, Map& map, int faces)
{
    if (map.empty())
        return;
    auto it = map.begin();
    std::advance(it, static_cast<long>(rng() % map.size()));
    Contour3D& seg = it->second;
    std::uniform_real_distribution<double> off(-1, 1);
    switch (rng() % 8)
    {
    case 0:
        if (seg.size() == 2)
            std::swap(seg[0], seg[1]);
        break;
    case 1: map.erase(it); break;
    case 2: map[1 + static_cast<int>(rng() % faces)] = seg; break;
    case 3: seg.resize(1); break;
    case 4: seg.push_back(seg[0]); break;
    case 5: seg[0] = seg[0] + Vec3(off(rng), off(rng), off(rng)) * (rng() % 2 ? 1e-5 : 0.5); break;
    case 6:
        map[1 + static_cast<int>(rng() % faces)] = {Vec3(off(rng), 0, 0), Vec3(0, off(rng), 1)};
        break;
    default: seg = {seg[0], seg[0]}; break;
    }
}

TEST(SectionChain, SameAsTheMapChainOnRandomSectionsAndDamagedMaps)
{
    std::mt19937 rng(1913);
    int nChains = 0, nFailures = 0;
    for (int n = 0; n < 800; ++n)
    {
        int faces = 0;
        const Contour3D body = RandomBeam(rng, &faces);
        CPlane plane;
        Map map = SectionMap(rng, body, faces, plane);
        const int nDamage = n % 3 == 0 ? 0 : static_cast<int>(1 + rng() % 3);
        for (int k = 0; k < nDamage; ++k)
            Damage(rng, map, faces);
        // A face count below the body's leaves the last faces out.
        const int nFaces = rng() % 6 == 0 ? faces - 1 : faces;
        Contour3D want, got = {Vec3(1, 2, 3)};
        const int rcWant = ReferenceChain(nFaces, plane, map, want);
        const int rcGot = CZavVector::ChainSectionSegments(nFaces, plane, map, got);
        SCOPED_TRACE(testing::Message() << "case " << n);
        ASSERT_EQ(rcGot, rcWant);
        EXPECT_TRUE(got == want);
        nChains += rcWant == 1;
        nFailures += rcWant != 1;
    }
    // Both the chains and the failing maps must be reached.
    EXPECT_GT(nChains, 200) << nChains;
    EXPECT_GT(nFailures, 300) << nFailures;
}

// The faces of the map whose two points lie on one edge of the face, every
// edge measured by its distances.
std::vector<int> ReferenceEdgeSegmentFaces(const Contour3D& body, int faces, const Map& map)
{
    std::vector<int> out;
    for (int f = 1; f <= faces; ++f)
    {
        const auto it = map.find(f);
        if (it == map.end() || it->second.size() != 2)
            continue;
        Contour3D face;
        CZavVector::GetBodyFaceContour(f, body, face);
        const int n = static_cast<int>(face.size());
        for (int j = 0; j < n; ++j)
        {
            const Vec3Pair e(face[j], face[(j + 1) % n] - face[j]);
            if (CZavVector::IsEqualEps(CZavVector::DistPointSegment3D(it->second[0], e), 0.0,
                                       ZV_EPS) &&
                CZavVector::IsEqualEps(CZavVector::DistPointSegment3D(it->second[1], e), 0.0,
                                       ZV_EPS))
            {
                out.push_back(f);
                break;
            }
        }
    }
    return out;
}

// Per face: two points along one edge (a little off it, by distances around
// the tolerance), on two edges, or one or three points.
Map EdgePointMap(std::mt19937& rng, const Contour3D& body, int faces)
{
    static const double kOff[] = {0, 1e-4, 9e-4, 0.0011, 0.0019, 0.0021, 0.003, 0.01, 1};
    std::uniform_real_distribution<double> along(-0.1, 1.1), dir(-1, 1);
    auto off = [&]() {
        const double d = kOff[rng() % 9];
        return Vec3(dir(rng), dir(rng), dir(rng)) * d;
    };
    Map map;
    for (int f = 1; f <= faces; ++f)
    {
        Contour3D face;
        CZavVector::GetBodyFaceContour(f, body, face);
        const size_t n = face.size();
        auto onEdge = [&](size_t j) {
            const Vec3& a = face[j];
            const Vec3& b = face[(j + 1) % n];
            return a + (b - a) * along(rng) + off();
        };
        const size_t j = rng() % n;
        switch (rng() % 5)
        {
        case 0: break;
        case 1: map[f] = {onEdge(j), onEdge((j + 1 + rng() % (n - 1)) % n)}; break;
        case 2: map[f] = {onEdge(j)}; break;
        case 3: map[f] = {onEdge(j), onEdge(j), onEdge(j)}; break;
        default: map[f] = {onEdge(j), onEdge(j)}; break;
        }
    }
    return map;
}

TEST(SectionChain, EdgeSegmentFacesSameAsTheDistanceTest)
{
    std::mt19937 rng(2207);
    int nFound = 0;
    for (int n = 0; n < 4000; ++n)
    {
        int faces = 0;
        const Contour3D body = RandomBeam(rng, &faces);
        const Map map = EdgePointMap(rng, body, faces);
        std::vector<int> got;
        if (faces == 6)
            CZavVector::FindEdgeSegmentFacesBody8(body.data(), map, got);
        else
            CZavVector::FindEdgeSegmentFacesBody12(body.data(), map, got);
        const std::vector<int> want = ReferenceEdgeSegmentFaces(body, faces, map);
        SCOPED_TRACE(testing::Message() << "case " << n);
        EXPECT_EQ(got, want);
        nFound += static_cast<int>(want.size());
    }
    EXPECT_GT(nFound, 500) << nFound;
}

} // namespace
