// CPPObject: a record object that owns an ordered list of polygon vertices
// (the wall parts and the polygon machinings). The list refers to the
// vertices; the element file owns them.
#pragma once

#include "model/C3DObject.h"

#include <vector>

class CPP;

class CPPObject : public C3DObject
{
public:
    CPPObject(CZavFile* pOwner, int nTyp);
    CPPObject(const CPPObject& src);
    ~CPPObject() override;

    bool IsPPObject() override;
    CPtrList* GetVertexList() override { return m_plPP; }
    // Appends the vertices, in order, for the caller to adopt or delete.
    void CollectVertices(CPtrList* pList) override;

    // Adds a vertex once (head or tail); null and present vertices are
    // ignored. True when the vertex was added.
    bool AddVertex(C3DObject* pVertex, bool bAtHead);
    void RemoveVertex(C3DObject* pVertex);
    bool HasVertex(const CPP* pVertex) const;
    // Puts a vertex behind pAfter (at the end when pAfter is null; left
    // out when pAfter is given but not in the list).
    void InsertVertexAfter(CPP* pVertex, CPP* pAfter);
    // Empties the list and leaves every vertex without owner, so that none
    // keeps a pointer to this object; the vertices go to pOut when given
    // (the element's delete then deletes them with their owner).
    void DetachVertices(CPtrList* pOut);

    // Refreshes predecessor values, chain flags, arrow size and depth sign
    // of every vertex and closes or opens the polygon.
    void UpdateVertexChain();
    // The refresh after an attach: the same result as UpdateVertexChain,
    // but when pAppended was just appended to a chain walked before and
    // unchanged since, only the tail and the closing are redone.
    void RefreshChainAfterAttach(CPP* pAppended);
    void NoteVertexEdited(CPP* pVertex);
    // Whether WalkForSide can give the chain what a read with another side
    // gives it: the tail's depth as its record gave it is known from the
    // walk that read it (its edge points hold it).
    bool CanWalkForSide() const;
    // Whether the side changes the walk's result: a vertex without its own
    // z has a depth whose sign it gives (a zero depth keeps its value).
    bool WalkTakesSide() const;
    // The chain walked again as a read with the element's side as it now
    // stands leaves it: each vertex but the tail last walked with the depth
    // the side gives it, the tail with its record's, the chain flags as
    // they were (the reader set them, whatever the side).
    void WalkForSide();
    // True when RefreshChainAfterAttach(pAppended), for the vertex just
    // appended, sets its edge points anew in full: the walk or the closing
    // gives it a predecessor x other than the unset value.
    bool RefreshSetsGeometryOf(const CPP* pAppended) const;
    // True: every attach walks the whole chain and adopts the whole list,
    // and the closing sets an open chain's head twice (the reference
    // behaviour, for tests and benchmarks).
    static bool s_bFullChainWalks;
    // Re-links and re-flags every vertex after a change of the list; when
    // pAppended was just appended to a list adopted before and unchanged
    // since, only that vertex is done (the others would come out the same).
    void AdoptVertexList(CPP* pAppended = nullptr);
    // Axis along which a vertex with explicit z takes its depth (0 x, 1 y,
    // else z); the polygon machinings set it.
    virtual int GetVertexMode() { return 2; }

    CPtrList* m_plPP;       // owned list, vertices not owned
    CPtrList* m_plPPActive; // the very same list

private:
    struct ChainRun;
    void WalkVertex(CPP* v, int nCount, bool bLast, ChainRun& run);
    void CloseChain(ChainRun& run);
    void CloseChainOnce(CPP* f, CPP* l, const ChainRun& run);
    void NormalizeDepthSign(CPP* v);
    bool HeadFedTheWalk() const;
    void AdoptAll();
    void MarkListChanged()
    {
        m_bChainDirty = true;
        m_nAdoptedCount = -1;
    }

    // State of the last chain walk, for the appending fast path.
    int m_nChainCount = 0;       // vertices the walk covered
    CPP* m_pChainTail = nullptr; // its last vertex (not owned)
    float m_fChainToolSize = 0.0f;
    CReal m_zHeadWalked; // the head's z that the walk passed on
    bool m_bChainDirty = true;
    int m_nAdoptedCount = -1; // vertices the last adoption covered
    // The CPP vertices of the list (they leave it when they die), so that
    // the destructor touches no other entry, which may be gone: sorted by
    // address, in the object pool (a polygon has few).
    std::vector<const C3DObject*, ZavPoolAllocator<const C3DObject*>> m_vVertices;
    bool IsListedVertex(const C3DObject* p) const;
    void NoteListedVertex(const C3DObject* p);
    bool ForgetListedVertex(const C3DObject* p);
};
