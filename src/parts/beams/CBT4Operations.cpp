// CBT4 with its operations: module moves, the layer shift, collecting the
// block that is inserted or deleted together, and passing deactivation,
// selection and display-list deletion on to the operations.
#include "parts/beams/CBT4.h"

#include "core/ZavTyp.h"
#include "model/OperationLists.h"
#include "parts/beams/BeamRecordTools.h"

#include <algorithm>
#include <vector>

namespace
{
// Polygon machinings bring their vertices along.
bool CollectsOwnBlock(int nTyp)
{
    return ZavTyp::IsPocket(nTyp) || nTyp == ZavTyp::kPZF || nTyp == ZavTyp::kPAF ||
           nTyp == ZavTyp::kPSG;
}

// Calls f for each entry of the lists named by the beam walk. The lists are read with Peek, and a
// null result simply contributes nothing. The position moves on before f runs, so f receives an
// entry the loop has already stepped past.
template <class F>
void ForEachOperation(C3DObject& part, F f)
{
    for (OperationLists::Member pList : OperationLists::Of(OperationLists::Walk::kBeam))
    {
        const CObListChecked* pOps = (part.*pList).Peek();
        for (POSITION pos = pOps ? pOps->GetHeadPosition() : nullptr; pos;)
            f(static_cast<C3DObject*>(pOps->GetNext(pos)));
    }
}
} // namespace

// The corners are gathered as x, y pairs in outline order, in an array wide enough for six, so the
// same code moves a CBT6. The new height is read before the setters run, and CalcGeometry comes
// after them because it fills the vertex cache from the corners.
void CBT4::MoveBy(CReal dx, CReal dy, CReal dz)
{
    if (!IsInModulList() || !GetParentModul())
        return;
    const int n = GetCornerCount();
    double xy[2 * 6] = {};
    for (int k = 0; k < n; ++k)
    {
        xy[2 * k] = double(OutlineCorner(k).GetX() + dx);
        xy[2 * k + 1] = double(OutlineCorner(k).GetY() + dy);
    }
    // Both beams keep their own height above the module.
    const CReal z = LinksUnten.GetZ() + dz;
    DeleteDisplayLists();
    SetOutlineInPlane(xy);
    SetBaseZ(z);
    CalcGeometry();
    UpdateOperations();
}

int CBT4::GetLayerIndex(int) { return 10; }

// Shifts the beam only when its layer index lies above nLayer. With the index 10 returned here,
// nLayer 9 raises the corners by dz and nLayer 10 leaves them alone.
void CBT4::ShiftAboveLayer(int nSide, int nLayer, CReal dz)
{
    if (GetLayerIndex(nSide) <= nLayer)
        return;
    double c[3 * 6] = {};
    GetCornerArray(c, dz);
    SetGeometry(int(GetId()), GetLaenge(), GetBreite(), GetHoehe(), c, GetIndex(),
                GetLineText(false), false);
}

void CBT4::DetachFromParent() {}

// The beam goes to the head of pList and its operations to the tail, in ascending id order, so
// entries already in pList end up between them. Operations with ids 7, 3, 5 are appended as 3, 5,
// 7.
void CBT4::CollectInto(CPtrList* pList)
{
    if (!pList)
        return;
    CPtrList found;
    ForEachOperation(*this, [&found](C3DObject* pOp) {
        if (CollectsOwnBlock(pOp->GetTyp()))
            pOp->CollectInto(&found);
        else
            found.AddTail(pOp);
    });
    std::vector<C3DObject*> sorted;
    sorted.reserve(static_cast<size_t>(found.GetCount()));
    for (POSITION pos = found.GetHeadPosition(); pos;)
        sorted.push_back(static_cast<C3DObject*>(found.GetNext(pos)));
    // Equal ids keep their order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](C3DObject* a, C3DObject* b) { return a->GetId() < b->GetId(); });
    for (C3DObject* p : sorted)
        pList->AddTail(p);
    pList->AddHead(this);
}

void CBT4::DeleteDisplayLists()
{
    C3DObject::DeleteDisplayLists();
    ForEachOperation(*this, [](C3DObject* pOp) { pOp->DeleteDisplayLists(); });
}

// The state is read back after the base call, so the operations follow what the beam has become,
// not the requested flag.
void CBT4::SetDeactivated(bool bFlag, bool bPropagate)
{
    C3DObject::SetDeactivated(bFlag, bPropagate);
    if (!bPropagate)
        return;
    const bool bState = IsDeactivated();
    ForEachOperation(*this, [bState](C3DObject* pOp) { pOp->SetDeactivated(bState, true); });
}

// Operations are set to the beam's new state instead of being toggled one by one; one that
// differed from the beam before agrees with it afterwards.
void CBT4::ToggleDeactivated(bool bPropagate)
{
    C3DObject::ToggleDeactivated(bPropagate);
    if (!bPropagate)
        return;
    const bool bState = IsDeactivated();
    ForEachOperation(*this, [bState](C3DObject* pOp) { pOp->SetDeactivated(bState, true); });
}

void CBT4::Deselect()
{
    ForEachOperation(*this, [](C3DObject* pOp) { pOp->SetSelectState(0); });
    SetSelectState(0);
}

bool CBT4::IsMachineObject() { return true; }
