// Offset outlines of closed XY chains (plain and band-edge variant) and the
// cursor step over parallel vertex lists.
#include "operations/polygon/CPolyCalculat.h"

#include "core/CTools.h"
#include "model/C3DObject.h"
#include "platform/CPtrList.h"

#include <cmath>

namespace
{
// Computes the offset outline of a closed XY chain and steps cursors over parallel vertex lists.
// Offset closes the chain, merges repeated points, gets an offset vector for each corner from its
// two neighbours, and then applies the vectors with one common sign, chosen by comparing two sums
// of squared distances. Both exported outline functions take this path; the band variant differs
// in the corners it moves and their direction. Z is set to 0 throughout.
constexpr double kEps = 0.01;

bool Near(const Vec3& a, const Vec3& b)
{
    return std::fabs(a.x - b.x) < kEps && std::fabs(a.y - b.y) < kEps;
}

void Snap(Vec3& b, const Vec3& a)
{
    // At most one coordinate is changed. It makes a nearly axis-parallel edge exact before its
    // angle is taken: b (0.004, 50) against a (0, 0) becomes (0, 50).
    if (std::fabs(b.x - a.x) < kEps)
        b.x = a.x;
    else if (std::fabs(b.y - a.y) < kEps)
        b.y = a.y;
}

struct Band
{
    bool bOn = false;
    double lo = 0, hi = 0;
    bool Inside(double y) const { return lo < y && y < hi; }
};

// The offset of corner B between A and C (B is snapped in place).
Vec3 CornerOffset(const Vec3& A, Vec3& B, const Vec3& C, double d, const Band& band)
{
    const double full = static_cast<double>(CTools::DegToRadNormalized(CReal(360)));
    Snap(B, A);
    double a1 = std::atan2(B.y - A.y, B.x - A.x);
    Snap(B, C);
    double a2 = std::atan2(B.y - C.y, B.x - C.x);
    if (a1 != 0 && a2 != 0)
    {
        if (a1 < 0 && a2 > 0)
            a1 += full;
        else if (a1 > 0 && a2 < 0)
            a2 += full;
        else if (a1 < 0 && a2 < 0)
        {
            a1 += full;
            a2 += full;
        }
    }
    // A corner strictly inside the band stays where it is.
    if (band.bOn && band.Inside(B.y))
        return Vec3(0, 0, 0);
    double half = (a1 - a2) / 2;
    // When A lies on or beyond a band edge, the corner slides along its edge to C; when C does
    // instead, along its edge from A. With both inside, the bisector is used as in the plain case.
    if (band.bOn && !band.Inside(A.y))
    {
        a1 = a2;
        half = 1.0;
    }
    else if (band.bOn && !band.Inside(C.y))
    {
        a2 = a1;
        half = 1.0;
    }
    double mid = (a1 + a2) / 2;
    if (mid < 0)
        mid += full;
    else if (CReal(mid) > full)
        mid -= full;
    // For A (0, 0), B (10, 0), C (10, 10) the angles are a1 = 0 and a2 = -pi/2, so half is pi/4
    // and r about 1.414 d. The vector points along -pi/4 and comes to about (d, -d).
    const double r = d / static_cast<double>(CTools::SinNonZero(CReal(half)));
    return Vec3(r * static_cast<double>(CTools::CosNonZero(CReal(mid))),
                r * static_cast<double>(CTools::SinNonZero(CReal(mid))), 0);
}

double Sq(const Vec3& a, const Vec3& b)
{
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

bool Offset(std::vector<Vec3>& P, std::vector<Vec3>& Q, double d, const Band& band)
{
    Q.clear();
    if (P.empty())
        return false;
    if (P.front().x != P.back().x || P.front().y != P.back().y)
        P.push_back(Vec3(P.front().x, P.front().y, 0));
    // The cleaned chain K and, for every input point, the cleaned point it
    // stands for (a repeated point stands for its predecessor).
    std::vector<Vec3> K{Vec3(P[0].x, P[0].y, 0)};
    std::vector<size_t> of{0};
    // Each point is compared with its direct predecessor in P, so a run of tiny steps collapses
    // into its first point. Points a, b, b, c give K = a, b, c and of = 0, 1, 1, 2, which lets Q
    // keep the length of P.
    for (size_t j = 1; j < P.size(); ++j)
    {
        if (!Near(P[j], P[j - 1]))
            K.push_back(Vec3(P[j].x, P[j].y, 0));
        of.push_back(K.size() - 1);
    }
    const size_t m = K.size();
    // Four entries are a triangle with its closing point.
    if (m < 4)
        return false;
    std::vector<Vec3> O(m);
    // The chain is closed, so the neighbour before point 0 is the last but one, and the closing
    // point shares K[1] as successor with point 0.
    Vec3 A = K[m - 2];
    for (size_t i = 0; i < m; ++i)
    {
        Vec3 B = K[i];
        const Vec3 C = (i == 0 || i == m - 1) ? K[1] : K[i + 1];
        O[i] = CornerOffset(A, B, C, d, band);
        // CornerOffset may have snapped B, and the next corner measures its edge from that snapped
        // point; K keeps the original.
        A = B;
    }
    double sPlus = 0, sMinus = 0;
    for (size_t i = 1; i < m; ++i)
    {
        const Vec3 R = K[i - 1] + O[i - 1];
        sPlus += Sq(K[i] + O[i], R);
        sMinus += Sq(K[i] - O[i], R);
    }
    for (size_t k : of)
    {
        const Vec3 q = sMinus >= sPlus ? K[k] - O[k] : K[k] + O[k];
        Q.push_back(Vec3(q.x, q.y, 0));
    }
    return true;
}
} // namespace

bool CalcOffsetPolygon(std::vector<Vec3>& P, std::vector<Vec3>& Q, double d)
{
    return Offset(P, Q, d, Band());
}

bool CalcBandEdgeOffsetPolygon(std::vector<Vec3>& P, std::vector<Vec3>& Q, double d, double lo,
                               double hi)
{
    Band band;
    band.bOn = true;
    // The band shrinks by kEps at both ends, so a corner at y = 0.005 with lo = 0 counts as lying
    // on the edge and is moved.
    band.lo = lo + kEps;
    band.hi = hi - kEps;
    return Offset(P, Q, d, band);
}

void AdvanceVertexCursors(POSITION& p0, POSITION& p1, POSITION& p2, POSITION& p3, CPtrList* l0,
                          CPtrList* l1, CPtrList* l2, CPtrList* l3, C3DObject*& cur0,
                          C3DObject*& prev0, C3DObject*& cur1, C3DObject*& prev1, C3DObject*& cur2,
                          C3DObject*& prev2, C3DObject*& cur3, C3DObject*& prev3, bool bBackwards)
{
    if (bBackwards)
        l0->GetPrev(p0);
    else
        l0->GetNext(p0);
    POSITION* pos[3] = {&p1, &p2, &p3};
    CPtrList* lists[3] = {l1, l2, l3};
    C3DObject** cur[3] = {&cur1, &cur2, &cur3};
    C3DObject** prev[3] = {&prev1, &prev2, &prev3};
    for (int i = 0; i < 3; ++i)
    {
        if (*pos[i])
            lists[i]->GetNext(*pos[i]);
    }
    // The other cursors have already stepped by now. When cursor 0 leaves its list, their
    // positions are new but the current and previous elements stay as they were.
    if (!p0)
        return;
    prev0 = cur0;
    cur0 = static_cast<C3DObject*>(l0->GetAt(p0));
    for (int i = 0; i < 3; ++i)
    {
        if (!*pos[i])
            continue;
        *prev[i] = *cur[i];
        *cur[i] = static_cast<C3DObject*>(lists[i]->GetAt(*pos[i]));
    }
}
