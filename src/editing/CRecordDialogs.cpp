// The real record dialogs: the chooser, the record dialog through the 3D
// view, and the header dialog, each told what to refresh through a host
// over the element window's panes.
#include "editing/CRecordDialogs.h"
#include "core/ZavTyp.h"

#include "editing/CDlgChoose.h"
#include "editing/CDlgEdit.h"
#include "editing/CDlgHeader.h"
#include "editing/CRecordDialogHost.h"
#include "editing/CZavEdFormDetail.h"

#include "view/CChildFrame.h"
#include "view/CViewDocument.h"
#include "view/CViewHost.h"
#include "view/CZavEdView.h"

#include "model/C3DObject.h"
#include "platform/PrivateProfile.h"

#include "zavfile/CZavFile.h"

#include <QTimer>

#include <memory>

namespace
{
// What the dialogs tell the element window: through the frame when the
// form has one, else to the form itself.
class CPaneDialogHost : public CRecordDialogHost
{
public:
    CPaneDialogHost(CChildFrame* pFrame, CViewForm* pForm, CViewDocument* pDoc)
        : m_pFrame(pFrame), m_pForm(pForm), m_pDoc(pDoc)
    {}
    int GetLanguage() override
    {
        return m_pFrame ? m_pFrame->GetLanguage() : CViewHost::Get()->GetLanguage();
    }
    void SetUpdateLock(int nState) override
    {
        if (CZavEdView* pView = m_pFrame ? m_pFrame->GetView() : nullptr)
            pView->SetUpdateLock(nState);
    }
    void RefreshAfterEdit() override
    {
        if (m_pFrame)
            return m_pFrame->RefreshAfterEdit();
        if (!m_pForm)
            return;
        C3DObject* pKept = m_pForm->GetSelectedObject();
        m_pForm->FillObjectList(0, pKept);
        if (pKept)
            m_pForm->SelectObject(pKept);
    }
    void OnHeaderChanged() override
    {
        if (m_pForm)
            m_pForm->OnHeaderFieldsChanged();
    }
    bool IsDocumentModified() override { return m_pDoc && m_pDoc->IsModified(); }
    void HoldPaintingUntilIdle() override
    {
        // Every pane, the view among them, repaints after the edit, and each
        // repaint of the window composes and shows all of it: one repaint
        // once the dialog's refreshes and those after it are done, instead
        // of one when the dialog closes and one after. Exposures while it
        // holds are taken by that repaint. The release is queued, so it
        // comes when the event loop runs again, whatever happens before.
        QWidget* pWindow = m_pFrame ? m_pFrame->window() : nullptr;
        if (!pWindow || !pWindow->updatesEnabled())
            return;
        pWindow->setUpdatesEnabled(false);
        QTimer::singleShot(0, pWindow, [pWindow] { pWindow->setUpdatesEnabled(true); });
    }
    void SetDocumentModified(bool bModified) override
    {
        if (m_pDoc)
            m_pDoc->SetModifiedFlag(bModified ? TRUE : FALSE);
    }
    void ShowObjectInfo(C3DObject* pObject) override
    {
        if (m_pDoc && pObject)
            m_pDoc->SetInfoText(pObject->GetInfoText());
    }

private:
    CChildFrame* m_pFrame;
    CViewForm* m_pForm;
    CViewDocument* m_pDoc;
};

CPaneDialogHost HostOfForm(CZavEdFormDetail* pForm)
{
    if (!pForm)
        return CPaneDialogHost(nullptr, nullptr, nullptr);
    return CPaneDialogHost(pForm->GetFrame(), pForm, pForm->GetDocument());
}

int RunEditDialog(QWidget* pParent, CRecordDialogHost* pHost, int nMode, C3DObject* pObject,
                  int nRow, CZavFile* pFile, BOOL* pbModified)
{
    const CPrivateProfilePathScope iniPaths; // the dialog's texts find their files once
    CDlgEdit dlg(pParent ? pParent->window() : nullptr);
    dlg.SetHost(pHost);
    dlg.SetMode(nMode);
    dlg.SetObject(pObject, nRow);
    dlg.SetZavFile(pFile);
    const int nResult = dlg.ShowModal();
    if (pbModified)
        *pbModified = dlg.IsModified();
    return nResult;
}
} // namespace

CRecordDialogs::CRecordDialogs()
    : m_pOldDialogs(IRecordDialogs::Set(this)), m_pOldRunner(IEditDialogRunner::Set(this))
{}

CRecordDialogs::~CRecordDialogs()
{
    if (IRecordDialogs::Get() == this)
        IRecordDialogs::Set(m_pOldDialogs);
    if (IEditDialogRunner::Get() == this)
        IEditDialogRunner::Set(m_pOldRunner);
}

void CRecordDialogs::Install() { static CRecordDialogs s_dialogs; }

int CRecordDialogs::ChooseNewType(QWidget* pParent, CZavFile* pFile, int nLanguage)
{
    auto* pForm = qobject_cast<CZavEdFormDetail*>(pParent);
    std::unique_ptr<CDlgChoose> pOwn;
    CDlgChoose* pChooser = pForm ? pForm->GetChooser() : nullptr;
    if (!pChooser)
    {
        pOwn = std::make_unique<CDlgChoose>(pParent);
        pChooser = pOwn.get();
    }
    pChooser->SetElementTexts(pFile ? pFile->GetTypeTexts() : nullptr);
    pChooser->SetLanguage(nLanguage);
    if (pChooser->exec() != static_cast<int>(QDialog::Accepted))
        return ZavTyp::kNone;
    return pChooser->GetType();
}

BOOL CRecordDialogs::EditRecord(QWidget* pParent, int nMode, C3DObject* pObject, int nRow,
                                CZavFile* pFile)
{
    auto* pForm = qobject_cast<CZavEdFormDetail*>(pParent);
    CChildFrame* pFrame = pForm ? pForm->GetFrame() : nullptr;
    if (CZavEdView* pView = pFrame ? pFrame->GetView() : nullptr)
    {
        bool bCancelled = false;
        pView->ShowEditDialog(nMode, pObject, nRow, &bCancelled);
        return bCancelled ? FALSE : TRUE;
    }
    // A form without a 3D view runs the dialog itself.
    CPaneDialogHost host = HostOfForm(pForm);
    BOOL bModified = FALSE;
    const int nResult = RunEditDialog(pParent, &host, nMode, pObject, nRow, pFile, &bModified);
    if (nResult == 1 &&
        ((nMode == CDlgEdit::kModeEdit && bModified) || nMode == CDlgEdit::kModeCut))
        host.SetDocumentModified(true);
    return nResult == 2 ? FALSE : TRUE;
}

int CRecordDialogs::Run(CZavEdView* pView, int nMode, C3DObject* pObject, int nRow, CZavFile* pFile,
                        BOOL* pbModified)
{
    CChildFrame* pFrame = pView ? pView->GetFrame() : nullptr;
    CPaneDialogHost host(pFrame, pView ? pView->GetForm() : nullptr,
                         pView ? pView->GetDocument() : nullptr);
    return RunEditDialog(pView, &host, nMode, pObject, nRow, pFile, pbModified);
}

int CRecordDialogs::EditHeader(QWidget* pParent, CZavFile* pFile, const CZavHeaderRecords& records,
                               bool* pbChanged)
{
    if (pbChanged)
        *pbChanged = false;
    if (!pFile)
        return IDCANCEL;
    CPaneDialogHost host = HostOfForm(qobject_cast<CZavEdFormDetail*>(pParent));
    CDlgHeader dlg(pParent ? pParent->window() : nullptr);
    dlg.SetHost(&host);
    dlg.SetHeaderRecords(records);
    dlg.SetZavFile(pFile);
    const bool bOK = dlg.exec() == static_cast<int>(QDialog::Accepted);
    if (pbChanged)
        *pbChanged = bOK && dlg.IsChanged();
    return bOK ? IDOK : IDCANCEL;
}
