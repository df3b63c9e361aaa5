// CZavFileIteration: the walk over an element's master list in file order,
// filtered by type code or selection, with the whole-list queries (last or
// selected object of a kind, counts, extents, Z ranges) and the two position
// stacks ACTUAL1 and ACTUAL2 that macros push and pop.
//
// The stacks keep objects, not list positions: a popped entry whose object
// has left the list is dropped, and the element tells the walk of every
// entry that leaves its list and every object that goes (ForgetPosition,
// ForgetObject), so no stale position is ever followed.
#pragma once

#include "core/CReal.h"
#include "core/ZavTyp.h"
#include "core/CRealTriple.h"
#include "platform/CObject.h"
#include "platform/CPtrList.h"
#include "platform/WinTypes.h"

class C3DObject;
class CZavObjectList;

class CZavFileIteration : public CObject
{
public:
    explicit CZavFileIteration(CZavObjectList* pObjects = nullptr);
    ~CZavFileIteration() override;
    CZavFileIteration(const CZavFileIteration&) = delete;
    CZavFileIteration& operator=(const CZavFileIteration&) = delete;

    void SetList(CZavObjectList* pObjects) { m_plObjects = pObjects; }
    CZavObjectList* GetList() const { return m_plObjects; }

    // walking; with bSelect the result becomes the only selected object
    C3DObject* FindFirst(bool bSelect);
    C3DObject* FindNext(bool bSelect);
    C3DObject* FindFirstType(int nTyp, bool bSelect);
    C3DObject* FindNextType(int nTyp, bool bSelect);
    C3DObject* FindFirstSelected();
    C3DObject* FindNextSelected();
    // The selected objects in file order with a place of their own, which
    // leaves the walk's place and filter alone.
    C3DObject* FindFirstSelectedApart();
    C3DObject* FindNextSelectedApart();
    void DeselectAll(bool bClearLabels);
    // The deselection of the list's owner, which knows what is selected
    // (null: every object of the list is visited), so that a walk that
    // selects as it goes costs O(1) per step.
    using DeselectHook = void (*)(void* pArg, bool bClearLabels);
    void SetDeselectHook(DeselectHook pfn, void* pArg)
    {
        m_pfnDeselect = pfn;
        m_pDeselectArg = pArg;
    }
    POSITION GetCurrentPosition() const { return m_posCurrent; }

    // finders that leave the walk alone
    C3DObject* FindLast() const;
    C3DObject* FindLastBeam() const;
    C3DObject* FindLastPlate() const;
    C3DObject* FindLastPart() const;
    C3DObject* FindLastPointHost() const;
    C3DObject* FindLastTopLevelBeam() const;
    C3DObject* FindSelected(bool bFromEnd) const;
    C3DObject* FindSelectedBeam() const;
    C3DObject* FindSelectedPlate() const;
    C3DObject* FindSelectedPart() const;
    C3DObject* FindSelectedPointHost() const;
    C3DObject* FindFirstPartOrModule() const;
    C3DObject* FindByMacroRunTag(int nTag) const;
    C3DObject* FindFirstPartBeyondSide(C3DObject* pObject) const;
    C3DObject* FindPreviousPart(C3DObject* pObject) const;
    C3DObject* SearchFrom(int nSide, int nLayer, int nTyp, C3DObject* pStart, bool bForwards) const;
    C3DObject* FindLayerObject(int nLayer, C3DObject* pReference) const;
    C3DObject* FindPreviousVisibleObject(C3DObject* pObject) const;
    C3DObject* FindLastOfLayerRun(C3DObject* pObject) const;
    int GetFirstNonTextPosition() const;

    // tests and counts
    BOOL IsEmpty() const;
    int GetCount() const;
    int CountType(int nTyp) const;
    BOOL HasVertices() const;
    BOOL HasNoParts() const;
    BOOL HasNoBoards() const;
    BOOL HasBoardOnSide(int nSide) const;
    BOOL IsOnlyMarkerText() const;
    int GetMaxMacroFileIndex(int nNumber) const;
    BOOL IsBoardInBeamZone(C3DObject* pObject) const;

    // bulk operations
    void SaveAllStates();
    void ClearLabelPositions();
    void RecalcNailRows();
    // Moves the frame parts listed in the module and rewrites its ENDMODUL
    // line from the module's line.
    void MoveModuleMembers(C3DObject* pModul, CReal dx, CReal dy, CReal dz);

    // extents (objects with invalid code 11 left out)
    CReal GetMinX(CReal given) const;
    CReal GetMaxX(CReal given) const;
    CReal GetMinY(CReal given) const;
    CReal GetMaxY(CReal given) const;
    CReal GetMinZ() const;
    CReal GetMaxZ() const;
    // The six above in one walk: X and Y with the given length and width.
    struct Extents
    {
        CReal rMinX, rMaxX, rMinY, rMaxY, rMinZ, rMaxZ;
    };
    Extents GetExtents(CReal givenLength, CReal givenWidth) const;
    // The same, and on the same walk the frame height as the element finds
    // it (the highest top of a frame part, or of a module with bModules).
    Extents GetExtents(CReal givenLength, CReal givenWidth, bool bModules,
                       CReal* pFrameHeight) const;
    // The walk of the two above, object by object in the master list's
    // order: what it has folded so far is all it carries. X and Y fold
    // whatever is given: the extents take them where nothing is.
    class ExtentsFold
    {
    public:
        explicit ExtentsFold(bool bModules);
        void Add(C3DObject* p);
        // Add for the heights alone (the z range and the frame height), and
        // those of another fold taken over this one's: where only heights
        // moved, a walk of them gives the fold a full walk gives.
        void AddHeights(C3DObject* p);
        void TakeHeights(const ExtentsFold& other);
        Extents Result(CReal givenLength, CReal givenWidth) const;
        // The same values, to the last bit.
        bool SameAs(const ExtentsFold& other) const;
        // Folds of the same rule for modules.
        bool SameRule(const ExtentsFold& other) const { return m_bModules == other.m_bModules; }
        CReal rFrame;

    private:
        Extents m_e;
        bool m_bModules;
    };
    CReal GetMaxTopZ(int nMode) const;
    CReal GetMinBeamZ() const;
    CReal GetMaxBeamTopZ() const;
    CReal GetMaxTopZBelowLayer(int nSide, int nLayerIndex) const;
    CReal GetLayerBaseZ(int nSide, int nLayerIndex) const;
    CReal GetMaxHeightAtPoint(CReal x, CReal y) const;

    // Z ranges
    void ResetRanges(bool bFirst, bool bSecond);
    void ExtendRangeByObject(bool bFirst, C3DObject* pObject);
    void RangeToLayer(bool bReset, int nSide, int nLayerIndex);
    CReal GetRangeDistance() const;
    const CRealTriple& GetRange1() const { return m_Range1; }
    const CRealTriple& GetRange2() const { return m_Range2; }

    // position stacks
    void PushActual1() { PushActual(m_lstActual1); }
    void PushActual2() { PushActual(m_lstActual2); }
    C3DObject* PopActual1(bool bRemove) { return PopActual(m_lstActual1, bRemove); }
    C3DObject* PopActual2(bool bRemove) { return PopActual(m_lstActual2, bRemove); }
    // The object at a walk position goes onto stack 1 or 2 (null: nothing).
    void PushPosition1(POSITION pos) { PushPosition(m_lstActual1, pos); }
    void PushPosition2(POSITION pos) { PushPosition(m_lstActual2, pos); }
    int GetRangeLayer() const { return m_nRangeLayer; }
    int GetActual1Depth() const { return static_cast<int>(m_lstActual1.GetCount()); }
    int GetActual2Depth() const { return static_cast<int>(m_lstActual2.GetCount()); }
    // Drops every stacked entry of the object, and the walk's places that
    // hold it (the walk goes on after it).
    void ForgetObject(C3DObject* pObject);
    // The entry at the place leaves the list (null: every entry): the walk
    // goes on after it.
    void ForgetPosition(POSITION pos);
    // Empties both stacks and the walk positions.
    void PurgeStacks();

private:
    C3DObject* Walk(POSITION pos, int nTyp, bool bSelect, bool bSelected);
    C3DObject* Select(C3DObject* pObject, bool bSelect);
    template <class Pred>
    C3DObject* LastWhere(Pred pred) const;
    template <class Pred>
    C3DObject* FirstWhere(Pred pred) const
    {
        if (!m_plObjects)
            return nullptr;
        for (POSITION pos = ListHead(); pos;)
        {
            C3DObject* p = ListNext(pos);
            if (pred(p))
                return p;
        }
        return nullptr;
    }
    POSITION ListHead() const;
    C3DObject* ListNext(POSITION& pos) const;
    template <class Pred>
    C3DObject* SelectedUp(Pred pred) const;
    void PushActual(CPtrList& stack);
    void PushPosition(CPtrList& stack, POSITION pos);
    C3DObject* PopActual(CPtrList& stack, bool bRemove);

    CPtrList m_lstActual1; // C3DObject*, head = top; not owned
    CPtrList m_lstActual2;
    int m_nTypeFilter = ZavTyp::kNone;
    CZavObjectList* m_plObjects = nullptr; // not owned
    CRealTriple m_Range1;                  // y lowest Z, z highest Z; INT_MIN unset
    CRealTriple m_Range2;
    int m_nRangeLayer;
    POSITION m_posNext = nullptr;
    POSITION m_posCurrent = nullptr;
    POSITION m_posNextSelected = nullptr; // the place after the last apart result
    DeselectHook m_pfnDeselect = nullptr;
    void* m_pDeselectArg = nullptr;
};
