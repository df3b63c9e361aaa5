// The element window: the document as the view sees it, and the frame.
#include "app/CElementWindow.h"

#include "app/CDocumentForm.h"
#include "app/CMacroFocusWatch.h"
#include "app/CTemplateFrame.h"
#include "app/CWinSelect.h"
#include "app/CZavEditorDoc.h"

#include "editing/CRecordDialogs.h"
#include "editing/RegisterEditingPages.h"

#include "view/CCmdUI.h"
#include "view/CChildFrame.h"
#include "view/CDetailTabView.h"
#include "view/CZavEdView.h"
#include "view/DocumentCommandIds.h"
#include "view/CViewDocument.h"
#include "view/CViewForm.h"

#include <QApplication>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
// The element windows that exist, for the window system's focus events.
std::vector<CElementWindow*>& ElementWindows()
{
    // Holds plain pointers without owning them: the constructor of CElementWindow adds the window
    // and the destructor takes it out, so the list names only windows that exist.
    static std::vector<CElementWindow*> s_windows;
    return s_windows;
}
} // namespace

// The document's services for the element window and its 3D view.
class CElementDocumentLink : public CViewDocument
{
public:
    // Only the document is given here. The child frame needs this link for its own construction,
    // so CElementWindow sets m_pFrame afterwards; until then the null tests make calls meant for
    // the frame do nothing.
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
        // Document and frame are told independently, so the text still reaches one when the other
        // is missing.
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
    void FocusSecondView();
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

// The window's views in the order they were attached: the left tab view,
// the 3D view, the bottom tab view. F4 gives the second the focus.
void CElementDocumentLink::FocusSecondView()
{
    if (m_pFrame && m_pFrame->GetView())
        m_pFrame->GetView()->setFocus(Qt::ShortcutFocusReason);
}

// Takes the same commands as CDocumentFrame::OnFrameCommand, so a new document command has to be
// added in both. The one extra is kSecondView, which is carried out here and does not go to the
// document.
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
    case DocumentCommand::kSecondView: FocusSecondView(); break;
    default: break;
    }
}

// The document's commands reach the property form of the element window;
// they send the keyboard focus to the 3D view.
class CElementFormLink : public CDocumentForm
{
public:
    explicit CElementFormLink(CChildFrame* pFrame) : m_pFrame(pFrame) {}
    // Looked up anew for each call and not stored, so the link follows whatever form the frame has
    // at that moment.
    CViewForm* Form() const { return m_pFrame ? m_pFrame->GetForm() : nullptr; }
    void SetTitle(const CString& s) override
    {
        Call([&](CViewForm* f) { f->SetTitle(s); });
    }
    void NotifyMenuPage(CZavFile* p) override
    {
        Call([&](CViewForm* f) { f->NotifyMenuPage(p); });
    }
    void CommitEdits() override
    {
        Call([](CViewForm* f) { f->CommitEdits(); });
    }
    void TakeBackStamp() override
    {
        Call([](CViewForm* f) { f->TakeBackStamp(); });
    }
    // This and the next method return a value and so cannot go through Call; without a form they
    // answer null and 15.
    C3DObject* GetPendingObject() override { return Form() ? Form()->GetPendingObject() : nullptr; }
    int GetPendingMode() override { return Form() ? Form()->GetPendingMode() : 15; }
    void ShowElementHeader() override
    {
        Call([](CViewForm* f) { f->ShowElementHeader(); });
    }
    void TakeLayerSettings() override
    {
        if (!m_pFrame)
            return;
        // The settings are taken over first, because the boxes updated on the next line show them.
        m_pFrame->InitLayerSettings();
        m_pFrame->UpdateMainFrameCombos();
    }
    void ToggleTextLine() override
    {
        Call([](CViewForm* f) { f->ToggleTextLine(); });
    }
    void SelectPrevious() override
    {
        Call([](CViewForm* f) { f->OnPreviousObject(); });
    }
    void SelectNext() override
    {
        Call([](CViewForm* f) { f->OnNextObject(); });
    }
    void EditSelectedObject() override
    {
        Call([](CViewForm* f) { f->EditSelectedObject(0); });
    }
    void CutSelectedObject() override
    {
        Call([](CViewForm* f) { f->CutSelectedObject(0); });
    }
    void CopySelectedObject() override
    {
        Call([](CViewForm* f) { f->CopySelectedObject(); });
    }
    void PasteObject() override
    {
        Call([](CViewForm* f) { f->PasteObject(0); });
    }
    void Undo() override
    {
        Call([](CViewForm* f) { f->Undo(0, 0); });
    }
    void Redo() override
    {
        Call([](CViewForm* f) { f->Redo(); });
    }
    void InsertNewObject() override
    {
        Call([](CViewForm* f) { f->InsertNewObject(0); });
    }
    void EditHeader() override
    {
        Call([](CViewForm* f) { f->EditHeader(); });
    }
    void DeleteSelectedObject() override
    {
        Call([](CViewForm* f) { f->DeleteSelectedObject(0); });
    }

private:
    // Runs the given action on the form, or does nothing when there is no frame or form, which
    // spares each forwarder its own test.
    template <class F>
    void Call(F f)
    {
        if (CViewForm* pForm = Form())
            f(pForm);
    }
    CChildFrame* m_pFrame;
};

// Builds the window from the inside out. The pages and dialogs are registered before the child
// frame exists, the document link is made before the frame that uses it, and the form link comes
// last because it reaches the form through the frame.
CElementWindow::CElementWindow(CZavEditorDoc* pDoc)
    : CDocumentFrame(pDoc), m_pLink(std::make_unique<CElementDocumentLink>(pDoc))
{
    RegisterEditingPages();
    CRecordDialogs::Install();
    m_pChild = new CChildFrame(m_pLink.get());
    m_pLink->m_pFrame = m_pChild;
    m_pFormLink = std::make_unique<CElementFormLink>(m_pChild);
    // A frame without a form is not announced to the document, whose calls to the form then do
    // nothing.
    if (pDoc && m_pFormLink->Form())
    {
        pDoc->SetFormDetail(m_pFormLink.get());
        m_pFormLink->SetTitle(pDoc->GetPathName());
    }
    // The window takes over the child frame here; m_pChild is only a pointer to it.
    setWidget(m_pChild);
    resize(1000, 700);
    ElementWindows().push_back(this);
    // One watch serves the whole program: it is made with the first element window and outlives
    // it. That is why its handler is static and finds the windows through the list.
    static CMacroFocusWatch s_watch(&CElementWindow::OnWindowSystemFocus);
    connect(this, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates old, Qt::WindowStates now) {
                // Reacts only to the step from inactive to active, so maximising or minimising a
                // window that stays active does not run OnActivated.
                if ((now & Qt::WindowActive) && !(old & Qt::WindowActive))
                    OnActivated();
            });
}

void CElementWindow::OnActivated()
{
    if (!m_pChild)
        return;
    m_pChild->UpdateMainFrameCombos(); // the shared boxes show this window's settings
    if (m_pChild->IsMacroRunning())
        BringMacroWindowToFront();
}

void CElementWindow::BringMacroWindowToFront()
{
    // A macro's own dialog first, then any other program's window titled so.
    for (QWidget* p : QApplication::topLevelWidgets())
    {
        // The title must match as a whole, in upper or lower case, and hidden windows are passed
        // over. The first match ends the search.
        if (p->isVisible() &&
            p->windowTitle().compare(QStringLiteral("Macro"), Qt::CaseInsensitive) == 0)
        {
            // Raising a minimised window would not show it, so it is restored first.
            if (p->isMinimized())
                p->showNormal();
            p->raise();
            p->activateWindow();
            return;
        }
    }
    CWinSelect(CString(L"Macro"), CString(), 0, 0).ActivateOrStart(0);
}

void CElementWindow::OnWindowSystemFocus()
{
    // Stops at the first window with a running macro, since the search for the macro's window is
    // the same whichever element window asks.
    for (CElementWindow* p : ElementWindows())
    {
        if (p->m_pChild && p->m_pChild->IsMacroRunning())
            return BringMacroWindowToFront();
    }
}

// Takes the window apart in a fixed order. It leaves the list first, so that a focus event can no
// longer reach it, then withdraws its form link from the document. The child frame is deleted by
// hand because the base class would do so only after the members, and with them the links, were
// gone.
CElementWindow::~CElementWindow()
{
    auto& windows = ElementWindows();
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
    CZavEditorDoc* pDoc = GetDocument();
    // The link is withdrawn only if it is still this window's own; one set by another window
    // stays. After the document has closed, GetDocument gives null and nothing is touched.
    if (pDoc && pDoc->GetFormDetail() == m_pFormLink.get())
        pDoc->SetFormDetail(nullptr);
    // The frame and its view go before the link they use.
    delete widget();
    m_pChild = nullptr;
}

// Has the signature of ElementWindowFactory, so it can serve as the application's window maker. A
// batch run gets the template frame and so builds no CChildFrame here.
CDocumentFrame* CElementWindow::Create(CZavEditorDoc* pDoc, bool bBatch)
{
    if (bBatch)
        return CTemplateFrame::Create(pDoc, bBatch);
    return new CElementWindow(pDoc);
}

// The child frame's own actions come first: a number known to both is handled there and the
// document does not see it. The base class gets only what the child has no action for.
bool CElementWindow::OnFrameCommand(int nId)
{
    // A command of the window's table is its own, also while disabled.
    if (m_pChild && m_pChild->GetAction(nId))
    {
        m_pChild->OnCommand(nId);
        return true;
    }
    return CDocumentFrame::OnFrameCommand(nId);
}

bool CElementWindow::OnUpdateFrameCommand(CCmdUI& ui)
{
    if (m_pChild && m_pChild->GetAction(ui.GetId()))
    {
        // An action whose state the child does not decide counts as enabled. The request is
        // answered either way, matching OnFrameCommand, which claims the same numbers.
        if (!m_pChild->OnUpdateCommand(ui.GetId(), ui))
            ui.Enable(true);
        return true;
    }
    return CDocumentFrame::OnUpdateFrameCommand(ui);
}

void CElementWindow::OnRecreateLights()
{
    if (m_pChild)
        m_pChild->OnLightsRebuilt();
}

void CElementWindow::OnSettingsChanged()
{
    if (m_pChild)
        m_pChild->OnSettingsChanged();
}

void CElementWindow::OnUpdateTitleRequest()
{
    // The window's own title does not need the child frame, so it is updated before the test.
    UpdateTitle();
    if (!m_pChild)
        return;
    m_pChild->UpdateTitles();
    m_pChild->SyncTitle();
}

void CElementWindow::OnLanguageChanged()
{
    if (m_pChild)
        m_pChild->ApplyLanguage();
}

void CElementWindow::OnLayerChoice(int nCombo, int nLayer)
{
    if (m_pChild)
        m_pChild->OnLayerSetting(nCombo, nLayer);
}

void CElementWindow::OnShowLeftPage(int nPage)
{
    if (m_pChild)
        m_pChild->ShowLeftPage(nPage);
}

void CElementWindow::OnApplicationActivated()
{
    if (m_pChild)
        m_pChild->PostCheckReload();
}
