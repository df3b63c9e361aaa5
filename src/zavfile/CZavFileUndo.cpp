// Undo and redo: whole-element snapshots taken before every change. Their
// line texts are interned in the element's snapshot pool, so unchanged
// records cost nothing per snapshot; a snapshot carries the header records
// too, so that a restored element never mixes objects of one state with
// the header of another. The lines as they stand are kept up edit by edit
// (CZavLiveLines): a snapshot cuts again only the chunks that edits touched,
// and takes no walk of the element unless a change could not be placed.
// A step reads again only the lines that differ where their reading can be
// redone in place (CZavFileRestore.cpp), else the whole snapshot.
#include "zavfile/CZavFile.h"

#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "model/C3DObject.h"
#include "platform/PrivateProfile.h"

#include <algorithm>
#include <memory>

namespace
{
void DeleteStack(CObList& stack)
{
    while (!stack.IsEmpty())
        delete stack.RemoveHead();
}

CZavSnapshot* Newest(CObList& stack)
{
    return stack.IsEmpty() ? nullptr : static_cast<CZavSnapshot*>(stack.GetTail());
}

// The side an ELA record's text gives, as the element takes it: its first
// word in any case.
int SideOfRecord(const CString& strText)
{
    CString s = strText;
    CTools::NextToken(s, false); // the keyword
    CString side = CTools::NextToken(s, false);
    side.MakeUpper();
    return side == L"AUSSEN" || side == L"EXTERNAL" ? 1 : 0;
}
} // namespace

bool CZavFile::LiveLinesTracked() const
{
    return m_LiveLines.IsTracking() && m_plObjects && m_pLiveList == m_plObjects &&
           m_nLiveListEdits == m_nListEdits;
}

void CZavFile::GiveUpLiveLines()
{
    m_LiveLines.GiveUp();
    if (m_plObjects)
        m_plObjects->SetPlaceHook(nullptr, nullptr);
}

void CZavFile::KeepLiveLines()
{
    if (!m_plObjects)
        return;
    if (!LiveLinesTracked() || !m_LiveLines.Update(m_SnapshotPool, *m_plObjects, this))
    {
        m_LiveLines.Build(m_SnapshotPool, *m_plObjects, this);
        m_nLiveListEdits = m_nListEdits;
        m_pLiveList = m_plObjects;
    }
    if (m_LiveLines.IsTracking())
        m_plObjects->SetPlaceHook(&CZavFile::MasterListPlace, this);
    else
        m_plObjects->SetPlaceHook(nullptr, nullptr);
}

void CZavFile::MasterListPlace(void* pFile, INT_PTR nIndex, int nDelta)
{
    CZavFile* p = static_cast<CZavFile*>(pFile);
    ++p->m_nLiveListEdits;
    const size_t i = static_cast<size_t>(nIndex);
    const bool bPlaced = nIndex >= 0 && (nDelta > 0   ? p->m_LiveLines.Inserted(i)
                                         : nDelta < 0 ? p->m_LiveLines.Removing(i)
                                                      : p->m_LiveLines.Changed(i));
    if (!bPlaced)
        p->GiveUpLiveLines();
}

void CZavFile::NoteLineChange(const C3DObject* pObject)
{
    NoteOrderTouched(pObject);
    NoteGroupEndUnread(pObject);
    if (m_bBoundsFoldsKnown && std::find(m_vBoundsTouched.begin(), m_vBoundsTouched.end(),
                                         pObject) == m_vBoundsTouched.end())
    {
        if (m_vBoundsTouched.size() >= kMostOrderTouched)
            ForgetBoundsFolds();
        else
            m_vBoundsTouched.push_back(pObject);
    }
    if (!m_LiveLines.IsTracking() || !m_plObjects || m_pLiveList != m_plObjects)
        return;
    const INT_PTR nIndex = m_plObjects->IndexOf(pObject);
    if (nIndex == CZavObjectList::kNotListed)
        return; // no line of the element
    if (nIndex < 0 || !m_LiveLines.Changed(static_cast<size_t>(nIndex)))
        GiveUpLiveLines();
}

CZavSnapshot* CZavFile::TakeSnapshot()
{
    KeepLiveLines();
    CZavSnapshot* p = m_LiveLines.Get() ? m_LiveLines.Get()->CopyLines() : new CZavSnapshot();
    CaptureHeader(p);
    return p;
}

void CZavFile::PushUndo()
{
    DeleteStack(m_olRedo);
    CZavSnapshot* p = TakeSnapshot();
    CZavSnapshot* pNewest = Newest(m_olUndo);
    // An empty element is a state too: the first insertion into it can be
    // undone.
    if (pNewest && pNewest->SameLines(*p) && pNewest->SameHeader(*p))
    {
        delete p;
        return;
    }
    m_olUndo.AddTail(p);
}

BOOL CZavFile::ToggleDeactivatedEdit(C3DObject* pObject)
{
    if (!pObject)
        return FALSE;
    PushUndo();
    pObject->ToggleDeactivated(true);
    NoteUnreadToggled(pObject);
    return TRUE;
}

void CZavFile::DropNewestUndo()
{
    if (!m_olUndo.IsEmpty())
        delete m_olUndo.RemoveTail();
}

bool CZavFile::s_bRestoreInPlace = true;
uint64_t CZavFile::s_nFullRestores = 0;

void CZavFile::Undo() { StepBack(m_olUndo, m_olRedo); }

void CZavFile::Redo() { StepBack(m_olRedo, m_olUndo); }

void CZavFile::StepBack(CObList& from, CObList& to)
{
    if (from.IsEmpty())
        return;
    // The step reads the same few settings again and again (the reader's,
    // the colours'): each file name's file is found once.
    const CPrivateProfilePathScope iniPaths;
    CZavSnapshot* pTarget = static_cast<CZavSnapshot*>(from.RemoveTail());
    CZavSnapshot* pCurrent = TakeSnapshot();
    CZavSnapshot* pNewest = Newest(to);
    const bool bKnown = pNewest && pNewest->SameLines(*pCurrent) && pNewest->SameHeader(*pCurrent);
    // The lines of the current state as its objects stand, for the restore
    // of what differs.
    std::unique_ptr<CZavSnapshot> pDropped(bKnown ? pCurrent : nullptr);
    if (!bKnown)
        to.AddTail(pCurrent);
    const bool bInPlace = s_bRestoreInPlace && RestoreChanged(*pTarget, *pCurrent);
    ForgetFarRead();
    m_turnWalked = TurnWalked();
    if (!bInPlace)
    {
        ++s_nFullRestores;
        RestoreSnapshot(pTarget);
    }
    delete pTarget;
}

void CZavFile::RestoreSnapshot(CZavSnapshot* pSnapshot)
{
    DeleteContents(true);
    // The header first: the objects are numbered around its lines, and
    // its values must be those of the same state as the objects. The
    // objects are read with the snapshot's side, as a load of its text
    // reads them behind its header.
    RestoreHeader(*pSnapshot);
    ApplySideRecord();
    if (!pSnapshot->IsEmpty())
    {
        CStringList lines;
        pSnapshot->GetLines(lines);
        // The path as given (not upper-cased): the file system may be
        // case-sensitive, and the reader keeps it as the file's path.
        Load(GetFilePath(), m_pTypeTexts, &lines);
    }
    FinishRestore();
}

void CZavFile::FinishRestore(const CZavSnapshot* pLines, uint64_t nLineEdits)
{
    for (POSITION pos = m_inPlace.bDrawFlagsSet ? nullptr : m_plObjects->GetHeadPosition(); pos;)
        SetDrawingFlags(static_cast<C3DObject*>(m_plObjects->GetNext(pos)));
    NumberAfterRestore();
    ApplyHeaderRecords();
    // The draw lists a restore in place kept take its new objects; else,
    // or where they turn out not to be the rebuild's, they are rebuilt.
    SettleIds();
    if (!m_pRestoredFresh || !PlaceRestoredInDrawLists(*m_pRestoredFresh))
        RebuildDrawLists(true);
    // Lines read as the snapshot has them need no walk: kept up through
    // the restore, or else taken from the snapshot.
    if (pLines && nLineEdits == C3DObject::GetLineEditCount() && !LiveLinesTracked())
        AdoptLiveLines(*pLines);
    KeepLiveLines();
}

void CZavFile::SetDrawingFlags(C3DObject* p)
{
    p->SetDrawSolid(m_bDrawSolid);
    p->SetShowEdges(m_bDrawWire);
    // A module is drawn as a rebuild of the lists leaves it (at any frame
    // height).
    if (p->GetTyp() == ZavTyp::kModul)
        UpdateDrawnFlag(p, CReal(0));
}

void CZavFile::AdoptLiveLines(const CZavSnapshot& lines)
{
    if (!m_LiveLines.Adopt(lines))
        return;
    m_nLiveListEdits = m_nListEdits;
    m_pLiveList = m_plObjects;
}

void CZavFile::ApplySideRecord()
{
    CString s = m_Header.m_astrText[kSideRecord];
    CTools::NextToken(s, false);
    ApplyHeaderValue(kSideRecord, s);
}

void CZavFile::NoteSideOfRead(bool bSnapshot)
{
    // A file's objects read before its side record took the side before
    // it: they are read with the side only when none stands before it.
    const C3DObject* pFirst = m_plObjects && !m_plObjects->IsEmpty()
                                  ? static_cast<const C3DObject*>(m_plObjects->GetHead())
                                  : nullptr;
    const int nLine = m_Header.m_anLine[kSideRecord];
    const bool bAlike =
        bSnapshot || !pFirst || nLine <= 0 || static_cast<unsigned>(nLine) < pFirst->GetDrawnId();
    m_nSideOfObjects = bAlike ? m_nSide : -1;
}

int CZavFile::SideOf(const CZavSnapshot& target)
{
    const CZavSnapshot::Header* p = target.GetHeader();
    return p && p->texts.size() > static_cast<size_t>(kSideRecord)
               ? SideOfRecord(p->texts[kSideRecord])
               : -1;
}

bool CZavFile::SideStandsFor(const CZavSnapshot& target) const
{
    // Read and placed with the target's side, the objects are what a read
    // of the target gives them as far as the side goes.
    const int nSide = SideOf(target);
    if (nSide < 0 || m_nSideOfObjects < 0 || !m_layerBasis.bKnown)
        return false;
    return nSide == m_nSideOfObjects && m_layerBasis.anSetting[0] == nSide;
}
