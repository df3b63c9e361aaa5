// CZavLeimAnlage: the bead lines over the regions or the table, the regions
// in 2D with their X-parallel edges, and the clipping of the beads.
#include "elementcalc/glue/CZavLeimAnlage.h"

#include "elementcalc/glue/CZavRaupenObject.h"
#include "geometry/CZavVector.h"

namespace
{
// Lays parallel bead lines across a rectangle and prepares the regions that later cut them. The
// start position picks the corner and the two directions: one reference line gives the travel
// direction, the other the stepping direction and the width to fill. Both ways in, over the board
// regions and over the table, end in CreateBeadLines, which needs a table with an area and a bead
// spacing other than zero. It fills two parallel lists, lines and end points, in which equal
// indexes belong together. PrepareRegions2D must run before beads are clipped, since clipping
// works on the 2D lists it fills.
constexpr double kEps = 0.001;

// A zero vector comes back unchanged, which avoids a division by zero; callers must not count on
// length 1 in that case.
Vec3 Unit(const Vec3& v)
{
    const double d = v.Length();
    return d > 0 ? v * (1.0 / d) : v;
}

// End 1 switches the glue on, any other end switches it off. The switching point starts out equal
// to the geometric point.
RaupenPunkt EndPoint(int nArt, int nEnde, int nCode, const Vec3& pt, double dAngle)
{
    RaupenPunkt p;
    p.m_nArt = nArt;
    p.m_nEnde = nEnde;
    p.m_nSchaltung = nEnde == 1 ? Schaltung::kEin : Schaltung::kAus;
    p.m_nKantenCode = nCode;
    p.m_ptPunkt = pt;
    p.m_ptSchaltPunkt = pt;
    p.m_dKantenWinkel = dAngle;
    return p;
}

// X-parallel edges of one region; none for 2 points or fewer.
void CollectXEdges(const Contour2D& c, int nRegion, std::vector<RegionKante>& out)
{
    if (c.size() <= 2)
        return;
    for (int j = 0; j < static_cast<int>(c.size()); ++j)
    {
        Vec2Pair e;
        CZavVector::GetContourEdge2D(c, j, e);
        // The second member of an edge is its direction, not its end point, so a y part within
        // 0.001 of zero means the edge runs along X.
        if (CZavVector::IsEqualEps(e.second.y, 0.0, kEps))
            out.push_back({e, nRegion});
    }
}
} // namespace

// Start positions 1 and 4 start at p and run to q.x; 2 and 3 start at q and run back to p.x. With
// p = (0,5) and q = (100,40), position 1 gives (0,5) to (100,5) and position 2 gives (100,40) to
// (0,40). For other values the line stays as constructed.
Vec3Pair CZavLeimAnlage::MakeXReferenceLine(const Vec3& p, const Vec3& q) const
{
    Vec3Pair line;
    const int n = m_pKonfigurator ? m_pKonfigurator->GetStartposition() : 0;
    if (n == 1 || n == 4)
        CZavVector::MakeSegment3D(p, Vec3(q.x, p.y, p.z), line);
    else if (n == 2 || n == 3)
        CZavVector::MakeSegment3D(q, Vec3(p.x, q.y, q.z), line);
    return line;
}

// Here positions 1 and 2 step from p towards q.y, and 3 and 4 from q towards p.y. Together with
// the X line this makes position 1 the corner with the smallest x and y when p holds the minimum
// and q the maximum.
Vec3Pair CZavLeimAnlage::MakeYReferenceLine(const Vec3& p, const Vec3& q) const
{
    Vec3Pair line;
    const int n = m_pKonfigurator ? m_pKonfigurator->GetStartposition() : 0;
    if (n == 1 || n == 2)
        CZavVector::MakeSegment3D(p, Vec3(p.x, q.y, p.z), line);
    else if (n == 3 || n == 4)
        CZavVector::MakeSegment3D(q, Vec3(q.x, p.y, q.z), line);
    return line;
}

bool CZavLeimAnlage::HasTable() const
{
    if (!m_pKonfigurator)
        return false;
    const Contour3D table = {m_pKonfigurator->GetLinksUnten(), m_pKonfigurator->GetRechtsUnten(),
                             m_pKonfigurator->GetRechtsOben(), m_pKonfigurator->GetLinksOben()};
    // Stays 0 if no area is delivered, so a table whose corners all coincide counts as no table.
    double dArea = 0;
    CZavVector::ContourArea(table, dArea);
    return dArea > 0;
}

int CZavLeimAnlage::CreateBeads(std::vector<Vec3Pair>& lines, std::vector<RaupenEnden>& ends,
                                bool bMakeBeads)
{
    Vec3 minX(0, 0, 0), maxX(0, 0, 0), minY(0, 0, 0), maxY(0, 0, 0);
    CZavVector::MinXPointOfContours(m_vPlattenRegionen, minX);
    CZavVector::MaxXPointOfContours(m_vPlattenRegionen, maxX);
    CZavVector::MinYPointOfContours(m_vPlattenRegionen, minY);
    CZavVector::MaxYPointOfContours(m_vPlattenRegionen, maxY);
    // The beads are laid over the rectangle around all board regions, not over each region. They
    // can therefore cross gaps between boards until they are clipped.
    const Contour3D rect = {Vec3(minX.x, minY.y, minX.z), Vec3(maxX.x, minY.y, minX.z),
                            Vec3(maxX.x, maxY.y, minX.z), Vec3(minX.x, maxY.y, minX.z)};
    const int nResult =
        CreateBeadLines(MakeXReferenceLine(minX, maxX), MakeYReferenceLine(minY, maxY), rect,
                        RaupenArt::kPlatte, lines, ends);
    // The list index becomes the bead number, so numbers rise from 0 in list order; the search for
    // active beads and the nozzle sets rely on that.
    if (bMakeBeads)
        for (size_t i = 0; i < lines.size() && i < ends.size(); ++i)
            m_plRaupen.emplace_back(NewBead(ends[i], lines[i], static_cast<int>(i)));
    return nResult;
}

// Lines that miss the contour, touch it in one point or cross it more than
// twice are left out; the kept ones are numbered without gaps.
int CZavLeimAnlage::CreateBeadLines(const Vec3Pair& xLine, const Vec3Pair& yLine,
                                    const Contour3D& contour, int nArt,
                                    std::vector<Vec3Pair>& lines, std::vector<RaupenEnden>& ends)
{
    lines.clear();
    ends.clear();
    if (!HasTable() || !m_pKonfigurator)
        return 0;
    // The corner takes its x from one reference line and its y from the other, because the two
    // lines need not start at the same point.
    const Vec3 o(xLine.first.x, yLine.first.y, 0);
    const Vec3 v = Unit(yLine.second);
    const Vec3 w = Unit(xLine.second);
    // The reference line's direction is not normalised, so its length is the full width to be
    // covered.
    const double dWidth = yLine.second.Length();
    const double u = m_pKonfigurator->GetLeimraupenabstand();
    if (CZavVector::IsEqualEps(u, 0.0, kEps))
        return 0;
    // A width of 2500 with a spacing of 12.5 gives n = 200 and, as both ends count, 201 candidate
    // lines.
    const int n = CZavVector::TruncToInt(dWidth / u);
    for (int i = 0; i <= n; ++i)
    {
        Vec3 p = o;
        // Each offset is measured from the corner and not from the previous line, so rounding
        // errors do not add up.
        CZavVector::PointAlongVector(o, v, i * u, false, p);
        const Vec3Pair line(p, w);
        Contour3D hits;
        CZavVector::IntersectLineContour(line, contour, true, hits);
        if (hits.size() != 2 || CZavVector::PointsEqual(hits[0], hits[1]))
            continue;
        Vec3Pair seg;
        CZavVector::MakeSegment3D(hits[0], hits[1], seg);
        std::vector<double> angles;
        std::vector<int> codes;
        CZavVector::SegmentEndsOnPolygon3D(contour, seg, angles, codes);
        if (angles.size() != 2 || codes.size() != 2)
            continue;
        // The line is stored with its start point and unit direction, not cut to the contour; its
        // extent is found in the matching entry of ends. Both lists must grow together.
        lines.push_back(line);
        ends.push_back({EndPoint(nArt, 1, codes[0], hits[0], angles[0]),
                        EndPoint(nArt, 2, codes[1], hits[1], angles[1])});
    }
    return !lines.empty() && lines.size() == ends.size() ? 1 : 0;
}

int CZavLeimAnlage::PlanOverTable()
{
    Vec3 corners[4] = {Vec3(0, 0, 0), Vec3(0, 0, 0), Vec3(0, 0, 0), Vec3(0, 0, 0)};
    if (m_pKonfigurator)
    {
        corners[0] = m_pKonfigurator->GetLinksOben();
        corners[1] = m_pKonfigurator->GetRechtsOben();
        corners[2] = m_pKonfigurator->GetRechtsUnten();
        corners[3] = m_pKonfigurator->GetLinksUnten();
    }
    // With equal coordinates the strict comparisons keep the earlier corner. On a rectangular
    // table that does not matter, since only the x of one reference start and the y of the other
    // form the corner of the bead lines.
    Vec3 maxX = corners[0], minX = corners[0], maxY = corners[0], minY = corners[0];
    for (const Vec3& c : corners)
    {
        maxX = c.x > maxX.x ? c : maxX;
        minX = c.x < minX.x ? c : minX;
        maxY = c.y > maxY.y ? c : maxY;
        minY = c.y < minY.y ? c : minY;
    }
    const Contour3D table = {corners[3], corners[2], corners[1], corners[0]};
    return CreateBeadLines(MakeXReferenceLine(minX, maxX), MakeYReferenceLine(minY, maxY), table,
                           RaupenArt::kTisch, m_vTischLinien, m_vTischEnden);
}

// Appends to the 2D regions and edge lists without clearing them, so a second run on the same
// regions would enter them twice.
void CZavLeimAnlage::PrepareRegions2D()
{
    for (int i = 0; i < static_cast<int>(m_vPlattenRegionen.size()); ++i)
    {
        Contour2D c;
        CZavVector::ContourTo2D(m_vPlattenRegionen[static_cast<size_t>(i)], c);
        if (!c.empty())
            m_vPlattenRegionen2D.push_back(c);
        CollectXEdges(c, i, m_vPlattenKanten);
    }
    for (int i = 0; i < static_cast<int>(m_vPSFRegionen.size()); ++i)
    {
        Contour2D c;
        CZavVector::ContourTo2D(m_vPSFRegionen[static_cast<size_t>(i)], c);
        if (!c.empty())
            m_vPSFRegionen2D.push_back(c);
        CollectXEdges(c, i, m_vPSFKanten);
    }
}
