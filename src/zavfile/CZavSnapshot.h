// CZavSnapshot: one undo or redo state of an element: the record line of
// every object in master-list order and the header records beside them.
//
// Snapshots keep no text of their own. Their lines come from a
// CZavSnapshotPool that interns each distinct line text once, and runs of
// lines are cut into chunks at content-defined boundaries and interned as
// well, so that two snapshots of elements that differ in one record share
// every chunk but the one around that record. A snapshot of an element of n
// records after one edit therefore costs a chunk, not n lines.
//
// Snapshots of one pool compare by chunk identity: interning makes equal
// content the same chunk.
#pragma once

#include "platform/CObject.h"
#include "platform/CString.h"
#include "platform/CStringList.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

class CZavSnapshotPool;

class CZavSnapshot : public CObject
{
public:
    struct Line
    {
        CString text;
        size_t hash;
    };
    struct Chunk
    {
        std::vector<std::shared_ptr<const Line>> lines;
        size_t hash;
    };

    CZavSnapshot() = default;
    ~CZavSnapshot() override = default;

    bool IsEmpty() const { return m_nLines == 0; }
    size_t GetLineCount() const { return m_nLines; }
    size_t GetChunkCount() const { return m_vChunks.size(); }
    // Equal record lines in the same order.
    bool SameLines(const CZavSnapshot& other) const;
    bool SameHeader(const CZavSnapshot& other) const
    {
        return m_vHeaderTexts == other.m_vHeaderTexts && m_vHeaderLines == other.m_vHeaderLines;
    }
    // The record lines as the reader takes them.
    void GetLines(CStringList& lines) const;

    // Header records and the element values that go with them; opaque
    // here, filled and applied by the element.
    std::vector<CString> m_vHeaderTexts;
    std::vector<int> m_vHeaderLines;

private:
    friend class CZavSnapshotPool;
    std::vector<std::shared_ptr<const Chunk>> m_vChunks;
    size_t m_nLines = 0;
};

class CZavSnapshotPool
{
public:
    // Builds snapshots line by line.
    class Builder
    {
    public:
        explicit Builder(CZavSnapshotPool& pool);
        void Add(const CString& strLine);
        // The finished snapshot (owned by the caller).
        CZavSnapshot* Finish();

    private:
        void CloseChunk();
        CZavSnapshotPool& m_pool;
        CZavSnapshot* m_pSnapshot;
        std::vector<std::shared_ptr<const CZavSnapshot::Line>> m_vOpen;
    };

    // Distinct line texts and chunks still held by some snapshot.
    size_t GetLineCount() const { return m_lines.size(); }
    size_t GetChunkCount() const { return m_chunks.size(); }
    // Forgets texts and chunks that no snapshot holds any longer.
    void Purge();

private:
    std::shared_ptr<const CZavSnapshot::Line> InternLine(const CString& str);
    std::shared_ptr<const CZavSnapshot::Chunk>
    InternChunk(std::vector<std::shared_ptr<const CZavSnapshot::Line>>&& lines);
    void PurgeWhenGrown();

    std::unordered_multimap<size_t, std::shared_ptr<const CZavSnapshot::Line>> m_lines;
    std::unordered_multimap<size_t, std::shared_ptr<const CZavSnapshot::Chunk>> m_chunks;
    size_t m_nPurgeAt = 4096; // pool size that triggers the next purge
};
