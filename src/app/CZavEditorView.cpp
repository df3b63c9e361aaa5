// CZavEditorView: an empty view in the window colour.
#include "app/CZavEditorView.h"

#include <QPainter>

CZavEditorView::CZavEditorView(CZavEditorDoc* pDoc, QWidget* pParent)
    : QWidget(pParent), m_pDoc(pDoc)
{
    setMinimumSize(200, 150);
    setFocusPolicy(Qt::StrongFocus);
}

void CZavEditorView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
}
