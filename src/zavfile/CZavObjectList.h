// CZavObjectList: the element's master list of record objects in file
// order. An index by pointer keeps each object's place and number of
// occurrences, so membership tests and removals cost O(1) instead of a
// scan; that keeps emptying an element linear. The index never touches the
// objects themselves, so asking about a pointer that died is safe.
//
// A rank tree beside the index gives each object's place in the list in
// amortised O(log n), kept up to date by every insertion and removal, so
// that the element can number its lines when asked instead of after every
// change.
//
// The master list should be changed through the operations of this class,
// which keep that bookkeeping; a change through a CObList pointer that
// alters the count is noticed and the index rebuilt.
#pragma once

#include "model/ModelDeps.h"
#include "zavfile/CZavRankTree.h"
#include "zavfile/ZavPointerMap.h"

class C3DObject;

class CZavObjectList : public CObListChecked
{
public:
    CZavObjectList() = default;
    ~CZavObjectList() override;

    POSITION AddTail(CObject* pObject);
    POSITION AddHead(CObject* pObject);
    POSITION InsertBefore(POSITION pos, CObject* pObject);
    POSITION InsertAfter(POSITION pos, CObject* pObject);
    CObject* RemoveHead();
    CObject* RemoveTail();
    void RemoveAt(POSITION pos);
    void RemoveAll();
    void SetAt(POSITION pos, CObject* pObject);

    // Room in the index and the rank tree for n objects more without
    // growing them again (a load knows its lines before it makes their
    // objects).
    void Reserve(size_t n) const
    {
        m_index.reserve(m_index.size() + n);
        if (m_bRanked)
            m_ranks.Reserve(n);
    }

    // Number of occurrences of the object (0 when it is not in the list).
    int CountOf(const CObject* pObject) const;
    bool Contains(const CObject* pObject) const { return CountOf(pObject) > 0; }
    // Removes every occurrence; returns how many there were.
    int RemoveObject(CObject* pObject);
    // The object's place without a walk; null when it is not in the list
    // (an object held more than once is searched for).
    POSITION FindObject(const CObject* pObject) const;
    // 0-based index of the object in the list; kNotListed when it is not
    // in it, kAmbiguous when it is there more than once.
    static constexpr INT_PTR kNotListed = -1;
    static constexpr INT_PTR kAmbiguous = -2;
    INT_PTR IndexOf(const CObject* pObject) const;
    // No object is held more than once.
    bool HoldsEachOnce() const
    {
        Validate();
        return m_nMulti == 0;
    }
    // Balances the rank tree after a run of additions (a read), so that
    // the first look-ups after it cost O(log n) each.
    void BalanceRanks()
    {
        if (m_bRanked)
            m_ranks.Balance();
    }

    // Called before every change of the list, with the given argument.
    using ChangeHook = void (*)(void* pArg);
    void SetChangeHook(ChangeHook pfn, void* pArg)
    {
        m_pfnChange = pfn;
        m_pChangeArg = pArg;
    }
    // Called before an entry leaves the list, with its place (null: every
    // entry goes), so that those who keep places can step past it.
    using RemoveHook = void (*)(void* pArg, POSITION pos);
    void SetRemoveHook(RemoveHook pfn, void* pArg)
    {
        m_pfnRemove = pfn;
        m_pRemoveArg = pArg;
    }
    // Called with the 0-based index of an entry after it joined the list
    // (nDelta 1), before it leaves it (-1) and after it was replaced (0);
    // with kNotListed for a change that has no one place (every entry
    // goes, an object held twice, a change behind the list's back). Set
    // only by those who keep something per place: the index costs a step
    // of the rank tree.
    using PlaceHook = void (*)(void* pArg, INT_PTR nIndex, int nDelta);
    void SetPlaceHook(PlaceHook pfn, void* pArg)
    {
        m_pfnPlace = pfn;
        m_pPlaceArg = pArg;
    }

private:
    struct Entry
    {
        POSITION pos; // the place while refs == 1, else null
        int refs;
        CZavRankTree::Node node; // while refs == 1 and the tree is kept
    };
    bool Refused(CObject* pObject) const;
    // Records a new occurrence; node is its place in the rank tree.
    void Note(POSITION pos, CObject* pObject, CZavRankTree::Node node);
    void Forget(POSITION pos, CObject* pObject);
    // The rank node of the object at the place (kNone without a tree).
    CZavRankTree::Node NodeAt(POSITION pos) const;
    void Changing() const
    {
        if (m_pfnChange)
            m_pfnChange(m_pChangeArg);
    }
    void Removing(POSITION pos) const
    {
        if (m_pfnRemove)
            m_pfnRemove(m_pRemoveArg, pos);
    }
    // The place hook for the object's entry (its rank node when ranked).
    void Placed(const CObject* pObject, int nDelta) const;
    void Unplaced() const
    {
        if (m_pfnPlace)
            m_pfnPlace(m_pPlaceArg, kNotListed, 0);
    }
    // Rebuilds the index when the list was changed behind its back.
    void Validate() const;
    void Reindex() const;

    mutable ZavPointerMap<Entry> m_index; // flat: no allocation per object
    mutable INT_PTR m_nIndexed = 0;       // entries the index accounts for
    mutable CZavRankTree m_ranks;
    mutable bool m_bRanked = true; // the tree holds every entry in order
    mutable INT_PTR m_nMulti = 0;  // objects held more than once
    ChangeHook m_pfnChange = nullptr;
    void* m_pChangeArg = nullptr;
    RemoveHook m_pfnRemove = nullptr;
    void* m_pRemoveArg = nullptr;
    PlaceHook m_pfnPlace = nullptr;
    void* m_pPlaceArg = nullptr;
};
