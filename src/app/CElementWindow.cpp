// The element window: the document as the view sees it, and the frame.
#include "app/CElementWindow.h"

#include "app/CTemplateFrame.h"
#include "app/CZavEditorDoc.h"

#include "view/CChildFrame.h"
#include "view/CDetailTabView.h"
#include "view/CZavEdView.h"
#include "view/DocumentCommandIds.h"
#include "view/CViewDocument.h"

// The document's services for the element window and its 3D view.
class CElementDocumentLink : public CViewDocument
{
public:
    explicit CElementDocumentLink(CZavEditorDoc* pDoc) : m_pDoc(pDoc) {}
    CZavFile* GetZavFile() override { return m_pDoc ? m_pDoc->GetZavFile() : nullptr; }
    BOOL HasPathName() override { return m_pDoc && m_pDoc->HasPathName(); }
    void SetModifiedFlag(BOOL b) override
    {
        if (m_pDoc)
            m_pDoc->SetModifiedFlag(b);
    }
    BOOL IsModified() override { return m_pDoc && m_pDoc->IsModified(); }
    CString GetTitle() override { return m_pDoc ? m_pDoc->GetTitle() : CString(); }
    void SetInfoText(const CString& s) override
    {
        if (m_pDoc)
            m_pDoc->SetInfoText(s);
        if (m_pFrame)
            m_pFrame->SetInfoText(s);
    }
    void SetCursorPosition(double x, double y, double z) override
    {
        if (m_pDoc)
            m_pDoc->SetCursorPosition(x, y, z);
        if (m_pFrame)
            m_pFrame->SetCursorPosition(x, y, z);
    }
    void RunCommand(int nId) override;
    void SaveModifiedAndUpdate() override
    {
        if (m_pDoc)
            m_pDoc->SaveModifiedAndUpdate();
    }
    void SaveWithBackup() override
    {
        if (m_pDoc)
            m_pDoc->SaveWithBackup();
    }
    CZavEditorDoc* m_pDoc;
    CChildFrame* m_pFrame = nullptr;
};

void CElementDocumentLink::RunCommand(int nId)
{
    if (!m_pDoc)
        return;
    switch (nId)
    {
    case DocumentCommand::kFileSave: m_pDoc->CmdFileSave(); break;
    case DocumentCommand::kFileSaveAs: m_pDoc->CmdFileSaveAs(); break;
    case DocumentCommand::kFileClose: m_pDoc->CmdFileClose(); break;
    case DocumentCommand::kUp: m_pDoc->CmdUp(); break;
    case DocumentCommand::kDown: m_pDoc->CmdDown(); break;
    case DocumentCommand::kToggleText: m_pDoc->CmdToggleText(); break;
    case DocumentCommand::kEditObject: m_pDoc->CmdEditObject(); break;
    case DocumentCommand::kCut: m_pDoc->CmdCut(); break;
    case DocumentCommand::kCopy: m_pDoc->CmdCopy(); break;
    case DocumentCommand::kPaste: m_pDoc->CmdPaste(); break;
    case DocumentCommand::kInsertObject: m_pDoc->CmdInsertObject(); break;
    case DocumentCommand::kEditHeader: m_pDoc->CmdEditHeader(); break;
    case DocumentCommand::kDeleteObject: m_pDoc->CmdDeleteObject(); break;
    case DocumentCommand::kUndo: m_pDoc->CmdUndo(); break;
    case DocumentCommand::kRedo: m_pDoc->CmdRedo(); break;
    default: break;
    }
}

CElementWindow::CElementWindow(CZavEditorDoc* pDoc)
    : CDocumentFrame(pDoc), m_pLink(std::make_unique<CElementDocumentLink>(pDoc))
{
    m_pChild = new CChildFrame(m_pLink.get());
    m_pLink->m_pFrame = m_pChild;
    setWidget(m_pChild);
    resize(1000, 700);
}

CElementWindow::~CElementWindow()
{
    // The frame and its view go before the link they use.
    delete widget();
    m_pChild = nullptr;
}

CDocumentFrame* CElementWindow::Create(CZavEditorDoc* pDoc, bool bBatch)
{
    if (bBatch)
        return CTemplateFrame::Create(pDoc, bBatch);
    return new CElementWindow(pDoc);
}

void CElementWindow::OnRecreateLights()
{
    if (CZavEdView* pView = m_pChild ? m_pChild->GetView() : nullptr)
        pView->OnLightsRebuilt();
}

void CElementWindow::OnSettingsChanged()
{
    if (CZavEdView* pView = m_pChild ? m_pChild->GetView() : nullptr)
        pView->TakeLightZero();
}

void CElementWindow::OnUpdateTitleRequest()
{
    UpdateTitle();
    if (m_pChild)
        m_pChild->SyncTitle();
}

void CElementWindow::OnLayerChoice(int nCombo, int nLayer)
{
    if (CZavEdView* pView = m_pChild ? m_pChild->GetView() : nullptr)
        pView->OnLayerMessage(nCombo, nLayer);
}

void CElementWindow::OnShowLeftPage(int nPage)
{
    if (CMyTabView* pLeft = m_pChild ? m_pChild->GetLeftTabView() : nullptr)
        pLeft->SetActivePage(nPage);
}
