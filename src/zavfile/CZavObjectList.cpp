// Master object list with an index of each object's place and count, and
// a rank tree of the places.
#include "zavfile/CZavObjectList.h"

// Keeps three structures in step: the pointer list itself, an index from object to position and
// count, and a tree that ranks positions. Apart from RemoveAll, which resets everything, a change
// first goes through Validate, then announces itself through Changing, alters the list, and books
// the result with Note or Forget. Placed reads its index from the tree, so it must run while the
// object's entry is there: after Note when adding, before Forget when removing. A duplicate drops
// the ranking, and a later Validate restores it once no duplicates are left.
CZavObjectList::~CZavObjectList()
{
    // RemoveAll below fires all three hooks. Clearing them first keeps a dying list from calling
    // out to its listeners.
    m_pfnChange = nullptr;
    m_pfnRemove = nullptr;
    m_pfnPlace = nullptr;
    RemoveAll();
}

void CZavObjectList::Reindex() const
{
    Unplaced(); // the list changed where no one saw it
    m_index.clear();
    m_index.reserve(static_cast<size_t>(GetCount()));
    m_nIndexed = 0;
    m_nMulti = 0;
    // Build hands out its nodes in sequence order, so nodes[i] belongs to the i-th list entry of
    // the walk below.
    const std::vector<CZavRankTree::Node> nodes = m_ranks.Build(static_cast<size_t>(GetCount()));
    size_t i = 0;
    for (POSITION pos = GetHeadPosition(); pos; ++i)
    {
        POSITION here = pos;
        const CObject* pObject = GetNext(pos);
        Entry& e = m_index.try_emplace(pObject, Entry{nullptr, 0, CZavRankTree::kNone});
        // Counts the object just once, on its second occurrence; a third or fourth leaves m_nMulti
        // as it is.
        if (++e.refs == 2)
            ++m_nMulti;
        e.pos = e.refs == 1 ? here : nullptr;
        e.node = e.refs == 1 ? nodes[i] : CZavRankTree::kNone;
        ++m_nIndexed;
    }
    m_bRanked = m_nMulti == 0;
    if (!m_bRanked)
        m_ranks.Clear();
}

void CZavObjectList::Validate() const
{
    // Two cases need a rebuild: the count differs from what the index booked, or the tree was
    // given up and the last duplicate has since gone. While duplicates remain, the missing tree
    // alone causes no rebuild, which would only drop it again.
    if (GetCount() != m_nIndexed || (!m_bRanked && m_nMulti == 0))
        Reindex();
}

bool CZavObjectList::Refused(CObject* pObject) const
{
    return CObListChecked::s_bCheckDuplicates && Contains(pObject);
}

void CZavObjectList::Placed(const CObject* pObject, int nDelta) const
{
    if (!m_pfnPlace)
        return;
    const Entry* pEntry = m_index.find(pObject);
    if (!m_bRanked || !pEntry || pEntry->refs != 1 || pEntry->node == CZavRankTree::kNone)
        Unplaced();
    else
        m_pfnPlace(m_pPlaceArg, static_cast<INT_PTR>(m_ranks.IndexOf(pEntry->node)), nDelta);
}

CZavRankTree::Node CZavObjectList::NodeAt(POSITION pos) const
{
    if (!m_bRanked || !pos)
        return CZavRankTree::kNone;
    const Entry* pEntry = m_index.find(GetAt(pos));
    return pEntry ? pEntry->node : CZavRankTree::kNone;
}

void CZavObjectList::Note(POSITION pos, CObject* pObject, CZavRankTree::Node node)
{
    ++m_nIndexed;
    Entry& e = m_index.try_emplace(pObject, Entry{nullptr, 0, CZavRankTree::kNone});
    e.pos = ++e.refs == 1 ? pos : nullptr;
    e.node = e.refs == 1 ? node : CZavRankTree::kNone;
    if (e.refs == 2)
    {
        // Places of an object held twice are not ranked: the tree is given
        // up until the list holds each object once again.
        ++m_nMulti;
        m_bRanked = false;
        m_ranks.Clear();
    }
}

void CZavObjectList::Forget(POSITION pos, CObject* pObject)
{
    Entry* pEntry = m_index.find(pObject);
    if (!pEntry)
        return;
    --m_nIndexed;
    Entry& e = *pEntry;
    // SetAt sets the node to kNone beforehand so that this erase is skipped and the new object can
    // take the node over.
    if (m_bRanked && e.node != CZavRankTree::kNone)
        m_ranks.Erase(e.node);
    if (--e.refs == 0)
    {
        m_index.erase(pObject);
        return;
    }
    // Back to one occurrence (only after duplicates): find where it is.
    e.pos = nullptr;
    if (e.refs == 1)
    {
        // At zero with m_bRanked still false, the next Validate rebuilds the tree.
        --m_nMulti;
        for (POSITION p = GetHeadPosition(); p; GetNext(p))
        {
            // The entry at pos is still in the list and still holds pObject, because callers run
            // Forget before they unlink or overwrite it. Without the test for pos, the index could
            // keep the position that is about to go.
            if (p != pos && GetAt(p) == pObject)
                e.pos = p;
        }
    }
}

POSITION CZavObjectList::AddTail(CObject* pObject)
{
    Validate();
    if (Refused(pObject))
        return nullptr;
    Changing();
    POSITION pos = CObList::AddTail(pObject);
    Note(pos, pObject, m_bRanked ? m_ranks.InsertBefore(CZavRankTree::kNone) : CZavRankTree::kNone);
    Placed(pObject, 1);
    return pos;
}

POSITION CZavObjectList::AddHead(CObject* pObject)
{
    Validate();
    if (Refused(pObject))
        return nullptr;
    Changing();
    POSITION pos = CObList::AddHead(pObject);
    Note(pos, pObject, m_bRanked ? m_ranks.InsertAfter(CZavRankTree::kNone) : CZavRankTree::kNone);
    Placed(pObject, 1);
    return pos;
}

POSITION CZavObjectList::InsertBefore(POSITION posAt, CObject* pObject)
{
    Validate();
    if (Refused(pObject))
        return nullptr;
    Changing();
    const CZavRankTree::Node at = NodeAt(posAt);
    POSITION pos = CObList::InsertBefore(posAt, pObject);
    Note(pos, pObject, m_bRanked ? m_ranks.InsertBefore(at) : CZavRankTree::kNone);
    Placed(pObject, 1);
    return pos;
}

POSITION CZavObjectList::InsertAfter(POSITION posAt, CObject* pObject)
{
    Validate();
    if (Refused(pObject))
        return nullptr;
    Changing();
    const CZavRankTree::Node at = NodeAt(posAt);
    POSITION pos = CObList::InsertAfter(posAt, pObject);
    Note(pos, pObject, m_bRanked ? m_ranks.InsertAfter(at) : CZavRankTree::kNone);
    Placed(pObject, 1);
    return pos;
}

CObject* CZavObjectList::RemoveHead()
{
    POSITION pos = GetHeadPosition();
    CObject* pObject = GetAt(pos);
    RemoveAt(pos);
    return pObject;
}

CObject* CZavObjectList::RemoveTail()
{
    POSITION pos = GetTailPosition();
    CObject* pObject = GetAt(pos);
    RemoveAt(pos);
    return pObject;
}

void CZavObjectList::RemoveAt(POSITION pos)
{
    Validate();
    Changing();
    Removing(pos);
    CObject* pObject = GetAt(pos);
    // Needs the index entry and its rank node, both of which Forget takes away.
    Placed(pObject, -1);
    Forget(pos, pObject);
    CObList::RemoveAt(pos);
}

void CZavObjectList::RemoveAll()
{
    Changing();
    Removing(nullptr);
    Unplaced();
    CObList::RemoveAll();
    m_index.clear();
    m_nIndexed = 0;
    m_nMulti = 0;
    m_ranks.Clear();
    // An empty tree matches an empty list, so the next additions are ranked without a rebuild.
    m_bRanked = true;
}

void CZavObjectList::SetAt(POSITION pos, CObject* pObject)
{
    Validate();
    CObject* pOld = GetAt(pos);
    if (pOld == pObject)
        return;
    Changing();
    // The new object takes the old one's place in the rank tree.
    const CZavRankTree::Node node = NodeAt(pos);
    // Detaches the node from the old entry so that Forget leaves it in the tree. Replacing B in A,
    // B, C by a new X gives X the node of B, and the hook hears index 1 with delta 0. If X is
    // already listed, Note drops the tree and the hook hears kNotListed.
    if (Entry* pEntry = m_index.find(pOld))
        pEntry->node = CZavRankTree::kNone;
    Forget(pos, pOld);
    CObList::SetAt(pos, pObject);
    Note(pos, pObject, node);
    Placed(pObject, 0);
}

int CZavObjectList::CountOf(const CObject* pObject) const
{
    Validate();
    const Entry* pEntry = m_index.find(pObject);
    return pEntry ? pEntry->refs : 0;
}

POSITION CZavObjectList::FindObject(const CObject* pObject) const
{
    Validate();
    const Entry* pEntry = m_index.find(pObject);
    if (!pEntry)
        return nullptr;
    return pEntry->pos ? pEntry->pos : Find(const_cast<CObject*>(pObject));
}

INT_PTR CZavObjectList::IndexOf(const CObject* pObject) const
{
    Validate();
    const Entry* pEntry = m_index.find(pObject);
    if (!pEntry)
        return kNotListed;
    if (pEntry->refs != 1 || !m_bRanked)
        return kAmbiguous;
    return static_cast<INT_PTR>(m_ranks.IndexOf(pEntry->node));
}

int CZavObjectList::RemoveObject(CObject* pObject)
{
    Validate();
    int nRemoved = 0;
    // The entry is looked up afresh each round because RemoveAt changes or erases it. For A, B, A,
    // removing A first finds a count of 2 and no stored position, so Find scans; the second round
    // has a count of 1 and uses the position Forget stored. The result is 2.
    for (const Entry* pEntry = m_index.find(pObject); pEntry; pEntry = m_index.find(pObject))
    {
        POSITION pos = pEntry->pos ? pEntry->pos : Find(pObject);
        if (!pos)
            break;
        RemoveAt(pos);
        ++nRemoved;
    }
    return nRemoved;
}
