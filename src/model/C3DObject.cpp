// C3DObject identity, registration with the element file, copying and
// destruction.
#include "model/C3DObject.h"
#include "model/ObjectColorChanges.h"
#include "model/OperationLists.h"
#include "core/ZavTyp.h"

#include "core/CObListCheckedDeactivated.h"
#include "model/CGLListJanitor.h"
#include "model/C3DObjectScratch.h"
#include "model/CMprToolData.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavObjectList.h"
#include "zavfile/CZavRecordLists.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <unordered_set>

uint32_t C3DObject::s_nIdCounter = 0;
uint32_t C3DObject::s_nLastOwnedId = 0;
bool g_bSpreadMode = false;
bool& g_bExplode = g_bSpreadMode;
float g_fExplodeStep = 100.0f;

namespace
{
// Few at a time: one copy per machine-program text being made.
std::unordered_set<const C3DObject*>& ScratchObjects()
{
    static std::unordered_set<const C3DObject*> s_objects;
    return s_objects;
}
} // namespace

void MarkScratchObject(const C3DObject* p) { ScratchObjects().insert(p); }

bool IsScratchObject(const C3DObject* p)
{
    const auto& objects = ScratchObjects();
    return !objects.empty() && objects.count(p) != 0;
}

void ForgetScratchObject(const C3DObject* p)
{
    auto& objects = ScratchObjects();
    if (!objects.empty())
        objects.erase(p);
}

C3DObject::C3DObject(CZavFile* pOwner, int nTyp) : m_nTyp(nTyp), m_pZavFile(pOwner)
{
    ObjectColorChanges::Note(this);
    if (nTyp == ZavTyp::kDrawn94)
        m_nColor = 35;
    for (int nSide = 1; nSide <= 6; ++nSide)
        UpdateSideCounter(nSide, 0, true, 0);
    C3DObject::SetDeactivated(false, true);
    C3DObject::SetHidden(false);
    SetUmgekantet(0);
    TakeNewId();
    RegisterNew();
}

C3DObject::C3DObject(const C3DObject& src)
    : CObject(), m_strText(src.m_strText), m_bDeactivated(src.m_bDeactivated),
      m_bShowLabels(src.m_bShowLabels), m_bSpreadable(src.m_bSpreadable),
      m_bDrawn(!src.m_bDeactivated), m_bDrawWire(src.m_bDrawWire), m_bDrawSolid(src.m_bDrawSolid),
      m_bShowEdges(src.m_bShowEdges), m_nTyp(src.m_nTyp), nUngueltig(src.nUngueltig),
      m_nElementSide(src.m_nElementSide), m_nSelectState(src.m_nSelectState),
      m_nTextIdC(src.m_nTextIdC), m_nLayerFlag(src.m_nLayerFlag), nHoehe(src.nHoehe),
      nBreite(src.nBreite), nLaenge(src.nLaenge),
      m_pRare(src.m_pRare ? std::make_unique<RareBlock>(*src.m_pRare) : nullptr), m_dX(src.m_dX),
      m_dY(src.m_dY), m_dZ(src.m_dZ), m_strName(src.m_strName), m_strTextSaved(src.m_strTextSaved),
      m_dXSaved(src.m_dXSaved), m_dYSaved(src.m_dYSaved), nLaengeSaved(src.nLaengeSaved),
      nBreiteSaved(src.nBreiteSaved), nHoeheSaved(src.nHoeheSaved),
      m_strNameSaved(src.m_strNameSaved), m_pParentBT(src.m_pParentBT), m_pZavFile(src.m_pZavFile),
      m_nLayerNumber(src.m_nLayerNumber), m_nBezugsebene(src.m_nBezugsebene),
      m_nBezugsebeneSaved(src.m_nBezugsebeneSaved), m_nOrgTyp(src.m_nOrgTyp),
      m_fLineWidthDelta(src.m_fLineWidthDelta), m_nMprSide(src.m_nMprSide), m_nPlatz(src.m_nPlatz),
      m_fArrowSize(src.m_fArrowSize), m_nColor(src.m_nColor),
      m_nColorSelected(src.m_nColorSelected), nIndex(src.nIndex), m_nTypSaved(src.m_nTypSaved),
      m_nOrgTypSaved(src.m_nOrgTypSaved), m_nOriginalIndex(src.m_nOriginalIndex),
      m_nSubNumber(src.m_nSubNumber), m_nMprVersion(src.m_nMprVersion),
      nIndexSaved(src.nIndexSaved), m_bInModulList(src.m_bInModulList), m_bZFlag2(src.m_bZFlag2),
      m_bDeactivatedSaved(src.m_bDeactivatedSaved), m_bAutoZ(src.m_bAutoZ),
      m_bAnwFlag(src.m_bAnwFlag)
{
    ObjectColorChanges::Note(this);
    // Hidden, drawn, display lists, macro numbers, original text, saw-cut
    // values and the saved z take their construction values.
    LinkOrgBauteil(src.m_pOrgBauteil);
    if (CZavLinkIndex* pIndex = LinkIndex())
    {
        for (C3DObject* p : {m_pParentBT, GetParentModul(), GetParentUnit(), GetParentRBE()})
        {
            if (p)
                pIndex->Link(p, this);
        }
    }
    TakeNewId();
    RegisterNew();
    const RareValues& r = Rare();
    if (m_pZavFile &&
        (m_nSelectState != 0 || r.bLabelPosValid || r.nLabelX != INT_MIN || r.nLabelY != INT_MIN))
        m_pZavFile->NoteMarkedObject(this);
}

C3DObject::~C3DObject()
{
    const EndingScope ending(this);
    ForgetScratchObject(this);
    if (m_pZavFile)
        m_pZavFile->NotifyObjectGone(this);
    C3DObject::DeleteDisplayLists();
    if (m_pZavFile)
        UnlinkFromOwner();
    DeleteChildLists();
    if (m_pZavFile)
    {
        s_nLastOwnedId = s_nIdCounter;
        if (!m_pZavFile->IsClearing())
            Unregister();
    }
    // Nothing keeps this object as its saved part any longer.
    for (C3DObject* p = m_pFirstOrgReferrer; p;)
    {
        C3DObject* pNext = p->m_pNextOrgReferrer;
        p->m_pOrgBauteil = nullptr;
        p->m_pNextOrgReferrer = nullptr;
        p->m_pPrevOrgReferrer = nullptr;
        p = pNext;
    }
    m_pFirstOrgReferrer = nullptr;
    UnlinkOrgBauteil();
}

const C3DObject::RareValues C3DObject::s_rareDefaults;

C3DObject::RareValues::RareValues(const RareValues& src)
    : pArrows(src.pArrows ? std::make_unique<ArrowPair>(*src.pArrows) : nullptr),
      pMprTool(src.pMprTool ? std::make_unique<CMprToolData>(*src.pMprTool) : nullptr),
      pWZDBWerkzeug(src.pWZDBWerkzeug), dSaege3DBreite(src.dSaege3DBreite),
      dSaege3DBreiteA(src.dSaege3DBreiteA), dMprPointZ(src.dMprPointZ),
      dLengthExtra1(src.dLengthExtra1), dLengthExtra2(src.dLengthExtra2), nWerkzeug(src.nWerkzeug),
      nUmgekantet(src.nUmgekantet), nDrawPercent(src.nDrawPercent), nLfd(src.nLfd),
      nOrgi(src.nOrgi), nAuxInt(src.nAuxInt), nCalcMark(src.nCalcMark), fTextSize(src.fTextSize),
      nLabelX(src.nLabelX), nLabelY(src.nLabelY), nMarkerColor(src.nMarkerColor),
      fMarkerRadius(src.fMarkerRadius), nMarkerDrawStyle(src.nMarkerDrawStyle),
      nMarkerAlpha(src.nMarkerAlpha), fLabelDepth(src.fLabelDepth),
      bLabelPosValid(src.bLabelPosValid), bMarkerSphere(src.bMarkerSphere)
{
    std::copy(std::begin(src.nSideCount), std::end(src.nSideCount), nSideCount);
    std::copy(std::begin(src.nSawParam), std::end(src.nSawParam), nSawParam);
}

C3DObject::RareValues::~RareValues() = default;

C3DObject::RareBlock::RareBlock(const RareBlock& src)
    : pParentModul(src.pParentModul), pParentUnit(src.pParentUnit), pParentRBE(src.pParentRBE),
      pValues(src.pValues ? std::make_unique<RareValues>(*src.pValues) : nullptr)
{}

C3DObject::RareBlock::~RareBlock() = default;

C3DObject::RareValues& C3DObject::MutableRare()
{
    if (!m_pRare)
        m_pRare = std::make_unique<RareBlock>();
    if (!m_pRare->pValues)
        m_pRare->pValues = std::make_unique<RareValues>();
    return *m_pRare->pValues;
}

void C3DObject::SetLinkOf(C3DObject* RareBlock::*pLink, C3DObject* p)
{
    if (!m_pRare && !p)
        return;
    if (!m_pRare)
        m_pRare = std::make_unique<RareBlock>();
    m_pRare.get()->*pLink = p;
}

C3DObject::ArrowPair& C3DObject::Arrows()
{
    RareValues& r = MutableRare();
    if (!r.pArrows)
    {
        // As the arrows would stand had they been there from the start:
        // only SetArrowSize changed them, to the radius it keeps.
        r.pArrows = std::make_unique<ArrowPair>();
        SetUpArrows(*r.pArrows);
        r.pArrows->arrow1.SetCylinderRadius(m_fArrowSize);
        r.pArrows->arrow2.SetCylinderRadius(m_fArrowSize);
    }
    return *r.pArrows;
}

void C3DObject::DeleteChildLists()
{
    for (OperationLists::Member pList : OperationLists::Of(OperationLists::Walk::kDrop))
        (this->*pList).Reset();
}

void C3DObject::TakeNewId()
{
    if (m_pZavFile && s_nLastOwnedId == 0)
        s_nIdCounter = 0;
    m_nId = ++s_nIdCounter;
    if (m_pZavFile)
        s_nLastOwnedId = s_nIdCounter;
}

void C3DObject::Register()
{
    if (!m_pZavFile)
        return;
    if (CObListChecked* pList = m_pZavFile->GetCategoryList(m_nTyp))
        JoinCategoryList(pList);
}

void C3DObject::JoinCategoryList(CObListChecked* pList)
{
    // Its node says whether it is in the list: no duplicate test walks it.
    // A list emptied by a walk of its own holds it no longer.
    if (pList->IsEmpty())
        m_posCategory = nullptr;
    assert(!m_posCategory || pList->GetAt(m_posCategory) == this);
    if (!m_posCategory)
        m_posCategory = pList->CObList::AddTail(this);
}

void C3DObject::LeaveCategoryList(CObListChecked* pList)
{
    if (pList->IsEmpty())
        m_posCategory = nullptr;
    assert(!m_posCategory || pList->GetAt(m_posCategory) == this);
    if (!m_posCategory)
        return;
    pList->RemoveAt(m_posCategory);
    m_posCategory = nullptr;
}

void C3DObject::RegisterNew()
{
    // A new object is in no list yet: its category list is not searched
    // for it (that would make every construction linear in the list).
    CObListCheckedDeactivated fresh;
    Register();
    NoteDrawingChange();
}

void C3DObject::LeaveOwner()
{
    MarkScratchObject(this);
    if (!m_pZavFile)
        return;
    // Its later edits reach no owner: where it is listed is read again.
    m_pZavFile->NoteLineChange(this);
    NoteDrawingChange();
    Unregister();
    ReleaseLinks();
    m_pZavFile = nullptr;
}

void C3DObject::Unregister()
{
    // The list it joined: its code changes only through SetTyp, which moves
    // it to the list of the new one.
    if (CObListChecked* pList = m_pZavFile->GetCategoryList(m_nTyp))
        LeaveCategoryList(pList);
}

namespace
{
// The parts whose lists can hold the object: the part given (the one an
// object the reader drops at once was read for) or its own part, and the
// parts above those.
void UnlinkFromParts(C3DObject* pObject, C3DObject* pReadFor)
{
    for (C3DObject* p : {pReadFor, pObject->GetOwningPart()})
    {
        for (int nDepth = 0; p && p != pObject && nDepth < 4; p = p->GetOwningPart(), ++nDepth)
        {
            if (p->IsWBauteil() || p->GetTyp() == ZavTyp::kNR)
                p->RemoveChild(pObject);
        }
    }
}
} // namespace

void C3DObject::UnlinkFromOwner()
{
    CZavObjectList* pMaster = m_pZavFile->GetObjectList();
    CObListChecked* pAux = m_pZavFile->GetAuxList();
    // One that dies listed (the partner a unit takes with it) leaves draw
    // lists that are up to date as the deleted block's objects do.
    if (!m_pZavFile->IsClearing() && m_pZavFile->CanLeaveDrawListsInPlace(this))
        m_pZavFile->LeaveDrawLists(this);
    RemoveFromList(pMaster, this);
    RemoveFromList(pAux, this);
    if (m_pZavFile->IsClearing())
        return;
    // Those that point at it know it no longer; the parts above it, whose
    // lists hold it, let it go.
    ReleaseLinks();
    for (C3DObject* pFrom : m_pZavFile->GetLinkIndex().Take(this))
        pFrom->ForgetLinksTo(this);
    if (m_pZavFile->IsFreshDrop(this))
        UnlinkFromParts(this, m_pZavFile->GetFreshDropParent());
    else if (m_pParentBT || (m_nTyp != ZavTyp::kNBR && !CZavRecordLists::HasChildList(m_nTyp)))
        UnlinkFromParts(this, m_pParentBT);
    else
        LeaveEveryListedPart(); // listed by hand, without its part
    assert(!IsKnownInLists());
}

void C3DObject::LeaveEveryListedPart()
{
    for (CObList* pList : {static_cast<CObList*>(m_pZavFile->GetObjectList()),
                           static_cast<CObList*>(m_pZavFile->GetAuxList())})
    {
        for (POSITION pos = pList ? pList->GetHeadPosition() : nullptr; pos;)
        {
            C3DObject* p = static_cast<C3DObject*>(pList->GetNext(pos));
            if (p && (p->IsWBauteil() || p->GetTyp() == ZavTyp::kNR))
                p->RemoveChild(this);
        }
    }
}

bool C3DObject::IsKnownInLists()
{
#ifdef NDEBUG
    return false;
#else
    // The walk the links save, kept in checked builds: no listed object
    // points at this one or holds it in a list of its parts.
    for (CObList* pList : {static_cast<CObList*>(m_pZavFile->GetObjectList()),
                           static_cast<CObList*>(m_pZavFile->GetAuxList())})
    {
        for (POSITION pos = pList ? pList->GetHeadPosition() : nullptr; pos;)
        {
            C3DObject* p = static_cast<C3DObject*>(pList->GetNext(pos));
            if (!p || p == this)
                continue;
            if (p->m_pParentBT == this || p->GetParentModul() == this ||
                p->GetParentUnit() == this || p->GetParentRBE() == this)
                return true;
            if (!p->IsWBauteil() && p->GetTyp() != ZavTyp::kNR)
                continue;
            CObList* pHeld = m_nTyp == ZavTyp::kNBR ? p->GetNBRList() : p->ChildListForType(m_nTyp);
            if (pHeld && pHeld->Find(this))
                return true;
        }
    }
    return false;
#endif
}

void C3DObject::ForgetLinksTo(const C3DObject* pDead)
{
    // An operation a part did not accept, a module's or unit's member and a
    // processing of a reference saw cut keep no pointer to what died.
    if (m_pParentBT == pDead)
        m_pParentBT = nullptr;
    if (!m_pRare)
        return;
    if (m_pRare->pParentModul == pDead)
        m_pRare->pParentModul = nullptr;
    if (m_pRare->pParentUnit == pDead)
        m_pRare->pParentUnit = nullptr;
    if (m_pRare->pParentRBE == pDead)
        m_pRare->pParentRBE = nullptr;
}

void C3DObject::SetTyp(int nTyp)
{
    if (nTyp == m_nTyp)
        return;
    // Registration follows the type code, so that no category list keeps
    // an object under a code it no longer has.
    if (m_pZavFile)
        Unregister();
    m_nTyp = nTyp;
    Register();
}

int C3DObject::GetPickName() const
{
    return static_cast<int>(static_cast<uint32_t>(kPickBase) +
                            GetDrawnId() * static_cast<uint32_t>(kPickStride));
}

void C3DObject::LinkOrgBauteil(C3DObject* p)
{
    m_pOrgBauteil = p;
    if (!p)
        return;
    m_pPrevOrgReferrer = nullptr;
    m_pNextOrgReferrer = p->m_pFirstOrgReferrer;
    if (m_pNextOrgReferrer)
        m_pNextOrgReferrer->m_pPrevOrgReferrer = this;
    p->m_pFirstOrgReferrer = this;
}

void C3DObject::UnlinkOrgBauteil()
{
    if (C3DObject* p = m_pOrgBauteil)
    {
        if (m_pPrevOrgReferrer)
            m_pPrevOrgReferrer->m_pNextOrgReferrer = m_pNextOrgReferrer;
        else
            p->m_pFirstOrgReferrer = m_pNextOrgReferrer;
        if (m_pNextOrgReferrer)
            m_pNextOrgReferrer->m_pPrevOrgReferrer = m_pPrevOrgReferrer;
    }
    m_pOrgBauteil = nullptr;
    m_pNextOrgReferrer = nullptr;
    m_pPrevOrgReferrer = nullptr;
}

void C3DObject::SetOrgBauteil(C3DObject* p)
{
    if (p == m_pOrgBauteil)
        return;
    UnlinkOrgBauteil();
    LinkOrgBauteil(p);
}
