// CZavSnapshot: one undo or redo state of an element: the record line of
// every object in master-list order and the header records beside them.
//
// Snapshots keep no text of their own. Their lines come from a
// CZavSnapshotPool that interns each distinct line text once; runs of
// lines are cut into chunks at content-defined boundaries, runs of chunks
// into nodes the same way, and so on up to one root, each interned as
// well. Two snapshots of elements that differ in one record therefore share
// everything but the chunk around that record and the nodes above it: a
// snapshot after one edit costs a few hundred pointers, not one per line.
// The header records are interned too, so an edit of the objects shares
// the header of the state before it.
//
// Snapshots of one pool compare by identity: interning makes equal content
// the same root.
#pragma once

#include "platform/CObject.h"
#include "platform/ObjectPool.h"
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
    // A node holds chunks (lowest level) or nodes.
    struct Node
    {
        std::vector<std::shared_ptr<const Chunk>> chunks;
        std::vector<std::shared_ptr<const Node>> nodes;
        size_t hash;
    };
    struct Header
    {
        std::vector<CString> texts;
        std::vector<int> lines;
        bool operator==(const Header& other) const
        {
            return texts == other.texts && lines == other.lines;
        }
    };

    CZavSnapshot() = default;
    ~CZavSnapshot() override = default;

    bool IsEmpty() const { return m_nLines == 0; }
    size_t GetLineCount() const { return m_nLines; }
    size_t GetChunkCount() const { return m_nChunks; }
    // Equal record lines in the same order.
    bool SameLines(const CZavSnapshot& other) const
    {
        return m_nLines == other.m_nLines && m_pRoot == other.m_pRoot;
    }
    bool SameHeader(const CZavSnapshot& other) const
    {
        return m_pHeader == other.m_pHeader ||
               (m_pHeader && other.m_pHeader && *m_pHeader == *other.m_pHeader);
    }
    // A snapshot of the same lines without the header (owned by the
    // caller); it shares everything with this one.
    CZavSnapshot* CopyLines() const;
    // The record lines as the reader takes them.
    void GetLines(CStringList& lines) const;
    // The interned lines in order: equal texts of one pool are one line.
    void GetLineRefs(std::vector<const Line*>& lines) const;
    // Header records and the element values that go with them; opaque
    // here, filled and applied by the element (null: none taken).
    const Header* GetHeader() const { return m_pHeader.get(); }
    void SetHeader(std::shared_ptr<const Header> pHeader) { m_pHeader = std::move(pHeader); }

private:
    friend class CZavSnapshotPool;
    friend class CZavLiveLines;
    std::shared_ptr<const Node> m_pRoot;
    std::shared_ptr<const Header> m_pHeader;
    size_t m_nLines = 0;
    size_t m_nChunks = 0;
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
        std::vector<std::shared_ptr<const CZavSnapshot::Chunk>> m_vChunks;
    };

    // Distinct line texts, chunks and nodes still held by some snapshot.
    size_t GetLineCount() const { return m_lines.size(); }
    size_t GetChunkCount() const { return m_chunks.size(); }
    size_t GetNodeCount() const { return m_nodes.size(); }
    // The header records, shared with the last snapshot's when equal.
    std::shared_ptr<const CZavSnapshot::Header> InternHeader(CZavSnapshot::Header&& header);
    // Forgets texts, chunks and nodes that no snapshot holds any longer.
    void Purge();

private:
    // The element's lines as they stand are kept up chunk by chunk
    // (CZavLiveLines): they cut and intern as a builder does.
    friend class CZavLiveLines;
    // Whether a chunk of nOpen lines that ends with the line is closed.
    static bool EndsChunk(const CZavSnapshot::Line& line, size_t nOpen);
    std::shared_ptr<const CZavSnapshot::Line> InternLine(const CString& str);
    std::shared_ptr<const CZavSnapshot::Chunk>
    InternChunk(std::vector<std::shared_ptr<const CZavSnapshot::Line>>&& lines);
    std::shared_ptr<const CZavSnapshot::Node> InternNode(CZavSnapshot::Node&& node);
    // The root over the chunks, built level by level.
    std::shared_ptr<const CZavSnapshot::Node>
    BuildTree(const std::vector<std::shared_ptr<const CZavSnapshot::Chunk>>& chunks);
    // Nodes over chunks are cut like chunks: whether a node of nOpen
    // chunks that ends with the chunk is closed.
    static bool EndsNode(const CZavSnapshot::Chunk& chunk, size_t nOpen);
    std::shared_ptr<const CZavSnapshot::Node>
    InternChunkNode(std::vector<std::shared_ptr<const CZavSnapshot::Chunk>>&& chunks);
    // The levels above the nodes over chunks, up to the root.
    std::shared_ptr<const CZavSnapshot::Node>
    BuildUpper(std::vector<std::shared_ptr<const CZavSnapshot::Node>>&& level);
    // A snapshot of the root (owned by the caller).
    CZavSnapshot* MakeSnapshot(std::shared_ptr<const CZavSnapshot::Node> pRoot, size_t nLines,
                               size_t nChunks);
    void PurgeWhenGrown();

    // By hash; an entry per distinct line, chunk or node, from the object
    // pool (a load interns every line).
    template <class T>
    using InternTable = std::unordered_multimap<
        size_t, std::shared_ptr<const T>, std::hash<size_t>, std::equal_to<size_t>,
        ZavPoolAllocator<std::pair<const size_t, std::shared_ptr<const T>>>>;
    InternTable<CZavSnapshot::Line> m_lines;
    InternTable<CZavSnapshot::Chunk> m_chunks;
    InternTable<CZavSnapshot::Node> m_nodes;
    std::weak_ptr<const CZavSnapshot::Header> m_pLastHeader;
    size_t m_nPurgeAt = 4096; // pool size that triggers the next purge
};
