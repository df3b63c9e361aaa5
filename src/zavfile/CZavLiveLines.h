// CZavLiveLines: the record lines of an element's master list as they
// stand, kept as a snapshot for the next undo step, and kept up as the
// element changes: each edit is placed in the chunk that holds its line,
// and the next snapshot cuts and interns again only from the start of each
// chunk so marked until its cutting meets the start of an unmarked one.
// The result is the snapshot a walk of every line would build: the same
// chunks, hence the same root.
//
// The owner reports every change of a listed line (a text, a deactivation)
// and every insertion and removal by its index; a change it cannot place
// gives the lines up, and the next snapshot walks the whole list.
#pragma once

#include "zavfile/CZavSnapshot.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CObject;
class CZavFile;
class CZavObjectList;

class CZavLiveLines
{
public:
    // The lines kept (null: none).
    const CZavSnapshot* Get() const { return m_pLines.get(); }
    // Edits are placed; false once the lines were given up.
    bool IsTracking() const { return m_bTracking; }
    // Nothing changed since the lines were taken.
    bool IsCurrent() const { return m_bTracking && m_dirty.empty(); }
    // Drops the lines and what was noted about them.
    void Reset();

    // Takes the lines of every object of the list. Objects of another
    // owner (or none) are taken too, but their edits would not be
    // reported: the lines are then not kept up.
    void Build(CZavSnapshotPool& pool, const CZavObjectList& list, const CZavFile* pOwner);
    // Brings the lines up to date where edits fell; false (and nothing
    // changed) when the list does not match what was noted.
    bool Update(CZavSnapshotPool& pool, const CZavObjectList& list, const CZavFile* pOwner);
    // Takes a snapshot known to hold the list's lines as they stand (a
    // restore read them), without a walk; false when the last walk or
    // update met an object of another owner (the lines then need a walk).
    bool Adopt(const CZavSnapshot& snapshot);

    // Edits, by the index of the line in the list; false when the index
    // does not fit what was noted (the lines are then given up).
    bool Changed(size_t nIndex);
    bool Inserted(size_t nIndex); // the new line's index
    bool Removing(size_t nIndex);
    void GiveUp();

private:
    // What is noted of a chunk beside it.
    struct Mark
    {
        const CObject* pLast; // its last object (when known)
        uint32_t nLines;      // as the list stands
        bool bDirty;          // its lines are to be cut again
    };
    // Old chunks [nOldBegin, nOldEnd) that new ones [nNewBegin, nNewEnd)
    // replaced.
    struct Run
    {
        size_t nOldBegin, nOldEnd, nNewBegin, nNewEnd;
    };
    // The nodes over the new chunks, cut again where runs replaced chunks.
    void Regroup(CZavSnapshotPool& pool, const std::vector<Run>& runs, size_t nOldChunks);
    void SumUp();
    // The chunk that holds the line (nIndex < m_nLines).
    size_t ChunkOf(size_t nIndex);
    void Count(size_t nChunk, int nDelta);
    bool MarkDirty(size_t nChunk);
    // The last object of every chunk, by a walk of the list.
    void FindLastObjects(const CZavObjectList& list);

    std::unique_ptr<CZavSnapshot> m_pLines;
    // The chunks of the lines, in order (null: one to be cut).
    std::vector<std::shared_ptr<const CZavSnapshot::Chunk>> m_chunks;
    std::vector<Mark> m_marks;
    // The snapshot's nodes over chunks, in order, and their chunk counts:
    // the levels above are few and built whole.
    std::vector<std::shared_ptr<const CZavSnapshot::Node>> m_nodes;
    std::vector<uint32_t> m_nodeSizes;
    // Prefix sums of the chunks' line counts (a Fenwick tree, 1-based),
    // built at the first edit after the chunks were last cut into a
    // different number, else kept up.
    std::vector<uint32_t> m_sums;
    size_t m_nLines = 0;         // lines as the list stands
    std::vector<size_t> m_dirty; // the chunks marked, in the order marked
    bool m_bTracking = false;
    bool m_bLastKnown = false; // the chunks' last objects
    bool m_bForeign = false;   // an object of another owner met, until a walk meets none
};
