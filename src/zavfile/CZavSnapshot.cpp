// Undo snapshots with interned line texts and content-defined chunks.
#include "zavfile/CZavSnapshot.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace
{
// A chunk ends after a line whose hash has these low bits set (about one
// line in 32), or at the size limit, so that an inserted or removed line
// moves only the boundaries next to it.
constexpr size_t kBoundaryMask = 31;
constexpr size_t kMaxChunkLines = 128;

size_t MixHash(size_t seed, size_t value)
{
    return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}
} // namespace

bool CZavSnapshot::SameLines(const CZavSnapshot& other) const
{
    if (m_nLines != other.m_nLines || m_vChunks.size() != other.m_vChunks.size())
        return false;
    for (size_t i = 0; i < m_vChunks.size(); ++i)
    {
        if (m_vChunks[i] != other.m_vChunks[i])
            return false;
    }
    return true;
}

void CZavSnapshot::GetLines(CStringList& lines) const
{
    for (const auto& pChunk : m_vChunks)
    {
        for (const auto& pLine : pChunk->lines)
            lines.AddTail(pLine->text);
    }
}

CZavSnapshotPool::Builder::Builder(CZavSnapshotPool& pool)
    : m_pool(pool), m_pSnapshot(new CZavSnapshot())
{}

void CZavSnapshotPool::Builder::Add(const CString& strLine)
{
    std::shared_ptr<const CZavSnapshot::Line> pLine = m_pool.InternLine(strLine);
    const bool bBoundary = (pLine->hash & kBoundaryMask) == kBoundaryMask;
    m_vOpen.push_back(std::move(pLine));
    ++m_pSnapshot->m_nLines;
    if (bBoundary || m_vOpen.size() >= kMaxChunkLines)
        CloseChunk();
}

void CZavSnapshotPool::Builder::CloseChunk()
{
    if (m_vOpen.empty())
        return;
    m_pSnapshot->m_vChunks.push_back(m_pool.InternChunk(std::move(m_vOpen)));
    m_vOpen.clear();
}

CZavSnapshot* CZavSnapshotPool::Builder::Finish()
{
    CloseChunk();
    m_pool.PurgeWhenGrown();
    CZavSnapshot* p = m_pSnapshot;
    m_pSnapshot = nullptr;
    return p;
}

std::shared_ptr<const CZavSnapshot::Line> CZavSnapshotPool::InternLine(const CString& str)
{
    const size_t h = std::hash<std::wstring>()(str.Str());
    auto range = m_lines.equal_range(h);
    for (auto it = range.first; it != range.second; ++it)
    {
        if (it->second->text.Str() == str.Str())
            return it->second;
    }
    auto p = std::make_shared<const CZavSnapshot::Line>(CZavSnapshot::Line{str, h});
    m_lines.emplace(h, p);
    return p;
}

std::shared_ptr<const CZavSnapshot::Chunk>
CZavSnapshotPool::InternChunk(std::vector<std::shared_ptr<const CZavSnapshot::Line>>&& lines)
{
    // Lines are interned, so a chunk's identity is the sequence of its
    // line pointers.
    size_t h = lines.size();
    for (const auto& p : lines)
        h = MixHash(h, std::hash<const void*>()(p.get()));
    auto range = m_chunks.equal_range(h);
    for (auto it = range.first; it != range.second; ++it)
    {
        if (it->second->lines == lines)
            return it->second;
    }
    auto p = std::make_shared<const CZavSnapshot::Chunk>(CZavSnapshot::Chunk{std::move(lines), h});
    m_chunks.emplace(h, p);
    return p;
}

void CZavSnapshotPool::Purge()
{
    // Chunks first: a dropped chunk releases its lines.
    for (auto it = m_chunks.begin(); it != m_chunks.end();)
        it = it->second.use_count() == 1 ? m_chunks.erase(it) : std::next(it);
    for (auto it = m_lines.begin(); it != m_lines.end();)
        it = it->second.use_count() == 1 ? m_lines.erase(it) : std::next(it);
}

void CZavSnapshotPool::PurgeWhenGrown()
{
    // Amortised: purge only when the pool has doubled since the last purge.
    if (m_lines.size() + m_chunks.size() < m_nPurgeAt)
        return;
    Purge();
    m_nPurgeAt = std::max<size_t>(4096, 2 * (m_lines.size() + m_chunks.size()));
}
