// A line against one planar face of a part's body, the face given by four
// corners or by a closed list. Both carry face and line into a frame where
// the face lies in z = 0 (first corner at the origin, first edge along +x),
// decide there, and carry the points back. A face that collapses in that
// frame is tried once more with another axis order.
//
// The frame works on plain coordinate triples on the stack, in CReal
// arithmetic throughout; the four-corner face allocates nothing.
#include "calc/CCalculat.h"

#include "core/VecHelpers.h"
#include "platform/CObList.h"
#include "platform/CPtrList.h"

#include <cmath>
#include <utility>
#include <vector>

namespace
{

enum class FaceOutcome
{
    Hit,
    Miss,
    Retry,
    Fail
};

struct Pt
{
    CReal x, y, z;
};

Pt ToPt(const CPosition& p) { return {p.GetX(), p.GetY(), p.GetZ()}; }

CPosition ToPosition(const Pt& p) { return CPosition(p.x, p.y, p.z); }

// The CReal functions of the same names, inline.
CReal Sqrt(const CReal& v) { return CReal(std::sqrt(v.GetValue())); }
CReal Fabs(const CReal& v) { return CReal(std::fabs(v.GetValue())); }
CReal Atan2(const CReal& y, const CReal& x)
{
    return CReal(std::atan2(y.GetValue(), x.GetValue()));
}

// How one face is carried into its frame; the points are a closed outline.
struct FaceFrame
{
    int order = 0;     // axis permutation, 0 identity to 5
    Pt origin;         // the first corner after the permutation
    CReal alpha;       // turn that puts the first edge on +x, radians
    Pt n1;             // first-edge corner after the turn (tilt about y)
    Pt n2;             // last corner after the first tilt (tilt about x)
    bool tiltX = true; // false where a list face keeps its collapsed frame
};

using EdgeIntersection = CPosition (*)(CPosition, CPosition, CPosition, CPosition);

struct FaceKind
{
    EdgeIntersection edge; // the two-segment intersection of the in-plane case
    CReal probe;           // probe distance of the final inside test
    bool listFace;         // a face given as a closed list
};

// The closed outline of the face in its frame.
struct Outline
{
    Pt* pts;
    size_t n;
};

int AxisOrder(const Outline& o, int mode)
{
    CReal sx = 0, sy = 0, sz = 0;
    for (size_t i = 1; i < o.n; ++i)
    {
        sx += Fabs(o.pts[i - 1].x - o.pts[i].x);
        sy += Fabs(o.pts[i - 1].y - o.pts[i].y);
        sz += Fabs(o.pts[i - 1].z - o.pts[i].z);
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

Pt Reorder(const Pt& p, int order)
{
    const CReal x = p.x, y = p.y, z = p.z;
    switch (order)
    {
    case 1: return {x, z, y};
    case 2: return {z, x, y};
    case 3: return {y, x, z};
    case 4: return {y, z, x};
    case 5: return {z, y, x};
    default: return p;
    }
}

Pt Unorder(const Pt& p, int order)
{
    const CReal x = p.x, y = p.y, z = p.z;
    switch (order)
    {
    case 1: return {x, z, y};
    case 2: return {y, z, x};
    case 3: return {y, x, z};
    case 4: return {z, x, y};
    case 5: return {z, y, x};
    default: return p;
    }
}

Pt Turn(const Pt& p, const CReal& angle)
{
    const CReal rho = Sqrt(p.x * p.x + p.y * p.y);
    const CReal theta = Atan2(p.y, p.x) + angle;
    return {rho * CReal(std::cos(theta.GetValue())), rho * CReal(std::sin(theta.GetValue())), p.z};
}

Pt Rounded(const Pt& p) { return {RoundTo001(p.x), RoundTo001(p.y), RoundTo001(p.z)}; }

CReal Sign(const CReal& v) { return v < 0 ? CReal(-1) : CReal(1); }

Pt TiltAboutY(const Pt& p, const Pt& n1)
{
    const CReal x = p.x;
    const CReal t = x / n1.x;
    return {Sign(x) * Sqrt(Fabs(x * x + n1.z * n1.z * t * t)), p.y, p.z - n1.z * t};
}

Pt TiltAboutX(const Pt& p, const Pt& n2)
{
    const CReal y = p.y;
    const CReal t = y / n2.y;
    return {p.x, Sign(y) * Sqrt(Fabs(y * y + n2.z * n2.z * t * t)), p.z - n2.z * t};
}

Pt ToPartFrame(const Pt& p, const FaceFrame& f)
{
    CReal x = p.x, y = p.y, z = p.z;
    if (f.tiltX)
    {
        const CReal k = f.n2.z / f.n2.y;
        y = Sign(y) * Sqrt(Fabs(y * y / (1 + k * k)));
        z = z + f.n2.z * (y / f.n2.y);
    }
    const CReal k = f.n1.z / f.n1.x;
    x = Sign(x) * Sqrt(Fabs(x * x / (1 + k * k)));
    z = z + f.n1.z * (x / f.n1.x);
    const Pt turned = Turn({x, y, z}, f.alpha);
    const Pt moved{turned.x + f.origin.x, turned.y + f.origin.y, turned.z + f.origin.z};
    return Unorder(moved, f.order);
}

// Applies op to the inner corners (all but the first and the closing one)
// and to the line's two points.
template <class Op>
void MoveInner(const Outline& o, Pt& a, Pt& b, Op op)
{
    for (size_t i = 1; i + 1 < o.n; ++i)
        o.pts[i] = op(o.pts[i]);
    a = op(a);
    b = op(b);
}

// The even-odd crossing count at (x, y) over the closed outline; an edge
// end level with y counts as below.
bool Crosses(const Outline& o, const CReal& x, const CReal& y)
{
    int count = 0;
    for (size_t i = 1; i < o.n; ++i)
    {
        const CReal& px = o.pts[i - 1].x;
        const CReal& py = o.pts[i - 1].y;
        const CReal& cx = o.pts[i].x;
        const CReal& cy = o.pts[i].y;
        if ((py <= y && cy > y) || (py > y && cy <= y))
        {
            const CReal xs = px + (y - py) / (cy - py) * (cx - px);
            if (x < xs)
                ++count;
        }
    }
    return (count & 1) != 0;
}

// Inside at (x, y) or at one of the four diagonal probes d away, tried in
// the order of the tolerant point-in-polygon test.
bool Contains(const Outline& o, const CReal& d, const CReal& x, const CReal& y)
{
    const CReal probes[5][2] = {
        {x, y}, {x + d, y + d}, {x - d, y - d}, {x + d, y - d}, {x - d, y + d}};
    for (const auto& probe : probes)
    {
        if (Crosses(o, probe[0], probe[1]))
            return true;
    }
    return false;
}

void WriteNoPoint(CPositionDouble* out)
{
    const CReal none(g_nNoPointX);
    out->Set2(none, CReal(0), CReal(0));
    out->Set1(none, none, none);
}

// Carries face and line into the face frame. n1Index and n2Index name the corners that
// define the tilts. A tilt that would divide by zero asks for the retry, or
// fails in the retry itself (a list face goes on untilted there).
FaceOutcome EnterFaceFrame(int mode, const FaceKind& kind, const Outline& o, Pt& a, Pt& b,
                           size_t n1Index, size_t n2Index, FaceFrame& f)
{
    Pt* const pts = o.pts;
    f.order = AxisOrder(o, mode);
    for (size_t i = 0; i < o.n; ++i)
        pts[i] = Reorder(pts[i], f.order);
    a = Reorder(a, f.order), b = Reorder(b, f.order);
    f.origin = pts[0];
    auto shift = [&f](const Pt& p) -> Pt {
        return {p.x - f.origin.x, p.y - f.origin.y, p.z - f.origin.z};
    };
    for (size_t i = 0; i < o.n; ++i)
        pts[i] = shift(pts[i]);
    a = shift(a), b = shift(b);
    f.alpha = Atan2(pts[n1Index].y, pts[n1Index].x);
    MoveInner(o, a, b, [&f](const Pt& p) { return Turn(p, -f.alpha); });
    for (size_t i = 0; i < o.n; ++i)
        pts[i] = Rounded(pts[i]);
    a = Rounded(a), b = Rounded(b);

    f.n1 = pts[n1Index];
    if (f.n1.x == 0)
        return mode < 2 ? FaceOutcome::Retry : FaceOutcome::Fail;
    MoveInner(o, a, b, [&f](const Pt& p) { return TiltAboutY(p, f.n1); });
    // A last corner on the line of the first edge cannot tilt the face into
    // z = 0 in any axis order; the corner before it can.
    size_t n2 = n2Index;
    while (n2 > 0 && pts[n2].y == 0)
        --n2;
    f.n2 = pts[n2 > 0 ? n2 : n2Index];
    if (f.n2.y == 0)
    {
        if (mode < 2)
            return FaceOutcome::Retry;
        if (!kind.listFace)
            return FaceOutcome::Fail;
        f.tiltX = false; // a list face goes on in its collapsed frame
        return FaceOutcome::Hit;
    }
    MoveInner(o, a, b, [&f](const Pt& p) { return TiltAboutX(p, f.n2); });
    return FaceOutcome::Hit;
}

bool IsNoPt(const Pt& p) { return p.x == g_nNoPointX; }

// A line parallel to the face's plane. first and second get the
// two edge hits; without two, first is B when both points lie inside, else
// the one edge hit or a point with the marker's x.
bool MeetParallel(const FaceKind& kind, const Outline& o, const Pt& a, const Pt& b, Pt& first,
                  Pt& second)
{
    const Pt none{CReal(g_nNoPointX), CReal(0), CReal(0)};
    Pt fHit = none;
    Pt cHit = none;
    bool two = false;
    const CPosition pa = ToPosition(a), pb = ToPosition(b);
    for (size_t i = 1; i < o.n && !two; ++i)
    {
        cHit = ToPt(kind.edge(ToPosition(o.pts[i - 1]), ToPosition(o.pts[i]), pa, pb));
        if (IsNoPt(cHit))
            continue;
        if (IsNoPt(fHit))
            fHit = cHit;
        else
            two = true;
    }
    if (!two)
    {
        const CReal zero(0);
        if (!Contains(o, CReal(0.1), a.x, a.y))
        {
            cHit = {b.x, b.y, zero};
        }
        else if (!Contains(o, CReal(0.1), b.x, b.y))
        {
            cHit = {a.x, a.y, zero};
        }
        else
        {
            cHit = {a.x, a.y, zero};
            fHit = {b.x, b.y, zero};
        }
    }
    first = {fHit.x, fHit.y, a.z};
    second = {cHit.x, cHit.y, a.z};
    return two;
}

// Where the line meets the face, decided in the face frame; the points go
// back to the part's frame, rounded to thousandths.
bool MeetFace(const FaceKind& kind, const Outline& o, const Pt& a, const Pt& b, const FaceFrame& f,
              CPositionDouble* out)
{
    const CReal dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    Pt first;
    Pt second;
    bool two = false;
    bool hit = true;
    if (dz != 0)
    {
        if ((a.z < 0 && b.z < 0) || (a.z > 0 && b.z > 0))
            hit = false;
        const CReal t = a.z / dz;
        first = {a.x - t * dx, a.y - t * dy, a.z - t * dz};
    }
    else
    {
        if (Fabs(a.z) > 1 || Fabs(b.z) > 1)
            hit = false;
        two = MeetParallel(kind, o, a, b, first, second);
    }
    if (!two && !Contains(o, kind.probe, first.x, first.y))
        hit = false;

    const Pt x = ToPartFrame(first, f);
    out->SetRounded2(x.x, x.y, x.z);
    if (two)
    {
        const Pt y = ToPartFrame(second, f);
        out->SetRounded1(y.x, y.y, y.z);
    }
    else
    {
        const CReal none(g_nNoPointX);
        out->Set1(none, none, none);
    }
    return hit;
}

// o holds a copy of the face the frame may overwrite.
FaceOutcome IntersectInFaceFrame(int mode, const FaceKind& kind, const Outline& o, Pt a, Pt b,
                                 size_t n1Index, size_t n2Index, CPositionDouble* out)
{
    FaceFrame frame;
    const FaceOutcome entered = EnterFaceFrame(mode, kind, o, a, b, n1Index, n2Index, frame);
    if (entered != FaceOutcome::Hit)
        return entered;
    return MeetFace(kind, o, a, b, frame, out) ? FaceOutcome::Hit : FaceOutcome::Miss;
}

bool FinishOutcome(FaceOutcome outcome, CPositionDouble* out)
{
    if (outcome == FaceOutcome::Fail)
        WriteNoPoint(out);
    return outcome == FaceOutcome::Hit;
}

} // namespace

bool IntersectLineFace4(int mode, const CPosition& p1, const CPosition& p2, const CPosition& p3,
                        const CPosition& p4, const CPosition& a, const CPosition& b,
                        CPositionDouble* out)
{
    const FaceKind kind{&IntersectSegmentsByDeterminant, CReal(0.1), false};
    const Pt pa = ToPt(a), pb = ToPt(b);
    for (;;)
    {
        Pt pts[5] = {ToPt(p1), ToPt(p2), ToPt(p3), ToPt(p4), ToPt(p1)};
        const FaceOutcome outcome =
            IntersectInFaceFrame(mode, kind, Outline{pts, 5}, pa, pb, 1, 3, out);
        if (outcome != FaceOutcome::Retry)
            return FinishOutcome(outcome, out);
        mode = 2;
    }
}

bool IntersectLineFace6(int mode, CPtrList* corners, const CPosition& a, const CPosition& b,
                        CPositionDouble* out)
{
    std::vector<Pt> pts;
    POSITION pos = corners != nullptr ? corners->GetHeadPosition() : nullptr;
    while (pos != nullptr)
    {
        const CPosition* p = static_cast<const CPosition*>(corners->GetNext(pos));
        if (p != nullptr)
            pts.push_back(ToPt(*p));
    }
    if (pts.empty())
        return false;
    // Corners compare as CPosition does: x, y and z by the CReal tolerance.
    auto differs = [](const Pt& p, const Pt& q) {
        return !(p.x == q.x && p.y == q.y && p.z == q.z);
    };
    size_t n1Index = 0;
    for (size_t i = 1; i < pts.size() && n1Index == 0; ++i)
        n1Index = differs(pts[i], pts[i - 1]) ? i : 0;
    if (n1Index == 0)
    {
        WriteNoPoint(out); // all corners coincide: no face
        return false;
    }
    size_t n2Index = 0;
    for (size_t i = pts.size() - 1; i > 0 && n2Index == 0; --i)
        n2Index = differs(pts[i - 1], pts[i]) ? i - 1 : 0;

    const FaceKind kind{&IntersectLines2D, CReal(0.3), true};
    const FaceOutcome outcome = IntersectInFaceFrame(mode, kind, Outline{pts.data(), pts.size()},
                                                     ToPt(a), ToPt(b), n1Index, n2Index, out);
    if (outcome == FaceOutcome::Retry)
        return IntersectLineFace6(2, corners, a, b, out);
    return FinishOutcome(outcome, out);
}

bool IntersectLineFace6(int mode, CObList* corners, const CPosition& a, const CPosition& b,
                        CPositionDouble* out)
{
    CPtrList points;
    POSITION pos = corners != nullptr ? corners->GetHeadPosition() : nullptr;
    while (pos != nullptr)
        points.AddTail(static_cast<CPosition*>(corners->GetNext(pos)));
    return IntersectLineFace6(mode, &points, a, b, out);
}
