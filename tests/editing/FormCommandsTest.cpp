// The property form's edit commands as a person uses them: a row clicked,
// a key pressed, a question answered; then the element, its undo steps and
// the modified flag.
#include "FormTestApp.h"

#include "core/ZavTyp.h"

#include "view/CColorListBox.h"

#include "model/C3DObject.h"
#include "model/CBauteilTXT.h"
#include "model/CModul.h"
#include "zavfile/CZavHeaderRecords.h"

#include <QLineEdit>
#include <QTest>

namespace
{
bool Contains(const CString& s, const wchar_t* psz) { return s.Find(psz) >= 0; }
} // namespace

TEST_F(FormTest, DeleteAsksAndUndoAndRedoRoundTrip)
{
    const std::vector<std::wstring> before = Lines();
    ClickRow(RowOf(L"QS", 1));
    m_pSink->Answer(IDYES);
    KeyToList(Qt::Key_Delete);
    ASSERT_EQ(m_pSink->Boxes().size(), 1u);
    EXPECT_TRUE(Contains(m_pSink->Boxes()[0].m_strCaption, L"Delete - [ZavEdFormDetail 3]"));
    EXPECT_EQ(W(m_pSink->Boxes()[0].m_strText), L"Delete QS ?");
    EXPECT_EQ(CountLines(L"QS"), 1);
    EXPECT_TRUE(m_doc.m_bModified);
    // The object after the deleted one now stands at its row.
    EXPECT_EQ(W(m_pForm->GetSelectedObject()->GetOrgString()).rfind(L"TXT // QS", 0), 0u);
    const std::vector<std::wstring> after = Lines();
    KeyToList(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Lines(), before);
    EXPECT_EQ(Rows().size(), 23u);
    KeyToList(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Lines(), after);
}

// Fault: after a step the status line still described the object selected
// before it, not the one the step brought back at that row.
TEST_F(FormTest, AStepShowsTheInfoTextOfTheObjectAtTheSelectedRow)
{
    const int nRow = RowOf(L"QS", 1);
    ClickRow(nRow);
    m_pSink->Answer(IDYES);
    KeyToList(Qt::Key_Delete);
    ClickRow(nRow);
    KeyToList(Qt::Key_Z, Qt::ControlModifier);
    C3DObject* pBack = m_pForm->GetSelectedObject();
    ASSERT_NE(pBack, nullptr);
    EXPECT_EQ(W(pBack->GetOrgString()).rfind(L"QS", 0), 0u);
    EXPECT_EQ(W(m_doc.m_strInfo), W(pBack->GetInfoText()));
    // The redone deletion leaves no object at the last row: no info text.
    ClickRow(static_cast<int>(Rows().size()) - 1);
    KeyToList(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(m_pForm->GetSelectedObject(), nullptr);
    EXPECT_EQ(W(m_doc.m_strInfo), L"");
}

TEST_F(FormTest, DeleteAnsweredNoChangesNothing)
{
    const std::vector<std::wstring> before = Lines();
    const int nUndo = UndoCount();
    ClickRow(RowOf(L"QS"));
    m_pSink->Answer(IDNO);
    KeyToList(Qt::Key_Delete);
    EXPECT_EQ(Lines(), before);
    EXPECT_EQ(UndoCount(), nUndo);
    EXPECT_FALSE(m_doc.m_bModified);
}

TEST_F(FormTest, DeletingAModulTakesItsEndmodulToo)
{
    ClickRow(RowOf(L"MODUL"));
    m_pSink->Answer(IDYES);
    m_pForm->DeleteSelectedObject(TRUE);
    EXPECT_EQ(CountLines(L"MODUL"), 0);
    EXPECT_EQ(CountLines(L"ENDMODUL"), 0);
    EXPECT_EQ(CountLines(L"BT4"), 1);
}

TEST_F(FormTest, TheMarkerRecordIsRefusedByEveryCommand)
{
    const std::vector<std::wstring> before = Lines();
    struct Case
    {
        void (*pfn)(CZavEdFormDetail*);
        const wchar_t* pszTag;
    };
    const Case cases[] = {
        {[](CZavEdFormDetail* f) { f->DeleteSelectedObject(TRUE); }, L"[ZavEdFormDetail 51]"},
        {[](CZavEdFormDetail* f) { f->EditSelectedObject(TRUE); }, L"[ZavEdFormDetail 52]"},
        {[](CZavEdFormDetail* f) { f->CutSelectedObject(TRUE); }, L"[ZavEdFormDetail 53]"},
        {[](CZavEdFormDetail* f) { f->CopySelectedObject(); }, L"[ZavEdFormDetail 54]"},
        {[](CZavEdFormDetail* f) { f->ToggleTextLine(); }, L"[ZavEdFormDetail 55]"}};
    for (const Case& c : cases)
    {
        ClickRow(0);
        m_pSink->Clear();
        c.pfn(m_pForm.get());
        ASSERT_EQ(m_pSink->Boxes().size(), 1u) << W(CString(c.pszTag));
        EXPECT_TRUE(Contains(m_pSink->Boxes()[0].m_strCaption, c.pszTag));
        EXPECT_EQ(m_pSink->Boxes()[0].m_nType, static_cast<UINT>(MB_OK | MB_ICONERROR));
    }
    EXPECT_EQ(Lines(), before);
    EXPECT_TRUE(m_pForm->HasNoPendingObject());
    EXPECT_FALSE(m_doc.m_bModified);
}

TEST_F(FormTest, CommandsWithoutSelectionSayWhy)
{
    m_pForm->ClearSelection();
    m_pForm->DeleteSelectedObject(TRUE);
    m_pForm->EditSelectedObject(TRUE);
    m_pForm->CutSelectedObject(TRUE);
    m_pForm->CopySelectedObject();
    m_pForm->PasteObject(TRUE);
    m_pForm->InsertNewObject(TRUE);
    const std::vector<CRecordingMessageSink::Box> boxes = m_pSink->Boxes();
    ASSERT_EQ(boxes.size(), 6u);
    const wchar_t* tags[] = {L"[ZavEdFormDetail 4]",  L"[ZavEdFormDetail 5]",
                             L"[ZavEdFormDetail 7]",  L"[ZavEdFormDetail 8]",
                             L"[ZavEdFormDetail 56]", L"[ZavEdFormDetail 2]"};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_TRUE(Contains(boxes[i].m_strCaption, tags[i])) << i;
    EXPECT_EQ(W(boxes[4].m_strText), L"Nothing to paste");
    EXPECT_FALSE(m_doc.m_bModified);
}

TEST_F(FormTest, ToggleWritesTheRecordAsTextAndUndoTakesItBack)
{
    const std::vector<std::wstring> before = Lines();
    ClickRow(RowOf(L"QS"));
    m_pForm->ToggleTextLine();
    EXPECT_EQ(CountLines(L"TXT // QS"), 2);
    EXPECT_TRUE(m_doc.m_bModified);
    EXPECT_EQ(m_pForm->GetSelectedObject()->IsDeactivated(), true);
    m_pForm->Undo();
    EXPECT_EQ(Lines(), before);
}

TEST_F(FormTest, EditRunsTheRecordDialogAndCancelRestoresTheLastCommand)
{
    ClickRow(RowOf(L"QS"));
    m_pForm->CopySelectedObject();
    m_pDialogs->m_edits = {FALSE};
    KeyToList(Qt::Key_Return);
    ASSERT_EQ(m_pDialogs->m_editModes.size(), 1u);
    EXPECT_EQ(m_pDialogs->m_editModes[0], 9);
    EXPECT_EQ(m_pForm->GetLastCommand(), 12);
    KeyToList(Qt::Key_Return);
    EXPECT_EQ(m_pForm->GetLastCommand(), 9);
}

TEST_F(FormTest, InsertPlacesTheChosenRecordAfterTheSelection)
{
    const std::vector<std::wstring> before = Lines();
    ClickRow(RowOf(L"QS", 1));
    m_pDialogs->m_types = {5};
    KeyToList(Qt::Key_Insert);
    EXPECT_EQ(CountLines(L"QS"), 3);
    ASSERT_EQ(m_pDialogs->m_editModes.size(), 1u);
    EXPECT_EQ(m_pDialogs->m_editModes[0], 10);
    EXPECT_TRUE(m_doc.m_bModified);
    EXPECT_TRUE(m_pForm->HasNoPendingObject());
    m_pForm->Undo();
    EXPECT_EQ(Lines(), before);
}

TEST_F(FormTest, ARecordInsertedIntoANewEmptyElementIsEditedInItsDialog)
{
    // Fault: in a new element (no file name yet) the form had no list, so
    // an inserted OG was never selected, its dialog never opened and the
    // record stayed "OG 0,0,0,0,0,0,,0;" without a word.
    m_pForm.reset();
    m_doc.m_file.DeleteContents(false);
    m_doc.m_bNamed = false;
    m_pForm = std::make_unique<CZavEdFormDetail>();
    m_pForm->resize(900, 240);
    m_pForm->show();
    m_pForm->SetDocument(&m_doc);
    ASSERT_TRUE(m_doc.m_file.IsEmpty());
    const int nUndo = UndoCount();
    for (const BOOL bAccept : {FALSE, TRUE})
    {
        m_pDialogs->m_types = {ZavTyp::kOG};
        m_pDialogs->m_edits = {bAccept};
        m_pDialogs->m_editModes.clear();
        m_pForm->InsertNewObject(TRUE);
        ASSERT_EQ(m_pDialogs->m_editModes, std::vector<int>{10}) << "no record dialog";
        EXPECT_EQ(CountLines(L"OG"), bAccept ? 1 : 0) << "a cancelled dialog leaves no record";
        EXPECT_EQ(UndoCount(), nUndo + (bAccept ? 1 : 0));
    }
    EXPECT_EQ(Rows().size(), 1u);
    EXPECT_TRUE(m_doc.m_bModified);
    m_pForm->Undo();
    EXPECT_EQ(CountLines(L"OG"), 0);
}

TEST_F(FormTest, CancelAtTheChooserOrTheDialogLeavesNoTrace)
{
    const std::vector<std::wstring> before = Lines();
    const int nUndo = UndoCount();
    ClickRow(RowOf(L"QS"));
    m_pForm->InsertNewObject(TRUE); // chooser cancelled
    m_pDialogs->m_types = {5};
    m_pDialogs->m_edits = {FALSE};
    m_pForm->InsertNewObject(TRUE); // record dialog cancelled
    EXPECT_EQ(Lines(), before);
    EXPECT_EQ(UndoCount(), nUndo);
    EXPECT_FALSE(m_doc.m_bModified);
    EXPECT_EQ(m_pForm->GetLastCommand(), 15);
}

TEST_F(FormTest, HeaderDialogMarksModifiedOnlyWhenItChangedTheRecords)
{
    m_pDialogs->m_nHeaderAnswer = IDOK;
    m_pForm->EditHeader();
    EXPECT_FALSE(m_doc.m_bModified);
    m_pDialogs->m_bHeaderChanged = true;
    m_pForm->EditHeader();
    EXPECT_TRUE(m_doc.m_bModified);
    m_pForm->SetLastCommand(11);
    m_pDialogs->m_nHeaderAnswer = IDCANCEL;
    m_pForm->EditHeader();
    EXPECT_EQ(m_pForm->GetLastCommand(), 11);
}

TEST_F(FormTest, MarkerRecordIsStampedBeforeSaving)
{
    m_pForm->CommitEdits();
    const std::vector<std::wstring> lines = Lines();
    EXPECT_EQ(lines[8].rfind(L"TXT     !* ZavEditor *!  saved  ", 0), 0u) << lines[8];
    EXPECT_EQ(CountLines(L"TXT     !* ZavEditor *!"), 1);
}

TEST_F(FormTest, AMarkerLineGivenOtherWordsKeepsThem)
{
    // Fault: the save stamped whatever text the element kept as its marker
    // line, a comment that no longer held the marker included.
    ClickRow(0);
    auto* pMarker = dynamic_cast<CBauteilTXT*>(m_pForm->GetSelectedObject());
    ASSERT_NE(pMarker, nullptr);
    ASSERT_EQ(static_cast<const void*>(pMarker), m_doc.m_file.m_pMarkerLine);
    pMarker->SetFromZavLine(CString(L"TXT     eigener Text"));
    pMarker->Recalculate();
    m_pForm->CommitEdits();
    EXPECT_EQ(CountLines(L"TXT     eigener Text"), 1);
    EXPECT_EQ(CountLines(L"TXT     !* ZavEditor *!"), 1);
}

TEST_F(FormTest, SavingAnElementWithoutMarkerAddsOneAndThenOnlyUpdatesIt)
{
    ClickRow(0);
    C3DObject* pMarker = m_pForm->GetSelectedObject();
    m_doc.m_file.DeleteObject(pMarker, false);
    m_doc.m_file.m_pMarkerLine = nullptr;
    m_doc.m_file.m_bHasMarkerLine = false;
    m_pForm->FillObjectList(TRUE, nullptr);
    EXPECT_EQ(CountLines(L"TXT     !* ZavEditor *!"), 0);
    m_pForm->CommitEdits();
    EXPECT_EQ(CountLines(L"TXT     !* ZavEditor *!"), 1);
    m_pForm->CommitEdits();
    EXPECT_EQ(CountLines(L"TXT     !* ZavEditor *!"), 1);
    EXPECT_EQ(Rows().size(), 23u);
}

// Mended: the first save of an element without a marker line put the line
// in above the selection and then took the selection again by its row, so
// the record above the selected one came out selected (a Delete after the
// save deleted it), and the form kept the record's old number; taking the
// stamp back after a failed save did the same the other way.
TEST_F(FormTest, TheFirstSaveKeepsTheSelectedRecordSelected)
{
    ClickRow(0);
    m_doc.m_file.DeleteObject(m_pForm->GetSelectedObject(), false);
    m_doc.m_file.m_pMarkerLine = nullptr;
    m_doc.m_file.m_bHasMarkerLine = false;
    m_pForm->FillObjectList(TRUE, nullptr);
    ClickRow(RowOf(L"QS", 1));
    C3DObject* pSelected = m_pForm->GetSelectedObject();
    ASSERT_NE(pSelected, nullptr);
    CDetailListBox* pList = m_pForm->GetObjectListBox();
    const int nRow = pList->currentRow();
    m_pForm->CommitEdits();
    ASSERT_EQ(CountLines(L"TXT     !* ZavEditor *!"), 1);
    EXPECT_EQ(m_pForm->GetSelectedObject(), pSelected) << "after the stamp";
    EXPECT_EQ(pList->currentRow(), nRow + 1) << "the row moved down with the marker";
    // The number field follows the record's new number.
    EXPECT_EQ(Field(22114), std::to_wstring(pSelected->GetId()));
    m_pForm->TakeBackStamp();
    ASSERT_EQ(CountLines(L"TXT     !* ZavEditor *!"), 0);
    EXPECT_EQ(m_pForm->GetSelectedObject(), pSelected) << "after the stamp was taken back";
    EXPECT_EQ(pList->currentRow(), nRow);
    EXPECT_EQ(Field(22114), std::to_wstring(pSelected->GetId()));
}

TEST_F(FormTest, ASaveAfterADeleteAndItsUndoRenewsTheMarkerLine)
{
    // Fault: the undo read the marker line anew and the element forgot it,
    // so the save added a second stamp line.
    m_pSink->Answer(IDYES);
    ClickRow(RowOf(L"QS", 1));
    KeyToList(Qt::Key_Delete);
    KeyToList(Qt::Key_Z, Qt::ControlModifier);
    m_pForm->CommitEdits();
    EXPECT_EQ(CountLines(L"TXT     !* ZavEditor *!"), 1);
    m_pForm->CommitEdits();
    EXPECT_EQ(CountLines(L"TXT     !* ZavEditor *!"), 1);
}

namespace
{
struct ListState
{
    std::vector<std::pair<QString, unsigned>> rows;
    int nCurrent;
    std::vector<int> selected;
    bool operator==(const ListState&) const = default;
};

ListState StateOf(const QListWidget& list)
{
    ListState s{{}, list.currentRow(), {}};
    for (int i = 0; i < list.count(); ++i)
    {
        s.rows.emplace_back(list.item(i)->text(),
                            list.item(i)->data(CColorListBox::kColourRole).toUInt());
        if (list.item(i)->isSelected())
            s.selected.push_back(i);
    }
    return s;
}
} // namespace

// The list takes out and puts in only the rows a step changed: after every
// step it must equal a list filled afresh, with the same selection.
TEST_F(FormTest, TheListAfterDeleteUndoAndRedoEqualsAFreshFill)
{
    CDetailListBox* pList = m_pForm->GetObjectListBox();
    auto check = [&](const char* pszStep) {
        const ListState now = StateOf(*pList);
        C3DObject* pSelected = m_pForm->GetSelectedObject();
        pList->clear();
        m_pForm->FillObjectList(TRUE, nullptr);
        m_pForm->SelectObject(pSelected);
        EXPECT_EQ(StateOf(*pList), now) << pszStep;
        ASSERT_EQ(now.selected.size(), pSelected ? 1u : 0u) << pszStep;
        if (pSelected)
        {
            EXPECT_EQ(now.selected[0], now.nCurrent) << pszStep;
        }
    };
    m_pSink->Answer(IDYES);
    ClickRow(RowOf(L"QS", 1));
    const QListWidgetItem* pLast = pList->item(pList->count() - 1);
    KeyToList(Qt::Key_Delete);
    EXPECT_EQ(pList->item(pList->count() - 1), pLast); // kept, not made anew
    check("delete");
    KeyToList(Qt::Key_Z, Qt::ControlModifier);
    check("undo");
    KeyToList(Qt::Key_Y, Qt::ControlModifier);
    check("redo");
    ClickRow(1);
    KeyToList(Qt::Key_Delete);
    check("second delete");
    ClickRow(RowOf(L"MODUL"));
    KeyToList(Qt::Key_Delete); // the module and its end module
    check("module delete");
    for (int k = 0; k < 3; ++k)
    {
        KeyToList(Qt::Key_Z, Qt::ControlModifier);
        check("undo of three");
    }
    KeyToList(Qt::Key_Y, Qt::ControlModifier);
    check("redo after three undos");
    EXPECT_EQ(Rows().size(), 22u);
}

// SetRows against clear() and AddItem for each row, for changes at the
// front, the middle, the end, of a colour only and of everything.
TEST_F(FormTest, TheListsSetRowsGivesWhatAFreshFillGives)
{
    using Rows = std::vector<CColorListBox::Row>;
    const Rows abcde = {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}};
    const struct
    {
        Rows before, after;
    } kCases[] = {
        {{}, abcde},
        {abcde, {}},
        {abcde, {{"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}}},
        {abcde, {{"a", 1}, {"b", 2}, {"d", 4}, {"e", 5}}},
        {abcde, {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}}},
        {abcde, {{"a", 1}, {"b", 2}, {"x", 9}, {"y", 9}, {"c", 3}, {"d", 4}, {"e", 5}}},
        {abcde, {{"a", 1}, {"b", 2}, {"c", 7}, {"d", 4}, {"e", 5}}},
        {abcde, {{"a", 1}, {"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}}},
        {abcde, {{"e", 5}, {"d", 4}, {"c", 3}, {"b", 2}, {"a", 1}}},
        {{{"a", 1}, {"a", 1}}, {{"a", 1}}},
    };
    auto text = [](const CColorListBox::Row& r) {
        return QString::fromStdWString(r.strText.Str());
    };
    for (const auto& c : kCases)
    {
        CColorListBox list;
        for (const CColorListBox::Row& r : c.before)
            list.AddItem(text(r), r.colour);
        if (list.count() > 2)
            list.setCurrentRow(2);
        list.SetRows(c.after);
        CColorListBox fresh;
        for (const CColorListBox::Row& r : c.after)
            fresh.AddItem(text(r), r.colour);
        EXPECT_EQ(StateOf(list), StateOf(fresh)) << c.before.size() << " -> " << c.after.size();
        // Filled by SetRows before: the rows it was given are compared.
        CColorListBox refilled;
        refilled.SetRows(c.before);
        if (refilled.count() > 2)
            refilled.setCurrentRow(2);
        refilled.SetRows(c.after);
        EXPECT_EQ(StateOf(refilled), StateOf(fresh)) << c.before.size() << " -> " << c.after.size();
    }
}

// Fault mended: after the undo of a header change the header fields still
// showed the changed values (the side, the name) until the element was
// opened again.
TEST_F(FormTest, UndoAndRedoOfAHeaderChangeShowTheHeaderAsTheStepLeavesIt)
{
    CZavHeaderRecords h = m_doc.m_file.GetHeaderRecords();
    h.m_astrText[6] = CString(L"ELA     AUSSEN;");
    h.m_astrText[3] = CString(L"ELN     renamed;");
    m_doc.m_file.PushUndo();
    m_doc.m_file.SetHeaderRecords(h);
    m_pForm->OnHeaderFieldsChanged();
    ASSERT_EQ(m_pForm->GetHeaderField(1016)->text().toStdWString(), L"AUSSEN");
    ASSERT_EQ(m_pForm->GetHeaderField(1015)->text().toStdWString(), L"renamed");
    ClickRow(RowOf(L"QS", 1));
    KeyToList(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_pForm->GetHeaderField(1016)->text().toStdWString(), L"INNEN");
    EXPECT_EQ(m_pForm->GetHeaderField(1015)->text().toStdWString(), L"form");
    // The row stays selected and shows its record.
    EXPECT_EQ(W(m_pForm->GetSelectedObject()->GetOrgString()).rfind(L"QS", 0), 0u);
    KeyToList(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(m_pForm->GetHeaderField(1016)->text().toStdWString(), L"AUSSEN");
    EXPECT_EQ(m_pForm->GetHeaderField(1015)->text().toStdWString(), L"renamed");
}

// Turned over, a beam's corners lie mirrored, and the list's corner check
// puts them in order again. Fault mended: that repair took an undo step of
// its own, so that the first Ctrl+Z after the turn only undid the corners'
// order (nothing to see) and a second one was needed for the turn.
TEST_F(FormTest, ATurnOfAnElementWithABeamIsOneUndoStep)
{
    const std::vector<std::wstring> before = Lines();
    ClickRow(RowOf(L"QS", 1));
    const int nUndo = UndoCount();
    // As the object list's Ctrl+Shift+I does.
    m_doc.m_file.TurnElement();
    m_doc.SetModifiedFlag(TRUE);
    m_pForm->OnHeaderFieldsChanged();
    const std::vector<std::wstring> turned = Lines();
    ASSERT_NE(turned, before);
    EXPECT_EQ(UndoCount(), nUndo + 1);
    ClickRow(RowOf(L"QS", 1));
    KeyToList(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Lines(), before) << "one Ctrl+Z does not take the turn back";
    KeyToList(Qt::Key_Y, Qt::ControlModifier);
    // The turn rebuilds ENDMODUL and ENDUNIT bare; read back, they repeat
    // their MODUL and UNIT.
    const std::vector<std::wstring> redone = Lines();
    ASSERT_EQ(redone.size(), turned.size());
    for (size_t i = 0; i < turned.size(); ++i)
        EXPECT_TRUE(turned[i].rfind(L"END", 0) == 0 || redone[i] == turned[i])
            << W(CString(redone[i].c_str())) << " | " << W(CString(turned[i].c_str()));
    KeyToList(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Lines(), before) << "the redone turn is not one step either";
}
