// CDocumentFrame: the window's side of the document link.
#include "app/CDocumentFrame.h"

#include "view/CCmdUI.h"
#include "app/CZavEditorDoc.h"
#include "app/QtText.h"

#include "view/DocumentCommandIds.h"

#include <QCloseEvent>

// Ties an MDI window to one document so that either side can start the closing. If the document
// closes, its signal clears m_pDoc and the window closes without a question; if the operator
// closes the window, closeEvent asks about saving, lets go of the document and then tells it to
// close. While m_pDoc is set, frame commands go to the document; once it is null they are left
// unanswered. The window deletes itself after closing, so it must be created with new.
CDocumentFrame::CDocumentFrame(CZavEditorDoc* pDoc) : m_pDoc(pDoc)
{
    setAttribute(Qt::WA_DeleteOnClose);
    connect(pDoc, &CZavEditorDoc::modifiedChanged, this, [this](bool b) { setWindowModified(b); });
    connect(pDoc, &CZavEditorDoc::titleChanged, this, &CDocumentFrame::UpdateTitle);
    connect(pDoc, &CZavEditorDoc::closing, this, [this]() {
        m_pDoc = nullptr;
        CloseWithoutQuestion();
    });
    UpdateTitle();
}

void CDocumentFrame::UpdateTitle()
{
    if (!m_pDoc)
        return;
    const CString strPath = m_pDoc->GetPathName();
    // Qt shows its modified mark in place of "[*]" while the window is flagged as modified. A
    // document without a path shows its own title.
    setWindowTitle(ToQt(strPath.IsEmpty() ? m_pDoc->GetTitle() : strPath) + QStringLiteral("[*]"));
    setWindowModified(m_pDoc->IsModified() != FALSE);
}

void CDocumentFrame::CloseWithoutQuestion()
{
    // Set before close, because close runs closeEvent at once and that reads the flag.
    m_bNoQuestion = true;
    close();
}

void CDocumentFrame::closeEvent(QCloseEvent* pEvent)
{
    if (m_pDoc && !m_bNoQuestion)
    {
        // When the save question is cancelled, ignoring the event keeps the window open and still
        // tied to its document.
        if (!m_pDoc->SaveModified())
        {
            pEvent->ignore();
            return;
        }
        CZavEditorDoc* pDoc = m_pDoc;
        // The link is cut and the question switched off before the document is told to close, so a
        // closing that comes back to this window finds nothing left to ask or to close.
        m_pDoc = nullptr;
        m_bNoQuestion = true;
        pDoc->OnCloseDocument();
    }
    // Deletion comes later through the event loop, so this flag tells a window that is going away
    // from one in use.
    m_bClosed = true;
    QMdiSubWindow::closeEvent(pEvent);
}

bool CDocumentFrame::OnFrameCommand(int nId)
{
    if (!m_pDoc)
        return false;
    switch (nId)
    {
    case DocumentCommand::kFileSave: m_pDoc->CmdFileSave(); return true;
    case DocumentCommand::kFileSaveAs: m_pDoc->CmdFileSaveAs(); return true;
    case DocumentCommand::kFileClose: m_pDoc->CmdFileClose(); return true;
    case DocumentCommand::kUp: m_pDoc->CmdUp(); return true;
    case DocumentCommand::kDown: m_pDoc->CmdDown(); return true;
    case DocumentCommand::kToggleText: m_pDoc->CmdToggleText(); return true;
    case DocumentCommand::kEditObject: m_pDoc->CmdEditObject(); return true;
    case DocumentCommand::kCut: m_pDoc->CmdCut(); return true;
    case DocumentCommand::kCopy: m_pDoc->CmdCopy(); return true;
    case DocumentCommand::kPaste: m_pDoc->CmdPaste(); return true;
    case DocumentCommand::kInsertObject: m_pDoc->CmdInsertObject(); return true;
    case DocumentCommand::kEditHeader: m_pDoc->CmdEditHeader(); return true;
    case DocumentCommand::kDeleteObject: m_pDoc->CmdDeleteObject(); return true;
    case DocumentCommand::kUndo: m_pDoc->CmdUndo(); return true;
    case DocumentCommand::kRedo: m_pDoc->CmdRedo(); return true;
    default: return false;
    }
}

// Looks only at the command number, not at the document's state: Paste, for instance, is enabled
// here even when nothing waits to be pasted.
bool CDocumentFrame::OnUpdateFrameCommand(CCmdUI& ui)
{
    // The commands the document answers are enabled while it is open.
    if (m_pDoc && ui.GetId() != 0 && OnFrameCommandKnown(ui.GetId()))
    {
        ui.Enable(true);
        return true;
    }
    return false;
}

// Must list the same commands as the switch in OnFrameCommand. One missing here would still run
// but never be enabled by this class; one missing there would be enabled and do nothing.
bool CDocumentFrame::OnFrameCommandKnown(int nId)
{
    switch (nId)
    {
    case DocumentCommand::kFileSave:
    case DocumentCommand::kFileSaveAs:
    case DocumentCommand::kFileClose:
    case DocumentCommand::kUp:
    case DocumentCommand::kDown:
    case DocumentCommand::kToggleText:
    case DocumentCommand::kEditObject:
    case DocumentCommand::kCut:
    case DocumentCommand::kCopy:
    case DocumentCommand::kPaste:
    case DocumentCommand::kInsertObject:
    case DocumentCommand::kEditHeader:
    case DocumentCommand::kDeleteObject:
    case DocumentCommand::kUndo:
    case DocumentCommand::kRedo: return true;
    default: return false;
    }
}

void CDocumentFrame::OnSaveRequest()
{
    if (m_pDoc)
        m_pDoc->SaveWithBackup();
}
