// CZavEdView display modes and visibility filters: solid, wire and edges,
// explode, nail display, the per-family visibility flags, the layer
// messages and the document commands the view forwards.
#include "view/CZavEdView.h"

#include "core/ZavTyp.h"
#include "view/DocumentCommandIds.h"

#include "view/CEinzelStabDlg.h"
#include "view/CViewDocument.h"
#include "view/CViewForm.h"
#include "view/CViewHost.h"

#include "core/CElementText.h"
#include "core/CTools.h"
#include "core/CObListChecked.h"
#include "model/C3DObject.h"
#include "operations/nails/CNR.h"
#include "zavfile/CZavFile.h"

namespace
{
// Switches how the element's drawn objects appear: solid, wire or both, spread apart, and shown or
// hidden by type and layer. The solid and wire state lives in the view's members, in flags of
// CZavFile and in the objects of the draw list, and the mode methods keep these in step. Type and
// layer changes go through SetDisplayOption, which updates the file-wide state and then walks the
// draw list in VisitDrawList. Where a method repaints, it does so after the state is set. The rest
// forwards document commands and keeps the single-member window on the current file.
constexpr int kAllTypes = 0;

// A null draw list gives no calls, but pFile itself must not be null. GetNext moves pos on before
// f runs.
template <class F>
void ForEachDrawn(CZavFile* pFile, F f)
{
    CObListChecked* pList = pFile->GetDrawList();
    for (POSITION pos = pList ? pList->GetHeadPosition() : nullptr; pos;)
        f(static_cast<C3DObject*>(pList->GetNext(pos)));
}

// Types whose drawn flag action 3 sets object by object; for other types the toggle leaves the
// objects' own flags alone.
bool IsDrawnByFlag(int t)
{
    return (t >= ZavTyp::kOG && t <= ZavTyp::kBT6) || t == ZavTyp::kPSG || t == ZavTyp::kPAF ||
           t == ZavTyp::kNR || t == ZavTyp::kMPL;
}
} // namespace

// Leaving the all-wire mode has to touch the objects, since ApplyWireToAll switched their solid
// drawing off. Otherwise only the edges need to go.
void CZavEdView::SetSolid(bool bRepaint)
{
    m_nSolidWire = 1;
    if (CZavFile* pFile = GetZavFile())
    {
        pFile->m_bDrawSolid = true;
        pFile->m_bDrawWire = false;
    }
    if (m_bAllWire)
    {
        ApplyWireToAll(false);
        SetDrawMode(false);
    }
    else
    {
        if (m_bEdgesMode)
            SetDrawMode(false);
        // m_bEdgesMode is 0 by now in either case, so action 8 hides the edges and clears
        // m_bDrawWire but keeps each object's solid flag, even one toggled by a pick.
        SetDisplayOption(kAllTypes, 8, m_bEdgesMode);
    }
    if (bRepaint)
        RepaintWindow();
}

void CZavEdView::SetWire(bool bRepaint)
{
    m_nSolidWire = 2;
    if (CZavFile* pFile = GetZavFile())
    {
        pFile->m_bDrawSolid = false;
        pFile->m_bDrawWire = true;
    }
    // Already all wire: this returns before the repaint too, so bRepaint has no effect here.
    if (m_bAllWire)
        return;
    ApplyWireToAll(true);
    SetDrawMode(false);
    if (bRepaint)
        RepaintWindow();
}

// Flips the edges on top of solid drawing. From edges off, m_bEdgesMode becomes 1 and action 8
// makes the objects solid with edges; from edges on it becomes 0, and the same action removes the
// edges and puts m_bDrawWire back to false.
void CZavEdView::ToggleSolidAndWire(bool bRedraw)
{
    m_nSolidWire = 0;
    if (CZavFile* pFile = GetZavFile())
        pFile->m_bDrawSolid = pFile->m_bDrawWire = true;
    if (m_bEdgesMode)
        SetDrawMode(false);
    else
    {
        ApplyWireToAll(false);
        SetDrawMode(true);
    }
    SetDisplayOption(kAllTypes, 8, m_bEdgesMode);
    if (bRedraw)
        Redraw(false, true);
}

void CZavEdView::ApplyWireToAll(bool bWire)
{
    // Set before the file check, so the view's mode holds even when there is no object to change.
    m_bAllWire = bWire;
    CZavFile* pFile = GetZavFile();
    if (!pFile || !pFile->HasObjects())
        return;
    ForEachDrawn(pFile, [bWire](C3DObject* p) {
        p->SetDrawSolid(!bWire);
        p->SetShowEdges(false);
    });
}

// Records the mode in the view and the file only; the objects' edges change through ApplyWireToAll
// or action 8.
void CZavEdView::SetDrawMode(bool bEdges)
{
    m_bEdgesMode = bEdges ? 1 : 0;
    if (CZavFile* pFile = GetZavFile())
        pFile->m_bSolidWireMode = bEdges;
}

void CZavEdView::ToggleExplode(bool bRepaint)
{
    m_bExplode = m_bExplode ? 0 : 1;
    if (bRepaint)
        RepaintWindow();
}

void CZavEdView::ToggleNailDisplay()
{
    // Every nail row of the draw list takes the flag: nails as 3D glyphs
    // ("HiTech") or as crosses ("Kreuz").
    m_bNailDisplay = m_bNailDisplay ? 0 : 1;
    CZavFile* pFile = GetZavFile();
    CObList* pList = pFile ? pFile->GetDrawList() : nullptr;
    for (POSITION pos = pList ? pList->GetHeadPosition() : nullptr; pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(pList->GetNext(pos));
        // The type test is what makes the cast to CNR valid.
        if (p->GetTyp() == ZavTyp::kNR)
            static_cast<CNR*>(p)->SetDisplayFlag(m_bNailDisplay);
    }
    Redraw(false, true);
}

void CZavEdView::ReloadTypeTexts()
{
    CZavFile* pFile = GetZavFile();
    CElementText* pTexts = pFile ? pFile->GetTypeTexts() : nullptr;
    if (!pTexts)
        return;
    pTexts->SetFile(CTools::GetLanguageFilePath(CViewHost::Get()->GetLanguage(), L"ZavWorks"));
    pTexts->SetSection(CString(L"Sprache"));
    pTexts->ResetLists();
    pFile->InitTypeTextIds();
}

// In the draw-list walk, actions 4, 5 and 8 act only with type 0, meaning all types, and actions
// 2, 3, 6 and 7 only with a single type. Without a file or a form nothing happens, not even the
// toggle of the type's flag.
void CZavEdView::SetDisplayOption(int nTyp, int nAction, unsigned char bFlag)
{
    CZavFile* pFile = GetZavFile();
    CViewForm* pForm = GetForm();
    if (!pFile || !pForm)
        return;
    if (nTyp == kAllTypes && nAction == 5)
    {
        pFile->ResetLayerVisibleFlags();
        pFile->ClearLayerFlags2();
        pForm->SetShowTextLines(m_flags.IsTextShown());
        pForm->FillObjectList(1, nullptr);
    }
    if (nAction == 3)
    {
        // Flipped first, because ApplyTypeToggle and the walk read the new state from m_flags.
        ToggleTypeFlag(nTyp);
        ApplyTypeToggle(pFile, nTyp);
        if (CTools::IsLayerType(nTyp) || (nTyp >= ZavTyp::kSG && nTyp <= ZavTyp::kFRZ) ||
            nTyp == ZavTyp::kTXT)
            return;
    }
    VisitDrawList(pFile, nTyp, nAction, bFlag);
}

void CZavEdView::ApplyTypeToggle(CZavFile* pFile, int nTyp)
{
    const bool bShown = m_flags.IsShown(nTyp);
    if (CTools::IsPL(nTyp))
        pFile->SetPlxLayerDrawn(nTyp, bShown);
    else if (CTools::IsSL(nTyp))
        pFile->SetSlxLayerDrawn(nTyp, bShown);
    else if (nTyp >= ZavTyp::kBOX && nTyp <= ZavTyp::kBOZ)
        pFile->SetDrillingDrawn(nTyp, bShown);
    else if (nTyp == ZavTyp::kSG)
        pFile->SetSawCutListsDrawn(nTyp, m_flags.IsFamilyShown(CViewFlags::kSawCuts));
    else if (nTyp == ZavTyp::kFRZ)
        pFile->SetMillingListsDrawn(nTyp, m_flags.IsFamilyShown(CViewFlags::kMillings));
}

void CZavEdView::VisitDrawList(CZavFile* pFile, int nTyp, int nAction, unsigned char bFlag)
{
    if (!pFile->HasObjects())
        return;
    const CReal h = pFile->CalcLayerPosition(0, 1, 1, false, false);
    ForEachDrawn(pFile, [&](C3DObject* p) {
        if (nTyp == kAllTypes)
        {
            if (nAction == 4 && p->GetSelectState() != 0)
                p->SetSelectState(0);
            else if (nAction == 5)
                pFile->UpdateDrawnFlag(p, h);
            else if (nAction == 8)
            {
                // Flag 1 also forces solid drawing; flag 0 only removes the edges, so an object
                // that is not solid stays that way.
                if (bFlag == 1)
                {
                    p->SetDrawSolid(true);
                    pFile->m_bDrawSolid = true;
                }
                p->SetShowEdges(bFlag != 0);
                pFile->m_bDrawWire = bFlag != 0;
            }
            return;
        }
        if (p->GetTyp() != nTyp)
            return;
        // Action 2 is how SetTransparentLayers marks its layers: through the objects' wire flag.
        if (nAction == 2)
            p->SetDrawWire(bFlag != 0);
        else if (nAction == 3 && IsDrawnByFlag(nTyp))
            p->SetDrawn(m_flags.IsShown(nTyp));
        else if (nAction == 6 || nAction == 7)
            p->SetDrawn(bFlag != 0);
    });
}

// n is the highest layer index to show: with n = 2 the indices 0 to 2 get flag 1 and 3 to 9 get 0,
// while n = -1 hides all ten. Actions 6 and 7 have the same effect in VisitDrawList.
void CZavEdView::SetVisibleLayers(int nFirstCode, int n)
{
    const int nAction = CTools::IsPLI(nFirstCode) || CTools::IsSLI(nFirstCode) ? 6 : 7;
    for (int i = 9; i >= 0; --i)
        SetDisplayOption(CTools::GetLayerTypeShifted(nFirstCode, i), nAction, n >= i ? 1 : 0);
    Redraw(false, true);
}

// n counts from 1, and 0 clears the flag on all ten layers. With n = 3 the indices 2 to 9 are set
// and 0 and 1 are cleared.
void CZavEdView::SetTransparentLayers(int nFirstCode, int n)
{
    for (int i = 0; i < 10; ++i)
        SetDisplayOption(CTools::GetLayerTypeShifted(nFirstCode, i), 2,
                         (n != 0 && i >= n - 1) ? 1 : 0);
    Redraw(false, true);
}

// SetVisibleLayers wants an index from 0, hence the minus 1 in cases 0 and 1; SetTransparentLayers
// does that subtraction itself and gets nLayer as it is.
void CZavEdView::OnLayerMessage(int wParam, int nLayer)
{
    switch (wParam)
    {
    case 0:
        SetVisibleLayers(19, nLayer - 1);
        SetVisibleLayers(37, nLayer - 1);
        break;
    case 1:
        SetVisibleLayers(28, nLayer - 1);
        SetVisibleLayers(46, nLayer - 1);
        break;
    case 2:
        SetTransparentLayers(ZavTyp::kPLI1, nLayer);
        SetTransparentLayers(ZavTyp::kSLI1, nLayer);
        break;
    case 3:
        SetTransparentLayers(ZavTyp::kPLA1, nLayer);
        SetTransparentLayers(ZavTyp::kSLA1, nLayer);
        break;
    default: break;
    }
}

void CZavEdView::OnDocumentCommand(int nId)
{
    if (nId == 2038)
    {
        if (m_pDocument)
            m_pDocument->SaveWithBackup();
        return;
    }
    if (m_pDocument)
        m_pDocument->RunCommand(nId);
    if (nId == DocumentCommand::kUndo || nId == DocumentCommand::kRedo)
        ApplyLights(); // the objects were read anew
}

void CZavEdView::ShowSingleMemberList()
{
    if (!m_pEinzelStab)
    {
        m_pEinzelStab = new CEinzelStabDlg(this);
        m_pEinzelStab->SetView(this, GetZavFile());
    }
    // Handed over at each showing, since a window kept from before may still hold an earlier file.
    m_pEinzelStab->SetView(this, GetZavFile());
    m_pEinzelStab->show();
    m_pEinzelStab->raise();
}

// True only when a visible window was hidden, so the caller can tell whether there is one to bring
// back.
bool CZavEdView::HideSingleMemberListForRun()
{
    if (!m_pEinzelStab || !m_pEinzelStab->isVisible())
        return false;
    m_pEinzelStab->hide(); // stays marked as shown: the grid keeps being rebuilt
    return true;
}

// A hidden window is refreshed too. SetView comes first so that Refresh works with the current
// file.
void CZavEdView::OnUpdate()
{
    if (m_pEinzelStab)
    {
        m_pEinzelStab->SetView(this, GetZavFile());
        m_pEinzelStab->Refresh(false);
    }
}
