// The line-against-face routines as they stood before the face frame moved
// to plain coordinates on the stack: the reference of the equality test.
#pragma once

#include "calc/CCalculat.h"

#include "core/VecHelpers.h"
#include "platform/CObList.h"
#include "platform/CPtrList.h"

#include <utility>
#include <vector>

namespace FaceReference
{
namespace
{

enum class FaceOutcome
{
    Hit,
    Miss,
    Retry,
    Fail
};

// How one face is carried into its frame; the points are a closed outline.
struct FaceFrame
{
    int order = 0;     // axis permutation, 0 identity to 5
    CPosition origin;  // the first corner after the permutation
    CReal alpha;       // turn that puts the first edge on +x, radians
    CPosition n1;      // first-edge corner after the turn (tilt about y)
    CPosition n2;      // last corner after the first tilt (tilt about x)
    bool tiltX = true; // false where a list face keeps its collapsed frame
};

using EdgeIntersection = CPosition (*)(CPosition, CPosition, CPosition, CPosition);

struct FaceKind
{
    EdgeIntersection edge; // the two-segment intersection of the in-plane case
    CReal probe;           // probe distance of the final inside test
    bool listFace;         // a face given as a closed list
};

int AxisOrder(const std::vector<CPosition>& pts, int mode)
{
    CReal sx = 0, sy = 0, sz = 0;
    for (size_t i = 1; i < pts.size(); ++i)
    {
        sx += fabs(pts[i - 1].GetX() - pts[i].GetX());
        sy += fabs(pts[i - 1].GetY() - pts[i].GetY());
        sz += fabs(pts[i - 1].GetZ() - pts[i].GetZ());
    }
    if (mode == 2)
        std::swap(sy, sz);
    const bool xy = sx >= sy, yz = sy >= sz, xz = sx >= sz;
    if (xy)
        return yz ? 0 : (xz ? 1 : 2);
    if (yz)
        return xz ? 3 : 4;
    return 5;
}

CPosition Reorder(const CPosition& p, int order)
{
    const CReal x = p.GetX(), y = p.GetY(), z = p.GetZ();
    switch (order)
    {
    case 1: return CPosition(x, z, y);
    case 2: return CPosition(z, x, y);
    case 3: return CPosition(y, x, z);
    case 4: return CPosition(y, z, x);
    case 5: return CPosition(z, y, x);
    default: return p;
    }
}

CPosition Unorder(const CPosition& p, int order)
{
    const CReal x = p.GetX(), y = p.GetY(), z = p.GetZ();
    switch (order)
    {
    case 1: return CPosition(x, z, y);
    case 2: return CPosition(y, z, x);
    case 3: return CPosition(y, x, z);
    case 4: return CPosition(z, x, y);
    case 5: return CPosition(z, y, x);
    default: return p;
    }
}

CPosition Turn(const CPosition& p, const CReal& angle)
{
    const CReal rho = sqrt(p.GetX() * p.GetX() + p.GetY() * p.GetY());
    const CReal theta = atan2(p.GetY(), p.GetX()) + angle;
    return CPosition(rho * cos(theta), rho * sin(theta), p.GetZ());
}

CPosition Rounded(const CPosition& p)
{
    return CPosition(RoundTo001(p.GetX()), RoundTo001(p.GetY()), RoundTo001(p.GetZ()));
}

CReal Sign(const CReal& v) { return v < 0 ? CReal(-1) : CReal(1); }

CPosition TiltAboutY(const CPosition& p, const CPosition& n1)
{
    const CReal x = p.GetX();
    const CReal t = x / n1.GetX();
    return CPosition(Sign(x) * sqrt(fabs(x * x + n1.GetZ() * n1.GetZ() * t * t)), p.GetY(),
                     p.GetZ() - n1.GetZ() * t);
}

CPosition TiltAboutX(const CPosition& p, const CPosition& n2)
{
    const CReal y = p.GetY();
    const CReal t = y / n2.GetY();
    return CPosition(p.GetX(), Sign(y) * sqrt(fabs(y * y + n2.GetZ() * n2.GetZ() * t * t)),
                     p.GetZ() - n2.GetZ() * t);
}

CPosition ToPartFrame(const CPosition& p, const FaceFrame& f)
{
    CReal x = p.GetX(), y = p.GetY(), z = p.GetZ();
    if (f.tiltX)
    {
        const CReal k = f.n2.GetZ() / f.n2.GetY();
        y = Sign(y) * sqrt(fabs(y * y / (1 + k * k)));
        z = z + f.n2.GetZ() * (y / f.n2.GetY());
    }
    const CReal k = f.n1.GetZ() / f.n1.GetX();
    x = Sign(x) * sqrt(fabs(x * x / (1 + k * k)));
    z = z + f.n1.GetZ() * (x / f.n1.GetX());
    const CPosition turned = Turn(CPosition(x, y, z), f.alpha);
    const CPosition moved(turned.GetX() + f.origin.GetX(), turned.GetY() + f.origin.GetY(),
                          turned.GetZ() + f.origin.GetZ());
    return Unorder(moved, f.order);
}

// Applies op to the inner corners (all but the first and the closing one)
// and to the line's two points.
template <class Op>
void MoveInner(std::vector<CPosition>& pts, CPosition& a, CPosition& b, Op op)
{
    for (size_t i = 1; i + 1 < pts.size(); ++i)
        pts[i] = op(pts[i]);
    a = op(a);
    b = op(b);
}

// The face polygon of the inside tests: pointers into the frame's points.
class FacePolygon
{
public:
    explicit FacePolygon(std::vector<CPosition>& pts)
    {
        for (CPosition& p : pts)
            m_list.AddTail(&p);
    }

    bool Contains(const CReal& d, const CReal& x, const CReal& y)
    {
        return PointInPolygon2D(d, x, y, &m_list) != 0;
    }

private:
    CPtrList m_list; // refers to the points, owns none
};

void WriteNoPoint(CPositionDouble* out)
{
    const CReal none(g_nNoPointX);
    out->Set2(none, CReal(0), CReal(0));
    out->Set1(none, none, none);
}

// Carries face and line into the face frame. n1Index and n2Index name the corners that
// define the tilts. A tilt that would divide by zero asks for the retry, or
// fails in the retry itself (a list face goes on untilted there).
FaceOutcome EnterFaceFrame(int mode, const FaceKind& kind, std::vector<CPosition>& pts,
                           CPosition& a, CPosition& b, size_t n1Index, size_t n2Index, FaceFrame& f)
{
    f.order = AxisOrder(pts, mode);
    for (CPosition& p : pts)
        p = Reorder(p, f.order);
    a = Reorder(a, f.order), b = Reorder(b, f.order);
    f.origin = pts[0];
    auto shift = [&f](const CPosition& p) {
        return CPosition(p.GetX() - f.origin.GetX(), p.GetY() - f.origin.GetY(),
                         p.GetZ() - f.origin.GetZ());
    };
    for (CPosition& p : pts)
        p = shift(p);
    a = shift(a), b = shift(b);
    f.alpha = atan2(pts[n1Index].GetY(), pts[n1Index].GetX());
    MoveInner(pts, a, b, [&f](const CPosition& p) { return Turn(p, -f.alpha); });
    for (CPosition& p : pts)
        p = Rounded(p);
    a = Rounded(a), b = Rounded(b);

    f.n1 = pts[n1Index];
    if (f.n1.GetX() == 0)
        return mode < 2 ? FaceOutcome::Retry : FaceOutcome::Fail;
    MoveInner(pts, a, b, [&f](const CPosition& p) { return TiltAboutY(p, f.n1); });
    // A last corner on the line of the first edge cannot tilt the face into
    // z = 0 in any axis order; the corner before it can.
    size_t n2 = n2Index;
    while (n2 > 0 && pts[n2].GetY() == 0)
        --n2;
    f.n2 = pts[n2 > 0 ? n2 : n2Index];
    if (f.n2.GetY() == 0)
    {
        if (mode < 2)
            return FaceOutcome::Retry;
        if (!kind.listFace)
            return FaceOutcome::Fail;
        f.tiltX = false; // a list face goes on in its collapsed frame
        return FaceOutcome::Hit;
    }
    MoveInner(pts, a, b, [&f](const CPosition& p) { return TiltAboutX(p, f.n2); });
    return FaceOutcome::Hit;
}

// A line parallel to the face's plane. first and second get the
// two edge hits; without two, first is B when both points lie inside, else
// the one edge hit or a point with the marker's x.
bool MeetParallel(const FaceKind& kind, const std::vector<CPosition>& pts, FacePolygon& polygon,
                  const CPosition& a, const CPosition& b, CPosition& first, CPosition& second)
{
    CPosition fHit = MakeNoPoint();
    CPosition cHit = MakeNoPoint();
    bool two = false;
    for (size_t i = 1; i < pts.size() && !two; ++i)
    {
        cHit = kind.edge(pts[i - 1], pts[i], a, b);
        if (IsNoPoint(cHit))
            continue;
        if (IsNoPoint(fHit))
            fHit = cHit;
        else
            two = true;
    }
    if (!two)
    {
        const CReal zero(0);
        if (!polygon.Contains(CReal(0.1), a.GetX(), a.GetY()))
        {
            cHit = CPosition(b.GetX(), b.GetY(), zero);
        }
        else if (!polygon.Contains(CReal(0.1), b.GetX(), b.GetY()))
        {
            cHit = CPosition(a.GetX(), a.GetY(), zero);
        }
        else
        {
            cHit = CPosition(a.GetX(), a.GetY(), zero);
            fHit = CPosition(b.GetX(), b.GetY(), zero);
        }
    }
    first = CPosition(fHit.GetX(), fHit.GetY(), a.GetZ());
    second = CPosition(cHit.GetX(), cHit.GetY(), a.GetZ());
    return two;
}

// Where the line meets the face, decided in the face frame; the points go
// back to the part's frame, rounded to thousandths.
bool MeetFace(const FaceKind& kind, std::vector<CPosition>& pts, const CPosition& a,
              const CPosition& b, const FaceFrame& f, CPositionDouble* out)
{
    const CReal dx = a.GetX() - b.GetX(), dy = a.GetY() - b.GetY(), dz = a.GetZ() - b.GetZ();
    FacePolygon polygon(pts);
    CPosition first;
    CPosition second;
    bool two = false;
    bool hit = true;
    if (dz != 0)
    {
        if ((a.GetZ() < 0 && b.GetZ() < 0) || (a.GetZ() > 0 && b.GetZ() > 0))
            hit = false;
        const CReal t = a.GetZ() / dz;
        first = CPosition(a.GetX() - t * dx, a.GetY() - t * dy, a.GetZ() - t * dz);
    }
    else
    {
        if (fabs(a.GetZ()) > 1 || fabs(b.GetZ()) > 1)
            hit = false;
        two = MeetParallel(kind, pts, polygon, a, b, first, second);
    }
    if (!two && !polygon.Contains(kind.probe, first.GetX(), first.GetY()))
        hit = false;

    const CPosition x = ToPartFrame(first, f);
    out->SetRounded2(x.GetX(), x.GetY(), x.GetZ());
    if (two)
    {
        const CPosition y = ToPartFrame(second, f);
        out->SetRounded1(y.GetX(), y.GetY(), y.GetZ());
    }
    else
    {
        const CReal none(g_nNoPointX);
        out->Set1(none, none, none);
    }
    return hit;
}

FaceOutcome IntersectInFaceFrame(int mode, const FaceKind& kind, std::vector<CPosition> pts,
                                 CPosition a, CPosition b, size_t n1Index, size_t n2Index,
                                 CPositionDouble* out)
{
    FaceFrame frame;
    const FaceOutcome entered = EnterFaceFrame(mode, kind, pts, a, b, n1Index, n2Index, frame);
    if (entered != FaceOutcome::Hit)
        return entered;
    return MeetFace(kind, pts, a, b, frame, out) ? FaceOutcome::Hit : FaceOutcome::Miss;
}

bool FinishOutcome(FaceOutcome outcome, CPositionDouble* out)
{
    if (outcome == FaceOutcome::Fail)
        WriteNoPoint(out);
    return outcome == FaceOutcome::Hit;
}

} // namespace

inline bool IntersectLineFace4(int mode, CPosition p1, CPosition p2, CPosition p3, CPosition p4,
                               CPosition a, CPosition b, CPositionDouble* out)
{
    const FaceKind kind{&IntersectSegmentsByDeterminant, CReal(0.1), false};
    std::vector<CPosition> pts{p1, p2, p3, p4, p1};
    const FaceOutcome outcome = IntersectInFaceFrame(mode, kind, std::move(pts), a, b, 1, 3, out);
    if (outcome == FaceOutcome::Retry)
        return FaceReference::IntersectLineFace4(2, p1, p2, p3, p4, a, b, out);
    return FinishOutcome(outcome, out);
}

inline bool IntersectLineFace6(int mode, CPtrList* corners, CPosition a, CPosition b,
                               CPositionDouble* out)
{
    std::vector<CPosition> pts;
    POSITION pos = corners != nullptr ? corners->GetHeadPosition() : nullptr;
    while (pos != nullptr)
    {
        const CPosition* p = static_cast<const CPosition*>(corners->GetNext(pos));
        if (p != nullptr)
            pts.push_back(*p);
    }
    if (pts.empty())
        return false;
    size_t n1Index = 0;
    for (size_t i = 1; i < pts.size() && n1Index == 0; ++i)
        n1Index = pts[i] != pts[i - 1] ? i : 0;
    if (n1Index == 0)
    {
        WriteNoPoint(out); // all corners coincide: no face
        return false;
    }
    size_t n2Index = 0;
    for (size_t i = pts.size() - 1; i > 0 && n2Index == 0; --i)
        n2Index = pts[i - 1] != pts[i] ? i - 1 : 0;

    const FaceKind kind{&IntersectLines2D, CReal(0.3), true};
    const FaceOutcome outcome =
        IntersectInFaceFrame(mode, kind, std::move(pts), a, b, n1Index, n2Index, out);
    if (outcome == FaceOutcome::Retry)
        return FaceReference::IntersectLineFace6(2, corners, a, b, out);
    return FinishOutcome(outcome, out);
}

inline bool IntersectLineFace6(int mode, CObList* corners, CPosition a, CPosition b,
                               CPositionDouble* out)
{
    CPtrList points;
    POSITION pos = corners != nullptr ? corners->GetHeadPosition() : nullptr;
    while (pos != nullptr)
        points.AddTail(static_cast<CPosition*>(corners->GetNext(pos)));
    return FaceReference::IntersectLineFace6(mode, &points, a, b, out);
}

} // namespace FaceReference
