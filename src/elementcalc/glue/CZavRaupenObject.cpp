// CZavRaupenObject: tracks, thinning, states, the switching list, reversal,
// offsets and repair.
#include "elementcalc/glue/CZavRaupenObject.h"

#include "geometry/CZavVector.h"

#include <algorithm>

namespace
{
// Collects the points where one bead crosses the regions and turns them into ordered entry and
// exit states. AddPoint stores copies in tracks the bead owns; sorting puts them in travel order,
// SimplifyTrack drops those where inside and outside do not change, and AssignStates marks the
// rest by turns, each step relying on the one before. The switching list later borrows pointers to
// these points, so thin the tracks before it is built, not after.
Vec2 To2D(const Vec3& p) { return Vec2(p.x, p.y); }

// Judges the whole stretch by its midpoint, which holds only while no crossing lies between a and
// b.
bool Inside(const std::vector<Contour2D>& regions, const Vec3& a, const Vec3& b)
{
    Vec3 m;
    CZavVector::Midpoint3D(a, b, m);
    return CZavVector::IsPointInAnyPolygon2D(regions, To2D(m), true) == 1;
}
} // namespace

CZavRaupenObject::CZavRaupenObject() : m_pZustand(new CZavRaupenZustand), m_dMinAbstand(0.001) {}

CZavRaupenObject::CZavRaupenObject(const RaupenEnden* pEnden, const Vec3Pair& line,
                                   CReal dMinAbstand, int nNummer)
    : m_Enden(*pEnden), m_Linie(line), m_pZustand(new CZavRaupenZustand),
      m_dMinAbstand(dMinAbstand), m_nNummer(nNummer)
{}

CZavRaupenObject::~CZavRaupenObject()
{
    for (auto& [nArt, spur] : m_mapSpuren)
        for (RaupenPunkt* p : spur)
            delete p;
    delete m_pZustand;
}

RaupenPunkt CZavRaupenObject::GetStartPoint() const
{
    return m_bUmgekehrt ? m_Enden.m_Ende : m_Enden.m_Start;
}

RaupenPunkt CZavRaupenObject::GetEndPoint() const
{
    return m_bUmgekehrt ? m_Enden.m_Start : m_Enden.m_Ende;
}

Vec3 CZavRaupenObject::GetDirection() const
{
    Vec3 v = GetEndPoint().m_ptPunkt - GetStartPoint().m_ptPunkt;
    const double d = v.Length();
    // A bead of zero length gives the zero vector instead of a division by zero.
    return d > 0 ? v * (1.0 / d) : v;
}

bool CZavRaupenObject::IsOnBead(const RaupenPunkt* p) const
{
    return CZavVector::IsPointOnSegment3D(p->m_ptPunkt, m_Enden.m_Start.m_ptPunkt,
                                          m_Enden.m_Ende.m_ptPunkt) != 0;
}

// The first point of a track is always taken; later ones only when they lie
// on the bead and repeat no position of the track.
void CZavRaupenObject::AddPoint(const RaupenPunkt* pPunkt, int nArt)
{
    auto* p = new RaupenPunkt(*pPunkt);
    Spur& spur = m_mapSpuren[nArt];
    const bool bTake =
        spur.empty() ||
        (IsOnBead(p) && std::none_of(spur.begin(), spur.end(), [p](const RaupenPunkt* q) {
             return CZavVector::PointsEqual(q->m_ptPunkt, p->m_ptPunkt) != 0;
         }));
    if (bTake)
        spur.push_back(p);
    else
        delete p;
}

const CZavRaupenObject::Spur* CZavRaupenObject::FindTrack(int nArt) const
{
    const auto it = m_mapSpuren.find(nArt);
    return it == m_mapSpuren.end() ? nullptr : &it->second;
}

// Distance counts from the travel start, so the order depends on the reversal flag. The stable
// sort keeps points at equal distance in the order they came in.
void CZavRaupenObject::SortByDistance(Spur& spur) const
{
    const Vec3 s = GetStartPoint().m_ptPunkt;
    auto dist = [&s](const RaupenPunkt* p) {
        double d = 0;
        CZavVector::PointDistance(s, p->m_ptPunkt, d);
        return d;
    };
    std::stable_sort(spur.begin(), spur.end(), [&dist](const RaupenPunkt* a, const RaupenPunkt* b) {
        return dist(a) < dist(b);
    });
}

void CZavRaupenObject::SortTrack(int nArt)
{
    const auto it = m_mapSpuren.find(nArt);
    if (it != m_mapSpuren.end())
        SortByDistance(it->second);
}

void CZavRaupenObject::SortTracks()
{
    for (auto& [nArt, spur] : m_mapSpuren)
        SortByDistance(spur);
}

// Looks for the pointer itself, not for an equal position; after success pPunkt must not be used
// again.
bool CZavRaupenObject::RemoveTrackPoint(Spur& spur, RaupenPunkt* pPunkt)
{
    const auto it = std::find(spur.begin(), spur.end(), pPunkt);
    if (it == spur.end())
        return false;
    spur.erase(it);
    delete pPunkt;
    return true;
}

bool CZavRaupenObject::SimplifyTrack(int nArt, const std::vector<Contour2D>& regions,
                                     bool bWithEnds)
{
    const auto it = m_mapSpuren.find(nArt);
    if (it == m_mapSpuren.end())
        return true;
    Spur& spur = it->second;
    const size_t n = spur.size();
    // The bead ends join as temporary neighbours so that the first and last real points can be
    // tested too.
    if (bWithEnds)
    {
        spur.insert(spur.begin(), new RaupenPunkt(GetStartPoint()));
        spur.push_back(new RaupenPunkt(GetEndPoint()));
    }
    bool bOk = true;
    if (n > 2 || (nArt == RaupenArt::kPSF && n == 2))
        for (size_t i = 2; i < spur.size();)
        {
            // With a region from 0 to 200 and points at 0, 100, 200 and 300, the point at 100 has
            // inside on both sides and goes. i stays, so 200 is tested next between 0 and 300, and
            // is kept.
            const bool bFirst = Inside(regions, spur[i - 2]->m_ptPunkt, spur[i - 1]->m_ptPunkt);
            const bool bSecond = Inside(regions, spur[i - 1]->m_ptPunkt, spur[i]->m_ptPunkt);
            if (bFirst != bSecond)
                ++i;
            else if (!RemoveTrackPoint(spur, spur[i - 1]))
            {
                bOk = false;
                break;
            }
        }
    if (bWithEnds && spur.size() >= 2)
    {
        delete spur.front();
        delete spur.back();
        spur.erase(spur.begin());
        spur.pop_back();
    }
    return bOk;
}

// Away from the travel start, the point is an exit if the stretch up to it is inside, otherwise an
// entry. On the start there is no stretch before it, so the one up to the next point or the bead
// end decides.
int CZavRaupenObject::FirstState(const RaupenPunkt* p, const RaupenPunkt* pNext,
                                 const std::vector<Contour2D>& regions) const
{
    const Vec3 s = GetStartPoint().m_ptPunkt;
    const Vec3 e = pNext ? pNext->m_ptPunkt : GetEndPoint().m_ptPunkt;
    if (CZavVector::PointsEqual(p->m_ptPunkt, s))
    {
        if (CZavVector::PointsEqual(p->m_ptPunkt, e))
            return Schaltung::kKeine;
        return Inside(regions, p->m_ptPunkt, e) ? Schaltung::kEin : Schaltung::kAus;
    }
    return Inside(regions, s, p->m_ptPunkt) ? Schaltung::kAus : Schaltung::kEin;
}

void CZavRaupenObject::AssignStates(int nArt, const std::vector<Contour2D>& regions)
{
    const auto it = m_mapSpuren.find(nArt);
    if (it == m_mapSpuren.end() || it->second.empty())
        return;
    Spur& spur = it->second;
    spur[0]->m_nSchaltung = FirstState(spur[0], spur.size() > 1 ? spur[1] : nullptr, regions);
    // Alternating needs a sorted, thinned track where each point changes sides: an entry at 100
    // makes 500 an exit and 700 an entry again.
    for (size_t i = 1; i < spur.size(); ++i)
        spur[i]->m_nSchaltung = Schaltung::Opposite(spur[i - 1]->m_nSchaltung);
}
