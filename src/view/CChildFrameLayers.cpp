// CChildFrame board-layer visibility: the four layer settings of the main
// frame's boxes (message 2040) and the layer menu 199: all layers of a
// side, none, or one chosen layer.
#include "view/CChildFrame.h"

#include "view/CCmdUI.h"
#include "view/CViewHost.h"
#include "view/CZavEdView.h"

#include "model/C3DObject.h"
#include "zavfile/CZavFile.h"

// Without a view or a file the earlier settings stay as they are.
void CChildFrame::InitLayerSettings()
{
    CZavFile* pFile = ViewFile();
    if (!m_pView || !pFile)
        return;
    m_nLayerSettings[0] = pFile->GetTopLayer(0);
    m_nLayerSettings[1] = pFile->GetTopLayer(1);
    // Settings 2 and 3 are plain flags derived from the top layers: a top layer of 3 gives 1, a
    // top layer of 0 gives 0.
    m_nLayerSettings[2] = m_nLayerSettings[0] > 0 ? 1 : 0;
    m_nLayerSettings[3] = m_nLayerSettings[1] > 0 ? 1 : 0;
}

void CChildFrame::UpdateMainFrameCombos()
{
    if (!m_pView)
        return;
    for (int n = 0; n < 4; ++n)
        CViewHost::Get()->SetLayerComboSelection(n, m_nLayerSettings[n]);
}

// Changes the state alone and redraws nothing. A selected layer of 0 means that no single layer is
// chosen.
void CChildFrame::ResetLayerVisibility()
{
    m_nSelInnerLayer = m_nSelOuterLayer = 0;
    m_nInnerLayerCount = m_nOuterLayerCount = 0;
    m_bInnerLayersShown = m_bOuterLayersShown = 1;
    m_bInnerOneLayer = m_bOuterOneLayer = 0;
}

void CChildFrame::OnLayerSetting(int nSetting, int nLayer)
{
    ResetLayerVisibility();
    if (!m_pView)
        return;
    m_pView->OnLayerMessage(nSetting, nLayer);
    if (nSetting >= 0 && nSetting < 4)
        m_nLayerSettings[nSetting] = nLayer;
    // These replace the values the reset has just set. They come from settings 0 and 1 whichever
    // setting the message changed.
    m_bInnerLayersShown = m_nLayerSettings[0] > 0;
    m_bOuterLayersShown = m_nLayerSettings[1] > 0;
    UpdateActions();
}

void CChildFrame::ApplyLayerVisibility(bool bInner)
{
    CZavFile* pFile = ViewFile();
    if (!m_pView)
        return;
    CObList* pList = pFile ? pFile->GetObjectList() : nullptr;
    const int nSel = bInner ? m_nSelInnerLayer : m_nSelOuterLayer;
    const int bShown = bInner ? m_bInnerLayersShown : m_bOuterLayersShown;
    for (POSITION pos = pList ? pList->GetHeadPosition() : nullptr; pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(pList->GetNext(pos));
        // Side 1 belongs to the outer layers and every other side to the inner ones. Objects that
        // are no plates keep their drawn state.
        if (!p->IsPlatte() || (p->GetLayerSide() == 1) == bInner)
            continue;
        // A chosen layer outranks the shown flag: with 2 selected, the plates of layer 2 are drawn
        // and the side's others are not. With 0 selected, a set flag draws them all.
        p->SetDrawn(p->GetLayerNumber() == nSel || (nSel == 0 && bShown));
    }
    m_pView->Redraw(true, true);
}

void CChildFrame::SelectLayer(bool bInner, int nLayer)
{
    (bInner ? m_nSelInnerLayer : m_nSelOuterLayer) = nLayer;
    ApplyLayerVisibility(bInner);
}

void CChildFrame::ToggleLayersShown(bool bInner)
{
    int& bShown = bInner ? m_bInnerLayersShown : m_bOuterLayersShown;
    // Hiding must drop the chosen layer too, or ApplyLayerVisibility would go on drawing it.
    if (bShown)
        (bInner ? m_nSelInnerLayer : m_nSelOuterLayer) = 0;
    bShown = !bShown;
    (bInner ? m_bInnerOneLayer : m_bOuterOneLayer) = 0;
    ApplyLayerVisibility(bInner);
}

void CChildFrame::ToggleOneLayer(bool bInner)
{
    int& bOne = bInner ? m_bInnerOneLayer : m_bOuterOneLayer;
    int& nSel = bInner ? m_nSelInnerLayer : m_nSelOuterLayer;
    const int bOld = bOne;
    bOne = !bOld;
    CZavFile* pFile = ViewFile();
    // Switching on without a chosen layer starts at the top one: a top layer of 3 sets both the
    // count and the selection to 3. A layer chosen before is kept.
    if (!bOld && m_pView && nSel == 0)
    {
        const int nTop = pFile ? pFile->GetTopLayer(bInner ? 0 : 1) : 0;
        (bInner ? m_nInnerLayerCount : m_nOuterLayerCount) = nTop;
        nSel = nTop;
        ApplyLayerVisibility(bInner);
    }
    if (!bOne)
    {
        nSel = 0;
        ApplyLayerVisibility(bInner);
    }
}

void CChildFrame::UpdateLayerItem(bool bInner, int nLayer, CCmdUI& ui) const
{
    const bool bShown = (bInner ? m_bInnerLayersShown : m_bOuterLayersShown) != 0;
    const bool bOne = (bInner ? m_bInnerOneLayer : m_bOuterOneLayer) != 0;
    const int nCount = bInner ? m_nInnerLayerCount : m_nOuterLayerCount;
    // With a count of 3, items 1 to 3 can be enabled and item 4 is not. Without a view the count
    // is not looked at.
    ui.Enable(bShown && bOne && !(m_pView && nCount < nLayer));
    ui.SetCheck((bInner ? m_nSelInnerLayer : m_nSelOuterLayer) == nLayer ? 1 : 0);
}
