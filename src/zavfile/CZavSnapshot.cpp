// Undo snapshots with interned line texts and a tree of content-defined
// chunks and nodes.
#include "zavfile/CZavSnapshot.h"
#include "platform/ObjectPool.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace
{
// A chunk ends after a line whose hash has these low bits set (about one
// line in 32), or at the size limit, so that an inserted or removed line
// moves only the boundaries next to it. Nodes end the same way after a
// child whose mixed hash has the bits set.
constexpr size_t kBoundaryMask = 31;
constexpr size_t kMaxChunkLines = 128;
constexpr size_t kMaxNodeChildren = 128;

size_t MixHash(size_t seed, size_t value)
{
    return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

// A well-spread hash of a child's hash for the node boundaries.
uint64_t Spread(uint64_t x)
{
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// Of the children's content hashes, not their addresses: the node
// boundaries, which these hashes choose, then fall where the lines say,
// whatever the memory the pool gave out before.
template <class T>
size_t HashOfChildren(const std::vector<std::shared_ptr<const T>>& v, size_t seed)
{
    size_t h = seed + v.size();
    for (const auto& p : v)
        h = MixHash(h, p->hash);
    return h;
}

void AppendLines(const CZavSnapshot::Node& node, CStringList& lines)
{
    for (const auto& pChunk : node.chunks)
    {
        for (const auto& pLine : pChunk->lines)
            lines.AddTail(pLine->text);
    }
    for (const auto& pNode : node.nodes)
        AppendLines(*pNode, lines);
}

void AppendRefs(const CZavSnapshot::Node& node, std::vector<const CZavSnapshot::Line*>& lines)
{
    for (const auto& pChunk : node.chunks)
    {
        for (const auto& pLine : pChunk->lines)
            lines.push_back(pLine.get());
    }
    for (const auto& pNode : node.nodes)
        AppendRefs(*pNode, lines);
}

// Whether a group of nOpen children that ends with a child of the hash
// is closed.
bool EndsGroup(size_t hash, size_t nOpen)
{
    return (Spread(hash) & kBoundaryMask) == kBoundaryMask || nOpen >= kMaxNodeChildren;
}

// Cuts the children into groups at content-defined boundaries.
template <class T, class MakeNode>
void GroupChildren(const std::vector<std::shared_ptr<const T>>& children, MakeNode make)
{
    std::vector<std::shared_ptr<const T>> open;
    for (const auto& p : children)
    {
        open.push_back(p);
        if (EndsGroup(p->hash, open.size()))
        {
            make(std::move(open));
            open.clear();
        }
    }
    if (!open.empty())
        make(std::move(open));
}
} // namespace

CZavSnapshot* CZavSnapshot::CopyLines() const
{
    CZavSnapshot* p = new CZavSnapshot();
    p->m_pRoot = m_pRoot;
    p->m_nLines = m_nLines;
    p->m_nChunks = m_nChunks;
    return p;
}

void CZavSnapshot::GetLines(CStringList& lines) const
{
    if (m_pRoot)
        AppendLines(*m_pRoot, lines);
}

void CZavSnapshot::GetLineRefs(std::vector<const Line*>& lines) const
{
    lines.clear();
    lines.reserve(m_nLines);
    if (m_pRoot)
        AppendRefs(*m_pRoot, lines);
}

CZavSnapshotPool::Builder::Builder(CZavSnapshotPool& pool)
    : m_pool(pool), m_pSnapshot(new CZavSnapshot())
{}

bool CZavSnapshotPool::EndsChunk(const CZavSnapshot::Line& line, size_t nOpen)
{
    return (line.hash & kBoundaryMask) == kBoundaryMask || nOpen >= kMaxChunkLines;
}

void CZavSnapshotPool::Builder::Add(const CString& strLine)
{
    std::shared_ptr<const CZavSnapshot::Line> pLine = m_pool.InternLine(strLine);
    const bool bEnds = EndsChunk(*pLine, m_vOpen.size() + 1);
    m_vOpen.push_back(std::move(pLine));
    ++m_pSnapshot->m_nLines;
    if (bEnds)
        CloseChunk();
}

void CZavSnapshotPool::Builder::CloseChunk()
{
    if (m_vOpen.empty())
        return;
    m_vChunks.push_back(m_pool.InternChunk(std::move(m_vOpen)));
    m_vOpen.clear();
}

CZavSnapshot* CZavSnapshotPool::Builder::Finish()
{
    CloseChunk();
    m_pSnapshot->m_nChunks = m_vChunks.size();
    m_pSnapshot->m_pRoot = m_pool.BuildTree(m_vChunks);
    m_vChunks.clear();
    m_pool.PurgeWhenGrown();
    CZavSnapshot* p = m_pSnapshot;
    m_pSnapshot = nullptr;
    return p;
}

bool CZavSnapshotPool::EndsNode(const CZavSnapshot::Chunk& chunk, size_t nOpen)
{
    return EndsGroup(chunk.hash, nOpen);
}

CZavSnapshot* CZavSnapshotPool::MakeSnapshot(std::shared_ptr<const CZavSnapshot::Node> pRoot,
                                             size_t nLines, size_t nChunks)
{
    CZavSnapshot* p = new CZavSnapshot();
    p->m_nLines = nLines;
    p->m_nChunks = nChunks;
    p->m_pRoot = std::move(pRoot);
    PurgeWhenGrown();
    return p;
}

std::shared_ptr<const CZavSnapshot::Node>
CZavSnapshotPool::InternChunkNode(std::vector<std::shared_ptr<const CZavSnapshot::Chunk>>&& chunks)
{
    CZavSnapshot::Node node;
    node.chunks = std::move(chunks);
    return InternNode(std::move(node));
}

std::shared_ptr<const CZavSnapshot::Node>
CZavSnapshotPool::BuildTree(const std::vector<std::shared_ptr<const CZavSnapshot::Chunk>>& chunks)
{
    std::vector<std::shared_ptr<const CZavSnapshot::Node>> level;
    GroupChildren(chunks, [&](std::vector<std::shared_ptr<const CZavSnapshot::Chunk>>&& v) {
        level.push_back(InternChunkNode(std::move(v)));
    });
    return BuildUpper(std::move(level));
}

std::shared_ptr<const CZavSnapshot::Node>
CZavSnapshotPool::BuildUpper(std::vector<std::shared_ptr<const CZavSnapshot::Node>>&& level)
{
    if (level.empty())
        return nullptr;
    while (level.size() > 1)
    {
        std::vector<std::shared_ptr<const CZavSnapshot::Node>> upper;
        GroupChildren(level, [&](std::vector<std::shared_ptr<const CZavSnapshot::Node>>&& v) {
            CZavSnapshot::Node node;
            node.nodes = std::move(v);
            upper.push_back(InternNode(std::move(node)));
        });
        // A level that did not shrink (no boundary fell) is closed whole.
        if (upper.size() == level.size())
        {
            CZavSnapshot::Node node;
            node.nodes = std::move(level);
            upper.assign(1, InternNode(std::move(node)));
        }
        level = std::move(upper);
    }
    return level.front();
}

std::shared_ptr<const CZavSnapshot::Line> CZavSnapshotPool::InternLine(const CString& str)
{
    const size_t h = str.Hash();
    auto range = m_lines.equal_range(h);
    for (auto it = range.first; it != range.second; ++it)
    {
        if (it->second->text == str)
            return it->second;
    }
    // One per distinct line of the element: from the object pool.
    auto p = std::allocate_shared<const CZavSnapshot::Line>(ZavPoolAllocator<CZavSnapshot::Line>(),
                                                            CZavSnapshot::Line{str, h});
    m_lines.emplace(h, p);
    return p;
}

std::shared_ptr<const CZavSnapshot::Chunk>
CZavSnapshotPool::InternChunk(std::vector<std::shared_ptr<const CZavSnapshot::Line>>&& lines)
{
    // Lines are interned, so a chunk's identity is the sequence of its
    // line pointers.
    const size_t h = HashOfChildren(lines, 0);
    auto range = m_chunks.equal_range(h);
    for (auto it = range.first; it != range.second; ++it)
    {
        if (it->second->lines == lines)
            return it->second;
    }
    // A copy of just the size: the caller's vector keeps its buffer for
    // the next chunk it collects instead of growing a new one line by line.
    auto p = std::allocate_shared<const CZavSnapshot::Chunk>(
        ZavPoolAllocator<CZavSnapshot::Chunk>(),
        CZavSnapshot::Chunk{
            std::vector<std::shared_ptr<const CZavSnapshot::Line>>(lines.begin(), lines.end()), h});
    m_chunks.emplace(h, p);
    return p;
}

std::shared_ptr<const CZavSnapshot::Node> CZavSnapshotPool::InternNode(CZavSnapshot::Node&& node)
{
    node.hash =
        node.chunks.empty() ? HashOfChildren(node.nodes, 2) : HashOfChildren(node.chunks, 1);
    auto range = m_nodes.equal_range(node.hash);
    for (auto it = range.first; it != range.second; ++it)
    {
        if (it->second->chunks == node.chunks && it->second->nodes == node.nodes)
            return it->second;
    }
    node.chunks.shrink_to_fit();
    node.nodes.shrink_to_fit();
    const size_t h = node.hash;
    auto p = std::make_shared<const CZavSnapshot::Node>(std::move(node));
    m_nodes.emplace(h, p);
    return p;
}

std::shared_ptr<const CZavSnapshot::Header>
CZavSnapshotPool::InternHeader(CZavSnapshot::Header&& header)
{
    std::shared_ptr<const CZavSnapshot::Header> pLast = m_pLastHeader.lock();
    if (pLast && *pLast == header)
        return pLast;
    auto p = std::make_shared<const CZavSnapshot::Header>(std::move(header));
    m_pLastHeader = p;
    return p;
}

void CZavSnapshotPool::Purge()
{
    // Nodes from the top down: a dropped node releases its children, so
    // repeat until nothing more goes; then chunks, which release lines.
    for (bool bDropped = true; bDropped;)
    {
        bDropped = false;
        for (auto it = m_nodes.begin(); it != m_nodes.end();)
        {
            const bool bFree = it->second.use_count() == 1;
            bDropped |= bFree;
            it = bFree ? m_nodes.erase(it) : std::next(it);
        }
    }
    for (auto it = m_chunks.begin(); it != m_chunks.end();)
        it = it->second.use_count() == 1 ? m_chunks.erase(it) : std::next(it);
    for (auto it = m_lines.begin(); it != m_lines.end();)
        it = it->second.use_count() == 1 ? m_lines.erase(it) : std::next(it);
}

void CZavSnapshotPool::PurgeWhenGrown()
{
    // Amortised: purge only when the pool has doubled since the last purge.
    const size_t nSize = m_lines.size() + m_chunks.size() + m_nodes.size();
    if (nSize < m_nPurgeAt)
        return;
    Purge();
    m_nPurgeAt = std::max<size_t>(4096, 2 * (m_lines.size() + m_chunks.size() + m_nodes.size()));
}
