// CZavLeimAnlage: the crossings of every bead with the region outlines.
#include "elementcalc/glue/CZavLeimAnlage.h"

#include "elementcalc/glue/CZavRaupenObject.h"
#include "geometry/CZavVector.h"

namespace
{
constexpr double kEps = 0.001;

// The Y extent of a region's bounding box, used to skip beads that cannot meet it.
struct YRange
{
    double lo = 0, hi = 0;
    bool Holds(double y) const
    {
        // Both limits belong to the range, widened by the tolerance: with lo = 100 a bead at
        // 99.9995 still counts, so one running along the outline is not lost to rounding.
        return (y >= lo && y <= hi) || CZavVector::IsEqualEps(y, lo, kEps) ||
               CZavVector::IsEqualEps(y, hi, kEps);
    }
};
} // namespace

// True when the piece lies wholly on a single edge of another region. Both pairs hold a point and
// a direction, so second is compared for parallelism and End() gives the far end. A piece reaching
// beyond the edge does not count.
bool CZavLeimAnlage::IsOnOtherRegionEdge(const Vec2Pair& piece, int nRegion, int nArt) const
{
    const std::vector<RegionKante>& edges =
        nArt == RaupenArt::kPlatte ? m_vPlattenKanten : m_vPSFKanten;
    for (const RegionKante& k : edges)
    {
        // The region's own edges must not count, or a piece along its own outline would be
        // reported too.
        if (k.m_nRegion == nRegion)
            continue;
        const bool bParallel =
            CZavVector::VectorsSameDirection2D(k.m_Kante.second, piece.second) ||
            CZavVector::VectorsOppositeDirection2D(k.m_Kante.second, piece.second);
        if (bParallel && CZavVector::IsPointOnLineSegment2D(piece.first, k.m_Kante) &&
            CZavVector::IsPointOnLineSegment2D(piece.End(), k.m_Kante))
            return true;
    }
    return false;
}

// The ends of every inside piece that lie on the region's outline become
// points of the bead's track of the kind.
void CZavLeimAnlage::ClipBead(CZavRaupenObject& bead, const Contour2D& region, int nRegion,
                              int nArt) const
{
    const Vec3 e = bead.GetEnden().m_Start.m_ptPunkt;
    const Vec3 f = bead.GetEnden().m_Ende.m_ptPunkt;
    std::vector<ClipSegment> pieces;
    if (CZavVector::ClipLineByPolygon2D(Vec2(e.x, e.y), Vec2(f.x, f.y), region, pieces) != 1)
        return;
    for (const ClipSegment& s : pieces)
    {
        const Vec2Pair piece(Vec2(s.piece.first.x, s.piece.first.y),
                             Vec2(s.piece.second.x, s.piece.second.y));
        // Only inside pieces give points. For PSF regions, a piece running along the edge of a
        // neighbouring region is dropped as well, so a shared edge adds no points; board regions
        // have no such test.
        if (s.inside != 1 || (nArt == RaupenArt::kPSF && IsOnOtherRegionEdge(piece, nRegion, nArt)))
            continue;
        std::vector<double> angles;
        std::vector<int> codes;
        CZavVector::SegmentEndsOnPolygon2D(region, piece, angles, codes);
        // Angles and codes are read in parallel by end, so lists of unequal length cannot be
        // matched and the piece is left out.
        if (angles.size() != codes.size())
            continue;
        for (size_t r = 0; r < codes.size(); ++r)
        {
            // Ends with these two codes add no point, so a piece can give two points, one or none.
            if (codes[r] == 0 || codes[r] == 5)
                continue;
            const Vec2 at = r == 0 ? piece.first : piece.End();
            RaupenPunkt p;
            p.m_nArt = nArt;
            p.m_nKantenCode = codes[r];
            p.m_ptPunkt = Vec3(at.x, at.y, 0);
            // The switching position starts out on the crossing itself.
            p.m_ptSchaltPunkt = p.m_ptPunkt;
            p.m_dKantenWinkel = angles[r];
            bead.AddPoint(&p, nArt);
        }
    }
}

void CZavLeimAnlage::ClipBeads(const std::vector<Contour2D>& regions, int nArt)
{
    if (regions.empty() || m_plRaupen.empty())
        return;
    // One entry for each region, at the same index. Outlines of fewer than three points keep 0..0,
    // which the size test in the loop below stops from being used.
    std::vector<YRange> ranges(regions.size());
    for (size_t b = 0; b < regions.size(); ++b)
        if (regions[b].size() > 2)
        {
            Vec2 lo, hi;
            CZavVector::BoundingBox2D(regions[b], lo, hi);
            ranges[b] = {lo.y, hi.y};
        }
    for (auto& pBead : m_plRaupen)
    {
        // The start Y stands for the whole bead, which holds only while beads run parallel to X; a
        // slanted one could be skipped although it crosses the region.
        const double y = pBead->GetEnden().m_Start.m_ptPunkt.y;
        for (size_t b = 0; b < regions.size(); ++b)
            if (regions[b].size() >= 3 && ranges[b].Holds(y))
                ClipBead(*pBead, regions[b], static_cast<int>(b), nArt);
    }
}
