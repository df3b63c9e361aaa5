// The saw geometry of a PSG: the face its straight cut is sawn on, the turn
// with its part and the swap of its correction sides.
#include "operations/polygon/CPSG.h"

#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "geometry/CZavVector.h"
#include "geometry/CZavVectorBalken.h"
#include "platform/CPtrList.h"

#include <cmath>
#include <vector>

namespace
{
using namespace ZavTyp;

CPP* Next(CPtrList* pList, POSITION& pos) { return static_cast<CPP*>(pList->GetNext(pos)); }
int IntOf(CReal v) { return static_cast<int>(v); }

// What a pass may change of a vertex, kept to undo a refused choice.
struct VertexState
{
    CPP* v;
    CReal pm[8], tiefe, winkel;
    int nIndex, nPlane;
    CString strText;
};

struct CutState
{
    int nPlane = 0, nIndex = 0;
    std::vector<VertexState> vertices;
    // Appends without clearing, so one CutState serves for one Take.
    void Take(CPSG* p, CPtrList* pList)
    {
        nPlane = p->GetBezugsebene(), nIndex = p->GetIndex();
        for (POSITION pos = pList->GetHeadPosition(); pos;)
        {
            CPP* v = Next(pList, pos);
            vertices.push_back({v,
                                {v->m_dPP_PM_1, v->m_dPP_PM_2, v->m_dPP_PM_3, v->m_dPP_PM_4,
                                 v->m_dPP_PM_5, v->m_dPP_PM_6, v->m_dPP_PM_7, v->m_dPP_PM_8},
                                v->GetTiefe(),
                                v->GetWinkel(),
                                v->GetIndex(),
                                v->GetBezugsebene(),
                                v->GetText()});
        }
    }
    void Restore(CPSG* p)
    {
        p->SetBezugsebene(nPlane);
        p->SetIndex(nIndex);
        for (VertexState& s : vertices)
        {
            // The eight values are written straight into the fields, and the setters follow for
            // those that have one here. The text comes last, so whatever Recalculate does to it
            // does not survive.
            CReal* pm[8] = {&s.v->m_dPP_PM_1, &s.v->m_dPP_PM_2, &s.v->m_dPP_PM_3, &s.v->m_dPP_PM_4,
                            &s.v->m_dPP_PM_5, &s.v->m_dPP_PM_6, &s.v->m_dPP_PM_7, &s.v->m_dPP_PM_8};
            for (int i = 0; i < 8; ++i)
                *pm[i] = s.pm[i];
            s.v->SetPM1(s.pm[0]);
            s.v->SetPM2(s.pm[1]);
            s.v->SetTiefe(s.tiefe);
            s.v->SetWinkel(s.winkel);
            s.v->SetIndex(s.nIndex);
            s.v->SetBezugsebene(s.nPlane);
            s.v->Recalculate();
            s.v->SetText(s.strText);
        }
    }
};

// A local corner of the cut face in part coordinates, by the PSG's side.
Vec3 ToPart(int side, const float* p, double B, double H)
{
    // On sides 1 and 2 the local z is counted from the far face, so a negative z points into the
    // part. With B = 100 and H = 200, the point (x, 30, -10) on side 1 becomes (x, 90, 170). On
    // side 3 local y becomes the height.
    const double x = p[0], y = p[1], z = p[2];
    switch (side)
    {
    case 1: return Vec3(x, B + z, H - y);
    case 2: return Vec3(x, y, H + z);
    case 3: return Vec3(x, z, y);
    default: return Vec3(x, B - y, z);
    }
}

bool HasCutFace(CPP* v)
{
    // GetEdgePoints is used for a vertex just when this holds; RunFacePass gives up on the others.
    return static_cast<double>(v->GetPrevX()) != -2147483648.0 && v->IsPrevPointValid();
}
} // namespace

struct CPSG::FacePass
{
    // eps is how far the box is drawn in from the part's faces, d the distance within which a
    // point counts as lying on a face, B and H the part's width and height.
    double eps, d, B, H;
    Contour3D box;
};

int CPSG::ChooseSawFace(bool bCoarse, bool bAnyOther)
{
    C3DObject* pPart = GetParentBauteil();
    if (!m_plPP || m_plPP->GetCount() != 2 || !IsBezugsebeneSet() || !pPart)
        return -1;
    FacePass fp;
    fp.eps = bCoarse ? 0.3 : 0.03;
    // Outline points on the drawn-in box lie eps inside the real face, so the tolerance has to
    // exceed eps. A plain call gets 0.06, bAnyOther alone 0.6, and a coarse call 6.
    fp.d = 2 * fp.eps;
    fp.B = pPart->GetBreite();
    fp.H = pPart->GetHoehe();
    CZavVectorBalken::MakeBoxCorners(pPart->GetLaenge() - 2 * fp.eps, fp.B - 2 * fp.eps,
                                     fp.H - 2 * fp.eps, fp.eps, fp.eps, fp.eps, fp.box);
    if (bCoarse || bAnyOther)
        fp.d *= 10;
    CutState before;
    // Taken before the vertices are recalculated, so that a refusal also undoes the effects of
    // that step.
    before.Take(this, m_plPP);
    for (POSITION pos = m_plPP->GetHeadPosition(); pos;)
        Next(m_plPP, pos)->Recalculate();
    // The result of the last pass decides, unless a negative one ends the loop early. A pass that
    // succeeds moves both vertices and the reference side, so the next pass already sees the moved
    // cut.
    int r = 0;
    for (POSITION pos = m_plPP->GetHeadPosition(); pos;)
    {
        r = RunFacePass(Next(m_plPP, pos), fp, bCoarse, bAnyOther);
        if (r < 0)
            break;
    }
    if (r > 0)
        return 1;
    // A refused choice leaves the cut as it was before the call.
    before.Restore(this);
    // A negative pass result also ends here as 0; -1 is kept for cuts that fail the conditions at
    // the top.
    return 0;
}

namespace
{
struct Faces
{
    // Outline point indices per face, addressed by the side number 1 to 4 and in rising order.
    std::vector<int> idx[5];
    int N(int f) const { return static_cast<int>(idx[f].size()); }
};

Faces Classify(const Contour3D& out, double d, double B, double H, bool bAll)
{
    Faces f;
    for (int i = 0; i < static_cast<int>(out.size()); ++i)
    {
        const Vec3& p = out[i];
        auto add = [&](int k) {
            // ChooseFace accepts exactly two points on a face, so stopping at four loses nothing
            // it needs.
            if (f.idx[k].size() < 4)
                f.idx[k].push_back(i);
        };
        // Face 1 is at y = B, 3 at y = 0, 2 at z = H and 4 at z = 0. A point on an edge of the
        // part counts for both faces that meet there. Without bAll a point near faces 1 and 2 is
        // not tried for the opposite ones, which matters where the part is thinner than the
        // tolerance.
        const bool b1 = std::fabs(p.y - B) <= d;
        const bool b2 = std::fabs(p.z - H) <= d;
        if (b1)
            add(1);
        if ((bAll || !b1) && std::fabs(p.y) <= d)
            add(3);
        if (b2)
            add(2);
        if ((bAll || !b2) && std::fabs(p.z) <= d)
            add(4);
    }
    return f;
}

// The chosen face; 0 none (the caller's mode decides what that means).
int ChooseFace(const Faces& n, int s, bool bCoarse, bool bAnyOther, bool bWide)
{
    struct Rule
    {
        bool bIf;
        int f;
    };
    // The first matching rule wins, and bAnyOther goes before bCoarse. Coarse allows just the face
    // opposite s. The plain case keeps to the pair 2 and 4 on a part at least as wide as high,
    // otherwise to 1 and 3, trying the present side first: a wide part with s = 4 tries 4, then 2,
    // while s = 1 tries 2, then 4.
    std::vector<Rule> rules;
    if (bAnyOther)
        rules = {{s != 2, 2}, {s != 4, 4}, {s != 1, 1}, {s != 3, 3}};
    else if (bCoarse)
        rules = {{s == 4, 2}, {s == 2, 4}, {s == 3, 1}, {s == 1, 3}};
    else if (bWide)
        rules = {{s == 2, 2}, {s == 4, 4}, {true, 2}, {true, 4}};
    else
        rules = {{s == 1, 1}, {s == 3, 3}, {true, 1}, {true, 3}};
    for (const Rule& r : rules)
    {
        // Two points on a face form the saw line; one point is a mere touch, and more mean that
        // the cut lies along the face.
        if (r.bIf && n.N(r.f) == 2)
            return r.f;
    }
    return 0;
}

// The new values of a vertex from the outline points P and Q on face f.
void PlaceOnFace(CPP* v, int f, const Vec3& P, const Vec3& Q, double eps, double B, double H)
{
    double y = 0, z = 0, t = 0;
    switch (f)
    {
    case 1: y = H - P.z, z = P.y - B + eps, t = (Q.y - P.y) - 3 * eps; break;
    // With H = 200 and eps = 0.03, P.z = 199.97 and Q.z = 0.03 give z = 0 and t = -200.03. The 3 *
    // eps makes up for the box being drawn in at both ends and adds one eps beyond the part.
    case 2: y = P.y, z = P.z - H + eps, t = (Q.z - P.z) - 3 * eps; break;
    case 3: y = P.z, z = P.y + eps, t = (P.y - Q.y) + 3 * eps; break;
    default: y = B - P.y, z = eps - P.z, t = (P.z - Q.z) - 3 * eps; break;
    }
    v->SetPM1(CReal(P.x));
    v->SetPM2(CReal(y));
    v->SetParamD(CReal(z));
    v->SetParamA(CReal(t));
    v->SetTiefe(CReal(t));
}
} // namespace

// Returns 0 when there is no cut face or it does not meet the box, and 1 when the cut was placed.
// If no face qualifies, a plain pass returns 1 and leaves the cut alone, while a coarse or
// any-other pass returns -1, which makes ChooseSawFace restore it.
int CPSG::RunFacePass(CPP* v, const FacePass& fp, bool bCoarse, bool bAnyOther)
{
    if (!HasCutFace(v))
        return 0;
    const int s = GetBezugsebeneSide();
    const float* e = v->GetEdgePoints();
    // The edge points are taken in the order 0, 1, 3, 2 so that the contour runs round the face
    // instead of crossing itself.
    const Contour3D face = {ToPart(s, e, fp.B, fp.H), ToPart(s, e + 3, fp.B, fp.H),
                            ToPart(s, e + 9, fp.B, fp.H), ToPart(s, e + 6, fp.B, fp.H)};
    Contour3D out;
    CZavVector::IntersectWithContour(face, fp.box, out);
    if (out.size() < 3)
        return 0;
    const Faces n = Classify(out, fp.d, fp.B, fp.H, bCoarse || bAnyOther);
    const int f = ChooseFace(n, s, bCoarse, bAnyOther, CReal(fp.B) >= CReal(fp.H));
    if (!f)
        return (bCoarse || bAnyOther) ? -1 : 1;
    const int N = static_cast<int>(out.size());
    const int i1 = n.idx[f][0], i2 = n.idx[f][1];
    // The indices rise, so a pair that is not consecutive is the one across the end of the
    // outline. Q1 and Q2 are the outline neighbours leading away from the saw line: of four
    // points, the pair 1 and 2 gets 0 and 3, the pair 0 and 3 gets 1 and 2.
    const bool bNext = i2 - i1 == 1;
    const Vec3 &P1 = out[i1], &P2 = out[i2];
    const Vec3& Q1 = out[bNext ? (i1 + N - 1) % N : i1 + 1];
    const Vec3& Q2 = out[bNext ? (i2 + 1) % N : i2 - 1];
    CPP* first = static_cast<CPP*>(m_plPP->GetHead());
    CPP* second = static_cast<CPP*>(m_plPP->GetTail());
    // A difference of 1 or 3 means a neighbouring face, 3 being the step between 4 and 1. There
    // the angle shifts by 90 past zero: 30 becomes -60, -30 becomes 60. Both vertices take the
    // second one's angle. The opposite face keeps it.
    if (std::abs(s - f) == 1 || std::abs(s - f) == 3)
    {
        const CReal a = second->GetParamC();
        const CReal a2 = a >= 0 ? a - 90 : a + 90;
        for (CPP* w : {second, first})
            w->SetParamC(a2), w->SetWinkel(a2);
    }
    if (i1 != 0 && i1 != 3)
        MirrorCorrectionSides();
    SetBezugsebene(f);
    second->SetBezugsebene(f);
    first->SetBezugsebene(f);
    // The old positions must be read before PlaceOnFace overwrites them; they show further down
    // whether the cut has changed direction along the part.
    const double x1 = first->GetPM1(), x2 = second->GetPM1();
    PlaceOnFace(second, f, P1, Q1, fp.eps, fp.B, fp.H);
    PlaceOnFace(first, f, P2, Q2, fp.eps, fp.B, fp.H);
    second->Recalculate();
    first->Recalculate();
    if (GetParentBauteil() != GetOrgBauteil())
        return 1;
    const double y1 = first->GetPM1(), y2 = second->GetPM1();
    if ((x1 < x2 && y1 < y2) || (x1 > x2 && y1 > y2))
        return 1;
    const int n1 = first->GetIndex(), n2 = second->GetIndex();
    // The direction was not kept. If both codes are above 100 and their tens digits differ, as in
    // 121 and 111, the tens are swapped in both. The cut's own index ends up with the first
    // vertex's code, because that vertex is handled last.
    if (n1 > 100 && n2 > 100 && (n1 % 100) / 10 != (n2 % 100) / 10)
    {
        for (CPP* w : {second, first})
        {
            const int c = CTools::SwapTens(IntOf(w->GetPM4()));
            w->SetPM4(CReal(c));
            w->SetIndex(c);
            SetIndex(c);
        }
    }
    return 1;
}

int CPSG::ChooseSawFaceOnce()
{
    if (m_bSawFaceChosen)
        return 1;
    // Set before the choice, so a refused or unsuitable cut is not tried again either: later calls
    // return 1 without looking. RestoreSize and the end of CalcSawGeometry clear the flag.
    m_bSawFaceChosen = true;
    return ChooseSawFace(false, false);
}

BOOL CPSG::MirrorCorrectionSides()
{
    // Reports whether a vertex was changed. A PP holds its correction code in PM4, a KB in PM6,
    // where PM4 is the arc's orientation and has to be swapped along with it. The cut's own index
    // follows the last PP.
    BOOL bAny = FALSE;
    if (!m_plPP)
        return FALSE;
    for (POSITION pos = m_plPP->GetHeadPosition(); pos;)
    {
        CPP* v = Next(m_plPP, pos);
        if (v->GetTyp() == kPP)
        {
            const int c = CTools::SwapHundreds(IntOf(v->GetPM4()));
            v->SetPM4(CReal(c));
            v->SetIndex(c);
            SetIndex(c);
            bAny = TRUE;
        }
        else if (v->GetTyp() == kKB)
        {
            const int c = CTools::SwapHundreds(IntOf(v->GetPM6()));
            v->SetPM6(CReal(c));
            v->SetPM4(CReal(SwapOrientation(IntOf(v->GetPM4()))));
            v->SetIndex(c);
            bAny = TRUE;
        }
    }
    return bAny;
}

void CPSG::CalcSawGeometry(C3DObject* pTarget, int n, bool bSwapBefore, bool bSwapAfter,
                           bool bTransform, int, int, bool bNegateDepth, int nMode)
{
    if (n == 0 || !pTarget)
        return;
    const int m0 = nMode;
    if (nMode == 4)
    {
        // A successful coarse choice puts the cut on the opposite face and ends the call, with
        // pTarget neither turned nor resized. Otherwise mode 2 takes over, and m0 still tells
        // TurnVertices that mode 4 was asked for.
        if (ChooseSawFace(true, false) == 1)
            return;
        nMode = 2;
    }
    const int rem = CTools::LDiv(n, 2).rem;
    // The remainder is -1 for a negative odd n, such as -3, so both signs are tested.
    const bool bOdd = rem == 1 || rem == -1;
    const int s0 = GetBezugsebeneSide();
    auto swapSize = [pTarget] {
        const CReal b = pTarget->GetBreite();
        pTarget->SetBreite(pTarget->GetHoehe());
        pTarget->SetHoehe(b);
    };
    if (bSwapBefore && bOdd)
        swapSize();
    // Read before ApplyBezugsebene, because TurnVertices needs the target's side from before and
    // after the turn.
    const int t0 = pTarget->GetBezugsebeneSide();
    pTarget->ApplyBezugsebene(n);
    if (bTransform && GetParentRBE())
    {
        C3DObject* R = pTarget->GetParentRBE();
        if (R && R->IsBezugsebeneSet())
            nMode = 3;
    }
    if (bTransform && !(pTarget->IsBezugsebeneSet() && nMode < 1))
        TurnVertices(pTarget, n, bOdd, t0, m0, nMode);
    else if (bNegateDepth && m_plPP)
    {
        const int s = GetBezugsebeneSide();
        // The depth changes sign when the cut passes between the pair 1, 2 and the pair 3, 4:
        // going from side 1 to 3 negates it, from 1 to 2 does not.
        const bool bLow0 = s0 == 1 || s0 == 2, bLow = s == 1 || s == 2;
        const bool bHigh0 = s0 == 3 || s0 == 4, bHigh = s == 3 || s == 4;
        if ((bHigh0 && bLow) || (bLow0 && bHigh))
        {
            for (POSITION pos = m_plPP->GetHeadPosition(); pos;)
            {
                CPP* v = Next(m_plPP, pos);
                v->SetParamA(-v->GetParamA());
            }
        }
    }
    if (bSwapAfter && bOdd)
        swapSize();
    // After the turn the earlier choice of face no longer holds, so the next ChooseSawFaceOnce has
    // to choose again.
    m_bSawFaceChosen = false;
}

void CPSG::TurnVertices(C3DObject* pTarget, int n, bool bOdd, int t0, int m0, int nMode)
{
    if (!m_plPP)
        return;
    const bool bSet = pTarget->IsBezugsebeneSet();
    const int ts = pTarget->GetBezugsebeneSide();
    const CReal W = pTarget->GetBreite(), H = pTarget->GetHoehe();
    C3DObject* R = GetParentRBE() ? pTarget->GetParentRBE() : nullptr;
    for (POSITION pos = m_plPP->GetHeadPosition(); pos;)
    {
        CPP* v = Next(m_plPP, pos);
        if (nMode != 3)
            v->SetBezugsebene(GetBezugsebeneSide());
        v->SetAuxInt2(GetTyp());
        v->SetTiefe(v->GetTiefe());
        // The pair to be turned depends on the target: PM2 and ParamD when its reference plane is
        // set, otherwise PM1 and PM2. The results go back to the same pair below.
        const CReal u = bSet ? v->GetPM2() : v->GetPM1();
        const CReal w = bSet ? v->GetParamD() : v->GetPM2();
        // Starting from the old values leaves the coordinates as they are when no transformation
        // runs, as in mode 3 without R.
        CReal u2 = u, w2 = w;
        int o = 0;
        if (nMode == 2)
        {
            if (v->GetTyp() != kMP)
                v->SetParamB(CReal(CTools::SwapHundreds(IntOf(v->GetParamB()))));
            v->SetIndex(IntOf(v->GetParamB()));
            // After a failed coarse choice the vertex is mirrored instead of transformed: on sides
            // 2 and 4 with W = 100, a PM2 of 30 becomes 70.
            if (m0 == 4)
                (ts == 2 || ts == 4) ? (u2 = W - v->GetPM2()) : (w2 = H - v->GetPM2());
            else
                TransformBySide(2, H, W, bOdd ? 1 : 0, t0, ts, u, w, IntOf(v->GetPM4()), u2, w2, o);
        }
        else if (nMode == 3)
        {
            if (R)
            {
                // R is turned back by n to read its earlier side, then forward again. The two
                // calls have to stay paired, or R would drift with each vertex.
                R->ApplyBezugsebene(-n);
                const int r0 = R->GetBezugsebeneSide();
                R->ApplyBezugsebene(n);
                TransformBySide(3, W, H, n, r0, R->GetBezugsebeneSide(), u, w, IntOf(v->GetPM4()),
                                u2, w2, o);
            }
        }
        else
            TransformBySide(nMode, W, H, bOdd ? 1 : 0, t0, ts, u, w, IntOf(v->GetPM4()), u2, w2, o);
        if (bSet)
            v->SetPM2(u2), v->SetParamD(w2);
        else
            v->SetPM1(u2), v->SetPM2(w2);
        // Just a KB takes the orientation back into PM4; in a PP that field holds the correction
        // code.
        if (v->GetTyp() == kKB)
            v->SetPM4(CReal(o));
    }
}
