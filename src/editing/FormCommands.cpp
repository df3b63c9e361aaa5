// The property form's edit commands: insert, delete, edit, header, the
// deactivate toggle and the Z adjustment that follows a change.
#include "editing/CZavEdFormDetail.h"

#include "editing/CDlgChoose.h"
#include "editing/IRecordDialogs.h"

#include "view/CChildFrame.h"
#include "view/CViewHost.h"
#include "view/CColorListBox.h"
#include "view/CViewDocument.h"
#include "view/CZavEdView.h"

#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "core/ZavConstants.h"
#include "model/C3DObject.h"
#include "platform/MessageSink.h"
#include "platform/PrivateProfile.h"
#include "zavfile/CZavFile.h"

namespace
{
// A record holding this text is refused by the delete, edit, toggle, cut and copy commands, each
// with its own message.
const wchar_t* const kMarkerText = L"!* ZavEditor *!";

// The number tells which call raised the box: tag 4 adds " - [ZavEdFormDetail 4]" to the caption.
void Tag(CString& str, int nTag) { str.AppendFormat(L" - [ZavEdFormDetail %i]", nTag); }
} // namespace

// ---- shared helpers ---------------------------------------------------------------------------

int CZavEdFormDetail::ShowFormBox(const CString& strText, int nCaptionId, int nTag, UINT nType)
{
    CString strCaption = Text(nCaptionId);
    Tag(strCaption, nTag);
    return ZavMessageBox(strText, strCaption, nType);
}

int CZavEdFormDetail::ShowError(int nTextId, const CString& strSuffix, int nCaptionId, int nTag)
{
    return ShowFormBox(Text(nTextId) + strSuffix, nCaptionId, nTag, MB_OK | MB_ICONERROR);
}

bool CZavEdFormDetail::IsMarkerRecord(C3DObject* p) const
{
    return p && p->ContainsText(CString(kMarkerText));
}

CZavEdView* CZavEdFormDetail::GetView() const { return m_pFrame ? m_pFrame->GetView() : nullptr; }

void CZavEdFormDetail::RepaintView()
{
    if (CZavEdView* pView = GetView())
        pView->RepaintWindow();
}

void CZavEdFormDetail::RedrawView()
{
    if (CZavEdView* pView = GetView())
        pView->Redraw(false, true);
}

void CZavEdFormDetail::SetViewSelected(C3DObject* p)
{
    if (CZavEdView* pView = GetView())
        pView->SetSelectedObject(p);
}

void CZavEdFormDetail::MarkModified()
{
    // Forgetting the cut's step keeps GiveBackCut from dropping it and clearing the modified flag
    // once another change has followed. CutSelectedObject therefore records its step only after
    // its own call of this method.
    m_pCutStep = nullptr;
    if (m_pDoc)
        m_pDoc->SetModifiedFlag(TRUE);
}

// Besides returning the layer this sets the file's layer range to it, so a call whose result is
// ignored, as in CopySelectedObject, still has an effect. Without an object or a file it returns 0
// and leaves the range alone.
int CZavEdFormDetail::LayerOf(C3DObject* p)
{
    CZavFile* pFile = m_pDoc ? m_pDoc->GetZavFile() : nullptr;
    if (!p || !pFile)
        return 0;
    const int nLayer = p->GetLayerIndex(pFile->GetSide());
    pFile->SetRangeToLayer(nLayer);
    return nLayer;
}

void CZavEdFormDetail::FocusAfterCommand(BOOL bFocusList)
{
    if (bFocusList)
        m_lbObjects->setFocus();
    else if (GetView())
        GetView()->setFocus();
}

void CZavEdFormDetail::RefreshLayerSettings()
{
    // An insert or delete may change the element's top layers: the element
    // window takes them again and the main frame's boxes show them.
    if (!m_pFrame)
        return;
    m_pFrame->InitLayerSettings();
    m_pFrame->UpdateMainFrameCombos();
}

// ---- the Z adjustment after a change ----------------------------------------------------------

void CZavEdFormDetail::AdjustZAfterEdit(int nLayer, BYTE bSkipCheck, C3DObject* pChanged)
{
    CZavFile* pFile = m_pDoc ? m_pDoc->GetZavFile() : nullptr;
    if (!pFile)
        return;
    // The range takes in the layer before the setting is asked, so this happens even when the Z
    // adjustment is switched off.
    pFile->AddLayerToRange(nLayer);
    // The default 0 means that without the entry no Z adjustment takes place.
    if (!GetPrivateProfileInt(ZavText::kGeneral, ZavText::kZAdjusting, 0,
                              CTools::GetEditorIniPath()))
        return;
    // The refill below forgets the selected record and may change the rows, so the object is
    // remembered here and selected again afterwards. If nothing was selected, SelectObject gets
    // null and clears the view's selection.
    C3DObject* pKept = GetSelectedObject(nullptr);
    pFile->AdjustZCoordinates(nLayer);
    FillObjectList(static_cast<BOOL>(bSkipCheck), pChanged);
    SelectObject(pKept);
    RedrawView();
}

void CZavEdFormDetail::AfterMacroEdit(C3DObject* pObject, int nLayer)
{
    // A cut object shows again: nothing pastes it after the macro's change.
    if (m_nPendingMode == kModeCut)
        ShowSourceAgain(m_pPendingObject);
    // Cleared only after the branch above has used the pointer to show the object again.
    ClearPendingObject();
    SetBusy(1);
    NotifyMenuPage(nullptr);
    AdjustZAfterEdit(nLayer, FALSE, pObject);
}

// ---- insert -----------------------------------------------------------------------------------

int CZavEdFormDetail::ChooseNewType()
{
    CZavFile* pFile = m_pDoc ? m_pDoc->GetZavFile() : nullptr;
    if (!pFile)
        return ZavTyp::kNone;
    const int nType = IRecordDialogs::Get()->ChooseNewType(this, pFile, GetLanguage());
    if (nType != ZavTyp::kNone)
        OnSelChangeObjectList();
    return nType;
}

CDlgChoose* CZavEdFormDetail::GetChooser()
{
    // The dialog is built at the first request and kept, so its store tree is set just once.
    if (!m_pChooser)
    {
        m_pChooser = new CDlgChoose(this);
        m_pChooser->SetStoreTree(ChooserStoreTree());
    }
    return m_pChooser;
}

C3DObject* CZavEdFormDetail::CreateFileObject(int nType, C3DObject* pParent, C3DObject* pTemplate,
                                              C3DObject* pModule)
{
    CZavFile* pFile = m_pDoc ? m_pDoc->GetZavFile() : nullptr;
    return pFile ? pFile->CreateObject(nType, pParent, pTemplate, pModule) : nullptr;
}

// The new object takes the same way into the element as a pasted one: it is made the pending
// object, an undo step is pushed and PlacePendingObject puts it in. An earlier cut or copy is
// replaced as the pending object by this.
void CZavEdFormDetail::InsertNewObject(int bFocusList)
{
    CZavFile* pFile = m_pDoc ? m_pDoc->GetZavFile() : nullptr;
    if (!pFile)
        return;
    int nRow = -1;
    C3DObject* pSelected = GetSelectedObject(&nRow);
    // The selected object serves as the parent for the new one. Only an element that is empty or
    // has no parts can do without it, since there is nothing to select yet.
    if (!pSelected && !pFile->IsEmpty() && !pFile->HasNoParts())
    {
        ShowError(21000, CString(), 21013, 2);
        return FocusAfterCommand(bFocusList);
    }
    const int nType = ChooseNewType();
    if (nType == ZavTyp::kNone)
        return FocusAfterCommand(bFocusList);
    // The default element's first object of the type gives the new one its values.
    CZavFile* pDefault = CViewHost::Get() ? CViewHost::Get()->GetDefaultZavFile() : nullptr;
    // The template is optional: without a default element it stays null and CreateFileObject is
    // called all the same.
    C3DObject* pTemplate = pDefault ? pDefault->FindFirstType(nType, false) : nullptr;
    C3DObject* pNew = CreateFileObject(nType, pSelected, pTemplate, pFile->FindModuleOf(pSelected));
    if (!pNew)
    {
        ShowError(21057, CString(), 21013, 1);
        FocusAfterCommand(bFocusList);
        return RefreshLayerSettings();
    }
    const int nLayer = LayerOf(pNew);
    SetPendingObject(pNew, kModeInsert);
    m_nLastCommand = kModeInsert;
    // The depth is noted before the push so that a failed placement can drop exactly the step
    // taken for it. If the push raises the count from 3 to 4, DropUndoAbove(3) removes the newest
    // one again.
    const int nDepth = UndoDepth();
    pFile->PushUndo();
    if (!PlacePendingObject(FALSE))
        DropUndoAbove(nDepth);
    else
    {
        pFile->CalcLayers();
        AdjustZAfterEdit(nLayer, FALSE, nullptr);
        if (GetSelectedObject(&nRow))
        {
            NotifyMenuPage(nullptr);
            SelectRowAndNotify(nRow, bFocusList);
        }
    }
    // Cleared whether or not the placement worked, so that a later paste does not take this object
    // a second time.
    ClearPendingObject();
    FocusAfterCommand(bFocusList);
    RefreshLayerSettings();
}

// ---- delete -----------------------------------------------------------------------------------

void CZavEdFormDetail::DeleteSelectedObject(int bFocusList)
{
    CZavFile* pFile = m_pDoc ? m_pDoc->GetZavFile() : nullptr;
    if (!pFile)
        return;
    int nRow = -1;
    C3DObject* p = GetSelectedObject(&nRow);
    if (!p)
        ShowError(21000, CString(), 21058, 4);
    else if (IsMarkerRecord(p))
        return (void)ShowError(21223, CString(L" !"), 21058, 51);
    else if (ShowFormBox(Text(21058) + L" " + TypeNameOf(p) + L" ?", 21058, 3,
                         MB_YESNO | MB_ICONWARNING) == IDYES)
    {
        // The step must be taken while the object and its partner are still in the element,
        // otherwise undo could not bring them back.
        pFile->PushUndo();
        const int nLayer = LayerOf(p);
        pFile->DeleteWithPartner(p);
        m_nLastCommand = kModeDelete;
        // The pending object may be the very one just deleted, so the pointer must not be kept for
        // a later paste.
        ClearPendingObject();
        // The view lets go of the deleted object before the repaint that follows.
        SelectObject(nullptr);
        RepaintView();
        MarkModified();
        NotifyMenuPage(nullptr);
        FillObjectList(TRUE, nullptr);
        AdjustZAfterEdit(nLayer, TRUE, nullptr);
    }
    // Reached after a refusal of the question as well as after a deletion. The row number now
    // belongs to the record that moved up; if the last of five rows (row 4) was deleted,
    // SelectRowAndNotify falls back to row 3. With nothing selected nRow is -1 and this is
    // skipped.
    if (nRow >= 0)
        SelectRowAndNotify(nRow, bFocusList);
    RefreshLayerSettings();
}

// ---- edit and header --------------------------------------------------------------------------

void CZavEdFormDetail::EditSelectedObject(int bFocusList)
{
    int nRow = -1;
    C3DObject* p = GetSelectedObject(&nRow);
    if (!p)
        ShowError(21000, CString(), 21059, 5);
    else if (IsMarkerRecord(p))
        ShowError(21224, CString(L" !"), 21059, 52);
    else
    {
        RepaintView();
        // The command is set before the dialog opens, so the former one is kept to be put back if
        // the dialog changes nothing.
        const int nPrevious = m_nLastCommand;
        m_nLastCommand = kModeEdit;
        const int nLayer = LayerOf(p);
        CZavFile* pFile = m_pDoc ? m_pDoc->GetZavFile() : nullptr;
        // FillObjectList sets this to the changed object after a pass with checks. Clearing it
        // first ensures that a match below comes from a refill made while the dialog was open, not
        // from an earlier edit.
        m_pRefilledFor = nullptr;
        if (!IRecordDialogs::Get()->EditRecord(this, kModeEdit, p, nRow, pFile))
            m_nLastCommand = nPrevious;
        else
        {
            NotifyMenuPage(nullptr);
            // The dialog's refresh after its last change checked and listed
            // the rows for this object: a second pass would find the same.
            if (m_pRefilledFor != p)
                FillObjectList(FALSE, p);
            // A refill leaves no record remembered for the selected row, so the edited object is
            // selected anew, both in the list and in the view.
            SelectObject(p);
            AdjustZAfterEdit(nLayer, FALSE, p);
        }
    }
    FocusAfterCommand(bFocusList);
}

void CZavEdFormDetail::EditHeader()
{
    CZavFile* pFile = m_pDoc ? m_pDoc->GetZavFile() : nullptr;
    if (!pFile)
        return;
    const int nPrevious = m_nLastCommand;
    m_nLastCommand = kModeHeader;
    // OK alone does not mark the document modified; the dialog must also report a change here.
    bool bChanged = false;
    // The header's change refills the list: the row shown before stays
    // selected (by its place: the objects may be read anew).
    int nRow = -1;
    GetSelectedObject(&nRow);
    const int nResult =
        IRecordDialogs::Get()->EditHeader(this, pFile, pFile->GetHeaderRecords(), &bChanged);
    if (nResult == IDOK)
    {
        if (bChanged)
        {
            MarkModified();
            ShowElementHeader();
        }
        NotifyMenuPage(nullptr);
    }
    else
        m_nLastCommand = nPrevious;
    // The object is looked up by row number, not by a pointer from before the dialog. A selection
    // that is still there is left as it is.
    if (C3DObject* pRow = nRow >= 0 && !GetSelectedObject(nullptr) ? GetObjectAtRow(nRow) : nullptr)
        SelectObject(pRow);
}

// ---- the deactivate toggle --------------------------------------------------------------------

void CZavEdFormDetail::ToggleTextLine()
{
    C3DObject* p = GetSelectedObject(nullptr);
    if (!p)
        return;
    if (IsMarkerRecord(p))
        return (void)ShowError(21226, CString(L" !"), 20755, 55);
    CZavFile* pFile = m_pDoc ? m_pDoc->GetZavFile() : nullptr;
    // The step is pushed before the toggle, so that undo returns the record to its former state.
    if (pFile)
        pFile->PushUndo();
    if (CZavEdView* pView = GetView())
        pView->ToggleDeactivated(p);
    else
        p->ToggleDeactivated(true);
    // Every toggle changes the record line that is written.
    MarkModified();
    if (pFile)
        pFile->AssignLineNumbers(nullptr);
    // All objects are checked, not just this one: a deactivated vertex, for example, can leave its
    // polygon machining with too few active points.
    FillObjectList(FALSE, nullptr);
    // If text lines are not shown, a record just deactivated has no row any more. SelectObject
    // then clears the list's selection but keeps the object selected in the view.
    SelectObject(p);
    RedrawView();
}
