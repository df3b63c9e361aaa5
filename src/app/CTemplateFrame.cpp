// CTemplateFrame: the frame around the template view.
#include "app/CTemplateFrame.h"

#include "app/CZavEditorView.h"

CTemplateFrame::CTemplateFrame(CZavEditorDoc* pDoc) : CDocumentFrame(pDoc)
{
    setWidget(new CZavEditorView(pDoc));
    resize(640, 480);
}

CDocumentFrame* CTemplateFrame::Create(CZavEditorDoc* pDoc, bool)
{
    return new CTemplateFrame(pDoc);
}
