// CPlatten: reference point, drawing entry, outline drawing and the child
// walks of both board kinds.
#include "parts/boards/CPlatten.h"

#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "model/CPP.h"
#include "model/ModelGL.h"
#include "model/OperationLists.h"
#include "parts/beams/BeamRecordTools.h"
#include "platform/CPtrList.h"

#include <algorithm>
#include <climits>
#include <vector>

// Hands a board's position, height and state down to the objects that hang on it.
// SetReferencePoint stores the point and then calls the virtual SetBaseZ and CalcGeometry, so the
// derived board decides how its outline and corners follow. Outline heights run along a closed
// chain in which a vertex receives the values of the one before it. MoveChildren relies on offsets
// and a reference point set beforehand.
CPlatten::CPlatten(CZavFile* pOwner, int nTyp) : CWBauteil(pOwner, nTyp) { SetDrawWire(true); }

CPlatten::CPlatten(const CPlatten& src) : CWBauteil(src), m_posLU(src.m_posLU) {}

CPlatten::~CPlatten() = default;

void CPlatten::SetReferencePoint(CReal x, CReal y, CReal z)
{
    m_posLU.Set(x, y, z);
    SetBaseZ(z);
    CalcGeometry();
}

// Stores the point with z = 0 and nothing else: vertices and corners do not follow until the
// caller sees to it, as CPLX does through SaveState.
void CPlatten::SetReferenceXY(CReal x, CReal y) { m_posLU.Set(x, y, CReal(0)); }

void CPlatten::SetContact(CPlatten* pPartner, CReal v1, CReal v2, CReal v3, CReal v4, CReal v5,
                          int nFlag, int nOwnVertex, C3DObject* pPartnerVertex)
{
    m_pContactPartner = pPartner;
    const CReal values[5] = {v1, v2, v3, v4, v5};
    std::copy(std::begin(values), std::end(values), m_aContact);
    m_nContactFlag = nFlag;
    m_nContactOwnVertex = nOwnVertex;
    m_pContactVertex = pPartnerVertex;
}

int CPlatten::PaletteDrawColor() const { return std::clamp(GetDrawColor(), 0, 63); }

// ---- drawing -----------------------------------------------------------------------

void CPlatten::Render()
{
    if (!IsDrawn())
        return;
    {
        CGLMatrixScope scope;
        // glLoadName replaces the top of the name stack, so in selection mode a name must already
        // have been pushed.
        glLoadName(static_cast<GLuint>(GetPickName()));
        if (IsDrawSolid())
            DrawSolid();
        else
            DrawWireframe();
        const float x = float(m_posLU.GetX()), y = float(m_posLU.GetY()), z = float(m_posLU.GetZ());
        if (GetSelectState() != 0)
            DrawLeaderLine(x, y, z);
        ProjectToScreen(x, y, z);
        if (IsDrawSolid() && IsShowEdges())
            DrawEdges(GetEdgesColor());
        DrawOutline();
    }
    if (!IsShowLabels())
        return;
    for (OperationLists::Member pList : OperationLists::Of(OperationLists::Walk::kBoardLabels))
        RenderList((this->*pList).Peek());
}

void CPlatten::DrawOutline()
{
    CTools::SetLineWidthDelta(1.0f);
    CGLMatrixScope scope;
    for (POSITION pos = m_plPP->GetHeadPosition(); pos;)
    {
        C3DObject* v = static_cast<C3DObject*>(m_plPP->GetNext(pos));
        if (v->GetTyp() != ZavTyp::kMP)
        {
            v->SetShowEdges(false);
            v->SetDrawSolid(true);
        }
        // Only a selection is passed on here; clearing it on the vertices is left to DeselectAll.
        if (GetSelectState() > 0)
            v->SetSelectState(GetSelectState());
        v->Render();
    }
}

// ---- the vertex z chain ------------------------------------------------------------

namespace
{
struct ChainValues
{
    // INT_MIN in pm1 and pm2 stands for having no vertex before; the first vertex of a chain
    // starts with it.
    CReal pm1 = CReal(double(INT_MIN)), pm2 = CReal(double(INT_MIN)), depth, z, angle;
};

// A vertex list holds CPP vertices; their getters are their own.
ChainValues ValuesOf(C3DObject* p)
{
    const CPP* v = static_cast<const CPP*>(p);
    return {v->GetPM1(), v->GetPM2(), v->GetTiefe(), v->GetZ(), v->GetWinkel()};
}

void Apply(C3DObject* p, CReal z, const ChainValues& prev)
{
    static_cast<CPP*>(p)->SetValues(z, prev.pm1, prev.pm2, prev.depth, prev.z, false, prev.angle);
}
} // namespace

void CPlatten::WalkVertexChain(CPtrList* pList, CReal z, bool bSkipDeactivated)
{
    if (!pList || pList->IsEmpty())
        return;
    // For vertices A, B, C the calls are A from the defaults, B from A, C from B, and at the end A
    // again from C, which closes the outline.
    ChainValues prev;
    C3DObject* pFirst = nullptr;
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        C3DObject* v = static_cast<C3DObject*>(pList->GetNext(pos));
        if (bSkipDeactivated && v->IsDeactivated())
            continue;
        Apply(v, z, prev);
        // Read after Apply, so the next vertex gets the values this one has now and not those from
        // before the walk.
        prev = ValuesOf(v);
        if (!pFirst)
            pFirst = v;
    }
    // If every vertex was skipped, the head of the list still gets the height, with the defaults
    // as its predecessor.
    Apply(pFirst ? pFirst : static_cast<C3DObject*>(pList->GetHead()), z, prev);
}

void CPlatten::ChainAppendedVertex(C3DObject* pVertex, bool bSkipDeactivated)
{
    // The vertex is the tail of the list; the chain before it is walked.
    const CReal z = m_posLU.GetZ();
    // Does only the end of the full walk: with A and B in place and C new, C is set from B and A
    // from C, while B is not touched. A first vertex is set from the defaults and then from its
    // own values.
    C3DObject* pFirst = nullptr;
    C3DObject* pPrev = nullptr;
    for (POSITION pos = m_plPP->GetHeadPosition(); pos && !pFirst;)
    {
        C3DObject* v = static_cast<C3DObject*>(m_plPP->GetNext(pos));
        if (!(bSkipDeactivated && v->IsDeactivated()))
            pFirst = v;
    }
    for (POSITION pos = m_plPP->GetTailPosition(); pos;)
    {
        C3DObject* v = static_cast<C3DObject*>(m_plPP->GetPrev(pos));
        if (v == pVertex || (bSkipDeactivated && v->IsDeactivated()))
            continue;
        pPrev = v;
        break;
    }
    ChainValues last;
    // A deactivated new vertex is passed over, and the chain closes with the values of its
    // predecessor.
    if (!(bSkipDeactivated && pVertex->IsDeactivated()))
    {
        Apply(pVertex, z, pPrev ? ValuesOf(pPrev) : ChainValues());
        last = ValuesOf(pVertex);
    }
    else if (pPrev)
        last = ValuesOf(pPrev);
    Apply(pFirst ? pFirst : static_cast<C3DObject*>(m_plPP->GetHead()), z, last);
}

// ---- the operations ------------------------------------------------------------------

void CPlatten::ApplySurfaceZ(int nTyp, POSITION pos)
{
    if (ZavTyp::IsVertex(nTyp))
    {
        // One vertex affects its neighbours through the chain, so the whole outline is walked and
        // pos is not needed.
        SetBaseZ(GetZLU());
        return;
    }
    CChildListPtr C3DObject::*pList = nullptr;
    switch (nTyp)
    {
    case ZavTyp::kPSF: pList = &C3DObject::m_plPSF; break;
    case ZavTyp::kPSG: pList = &C3DObject::m_plPSG; break;
    case ZavTyp::kPAF: pList = &C3DObject::m_plPAF; break;
    case ZavTyp::kPML: pList = &C3DObject::m_plPML; break;
    case ZavTyp::kPSZ: pList = &C3DObject::m_plPSZ; break;
    default: return;
    }
    if (!pos)
        return;
    // pos must come from the list chosen by nTyp, since GetAt does not search for it.
    C3DObject* pOp = static_cast<C3DObject*>((this->*pList)->GetAt(pos));
    CPtrList* pVertices = pOp ? pOp->GetVertexList() : nullptr;
    if (!pVertices || pVertices->IsEmpty())
        return;
    // The first vertex decides for the whole operation: if it has a z of its own, no height is
    // changed.
    if (static_cast<const CPP*>(pVertices->GetHead())->IsZGiven())
        return;
    // Deactivated vertices are included here, unlike in a CPLX outline. The surface is asked for
    // as kNR because CPLX answers other types with 0.
    WalkVertexChain(pVertices, GetProcessingSurfaceZ(ZavTyp::kNR), false);
}

void CPlatten::MoveChildren()
{
    const CReal ox = GetOffsetX(), oy = GetOffsetY(), oz = GetOffsetZ();
    bool bVertices = false;
    ForEachChild([&](C3DObject* p, POSITION pos) {
        const int t = p->GetTyp();
        switch (t)
        {
        case ZavTyp::kBOZ:
        case ZavTyp::kPSF:
        case ZavTyp::kPSG:
        case ZavTyp::kPAF:
        case ZavTyp::kPML:
        case ZavTyp::kPSZ: p->MoveBy(ox, oy, oz); break;
        case ZavTyp::kNR:
            // Moved in the plane only; the height is set from the board's surface, so adding oz as
            // well would have no place here.
            p->MoveBy(ox, oy, CReal(0));
            BeamRecordTools::SetOperationBaseZ(p, GetProcessingSurfaceZ(ZavTyp::kNR));
            break;
        case ZavTyp::kPP:
        case ZavTyp::kMP:
        case ZavTyp::kKB:
            static_cast<CPP*>(p)->MoveXY(ox, oy);
            bVertices = true;
            return; // one chain walk after the loop gives the outline its z
        case ZavTyp::kKN: p->MoveBy(ox, oy, CReal(0)); break;
        case ZavTyp::kNC: p->UpdateFromParent(); break;
        default: break;
        }
        // After the move, operations whose first vertex has no z of its own are put back on the
        // board's surface.
        ApplySurfaceZ(t, pos);
    });
    if (bVertices)
        SetBaseZ(GetZLU());
    // The move is done: a later rebuild must not move the operations again.
    SetOffsetX(CReal(0));
    SetOffsetY(CReal(0));
    SetOffsetZ(CReal(0));
}

void CPlatten::CollectChildren(CPtrList* pList)
{
    if (!pList)
        return;
    CPtrList collected;
    ForEachChild([&](C3DObject* p, POSITION) {
        const int t = p->GetTyp();
        if (p->IsPPOnPlatte() || t == ZavTyp::kBOZ || t == ZavTyp::kNC)
            collected.AddTail(p);
        else
            p->CollectInto(&collected);
    });
    std::vector<C3DObject*> sorted;
    for (POSITION pos = collected.GetHeadPosition(); pos;)
        sorted.push_back(static_cast<C3DObject*>(collected.GetNext(pos)));
    // Stable, so children with equal ids keep their list order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](C3DObject* a, C3DObject* b) { return a->GetId() < b->GetId(); });
    for (C3DObject* p : sorted)
        pList->AddTail(p);
    // The board goes before everything, including entries the caller already had in pList.
    pList->AddHead(this);
}

void CPlatten::PassHidden()
{
    ForEachChild([&](C3DObject* p, POSITION) { p->SetHidden(IsHidden()); });
}

void CPlatten::PassDeactivated()
{
    ForEachChild([&](C3DObject* p, POSITION) { p->SetDeactivated(IsDeactivated(), true); });
}

void CPlatten::DeselectAll()
{
    CPtrList list;
    // The collected list starts with the board, so its own selection is cleared too.
    CollectChildren(&list);
    for (POSITION pos = list.GetHeadPosition(); pos;)
        static_cast<C3DObject*>(list.GetNext(pos))->SetSelectState(0);
}

void CPlatten::CopyOperationsFrom(const CPlatten& src)
{
    CPlatten& from = const_cast<CPlatten&>(src);
    for (int i = 1;; ++i)
    {
        int nListTyp = 0;
        CObject* pList = from.GetChildList(i, &nListTyp, &from, nullptr);
        // INT_MAX as list type marks the end. A null list with another type is just an empty step,
        // and the count goes on.
        if (nListTyp == INT_MAX)
            break;
        CObList* pOps = static_cast<CObList*>(pList);
        CObList* pMine = static_cast<CObList*>(GetChildList(i, nullptr, this, nullptr));
        for (POSITION pos = pOps ? pOps->GetHeadPosition() : nullptr; pos;)
        {
            C3DObject* pCopy =
                BeamRecordTools::CloneOperation(static_cast<C3DObject*>(pOps->GetNext(pos)));
            if (!pCopy)
                continue;
            pCopy->SetParentBauteil(this);
            if (pMine && !pMine->Find(pCopy))
                pMine->AddTail(pCopy);
        }
    }
}
