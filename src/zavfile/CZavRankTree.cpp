// Splay tree of sequence places with subtree sizes.
#include "zavfile/CZavRankTree.h"

CZavRankTree::Node CZavRankTree::NewNode()
{
    Node n;
    if (m_free != kNone)
    {
        n = m_free;
        m_free = m_items[n].parent;
    }
    else
    {
        n = static_cast<Node>(m_items.size());
        // Grown by half rather than doubled: an element's tree is kept for
        // its whole life, and less of it stands unused.
        if (m_items.size() == m_items.capacity())
            m_items.reserve(m_items.size() + m_items.size() / 2 + 16);
        m_items.push_back(Item{});
    }
    m_items[n] = Item{kNone, kNone, kNone, 1};
    ++m_nCount;
    return n;
}

void CZavRankTree::Update(Node n)
{
    m_items[n].size = 1 + SizeOf(m_items[n].left) + SizeOf(m_items[n].right);
}

void CZavRankTree::SetLeft(Node p, Node c)
{
    m_items[p].left = c;
    if (c != kNone)
        m_items[c].parent = p;
}

void CZavRankTree::SetRight(Node p, Node c)
{
    m_items[p].right = c;
    if (c != kNone)
        m_items[c].parent = p;
}

void CZavRankTree::Rotate(Node x)
{
    const Node p = m_items[x].parent;
    const Node g = m_items[p].parent;
    if (m_items[p].left == x)
    {
        SetLeft(p, m_items[x].right);
        SetRight(x, p);
    }
    else
    {
        SetRight(p, m_items[x].left);
        SetLeft(x, p);
    }
    m_items[x].parent = g;
    if (g == kNone)
        m_root = x;
    else if (m_items[g].left == p)
        m_items[g].left = x;
    else
        m_items[g].right = x;
    Update(p);
    Update(x);
}

void CZavRankTree::Splay(Node x)
{
    while (m_items[x].parent != kNone)
    {
        const Node p = m_items[x].parent;
        const Node g = m_items[p].parent;
        if (g != kNone)
        {
            const bool bZigZig = (m_items[g].left == p) == (m_items[p].left == x);
            Rotate(bZigZig ? p : x);
        }
        Rotate(x);
    }
}

CZavRankTree::Node CZavRankTree::Insert(Node at, bool bAfter)
{
    // The side of the new node that takes what follows (bAfter) or precedes
    // the place, and the side that takes the rest.
    Node Item::*const pNear = bAfter ? &Item::right : &Item::left;
    void (CZavRankTree::*const pfnSetNear)(Node, Node) =
        bAfter ? &CZavRankTree::SetRight : &CZavRankTree::SetLeft;
    void (CZavRankTree::*const pfnSetFar)(Node, Node) =
        bAfter ? &CZavRankTree::SetLeft : &CZavRankTree::SetRight;
    const Node x = NewNode();
    if (at == kNone)
        (this->*pfnSetNear)(x, m_root);
    else
    {
        Splay(at);
        (this->*pfnSetNear)(x, m_items[at].*pNear);
        m_items[at].*pNear = kNone;
        Update(at);
        (this->*pfnSetFar)(x, at);
    }
    m_root = x;
    m_items[x].parent = kNone;
    Update(x);
    return x;
}

CZavRankTree::Node CZavRankTree::InsertAfter(Node at) { return Insert(at, true); }

CZavRankTree::Node CZavRankTree::InsertBefore(Node at) { return Insert(at, false); }

void CZavRankTree::Erase(Node n)
{
    Splay(n);
    const Node l = m_items[n].left;
    const Node r = m_items[n].right;
    if (l == kNone)
    {
        m_root = r;
        if (r != kNone)
            m_items[r].parent = kNone;
    }
    else
    {
        // The largest entry of the left part becomes the root, with the
        // right part as its right subtree.
        m_items[l].parent = kNone;
        m_root = l;
        Node m = l;
        while (m_items[m].right != kNone)
            m = m_items[m].right;
        Splay(m);
        SetRight(m, r);
        Update(m);
    }
    --m_nCount;
    // Linked into the free list through its own item: erasing allocates
    // nothing, so that cleaning up after a load that ran out of memory
    // cannot run out itself.
    m_items[n].parent = m_free;
    m_free = n;
}

size_t CZavRankTree::IndexOf(Node n)
{
    Splay(n);
    return SizeOf(m_items[n].left);
}

CZavRankTree::Node CZavRankTree::BuildRange(const std::vector<Node>& nodes, size_t lo, size_t hi,
                                            Node parent)
{
    if (lo >= hi)
        return kNone;
    const size_t mid = lo + (hi - lo) / 2;
    const Node n = nodes[mid];
    m_items[n].parent = parent;
    m_items[n].left = BuildRange(nodes, lo, mid, n);
    m_items[n].right = BuildRange(nodes, mid + 1, hi, n);
    Update(n);
    return n;
}

std::vector<CZavRankTree::Node> CZavRankTree::Build(size_t n)
{
    Clear();
    std::vector<Node> nodes(n);
    for (size_t i = 0; i < n; ++i)
        nodes[i] = NewNode();
    m_root = BuildRange(nodes, 0, n, kNone);
    return nodes;
}

void CZavRankTree::Balance()
{
    std::vector<Node> nodes;
    nodes.reserve(m_nCount);
    std::vector<Node> stack;
    for (Node n = m_root; n != kNone || !stack.empty();)
    {
        if (n != kNone)
        {
            stack.push_back(n);
            n = m_items[n].left;
            continue;
        }
        n = stack.back();
        stack.pop_back();
        nodes.push_back(n);
        n = m_items[n].right;
    }
    m_root = BuildRange(nodes, 0, nodes.size(), kNone);
}

void CZavRankTree::Clear()
{
    m_items.clear();
    m_free = kNone;
    m_root = kNone;
    m_nCount = 0;
}
