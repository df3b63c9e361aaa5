// Element data model: lists, emptying and path accessors.
#include "../model/ModelTestObjects.h"
#include "platform/PrivateProfile.h"

#include <gtest/gtest.h>

TEST(CZavFile, PathAccessorsUseBackslashes)
{
    // The path is a plain join of the four parts, so the directory brings its own trailing slash
    // and the extension its own dot: "C:" + "\work\elements\" + "wall\1" + ".zav". Forward slashes
    // are turned round in the title as well as in the directory.
    CZavFile file;
    file.SetDrive(CString(L"C:"));
    file.SetDir(CString(L"/work/elements/"));
    file.SetFileTitle(CString(L"wall/1"));
    file.SetExt(CString(L".zav"));
    EXPECT_EQ(file.GetDir(), CString(L"\\work\\elements\\"));
    EXPECT_EQ(file.GetPathName(), CString(L"C:\\work\\elements\\wall\\1.zav"));
    file.SetSide(1);
    EXPECT_EQ(file.GetSideText(), CString(L"AUSSEN"));
    file.SetSide(0);
    EXPECT_EQ(file.GetSideText(), CString(L"INNEN"));
}

TEST(CZavFile, EmptyingKeepsObjectsWhenReplaceIsOff)
{
    CZavFile file;
    Adopt(file, new TestObject(&file, 2));
    // With the flag off, DeleteContents leaves the object in the list. It has to be switched on
    // again for the second call to empty both the object list and m_plOG.
    file.GetParVar().m_bOwnsObjects = false;
    file.DeleteContents(false);
    EXPECT_EQ(file.GetObjectList()->GetCount(), 1);
    file.GetParVar().m_bOwnsObjects = true;
    file.DeleteContents(false);
    EXPECT_TRUE(file.GetObjectList()->IsEmpty());
    EXPECT_TRUE(file.m_plOG->IsEmpty());
}

namespace
{
struct EndingCounter : C3DObject::DrawingWatch
{
    int nEnded = 0;
    // The watch is registered by address, so the destructor must take it out again before the
    // counter's memory goes.
    EndingCounter() { C3DObject::AddDrawingWatch(this); }
    ~EndingCounter() { C3DObject::RemoveDrawingWatch(this); }
    void OnDrawingChange(C3DObject*) override {}
    void OnObjectEnding(C3DObject*) override { ++nEnded; }
};
} // namespace

// A holder that drops the element without emptying it first (a tool, a
// benchmark) must not leave its objects behind.
TEST(CZavFile, AnElementLeftFullEndsItsObjectsWithIt)
{
    // Declared outside the inner block so that it is still registered while the file's destructor
    // ends the two objects.
    EndingCounter counter;
    {
        CZavFile file;
        Adopt(file, new TestObject(&file, 2));
        Adopt(file, new TestVertex(&file));
    }
    EXPECT_EQ(counter.nEnded, 2);
}

TEST(CZavFile, EditorModeResetsTheDrawList)
{
    CZavFile file;
    // Start from a list other than the auxiliary one, otherwise the final comparison would hold
    // without any reset.
    file.SetDrawList(file.GetObjectList());
    file.GetParVar().SetEditorMode(2);
    file.GetParVar().m_bOwnsObjects = false;
    file.DeleteContents(true);
    EXPECT_EQ(file.GetDrawList(), file.GetAuxList());
}

TEST(CZavFile, InstanceCount)
{
    // Counted relative to a baseline, so instances alive elsewhere do not matter.
    const int n = CZavFile::GetInstanceCount();
    {
        CZavFile a, b;
        EXPECT_EQ(CZavFile::GetInstanceCount(), n + 2);
    }
    EXPECT_EQ(CZavFile::GetInstanceCount(), n);
}

TEST(CZavFile, ToolSizeAndWriteZReachTheObjects)
{
    CZavFile file;
    TestVertex* pVertex = Adopt(file, new TestVertex(&file));
    TestObject* pPart = Adopt(file, new TestObject(&file, 2));
    file.SetToolSize(4.0f);
    // The size reaches the vertex only; the plain part keeps its 0.
    EXPECT_FLOAT_EQ(pVertex->GetArrowSize(), 4.0f);
    EXPECT_FLOAT_EQ(pPart->GetArrowSize(), 0.0f);
    file.SetDrawList(file.GetObjectList());
    file.SetWriteZCoordinate(false);
    EXPECT_FALSE(pVertex->GetZFlag2());
    EXPECT_FALSE(pPart->GetZFlag2());
    file.DeleteContents(false);
}

TEST(CZavObjectList, IndexFollowsEveryChange)
{
    CZavFile file;
    CZavObjectList& list = *file.GetObjectList();
    // These objects live on the stack, so the list must only unlink them, never delete them, and
    // must be empty again before the test ends.
    TestObject a(nullptr, 2), b(nullptr, 2), c(nullptr, 2);
    EXPECT_NE(list.AddTail(&a), nullptr);
    EXPECT_EQ(list.AddTail(&a), nullptr); // duplicate refused while the check is on
    POSITION pb = list.AddHead(&b);
    list.InsertAfter(pb, &c);
    EXPECT_TRUE(list.Contains(&c));
    // The order goes from b, c, a to c, c, a. SetAt accepts the duplicate that AddTail refused,
    // and RemoveObject then takes out both entries and returns 2, leaving a.
    list.SetAt(pb, &c); // c twice now
    EXPECT_EQ(list.CountOf(&c), 2);
    EXPECT_FALSE(list.Contains(&b));
    EXPECT_EQ(list.RemoveObject(&c), 2);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.RemoveHead(), &a);
    EXPECT_FALSE(list.Contains(&a));
    list.AddTail(&b);
    list.RemoveAll();
    EXPECT_FALSE(list.Contains(&b));
}

TEST(CZavFile, SettingsFromTheEditorIni)
{
    const CString strIni = CTools::GetEditorIniPath();
    WritePrivateProfileString(L"SETTINGS", L"RBE_NEW", L"1", strIni);
    WritePrivateProfileString(L"General", L"Werkzeug_groesse", L"7", strIni);
    WritePrivateProfileString(L"General", L"MPwAngles", L"2", strIni);
    CZavFile file;
    EXPECT_EQ(file.GetRbeNew(), 1);
    EXPECT_FLOAT_EQ(file.GetToolSize(), 7.0f);
    EXPECT_EQ(file.GetMPwAngles(), 2);
    WritePrivateProfileString(L"General", L"MPwAngles", L"0", strIni);
    EXPECT_EQ(file.GetMPwAngles(), 0); // read at each call
    // A null value deletes the key, so the next element has to fall back to its default.
    WritePrivateProfileString(L"SETTINGS", L"RBE_NEW", nullptr, strIni);
    CZavFile fresh;
    EXPECT_EQ(fresh.GetRbeNew(), 0);
    // The fallback of -1 would show up if the key were still absent; reading 0 proves that it
    // exists again.
    EXPECT_EQ(GetPrivateProfileInt(L"SETTINGS", L"RBE_NEW", -1, strIni), 0u); // written back
}

TEST(CZavObjectList, ChangesThroughTheBaseListRebuildTheIndex)
{
    CZavFile file;
    CZavObjectList& list = *file.GetObjectList();
    TestObject a(nullptr, 2), b(nullptr, 2);
    list.AddTail(&a);
    // The cast picks CObList's own non-virtual AddTail, which knows nothing of the index, so
    // Contains must notice the change by itself.
    static_cast<CObList&>(list).AddTail(&b);
    EXPECT_TRUE(list.Contains(&b));
    // Takes out a, the head, again behind the index's back; b is then the one entry left for
    // RemoveObject.
    static_cast<CObList&>(list).RemoveHead();
    EXPECT_FALSE(list.Contains(&a));
    EXPECT_EQ(list.RemoveObject(&b), 1);
    EXPECT_TRUE(list.IsEmpty());
}

namespace
{
// CObject has a protected constructor, so an empty derived type is needed to put something into
// the lists.
struct Snapshot : CObject
{};
} // namespace

TEST(CZavFile, EmptyingKeepsOrDropsTheSnapshots)
{
    CZavFile file;
    file.m_olUndo.AddTail(new Snapshot);
    file.m_olRedo.AddTail(new Snapshot);
    // True keeps the undo snapshot, while false in the second call clears undo and redo alike.
    file.DeleteContents(true);
    EXPECT_EQ(file.m_olUndo.GetCount(), 1);
    file.DeleteContents(false);
    EXPECT_TRUE(file.m_olUndo.IsEmpty());
    EXPECT_TRUE(file.m_olRedo.IsEmpty());
    file.m_olUndo.AddTail(new Snapshot); // the destructor deletes what is left
}
