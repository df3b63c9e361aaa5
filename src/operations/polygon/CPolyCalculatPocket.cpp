// Pocket outline recognition: a closed five-point PP outline as an
// axis-parallel rectangle, as a rectangle in any rotation, or as a slanted
// parallelogram across a beam face cut into strips of the tool width.
#include "operations/polygon/CCalcTascheData.h"
#include "operations/polygon/CPolyCalculat.h"

#include "core/CTools.h"
#include "core/VecHelpers.h"
#include "core/ZavTyp.h"
#include "geometry/CZavVector.h"
#include "model/CPP.h"
#include "operations/polygon/CPPBearbeitung.h"
#include "platform/CObList.h"
#include "platform/CPtrList.h"

#include <cmath>

namespace
{
using namespace ZavTyp;

// Recognises pocket outlines of four corners plus a closing point and turns them into rectangle
// measures or strips of the tool width. The checks run on Corner copies of the active vertices, in
// stages that each may refuse, and a refusal gives 0. The strip route may turn, clip and restart
// these copies, and it writes coordinates back to the vertices after the records have been made.
// Lengths and angles are compared with tolerances, since the outlines come from entered
// coordinates.
constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

CPP* VertexAt(CPtrList* pList, POSITION& pos) { return static_cast<CPP*>(pList->GetNext(pos)); }

// The vertices' own values, so that the checks can run on moved copies.
struct Corner
{
    CPP* v = nullptr;
    CReal x, y, z;
};

// The active vertices, when every one is a PP, the first one's side matches
// (under MPR side 4) and there are exactly five of them.
bool CollectOutline(CPtrList* pList, std::vector<Corner>& out)
{
    out.clear();
    if (!pList)
        return false;
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        CPP* v = VertexAt(pList, pos);
        if (v->IsDeactivated())
            continue;
        if (v->GetTyp() != kPP)
            return false;
        out.push_back({v, v->GetPM1(), v->GetPM2(), v->GetZ()});
    }
    if (!out.empty() && out.front().v->GetMprSide() == 4 &&
        !VertexSideMatchesDirection(out.front().v))
        return false;
    // After success c[0] to c[4] exist, and the helpers below index them without a further check.
    return out.size() == 5;
}

bool SameXYZ(const Corner& a, const Corner& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// The outline check both recognitions start with.
bool CheckOutline(CPtrList* pList, std::vector<Corner>& c)
{
    return CollectOutline(pList, c) && SameXYZ(c.front(), c.back());
}

// The side-class check: made while the directions read so far are 0.
struct SideClass
{
    // Set by the first vertex with a non-zero winding that passes; later vertices are then
    // accepted unseen. Until then a winding of 0 passes and leaves the question open. Winding 1
    // clashes with an index of 200 to 299, winding -1 with 100 to 199.
    bool bDecided = false;
    bool Passes(CPP* v)
    {
        if (bDecided)
            return true;
        const int w = v->GetWindingDirection();
        const int i = v->GetIndex();
        if ((w == 1 && i >= 200 && i <= 299) || (w == -1 && i >= 100 && i <= 199))
            return false;
        bDecided = w != 0;
        return true;
    }
};

// The corners share angle 0, Z, PM3 and corner code; the code is no 3xx.
bool CommonValues(const std::vector<Corner>& c, int nCount)
{
    const CPP* f = c[0].v;
    const int nCode = static_cast<int>(f->GetPM4());
    for (int i = 0; i < nCount; ++i)
    {
        const CPP* v = c[i].v;
        if (v->GetWinkel() != 0)
            return false;
        if (i > 0 && (!(c[i].z == c[0].z) || !(v->GetPM3() == f->GetPM3()) ||
                      static_cast<int>(v->GetPM4()) != nCode))
            return false;
    }
    // Reduces the code to its hundreds: 1312 gives 1300, and modulo 1000 that is 300, which is
    // refused. A code below 100 has no hundreds and stands for itself, so 45 passes.
    int h = nCode - nCode % 100;
    if (h == 0)
        h = nCode;
    return h % 1000 != 300;
}

int Orientation(const std::vector<Corner>& c, int nElementSide, bool bReverse)
{
    Contour2D pts;
    for (int i = 0; i < 4; ++i)
        pts.push_back({static_cast<double>(c[i].x), static_cast<double>(c[i].y)});
    int o = CZavVector::ContourOrientation(pts);
    // Exchanges 2 and 3 and keeps other values. On side 1 with bReverse set the two swaps cancel
    // out.
    auto swap = [&o] { o = o == 2 ? 3 : (o == 3 ? 2 : o); };
    if (nElementSide == 1)
        swap();
    if (bReverse)
        swap();
    return o;
}

Vec3 Edge(const Corner& a, const Corner& b)
{
    return Vec3(static_cast<double>(b.x - a.x), static_cast<double>(b.y - a.y),
                static_cast<double>(b.z - a.z));
}

void Edges(const std::vector<Corner>& c, Vec3 e[4])
{
    // Edge i runs from corner i to corner i + 1, so the fourth one needs the closing point c[4].
    for (int i = 0; i < 4; ++i)
        e[i] = Edge(c[i], c[i + 1]);
}

bool AngleDeg(const Vec3& a, const Vec3& b, double& deg)
{
    double rad = 0;
    if (CZavVector::AngleBetween(a, b, rad) != 1)
        return false;
    deg = rad * kRadToDeg;
    return true;
}

bool CornerAngles(const Vec3 e[4], double a[4])
{
    for (int i = 0; i < 4; ++i)
    {
        // This is the turn between successive edge directions, not the inner corner angle: an
        // inner corner of 60 degrees gives 120. For a rectangle both are 90.
        if (!AngleDeg(e[i], e[(i + 1) % 4], a[i]))
            return false;
    }
    return true;
}

bool Differ(double a, double b, double lim) { return CReal(std::fabs(a - b)) > lim; }
} // namespace

int CalcRectangleFromOutline(CPtrList* pList, int, bool, CReal* pSizeX, CReal* pSizeY, CReal*,
                             CReal* pCentreX, CReal* pCentreY, bool, int)
{
    std::vector<Corner> c;
    if (!CheckOutline(pList, c))
        return 0;
    SideClass sides;
    enum
    {
        None,
        Vertical,
        Horizontal
    } state = None;
    int nEdges = 0;
    Corner prevCorner;
    const Corner* prev = nullptr;
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        CPP* v = VertexAt(pList, pos);
        // The side check comes before the deactivation test, so a deactivated vertex can decide it
        // or refuse the outline as well.
        if (!sides.Passes(v))
            return 0;
        if (v->IsDeactivated())
            continue;
        const Corner cur{v, v->GetPM1(), v->GetPM2(), v->GetZ()};
        if (prev)
        {
            // Edges must alternate between vertical and horizontal; a slanted edge or a second one
            // of the same kind in a row ends in 0. The outline (0, 0), (100, 0), (100, 50), (0,
            // 50), (0, 0) sets centre 50, 25 and size 100 by 50, each twice, and counts 4 edges.
            // The outputs are written along the way, so they are complete when the result is not
            // 0.
            if (cur.x == prev->x && state != Vertical)
            {
                state = Vertical;
                *pCentreY = (prev->y + cur.y) / 2;
                *pSizeY = fabs(cur.y - prev->y);
            }
            else if (cur.y == prev->y && state != Horizontal)
            {
                state = Horizontal;
                *pCentreX = (prev->x + cur.x) / 2;
                *pSizeX = fabs(cur.x - prev->x);
            }
            else
                return 0;
            ++nEdges;
        }
        // cur ends with this pass of the loop, so prev has to point to a copy that outlives it.
        prevCorner = cur;
        prev = &prevCorner;
    }
    return nEdges;
}

int CalcPocketContour(CPtrList* pList, int nElementSide, bool bReverse, CReal* pCentreX,
                      CReal* pCentreY, CReal* pCentreZ, CReal* pLength1, CReal* pLength2,
                      CReal* pPM3, CReal* pAngle)
{
    std::vector<Corner> c;
    if (!CheckOutline(pList, c) || !CommonValues(c, 5))
        return 0;
    SideClass sides;
    for (const Corner& k : c)
    {
        if (!sides.Passes(k.v))
            return 0;
    }
    const int o = Orientation(c, nElementSide, bReverse);
    // e[0] + e[1] is the diagonal from corner 0 to corner 2, and half of it leads from corner 0 to
    // the centre.
    Vec3 e[4];
    Edges(c, e);
    if (Differ(e[0].Length(), e[2].Length(), 1.5) || Differ(e[1].Length(), e[3].Length(), 1.5))
        return 0;
    double a[4];
    if (!CornerAngles(e, a))
        return 0;
    for (double x : a)
    {
        if (Differ(90, x, 1.0))
            return 0;
    }
    double angle = 0;
    if (!AngleDeg(e[0], Vec3(1, 0, 0), angle))
        return 0;
    CReal l1 = e[0].Length(), l2 = e[1].Length();
    // Orientation 2 makes the second edge the leading one: lengths 100 and 50 at angle 0 become 50
    // and 100 at -90.
    if (o == 2)
    {
        std::swap(l1, l2);
        angle -= 90;
    }
    *pAngle = angle;
    *pLength1 = l1;
    *pLength2 = l2;
    *pPM3 = c[0].v->GetPM3();
    *pCentreX = c[0].x + (e[0].x + e[1].x) / 2;
    *pCentreY = c[0].y + (e[0].y + e[1].y) / 2;
    *pCentreZ = c[0].z + (e[0].z + e[1].z) / 2;
    // GetCount includes deactivated vertices, so the result is 4 or more: five active vertices and
    // one deactivated give 5.
    return pList->GetCount() - 1;
}

namespace
{
void EmptyRecords(CObList* pOut)
{
    if (!pOut)
        return;
    // The list owns its records, so they are deleted before the entries go.
    for (POSITION pos = pOut->GetTailPosition(); pos;)
        delete pOut->GetPrev(pos);
    pOut->RemoveAll();
}

// The face extent V of the pocket's side on its part; false without a part
// or for a side outside 1 to 8.
bool FaceExtent(CPP* v, CReal& V)
{
    // The vertex hangs on its polygon and the polygon on the part, hence two steps up. The side
    // belongs to the polygon, the measure to the part.
    C3DObject* pOwner = v->GetParentBauteil();
    C3DObject* pPart = pOwner ? pOwner->GetParentBauteil() : nullptr;
    if (!pPart)
        return false;
    const int s = pOwner->GetBezugsebeneSide();
    if (s == 1 || s == 3)
        V = pPart->GetHoehe();
    else if (s >= 2 && s <= 8)
        V = pPart->GetBreite();
    else
        return false;
    return true;
}

// Fits the outline to the band 0 <= Y <= V when the intersection is again a
// closed four-corner outline of the same proportions (moves the copies).
bool FitToFace(std::vector<Corner>& c, CReal V)
{
    const double v = V;
    const Contour3D band = {
        {-100000, 0, 0}, {100000, 0, 0}, {100000, v, 0}, {-100000, v, 0}, {-100000, 0, 0}};
    Contour3D outline;
    for (const Corner& k : c)
        outline.push_back({static_cast<double>(k.x), static_cast<double>(k.y), 0});
    std::vector<Contour3D> result;
    // The clip has to leave one closed outline of four corners. If it cuts a corner off or splits
    // the pocket, the copies stay unchanged.
    if (CZavVector::CombinePlanarContoursXY(3, band, outline, result) != 1 || result.size() != 1 ||
        result[0].size() != 5)
        return false;
    const Contour3D& r = result[0];
    double f[4];
    for (int i = 0; i < 4; ++i)
        f[i] = (r[i + 1] - r[i]).Length();
    // Opposite edges must still match after clipping, otherwise the parallelogram has lost its
    // shape.
    if (Differ(f[3], f[1], 1.0) || Differ(f[2], f[0], 1.0))
        return false;
    for (int i = 0; i < 5; ++i)
    {
        c[i].x = r[i].x;
        c[i].y = r[i].y;
    }
    return true;
}

// The lowest corner (smallest Y, then smallest X) becomes the start.
void StartAtLowestCorner(std::vector<Corner>& c)
{
    // Rotates the four corners and repeats the new start as closing point; the old closing corner
    // is dropped. With s = 2 the corners 0, 1, 2, 3, 4 become 2, 3, 0, 1, 2.
    int s = 0;
    for (int i = 1; i < 4; ++i)
    {
        if ((c[i].y == c[s].y && c[i].x < c[s].x) || c[i].y < c[s].y)
            s = i;
    }
    if (s == 0)
        return;
    std::vector<Corner> r;
    for (int k = 0; k < 4; ++k)
        r.push_back(c[(s + k) % 4]);
    r.push_back(c[s]);
    c = r;
}

bool Crosses(const std::vector<Corner>& c, CReal V)
{
    int nLow = 0, nHigh = 0;
    for (int i = 0; i < 4; ++i)
    {
        nLow += c[i].y == 0 ? 1 : 0;
        nHigh += c[i].y == V ? 1 : 0;
    }
    // Two corners on Y = 0 and two on Y = V mean that the pocket runs across the whole face, from
    // one edge to the other.
    return nLow == 2 && nHigh == 2;
}

// The strip geometry of steps 15 to 23: sizes, angle, centre, base edge.
struct Strips
{
    Vec3 e[4];
    // base is the edge without a change in Y, slanted the one that leads across the face.
    Vec3 base, slanted;
    CReal L, B, r;
    // Width of a strip measured along base, which is larger than the tool width when the strip
    // leans.
    double w = 0;
};

bool ParallelogramEdges(const std::vector<Corner>& c, Strips& g)
{
    Edges(c, g.e);
    if (Differ(g.e[0].Length(), g.e[2].Length(), 1.0) ||
        Differ(g.e[1].Length(), g.e[3].Length(), 1.0))
        return false;
    double a[4];
    if (!CornerAngles(g.e, a) || Differ(a[0], a[2], 1.0) || Differ(a[1], a[3], 1.0))
        return false;
    double r = 0;
    if (!AngleDeg(g.e[1], Vec3(1, 0, 0), r))
        return false;
    // r is the lean against the perpendicular to X, in degrees: an edge at 60 degrees gives -30.
    g.r = r - 90;
    g.L = g.e[0].Length();
    g.B = g.e[1].Length();
    // An outline whose angles are all within 1 degree of 90 is a rectangle and is refused here.
    bool bRect = true;
    for (double x : a)
        bRect = bRect && !Differ(90, x, 1.0);
    return !bRect;
}

bool StripSizes(Strips& g, double w)
{
    const bool bE0 = CReal(g.e[0].y) == 0;
    if (!bE0 && !(CReal(g.e[1].y) == 0))
        return false;
    g.base = bE0 ? g.e[0] : g.e[1];
    g.slanted = bE0 ? g.e[1] : g.e[0];
    const double cr = std::cos(DegToRad(static_cast<double>(g.r)));
    // A tool wider than the pocket is cut down to the pocket's own width, which makes one strip
    // cover the whole base. With base 100 and r = -30 the limit is 86.6: w = 20 gives g.w = 23.1,
    // while w = 90 gives 100.
    if (CReal(g.base.Length() * cr) <= w)
        w = g.base.Length() * cr;
    g.w = w / cr;
    double t = 0;
    if (CZavVector::AngleBetween(g.base, bE0 ? g.e[1] : g.e[2], t) != 1)
        return false;
    // One size gets the strip's true width, the other the slanted length plus the overhang that a
    // right-angled strip needs at its leaning ends. With g.w = 23.1, t = 60 degrees and a slanted
    // length of 100, L becomes 20 and B about 111.5.
    if (bE0)
    {
        g.B = g.B + std::fabs(g.w * std::cos(t));
        g.L = std::fabs(g.w * std::sin(t));
    }
    else
    {
        g.L = g.L + std::fabs(g.w * std::cos(t));
        g.B = std::fabs(g.w * std::sin(t));
    }
    return true;
}

void AddRecord(CObList* pOut, const Vec3& m, const Strips& g, CReal pm3)
{
    pOut->AddTail(new CPolyCalculat::CCalcTascheData(m.x, m.y, m.z, g.L, g.B, pm3, g.r));
}

Vec3 PointOf(const Corner& k)
{
    return Vec3(static_cast<double>(k.x), static_cast<double>(k.y), static_cast<double>(k.z));
}

// The strip records; false (nothing added) when there would be too many.
bool AddStrips(const std::vector<Corner>& c, const Strips& g, CObList* pOut)
{
    const CReal pm3 = c[0].v->GetPM3();
    const double len = g.base.Length();
    if (CReal(len) <= g.w)
    {
        AddRecord(pOut, PointOf(c[0]) + (g.e[0] + g.e[1]) * 0.5, g, pm3);
        return true;
    }
    const double q = len / g.w;
    // The negated test also refuses an infinite or NaN quotient, before the cast to int below.
    if (!(q < kMaxPocketStrips))
        return false;
    const int n = static_cast<int>(std::floor(q));
    // Strip centres lie half a step in from the start and then one step apart. With base 100 and
    // g.w = 23.1, q is 4.33, so four strips are centred at about 11.5, 34.6, 57.7 and 80.8 along
    // the base.
    const Vec3 step = g.base * (g.w / len);
    const Vec3 first = PointOf(c[0]) + g.slanted * 0.5 + step * 0.5;
    for (int k = 0; k < n; ++k)
        AddRecord(pOut, first + step * k, g, pm3);
    // The remainder gets a full-width strip set back from the far end, at about 88.5 in that case,
    // so it overlaps its neighbour instead of passing the outline.
    if (CReal(q - std::floor(q)) > 0)
        AddRecord(pOut, PointOf(c[4]) + g.slanted * 0.5 + g.base - step * 0.5, g, pm3);
    return true;
}

// Steps 9 to 23 on the fitted copies: the strip geometry, or false.
bool RecognizeSlanted(std::vector<Corner>& c, int o, int nElementSide, bool bReverse, CReal V,
                      double w, Strips& g)
{
    // FaceExtent has succeeded before this call, so the vertex is known to have a parent.
    if (c[0].v->GetParentBauteil()->GetParentRBE())
        return false;
    StartAtLowestCorner(c);
    if (!c[0].v->IsBalkenBearbeitung() || !SameXYZ(c[0], c[4]) || !CommonValues(c, 5))
        return false;
    const int nCode = static_cast<int>(c[0].v->GetPM4());
    int h = nCode - nCode % 100;
    const int k = (h == 0 ? nCode : h) % 1000;
    auto swap = [&o] { o = o == 2 ? 3 : (o == 3 ? 2 : o); };
    if (nElementSide == 1)
        swap();
    if (bReverse)
        swap();
    // k holds the hundreds of the corner code as in CommonValues. 100 does not go with orientation
    // 2, nor 200 with orientation 3.
    if ((k == 100 && o == 2) || (k == 200 && o == 3))
        return false;
    // The order matters: ParallelogramEdges fills the edges, lengths and lean that StripSizes then
    // works from.
    return ParallelogramEdges(c, g) && Crosses(c, V) && StripSizes(g, w);
}
} // namespace

int CalcPocketPaths(CPtrList* pList, int nElementSide, bool bReverse, CReal w, CObList* pOut)
{
    if (!pList)
        return 0;
    // Emptied before the other checks, so a later refusal leaves an empty list. A null pList has
    // already returned and leaves pOut untouched.
    EmptyRecords(pOut);
    std::vector<Corner> c;
    if (!pOut || w <= 0 || !CollectOutline(pList, c))
        return 0;
    Contour2D pts;
    for (int i = 0; i < 4; ++i)
        pts.push_back({static_cast<double>(c[i].x), static_cast<double>(c[i].y)});
    const int o = CZavVector::ContourOrientation(pts);
    // Reverses the running direction but keeps corner 0 as start and corner 4 as end. o keeps the
    // direction measured before the turn, which the corner code check needs.
    if (o == 2)
        c = {c[0], c[3], c[2], c[1], c[4]};
    CReal V;
    if (!FaceExtent(c[0].v, V))
        return 0;
    // A false result is no refusal: the unclipped copies go on, and the write-back at the end is
    // skipped.
    const bool bMoved = FitToFace(c, V);
    // RecognizeSlanted may rotate c and drop the closing corner. This copy still holds all five
    // vertices, so the closing one is moved along with the start.
    const std::vector<Corner> moved = c;
    Strips g;
    if (!RecognizeSlanted(c, o, nElementSide, bReverse, V, static_cast<double>(w), g) ||
        !AddStrips(c, g, pOut))
        return 0;
    for (const Corner& k : moved)
    {
        if (!bMoved)
            break;
        k.v->SetPM1(k.x);
        k.v->SetPM2(k.y);
    }
    return pList->GetCount() - 1;
}
