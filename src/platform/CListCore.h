// CListCore: the doubly linked list behind CObList, CPtrList and CStringList,
// with MFC's POSITION semantics. A POSITION is the node itself, so it stays
// valid while other nodes are inserted or removed; every removal is O(1).
// Nodes come from blocks the list owns, one node in the first and twice as
// many in each next up to 256, so that a list of n elements costs about
// log n + n / 256 allocations instead of n; a removed node is reused by the
// next insertion, and the blocks are freed when the list becomes empty.
// Lists made with new and their blocks come from the object pool: an
// element holds many short lists, each of which would otherwise cost heap
// calls and headers of its own.
#pragma once

#include "platform/CObject.h"
#include "platform/ObjectPool.h"

#include <algorithm>
#include <new>
#include <utility>

struct ZavPositionTag
{};
typedef ZavPositionTag* POSITION;

template <class T, class ARG>
class CListCore : public CObject
{
public:
    static void* operator new(size_t n) { return ZavPoolAllocate(n); }
    static void operator delete(void* p, size_t n) noexcept { ZavPoolRelease(p, n); }

    CListCore() = default;
    CListCore(const CListCore&) = delete;
    CListCore& operator=(const CListCore&) = delete;
    ~CListCore() override
    {
        RemoveAll();
        FreeBlocks();
    }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    T& GetHead()
    {
        ASSERT(m_pHead != nullptr);
        return m_pHead->data;
    }
    const T& GetHead() const
    {
        ASSERT(m_pHead != nullptr);
        return m_pHead->data;
    }
    T& GetTail()
    {
        ASSERT(m_pTail != nullptr);
        return m_pTail->data;
    }
    const T& GetTail() const
    {
        ASSERT(m_pTail != nullptr);
        return m_pTail->data;
    }

    POSITION GetHeadPosition() const { return ToPos(m_pHead); }
    POSITION GetTailPosition() const { return ToPos(m_pTail); }

    // The element at rPosition; rPosition moves to the next (previous) node.
    T& GetNext(POSITION& rPosition)
    {
        Node* n = ToNode(rPosition);
        rPosition = ToPos(n->pNext);
        return n->data;
    }
    const T& GetNext(POSITION& rPosition) const
    {
        Node* n = ToNode(rPosition);
        rPosition = ToPos(n->pNext);
        return n->data;
    }
    T& GetPrev(POSITION& rPosition)
    {
        Node* n = ToNode(rPosition);
        rPosition = ToPos(n->pPrev);
        return n->data;
    }
    const T& GetPrev(POSITION& rPosition) const
    {
        Node* n = ToNode(rPosition);
        rPosition = ToPos(n->pPrev);
        return n->data;
    }

    T& GetAt(POSITION position) { return ToNode(position)->data; }
    const T& GetAt(POSITION position) const { return ToNode(position)->data; }
    void SetAt(POSITION position, ARG newElement) { ToNode(position)->data = newElement; }

    POSITION AddHead(ARG newElement) { return InsertBefore(GetHeadPosition(), newElement); }
    POSITION AddTail(ARG newElement) { return InsertAfter(GetTailPosition(), newElement); }
    // Adds the other list's elements, in their order (the list may be this one).
    void AddHead(const CListCore* pNewList);
    void AddTail(const CListCore* pNewList);

    T RemoveHead();
    T RemoveTail();
    void RemoveAt(POSITION position);
    void RemoveAll();

    // A null position inserts at the head (before) or at the tail (after).
    POSITION InsertBefore(POSITION position, ARG newElement);
    POSITION InsertAfter(POSITION position, ARG newElement);

    // The first node equal to searchValue after startAfter (null: from the head).
    POSITION Find(ARG searchValue, POSITION startAfter = nullptr) const;
    // The node at the zero-based index, or null when out of range.
    POSITION FindIndex(INT_PTR nIndex) const;

private:
    struct Node : ZavPositionTag
    {
        explicit Node(ARG value) : data(value) {}
        Node* pNext = nullptr;
        Node* pPrev = nullptr;
        T data;
    };

    static POSITION ToPos(Node* n) { return n; }
    static Node* ToNode(POSITION p)
    {
        ASSERT(p != nullptr);
        return static_cast<Node*>(p);
    }
    void Unlink(Node* n);

    // Storage of nodes: a block holds nSlots of them behind its header.
    struct Block
    {
        Block* pNext;
        int nSlots;
    };
    static constexpr int kMaxBlockSlots = 256;
    static constexpr size_t kSlotOffset =
        (sizeof(Block) + alignof(Node) - 1) / alignof(Node) * alignof(Node);
    struct FreeSlot
    {
        FreeSlot* pNext;
    };
    static_assert(sizeof(Node) >= sizeof(FreeSlot) && alignof(Node) >= alignof(FreeSlot));
    static size_t BlockBytes(int nSlots)
    {
        return kSlotOffset + sizeof(Node) * static_cast<size_t>(nSlots);
    }
    template <class V>
    Node* NewNode(V&& value);
    void DeleteNode(Node* n);
    void FreeBlocks();

    Node* m_pHead = nullptr; // owned, with every node after it
    Node* m_pTail = nullptr;
    INT_PTR m_nCount = 0;
    Block* m_pBlocks = nullptr;  // owned, the newest first
    FreeSlot* m_pFree = nullptr; // slots of the blocks that hold no node
    int m_nNextBlockSlots = 1;   // size of the next block
};

template <class T, class ARG>
template <class V>
typename CListCore<T, ARG>::Node* CListCore<T, ARG>::NewNode(V&& value)
{
    if (m_pFree == nullptr)
    {
        const int nSlots = m_nNextBlockSlots;
        void* pMemory = ZavPoolAllocate(BlockBytes(nSlots));
        Block* pBlock = new (pMemory) Block{m_pBlocks, nSlots};
        m_pBlocks = pBlock;
        m_nNextBlockSlots = std::min(2 * nSlots, kMaxBlockSlots);
        unsigned char* pSlots = static_cast<unsigned char*>(pMemory) + kSlotOffset;
        for (int i = nSlots; i-- > 0;)
            m_pFree = new (pSlots + sizeof(Node) * static_cast<size_t>(i)) FreeSlot{m_pFree};
    }
    FreeSlot* pSlot = m_pFree;
    Node* n = nullptr;
    // The slot goes back to the free list if the element's copy throws.
    m_pFree = pSlot->pNext;
    try
    {
        n = new (static_cast<void*>(pSlot)) Node(std::forward<V>(value));
    }
    catch (...)
    {
        m_pFree = new (static_cast<void*>(pSlot)) FreeSlot{m_pFree};
        throw;
    }
    return n;
}

template <class T, class ARG>
void CListCore<T, ARG>::DeleteNode(Node* n)
{
    n->~Node();
    m_pFree = new (static_cast<void*>(n)) FreeSlot{m_pFree};
    if (m_nCount == 0)
        FreeBlocks();
}

template <class T, class ARG>
void CListCore<T, ARG>::FreeBlocks()
{
    while (m_pBlocks != nullptr)
    {
        Block* pNext = m_pBlocks->pNext;
        ZavPoolRelease(m_pBlocks, BlockBytes(m_pBlocks->nSlots));
        m_pBlocks = pNext;
    }
    m_pFree = nullptr;
    m_nNextBlockSlots = 1;
}

template <class T, class ARG>
void CListCore<T, ARG>::AddHead(const CListCore* pNewList)
{
    ASSERT(pNewList != nullptr);
    POSITION pos = pNewList->GetTailPosition();
    for (INT_PTR n = pNewList->GetCount(); n > 0; --n)
    {
        T value = pNewList->GetPrev(pos);
        AddHead(value);
    }
}

template <class T, class ARG>
void CListCore<T, ARG>::AddTail(const CListCore* pNewList)
{
    ASSERT(pNewList != nullptr);
    POSITION pos = pNewList->GetHeadPosition();
    for (INT_PTR n = pNewList->GetCount(); n > 0; --n)
    {
        T value = pNewList->GetNext(pos);
        AddTail(value);
    }
}

template <class T, class ARG>
T CListCore<T, ARG>::RemoveHead()
{
    Node* n = ToNode(GetHeadPosition());
    T value = std::move(n->data);
    Unlink(n);
    return value;
}

template <class T, class ARG>
T CListCore<T, ARG>::RemoveTail()
{
    Node* n = ToNode(GetTailPosition());
    T value = std::move(n->data);
    Unlink(n);
    return value;
}

template <class T, class ARG>
void CListCore<T, ARG>::RemoveAt(POSITION position)
{
    Unlink(ToNode(position));
}

template <class T, class ARG>
void CListCore<T, ARG>::RemoveAll()
{
    while (m_pHead != nullptr)
        Unlink(m_pHead);
}

template <class T, class ARG>
POSITION CListCore<T, ARG>::InsertBefore(POSITION position, ARG newElement)
{
    Node* next = position != nullptr ? ToNode(position) : m_pHead;
    Node* n = NewNode(newElement);
    n->pNext = next;
    n->pPrev = next != nullptr ? next->pPrev : nullptr;
    (n->pPrev != nullptr ? n->pPrev->pNext : m_pHead) = n;
    (next != nullptr ? next->pPrev : m_pTail) = n;
    ++m_nCount;
    return n;
}

template <class T, class ARG>
POSITION CListCore<T, ARG>::InsertAfter(POSITION position, ARG newElement)
{
    Node* prev = position != nullptr ? ToNode(position) : m_pTail;
    Node* n = NewNode(newElement);
    n->pPrev = prev;
    n->pNext = prev != nullptr ? prev->pNext : nullptr;
    (n->pNext != nullptr ? n->pNext->pPrev : m_pTail) = n;
    (prev != nullptr ? prev->pNext : m_pHead) = n;
    ++m_nCount;
    return n;
}

template <class T, class ARG>
POSITION CListCore<T, ARG>::Find(ARG searchValue, POSITION startAfter) const
{
    Node* n = startAfter != nullptr ? ToNode(startAfter)->pNext : m_pHead;
    for (; n != nullptr; n = n->pNext)
    {
        if (n->data == searchValue)
            return n;
    }
    return nullptr;
}

template <class T, class ARG>
POSITION CListCore<T, ARG>::FindIndex(INT_PTR nIndex) const
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return nullptr;
    Node* n = m_pHead;
    while (nIndex-- > 0)
        n = n->pNext;
    return n;
}

template <class T, class ARG>
void CListCore<T, ARG>::Unlink(Node* n)
{
    (n->pPrev != nullptr ? n->pPrev->pNext : m_pHead) = n->pNext;
    (n->pNext != nullptr ? n->pNext->pPrev : m_pTail) = n->pPrev;
    --m_nCount;
    DeleteNode(n);
}
