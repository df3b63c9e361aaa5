// The property form: the pending object of cut and copy, paste, undo and
// redo.
#include "editing/CZavEdFormDetail.h"

#include "view/CColorListBox.h"
#include "view/CViewDocument.h"
#include "view/CZavEdView.h"

#include "core/ZavTyp.h"
#include "model/C3DObject.h"
#include "zavfile/CZavFile.h"

#include <algorithm>
#include <array>
#include <cmath>

void CZavEdFormDetail::SetPendingObject(C3DObject* pObject, int nMode)
{
    m_pPendingObject = pObject;
    m_nPendingMode = nMode;
}

void CZavEdFormDetail::ClearPendingObject()
{
    m_pPendingObject = nullptr;
    m_nPendingMode = kModeNone;
}

BOOL CZavEdFormDetail::CanCutObject(C3DObject* p)
{
    if (!p || p->GetTyp() != ZavTyp::kPP)
        return TRUE;
    C3DObject* pParent = p->GetParentBauteil();
    return !pParent || pParent->CanDeleteVertex(p);
}

int CZavEdFormDetail::UndoDepth() const
{
    CZavFile* pFile = m_pDoc ? m_pDoc->GetZavFile() : nullptr;
    return pFile ? pFile->m_olUndo.GetCount() : 0;
}

void CZavEdFormDetail::DropUndoAbove(int nDepth)
{
    CZavFile* pFile = m_pDoc ? m_pDoc->GetZavFile() : nullptr;
    while (pFile && pFile->m_olUndo.GetCount() > nDepth)
        delete pFile->m_olUndo.RemoveTail();
}

void CZavEdFormDetail::CutSelectedObject(int bFocusList)
{
    int nRow = -1;
    C3DObject* p = GetSelectedObject(&nRow);
    if (!p)
        return (void)ShowError(21000, CString(), 21059, 7);
    if (IsMarkerRecord(p))
        return (void)ShowError(21224, CString(L" !"), 21059, 53);
    if (!CanCutObject(p))
        return (void)ShowFormBox(TypeNameOf(p) + L" " + Text(21060), 21059, 6,
                                 MB_OK | MB_ICONERROR);
    CZavFile* pFile = m_pDoc ? m_pDoc->GetZavFile() : nullptr;
    // At most one object is hidden by a cut: an earlier cut that was never
    // pasted shows its object again (no undo runs, so no object found
    // before is replaced).
    GiveBackEarlierCut(p);
    const bool bWasModified = m_pDoc && m_pDoc->IsModified();
    if (pFile)
        pFile->PushUndo();
    const int nLayer = LayerOf(p);
    m_nLastCommand = kModeCut;
    SetPendingObject(p, kModeCut);
    p->SetHidden(true);
    // The element as it would be saved now lacks the object.
    MarkModified();
    if (!bWasModified && pFile && !pFile->m_olUndo.IsEmpty())
    {
        m_pCutStep = pFile->m_olUndo.GetTail();
        m_nCutDepth = UndoDepth();
    }
    FillObjectList(TRUE, nullptr);
    const int nCaret = SetCaretRow(nRow);
    AdjustZAfterEdit(nLayer, TRUE, nullptr);
    RepaintView();
    NotifyMenuPage(nullptr);
    NotifyNavigatorSelection(GetObjectAtRow(nCaret), nCaret);
    if (nCaret >= 0)
        SelectRowAndNotify(nCaret, bFocusList);
    if (bFocusList)
        m_lbObjects->setFocus();
}

void CZavEdFormDetail::GiveBackEarlierCut(C3DObject* p)
{
    if (m_nPendingMode != kModeCut || !m_pPendingObject || m_pPendingObject == p)
        return;
    ShowSourceAgain(m_pPendingObject);
    GiveBackCut();
}

void CZavEdFormDetail::GiveBackCut()
{
    CZavFile* pFile = m_pDoc ? m_pDoc->GetZavFile() : nullptr;
    if (pFile && m_pCutStep && UndoDepth() == m_nCutDepth &&
        pFile->m_olUndo.GetTail() == m_pCutStep)
    {
        DropUndoAbove(m_nCutDepth - 1);
        m_pDoc->SetModifiedFlag(FALSE);
    }
    m_pCutStep = nullptr;
}

void CZavEdFormDetail::CopySelectedObject()
{
    C3DObject* p = GetSelectedObject(nullptr);
    if (!p)
        return (void)ShowError(21000, CString(), 21059, 8);
    if (IsMarkerRecord(p))
        return (void)ShowError(21224, CString(L" !"), 21059, 54);
    GiveBackEarlierCut(p);
    LayerOf(p);
    m_nLastCommand = kModeCopy;
    SetPendingObject(p, kModeCopy);
}

void CZavEdFormDetail::PasteObject(int bFocusList)
{
    CZavFile* pFile = m_pDoc ? m_pDoc->GetZavFile() : nullptr;
    int nLayer = -1;
    if (m_pPendingObject && pFile)
        nLayer = LayerOf(m_pPendingObject);
    // The undo step is taken before the insertion, so that one undo takes
    // the paste back; a failed paste leaves no step behind.
    const int nDepth = UndoDepth();
    const bool bCut = m_nPendingMode == kModeCut && m_pPendingObject;
    if (pFile && m_pPendingObject)
        pFile->PushUndo();
    if (!PlacePendingObject(bFocusList))
    {
        DropUndoAbove(nDepth);
        if (bCut && HasNoPendingObject())
            GiveBackCut();
        return;
    }
    if (nLayer >= 0)
    {
        int nRow = -1;
        C3DObject* pSelected = GetSelectedObject(&nRow);
        AdjustZAfterEdit(nLayer, FALSE, pSelected);
        if (GetSelectedObject(&nRow))
        {
            NotifyMenuPage(nullptr);
            SelectRowAndNotify(nRow, bFocusList);
        }
    }
}

void CZavEdFormDetail::OnMakeCopy()
{
    CopySelectedObject();
    PasteObject(TRUE);
}

void CZavEdFormDetail::StepUndoRedo(bool bUndo)
{
    CZavFile* pFile = m_pDoc ? m_pDoc->GetZavFile() : nullptr;
    if (!pFile)
        return;
    const bool bStep = !(bUndo ? pFile->m_olUndo : pFile->m_olRedo).IsEmpty();
    int nRow = -1;
    GetSelectedObject(&nRow);
    // Every object is read again: nothing found before survives.
    ClearPendingObject();
    SetViewSelected(nullptr);
    auto sizes = [pFile] {
        return std::array<double, 3>{pFile->GetElementLength().GetValue(),
                                     pFile->GetElementWidth().GetValue(),
                                     pFile->GetElementHeight().GetValue()};
    };
    const std::array<double, 3> before = sizes();
    bUndo ? pFile->Undo() : pFile->Redo();
    m_pLastLoaded = nullptr;
    // A step may take back a header change (the side, the name, the sizes):
    // the header fields show the element as the step left it.
    if (m_pDoc->HasPathName())
    {
        TakeHeaderFields(pFile);
        ExchangeToControls();
    }
    m_pObjectList = pFile->GetObjectList();
    FillObjectList(FALSE, nullptr);
    ReselectRowAfterStep(nRow);
    // A change of the element's sizes fits the view to the new sizes: so
    // does the step that takes it back or makes it again.
    // A size the file gives as "nan" is the same size after the step.
    const std::array<double, 3> after = sizes();
    const bool bSameSizes =
        std::equal(after.begin(), after.end(), before.begin(),
                   [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); });
    if (!bSameSizes)
        if (CZavEdView* pView = GetView())
            pView->RefitToElement();
    RepaintView();
    NotifyMenuPage(nullptr);
    m_nLastCommand = kModeNone;
    if (bStep)
        MarkModified();
}

// The row selected before an undo or redo stays selected, now showing the
// record as it is after the step, in the fields and the status line; without
// that row both go.
void CZavEdFormDetail::ReselectRowAfterStep(int nRow)
{
    ClearListSelection();
    C3DObject* p = GetObjectAtRow(nRow);
    if (p)
        SelectObject(p);
    else
        ResetFields();
    if (m_pDoc)
        m_pDoc->SetInfoText(p ? p->GetInfoText() : CString());
}

void CZavEdFormDetail::Undo() { StepUndoRedo(true); }

void CZavEdFormDetail::Redo() { StepUndoRedo(false); }
