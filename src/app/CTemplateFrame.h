// CTemplateFrame: the element window that shows the template view only;
// the application makes it while no other element window is installed.
#pragma once

#include "app/CDocumentFrame.h"

class CTemplateFrame : public CDocumentFrame
{
    Q_OBJECT
public:
    explicit CTemplateFrame(CZavEditorDoc* pDoc);
    static CDocumentFrame* Create(CZavEditorDoc* pDoc, bool bBatch);
};
