// The property form: placing a copy of the pending object (insert and
// paste) by the family of its class, and the record dialog on it.
#include "editing/CZavEdFormDetail.h"

#include "editing/IRecordDialogs.h"

#include "view/CViewDocument.h"
#include "view/CZavEdView.h"

#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "model/C3DObject.h"
#include "model/CModul.h"
#include "model/CPP.h"
#include "operations/nails/CNBR.h"
#include "platform/MessageSink.h"
#include "zavfile/CZavFile.h"

namespace
{
// Gives the type code whose copy rules apply to the object; the first matching test wins. kBT4 and
// kBT6 are settled before IsBalken is asked, so they are not folded into kOG. A kBOY, for example,
// gives kBOX, and a kEndModul gives kModul, so either half of a module leads to the pair handling.
// A type that no test matches is its own family.
int FamilyOf(C3DObject* p)
{
    const int t = p->GetTyp();
    if (t == ZavTyp::kBT4 || t == ZavTyp::kBT6)
        return t;
    if (p->IsBalken())
        return ZavTyp::kOG;
    switch (t)
    {
    case ZavTyp::kBOY: return ZavTyp::kBOX;
    case ZavTyp::kPFZ: return ZavTyp::kPFY;
    case ZavTyp::kFRZ: return ZavTyp::kFRY;
    case ZavTyp::kPP:
    case ZavTyp::kKB: return ZavTyp::kMP;
    case ZavTyp::kEndModul: return ZavTyp::kModul;
    default: break;
    }
    if (CTools::IsPL(t))
        return ZavTyp::kPLI1;
    if (CTools::IsSL(t))
        return ZavTyp::kSLI1;
    return t;
}

// Expects a result of FamilyOf, not a raw type: kBOY is not listed and passes as kBOX. A family
// left out here yields no copy, and CreateNewObject then reports the refusal. A new family needs
// an entry here, and a case in PlaceCopy if its parent has to change.
bool HasCopyFamily(int f)
{
    switch (f)
    {
    case ZavTyp::kOG:
    case ZavTyp::kBT4:
    case ZavTyp::kBT6:
    case ZavTyp::kModul:
    case ZavTyp::kSG:
    case ZavTyp::kBOX:
    case ZavTyp::kBOZ:
    case ZavTyp::kFRY:
    case ZavTyp::kPFY:
    case ZavTyp::kPLI1:
    case ZavTyp::kSLI1:
    case ZavTyp::kPSF:
    case ZavTyp::kPSG:
    case ZavTyp::kPAF:
    case ZavTyp::kPML:
    case ZavTyp::kPSZ:
    case ZavTyp::kNR:
    case ZavTyp::kNBR:
    case ZavTyp::kMP:
    case ZavTyp::kMPL:
    case ZavTyp::kKN:
    case ZavTyp::kNC:
    case ZavTyp::kSZ:
    case ZavTyp::kREFKER:
    case ZavTyp::kTXT:
    case ZavTyp::kPZF:
    case ZavTyp::kRBE: return true;
    default: return false;
    }
}
} // namespace

BOOL CZavEdFormDetail::CheckPendingInsert(int nMode, int* pCode, BYTE* pFlag)
{
    (void)nMode;
    (void)pCode;
    (void)pFlag;
    return TRUE;
}

// Returns TRUE once CreateNewObject has placed the copy and the record dialog has not been
// cancelled. Without a pending object an error is shown; with one but no mode, nothing is placed
// and no error appears.
BOOL CZavEdFormDetail::PlacePendingObject(BOOL bFocusList)
{
    BOOL bPlaced = FALSE;
    int nRow = -1;
    if (m_nPendingMode != kModeNone && m_pPendingObject)
    {
        C3DObject* pSelected = GetSelectedObject(&nRow);
        int nCode = 0;
        BYTE bFlag = 0;
        CheckPendingInsert(m_nPendingMode, &nCode, &bFlag);
        if (CreateNewObject(m_nPendingMode, m_pPendingObject, pSelected, nRow, nCode, bFlag))
        {
            ClearPendingObject();
            bPlaced = TRUE;
        }
    }
    else if (!m_pPendingObject)
        ShowError(21063, CString(), 22345, 56);
    // The row is asked for again because a placement can move the selection, so the earlier nRow
    // may name another record by now.
    if (C3DObject* pNow = GetSelectedObject(&nRow))
    {
        pNow->SetParentBauteil(pNow->GetParentBauteil());
        NotifyMenuPage(nullptr);
        SelectRowAndNotify(nRow, bFocusList);
    }
    return bPlaced;
}

// Finds the copy's parent from the selection. A selected board becomes the parent itself, as does
// a beam when bBeamItself is set. Another record passes on its own part, or leaves the copy's
// parent alone if it has none. A kNBR, or a PP that is not on a board, goes one level further up:
// for a kNBR whose parent is row R on board B, pSelPart is R and the copy gets B.
void CZavEdFormDetail::ApplyBoardRule(C3DObject* pCopy, C3DObject* pSel, bool bBeamItself)
{
    if (!pSel)
        return; // nothing selected: the copy keeps the source's part
    C3DObject* pSelPart = pSel->GetParentBauteil();
    if (pSel->IsPlatte() || (bBeamItself && pSel->IsBalken()))
        pCopy->SetParentBauteil(pSel);
    else if (!pSel->IsPP() && pSel->GetTyp() != ZavTyp::kNBR)
        pCopy->SetParentBauteil(pSelPart ? pSelPart : pCopy->GetParentBauteil());
    else if (pSel->IsPP() && pSel->IsPPOnPlatte())
        pCopy->SetParentBauteil(pSelPart);
    else
        pCopy->SetParentBauteil(pSelPart ? pSelPart->GetParentBauteil() : nullptr);
}

void CZavEdFormDetail::PlaceCopy(int nFamily, C3DObject* pCopy, C3DObject* pSource, C3DObject* pSel,
                                 int nMode)
{
    // Runs before the copy is inserted. A family without a case keeps the parent its clone came
    // with.
    switch (nFamily)
    {
    case ZavTyp::kOG:
    case ZavTyp::kBT4:
    case ZavTyp::kBT6:
        pCopy->SetDrawn(true);
        pCopy->SetDeactivated(pSource->IsDeactivated(), true);
        pCopy->Deselect();
        break;
    // These take the selected object itself as parent, whatever its type; without a selection the
    // parent becomes null.
    case ZavTyp::kSG:
    case ZavTyp::kBOX:
    case ZavTyp::kFRY:
    case ZavTyp::kPFY:
    case ZavTyp::kMPL:
    case ZavTyp::kSZ:
    case ZavTyp::kREFKER:
    case ZavTyp::kPZF:
    case ZavTyp::kRBE: pCopy->SetParentBauteil(pSel); break;
    // The parent follows the source here, so the selection has no say in it.
    case ZavTyp::kBOZ:
    case ZavTyp::kKN:
    case ZavTyp::kNC: pCopy->SetParentBauteil(pSource->GetParentBauteil()); break;
    case ZavTyp::kPLI1:
    case ZavTyp::kSLI1: pCopy->Deselect(); break;
    // With nothing selected the parent is cleared here, whereas ApplyBoardRule would return early
    // and leave the source's part in place.
    case ZavTyp::kPSG:
        if (!pSel)
            pCopy->SetParentBauteil(nullptr);
        else
            ApplyBoardRule(pCopy, pSel, false);
        break;
    case ZavTyp::kPAF: ApplyBoardRule(pCopy, pSel, true); break;
    case ZavTyp::kPSF:
    case ZavTyp::kPML:
    case ZavTyp::kPSZ:
    case ZavTyp::kNR: ApplyBoardRule(pCopy, pSel, false); break;
    case ZavTyp::kNBR:
        if (CNBR* pNail = dynamic_cast<CNBR*>(pCopy))
        {
            // A selected kNBR gives both its row and itself as neighbour. A selected kNR is the
            // row, with no neighbour, and any other selection leaves the copy without a row.
            if (pSel && pSel->GetTyp() == ZavTyp::kNBR)
                pNail->AttachToRow(pSel->GetParentBauteil(), dynamic_cast<CNBR*>(pSel));
            else
                pNail->AttachToRow(pSel && pSel->GetTyp() == ZavTyp::kNR ? pSel : nullptr, nullptr);
        }
        break;
    case ZavTyp::kMP:
        if (CPP* pVertex = dynamic_cast<CPP*>(pCopy); pVertex && pSel)
        {
            // A selected vertex stands for its owner and also marks the position in it; any other
            // selection is the owner, with no position given.
            C3DObject* pOwner = pSel->IsPP() ? pSel->GetParentBauteil() : pSel;
            pCopy->AttachToPart(pOwner);
            pVertex->InsertIntoParent(pOwner, pSel->IsPP() ? dynamic_cast<CPP*>(pSel) : nullptr);
            if (nMode == kModeInsert)
                pVertex->InitNewVertex();
        }
        break;
    default: break;
    }
}

// The MODUL family moves and copies as a pair: begin and end together.
BOOL CZavEdFormDetail::InsertModulPair(int nMode, C3DObject* pSource, C3DObject* pSel,
                                       CZavFile* pFile)
{
    CModul* pSrc = dynamic_cast<CModul*>(pSource);
    if (!pSrc)
        return FALSE;
    // The source may be either half, so both ends are looked up from whichever one was given.
    CModul* pBegin = pSrc->GetTyp() == ZavTyp::kModul ? pSrc : pSrc->GetBeginModul();
    CModul* pEnd = pSrc->GetTyp() == ZavTyp::kModul ? pSrc->GetEndModul() : pSrc;
    CModul* pNewBegin = dynamic_cast<CModul*>(pFile->CloneObject(pBegin ? pBegin : pSrc));
    if (!pNewBegin)
        return FALSE;
    // An insert has a begin alone to start from and gets a fresh end; the other modes clone the
    // source's end, and fail if there is none.
    C3DObject* pMadeEnd = nMode == kModeInsert
                              ? CreateFileObject(ZavTyp::kEndModul, pNewBegin, nullptr, nullptr)
                              : (pEnd ? pFile->CloneObject(pEnd) : nullptr);
    CModul* pNewEnd = dynamic_cast<CModul*>(pMadeEnd);
    if (!pNewEnd)
    {
        // Neither half is in the element yet, so both are freed directly.
        delete pMadeEnd;
        delete pNewBegin;
        return FALSE;
    }
    // The two copies are linked to each other explicitly, so that neither depends on partner links
    // taken over from the source.
    pNewBegin->SetBeginModul(nullptr);
    pNewBegin->SetEndModul(pNewEnd);
    pNewEnd->SetBeginModul(pNewBegin);
    pNewEnd->SetEndModul(nullptr);
    if (pSel)
    {
        pSel->Deselect();
        pSel->SetSelectState(0);
    }
    if (!pFile->InsertObject(static_cast<ZavEdit::Command>(nMode), nullptr, pNewBegin, pSel, false))
    {
        // The failed insert has already destroyed the begin, so the end is the one half left to
        // free.
        delete pNewEnd;
        return FALSE;
    }
    if (!pFile->InsertObject(static_cast<ZavEdit::Command>(nMode), nullptr, pNewEnd, pNewBegin,
                             false))
    {
        // The begin is already in the element by now and has to be taken out through the file, not
        // with a plain delete.
        pFile->DeleteObject(pNewBegin, false);
        return FALSE;
    }
    // This member hands the end to the caller: CreateNewObject reaches the begin through it, and
    // FinishPlacement keeps it for a cancelled dialog.
    m_pPlacedEnd = pNewEnd;
    return TRUE;
}

// Returns a copy that is not yet in the element, or null. On null the selection has not been
// touched.
C3DObject* CZavEdFormDetail::MakeFamilyCopy(int nMode, C3DObject* pSource, C3DObject* pSel)
{
    CZavFile* pFile = m_pDoc->GetZavFile();
    const int nFamily = FamilyOf(pSource);
    C3DObject* pCopy = HasCopyFamily(nFamily) ? pFile->CloneObject(pSource) : nullptr;
    if (!pCopy)
        return nullptr;
    PlaceCopy(nFamily, pCopy, pSource, pSel, nMode);
    if (pSel)
    {
        pSel->Deselect();
        pSel->SetSelectState(0);
    }
    return pCopy;
}

// In insert mode pSource is used up: past the first check, each path deletes it, whether the
// placement succeeds or fails. In the other modes it is left alone until a cut is completed.
BOOL CZavEdFormDetail::CreateNewObject(int nMode, C3DObject* pSource, C3DObject* pSel, int nRow,
                                       int nCode, BYTE bFlag)
{
    (void)nRow;
    (void)nCode;
    (void)bFlag;
    CZavFile* pFile = m_pDoc ? m_pDoc->GetZavFile() : nullptr;
    if (!pFile || !pSource)
        return FALSE;
    // A selection is required as the place to insert at. The exception is an insert into an
    // element that is empty or holds just the marker text.
    if (!pSel && !(nMode == kModeInsert && (pFile->IsEmpty() || pFile->IsOnlyMarkerText())))
    {
        if (nMode == kModeInsert)
            delete pSource;
        return FALSE;
    }
    const bool bModul = FamilyOf(pSource) == ZavTyp::kModul;
    // Fetched now because the messages below need it after pSource may have been deleted.
    const CString strTypeName = TypeNameOf(pSource);
    // Cleared so that a placement without a module does not pass an earlier end on to
    // FinishPlacement.
    m_pPlacedEnd = nullptr;
    C3DObject* pCopy = nullptr;
    if (bModul)
    {
        if (InsertModulPair(nMode, pSource, pSel, pFile))
            pCopy = static_cast<CModul*>(m_pPlacedEnd)->GetBeginModul();
    }
    else if ((pCopy = MakeFamilyCopy(nMode, pSource, pSel)) != nullptr &&
             !pFile->InsertObject(static_cast<ZavEdit::Command>(nMode), nullptr, pCopy, pSel,
                                  false))
    {
        pCopy = nullptr; // the element found no place and destroyed it
        if (nMode == kModeInsert)
            delete pSource;
        ShowFormBox(strTypeName + L": " + Text(21057), 22345, 57, MB_OK | MB_ICONERROR);
        FillObjectList(TRUE, nullptr);
        SelectObject(pSel);
        return FALSE;
    }
    if (!pCopy)
    {
        // No copy class for the family: nothing is inserted and nothing
        // changes; a hidden cut source shows again.
        if (nMode == kModeInsert)
            delete pSource;
        else if (nMode == kModeCut)
        {
            ShowSourceAgain(pSource);
            ClearPendingObject();
            m_nLastCommand = kModeNone;
        }
        ShowFormBox(strTypeName + L": " + Text(21057), 22345, 58, MB_OK | MB_ICONERROR);
        FillObjectList(TRUE, nullptr);
        SelectObject(pSel);
        return FALSE;
    }
    return FinishPlacement(nMode, pCopy, pSource, pSel);
}

BOOL CZavEdFormDetail::FinishPlacement(int nMode, C3DObject* pCopy, C3DObject* pSource,
                                       C3DObject* pSel)
{
    C3DObject* pCopyEnd = m_pPlacedEnd;
    if (nMode == kModeInsert)
        delete pSource;
    FillObjectList(FALSE, pCopy);
    SelectObject(pCopy);
    RepaintView();
    // A cut source is still in the element, merely hidden, while the dialog runs; that is what
    // lets a cancel bring it back.
    if (!EditNewObject(nMode, pCopy))
    {
        UndoCancelledPlacement(nMode, pCopy, pCopyEnd, pSource, pSel);
        return FALSE;
    }
    if (nMode == kModeCut)
    {
        // The move is complete only now: the source goes (a MODUL with its
        // partner) and the copy stays selected.
        DeleteCutSource(pSource);
        // The list was filled while the source still existed, so it is built again without it.
        FillObjectList(FALSE, nullptr);
        SelectObject(pCopy);
    }
    MarkModified();
    return TRUE;
}

void CZavEdFormDetail::UndoCancelledPlacement(int nMode, C3DObject* pCopy, C3DObject* pCopyEnd,
                                              C3DObject* pSource, C3DObject* pSelectedBefore)
{
    CZavFile* pFile = m_pDoc->GetZavFile();
    // Set for a module alone; both halves have to go, or an unpaired one would stay behind.
    if (pCopyEnd)
        pFile->DeleteObject(pCopyEnd, false);
    pFile->DeleteObject(pCopy, false);
    if (nMode == kModeCut)
    {
        // Nothing is lost: the cut object shows again where it was.
        ShowSourceAgain(pSource);
        ClearPendingObject();
    }
    FillObjectList(TRUE, nullptr);
    SelectObject(pSelectedBefore);
    RepaintView();
    // EditNewObject recorded the mode before the dialog opened; a cancelled placement must not
    // remain as the last command.
    m_nLastCommand = kModeNone;
}

BOOL CZavEdFormDetail::EditNewObject(int nMode, C3DObject* pNew)
{
    int nRow = -1;
    // If the new object could not be selected, the dialog is skipped and the placement counts as
    // accepted.
    if (GetSelectedObject(&nRow) != pNew)
        return TRUE;
    RepaintView();
    m_nLastCommand = nMode;
    CZavFile* pFile = m_pDoc ? m_pDoc->GetZavFile() : nullptr;
    const BOOL bAccepted = IRecordDialogs::Get()->EditRecord(this, nMode, pNew, nRow, pFile);
    SelectObject(pNew);
    return bAccepted;
}

void CZavEdFormDetail::DeleteCutSource(C3DObject* pSource)
{
    CZavFile* pFile = m_pDoc->GetZavFile();
    if (pSource->GetTyp() == ZavTyp::kModul || pSource->GetTyp() == ZavTyp::kEndModul)
        pFile->DeleteWithPartner(pSource);
    else
        pFile->DeleteObject(pSource, false);
}

void CZavEdFormDetail::ShowSourceAgain(C3DObject* pSource)
{
    if (pSource)
        pSource->SetHidden(false);
}
