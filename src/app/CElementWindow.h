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

    // What the main frame asks of the element window.
    bool OnFrameCommand(int nId) override;
    bool OnUpdateFrameCommand(CCmdUI& ui) override;
    void OnRecreateLights() override;                    // 2025
    void OnSettingsChanged() override;                   // 2026
    void OnUpdateTitleRequest() override;                // 2036
    void OnLanguageChanged() override;                   // 2037
    void OnLayerChoice(int nCombo, int nLayer) override; // 2040
    void OnShowLeftPage(int nPage) override;             // 2051
    void OnApplicationActivated() override;              // 2054, posted

private:
    // The window became the active one: the layer boxes follow it, and
    // while its macro runs the macro's window comes to the front.
    void OnActivated();
    static void BringMacroWindowToFront();
    // The program got the window system's focus: a running macro's window
    // comes to the front (its dialog blocks the window the operator
    // activated, so no activation of the element window reaches Qt).
    static void OnWindowSystemFocus();

    std::unique_ptr<CElementDocumentLink> m_pLink;
    std::unique_ptr<CElementFormLink> m_pFormLink;
    CChildFrame* m_pChild = nullptr;
};
