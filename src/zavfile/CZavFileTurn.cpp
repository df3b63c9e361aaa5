// Turning the element over: mirrors x along the element length and heights
// through the frame height, swaps the face-dependent side codes and the
// element side. The turn is one undo step: it snapshots the element with
// its header records first, so that undo gives back unturned objects under
// the unturned header.
#include "zavfile/CZavFile.h"
#include "core/CTools.h"
#include "core/ZavTyp.h"

#include "model/C3DObject.h"

#include <cmath>
#include <optional>

namespace
{
// A code field's value; none for a text that is no number ("nan") or no
// code at all (beyond an int), which a turn leaves as it stands.
std::optional<int> CodeOf(CReal v)
{
    if (!v.FitsInt())
        return std::nullopt;
    return static_cast<int>(v); // half away from zero
}

// Swaps the hundreds digit of the code field i, a code that is no number
// left alone.
void SwapHundredsOf(C3DObject* v, int i)
{
    if (const std::optional<int> n = CodeOf(v->GetPropertyValue(i)))
        v->SetPropertyValue(i, CReal(CTools::SwapHundreds(*n)));
}

void TurnVertex(C3DObject* v, CReal rL, CReal rC)
{
    int nDepth = 6;
    if (v->GetTyp() == ZavTyp::kPP)
        SwapHundredsOf(v, 4);
    else if (v->GetTyp() == ZavTyp::kKB)
    {
        static const int kDirection[] = {1, 0, 3, 2};
        const int d = CodeOf(v->GetPropertyValue(4)).value_or(-1);
        if (d >= 0 && d <= 3)
            v->SetPropertyValue(4, CReal(kDirection[d]));
        SwapHundredsOf(v, 6);
        nDepth = 8;
    }
    else if (v->GetTyp() != ZavTyp::kMP)
        return;
    v->SetPropertyValue(nDepth, rC - v->GetPropertyValue(nDepth));
    v->SetPropertyValue(1, rL - v->GetPropertyValue(1));
}

void TurnVertices(C3DObject* pOwner, CReal rL, CReal rC)
{
    CPtrList* pList = pOwner->GetVertexList();
    for (POSITION pos = pList ? pList->GetHeadPosition() : nullptr; pos;)
        TurnVertex(static_cast<C3DObject*>(pList->GetNext(pos)), rL, rC);
}

void MirrorValues(C3DObject* p, CReal rBase, std::initializer_list<int> indices)
{
    for (int i : indices)
        p->SetPropertyValue(i, rBase - p->GetPropertyValue(i));
}

// Reference length of a frame part: its module's length inside a module.
CReal FrameLength(C3DObject* p, CReal rL)
{
    C3DObject* pModul = p->GetParentModul();
    return pModul ? pModul->GetPropertyValue(1) : rL;
}
} // namespace

void CZavFile::TurnFirstPass(C3DObject* p, CReal rL, CReal rC)
{
    const int t = p->GetTyp();
    if (t == ZavTyp::kOG || t == ZavTyp::kUG || t == ZavTyp::kLS || t == ZavTyp::kEBT ||
        t == ZavTyp::kQS)
    {
        const CReal rSize = p->GetPropertyValue(t == ZavTyp::kQS ? 2 : 1);
        p->SetPropertyValue(4, FrameLength(p, rL) - p->GetPropertyValue(4) - rSize);
    }
    else if (t == ZavTyp::kBT4)
        MirrorValues(p, FrameLength(p, rL), {4, 6, 8, 10});
    else if (t == ZavTyp::kBT6)
        MirrorValues(p, FrameLength(p, rL), {4, 6, 8, 10, 12, 14});
    else if (t == ZavTyp::kModul)
    {
        const CReal rOld = p->GetPropertyValue(4);
        const CReal rNew = rL - rOld - p->GetPropertyValue(1);
        p->SetPropertyValue(4, rNew);
        MoveModuleMembers(p, rNew - rOld, CReal(0), CReal(0));
    }
    else if (t == ZavTyp::kBOZ && p->IsBalkenBearbeitung())
        MirrorValues(p, rL, {1});
    else if (t >= ZavTyp::kPSF && t <= ZavTyp::kPSZ)
    {
        // On a beam the machining goes to the opposite face: its side
        // (value 1; value 2 is its tool index, which no face decides).
        if (!p->IsBalkenBearbeitung())
            TurnVertices(p, rL, rC);
        else if (const std::optional<int> k = CodeOf(p->GetPropertyValue(1)); k && *k <= 4)
            p->SetPropertyValue(1, CReal(*k + 2 > 4 ? *k - 2 : *k + 2));
    }
    else if (t == ZavTyp::kNR)
        MirrorValues(p, rL, {1, 3});
    else if (t == ZavTyp::kKN)
    {
        const int k = CodeOf(p->GetPropertyValue(2)).value_or(0);
        if (!p->IsBalkenBearbeitung())
            p->SetPropertyValue(5, rC - p->GetPropertyValue(5));
        else if (k == 1 || k == 3)
            p->SetPropertyValue(2, CReal(4 - k));
    }
    else if (t == ZavTyp::kSZ)
    {
        C3DObject* pPart = p->GetParentBauteil();
        if (pPart && pPart->GetTyp() != ZavTyp::kQS)
            p->SetPropertyValue(1, pPart->GetPropertyValue(1) - p->GetPropertyValue(1) -
                                       p->GetPropertyValue(2));
    }
}

void CZavFile::TurnElement()
{
    PushUndo();
    ForgetKeptPlaces(); // every object moves
    const int nSide = m_nSide;
    // A length the header gives as "nan" or "inf" counts as none: the
    // element turns over the length of its parts, as a length of 0 does.
    const CReal rL = std::isfinite(m_rLength.GetValue()) ? m_rLength : m_rMaxX;
    CReal rC(0);
    for (POSITION pos = m_plObjects->GetHeadPosition(); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(m_plObjects->GetNext(pos));
        const CReal rTop = p->GetZLU() + p->GetHoehe();
        // A part whose height is no number gives the frame none.
        if (p->GetTyp() >= ZavTyp::kOG && p->GetTyp() <= ZavTyp::kBT6 && !p->IsUngueltig11() &&
            std::isfinite(rTop.GetValue()) && rTop > rC)
            rC = rTop;
    }
    for (POSITION pos = m_plObjects->GetHeadPosition(); pos;)
        TurnFirstPass(static_cast<C3DObject*>(m_plObjects->GetNext(pos)), rL, rC);
    for (POSITION pos = m_plObjects->GetHeadPosition(); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(m_plObjects->GetNext(pos));
        if (p->IsPLX())
        {
            TurnVertices(p, rL, rC);
            p->SetPropertyValue(8, rC - p->GetPropertyValue(8));
            p->SetPropertyValue(4, rL - p->GetPropertyValue(4) - p->GetPropertyValue(1));
        }
        else if (p->IsSLX())
            MirrorValues(p, rL, {4, 6, 8, 10, 12, 14});
    }
    SetSide(nSide == 0 ? 1 : 0);
    m_nSideOfObjects = -1; // turned, not read
    SetSideRecordText(nSide == 0 ? CString(L"ELA     AUSSEN;") : CString(L"ELA     INNEN;"));
    for (POSITION pos = m_plObjects->GetHeadPosition(); pos;)
        static_cast<C3DObject*>(m_plObjects->GetNext(pos))->Recalculate();
}

void CZavFile::MoveModuleMembers(C3DObject* pModul, CReal dx, CReal dy, CReal dz)
{
    ForgetKeptPlaces();
    GetIteration()->MoveModuleMembers(pModul, dx, dy, dz);
}
