// The property form: the object list, its row colours and the selection.
#include "editing/CZavEdFormDetail.h"

#include "view/CChildFrame.h"
#include "view/CColorListBox.h"
#include "view/CMenuViewCalls.h"
#include "view/CViewDocument.h"
#include "view/CZavEdView.h"

#include "core/ZavPalette.h"
#include "core/ZavTyp.h"
#include "model/C3DObject.h"
#include "parts/beams/CBalken.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavObjectList.h"

#include <QApplication>

namespace
{
// Raises a flag for the length of a scope while the form itself changes the list's rows or
// selection. The destructor restores the former value instead of false, so an inner guard does not
// lower the flag of an outer one, and early returns are covered too.
class CFillGuard
{
public:
    explicit CFillGuard(bool& b) : m_b(b), m_bOld(b) { m_b = true; }
    ~CFillGuard() { m_b = m_bOld; }

private:
    bool& m_b;
    bool m_bOld;
};
} // namespace

// Maps the state code of a record to a palette index. Codes 0 and 1 share one colour, and 7 is the
// code that the checks in this form give to a faulty record. An unknown code yields -1, which
// RowColour turns into black.
int CZavEdFormDetail::ColourIndexOfCode(int nCode)
{
    switch (nCode)
    {
    case 0:
    case 1: return 15;
    case 2: return 27;
    case 3: return 5;
    case 4: return 35;
    case 5: return 26;
    case 6: return 36;
    case 7: return 39;
    case 8: return 40;
    case 9: return 3;
    default: return -1;
    }
}

COLORREF CZavEdFormDetail::RowColour(int nCode)
{
    const int n = ColourIndexOfCode(nCode);
    if (n < 0)
        return RGB(0, 0, 0);
    const ZavPalette::Rgb& c = ZavPalette::Get(n);
    return RGB(c.r, c.g, c.b);
}

// Decides which objects have a row. Filling the list, finding the object of a row and finding the
// row of an object all count with this test; if one of them used another, rows and objects would
// drift apart.
bool CZavEdFormDetail::IsListed(C3DObject* p) const
{
    if (p->IsHidden())
        return false;
    return m_bShowTextLines || (p->GetTyp() != ZavTyp::kTXT && !p->IsDeactivated());
}

// ---- filling ----------------------------------------------------------------------------------

void CZavEdFormDetail::FillObjectList(BOOL bSkipCheck, C3DObject* pChanged)
{
    if (!m_bKeepView && m_pDoc && GetView())
        GetView()->RepaintWindow();
    if (!m_pObjectList)
        return;
    CFillGuard guard(m_bFilling);
    // Reset for each pass, so that several beams repaired in one refill share a single undo step.
    m_bFillPushedUndo = false;
    std::vector<CColorListBox::Row> rows;
    // TRUE while the changed object has not been reached yet. Without pChanged every object is
    // checked. With it, objects before it are skipped, then it is checked itself, and after it
    // only its dependents. In a list A, B, C, D without polygon machinings, where B changed and C
    // belongs to B, just B and C are checked.
    bool bAhead = pChanged != nullptr;
    for (POSITION pos = m_pObjectList->GetHeadPosition(); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(m_pObjectList->GetNext(pos));
        bool bFailed = false;
        // This check runs even when bSkipCheck is set.
        if (p->IsPPBearbeitung())
            CheckPolygonMachining(p, &bFailed, &bAhead, pChanged);
        // A polygon that has just failed is left out, since CheckObjectState could overwrite its
        // code 7.
        if (!bSkipCheck && !bFailed)
        {
            if (!pChanged)
                CheckObjectState(p->GetTyp(), p);
            else if (bAhead && p == pChanged)
            {
                // A changed vertex can alter its parent's state, so the parent is checked first.
                C3DObject* pParent = p->GetParentBauteil();
                if (p->IsPP() && pParent)
                    CheckObjectState(pParent->GetTyp(), pParent);
                CheckObjectState(p->GetTyp(), p);
                bAhead = false;
            }
            else if (!bAhead && DependsOn(p, pChanged))
                CheckObjectState(p->GetTyp(), p);
        }
        // Text and colour are read after the object's own checks, which may have changed both.
        if (IsListed(p))
            rows.push_back({p->GetOrgString(), RowColour(p->GetUngueltig())});
    }
    // Only the rows that differ from the list's are taken out and put in.
    m_lbObjects->setUpdatesEnabled(false);
    m_lbObjects->SetRows(std::move(rows));
    m_lbObjects->setUpdatesEnabled(true);
    m_pSelectedRecord = nullptr; // the rows show the element again
    // No row matches -1, so GetSelectedObject looks the object up by counting until a row is
    // selected again.
    m_nSelectedRow = -1;
    // Recorded only for a pass with checks; EditSelectedObject reads it to save a second identical
    // refill.
    m_pRefilledFor = bSkipCheck ? nullptr : pChanged;
}

// An object depends on the changed one through its part, its module or its RBE, or through the
// part of its part, as a vertex does whose polygon lies on a changed beam. Deeper levels are not
// followed. pChanged must not be null, or every object without a parent would match.
bool CZavEdFormDetail::DependsOn(C3DObject* p, C3DObject* pChanged) const
{
    C3DObject* pPart = p->GetParentBauteil();
    return pPart == pChanged || p->GetParentModul() == pChanged || p->GetParentRBE() == pChanged ||
           (pPart && pPart->GetParentBauteil() == pChanged);
}

void CZavEdFormDetail::CheckPolygonMachining(C3DObject* p, bool* pbFailed, bool* pbAhead,
                                             C3DObject* pChanged)
{
    CPtrList* pVertices = p->GetVertexList();
    int nActive = 0;
    bool bAllActive = true;
    C3DObject* pLastActive = nullptr;
    for (POSITION pos = pVertices ? pVertices->GetHeadPosition() : nullptr; pos;)
    {
        C3DObject* v = static_cast<C3DObject*>(pVertices->GetNext(pos));
        if (v->IsDeactivated())
            bAllActive = false;
        else
        {
            ++nActive;
            pLastActive = v;
        }
    }
    const bool bEmpty = !pVertices || pVertices->IsEmpty();
    // A polygon with all vertices active passes, even with a single one. Otherwise it needs two
    // active vertices or one active kMP. If two of three are deactivated, a remaining kPP gives
    // code 7 and a remaining kMP gives 0.
    const bool bEnough = bAllActive || nActive >= 2 ||
                         (nActive == 1 && pLastActive && pLastActive->GetTyp() == ZavTyp::kMP);
    // A machining without vertices is faulty even if it is deactivated, whereas too few active
    // vertices count only while it is active.
    const int nCode = (bEmpty || (!bEnough && !p->IsDeactivated())) ? 7 : 0;
    p->SetUngueltig(nCode);
    // The parent RBE takes over the code in both directions, so a polygon put right clears it
    // there too.
    if (C3DObject* pSaw = p->GetParentRBE())
        pSaw->SetUngueltig(nCode);
    *pbFailed = nCode == 7;
    if (nCode == 0 && pChanged)
        *pbAhead = true;
}

void CZavEdFormDetail::CheckObjectState(int nType, C3DObject* p)
{
    if (!p)
        return;
    CZavFile* pFile = m_pDoc ? m_pDoc->GetZavFile() : nullptr;
    // The first matching branch decides, so these two types get the corner check even if they also
    // count as beams in the next test.
    if (nType == ZavTyp::kBT4 || nType == ZavTyp::kBT6)
        CheckBeamCorners(p);
    else if (p->IsBalken())
    {
        // One size of zero or less is enough for code 7; with all three positive the code goes
        // back to 0.
        const bool bBad =
            p->GetLaenge() <= CReal(0) || p->GetBreite() <= CReal(0) || p->GetHoehe() <= CReal(0);
        p->SetUngueltig(bBad ? 7 : 0);
    }
    else if (nType == ZavTyp::kMP)
    {
        C3DObject* pParent = p->GetParentBauteil();
        const int nParent = pParent ? pParent->GetTyp() : 0;
        // A zero in property 3 is faulty under every parent, a zero in property 4 only within the
        // kinds of parent listed below.
        if (p->GetPropertyValue(3) == CReal(0))
            p->SetUngueltig(7);
        else if (pParent && p->GetPropertyValue(4) == CReal(0) &&
                 (ZavTyp::IsPocket(nParent) || nParent == ZavTyp::kPSG || nParent == ZavTyp::kPAF ||
                  nParent == ZavTyp::kPZF))
            p->SetUngueltig(7);
    }
    else if ((nType == ZavTyp::kSG || p->IsBalkenBearbeitung()) && pFile)
    {
        // Cleared first, as a code from an earlier check would otherwise remain when
        // UpdateProcessing sets none.
        p->SetUngueltig(0);
        pFile->UpdateProcessing(p);
    }
}

// A corner check that repairs a beam changes the element and marks the
// document modified. The repair belongs to the step of the change that
// put the corners out of order (a turn mirrors them, an edit may move
// them): that step's snapshot holds the element from before both, and one
// undo takes both back. Only an element without a step yet takes one.
void CZavEdFormDetail::CheckBeamCorners(C3DObject* p)
{
    // With false the corners are only tested. The repair follows in a second call, so that an undo
    // step can be taken between the two.
    if (!CBalken::CheckCornerPoints(p, false))
        return;
    CZavFile* pFile = m_pDoc ? m_pDoc->GetZavFile() : nullptr;
    if (pFile && !m_bFillPushedUndo && pFile->GetUndoCount() == 0)
    {
        // Must come before the repair, because the snapshot has to hold the corners as they were.
        pFile->PushUndo();
        m_bFillPushedUndo = true;
    }
    CBalken::CheckCornerPoints(p, true);
    MarkModified();
}

// ---- rows and objects -------------------------------------------------------------------------

C3DObject* CZavEdFormDetail::GetObjectAtRow(int nRow)
{
    if (!m_pObjectList || nRow < 0)
        return nullptr;
    int n = 0;
    for (POSITION pos = m_pObjectList->GetHeadPosition(); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(m_pObjectList->GetNext(pos));
        // The counter moves only for listed objects, since n++ is not evaluated for the others.
        // With B hidden in A, B, C, row 1 is C.
        if (IsListed(p) && n++ == nRow)
            return p;
    }
    return nullptr;
}

C3DObject* CZavEdFormDetail::GetSelectedObject(int* pRow)
{
    // The row alone may mislead after a change to the element, so the remembered record is
    // preferred as long as the current row is still the one it was selected for.
    const int nRow = m_pObjectList ? m_lbObjects->currentRow() : -1;
    // The record the row was selected for, while the rows still show the
    // element as it was then: a record put in or taken out above it since
    // (by a macro, say) moves it to another row of the element.
    C3DObject* p = nRow >= 0 && nRow == m_nSelectedRow && m_pSelectedRecord
                       ? m_pSelectedRecord
                       : (nRow >= 0 ? GetObjectAtRow(nRow) : nullptr);
    // The row is handed out only together with an object, so callers can take -1 as "nothing
    // selected".
    if (pRow)
        *pRow = p ? nRow : -1;
    return p;
}

C3DObject* CZavEdFormDetail::FindObjectById(unsigned nId) const
{
    for (POSITION pos = m_pObjectList ? m_pObjectList->GetHeadPosition() : nullptr; pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(m_pObjectList->GetNext(pos));
        if (p->GetId() == nId)
            return p;
    }
    return nullptr;
}

void CZavEdFormDetail::ClearListSelection()
{
    CFillGuard guard(m_bFilling);
    // Qt keeps the current row and the selection apart, so both are reset.
    m_lbObjects->setCurrentRow(-1);
    m_lbObjects->clearSelection();
}

void CZavEdFormDetail::SelectObjectById(int nId)
{
    if (!m_pObjectList)
        return;
    int nRow = 0;
    for (POSITION pos = m_pObjectList->GetHeadPosition(); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(m_pObjectList->GetNext(pos));
        if (!IsListed(p))
            continue;
        if (static_cast<int>(p->GetId()) == nId)
        {
            {
                // The inner block ends the guard before OnObjectSelChange is called, so that the
                // handler runs with the flag back at its former value.
                CFillGuard guard(m_bFilling);
                m_lbObjects->SelectAround(nRow);
            }
            OnObjectSelChange(FALSE);
            return;
        }
        // Only listed objects advance the row. If no listed object has the id, the loop ends and
        // the selection stays as it was.
        ++nRow;
    }
}

// Sets the selection in the list and in the view. An object without a row clears the list's
// selection but is still selected in the view. Null clears only the view's selection, and the
// current row of the list stays.
void CZavEdFormDetail::SelectObject(C3DObject* p)
{
    if (p)
    {
        if (!IsListed(p))
            ClearListSelection();
        else
            SelectObjectById(static_cast<int>(p->GetId()));
        p->SetSelectState(1);
    }
    SetViewSelected(p);
}

void CZavEdFormDetail::SelectFirstEntry()
{
    if (m_lbObjects->count() > 0)
    {
        // The row is selected without a call of OnObjectSelChange, so the caller has to see to
        // anything that should follow.
        CFillGuard guard(m_bFilling);
        m_lbObjects->SelectAround(0);
    }
}

void CZavEdFormDetail::ClearSelection()
{
    ClearListSelection();
    m_lbObjects->scrollToTop();
}

void CZavEdFormDetail::SelectRowAndNotify(int nRow, BOOL bFocusList)
{
    const int nCount = m_lbObjects->count();
    // A row beyond the end becomes the last one: row 7 of 5 rows gives 4. An empty list gives -1,
    // and the method returns without touching the focus.
    if (nRow >= nCount)
        nRow = nCount - 1;
    if (nRow < 0)
        return;
    {
        CFillGuard guard(m_bFilling);
        m_lbObjects->SelectAround(nRow);
    }
    OnObjectSelChange(TRUE);
    if (bFocusList)
        m_lbObjects->setFocus();
    else if (GetView())
        GetView()->setFocus();
}

// Only scrolls the row into view and selects nothing. It returns the row after the limit, or -1
// for an empty list, which CutSelectedObject uses to select it later.
int CZavEdFormDetail::SetCaretRow(int nRow)
{
    const int nCount = m_lbObjects->count();
    if (nRow >= nCount)
        nRow = nCount - 1;
    if (nRow >= 0)
        m_lbObjects->scrollToItem(m_lbObjects->item(nRow));
    return nRow;
}

void CZavEdFormDetail::OnPreviousObject()
{
    const int nCount = m_lbObjects->count();
    const int nRow = m_lbObjects->currentRow();
    // There is no wrapping round: at the first row the key just beeps.
    if (nCount == 0 || (nRow >= 0 && nRow == 0))
        return Beep();
    // Without a current row the first one is taken, here and in OnNextObject. Passing hasFocus
    // keeps the focus in the list if it was there; otherwise it goes to the view.
    SelectRowAndNotify(nRow < 0 ? 0 : nRow - 1, m_lbObjects->hasFocus());
}

void CZavEdFormDetail::OnNextObject()
{
    const int nCount = m_lbObjects->count();
    const int nRow = m_lbObjects->currentRow();
    if (nCount == 0 || (nRow >= 0 && nRow == nCount - 1))
        return Beep();
    SelectRowAndNotify(nRow < 0 ? 0 : nRow + 1, m_lbObjects->hasFocus());
}

void CZavEdFormDetail::Beep()
{
    QApplication::beep();
    emit Beeped();
}

void CZavEdFormDetail::FindInNavigator(bool bBackwards)
{
    if (CMenuViewCalls* pNavigator = Navigator())
        pNavigator->SearchStep(bBackwards); // 2048 with the kinds list's index
}

void CZavEdFormDetail::UpdateFrameTitle()
{
    if (m_pFrame)
        m_pFrame->SyncTitle();
}
