// The lines an element keeps from its load or last restore for the next
// undo step: every kind of change after they were taken must show in the
// next snapshot, or an undo would bring back a state that never was.
#include "ElementWalks.h"
#include "ZavTestHelpers.h"

#include <functional>

namespace
{
const char* const kElement = "VERSION 3.51;\r\nELM     6000,2800,160,1;\r\n"
                             "BT4 1;\r\nBOZ 2;\r\nXYZ 3;\r\nXYZ 4;\r\n";

} // namespace

TEST_F(ZavFileTest, EveryChangeAfterALoadShowsInTheNextSnapshot)
{
    ScopedTestClasses classes({7, 14});
    struct Case
    {
        const char* pszName;
        std::function<void(CZavFile&, std::vector<C3DObject*>&)> change;
    } cases[] = {
        {"a line set", [](CZavFile& f, auto&) { ObjectAt(f, 3)->SetText(CString(L"XYZ 9;")); }},
        {"deactivated", [](CZavFile& f, auto&) { ObjectAt(f, 2)->SetDeactivated(true, false); }},
        {"a saved state restored",
         [](CZavFile& f, auto&) {
             // The saved text differs from the one the kept lines hold.
             C3DObject* p = ObjectAt(f, 3);
             p->SaveState();
             p->SetText(CString(L"XYZ 8;"));
             delete f.TakeSnapshot();
             p->RestoreState(false, false, false);
         }},
        {"removed from the list",
         [](CZavFile& f, auto& gone) {
             gone.push_back(static_cast<C3DObject*>(f.GetObjectList()->RemoveTail()));
         }},
        {"two entries exchanged",
         [](CZavFile& f, auto&) {
             CZavObjectList* pList = f.GetObjectList();
             POSITION a = pList->FindIndex(2), b = pList->FindIndex(3);
             CObject* pA = pList->GetAt(a);
             CObject* pB = pList->GetAt(b);
             pList->SetAt(a, pB);
             pList->SetAt(b, pA);
         }},
        {"one removed, one added",
         [](CZavFile& f, auto& gone) {
             gone.push_back(static_cast<C3DObject*>(f.GetObjectList()->RemoveTail()));
             TestObject* p = new TestObject(&f, 83);
             p->SetText(CString(L"TXT     new;"));
             f.GetObjectList()->AddTail(p);
         }},
    };
    for (const Case& c : cases)
    {
        CZavFile file;
        ASSERT_TRUE(Load(file, kElement)) << c.pszName;
        std::vector<C3DObject*> gone;
        c.change(file, gone);
        std::unique_ptr<CZavSnapshot> p(file.TakeSnapshot());
        EXPECT_EQ(LinesOf(*p), WalkedLines(file)) << c.pszName;
        file.DeleteContents(false);
        for (C3DObject* pGone : gone)
            delete pGone;
    }
}

TEST_F(ZavFileTest, TheFirstStepAfterALoadOrAnUndoSharesItsLines)
{
    ScopedTestClasses classes({7, 14});
    CZavFile file;
    ASSERT_TRUE(Load(file, kElement));
    const std::string loaded = Output(file);
    const size_t nPooled = file.GetSnapshotPool().GetLineCount();
    EXPECT_GT(nPooled, 0u); // taken with the load
    file.PushUndo();
    EXPECT_EQ(file.GetSnapshotPool().GetLineCount(), nPooled);
    ObjectAt(file, 0)->SetText(CString(L"BT4      7;"));
    EXPECT_NE(Output(file), loaded);
    file.Undo();
    EXPECT_EQ(Output(file), loaded);
    // The restored lines are kept too: an edit after the undo is undone to
    // the loaded state, and the redo stack is emptied by it.
    file.PushUndo();
    EXPECT_TRUE(file.m_olRedo.IsEmpty());
    ObjectAt(file, 2)->SetDeactivated(true, false);
    file.Undo();
    EXPECT_EQ(Output(file), loaded);
    file.Redo();
    EXPECT_TRUE(ObjectAt(file, 2)->IsDeactivated());
    file.DeleteContents(false);
}
