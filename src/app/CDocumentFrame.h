// CDocumentFrame: the base of an element window in the main frame's MDI
// area, tied to one document. It shows the document's path as its title
// (with the modified mark), asks the document's save question when the
// operator closes it (Cancel keeps it open), closes the document with its
// last window, and goes away when the document closes. The element window
// of the editor derives from it; CTemplateFrame shows only the template
// view.
#pragma once

#include <QMdiSubWindow>

class CCmdUI;
class CZavEditorDoc;

class CDocumentFrame : public QMdiSubWindow
{
    Q_OBJECT
public:
    explicit CDocumentFrame(CZavEditorDoc* pDoc);
    CZavEditorDoc* GetDocument() const { return m_pDoc; }
    // Closes without a question (the document has asked already).
    void CloseWithoutQuestion();
    void UpdateTitle();
    // The window has accepted its closing (it goes away with the event loop).
    bool IsClosed() const { return m_bClosed; }

    // ---- what the main frame asks of an element window ----------------------
    // A command of the frame's menus, toolbars or function keys, offered to
    // the active element window first; FALSE: not handled here. The base
    // passes the document commands to its document.
    virtual bool OnFrameCommand(int nId);
    // The update request of a command; FALSE: not answered here.
    virtual bool OnUpdateFrameCommand(CCmdUI& ui);
    virtual void OnRecreateLights() {}                     // lights rebuilt
    virtual void OnSettingsChanged() {}                    // settings applied
    virtual void OnUpdateTitleRequest() { UpdateTitle(); } // title update
    virtual void OnLanguageChanged() {}                    // re-translate
    virtual void OnSaveRequest();                          // save its document
    virtual void OnLayerChoice(int nCombo, int nLayer) { (void)nCombo, (void)nLayer; }
    virtual void OnShowLeftPage(int nPage) { (void)nPage; }
    virtual void OnApplicationActivated() {} // reload check

protected:
    // The document commands of OnFrameCommand.
    static bool OnFrameCommandKnown(int nId);
    void closeEvent(QCloseEvent* pEvent) override;

private:
    CZavEditorDoc* m_pDoc; // not owned; null once the document closed
    bool m_bNoQuestion = false;
    bool m_bClosed = false;
};

// How the application makes the element window of a document; the element
// window's module installs its own maker. bBatch: a run without an operator
// (no 3D view is needed).
using ElementWindowFactory = CDocumentFrame* (*)(CZavEditorDoc* pDoc, bool bBatch);
