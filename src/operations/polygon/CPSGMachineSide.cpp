// The machine side of a PSG with its turn onto the neighbouring face at an
// edge, its through-cut depth, the part ends it reaches and its neighbour.
#include "operations/polygon/CPSG.h"

#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "model/CBearbeitung.h"
#include "platform/CObList.h"
#include "platform/CPtrList.h"

#include <climits>
#include <cmath>

namespace
{
CPP* Next(CPtrList* pList, POSITION& pos) { return static_cast<CPP*>(pList->GetNext(pos)); }

// Equal to INT_MIN, a power of two that a float holds exactly, so comparing with != is reliable.
constexpr float kUnsetF = -2147483648.0f;

// One row of the machine-side table (m 2, 3 and 4).
struct EdgeCase
{
    int m;
    // The reference side the cut is turned to, and the machine side reported after that turn. The
    // latter differs from m in each row, which is how CalcMachineSide later tells whether a turn
    // took place.
    int nTurnedSide, nMachineAfter;
    CReal W;
    bool EdgeAt(float y, CReal h) const
    {
        // For m 2 the edge lies at y = h, for 3 and 4 at y = 0, each within less than 1. With h =
        // 200, a y of 199.5 is on the edge and 199 is not.
        return m == 2 ? fabs(CReal(y) - h) < 1 : fabs(CReal(y)) < 1;
    }
    // An angle of 0 is picked for no m, so such a vertex counts with the other group.
    bool Picks(CReal angle) const { return m == 2 ? angle > 0 : angle < 0; }
};

bool HasCutFace(CPP* v)
{
    return static_cast<double>(v->GetPrevX()) != -2147483648.0 && v->IsPrevPointValid();
}
} // namespace

// Returns 0 for a side above 4, leaving nMachineSide unwritten, -1 when the tool has been reset
// through SetTool, and 1 otherwise. With bAllowTurning it may change the reference side and
// rewrite each vertex.
int CPSG::CalcMachineSide(bool bAllowTurning, int& nMachineSide)
{
    const int s = GetBezugsebeneSide();
    if (s > 4)
        return 0;
    // Sides 1, 2, 3, 4 give machine sides 4, 1, 2, 3, and side 0 gives 3. Machine side 1 needs no
    // further work, so the table below covers 2 to 4.
    const int m = s == 0 ? 3 : (s + 2) % 4 + 1;
    nMachineSide = m;
    if (m == 1 || !m_plPP)
        return 1;
    const CReal h = GetHoehe(), b = GetBreite();
    const EdgeCase ec = m == 2   ? EdgeCase{2, 2, 1, h}
                        : m == 3 ? EdgeCase{3, 1, 4, b}
                                 : EdgeCase{4, 2, 1, h};
    // e is the first edge point found on the edge among vertices whose angle is picked, e2 the
    // same for the others; -1 means none. c keeps the last y that is set but off the edge.
    int e = -1, e2 = -1;
    CReal c(0), angle(0);
    for (POSITION pos = m_plPP->GetHeadPosition(); pos;)
    {
        CPP* v = Next(m_plPP, pos);
        angle = v->GetWinkel();
        if (!HasCutFace(v))
            continue;
        for (int j = 0; j < 4; ++j)
        {
            const float y = v->GetEdgePoints()[3 * j + 1];
            int& edge = ec.Picks(angle) ? e : e2;
            if (ec.EdgeAt(y, h))
                edge = edge == -1 ? j : edge;
            else if (y != kUnsetF)
                c = CReal(y);
        }
    }
    // GetHead and GetTail below need a vertex.
    if (m_plPP->IsEmpty())
        return 1;
    // Where PM1 falls from head to tail the cut runs the other way, so the edge found for the
    // angles not picked counts instead.
    if (static_cast<CPP*>(m_plPP->GetHead())->GetPM1() >
        static_cast<CPP*>(m_plPP->GetTail())->GetPM1())
        e = e2;
    if (e >= 0 && bAllowTurning)
    {
        SetBezugsebene(ec.nTurnedSide);
        CReal pX(INT_MIN), pY(INT_MIN), pA(0);
        for (POSITION pos = m_plPP->GetHeadPosition(); pos;)
        {
            CPP* v = Next(m_plPP, pos);
            if (fabs(c - ec.W) < 1)
                c = 0;
            const CReal ze = HasCutFace(v) ? CReal(v->GetEdgePoints()[3 * e + 2]) : CReal(0);
            v->SetPM2(m == 2 ? -ze : (m == 3 ? h + ze : b + ze));
            const CReal a = v->GetPM5();
            // The new angle is the complement to 90 with the sign turned round: 30 becomes -60 and
            // -30 becomes 60.
            const CReal na = a >= 0 ? -fabs(90 - fabs(a)) : fabs(90 - fabs(a));
            v->SetParamC(na);
            v->SetParamA(m == 3 ? c - b : c - h);
            v->SetTiefe(m == 3 ? -c : c - h);
            // The same code is held in PM4 and in the index, so both are set together.
            const int code = CTools::SwapHundreds(static_cast<int>(v->GetPM4()));
            v->SetPM4(CReal(code));
            v->SetIndex(code);
            const CReal z = v->GetParamD();
            // pX, pY and pA describe the vertex before this one, already turned. For the first
            // vertex they still hold INT_MIN and 0, so they must be updated after this call.
            v->SetValues(z, pX, pY, v->GetTiefe(), z, false, pA);
            v->SetAsPP(v->GetId(), v->GetPM1(), v->GetPM2(), v->GetTiefe(), v->GetIndex(), na, z);
            pX = v->GetPM1(), pY = v->GetPM2(), pA = v->GetWinkel();
            nMachineSide = ec.nMachineAfter;
        }
    }
    // An unchanged machine side means that no turn was made. angle is that of the last vertex in
    // the list, even if that vertex has no cut face, and e <= 0 covers both no hit (-1) and edge
    // point 0.
    if (nMachineSide == m && ec.Picks(angle) && e <= 0)
    {
        SetTool(true, false, 0, 0, CString(), 0, 0, CReal(0), nullptr);
        return -1;
    }
    return 1;
}

CReal CPSG::GetMaxVertexDepth()
{
    CReal r(0);
    // Without vertices the result is a plain 0; otherwise 0.1 is added to the greatest depth.
    // Depths of -40 and 25 give 40.1.
    if (!m_plPP || m_plPP->IsEmpty())
        return r;
    for (POSITION pos = m_plPP->GetHeadPosition(); pos;)
    {
        const CReal t = fabs(Next(m_plPP, pos)->GetTiefe());
        if (t > r)
            r = t;
    }
    return r + 0.1;
}

void CPSG::ClassifyPartEnds(int, bool bDoNotRegister)
{
    if (GetUngueltig() != 0 || !m_plPP)
        return;
    // Just 0 is a refusal. A cut that is not made of two vertices yields -1 and still has its ends
    // classified.
    if (ChooseSawFaceOnce() == 0)
    {
        for (POSITION pos = m_plPP->GetHeadPosition(); pos;)
        {
            CPP* v = Next(m_plPP, pos);
            v->SetUngueltig(7);
            if (v->GetParentBauteil())
                v->GetParentBauteil()->SetUngueltig(7);
        }
        return;
    }
    int a = 0;
    bool bStart = false, bFar = false;
    C3DObject* pSaved = GetOrgBauteil();
    // The ends are measured on the part from GetOrgBauteil, with a margin of 1. For a length of
    // 3000, x up to 1 is the start and x from 2999 the far end.
    if (!GetParentRBE() && pSaved)
    {
        const CReal L = pSaved->GetLaenge();
        for (POSITION pos = m_plPP->GetHeadPosition(); pos;)
        {
            const CReal x = Next(m_plPP, pos)->GetPM1Copy();
            // Read anew for each vertex, because an earlier vertex of this loop may have changed
            // it. A value below 360 is overwritten; a higher one that does not fit this end makes
            // the cut invalid with 5.
            const int k = pSaved->GetAuxInt();
            if (x <= 1.0)
            {
                a = 5, bStart = true;
                if (k < 360)
                    pSaved->SetAuxInt(360);
                else if (k != 360 && k != 720)
                    SetUngueltig(5);
            }
            else if (x >= L - 1.0)
            {
                bFar = true;
                // After a start vertex, a far one is just noted in bFar, so a stays 5 and the
                // part's value is not touched again.
                if (a != 0)
                    continue;
                a = 6;
                if (k < 360)
                    pSaved->SetAuxInt(540);
                else if (k != 540 && k != 900)
                    SetUngueltig(5);
            }
        }
    }
    if (bStart || bFar)
        m_nPartEndCode = bStart && bFar ? 56 : (bStart ? 50 : 6);
    // A cut that reaches no end resets m_nPartEnd to 0, while m_nPartEndCode above keeps its
    // earlier value. A cut that has become invalid keeps its earlier m_nPartEnd.
    if (GetUngueltig() == 0)
        m_nPartEnd = a;
    C3DObject* pPart = GetParentBauteil();
    CObList* pInvalid = pPart ? pPart->GetUngueltigList() : nullptr;
    // The cut was valid on entry, so a 5 comes from the end check above. The cut is listed ahead
    // of its vertices.
    if (!bDoNotRegister && GetUngueltig() == 5 && pInvalid)
    {
        pInvalid->AddTail(this);
        for (POSITION pos = m_plPP->GetHeadPosition(); pos;)
            pInvalid->AddTail(Next(m_plPP, pos));
    }
}

namespace
{
// Whether the side lies across the longer cross-section dimension of its
// part: an odd side of a part wider than high, an even side of one higher
// than wide.
bool OnLongerFace(C3DObject* pObject)
{
    C3DObject* pPart = pObject->GetParentBauteil();
    if (!pPart)
        return false;
    const CReal w = pPart->GetBreite(), t = pPart->GetHoehe();
    if (w == t)
        return false;
    const bool bOdd = pObject->GetBezugsebeneSide() % 2 == 1;
    // On a part 200 wide and 100 high this is true for sides 1 and 3 and false for 2 and 4.
    return bOdd ? w > t : w < t;
}

// A neighbour counts: a PAF polygon milling other than the machining, or a
// saw cut that does not separate, each with its own cut-contact list.
bool IsNeighbourCut(C3DObject* n, C3DObject* pObject)
{
    if (!n || n->GetUngueltig() != 0 || !n->GetListSchnitte())
        return false;
    if (n->IsPPBearbeitung())
        return n != pObject && n->GetTyp() == ZavTyp::kPAF;
    auto* pCut = dynamic_cast<CBearbeitung*>(n);
    return n->IsBearbeitungNotPP() && pCut && pCut->GetAbtrennend() <= 0 &&
           n->GetTyp() == ZavTyp::kSG;
}
} // namespace

// The first neighbouring cut in the machining's cut-contact list gives its
// reference side; without one m_nNeighbourSide stays as it is.
int CPSG::FindNeighbourSide(C3DObject* pObject)
{
    if (!pObject || OnLongerFace(pObject))
        return 0;
    CListSchnitte* pList = pObject->GetListSchnitte();
    if (pObject->GetBezugsebeneSide() == 0 || pObject->GetUngueltig() != 0 ||
        pObject->GetParentRBE() || !pList)
        return 0;
    for (int i = 0; i < pList->GetCount(); ++i)
    {
        C3DObject* n = pList->GetAt(i).m_pObject;
        if (IsNeighbourCut(n, pObject))
        {
            m_nNeighbourSide = n->GetBezugsebeneSide();
            return m_nNeighbourSide;
        }
    }
    return 0;
}

int CPSG::GetNeighbourSide() const
{
    const int s = GetBezugsebeneSide(), saved = GetSavedBezugsebeneSide();
    if (s == saved || m_nNeighbourSide == 0)
        return m_nNeighbourSide;
    // Adds the turn made since the saved side and wraps to 1 to 4. Neighbour 3, saved side 1 and
    // present side 4 give 10, then 6, then 2. The extra 4 keeps the sum above 0 when the side
    // number has fallen.
    int k = m_nNeighbourSide + s - saved + 4;
    while (k > 4)
        k -= 4;
    return k;
}

int CPSG::SwapPartEnd()
{
    // Exchanges ends 5 and 6; other values, such as 0 for no end, stay.
    m_nPartEnd = m_nPartEnd == 5 ? 6 : (m_nPartEnd == 6 ? 5 : m_nPartEnd);
    return m_nPartEnd;
}
