// CPlatten: the base of the board records, the layered boards CPLX and the
// sheathing panels CSLX. Keeps the reference point, draws the board under
// its pick name with its outline vertices and its operations, and holds
// the child walks both board kinds share: the vertex z chain, moving and
// collecting the operations, passing flags on.
#pragma once

#include "core/CPosition.h"
#include "model/CWBauteil.h"

class CPlatten : public CWBauteil
{
public:
    CPlatten(CZavFile* pOwner, int nTyp);
    CPlatten(const CPlatten& src);
    CPlatten& operator=(const CPlatten&) = delete;
    ~CPlatten() override;

    bool IsPlatte() override { return true; }
    void Render() override;
    CReal GetYLU() override { return m_posLU.GetY(); }
    CReal GetXLU() override { return m_posLU.GetX(); }
    CReal GetZLU() override { return m_posLU.GetZ(); }

    // Gives the outline vertices the base height z.
    virtual void SetBaseZ(CReal z) = 0;
    virtual void DrawOutline();

    void SetReferencePoint(CReal x, CReal y, CReal z);
    void SetReferenceXY(CReal x, CReal y);
    CPosition GetReferencePoint() const { return m_posLU; }

    // The contact record of the board-contact calculation.
    void SetContact(CPlatten* pPartner, CReal v1, CReal v2, CReal v3, CReal v4, CReal v5, int nFlag,
                    int nOwnVertex, C3DObject* pPartnerVertex);
    CPlatten* GetContactPartner() const { return m_pContactPartner; }
    CReal GetContactOffsetX() const { return m_aContact[0]; }
    CReal GetContactOffsetY() const { return m_aContact[1]; }
    C3DObject* GetContactVertex() const { return m_pContactVertex; }
    bool HasContactFlagClear() const { return m_pContactPartner && m_nContactFlag == 0; }
    bool HasContactFlagSet() const { return m_pContactPartner && m_nContactFlag == 1; }

    // The vertex z chain over a vertex list: every vertex takes z and the
    // values of the one before it, the first once more those of the last.
    static void WalkVertexChain(CPtrList* pList, CReal z, bool bSkipDeactivated);

protected:
    // The walk over every child list in the board order, vertex list first.
    template <class F>
    void ForEachChild(F f);
    // Moves the operations by the pending offsets and sets them on the
    // processing surface; the offsets are cleared afterwards.
    void MoveChildren();
    // Polygon machining at pos in the list of its kind, or the vertex list.
    void ApplySurfaceZ(int nTyp, POSITION pos);
    void CollectChildren(CPtrList* pList);
    void PassHidden();
    void PassDeactivated();
    void DeselectAll();
    // A vertex appended while the file is read: takes its values from the
    // vertex before it, and the first vertex from it, as the full walk gives.
    void ChainAppendedVertex(C3DObject* pVertex, bool bSkipDeactivated);
    void CopyOperationsFrom(const CPlatten& src);
    // The colour index to draw with, inside the palette.
    int PaletteDrawColor() const;

    CPosition m_posLU;

private:
    CPlatten* m_pContactPartner = nullptr;
    CReal m_aContact[5];
    int m_nContactFlag = 0;
    int m_nContactOwnVertex = 0;
    C3DObject* m_pContactVertex = nullptr;
};

template <class F>
void CPlatten::ForEachChild(F f)
{
    for (int i = 0;; ++i)
    {
        int nListTyp = 0;
        CObject* pList = GetChildList(i, &nListTyp, this, m_plPP);
        if (nListTyp == INT_MAX)
            break;
        if (!pList)
            continue;
        if (i == 0)
        {
            CPtrList* pVertices = static_cast<CPtrList*>(pList);
            for (POSITION pos = pVertices->GetHeadPosition(); pos;)
            {
                POSITION at = pos;
                f(static_cast<C3DObject*>(pVertices->GetNext(pos)), at);
            }
            continue;
        }
        CObList* pOps = static_cast<CObList*>(pList);
        for (POSITION pos = pOps->GetHeadPosition(); pos;)
        {
            POSITION at = pos;
            f(static_cast<C3DObject*>(pOps->GetNext(pos)), at);
        }
    }
}
