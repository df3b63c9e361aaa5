// CBalken corner order: the outline analysis that finds the one reading of
// an outline that makes a beam of the beam's width, and the check that
// compares a beam's corners with it, reports and repairs.
#include "parts/beams/CBalken.h"

#include "core/ZavTyp.h"
#include "geometry/CZavVector.h"
#include "geometry/CZavVectorBalken.h"
#include "parts/beams/CBT4.h"
#include "platform/Paths.h"

#include <bit>
#include <cstdint>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
const double kSide = 1.5; // side-line tolerance

// Positions in the band outline of the side lines' lowest and highest points.
struct SideScan
{
    bool bOutLeft = false, bOutRight = false;
    int a0 = -1, a1 = -1, b0 = -1, b1 = -1;
};

void Extend(int& lo, int& hi, const Contour3D& t, int j)
{
    if (lo < 0 || t[j].y < t[lo].y)
        lo = j;
    if (hi < 0 || t[j].y > t[hi].y)
        hi = j;
}

SideScan Scan(const Contour3D& t, double b)
{
    SideScan s;
    for (int j = 0; j < static_cast<int>(t.size()); ++j)
    {
        const CReal x(t[j].x);
        s.bOutLeft = s.bOutLeft || x < -kSide;
        s.bOutRight = s.bOutRight || x > b + kSide;
        if (x > -kSide && x < kSide)
            Extend(s.a0, s.a1, t, j);
        if (x > b - kSide && x < b + kSide)
            Extend(s.b0, s.b1, t, j);
    }
    return s;
}

// The corner candidates: E without the points strictly inside a side.
void Candidates(const Contour3D& e, const SideScan& s, Contour3D& k)
{
    k.clear();
    k.reserve(e.size());
    const bool bCrossed = s.a0 < s.b0 && s.b0 < s.a1;
    for (int j = 0; j < static_cast<int>(e.size()); ++j)
    {
        const bool bNamed = j == s.a0 || j == s.a1 || j == s.b0 || j == s.b1;
        const bool bInside = bCrossed ? (j > s.a1 || (s.b0 < j && j < s.b1))
                                      : ((s.a0 < j && j < s.a1) || (s.b1 < j && j < s.b0));
        if (bNamed || !bInside)
            k.push_back(Vec3(e[j].x, e[j].y, 0.0));
    }
}

// k with the points at the given places entered twice, into q.
void Doubled(const Contour3D& k, std::initializer_list<int> at, Contour3D& q)
{
    q.clear();
    q.reserve(k.size() + at.size());
    for (int j = 0; j < static_cast<int>(k.size()); ++j)
    {
        q.push_back(k[j]);
        for (int d : at)
        {
            if (d == j)
                q.push_back(k[j]);
        }
    }
}

// The ordered corners of the candidates k into out (empty for none).
void OrderedList(const Contour3D& k, const SideScan& s, int n, bool bSix, Contour3D& out)
{
    switch (n)
    {
    case 4:
        if (s.b0 == s.b1)
            return Doubled(k, {s.b0}, out);
        break;
    case 5:
        if (bSix)
            return Doubled(k, {1, 3}, out);
        out = k;
        return;
    case 6:
        if (s.b0 - s.a0 == 4)
            return Doubled(k, {s.b0}, out);
        if (s.b1 - s.a1 == 1)
            return Doubled(k, {s.b1}, out);
        break;
    case 7: out = k; return;
    default: break;
    }
    out.clear();
}

// Twice the signed area of the triangle a, b, c.
double Cross(const Vec3& a, const Vec3& b, const Vec3& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Whether the segments ab and cd cross at a point inside both.
bool CrossProperly(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d)
{
    const double d1 = Cross(a, b, c), d2 = Cross(a, b, d);
    const double d3 = Cross(c, d, a), d4 = Cross(c, d, b);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Whether two edges of the closed outline that share no corner cross, or
// the outline comes back to one of its corners after other corners (a point
// entered twice in a row is a corner of no length and stays allowed).
bool CrossesItself(const Contour3D& c)
{
    const int m = static_cast<int>(c.size()) - 1; // edges; the last point closes
    for (int i = 0; i < m; ++i)
    {
        for (int j = i + 2; j < m; ++j)
        {
            if (i == 0 && j == m - 1)
                continue;
            const bool bSame = c[i].x == c[j].x && c[i].y == c[j].y;
            if (bSame || CrossProperly(c[i], c[i + 1], c[j], c[j + 1]))
                return true;
        }
    }
    return false;
}

// The band outline of start s: the reading from s on, closed, at z 0.
void Band(const Contour3D& r, int s, Contour3D& e)
{
    const int m = static_cast<int>(r.size());
    e.clear();
    e.reserve(static_cast<size_t>(m) + 1);
    for (int i = 0; i < m; ++i)
        e.push_back(Vec3(r[(s + i) % m].x, r[(s + i) % m].y, 0.0));
    e.push_back(e.front());
}

// The band laid on its first edge: that edge along +Y from the origin;
// false when the first edge points into the half plane of negative X or
// straight down (its angle below w0 or not below w180, the radians of 0 and
// 180 degrees). moved is the laying's scratch.
bool LayOnFirstEdge(const Contour3D& e, CReal w0, CReal w180, Contour3D& moved, Contour3D& t)
{
    const CReal w = atan2(CReal(e[1].x - e[0].x), CReal(e[1].y - e[0].y));
    if (w < w0 || !(w < w180))
        return false;
    moved.clear();
    moved.reserve(e.size());
    for (const Vec3& p : e)
        moved.push_back(Vec3(p.x - e[0].x, p.y - e[0].y, 0.0));
    Vec3 axis(0, 0, 0);
    CZavVector::AxisVector(2, axis);
    t.resize(moved.size());
    CZavVector::RotatePoints(axis, double(w), static_cast<int>(moved.size()), moved.data(),
                             t.data());
    return true;
}

// The box whose face tells the outline's direction: the same for every beam.
const Contour3D& DirectionBox()
{
    static const Contour3D box = [] {
        Contour3D b;
        CZavVectorBalken::MakeBoxCorners(CReal(10000), CReal(400), CReal(200), CReal(0), CReal(0),
                                         CReal(0), b);
        return b;
    }();
    return box;
}
} // namespace

void CBalken::OrderCornerPoints(C3DObject* pBeam, Contour3D& outline, Contour3D& result)
{
    result.clear();
    if (!pBeam)
        return;
    CZavVector::RemoveDuplicatePoints(outline);
    if (outline.empty())
        return;
    outline.push_back(outline.front());
    const int n = static_cast<int>(outline.size());
    const double b = double(pBeam->GetBreite());
    const bool bBackwards = CZavVector::CompareContourToBodyFace(DirectionBox(), 2, outline) == 10;
    // The reading, the band, its laid copy, the laying's scratch and the
    // candidates serve every start, and every beam of the thread.
    thread_local Contour3D r, e, moved, t, k;
    r.clear();
    r.reserve(static_cast<size_t>(n));
    for (int j = 0; j <= n - 2; ++j)
        r.push_back(bBackwards ? outline[n - 1 - j] : outline[j]);
    const CReal w0 = CTools::DegToRadNormalized(CReal(0));
    const CReal w180 = CTools::DegToRadNormalized(CReal(180));
    for (int s = 0; s <= n - 2; ++s)
    {
        Band(r, s, e);
        if (e.size() < 2 || !LayOnFirstEdge(e, w0, w180, moved, t))
            continue;
        const SideScan scan = Scan(t, b);
        if (scan.bOutLeft || scan.bOutRight || scan.a0 != 0 || scan.b0 < 0)
            continue;
        Candidates(e, scan, k);
        OrderedList(k, scan, n, pBeam->GetTyp() == ZavTyp::kBT6, result);
    }
    // A reading that leaves a point out cannot name every corner of the
    // class, and one whose outline crosses itself is no beam (the reader
    // turns such an outline over, and the next check takes it apart
    // again): stored, either would be ordered otherwise on the next
    // reading. No order exists then.
    const size_t nNeeded = pBeam->GetTyp() == ZavTyp::kBT6 ? 7 : 5;
    if (result.size() < nNeeded || CrossesItself(result))
        result.clear();
}

namespace
{
CString Num(double d) { return CTools::DoubleToString(d); }

// Appends the report to the debug file: opened without following a link,
// a regular file only, emptied first when it has reached its cap.
void AppendToDebugFile(const CString& strReport)
{
    const CString strPath = CBalken::GetDebugFilePath();
    const std::string folder = ZavNativePath(strPath.Left(strPath.ReverseFind(L'/')));
    mkdir(folder.c_str(), 0700);
    const int fd = open(ZavNativePath(strPath).c_str(),
                        O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    struct stat st = {};
    const std::string text = (strReport + L"\n").ToUtf8();
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<long>(text.size()) <= CBalken::kDebugFileCap)
    {
        if (st.st_size + static_cast<long>(text.size()) > CBalken::kDebugFileCap)
            (void)ftruncate(fd, 0);
        (void)write(fd, text.data(), text.size());
    }
    close(fd);
}
} // namespace

CString CBalken::GetDebugFilePath()
{
    return ZavConfigDir() + L"/ZavEditor/PruefeBT4orBT6_Punkte.txt";
}

namespace
{
// Whether the corner holds exactly x and y (the sign of a zero too).
bool HoldsExactly(const CPosition& c, double x, double y)
{
    return std::bit_cast<uint64_t>(double(c.GetX())) == std::bit_cast<uint64_t>(x) &&
           std::bit_cast<uint64_t>(double(c.GetY())) == std::bit_cast<uint64_t>(y);
}

bool CheckCorners(C3DObject* pObject, bool bRepair, bool bSecondSetCurrent);
} // namespace

bool CBalken::CheckCornerPoints(C3DObject* pObject, bool bRepair)
{
    return CheckCorners(pObject, bRepair, false);
}

bool CBalken::CheckCornerPointsAfterRead(C3DObject* pObject)
{
    return CheckCorners(pObject, true, true);
}

namespace
{
bool CheckCorners(C3DObject* pObject, bool bRepair, bool bSecondSetCurrent)
{
    CBT4* pBeam = dynamic_cast<CBT4*>(pObject);
    if (!pBeam || !ZavTyp::IsBeam(pBeam->GetTyp()))
        return false;
    // Only this check's own finding is cleared; other codes stay.
    if (pBeam->GetUngueltig() == 7)
        pBeam->SetUngueltig(0);
    const int n = pBeam->GetCornerCount();
    // Scratch of every beam of the thread; neither is read once the repair
    // recalculates the beam.
    thread_local Contour3D outline, q;
    outline.clear();
    outline.reserve(static_cast<size_t>(n) + 2); // the order closes it once more
    for (int i = 0; i <= n; ++i)
    {
        const CPosition& c = pBeam->CheckCorner(i % n);
        outline.push_back(Vec3(double(c.GetX()), double(c.GetY()), 0.0));
    }
    CBalken::OrderCornerPoints(pBeam, outline, q);
    CString report;
    const CString strLine = pBeam->GetOrgString();
    if (q.empty())
    {
        report += strLine + L"\n";
        pBeam->SetUngueltig(7);
    }
    bool bDue = false;
    const int nNamed = std::min(n, static_cast<int>(q.size()));
    for (int i = 0; i < nNamed; ++i)
    {
        const CPosition& c = pBeam->CheckCorner(i);
        bDue = bDue || q[i].x != double(c.GetX()) || q[i].y != double(c.GetY());
        if (c.GetX() == q[i].x && c.GetY() == q[i].y)
            continue;
        report += strLine + L" " + CTools::IntToString(i) + L" " + Num(q[i].x) + L" " +
                  Num(double(c.GetX())) + L" " + Num(q[i].y) + L" " + Num(double(c.GetY())) + L"\n";
    }
    if (bRepair && !q.empty())
    {
        bool bMoved = false;
        for (int i = 0; i < nNamed; ++i)
        {
            CPosition& c = pBeam->CheckCorner(i);
            bMoved = bMoved || !HoldsExactly(c, q[i].x, q[i].y);
            c = CPosition(q[i].x, q[i].y, c.GetZ());
        }
        // The record's length field follows the repaired corners (the second
        // set is found from the corners' x and y alone).
        if (bMoved || !bSecondSetCurrent)
            pBeam->UpdateLengthFromCorners();
        pBeam->SaveState();
        pBeam->Recalculate();
        if (!report.IsEmpty())
            report += pBeam->GetInfoText() + L"\n";
    }
    if (!report.IsEmpty())
        AppendToDebugFile(report);
    return bDue;
}
} // namespace
