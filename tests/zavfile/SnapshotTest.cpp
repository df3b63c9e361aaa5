// Undo snapshots: interned lines and chunks shared between snapshots.
#include "zavfile/CZavSnapshot.h"

#include "core/CTools.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Snapshots are built from lists of lines through one pool, and the pool's line and chunk counts
// show how much they share. The builder takes the lines in order, and the caller owns the finished
// snapshot, whose lifetime decides what a purge can free.
std::unique_ptr<CZavSnapshot> Build(CZavSnapshotPool& pool, const std::vector<CString>& lines)
{
    CZavSnapshotPool::Builder b(pool);
    for (const CString& s : lines)
        b.Add(s);
    return std::unique_ptr<CZavSnapshot>(b.Finish());
}

// The running number makes every line different, so none are merged within one element, while two
// calls with the same n give equal content.
std::vector<CString> Element(int n)
{
    std::vector<CString> v;
    for (int i = 0; i < n; ++i)
        v.push_back(CString(L"LS      ") + CTools::IntToString(i) + CString(L", 60, 160;"));
    return v;
}
} // namespace

TEST(ZavSnapshot, OneEditSharesEverythingButOneChunk)
{
    CZavSnapshotPool pool;
    std::vector<CString> lines = Element(20000);
    auto a = Build(pool, lines);
    const size_t nLines = pool.GetLineCount();
    const size_t nChunks = pool.GetChunkCount();
    lines[12345] = CString(L"LS      changed;");
    auto b = Build(pool, lines);
    // Only the changed text is new; the line it replaced still counts, because the first snapshot
    // holds it.
    EXPECT_EQ(pool.GetLineCount(), nLines + 1);
    EXPECT_LE(pool.GetChunkCount(), nChunks + 2);
    EXPECT_FALSE(a->SameLines(*b));
    lines.insert(lines.begin() + 500, CString(L"TXT inserted;"));
    auto c = Build(pool, lines);
    // The insertion moves every later line down by one, so chunks cut at fixed line numbers would
    // nearly all be new from there on. The limit covers both edits.
    EXPECT_LE(pool.GetChunkCount(), nChunks + 5);
    CStringList out;
    c->GetLines(out);
    ASSERT_EQ(out.GetCount(), 20001);
    EXPECT_EQ(out.GetAt(out.FindIndex(500)), CString(L"TXT inserted;"));
    // Index 12345 before the insertion at 500, hence 12346.
    EXPECT_EQ(out.GetAt(out.FindIndex(12346)), CString(L"LS      changed;"));
}

TEST(ZavSnapshot, EqualContentIsTheSameSnapshotAndPurgeFreesTheRest)
{
    CZavSnapshotPool pool;
    auto a = Build(pool, Element(300));
    auto b = Build(pool, Element(300));
    EXPECT_TRUE(a->SameLines(*b));
    // The 299-line snapshot is a temporary, gone at the end of this statement.
    EXPECT_FALSE(a->SameLines(*Build(pool, Element(299))));
    a.reset();
    b.reset();
    pool.Purge();
    EXPECT_EQ(pool.GetLineCount(), 0u);
    EXPECT_EQ(pool.GetChunkCount(), 0u);
}
