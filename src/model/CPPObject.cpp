// CPPObject: the vertex list of parts and polygon machinings and the walk
// that refreshes the vertices' chain data.
#include "model/CPPObject.h"
#include "core/ZavTyp.h"

#include "model/CPP.h"
#include "zavfile/CZavFile.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// A vertex is the only kind that says it is one: asked instead of a cast
// on every vertex of every walk.
CPP* AsPP(void* p)
{
    C3DObject* q = static_cast<C3DObject*>(p);
    return q && q->IsPP() ? static_cast<CPP*>(q) : nullptr;
}
} // namespace

struct CPPObject::ChainRun
{
    bool bBeamOp = false;
    CReal x = -2147483648.0, y = -2147483648.0, depth, z, angle, zFirst;
};

bool CPPObject::s_bFullChainWalks = false;

CPPObject::CPPObject(CZavFile* pOwner, int nTyp) : C3DObject(pOwner, nTyp)
{
    m_plPP = new CPtrList();
    m_plPPActive = m_plPP;
}

CPPObject::CPPObject(const CPPObject& src) : C3DObject(src)
{
    m_plPP = new CPtrList();
    m_plPPActive = m_plPP;
    // Only this class takes part here: derived overrides are not yet in
    // place while the base part is copied.
    for (POSITION pos = src.m_plPP->GetHeadPosition(); pos;)
    {
        const CPP* pSrc = static_cast<const CPP*>(src.m_plPP->GetNext(pos));
        CPP* pCopy = new CPP(*pSrc);
        pCopy->SetParentBauteil(this);
    }
}

CPPObject::~CPPObject()
{
    DetachVertices(nullptr);
    delete m_plPP;
    m_plPP = nullptr;
    m_plPPActive = nullptr;
}

bool CPPObject::IsPPObject() { return true; }

void CPPObject::CollectVertices(CPtrList* pList)
{
    if (!pList)
        return;
    for (POSITION pos = m_plPP->GetHeadPosition(); pos;)
        pList->AddTail(m_plPP->GetNext(pos));
}

bool CPPObject::HasVertex(const CPP* pVertex) const
{
    if (!pVertex)
        return false;
    return pVertex->m_pInVertexList == this || IsListedVertex(pVertex);
}

bool CPPObject::IsListedVertex(const C3DObject* p) const
{
    return std::binary_search(m_vVertices.begin(), m_vVertices.end(), p);
}

void CPPObject::NoteListedVertex(const C3DObject* p)
{
    const auto it = std::lower_bound(m_vVertices.begin(), m_vVertices.end(), p);
    if (it == m_vVertices.end() || *it != p)
        m_vVertices.insert(it, p);
}

bool CPPObject::ForgetListedVertex(const C3DObject* p)
{
    const auto it = std::lower_bound(m_vVertices.begin(), m_vVertices.end(), p);
    if (it == m_vVertices.end() || *it != p)
        return false;
    m_vVertices.erase(it);
    return true;
}

bool CPPObject::AddVertex(C3DObject* pVertex, bool bAtHead)
{
    if (!pVertex)
        return false;
    CPP* pPP = dynamic_cast<CPP*>(pVertex);
    if (pPP ? HasVertex(pPP) : m_plPP->Find(pVertex) != nullptr)
        return false;
    if (pPP && pPP->m_pInVertexList)
        pPP->m_pInVertexList->RemoveVertex(pPP);
    if (pPP)
        NoteListedVertex(pPP);
    if (bAtHead)
    {
        m_plPP->AddHead(pVertex);
        MarkListChanged();
    }
    else
        m_plPP->AddTail(pVertex);
    if (pPP)
        pPP->m_pInVertexList = this;
    return true;
}

void CPPObject::RemoveVertex(C3DObject* pVertex)
{
    if (!pVertex)
        return;
    CPP* pPP = dynamic_cast<CPP*>(pVertex);
    if (pPP && pPP->m_pInVertexList == this)
        pPP->m_pInVertexList = nullptr;
    if (pPP)
        ForgetListedVertex(pPP);
    MarkListChanged();
    int nRemoved = 0;
    for (POSITION pos = m_plPP->Find(pVertex); pos; pos = m_plPP->Find(pVertex))
    {
        m_plPP->RemoveAt(pos);
        ++nRemoved;
    }
    if (nRemoved > 0 && pVertex != this && pVertex->IsPP())
        OnVertexListChanged();
}

void CPPObject::InsertVertexAfter(CPP* pVertex, CPP* pAfter)
{
    if (!pVertex)
        return;
    MarkListChanged();
    if (!pAfter)
    {
        AddVertex(pVertex, false);
        return;
    }
    POSITION pos = m_plPP->Find(pAfter);
    if (!pos || HasVertex(pVertex))
        return;
    m_plPP->InsertAfter(pos, pVertex);
    pVertex->m_pInVertexList = this;
    NoteListedVertex(pVertex);
}

void CPPObject::DetachVertices(CPtrList* pOut)
{
    while (!m_plPP->IsEmpty())
    {
        C3DObject* v = static_cast<C3DObject*>(m_plPP->RemoveHead());
        if (!ForgetListedVertex(v))
            continue; // not one of ours: it may be gone already
        CPP* pPP = static_cast<CPP*>(v);
        if (pPP->m_pInVertexList == this)
            pPP->m_pInVertexList = nullptr;
        if (v->GetParentBauteil() == this)
            v->C3DObject::SetParentBauteil(nullptr);
        if (pOut)
            pOut->AddTail(v);
    }
    MarkListChanged();
}

void CPPObject::NoteVertexEdited(CPP* pVertex)
{
    // The tails are redone by the appending refresh anyway.
    if (pVertex != m_pChainTail && (m_plPP->IsEmpty() || m_plPP->GetTail() != pVertex))
        m_bChainDirty = true;
}

bool CPPObject::RefreshSetsGeometryOf(const CPP* pAppended) const
{
    if (s_bFullChainWalks || m_plPP->IsEmpty() || m_plPP->GetTail() != pAppended)
        return false;
    // Its predecessor's x, or its own when it is alone (the closing).
    POSITION pos = m_plPP->GetTailPosition();
    m_plPP->GetPrev(pos);
    const CPP* pFrom = pos ? AsPP(m_plPP->GetAt(pos)) : pAppended;
    return pFrom && !(pFrom->m_dPP_PM_1 == CReal(-2147483648.0));
}

// ---- chain walk ---------------------------------------------------------------

void CPPObject::NormalizeDepthSign(CPP* v)
{
    // The element file's rule: by the side of the element and the kind of
    // part the owner belongs to; vertices with explicit z keep theirs.
    C3DObject* pPart = GetParentBauteil();
    if (v->IsZGiven() || !pPart || !m_pZavFile)
        return;
    const bool bInnerBoard = pPart->IsPLI() || pPart->IsSLI();
    const bool bOutside = m_pZavFile->GetSide() == 1;
    const double d = std::fabs(static_cast<double>(v->GetTiefe()));
    v->SetTiefe((bInnerBoard == bOutside) ? d : -d);
}

void CPPObject::WalkVertex(CPP* v, int nCount, bool bLast, ChainRun& run)
{
    if (run.bBeamOp)
        run.zFirst = v->GetZ();
    v->SetPrevValues(run.x, run.y, run.depth, run.z, run.angle);
    v->SetFirstInChain(nCount == 1);
    v->SetSecondInChain(nCount == 2);
    v->SetLastInChain(bLast);
    v->SetArrowSize(m_pZavFile ? m_pZavFile->GetToolSize() : 0.0f);
    run.x = v->m_dPP_PM_1;
    run.y = v->m_dPP_PM_2;
    run.angle = v->m_dWinkel;
    C3DObject* pPart = GetParentBauteil();
    if (run.bBeamOp && pPart && pPart->GetTyp() == ZavTyp::kFRY)
        run.zFirst = CTools::RoundCReal(v->GetParamD());
    if (m_nTyp != ZavTyp::kPFY && m_nTyp != ZavTyp::kPFZ)
        NormalizeDepthSign(v);
    run.depth = v->GetTiefe();
    run.z = v->GetZ();
}

void CPPObject::CloseChain(ChainRun& run)
{
    if (m_plPP->IsEmpty())
        return;
    CPP* f = AsPP(m_plPP->GetHead());
    CPP* l = AsPP(m_plPP->GetTail());
    if (!f || !l)
        return;
    if (!s_bFullChainWalks && f != l && f->GetTyp() == l->GetTyp() && !f->IsSecondInChain())
    {
        C3DObject* pParent = f->GetParentBauteil();
        if (!pParent || pParent->GetTyp() != ZavTyp::kPFY)
        {
            CloseChainOnce(f, l, run);
            return;
        }
    }
    f->SetValues(run.zFirst, run.x, run.y, run.depth, run.z, true, run.angle);
    if (m_plPP->GetCount() > 1 && f->GetTyp() == l->GetTyp())
    {
        bool bEqual = true;
        for (int i = 1; i <= 8 && bEqual; ++i)
        {
            if (i == 4 && f->GetTyp() == ZavTyp::kKB)
                continue; // compared as text, which vertices do not provide
            bEqual = f->GetPropertyValue(i) == l->GetPropertyValue(i);
        }
        if (!bEqual)
            f->SetValues(f->GetZ(), 0, -2147483648.0, 0, run.z, true, run.angle);
    }
}

void CPPObject::CloseChainOnce(CPP* f, CPP* l, const ChainRun& run)
{
    // CloseChain sets the head from the tail and, when the chain is open,
    // at once again without predecessor. The second setting rewrites every
    // edge point and predecessor value of the first: of the first only the
    // head's z remains, which the comparison and the second setting read
    // (but for a PFY owner, whose geometry sets the z, and for a second
    // vertex, whose geometry places its arrow).
    f->m_posPunkt.SetZ(run.zFirst);
    bool bEqual = true;
    for (int i = 1; i <= 8 && bEqual; ++i)
    {
        if (i == 4 && f->GetTyp() == ZavTyp::kKB)
            continue;
        bEqual = f->GetPropertyValue(i) == l->GetPropertyValue(i);
    }
    if (bEqual)
        f->SetValues(run.zFirst, run.x, run.y, run.depth, run.z, true, run.angle);
    else
        f->SetValues(f->GetZ(), 0, -2147483648.0, 0, run.z, true, run.angle);
}

namespace
{
// A vertex's depth as its record gave it, from the edge point its own walk
// set: the side changes its sign only.
bool RecordDepthKnown(const CPP* v)
{
    const float e = v->GetEdgePoints()[5];
    return std::fabs(e) == std::fabs(static_cast<float>(static_cast<double>(v->GetTiefe())));
}

CReal RecordDepth(const CPP* v)
{
    const double d = std::fabs(static_cast<double>(v->GetTiefe()));
    return CReal(std::signbit(v->GetEdgePoints()[5]) ? -d : d);
}
} // namespace

bool CPPObject::CanWalkForSide() const
{
    const CPP* pTail = m_plPP->IsEmpty() ? nullptr : AsPP(m_plPP->GetTail());
    return !pTail || pTail->IsZGiven() || RecordDepthKnown(pTail);
}

bool CPPObject::WalkTakesSide() const
{
    if (!GetParentBauteil() || !m_pZavFile)
        return false;
    for (POSITION pos = m_plPP->GetHeadPosition(); pos;)
    {
        const CPP* v = AsPP(m_plPP->GetNext(pos));
        if (v && !v->IsZGiven() && v->GetTiefe().GetValue() != 0.0)
            return true;
    }
    return false;
}

void CPPObject::WalkForSide()
{
    CPP* pHead = m_plPP->IsEmpty() ? nullptr : AsPP(m_plPP->GetHead());
    CPP* pTail = m_plPP->IsEmpty() ? nullptr : AsPP(m_plPP->GetTail());
    if (!pHead || !pTail)
        return;
    // What the walk does not take from the side stays: the chain flags the
    // reader set and the vertices' heights, which the layers placed after
    // the read's walk. The walk reads the heights the vertices had then,
    // which the next vertex's (for the tail the head's) previous z holds.
    struct Kept
    {
        CPP* v;
        BYTE nFirst, nSecond;
        bool bLast;
        CReal z;
    };
    thread_local std::vector<Kept> kept;
    kept.clear();
    for (POSITION pos = m_plPP->GetHeadPosition(); pos;)
    {
        CPP* v = AsPP(m_plPP->GetNext(pos));
        if (!v)
            continue;
        kept.push_back({v, v->IsFirstInChain(), v->IsSecondInChain(), v->IsLastInChain(),
                        v->m_posPunkt.GetZ()});
        if (pos)
        {
            if (const CPP* pNext = AsPP(m_plPP->GetAt(pos)))
                v->m_posPunkt.SetZ(pNext->GetPrevZ());
        }
        else
            v->m_posPunkt.SetZ(pHead->GetPrevZ());
        if (v == pTail && !v->IsZGiven())
            v->SetTiefe(RecordDepth(v));
        else
            NormalizeDepthSign(v);
    }
    UpdateVertexChain();
    for (const Kept& k : kept)
    {
        k.v->SetFirstInChain(k.nFirst);
        k.v->SetSecondInChain(k.nSecond);
        k.v->SetLastInChain(k.bLast);
        k.v->m_posPunkt.SetZ(k.z);
    }
}

void CPPObject::UpdateVertexChain()
{
    ChainRun run;
    run.bBeamOp = IsBalkenBearbeitung() && IsPPBearbeitung();
    m_bChainDirty = false;
    if (CPP* pHead = m_plPP->IsEmpty() ? nullptr : AsPP(m_plPP->GetHead()))
        m_zHeadWalked = pHead->GetZ();
    int nCount = 0;
    for (POSITION pos = m_plPP->GetHeadPosition(); pos;)
    {
        CPP* v = dynamic_cast<CPP*>(static_cast<C3DObject*>(m_plPP->GetNext(pos)));
        ++nCount;
        if (v)
            WalkVertex(v, nCount, pos == nullptr, run);
    }
    CloseChain(run);
    m_nChainCount = nCount;
    m_pChainTail = m_plPP->IsEmpty() ? nullptr : AsPP(m_plPP->GetTail());
    m_fChainToolSize = m_pZavFile ? m_pZavFile->GetToolSize() : 0.0f;
}

bool CPPObject::HeadFedTheWalk() const
{
    // The head's z feeds the second vertex: changed since, the walk is stale
    // (the closing sets it, and an owner may set it back before the next walk).
    const CPP* pHead = AsPP(m_plPP->GetHead());
    return pHead && pHead->GetZ() == m_zHeadWalked;
}

void CPPObject::RefreshChainAfterAttach(CPP* pAppended)
{
    const int n = m_plPP->GetCount();
    const float fTool = m_pZavFile ? m_pZavFile->GetToolSize() : 0.0f;
    const bool bFast = !s_bFullChainWalks && pAppended && !m_bChainDirty && n >= 3 &&
                       m_nChainCount == n - 1 && fTool == m_fChainToolSize &&
                       m_plPP->GetTail() == pAppended && HeadFedTheWalk();
    POSITION posPrev = bFast ? m_plPP->GetTailPosition() : nullptr;
    if (posPrev)
        m_plPP->GetPrev(posPrev);
    if (!posPrev || AsPP(m_plPP->GetAt(posPrev)) != m_pChainTail)
    {
        UpdateVertexChain();
        return;
    }
    // Redo the old tail from its predecessor, then the new tail.
    POSITION posBefore = posPrev;
    m_plPP->GetPrev(posBefore);
    CPP* pBefore = AsPP(m_plPP->GetAt(posBefore));
    if (!pBefore)
    {
        UpdateVertexChain();
        return;
    }
    ChainRun run;
    run.bBeamOp = IsBalkenBearbeitung() && IsPPBearbeitung();
    run.x = pBefore->m_dPP_PM_1;
    run.y = pBefore->m_dPP_PM_2;
    run.angle = pBefore->m_dWinkel;
    run.depth = pBefore->GetTiefe();
    run.z = pBefore->GetZ();
    WalkVertex(m_pChainTail, n - 1, false, run);
    WalkVertex(pAppended, n, true, run);
    CloseChain(run);
    m_nChainCount = n;
    m_pChainTail = pAppended;
}

void CPPObject::AdoptVertexList(CPP* pAppended)
{
    const int n = m_plPP->GetCount();
    if (!s_bFullChainWalks && pAppended && n >= 3 && m_nAdoptedCount == n - 1 &&
        m_plPP->GetTail() == pAppended)
    {
        // The chain walk that follows an attach overwrites the predecessor
        // values; what is left to do for the new tail is the link and flags.
        POSITION pos = m_plPP->GetTailPosition();
        m_plPP->GetPrev(pos);
        if (CPP* pPrev = AsPP(m_plPP->GetAt(pos)))
        {
            pAppended->SetPrevX(pPrev->GetPM1());
            pAppended->SetPrevY(pPrev->GetPM2());
        }
        pAppended->AttachToPart(this);
        pAppended->SetFirstInChain(0);
        pAppended->SetSecondInChain(0);
        m_nAdoptedCount = n;
        if (!IsPlatte())
            OnVertexListChanged();
        return;
    }
    AdoptAll();
}

void CPPObject::AdoptAll()
{
    // Links every vertex to this object again and sets its predecessor
    // x, y and first/second flags from its place in the list.
    CReal x, y;
    if (!m_plPP->IsEmpty())
    {
        if (CPP* f = AsPP(m_plPP->GetHead()))
        {
            x = f->GetPM1();
            y = f->GetPM2();
        }
    }
    int nCount = 0;
    bool bFirstIsPP = false;
    for (POSITION pos = m_plPP->GetHeadPosition(); pos;)
    {
        CPP* v = AsPP(m_plPP->GetNext(pos));
        if (!v)
            continue;
        v->SetPrevX(x);
        v->SetPrevY(y);
        x = v->GetPM1();
        y = v->GetPM2();
        v->AttachToPart(this);
        v->SetFirstInChain(0);
        v->SetSecondInChain(0);
        if (++nCount == 1)
        {
            v->SetFirstInChain(1);
            bFirstIsPP = v->GetTyp() == ZavTyp::kPP;
        }
        else if (nCount == 2 && bFirstIsPP)
            v->SetSecondInChain(1);
    }
    m_bChainDirty = true;
    m_nAdoptedCount = m_plPP->GetCount();
    if (!IsPlatte())
        OnVertexListChanged();
}
