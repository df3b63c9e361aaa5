// The element's lines as they stand, cut again only where edits fell.
#include "zavfile/CZavLiveLines.h"

#include "model/C3DObject.h"
#include "zavfile/CZavObjectList.h"

#include <algorithm>
#include <bit>
#include <iterator>

namespace
{
// The nodes over chunks in order, and their chunks.
void CollectChunks(const std::shared_ptr<const CZavSnapshot::Node>& pNode,
                   std::vector<std::shared_ptr<const CZavSnapshot::Node>>& nodes,
                   std::vector<std::shared_ptr<const CZavSnapshot::Chunk>>& chunks)
{
    if (!pNode->chunks.empty())
    {
        nodes.push_back(pNode);
        chunks.insert(chunks.end(), pNode->chunks.begin(), pNode->chunks.end());
    }
    for (const auto& p : pNode->nodes)
        CollectChunks(p, nodes, chunks);
}
} // namespace

void CZavLiveLines::Reset()
{
    m_pLines.reset();
    m_chunks = {};
    m_marks = {};
    m_nodes = {};
    m_nodeSizes = {};
    m_sums = {};
    m_nLines = 0;
    m_dirty = {};
    m_bTracking = false;
    m_bLastKnown = false;
}

void CZavLiveLines::GiveUp() { Reset(); }

void CZavLiveLines::Build(CZavSnapshotPool& pool, const CZavObjectList& list,
                          const CZavFile* pOwner)
{
    // One marked chunk of every line: the update cuts the whole list.
    Reset();
    m_bForeign = false;
    m_nLines = static_cast<size_t>(list.GetCount());
    m_chunks.emplace_back();
    m_marks.push_back(Mark{nullptr, static_cast<uint32_t>(m_nLines), true});
    m_dirty.assign(1, 0);
    m_bTracking = true;
    m_bLastKnown = true;
    Update(pool, list, pOwner);
    m_chunks.shrink_to_fit();
    m_marks.shrink_to_fit();
}

bool CZavLiveLines::Update(CZavSnapshotPool& pool, const CZavObjectList& list,
                           const CZavFile* pOwner)
{
    if (!m_bTracking || static_cast<size_t>(list.GetCount()) != m_nLines)
        return false;
    if (m_dirty.empty() && m_pLines)
        return true;
    if (!m_bLastKnown)
        FindLastObjects(list);
    using LinePtr = std::shared_ptr<const CZavSnapshot::Line>;
    using ChunkPtr = std::shared_ptr<const CZavSnapshot::Chunk>;
    std::sort(m_dirty.begin(), m_dirty.end());
    std::vector<LinePtr> open;
    std::vector<ChunkPtr> cut;
    std::vector<Mark> cutMarks;
    std::vector<Run> runs;
    const size_t nOldChunks = m_chunks.size();
    bool bOwned = true;
    bool bSameCount = true; // every run cut as many chunks as it replaced
    // Each run is cut in place, from the first marked chunk it starts at:
    // the chunks before it stand as they were, those behind it moved by
    // nShift places.
    ptrdiff_t nShift = 0;
    size_t nDone = 0; // old chunks before it were cut again or kept
    for (const size_t nMarked : m_dirty)
    {
        if (nMarked < nDone)
            continue; // taken by the run before
        const size_t kBegin = nMarked;
        const size_t iBegin = static_cast<size_t>(static_cast<ptrdiff_t>(kBegin) + nShift);
        const auto markOf = [&](size_t k) -> const Mark& {
            return m_marks[static_cast<size_t>(static_cast<ptrdiff_t>(k) + nShift)];
        };
        // A chunk start is where a cut from the top starts a chunk too: cut
        // from there until a chunk ends where an unmarked one starts. p:
        // lines taken into the new chunks, q: start of the old chunk k, both
        // from the run's start.
        POSITION pos = list.GetHeadPosition();
        if (iBegin > 0)
        {
            pos = list.FindObject(m_marks[iBegin - 1].pLast);
            if (!pos)
            {
                GiveUp();
                return false;
            }
            list.GetNext(pos);
        }
        cut.clear();
        cutMarks.clear();
        size_t p = 0, q = 0, k = kBegin;
        const CObject* pPrev = nullptr;
        for (;;)
        {
            if (!pos)
            {
                // The end of the list closes the last chunk.
                if (!open.empty())
                {
                    const auto nOpen = static_cast<uint32_t>(open.size());
                    cut.push_back(pool.InternChunk(std::move(open)));
                    cutMarks.push_back(Mark{pPrev, nOpen, false});
                    open.clear();
                }
                for (; k < nOldChunks; ++k)
                    q += markOf(k).nLines;
                break;
            }
            const auto* pObject = static_cast<const C3DObject*>(list.GetNext(pos));
            pPrev = pObject;
            bOwned = bOwned && pObject->GetOwner() == pOwner;
            open.push_back(pool.InternLine(pObject->GetOrgString()));
            ++p;
            if (!CZavSnapshotPool::EndsChunk(*open.back(), open.size()))
                continue;
            const auto nOpen = static_cast<uint32_t>(open.size());
            cut.push_back(pool.InternChunk(std::move(open)));
            cutMarks.push_back(Mark{pObject, nOpen, false});
            open.clear();
            while (k < nOldChunks && q + markOf(k).nLines <= p)
                q += markOf(k++).nLines;
            if (k < nOldChunks && q == p && !markOf(k).bDirty)
                break;
        }
        if (p != q)
        {
            GiveUp();
            return false;
        }
        // The run's old chunks [kBegin, k) give way to the cut ones.
        const size_t nOld = k - kBegin;
        const size_t nNew = cut.size();
        if (nNew == nOld && m_sums.size() == m_marks.size() + 1)
        {
            // The prefix sums follow the new counts place by place.
            for (size_t j = 0; j < nNew; ++j)
            {
                const int nDelta = static_cast<int>(cutMarks[j].nLines) -
                                   static_cast<int>(m_marks[iBegin + j].nLines);
                for (size_t i = iBegin + j + 1; nDelta && i < m_sums.size(); i += i & (~i + 1))
                    m_sums[i] = static_cast<uint32_t>(static_cast<int>(m_sums[i]) + nDelta);
            }
        }
        else
            bSameCount = false;
        const size_t nKept = std::min(nOld, nNew);
        std::move(cut.begin(), cut.begin() + static_cast<ptrdiff_t>(nKept),
                  m_chunks.begin() + static_cast<ptrdiff_t>(iBegin));
        std::copy(cutMarks.begin(), cutMarks.begin() + static_cast<ptrdiff_t>(nKept),
                  m_marks.begin() + static_cast<ptrdiff_t>(iBegin));
        const auto at = static_cast<ptrdiff_t>(iBegin + nKept);
        if (nNew > nOld)
        {
            m_chunks.insert(m_chunks.begin() + at,
                            std::make_move_iterator(cut.begin() + static_cast<ptrdiff_t>(nKept)),
                            std::make_move_iterator(cut.end()));
            m_marks.insert(m_marks.begin() + at, cutMarks.begin() + static_cast<ptrdiff_t>(nKept),
                           cutMarks.end());
        }
        else if (nOld > nNew)
        {
            const auto gone = static_cast<ptrdiff_t>(nOld - nNew);
            m_chunks.erase(m_chunks.begin() + at, m_chunks.begin() + at + gone);
            m_marks.erase(m_marks.begin() + at, m_marks.begin() + at + gone);
        }
        runs.push_back(Run{kBegin, k, iBegin, iBegin + nNew});
        nShift += static_cast<ptrdiff_t>(nNew) - static_cast<ptrdiff_t>(nOld);
        nDone = k;
    }
    if (!bSameCount)
        m_sums.clear();
    m_dirty.clear();
    Regroup(pool, runs, nOldChunks);
    m_pLines.reset(
        pool.MakeSnapshot(pool.BuildUpper(std::vector(m_nodes)), m_nLines, m_chunks.size()));
    // An object of another owner reports no edits: these lines hold now,
    // but cannot be kept up.
    if (!bOwned)
    {
        m_bForeign = true;
        m_chunks = {};
        m_marks = {};
        m_nodes = {};
        m_nodeSizes = {};
        m_sums = {};
        m_bTracking = false;
    }
    return true;
}

void CZavLiveLines::Regroup(CZavSnapshotPool& pool, const std::vector<Run>& runs, size_t nOldChunks)
{
    // The nodes over the chunks are cut as the chunks are: again from the
    // start of each node that held a replaced chunk, until a node ends
    // where an untouched one starts (at its old start moved by what the
    // replacements before it added or took).
    using ChunkPtr = std::shared_ptr<const CZavSnapshot::Chunk>;
    std::vector<std::shared_ptr<const CZavSnapshot::Node>> nodes;
    std::vector<uint32_t> sizes;
    std::vector<ChunkPtr> open;
    const size_t nNew = m_chunks.size();
    const size_t nOld = m_nodes.size();
    // Whether each old node is untouched, and where it starts now.
    std::vector<size_t> starts(nOld, 0);
    std::vector<bool> touched(nOld, nOld == 0);
    size_t r = 0, nAt = 0;
    ptrdiff_t nShift = 0;
    for (size_t g = 0; g < nOld; nAt += m_nodeSizes[g++])
    {
        for (; r < runs.size() && runs[r].nOldEnd <= nAt; ++r)
            nShift += static_cast<ptrdiff_t>(runs[r].nNewEnd - runs[r].nNewBegin) -
                      static_cast<ptrdiff_t>(runs[r].nOldEnd - runs[r].nOldBegin);
        touched[g] = r < runs.size() && runs[r].nOldBegin < nAt + m_nodeSizes[g];
        starts[g] = static_cast<size_t>(static_cast<ptrdiff_t>(nAt) + nShift);
    }
    if (nOld == 0 || nAt != nOldChunks)
    {
        // Nothing (or nothing that fits) to keep: one cut of every chunk.
        touched.assign(1, true);
        starts.assign(1, 0);
    }
    const size_t nGroups = touched.size();
    size_t g = 0, nOut = 0;
    while (g < nGroups)
    {
        if (!touched[g])
        {
            nodes.push_back(std::move(m_nodes[g]));
            sizes.push_back(m_nodeSizes[g]);
            nOut += m_nodeSizes[g++];
            continue;
        }
        for (size_t i = nOut;;)
        {
            if (i == nNew)
            {
                if (!open.empty())
                {
                    sizes.push_back(static_cast<uint32_t>(open.size()));
                    nodes.push_back(pool.InternChunkNode(std::move(open)));
                    open.clear();
                }
                nOut = i;
                g = nGroups;
                break;
            }
            open.push_back(m_chunks[i++]);
            if (!CZavSnapshotPool::EndsNode(*open.back(), open.size()))
                continue;
            sizes.push_back(static_cast<uint32_t>(open.size()));
            nodes.push_back(pool.InternChunkNode(std::move(open)));
            open.clear();
            nOut = i;
            while (g < nGroups && (touched[g] || starts[g] < nOut))
                ++g;
            if (g < nGroups && starts[g] == nOut)
                break;
        }
    }
    m_nodes = std::move(nodes);
    m_nodeSizes = std::move(sizes);
}

bool CZavLiveLines::Adopt(const CZavSnapshot& snapshot)
{
    // The objects are not walked: one of another owner seen since the last
    // walk may still be there.
    if (m_bForeign)
        return false;
    Reset();
    m_pLines.reset(snapshot.CopyLines());
    if (snapshot.m_pRoot)
        CollectChunks(snapshot.m_pRoot, m_nodes, m_chunks);
    m_nodeSizes.reserve(m_nodes.size());
    for (const auto& pNode : m_nodes)
        m_nodeSizes.push_back(static_cast<uint32_t>(pNode->chunks.size()));
    m_marks.reserve(m_chunks.size());
    for (const auto& pChunk : m_chunks)
        m_marks.push_back(Mark{nullptr, static_cast<uint32_t>(pChunk->lines.size()), false});
    m_nLines = snapshot.GetLineCount();
    m_bTracking = true;
    m_bLastKnown = false;
    return true;
}

void CZavLiveLines::FindLastObjects(const CZavObjectList& list)
{
    POSITION pos = list.GetHeadPosition();
    for (Mark& m : m_marks)
    {
        for (uint32_t i = 0; i < m.nLines && pos; ++i)
            m.pLast = list.GetNext(pos);
    }
    m_bLastKnown = true;
}

void CZavLiveLines::SumUp()
{
    const size_t n = m_marks.size();
    if (m_sums.size() == n + 1)
        return;
    m_sums.assign(n + 1, 0);
    for (size_t i = 1; i <= n; ++i)
    {
        m_sums[i] += m_marks[i - 1].nLines;
        const size_t j = i + (i & (~i + 1));
        if (j <= n)
            m_sums[j] += m_sums[i];
    }
}

size_t CZavLiveLines::ChunkOf(size_t nIndex)
{
    SumUp();
    const size_t n = m_marks.size();
    // The last place whose prefix sum does not pass the index.
    size_t pos = 0;
    size_t nRest = nIndex;
    for (size_t step = std::bit_floor(n); step; step >>= 1)
    {
        if (pos + step <= n && m_sums[pos + step] <= nRest)
        {
            pos += step;
            nRest -= m_sums[pos];
        }
    }
    return pos;
}

void CZavLiveLines::Count(size_t nChunk, int nDelta)
{
    SumUp();
    m_marks[nChunk].nLines =
        static_cast<uint32_t>(static_cast<int>(m_marks[nChunk].nLines) + nDelta);
    m_nLines = static_cast<size_t>(static_cast<ptrdiff_t>(m_nLines) + nDelta);
    for (size_t i = nChunk + 1; i < m_sums.size(); i += i & (~i + 1))
        m_sums[i] = static_cast<uint32_t>(static_cast<int>(m_sums[i]) + nDelta);
}

bool CZavLiveLines::MarkDirty(size_t nChunk)
{
    if (m_marks[nChunk].bDirty)
        return true;
    m_marks[nChunk].bDirty = true;
    m_dirty.push_back(nChunk);
    // Past half the chunks a walk of every line costs no more.
    if (m_dirty.size() > 16 + m_marks.size() / 2)
    {
        GiveUp();
        return false;
    }
    return true;
}

bool CZavLiveLines::Changed(size_t nIndex)
{
    if (!m_bTracking)
        return false;
    if (nIndex >= m_nLines)
    {
        GiveUp();
        return false;
    }
    return MarkDirty(ChunkOf(nIndex));
}

bool CZavLiveLines::Inserted(size_t nIndex)
{
    if (!m_bTracking)
        return false;
    if (nIndex > m_nLines)
    {
        GiveUp();
        return false;
    }
    if (m_marks.empty())
    {
        m_chunks.emplace_back();
        m_marks.push_back(Mark{nullptr, 0, false});
        m_sums.clear();
    }
    // It joins the chunk of the line before it, so that a line added
    // behind the last chunk marks that chunk.
    const size_t k = nIndex == 0 ? 0 : ChunkOf(nIndex - 1);
    Count(k, 1);
    return MarkDirty(k);
}

bool CZavLiveLines::Removing(size_t nIndex)
{
    if (!m_bTracking)
        return false;
    if (nIndex >= m_nLines)
    {
        GiveUp();
        return false;
    }
    const size_t k = ChunkOf(nIndex);
    Count(k, -1);
    return MarkDirty(k);
}
