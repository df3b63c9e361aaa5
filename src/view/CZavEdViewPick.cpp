// CZavEdView picking and selection: the selection-mode render, the choice
// among the hits, selecting and deselecting, the pointer, and the right
// button's solid toggle.
#include "view/CZavEdView.h"

#include "view/CPickHits.h"
#include "view/IEditDialogRunner.h"
#include "view/CViewDocument.h"
#include "view/CViewForm.h"
#include "view/CViewGLScope.h"
#include "view/CViewSettings.h"

#include "model/C3DObject.h"
#include "zavfile/CZavFile.h"
#include "zavfile/ZavEditCommand.h"
#include "core/ZavTyp.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <bit>
#include <vector>

namespace
{
// Finds the object under a point by rendering the scene in OpenGL selection mode, then selects it
// or toggles its solid drawing. PickAt runs the pass and hands the hit records to ProcessHits,
// which turns names into objects and passes one on to SelectPicked or ToggleSolidPicked. This size
// is used for the buffer, for glSelectBuffer and for the walk over the records, so the three must
// agree. PreparePickCull works before the pass to leave out objects the region cannot reach. The
// rest handles selection from outside, the pointer and the edit dialog, with m_pSelected as the
// shared current selection.
constexpr int kSelectBufferSize = 1024;
} // namespace

void CZavEdView::PickAt(int x, int y, int nMode, bool bCtrl)
{
    CViewGLScope gl(this);
    if (!gl.IsReady())
        return;
    std::vector<GLuint> buffer(kSelectBufferSize);
    const int nHits = RunSelectionPass(x, y, buffer.data());
    // The count is -1 when the hit records overflowed the buffer, so such a pass picks nothing.
    if (nHits > 0)
        ProcessHits(buffer.data(), nHits, nMode, bCtrl);
}

// The caller's buffer must hold kSelectBufferSize entries, because RunSelectionPass announces that
// size to OpenGL. A negative count after an overflow is passed on.
int CZavEdView::SelectHitsAt(int x, int y, unsigned* pBuffer)
{
    CViewGLScope gl(this);
    return gl.IsReady() ? RunSelectionPass(x, y, pBuffer) : 0;
}

// Multiplies onto the current matrix instead of loading its own, so that a pick matrix can be set
// up in front of it.
void CZavEdView::MultViewProjection() const
{
    const CViewProjection& p = m_proj;
    if (p.m_bOrtho)
        glOrtho(p.m_fLeft, p.m_fRight, p.m_fBottom, p.m_fTop, p.m_fOrthoNear, p.m_fOrthoFar);
    else
        glFrustum(p.m_fLeft, p.m_fRight, p.m_fBottom, p.m_fTop, p.m_fNear, p.m_fFar);
}

// The pass over the whole scene under the pick region; the objects the
// region cannot reach are left out (CPickCull), which changes no record.
int CZavEdView::RunSelectionPass(int x, int y, unsigned* pBuffer)
{
    // Needs a current GL context; both callers open a CViewGLScope first.
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    const qreal dpr = devicePixelRatioF();
    const double px = x * dpr, py = vp[3] - y * dpr;
    if (!PreparePickCull(px, py, vp))
        m_pickCull.EndPass();
    // OpenGL requires the buffer to be set before selection mode is entered.
    glSelectBuffer(kSelectBufferSize, pBuffer);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glRenderMode(GL_SELECT);
    glLoadIdentity();
    gluPickMatrix(px, py, 2, 2, vp);
    MultViewProjection();
    m_bPicking = true;
    RenderScene();
    m_bPicking = false;
    m_pickCull.EndPass();
    const int nHits = glRenderMode(GL_RENDER);
    // Selected again before the pop, since drawing the scene may have left another matrix mode
    // current.
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    return nHits;
}

// What the view's settings add to what the objects draw.
uint64_t CZavEdView::DrawingSettings(CZavFile* pFile) const
{
    uint64_t h = 0;
    // Each value is folded into the result so far, so the order counts as well. A display setting
    // that is not mixed in can change without changing the result.
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 0x100000001B3ull + 0x9E3779B97F4A7C15ull; };
    for (const int v : {m_bNailDisplay, int(m_bEdgesMode), m_nSolidWire, m_bAllWire,
                        int(m_bExplode), int(pFile->m_bSolidWireMode), int(pFile->m_bDrawSolid),
                        int(pFile->m_bDrawWire), CViewSettings::GetTxtAll()})
        mix(static_cast<uint64_t>(v));
    // Takes the bits of the float: converted to integers, steps of 1.25 and 1.5 would both count
    // as 1.
    mix(static_cast<uint64_t>(std::bit_cast<uint32_t>(m_fExplodeStep)));
    for (const unsigned char b : m_flags.m_abShow)
        mix(b);
    return h;
}

// x and y are device pixels counted from the bottom, as RunSelectionPass works them out. False
// means the pass runs without culling, because it is switched off or the file or the projection is
// missing.
bool CZavEdView::PreparePickCull(double x, double y, const int* pViewport)
{
    CZavFile* pFile = GetZavFile();
    if (!m_bPickCulling || !pFile || !HasProjection())
        return false;
    pFile->SettleEdits(); // as the pass does first
    double mv[16], pick[16], view[16];
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Builds the modelview on a pushed matrix, zero point first and scene transform second, and
    // reads it back; the pop leaves the current matrix as it was.
    glLoadIdentity();
    ApplyZeroPoint(pFile);
    ApplySceneTransform(pFile);
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPickMatrix(x, y, 2, 2, const_cast<GLint*>(pViewport));
    MultViewProjection();
    glGetDoublev(GL_PROJECTION_MATRIX, pick);
    // The same projection once more without the pick matrix, so that Prepare gets the full view
    // next to the narrow pick region.
    glLoadIdentity();
    MultViewProjection();
    glGetDoublev(GL_PROJECTION_MATRIX, view);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    // The spread state the pass draws in (see DrawObjects).
    g_bSpreadMode = m_bExplode != 0;
    g_fExplodeStep = m_fExplodeStep;
    m_region.BeginPick(DrawStamp(pFile));
    return m_pickCull.Prepare(pFile, pick, view, mv, DrawingSettings(pFile));
}

C3DObject* CZavEdView::ObjectOfName(CZavFile* pFile, unsigned nName) const
{
    if (nName == 0)
        return nullptr;
    return pFile->FindDrawnObject(nName);
}

void CZavEdView::ProcessHits(const unsigned* pBuffer, int nHits, int nMode, bool bCtrl)
{
    const CPickChoice c = ProcessHitRecords(pBuffer, kSelectBufferSize, nHits);
    CZavFile* pFile = GetZavFile();
    if (!c.bWalked || !pFile)
        return;
    C3DObject* pObject = ObjectOfName(pFile, c.nBestName);
    // A best hit without an object, or on a kModul, gives way to another hit: the previous best if
    // there is one, else the first other. If that name finds no object either, the first choice
    // stays.
    if ((!pObject || pObject->GetTyp() == ZavTyp::kModul) && nHits >= 2)
    {
        const unsigned nOther = c.nPreviousBest ? c.nPreviousBest : c.nFirstOther;
        if (C3DObject* pOther = ObjectOfName(pFile, nOther))
            pObject = pOther;
    }
    if (pObject)
    {
        // For types other than kPP the parent stays null, and then Ctrl has no effect in
        // SelectPicked.
        C3DObject* pParent =
            pObject->GetTyp() == ZavTyp::kPP ? pObject->GetParentBauteil() : nullptr;
        if (nMode == 0)
            SelectPicked(pFile, pObject, pParent, bCtrl);
        else
            ToggleSolidPicked(pObject);
    }
    Redraw(false, true);
}

// With m_nSelMode 0 the old selection is cleared first; in other modes picks add up, and picking a
// selected object takes it out. Ctrl on an object with a parent selects both, and the parent
// becomes m_pSelected and the form's choice, while the info text stays that of the object.
void CZavEdView::SelectPicked(CZavFile* pFile, C3DObject* pObject, C3DObject* pParent, bool bCtrl)
{
    const bool bSingle = m_nSelMode == 0;
    if (bSingle)
        pFile->DeselectAll(true);
    if (pObject->GetSelectState() != 0)
    {
        if (pParent && bCtrl)
            pFile->DeselectObject(pParent);
        else
        {
            if (pParent && pParent->GetSelectState() != 0)
                pFile->DeselectObject(pParent);
            pObject->SetSelectState(0);
        }
        if (bSingle)
            m_pSelected = nullptr;
    }
    else
    {
        pObject->SetSelectState(1);
        if (CViewForm* pForm = GetForm())
            pForm->SelectObjectById(
                static_cast<int>((pParent && bCtrl ? pParent : pObject)->GetId()));
        if (pParent && bCtrl)
        {
            if (bSingle && m_pSelected && m_pSelected != pParent)
                pFile->DeselectObject(m_pSelected);
            pParent->SetSelectState(1);
            m_pSelected = pParent;
        }
        else
            m_pSelected = pObject;
    }
    if (m_pDocument)
        m_pDocument->SetInfoText(pObject->GetInfoText());
}

// Switching off also reaches the objects in m_plBO, switching on does not: after off and on again
// the object is solid while these stay off.
void CZavEdView::ToggleSolidPicked(C3DObject* pObject)
{
    if (!pObject->IsDrawSolid())
    {
        pObject->SetDrawSolid(true);
        return;
    }
    pObject->SetDrawSolid(false);
    CObListChecked* pDrillings = pObject->m_plBO;
    for (POSITION pos = pDrillings ? pDrillings->GetHeadPosition() : nullptr; pos;)
        static_cast<C3DObject*>(pDrillings->GetNext(pos))->SetDrawSolid(false);
}

void CZavEdView::ShowObjectInView(C3DObject* pObject)
{
    CZavFile* pFile = GetZavFile();
    if (!pObject || !pFile)
        return;
    // The one selected before goes back to its colour while it is still in
    // the element (IsObjectInFile asks about the header block instead).
    CZavObjectList* pList = pFile->GetObjectList();
    // Membership is checked before m_pSelected is used, since the object may have left the element
    // in the meantime.
    if (m_nSelMode == 0 && m_pSelected && pList && pList->Contains(m_pSelected))
    {
        SetUpdateLock(0);
        pFile->DeselectObject(m_pSelected);
        pFile->AssignLineNumbers(nullptr);
        SetUpdateLock(1);
    }
    pObject->SetSelectState(1);
    m_pSelected = pObject;
    if (m_pDocument)
        m_pDocument->SetInfoText(pObject->GetInfoText());
    if (m_bPtrOnBegin)
        UpdatePointer(pObject, true);
    Redraw(false, false);
}

void CZavEdView::RefreshSelectionFromForm()
{
    CViewForm* pForm = GetForm();
    CZavFile* pFile = GetZavFile();
    if (!pForm || !pFile)
        return;
    C3DObject* pObject = pForm->GetSelectedObject();
    // Cleared here in any case, so old markers go even when nothing is selected, and UpdatePointer
    // need not clear again.
    pFile->ClearMarkers();
    if (pObject && m_bPtrOnBegin)
        UpdatePointer(pObject, false);
}

void CZavEdView::ClearSelection()
{
    if (CZavFile* pFile = GetZavFile())
    {
        pFile->DeselectAll(true);
        m_pSelected = nullptr;
    }
}

void CZavEdView::SetModified(BOOL bModified)
{
    if (m_pDocument)
        m_pDocument->SetModifiedFlag(bModified);
}

void CZavEdView::ToggleDeactivated(C3DObject* pObject)
{
    if (!pObject)
        return;
    pObject->ToggleDeactivated(CViewSettings::GetTxtAll() != 0);
    const int t = pObject->GetTyp();
    // Toggling one of these three types does not mark the document as modified.
    if (t != ZavTyp::kNC && t != ZavTyp::kPSZ && t != ZavTyp::kUnknown)
        SetModified(TRUE);
}

// pbCancelled must not be null; it is written before any return. Result 1 means accepted and 2
// cancelled. An edit closed with 1 but without a change resets the form's last command and leaves
// the document unmodified.
void CZavEdView::ShowEditDialog(int nMode, C3DObject* pObject, int nRow, bool* pbCancelled)
{
    *pbCancelled = false;
    if (!pObject)
        return;
    const int t = pObject->GetTyp();
    const auto command = static_cast<ZavEdit::Command>(nMode);
    if (command == ZavEdit::kEdit && (t == ZavTyp::kEndModul || t == ZavTyp::kNC))
        return;
    BOOL bModified = FALSE;
    m_bInEditDialog = true;
    // Reset before Run, so that only a frame asked for during this dialog is requested afterwards.
    m_bFrameAfterDialog = false;
    const int nResult =
        IEditDialogRunner::Get()->Run(this, nMode, pObject, nRow, GetZavFile(), &bModified);
    m_bInEditDialog = false;
    // With every refresh that follows, in one frame; a frame the program
    // asked for while the dialog closed is asked for still.
    if (m_bFrameAfterDialog)
        RequestPaint();
    *pbCancelled = nResult == 2;
    CViewForm* pForm = GetForm();
    if (command == ZavEdit::kEdit && (nResult != 1 || !bModified) && pForm)
        pForm->ResetLastCommand();
    // A changed record, or an object placed after Cut, changes the
    // element; a cancelled dialog has put everything back.
    if ((command == ZavEdit::kEdit && nResult == 1 && bModified) ||
        (command == ZavEdit::kCut && nResult == 1))
        SetModified(TRUE);
    if (pForm)
        pForm->OnSelChangeObjectList();
}

// Places the pointer only for a selected object while m_bPtrOnBegin is set; otherwise the label
// position is marked invalid. Clearing comes first, so a null object still removes the old markers
// when asked to.
void CZavEdView::UpdatePointer(C3DObject* pObject, bool bClearMarkers)
{
    if (bClearMarkers)
        ClearMarkers();
    if (!pObject)
        return;
    if (pObject->GetSelectState() != 0 && m_bPtrOnBegin)
    {
        const int h = height();
        // Two thirds of the view height: 600 gives 600 - 200 = 400.
        pObject->SetLabelPosition(0, static_cast<int>(h - h / 3.0), m_nFrameColor,
                                  m_bPtrSphere != 0, m_proj.CalcPointerRadius(m_nPtrSize),
                                  m_nPtrQuadricStyle, m_nPtrTransparency, 0);
    }
    else
        pObject->SetLabelPositionValid(false);
}

void CZavEdView::ClearMarkers()
{
    if (CZavFile* pFile = GetZavFile())
        pFile->ClearMarkers();
}
