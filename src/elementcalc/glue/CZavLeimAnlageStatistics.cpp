// CZavLeimAnlage: the statistics files of beads, nozzle sets and tracks,
// and the queries on the configuration and regions kept for diagnosis.
#include "elementcalc/glue/CZavLeimAnlage.h"

#include "elementcalc/glue/CZavDuesenSatz.h"
#include "elementcalc/glue/CZavRaupenObject.h"
#include "elementcalc/glue/GlueFiles.h"
#include "core/CTools.h"
#include "geometry/CZavVector.h"
#include "platform/Clock.h"

namespace
{
using ExtremeOfContours = int (*)(const std::vector<Contour3D>&, Vec3&);

// The kernel's extreme point over the contours, the origin without any.
Vec3 ExtremePoint(ExtremeOfContours pfn, const std::vector<Contour3D>& contours)
{
    Vec3 p(0, 0, 0);
    // The function's return value is not used; whatever it leaves in p is the result.
    pfn(contours, p);
    return p;
}
} // namespace

// Writes one line of text for each bead, in list order, whether the bead is active or not.
void CZavLeimAnlage::WriteBeadStatistics(const CString& strPath) const
{
    CString s = L" --- Raupen statistik --- \n";
    for (const auto& p : m_plRaupen)
        s += p->GetText() + L"\n";
    GlueFiles::Write(strPath, s, false);
}

void CZavLeimAnlage::WriteNozzleStatistics(const CString& strPath) const
{
    CString s = L" --- DUESEN Statistik --- \n\n";
    // Sets are counted from 1 in this text, whereas BuildNozzleSets numbers them from 0: "Satz
    // Nr.: 1" is set number 0. Nozzles are counted from 0 in both.
    int k = 0;
    for (const auto& pSet : m_plDuesenSaetze)
    {
        ++k;
        s += L"X-Start: " + CTools::DoubleToString(pSet->GetFirstX()) + L"; Y-Start: " +
             CTools::DoubleToString(pSet->GetNozzleY(0)) + L"\n";
        for (int i = 0; i < pSet->GetDuesenAnzahl(); ++i)
        {
            const CZavRaupenObject* p = pSet->GetBead(i);
            // A nozzle without a bead is still listed, marked FEHLT, so that each set shows its
            // full row.
            s += L"Satz Nr.: " + CTools::IntToString(k) + L" DuesenNr.: " + CTools::IntToString(i) +
                 L" > " + (p ? p->GetText() : CString(L"FEHLT")) + L"\n";
        }
    }
    GlueFiles::Write(strPath, s, false);
}

// nArt selects which kind of track is printed, such as the board or the PSF track; the file has
// the same layout for each.
void CZavLeimAnlage::WriteTrackStatistics(const CString& strPath, int nArt) const
{
    CString s = L" --- Raupenpkte statistik --- \n";
    for (const auto& p : m_plRaupen)
        s += p->GetTrackText(nArt) + L"\n";
    GlueFiles::Write(strPath, s, false);
}

// Without a configurator the result is plain 0, not 10. An edge distance of 8 gives 18.
CReal CZavLeimAnlage::GetRandabstandPlus10() const
{
    return m_pKonfigurator ? m_pKonfigurator->GetRandabstand() + 10 : CReal(0);
}

// Can be negative: an edge distance of 0 gives -1.
CReal CZavLeimAnlage::GetRandabstandMinus1() const
{
    return m_pKonfigurator ? m_pKonfigurator->GetRandabstand() - 1 : CReal(0);
}

CReal CZavLeimAnlage::GetRandabstandPlus1() const
{
    return m_pKonfigurator ? m_pKonfigurator->GetRandabstand() + 1 : CReal(0);
}

// An edge distance of 8 gives 5; below 3 the result is negative.
CReal CZavLeimAnlage::GetRandabstandMinus3() const
{
    return m_pKonfigurator ? m_pKonfigurator->GetRandabstand() - 3 : CReal(0);
}

// Tests only against the bounding box, limits included, so a value can be in range although the
// contour itself has a notch there. A contour without a bounding box gives false.
bool CZavLeimAnlage::IsInYRange(CReal dValue, const Contour3D& contour)
{
    Vec3 lo, hi;
    return CZavVector::BoundingBox3D(contour, lo, hi) && dValue >= lo.y && dValue <= hi.y;
}

// Compares the carrying lines only: an edge far along the same line counts too, even when it does
// not overlap the given piece. Edges that cannot be formed are skipped.
bool CZavLeimAnlage::IsCollinearWithEdge(const Vec3Pair& line, const Contour3D& contour)
{
    for (int i = 0; i < static_cast<int>(contour.size()); ++i)
    {
        Vec3Pair edge;
        if (CZavVector::GetContourEdge(contour, i, edge) && CZavVector::LinesCollinear(line, edge))
            return true;
    }
    return false;
}

// Each part is padded to two digits, as in 09:05:03.
CString CZavLeimAnlage::GetTimeText()
{
    const ZavLocalTime t = ZavGetLocalTime();
    CString s;
    s.Format(L"%02u:%02u:%02u", unsigned(t.wHour), unsigned(t.wMinute), unsigned(t.wSecond));
    return s;
}

// The origin is returned when there are no PSF regions, so callers that must tell this from a real
// point at the origin have to check the regions themselves. The same holds for the three queries
// below.
Vec3 CZavLeimAnlage::GetMaxXPSFPoint() const
{
    return ExtremePoint(&CZavVector::MaxXPointOfContours, m_vPSFRegionen);
}

Vec3 CZavLeimAnlage::GetMinXPSFPoint() const
{
    return ExtremePoint(&CZavVector::MinXPointOfContours, m_vPSFRegionen);
}

Vec3 CZavLeimAnlage::GetMaxYPSFPoint() const
{
    return ExtremePoint(&CZavVector::MaxYPointOfContours, m_vPSFRegionen);
}

Vec3 CZavLeimAnlage::GetMinYPSFPoint() const
{
    return ExtremePoint(&CZavVector::MinYPointOfContours, m_vPSFRegionen);
}

bool CZavLeimAnlage::IsOnOtherRegionContour(const Vec3Pair& piece, int nRegion,
                                            const std::vector<Contour3D>& regions)
{
    const Vec2 a(piece.first.x, piece.first.y);
    // The pair holds a start point and a direction, so the end has to be computed before it can be
    // tested.
    const Vec3 end = piece.End();
    const Vec2 b(end.x, end.y);
    for (int r = 0; r < static_cast<int>(regions.size()); ++r)
    {
        // The piece's own region is left out, because a piece of its contour would otherwise
        // always match itself.
        if (r == nRegion)
            continue;
        Contour2D c;
        CZavVector::ContourTo2D(regions[static_cast<size_t>(r)], c);
        for (int i = 0; i < static_cast<int>(c.size()); ++i)
        {
            Vec2Pair edge;
            // Both ends must lie on the same edge. For an edge from (0,0) to (100,0), a piece from
            // (20,0) to (60,0) matches; one from (20,0) to (120,0) does not, even if the next edge
            // continues in line.
            if (CZavVector::GetContourEdge2D(c, i, edge) &&
                CZavVector::IsPointOnLineSegment2D(a, edge) &&
                CZavVector::IsPointOnLineSegment2D(b, edge))
                return true;
        }
    }
    return false;
}
