// CElementWindow: the editor's element window in the MDI area: the
// document frame around the element window frame (CChildFrame) with the
// 3D view, its splitter panes and tab views.
#pragma once

#include "app/CDocumentFrame.h"

#include <memory>

class CChildFrame;
class CElementDocumentLink;
class CElementFormLink;

class CElementWindow : public CDocumentFrame
{
    Q_OBJECT
public:
    explicit CElementWindow(CZavEditorDoc* pDoc);
    ~CElementWindow() override;
    CChildFrame* GetChildFrame() const { return m_pChild; }
    // The maker the application installs (a batch run keeps the template
    // frame: it needs no 3D view).
    static CDocumentFrame* Create(CZavEditorDoc* pDoc, bool bBatch);

private:
    std::unique_ptr<CElementDocumentLink> m_pLink;
    std::unique_ptr<CElementFormLink> m_pFormLink;
    CChildFrame* m_pChild = nullptr;
};
