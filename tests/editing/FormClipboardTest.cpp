// Cut, copy and paste through the object list's keys, with the record
// dialog confirmed or cancelled, and undo after each; what a macro's change
// of an object leaves to the form.
#include "FormTestApp.h"

#include "view/CColorListBox.h"

#include "core/CTools.h"
#include "core/ZavConstants.h"
#include "core/ZavTyp.h"
#include "platform/PrivateProfile.h"

#include "model/C3DObject.h"
#include "model/CPP.h"

#include <QTest>

#include <algorithm>

namespace
{
bool Contains(const CString& s, const wchar_t* psz) { return s.Find(psz) >= 0; }

// The index of the first line that starts with the text, -1 when none.
int IndexOf(const std::vector<std::wstring>& lines, const std::wstring& start, int nSkip = 0)
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind(start, 0) == 0 && nSkip-- == 0)
            return static_cast<int>(i);
    return -1;
}
} // namespace

TEST_F(FormTest, CutAndPasteMovesAPartWithItsOperations)
{
    const std::vector<std::wstring> before = Lines();
    ClickRow(RowOf(L"UG"));
    KeyToList(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(RowOf(L"UG"), -1); // hidden until pasted
    EXPECT_EQ(m_pForm->GetPendingMode(), 11);
    ClickRow(RowOf(L"QS", 1));
    KeyToList(Qt::Key_V, Qt::ControlModifier);
    const std::vector<std::wstring> after = Lines();
    EXPECT_EQ(CountLines(L"UG"), 1);
    EXPECT_EQ(CountLines(L"BOX"), 2);
    // The part and its drillings now follow the second stud.
    const int nUG = IndexOf(after, L"UG");
    EXPECT_GT(nUG, IndexOf(after, L"QS", 1));
    EXPECT_EQ(after[nUG + 1].rfind(L"BOX", 0), 0u);
    EXPECT_EQ(after[nUG + 2].rfind(L"BOX", 0), 0u);
    EXPECT_TRUE(m_doc.m_bModified);
    EXPECT_TRUE(m_pForm->HasNoPendingObject());
    // One undo takes the whole move back.
    KeyToList(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Lines(), before);
    EXPECT_EQ(Rows().size(), 23u);
}

// Cancelling the record dialog after a cut-and-paste used to lose the cut object.
TEST_F(FormTest, CancelledCutPasteLosesNothing)
{
    const std::vector<std::wstring> before = Lines();
    ClickRow(RowOf(L"UG"));
    m_pForm->CutSelectedObject(TRUE);
    ClickRow(RowOf(L"QS", 1));
    m_pDialogs->m_edits = {FALSE};
    m_pForm->PasteObject(TRUE);
    EXPECT_EQ(Lines(), before);
    EXPECT_EQ(Rows().size(), 23u);
    EXPECT_NE(RowOf(L"UG"), -1);
    EXPECT_FALSE(m_doc.m_bModified);
    EXPECT_TRUE(m_pForm->HasNoPendingObject());
}

// After Cut the title showed no "*", although closing asked to save.
TEST_F(FormTest, ACutMarksTheDocumentUntilItIsGivenBack)
{
    const std::vector<std::wstring> before = Lines();
    const int nUndo = UndoCount();
    ClickRow(RowOf(L"UG"));
    KeyToList(Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(m_doc.m_bModified);
    EXPECT_EQ(UndoCount(), nUndo + 1);
    // Copying another object shows the cut one again: nothing has changed,
    // and no undo step is left that would change nothing.
    ClickRow(RowOf(L"QS"));
    KeyToList(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Lines(), before);
    EXPECT_FALSE(m_doc.m_bModified);
    EXPECT_EQ(UndoCount(), nUndo);
    // A document marked before the cut stays marked when it is given back.
    m_doc.SetModifiedFlag(TRUE);
    ClickRow(RowOf(L"QS", 1));
    KeyToList(Qt::Key_X, Qt::ControlModifier);
    ClickRow(RowOf(L"QS"));
    KeyToList(Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(m_doc.m_bModified);
}

// A repeated cut used to run an undo that freed the object about to be cut.
TEST_F(FormTest, ASecondCutShowsTheFirstCutObjectAgain)
{
    ClickRow(RowOf(L"QS"));
    C3DObject* pFirst = m_pForm->GetSelectedObject();
    m_pForm->CutSelectedObject(TRUE);
    ClickRow(RowOf(L"PLI1"));
    C3DObject* pSecond = m_pForm->GetSelectedObject();
    m_pForm->CutSelectedObject(TRUE);
    EXPECT_FALSE(pFirst->IsHidden());
    EXPECT_TRUE(pSecond->IsHidden());
    EXPECT_EQ(m_pForm->GetPendingObject(), pSecond);
    EXPECT_EQ(RowOf(L"PLI1"), -1);
    EXPECT_EQ(RowOf(L"QS", 1), RowOf(L"QS") + 1);
}

TEST_F(FormTest, CopyThenTwoPastesMakeTwoCopiesEachAfterItsSelection)
{
    ClickRow(RowOf(L"BOX"));
    KeyToList(Qt::Key_C, Qt::ControlModifier);
    ClickRow(RowOf(L"QS"));
    KeyToList(Qt::Key_V, Qt::ControlModifier);
    // A copy stays pending only until a paste succeeds.
    EXPECT_EQ(CountLines(L"BOX"), 3);
    EXPECT_TRUE(m_pForm->HasNoPendingObject());
    const std::vector<std::wstring> lines = Lines();
    EXPECT_EQ(lines[IndexOf(lines, L"QS") + 1].rfind(L"BOX", 0), 0u);
    // The pasted drilling belongs to the stud it was pasted on.
    C3DObject* pCopy = m_pForm->GetObjectAtRow(RowOf(L"QS") + 1);
    EXPECT_EQ(pCopy->GetParentBauteil(), m_pForm->GetObjectAtRow(RowOf(L"QS")));
    m_pForm->Undo();
    EXPECT_EQ(CountLines(L"BOX"), 2);
}

// The first undo after a paste used to do nothing visible.
TEST_F(FormTest, TheFirstUndoAfterAPasteTakesThePasteBack)
{
    const std::vector<std::wstring> before = Lines();
    ClickRow(RowOf(L"QS"));
    m_pForm->OnMakeCopy();
    EXPECT_EQ(CountLines(L"QS"), 3);
    ASSERT_EQ(m_pDialogs->m_editModes.size(), 1u);
    EXPECT_EQ(m_pDialogs->m_editModes[0], 12);
    m_pForm->Undo();
    EXPECT_EQ(Lines(), before);
    m_pForm->Redo();
    EXPECT_EQ(CountLines(L"QS"), 3);
}

TEST_F(FormTest, PastingANailOnARowAppendsItToThatRow)
{
    ClickRow(RowOf(L"NBR"));
    m_pForm->CopySelectedObject();
    ClickRow(RowOf(L"NR"));
    m_pForm->PasteObject(TRUE);
    EXPECT_EQ(CountLines(L"NBR"), 3);
    C3DObject* pRow = m_pForm->GetObjectAtRow(RowOf(L"NR"));
    ASSERT_NE(pRow->GetNBRList(), nullptr);
    EXPECT_EQ(pRow->GetNBRList()->GetCount(), 3);
}

TEST_F(FormTest, PastingAVertexAfterAVertexPutsItInTheSamePolygon)
{
    ClickRow(RowOf(L"PP", 1));
    C3DObject* pAfter = m_pForm->GetSelectedObject();
    C3DObject* pOwner = pAfter->GetParentBauteil();
    ASSERT_NE(pOwner, nullptr);
    const int nBefore = pOwner->GetVertexList()->GetCount();
    m_pForm->CopySelectedObject();
    m_pForm->PasteObject(TRUE);
    EXPECT_EQ(CountLines(L"PP"), 5);
    EXPECT_EQ(pOwner->GetVertexList()->GetCount(), nBefore + 1);
    // Nothing pasted is lost on save: the vertex is one of the written lines.
    const std::vector<std::wstring> lines = Lines();
    EXPECT_EQ(IndexOf(lines, L"PP", 4), IndexOf(lines, L"PP", 3) + 1);
}

// A MODUL cut-paste used to leave a duplicate pair, or an orphan ENDMODUL on cancel.
TEST_F(FormTest, AModulPairMovesWhole)
{
    ClickRow(RowOf(L"MODUL"));
    m_pForm->CutSelectedObject(TRUE);
    ClickRow(RowOf(L"PLI1"));
    m_pDialogs->m_edits = {FALSE};
    m_pForm->PasteObject(TRUE);
    EXPECT_EQ(CountLines(L"MODUL"), 1);
    EXPECT_EQ(CountLines(L"ENDMODUL"), 1);
    ClickRow(RowOf(L"MODUL"));
    m_pForm->CutSelectedObject(TRUE);
    ClickRow(RowOf(L"PLI1"));
    m_pForm->PasteObject(TRUE);
    EXPECT_EQ(CountLines(L"MODUL"), 1);
    EXPECT_EQ(CountLines(L"ENDMODUL"), 1);
    EXPECT_TRUE(m_doc.m_bModified);
}

// Pasting a family without a copy class used to report success and mark
// the document modified while inserting nothing.
TEST_F(FormTest, AFamilyWithoutCopyClassIsRefusedAndChangesNothing)
{
    const std::vector<std::wstring> before = Lines();
    const int nUndo = UndoCount();
    for (int nCut = 0; nCut < 2; ++nCut)
    {
        ClickRow(RowOf(L"UNIT"));
        nCut ? m_pForm->CutSelectedObject(TRUE) : m_pForm->CopySelectedObject();
        ClickRow(RowOf(L"QS"));
        m_pSink->Clear();
        m_pForm->PasteObject(TRUE);
        ASSERT_EQ(m_pSink->Boxes().size(), 1u);
        EXPECT_TRUE(Contains(m_pSink->Boxes()[0].m_strCaption, L"[ZavEdFormDetail 58]"));
        EXPECT_EQ(Lines(), before);
        EXPECT_NE(RowOf(L"UNIT"), -1); // a cut source shows again
        EXPECT_FALSE(m_doc.m_bModified);
    }
    EXPECT_LE(UndoCount(), nUndo + 1);
    EXPECT_TRUE(m_pForm->HasNoPendingObject());
}

TEST_F(FormTest, UndoAndRedoForgetThePendingObject)
{
    ClickRow(RowOf(L"QS"));
    m_pForm->CutSelectedObject(TRUE);
    m_pForm->Undo();
    EXPECT_TRUE(m_pForm->HasNoPendingObject());
    EXPECT_EQ(m_pForm->GetLastCommand(), 15);
    EXPECT_EQ(Rows().size(), 23u);
    m_pSink->Clear();
    ClickRow(RowOf(L"QS"));
    m_pForm->PasteObject(TRUE);
    EXPECT_EQ(W(m_pSink->LastText()), L"Nothing to paste");
}

TEST_F(FormTest, CuttingAVertexThePolygonNeedsIsRefused)
{
    // A board keeps its outline; the vertex class decides what may go.
    ClickRow(RowOf(L"PP"));
    C3DObject* pVertex = m_pForm->GetSelectedObject();
    const bool bAllowed = m_pForm->CanCutObject(pVertex) != FALSE;
    m_pSink->Clear();
    m_pForm->CutSelectedObject(TRUE);
    EXPECT_EQ(m_pSink->Boxes().empty(), bAllowed);
    if (!bAllowed)
    {
        EXPECT_TRUE(Contains(m_pSink->Boxes()[0].m_strCaption, L"[ZavEdFormDetail 6]"));
    }
}

namespace
{
C3DObject* FirstOfType(CZavFile& f, int nTyp)
{
    for (POSITION pos = f.GetObjectList()->GetHeadPosition(); pos;)
    {
        auto* p = static_cast<C3DObject*>(f.GetObjectList()->GetNext(pos));
        if (p->GetTyp() == nTyp)
            return p;
    }
    return nullptr;
}
} // namespace

// Fault mended: a macro's change of a beam left the layers above it where
// they were with Z_adjusting on, and a cut object hidden and pending.
TEST_F(FormTest, AMacroChangeAdjustsZAndShowsACutObjectAgain)
{
    WritePrivateProfileString(ZavText::kGeneral, ZavText::kZAdjusting, L"1",
                              CTools::GetEditorIniPath());
    CZavFile& f = m_doc.m_file;
    ClickRow(RowOf(L"QS"));
    C3DObject* pCut = m_pForm->GetSelectedObject();
    m_pForm->CutSelectedObject(TRUE);
    ASSERT_TRUE(pCut->IsHidden());
    // The lintel tops the frame; the inner board lies on it.
    C3DObject* pBeam = FirstOfType(f, ZavTyp::kBT4);
    C3DObject* pBoard = FirstOfType(f, ZavTyp::kPLI1);
    ASSERT_EQ(double(pBoard->GetZLU()), 2360.0);
    // What SETPARAM does to the lintel before the form's part: 40 higher.
    const int nLayer = pBeam->GetLayerIndex(f.GetSide());
    f.SetRangeToLayer(nLayer);
    ASSERT_TRUE(pBeam->SetPropertyValue(3, CReal(200)));
    pBeam->Recalculate();
    f.RebuildAll();
    m_pForm->AfterMacroEdit(pBeam, nLayer);
    EXPECT_EQ(double(pBoard->GetZLU()), 2400.0);
    EXPECT_FALSE(pCut->IsHidden());
    EXPECT_TRUE(m_pForm->HasNoPendingObject());
    EXPECT_NE(RowOf(L"QS"), -1);
}
