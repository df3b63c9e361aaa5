// CListCore: the doubly linked list behind CObList, CPtrList and CStringList,
// with MFC's POSITION semantics. A POSITION is the node itself, so it stays
// valid while other nodes are inserted or removed; every removal is O(1).
#pragma once

#include "platform/CObject.h"

#include <utility>

struct ZavPositionTag
{};
typedef ZavPositionTag* POSITION;

template <class T, class ARG>
class CListCore : public CObject
{
public:
    CListCore() = default;
    CListCore(const CListCore&) = delete;
    CListCore& operator=(const CListCore&) = delete;
    ~CListCore() override { RemoveAll(); }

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

    Node* m_pHead = nullptr; // owned, with every node after it
    Node* m_pTail = nullptr;
    INT_PTR m_nCount = 0;
};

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
    Node* n = new Node(newElement);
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
    Node* n = new Node(newElement);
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
    delete n;
}
