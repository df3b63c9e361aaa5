// CDocumentFrame: the base of an element window in the main frame's MDI
// area, tied to one document. It shows the document's path as its title
// (with the modified mark), asks the document's save question when the
// operator closes it (Cancel keeps it open), closes the document with its
// last window, and goes away when the document closes. The element window
// of the editor derives from it; CTemplateFrame shows only the template
// view.
#pragma once

#include <QMdiSubWindow>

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

protected:
    void closeEvent(QCloseEvent* pEvent) override;

private:
    CZavEditorDoc* m_pDoc; // not owned; null once the document closed
    bool m_bNoQuestion = false;
};

// How the application makes the element window of a document; the element
// window's module installs its own maker. bBatch: a run without an operator
// (no 3D view is needed).
using ElementWindowFactory = CDocumentFrame* (*)(CZavEditorDoc* pDoc, bool bBatch);
