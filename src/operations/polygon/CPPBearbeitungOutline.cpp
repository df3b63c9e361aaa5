// Outline edits of polygon millings: the offset outline, the notch turned
// to its open side and the chain restarted at its extreme vertex.
#include "operations/polygon/CPPBearbeitung.h"

#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "operations/polygon/CPolyCalculat.h"
#include "parts/beams/CBalken.h"
#include "platform/CObList.h"
#include "platform/CPtrList.h"

#include <climits>

namespace
{
using namespace ZavTyp;

// Advances pos as a side effect; it becomes null after the last vertex, which ends the callers'
// loops.
CPP* Next(CPtrList* pList, POSITION& pos) { return static_cast<CPP*>(pList->GetNext(pos)); }

// The closing vertex of a restarted chain takes the new first vertex's
// record and values.
void CopyVertexValues(CPP* d, const CPP* s)
{
    if (d == s)
        return;
    d->SetTyp(s->GetTyp());
    d->SetText(s->GetText());
    d->m_dPP_PM_1 = s->m_dPP_PM_1, d->m_dPP_PM_2 = s->m_dPP_PM_2;
    d->m_dPP_PM_3 = s->m_dPP_PM_3, d->m_dPP_PM_4 = s->m_dPP_PM_4;
    d->m_dPP_PM_5 = s->m_dPP_PM_5, d->m_dPP_PM_6 = s->m_dPP_PM_6;
    d->m_dPP_PM_7 = s->m_dPP_PM_7, d->m_dPP_PM_8 = s->m_dPP_PM_8;
    d->m_dPP_PM_1Org = s->m_dPP_PM_1Org;
    d->m_posPunkt = s->m_posPunkt;
    d->m_dTiefe = s->m_dTiefe;
    d->m_dWinkel = s->m_dWinkel;
    d->m_dNeigungsWinkel = s->m_dNeigungsWinkel;
    d->m_dRadius = s->m_dRadius;
    d->m_dZVorgabe = s->m_dZVorgabe;
    d->m_bZVorgabe = s->m_bZVorgabe;
    d->SetIndex(s->GetIndex());
    d->SetBezugsebene(s->GetBezugsebene());
}
} // namespace

// Computes the whole new outline before touching a vertex, so a failed calculation leaves the
// chain unchanged. The band variant additionally requires MPR side 4.
void CPPBearbeitung::OffsetOutline(double d, bool bBand)
{
    if ((bBand && GetMprSide() != 4) || (GetTyp() != kPAF && GetTyp() != kPZF))
        return;
    C3DObject* pPart = GetParentBauteil();
    if (!pPart || !m_plPP)
        return;
    std::vector<Vec3> points, result;
    for (POSITION pos = m_plPP->GetHeadPosition(); pos;)
    {
        CPP* v = Next(m_plPP, pos);
        points.push_back(
            Vec3(static_cast<double>(v->GetPM1()), static_cast<double>(v->GetPM2()), 0));
    }
    // Used by the band variant only: the part's height on an odd reference side, otherwise its
    // width.
    const int nExtent =
        CTools::RoundCReal(IsBezugsebeneOdd() ? pPart->GetHoehe() : pPart->GetBreite());
    if (!(bBand ? CalcBandEdgeOffsetPolygon(points, result, d, 0, nExtent)
                : CalcOffsetPolygon(points, result, d)))
        return;
    size_t k = 0;
    // Results are matched to vertices by position, and the walk ends with the shorter of the two;
    // vertices beyond the results keep their coordinates.
    for (POSITION pos = m_plPP->GetHeadPosition(); pos && k < result.size(); ++k)
    {
        CPP* v = Next(m_plPP, pos);
        v->SetPM1(result[k].x);
        v->SetPM2(result[k].y);
        // An arc vertex of this type also has its radius changed by d, and PM3 and Radius must
        // stay equal: 5 with an offset of 2 becomes 7 in both.
        if (v->GetTyp() == kKB)
        {
            v->SetPM3(v->GetPM3() + d);
            v->SetRadius(v->GetPM3());
        }
        v->SetParentBauteil(this);
    }
}

// Compares absolute depths, so -30 and 20 give 20. Without vertices the start value survives and
// is turned into 0.
CReal CPPBearbeitung::GetMinVertexDepth()
{
    CReal m(INT_MAX);
    if (m_plPP)
    {
        for (POSITION pos = m_plPP->GetHeadPosition(); pos;)
        {
            const CReal t = fabs(Next(m_plPP, pos)->GetTiefe());
            if (m > t)
                m = t;
        }
    }
    return m == CReal(INT_MAX) ? CReal(0) : m;
}

namespace
{
// The new side, depth, face-edge Y and far Y of a notch (the side table).
struct NotchTurn
{
    // dmin goes both ways: the caller fills in the smallest vertex depth, and NotchSide may
    // replace it by its distance from the opposite edge.
    int s = 0;
    CReal D, W, dmin;
};

// Finds the face the notch breaks through from its centre yc and size hy; false means it touches
// neither edge or the side is not 1 to 4. The low edge wins if both are reached.
bool NotchSide(int s, bool bMode2, CReal V, CReal U, CReal yc, CReal hy, NotchTurn& t)
{
    const int a = bMode2 ? 0 : 1, b = bMode2 ? -2 : -1;
    const bool bOdd = s == 1 || s == 3;
    if (!bOdd && s != 2 && s != 4)
        return false;
    const bool bLow = yc - hy / 2 <= 0;
    const bool bHigh = !bLow && yc + hy / 2 >= (bOdd ? V : U);
    if (!bLow && !bHigh)
        return false;
    // Adding 4 keeps the sum positive and the loop below wraps it into 1 to 4. Outside mode 2,
    // side 4 open at the low edge gives 4 + 1 + 4 = 9, which wraps to 1; in mode 2, side 1 open at
    // the high edge gives 1 - 2 + 4 = 3.
    t.s = s + (bLow ? a : b) + 4;
    if (bOdd)
    {
        // The new depth runs from the open edge to the notch's inner edge. For V = 200, yc = 190
        // and hy = 40 it is 10 + 20 = 30.
        t.D = bLow ? yc + hy / 2 : (V - yc) + hy / 2;
        t.W = bLow ? U : CReal(0);
        if (bLow && !(s == 3 && bMode2))
            t.dmin = U - t.dmin;
    }
    else
    {
        t.D = bLow ? yc + hy / 2 : (U - yc) + hy / 2;
        t.W = bLow ? ((bMode2 && s == 4) ? CReal(0) : V) : ((bMode2 && s == 2) ? V : CReal(0));
        if (bLow)
            t.dmin = V - t.dmin;
    }
    while (t.s > 4)
        t.s -= 4;
    return true;
}
} // namespace

// Only a five-vertex chain without a reference saw cut qualifies. nNewSide is written once the
// open side is known, even when bApply is not 1 and nothing else is changed; on FALSE it keeps its
// value.
BOOL CPPBearbeitung::TurnNotchToOpenSide(int& nNewSide, BYTE bApply, int)
{
    C3DObject* pPart = GetParentBauteil();
    if (IsDeactivated() || GetMprSide() != 4 || !m_plPP || m_plPP->GetCount() != 5 ||
        GetParentRBE() || !pPart)
        return FALSE;
    CReal hx, hy, third, xc, yc;
    const bool bPFY = GetTyp() == kPFY;
    int r = CalcRectangleFromOutline(m_plPP, GetElementSide(), true, &hx, &hy, &third, &xc, &yc,
                                     bPFY, 0);
    // The rectangle is tried a second time with the opposite flag before giving up.
    if (r <= 0)
        r = CalcRectangleFromOutline(m_plPP, GetElementSide(), false, &hx, &hy, &third, &xc, &yc,
                                     bPFY, 0);
    if (r <= 0 || hy <= 0 || GetTyp() != kPAF)
        return FALSE;
    auto* pBeam = dynamic_cast<CBalken*>(pPart);
    const bool bMode2 = pBeam && pBeam->GetBeamMode() == 2;
    // Beam mode 2 exchanges the roles of height and width.
    const CReal V = bMode2 ? pPart->GetBreite() : pPart->GetHoehe();
    const CReal U = bMode2 ? pPart->GetHoehe() : pPart->GetBreite();
    NotchTurn t;
    t.dmin = GetMinVertexDepth();
    if (!NotchSide(GetBezugsebeneSide(), bMode2, V, U, yc, hy, t))
        return FALSE;
    nNewSide = t.s;
    if (bApply != 1)
        return TRUE;
    SetBezugsebene(t.s);
    CPP* pFirst = FirstVertex();
    // Must be read before the loop rewrites the points, because comparing it with the later result
    // decides whether the correction side has to be swapped.
    const BOOL m1 = VertexSideMatchesDirection(pFirst);
    const CReal x1 = pFirst->GetPM1();
    int i = 1;
    for (POSITION pos = m_plPP->GetHeadPosition(); pos; ++i)
    {
        CPP* v = Next(m_plPP, pos);
        // If the second vertex has the same x as the first, the outline starts along the other
        // edge, and numbering jumps to 3. The five vertices then count 1, 3, 4, 5, 6 and get W,
        // dmin, dmin, W, W instead of W, W, dmin, dmin, W.
        if (i == 2 && v->GetPM1() == x1)
            i = 3;
        v->SetPM2((i <= 2 || i >= 5) ? t.W : t.dmin);
        v->SetPM6(CReal(0));
        v->SetTiefe(-t.D);
        v->SetBezugsebene(t.s);
    }
    const bool bSwap = VertexSideMatchesDirection(pFirst) != m1;
    for (POSITION pos = m_plPP->GetHeadPosition(); pos;)
    {
        CPP* v = Next(m_plPP, pos);
        if (bSwap)
        {
            // PM4 and the index carry the same code, so both receive the swapped number.
            const int n = CTools::SwapHundreds(static_cast<int>(v->GetPM4()));
            v->SetPM4(CReal(n));
            v->SetIndex(n);
        }
        v->Recalculate();
    }
    // Runs after the vertices have been recalculated with their new side, depth and code.
    Recalculate();
    SetText(GetText() + L" \\KDef ");
    return TRUE;
}

// Rotates the chain so that it begins at its smallest x on side 5 or its largest x on side 6,
// provided the reference cut lies on side 3. The cyclic order of the vertices is kept.
void CPPBearbeitung::RestartChainAtExtremeX(CObList* pList)
{
    C3DObject* R = GetParentRBE();
    if ((GetTyp() != kPAF && GetTyp() != kPZF) || !R || !R->IsBezugsebeneSet() ||
        IsBezugsebeneSet() || !m_plPP || m_plPP->GetCount() <= 1)
        return;
    CPP* pFirst = static_cast<CPP*>(m_plPP->GetHead());
    // A chain counts as closed when its first and last vertices have equal record strings; the
    // closing vertex is then left out of n and stays at the tail.
    const bool bClosed =
        pFirst->GetOrgString() == static_cast<CPP*>(m_plPP->GetTail())->GetOrgString();
    const int n = m_plPP->GetCount() - (bClosed ? 1 : 0);
    const int rs = R->GetBezugsebeneSide(), ms = GetBezugsebeneSide();
    if (rs != 3 || (ms != 5 && ms != 6))
        return;
    int k = 0;
    CReal best(ms == 5 ? INT_MAX : INT_MIN);
    POSITION pos = m_plPP->GetHeadPosition();
    for (int i = 0; i < n; ++i)
    {
        CPP* v = Next(m_plPP, pos);
        // The strict comparison keeps the first of several equal extremes; vertices of other types
        // cannot become the start.
        if (v->GetTyp() == kPP && (ms == 5 ? v->GetPM1() < best : v->GetPM1() > best))
        {
            best = v->GetPM1();
            k = i;
        }
    }
    if (k == 0)
        return;
    POSITION q = pList ? pList->Find(this) : nullptr;
    // Moves the last n - k vertices to the front one by one. For A B C D A' with the extreme at C
    // (k = 2), the steps are D A B C A' and then C D A B A'.
    for (int r = 0; r < n - k; ++r)
    {
        POSITION at = m_plPP->GetTailPosition();
        if (bClosed)
            m_plPP->GetPrev(at);
        auto* T = static_cast<CPP*>(m_plPP->GetAt(at));
        // Mirrors the move in pList by placing the vertex directly behind this machining, so later
        // moves land in front of earlier ones, just as in the chain.
        if (POSITION inList = q ? pList->Find(T) : nullptr)
        {
            pList->RemoveAt(inList);
            pList->InsertAfter(q, T);
        }
        m_plPP->AddHead(T);
        m_plPP->RemoveAt(at);
    }
    // The old closing vertex still repeats the former start and must take over the new one to keep
    // the chain closed.
    if (bClosed)
        CopyVertexValues(static_cast<CPP*>(m_plPP->GetTail()),
                         static_cast<CPP*>(m_plPP->GetHead()));
    OnVertexListChanged();
}
