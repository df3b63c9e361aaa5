// Undo and redo: whole-element snapshots taken before every change. Their
// line texts are interned in the element's snapshot pool, so unchanged
// records cost nothing per snapshot; a snapshot carries the header records
// too, so that a restored element never mixes objects of one state with
// the header of another. The lines of a load or a restore are kept while
// nothing changes them, so that the first step after either takes no walk.
// A step reads again only the lines that differ where their reading can be
// redone in place (CZavFileRestore.cpp), else the whole snapshot.
#include "zavfile/CZavFile.h"

#include "model/C3DObject.h"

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
} // namespace

bool CZavFile::LiveLinesHold() const
{
    return m_pLiveLines && m_plObjects && m_pLiveList == m_plObjects &&
           m_nLiveCount == m_plObjects->GetCount() && m_nLiveListEdits == m_nListEdits &&
           m_nLiveLineEdits == C3DObject::GetLineEditCount();
}

void CZavFile::KeepLiveLines()
{
    if (LiveLinesHold() || !m_plObjects)
        return;
    CZavSnapshotPool::Builder builder(m_SnapshotPool);
    for (POSITION pos = m_plObjects->GetHeadPosition(); pos;)
        builder.Add(static_cast<C3DObject*>(m_plObjects->GetNext(pos))->GetOrgString());
    m_pLiveLines.reset(builder.Finish());
    m_nLiveLineEdits = C3DObject::GetLineEditCount();
    m_nLiveListEdits = m_nListEdits;
    m_pLiveList = m_plObjects;
    m_nLiveCount = m_plObjects->GetCount();
}

CZavSnapshot* CZavFile::TakeSnapshot()
{
    KeepLiveLines();
    CZavSnapshot* p = m_pLiveLines ? m_pLiveLines->CopyLines() : new CZavSnapshot();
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
    return TRUE;
}

void CZavFile::DropNewestUndo()
{
    if (!m_olUndo.IsEmpty())
        delete m_olUndo.RemoveTail();
}

bool CZavFile::s_bRestoreInPlace = true;

void CZavFile::Undo() { StepBack(m_olUndo, m_olRedo); }

void CZavFile::Redo() { StepBack(m_olRedo, m_olUndo); }

void CZavFile::StepBack(CObList& from, CObList& to)
{
    if (from.IsEmpty())
        return;
    CZavSnapshot* pTarget = static_cast<CZavSnapshot*>(from.RemoveTail());
    CZavSnapshot* pCurrent = TakeSnapshot();
    CZavSnapshot* pNewest = Newest(to);
    const bool bKnown = pNewest && pNewest->SameLines(*pCurrent) && pNewest->SameHeader(*pCurrent);
    // The lines of the current state as its objects stand, for the restore
    // of what differs.
    std::unique_ptr<CZavSnapshot> pDropped(bKnown ? pCurrent : nullptr);
    if (!bKnown)
        to.AddTail(pCurrent);
    if (!s_bRestoreInPlace || !RestoreChanged(*pTarget, *pCurrent))
        RestoreSnapshot(pTarget);
    delete pTarget;
}

void CZavFile::RestoreSnapshot(CZavSnapshot* pSnapshot)
{
    DeleteContents(true);
    // The header first: the objects are numbered around its lines, and
    // its values must be those of the same state as the objects.
    RestoreHeader(*pSnapshot);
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
    for (POSITION pos = m_plObjects->GetHeadPosition(); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(m_plObjects->GetNext(pos));
        p->SetDrawSolid(m_bDrawSolid);
        p->SetShowEdges(m_bDrawWire);
    }
    AssignLineNumbers(nullptr);
    ApplyHeaderRecords();
    // The draw lists a restore in place kept take its new objects; else,
    // or where they turn out not to be the rebuild's, they are rebuilt.
    SettleIds();
    if (!m_pRestoredFresh || !PlaceRestoredInDrawLists(*m_pRestoredFresh))
        RebuildDrawLists(true);
    if (!pLines || nLineEdits != C3DObject::GetLineEditCount())
    {
        KeepLiveLines();
        return;
    }
    m_pLiveLines.reset(pLines->CopyLines());
    m_nLiveLineEdits = nLineEdits;
    m_nLiveListEdits = m_nListEdits;
    m_pLiveList = m_plObjects;
    m_nLiveCount = m_plObjects->GetCount();
}
