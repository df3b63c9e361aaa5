// Undo snapshots: pushes of equal states, redo emptied by a push, and the
// first insertion into an empty element.
#include "EditTestObjects.h"

#include <gtest/gtest.h>

namespace
{
class UndoTest : public ::testing::Test
{
protected:
    void TearDown() override { file.DeleteContents(false); }
    CZavFile file;
};
} // namespace

TEST_F(UndoTest, EqualStatesAreStoredOnce)
{
    EditFrame* p = Adopt(file, new EditFrame(&file, 2));
    file.PushUndo();
    file.PushUndo();
    EXPECT_EQ(file.m_olUndo.GetCount(), 1);
    p->SetText(CString(L"OG 1;"));
    file.PushUndo();
    EXPECT_EQ(file.m_olUndo.GetCount(), 2);
    p->SetDeactivated(true, false); // the deactivated line is another state
    file.PushUndo();
    EXPECT_EQ(file.m_olUndo.GetCount(), 3);
}

// Fault: the first insertion into an empty element could not be undone,
// since an empty element was never snapshotted.
TEST_F(UndoTest, AnEmptyElementIsAStateToo)
{
    file.m_olRedo.AddTail(file.TakeSnapshot());
    file.PushUndo();
    EXPECT_EQ(file.m_olUndo.GetCount(), 1);
    EXPECT_EQ(file.m_olRedo.GetCount(), 0);
}

TEST_F(UndoTest, ManyPushesShareTheUnchangedLines)
{
    std::vector<EditFrame*> parts;
    for (int i = 0; i < 2000; ++i)
    {
        parts.push_back(Adopt(file, new EditFrame(&file, 2)));
        parts.back()->SetText(CString(L"OG ") + CTools::IntToString(i) + CString(L";"));
    }
    for (int i = 0; i < 50; ++i)
    {
        file.PushUndo();
        parts[static_cast<size_t>(i * 37)]->SetText(CString(L"OG edit ") + CTools::IntToString(i));
    }
    EXPECT_EQ(file.m_olUndo.GetCount(), 50);
    EXPECT_LE(file.GetSnapshotPool().GetLineCount(), 2000u + 50u);
    file.ClearUndoRedo();
    file.GetSnapshotPool().Purge();
    EXPECT_EQ(file.GetSnapshotPool().GetLineCount(), 0u);
}
