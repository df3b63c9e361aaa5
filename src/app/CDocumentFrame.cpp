// CDocumentFrame: the window's side of the document link.
#include "app/CDocumentFrame.h"

#include "app/CZavEditorDoc.h"
#include "app/QtText.h"

#include <QCloseEvent>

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
    setWindowTitle(ToQt(strPath.IsEmpty() ? m_pDoc->GetTitle() : strPath) + QStringLiteral("[*]"));
    setWindowModified(m_pDoc->IsModified() != FALSE);
}

void CDocumentFrame::CloseWithoutQuestion()
{
    m_bNoQuestion = true;
    close();
}

void CDocumentFrame::closeEvent(QCloseEvent* pEvent)
{
    if (m_pDoc && !m_bNoQuestion)
    {
        if (!m_pDoc->SaveModified())
        {
            pEvent->ignore();
            return;
        }
        CZavEditorDoc* pDoc = m_pDoc;
        m_pDoc = nullptr;
        m_bNoQuestion = true;
        pDoc->OnCloseDocument();
    }
    QMdiSubWindow::closeEvent(pEvent);
}
