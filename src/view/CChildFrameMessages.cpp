// CChildFrame private messages: lights, settings, closing, refresh after an
// edit, titles, saving, the tab pages and the reload check.
#include "view/CChildFrame.h"

#include "view/CChildDialog.h"
#include "view/CDetailTabView.h"
#include "view/CViewDocument.h"
#include "view/CViewForm.h"
#include "view/CViewHost.h"
#include "view/CViewText.h"
#include "view/CZavEdView.h"

#include "model/C3DObject.h"
#include "platform/MessageSink.h"
#include "zavfile/CZavFile.h"

#include <QApplication>

#include <algorithm>
#include <QCloseEvent>
#include <QSplitter>

namespace
{
constexpr int kMacroTreePageId = 203; // the left tab view's macro tree
constexpr int kTextReload = 21249;
// Program-wide: a second reload question waits until the first is answered.
int g_nReloadQuestions = 0;
} // namespace

void CChildFrame::Beep()
{
    QApplication::beep();
    emit Beeped();
}

void CChildFrame::OnLightsRebuilt()
{
    if (m_pView)
        m_pView->OnLightsRebuilt();
}

void CChildFrame::OnSettingsChanged()
{
    if (m_pView)
        m_pView->TakeZoomStepsFromLight();
    // The macro tree follows a changed macro folder.
    const int nTree = m_pLeft ? m_pLeft->FindPage(kMacroTreePageId) : -1;
    if (CChildDialog* pTree = nTree >= 0 ? m_pLeft->GetPage(nTree) : nullptr)
        pTree->UpdatePage();
}

BOOL CChildFrame::AskToSaveAndClose()
{
    if (IsMacroRunning())
    {
        Beep();
        return FALSE;
    }
    if (m_pView)
        m_pView->OnDocumentClosing();
    return TRUE;
}

void CChildFrame::RefreshAfterEdit()
{
    if (!m_pView || !m_pForm)
        return;
    C3DObject* pKept = m_pForm->GetSelectedObject();
    m_pForm->FillObjectList(0, pKept);
    if (pKept)
        m_pForm->SelectObject(pKept);
    m_pView->RepaintWindow();
}

void CChildFrame::ShowChangedElement()
{
    if (m_pView)
        m_pView->ClearSelection();
    // The list is filled again keeping its selection: the record the
    // operator selected stays selected where the change moved it.
    C3DObject* pKept = m_pForm ? m_pForm->GetSelectedObject() : nullptr;
    ShowAddedObject(nullptr);
    if (pKept && m_pForm && m_pView)
    {
        m_pForm->SelectObject(pKept);
        m_pView->RepaintWindow();
    }
}

void CChildFrame::OnHeaderFieldsChanged(bool bChanged)
{
    if (m_pForm)
        m_pForm->OnHeaderFieldsChanged();
    if (bChanged && m_pDocument)
        m_pDocument->SetModifiedFlag(TRUE);
}

bool CChildFrame::CopySelectedObject()
{
    if (!m_pForm)
        return false;
    m_pForm->CopySelectedObject();
    return true;
}

void CChildFrame::ShowAddedObject(C3DObject* pObject)
{
    if (!m_pView || !m_pForm)
        return;
    if (pObject && (pObject->IsBalken() || pObject->IsPlatte()))
    {
        // The new part stays the element's one selected object.
        m_pView->ClearSelection();
        pObject->SetSelectState(1);
        if (CZavFile* pFile = ViewFile())
            pFile->NoteMarkedObject(pObject);
        m_pForm->SelectObject(pObject);
        m_pView->RefreshSelectionFromForm();
        InitLayerSettings();
        UpdateMainFrameCombos();
    }
    m_pForm->FillObjectList(0, pObject);
    if (pObject)
        m_pForm->SelectObject(pObject);
    m_pView->RepaintWindow();
    if (m_pDocument)
        m_pDocument->SetModifiedFlag(TRUE);
}

void CChildFrame::SetFormBusy(bool bBusy)
{
    if (m_pForm)
        m_pForm->SetBusy(bBusy ? 1 : 0);
}

void CChildFrame::ShowEditedObject(C3DObject* pObject, int nLayer)
{
    if (!m_pView || !m_pForm)
        return;
    m_pForm->AfterMacroEdit(pObject, nLayer);
    ShowAddedObject(pObject);
    m_pView->Redraw(true, false);
}

void CChildFrame::UpdateTitles()
{
    if (m_pForm)
        m_pForm->UpdateFrameTitle();
}

void CChildFrame::SaveAll()
{
    if (m_pView)
        m_pView->OnDocumentCommand(2038);
}

void CChildFrame::ShowLeftPage(int nPage)
{
    if (m_pLeft)
        m_pLeft->SetActivePage(nPage);
}

void CChildFrame::ShowFormPage()
{
    if (m_pBottom)
        m_pBottom->SetActivePage(std::max(m_pBottom->FindPage(131), 0));
}

void CChildFrame::PostCheckReload()
{
    QMetaObject::invokeMethod(
        this, [this]() { CheckReload(); }, Qt::QueuedConnection);
}

void CChildFrame::CheckReload()
{
    CZavFile* pFile = ViewFile();
    if (!m_pDocument || !pFile || !pFile->CheckExternalChange() || IsMacroRunning())
        return;
    // Not while another question is open (the save's, say): answered one
    // after the other without seeing both, they could throw the change
    // away. The activation that follows the open box's end asks again.
    if (g_nReloadQuestions != 0 || QApplication::activeModalWidget() != nullptr)
        return;
    // The path the file was opened under: the element's own path is kept
    // in Windows form, which names no file here.
    const CString strPath = pFile->GetFilePath();
    const CString strText = CViewText::Get(kTextReload) + L"\n\n" + strPath;
    ++g_nReloadQuestions;
    const int nAnswer = AfxMessageBox(strText, MB_YESNO | MB_ICONQUESTION);
    --g_nReloadQuestions;
    if (nAnswer == IDYES)
        CViewHost::Get()->CloseAllChildrenAndOpen(strPath);
}

void CChildFrame::WatchCloseEvents()
{
    for (QWidget* p = this; p; p = p->parentWidget())
        p->installEventFilter(this);
}

bool CChildFrame::eventFilter(QObject* pWatched, QEvent* e)
{
    // Before the splitter lays out its rows for the new height.
    if (pWatched == m_pSplitterRight && e->type() == QEvent::Resize && m_bShown)
        ApplyRowSizes();
    // No window closes from inside a macro's dialog while the macro runs.
    if (e->type() == QEvent::Close && IsMacroRunning())
    {
        e->ignore();
        Beep();
        return true;
    }
    return QWidget::eventFilter(pWatched, e);
}
