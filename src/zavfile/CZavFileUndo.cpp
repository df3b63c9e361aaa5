// Undo and redo: whole-element snapshots taken before every change. Their
// line texts are interned in the element's snapshot pool, so unchanged
// records cost nothing per snapshot; a snapshot carries the header records
// too, so that a restored element never mixes objects of one state with
// the header of another.
#include "zavfile/CZavFile.h"

#include "model/C3DObject.h"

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
}  // namespace

CZavSnapshot* CZavFile::TakeSnapshot()
{
    CZavSnapshotPool::Builder builder(m_SnapshotPool);
    for (POSITION pos = m_plObjects->GetHeadPosition(); pos;)
        builder.Add(static_cast<C3DObject*>(m_plObjects->GetNext(pos))->GetOrgString());
    CZavSnapshot* p = builder.Finish();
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

void CZavFile::ClearUndoRedo()
{
    DeleteStack(m_olUndo);
    DeleteStack(m_olRedo);
    m_SnapshotPool.Purge();
}
