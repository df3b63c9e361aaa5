// CZavEditorView: the template's nominal view of a document. It draws
// nothing of the element (the element window builds its own views) and
// handles no command; it only fills its area.
#pragma once

#include <QWidget>

class CZavEditorDoc;

class CZavEditorView : public QWidget
{
    Q_OBJECT
public:
    explicit CZavEditorView(CZavEditorDoc* pDoc, QWidget* pParent = nullptr);
    CZavEditorDoc* GetDocument() const { return m_pDoc; }

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    CZavEditorDoc* m_pDoc; // not owned
};
