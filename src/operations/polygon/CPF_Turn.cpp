// CPF_: turning a PFY or PFZ operation with its beam by quarter turns.
#include "operations/polygon/CPF_.h"

#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "platform/CPtrList.h"

namespace
{
// Turns an operation with its beam by quarter turns. TransformForMachine notes the old faces,
// turns the object, then adapts the record type and the sign of the value to the new face.
// TurnVertex comes after that, because it copies the operation's new face, type and value into
// each vertex.
bool IsLow(int s) { return s == 1 || s == 2; }
bool IsHigh(int s) { return s == 3 || s == 4; }

void SwapSize(C3DObject* p)
{
    const CReal w = p->GetBreite();
    p->SetBreite(p->GetHoehe());
    p->SetHoehe(w);
}
} // namespace

void CPF_::TransformForMachine(C3DObject* pObj, int nQuarter, bool bSwapBefore, bool bSwapAfter,
                               bool bTurnVertices, int, int, bool bSwapValue, int)
{
    if (nQuarter == 0 || !pObj)
        return;
    const int nRem = CTools::LDiv(nQuarter, 2.0).rem;
    // A negative odd turn leaves -1, so both signs are tested: 3 gives 1 and -3 gives -1.
    const bool bOdd = nRem == 1 || nRem == -1;
    // Read before the turn, since the steps below compare the old face with the new one.
    const int S = GetBezugsebeneSide();
    if (bSwapValue && bOdd)
    {
        // A value equal to the full width becomes the full height: at side 1 with 80 by 160, 80
        // turns into 160.
        if ((S == 1 || S == 3) && m_dPFValue == GetBreite())
            m_dPFValue = GetHoehe();
        else if ((S == 2 || S == 4) && m_dPFValue == GetHoehe())
            m_dPFValue = GetBreite();
    }
    // The caller chooses whether the size swaps before or after the turn; with both flags set, the
    // vertices see swapped sizes and the object ends with its old ones.
    if (bSwapBefore && bOdd)
        SwapSize(pObj);
    const int nOld = pObj->GetBezugsebeneSide();
    pObj->ApplyBezugsebene(nQuarter);
    if (bOdd)
        SetTyp((S == 1 || S == 3) ? ZavTyp::kPFZ : ZavTyp::kPFY);
    const int nNew = GetBezugsebeneSide();
    // Keeps the rule of SideFromValue, where sides 3 and 4 go with a positive value: a move from
    // side 1 to 3 makes -40 into 40.
    if ((IsHigh(S) && IsLow(nNew)) || (IsLow(S) && IsHigh(nNew)))
        m_dPFValue = -m_dPFValue;
    m_nVertexMode = 2;
    if (bTurnVertices && m_plPP)
    {
        for (POSITION pos = m_plPP->GetHeadPosition(); pos;)
            TurnVertex(static_cast<CPP*>(m_plPP->GetNext(pos)), pObj, nQuarter, nRem, nOld, S);
    }
    if (bSwapAfter && bOdd)
        SwapSize(pObj);
}

void CPF_::TurnVertex(CPP* v, C3DObject* pObj, int nQuarter, int nRem, int nOld, int S)
{
    const int nNew = pObj->GetBezugsebeneSide();
    v->SetBezugsebene(GetBezugsebeneSide());
    v->SetAuxInt2(m_nTyp);
    v->SetTiefe(m_dPFValue);
    // Both are read before the vertex changes, as the transformation needs the old pair.
    const CReal y = v->GetPM2(), z = v->GetParamD();
    if (nQuarter == 2 || (S == 1 && nNew == 2) || (S == 3 && nNew == 4))
    {
        if (v->GetTyp() != ZavTyp::kMP)
            v->SetParamB(CReal(CTools::SwapHundreds(static_cast<int>(v->GetParamB()))));
        // The index follows parameter B, which has been swapped just above unless the vertex is an
        // MP.
        v->SetIndex(static_cast<int>(v->GetParamB()));
    }
    CReal y2 = y, z2 = z;
    int nOrient = 0;
    TransformBySide(1, pObj->GetBreite(), pObj->GetHoehe(), nRem, nOld, nNew, y, z,
                    static_cast<int>(v->GetPM4()), y2, z2, nOrient);
    v->SetPM2(y2);
    v->SetParamD(z2);
    const bool bPFY = m_nTyp == ZavTyp::kPFY;
    // PFZ vertices keep their z value.
    if (bPFY)
        v->SetZValue(z2);
    const int nId = static_cast<int>(v->GetId());
    // Sets the vertex anew by its type from the turned values; a KB also takes the orientation the
    // turn produced.
    switch (v->GetTyp())
    {
    case ZavTyp::kMP:
        v->SetAsMP(nId, v->GetPM1(), v->GetPM2(), v->GetPM3(), v->GetTiefe(), v->GetIndex(),
                   v->GetZValue(), v->GetWinkel(), v->GetNeigungsWinkel());
        break;
    case ZavTyp::kKB:
        v->SetPM4(CReal(nOrient));
        v->SetAsKB(nId, v->GetPM1(), v->GetPM2(), v->GetPM3(), nOrient, v->GetTiefe(),
                   v->GetIndex(), v->GetPM7(), v->GetZValue());
        break;
    default:
        v->SetAsPP(nId, v->GetPM1(), v->GetPM2(), v->GetTiefe(), v->GetIndex(), v->GetPM5(),
                   v->GetZValue());
        break;
    }
}
