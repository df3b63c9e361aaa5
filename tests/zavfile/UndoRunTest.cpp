// A run of edits of every kind undoes and redoes through exactly the texts
// it passed, and each snapshot of a one-record edit shares the rest.
#include "ZavTestHelpers.h"

#include "core/CTools.h"

#include <random>

namespace
{
// Gives n TXT lines with one WNP record after line n / 2, so Element(120) loads as 121 objects
// behind three header lines.
std::string Element(int n)
{
    std::string s = "VERSION 3.51;\r\nELB     Wand;\r\nELM     6000,2800,160,1;\r\n";
    for (int i = 0; i < n; ++i)
    {
        s += "TXT     line " + std::to_string(i) + ";\r\n";
        if (i == n / 2)
            s += "WNP     1;\r\n";
    }
    return s;
}
} // namespace

TEST_F(ZavFileTest, ARunOfEditsUndoesAndRedoesToTheExactTexts)
{
    CZavFile file;
    ASSERT_TRUE(Load(file, Element(120)));
    std::vector<std::string> states{Output(file)};
    // The fixed seed makes the run pick the same objects each time, so a failure can be repeated.
    std::mt19937 rng(5);
    for (int i = 0; i < 15; ++i)
    {
        file.PushUndo();
        // Counted anew each round because insertions and deletions change the list.
        const int nCount = static_cast<int>(file.GetObjectList()->GetCount());
        C3DObject* p = ObjectAt(file, static_cast<int>(rng() % static_cast<unsigned>(nCount)));
        switch (i % 5)
        {
        case 0:
        case 1:
            p->SetText(CString(L"TXT     edited ") + CTools::IntToString(i) + CString(L";"));
            break;
        case 2:
        {
            TestObject* pNew = new TestObject(&file, 83);
            pNew->SetText(CString(L"TXT     added ") + CTools::IntToString(i) + CString(L";"));
            ASSERT_TRUE(file.InsertObject(ZavEdit::kInsert, nullptr, pNew, nullptr, false));
            break;
        }
        // Insertions and deletions come three times each, so the list stays near 121 objects and
        // the modulo above never divides by zero.
        case 3: file.DeleteObject(p, false); break;
        default: ASSERT_TRUE(file.SetElementLength(CReal(5000 + i))); break;
        }
        states.push_back(Output(file));
    }
    // One step per round: the edits themselves must add none, or the states below would no longer
    // match the steps one to one.
    ASSERT_EQ(file.GetUndoCount(), 15);
    // The decrement in the condition starts the body at 14, the state before the last edit, and
    // ends it after 0 without wrapping the unsigned index.
    for (size_t i = states.size() - 1; i-- > 0;)
    {
        file.Undo();
        ASSERT_EQ(Output(file), states[i]) << "undo to state " << i;
    }
    for (size_t i = 1; i < states.size(); ++i)
    {
        file.Redo();
        ASSERT_EQ(Output(file), states[i]) << "redo to state " << i;
    }
    EXPECT_TRUE(file.m_olRedo.IsEmpty());
    file.DeleteContents(false);
}

TEST_F(ZavFileTest, OneRecordEditAddsOnlyTheNodesAboveItToTheSnapshots)
{
    CZavFile file;
    ASSERT_TRUE(Load(file, Element(5000)));
    file.PushUndo();
    const CZavSnapshotPool& pool = file.GetSnapshotPool();
    const size_t nLines = pool.GetLineCount();
    const size_t nChunks = pool.GetChunkCount();
    const size_t nNodes = pool.GetNodeCount();
    ObjectAt(file, 3210)->SetText(CString(L"TXT     changed;"));
    // This second step takes the edited text into the pool while the first still holds the old
    // one, hence one line more, not an equal count.
    file.PushUndo();
    EXPECT_EQ(pool.GetLineCount(), nLines + 1);
    EXPECT_EQ(pool.GetChunkCount(), nChunks + 1);
    // One node per level above the chunk: a handful for 5,000 lines.
    EXPECT_LE(pool.GetNodeCount(), nNodes + 4);
    EXPECT_GE(nNodes, 3u);
    file.DeleteContents(false);
}
