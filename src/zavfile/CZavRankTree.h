// CZavRankTree: the places of a sequence's entries, so that an entry's
// index can be found, and an entry inserted or removed, in amortised
// O(log n) while the entries around it move. A splay tree over node
// handles ordered by their place, with subtree sizes; it stores nothing but
// the order, so the owner keeps the handle beside its entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CZavRankTree
{
public:
    using Node = uint32_t;
    static constexpr Node kNone = UINT32_MAX;

    // A new entry right after (before) the given one; kNone: at the head
    // (at the tail).
    Node InsertAfter(Node at);
    Node InsertBefore(Node at);
    void Erase(Node n);
    // 0-based index of the entry in the sequence.
    size_t IndexOf(Node n);
    // n fresh entries in order, the tree balanced.
    std::vector<Node> Build(size_t n);
    // The same entries and handles, the tree balanced again (entries added
    // one after another at the tail make a path as long as their number,
    // which the first look-up deep in it would walk).
    void Balance();
    void Clear();
    size_t GetCount() const { return m_nCount; }
    // Room for n entries more without growing the store again.
    void Reserve(size_t n) { m_items.reserve(m_items.size() + n); }

private:
    struct Item
    {
        Node parent, left, right;
        uint32_t size;
    };
    Node NewNode();
    // InsertAfter (bAfter) and InsertBefore.
    Node Insert(Node at, bool bAfter);
    uint32_t SizeOf(Node n) const { return n == kNone ? 0 : m_items[n].size; }
    void Update(Node n);
    void Rotate(Node x);
    void Splay(Node x);
    void SetLeft(Node p, Node c);
    void SetRight(Node p, Node c);
    Node BuildRange(const std::vector<Node>& nodes, size_t lo, size_t hi, Node parent);

    std::vector<Item> m_items;
    Node m_free = kNone; // erased items, linked through their parent field
    Node m_root = kNone;
    size_t m_nCount = 0;
};
