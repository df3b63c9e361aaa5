// CBalken: construction, invalid-operation registrations and the member
// comparison of the single-member dialog.
#include "parts/beams/CBalken.h"

#include "model/CModul.h"
#include "model/OperationLists.h"
#include "zavfile/CZavFile.h"

#include <algorithm>
#include <memory>

// Creates, copies and tears down beams and decides whether two of them are the same member.
// IsSameAs sorts out null, identity and other kinds, then IsSameMember compares state, size and
// name before the operation lists. ListsDiffer pairs the active operations regardless of their
// order, and OperationsEqual judges each pair by record texts that NormalisedRecord has evened
// out. On destruction LeaveModule takes the beam out of its module's list, so that no pointer to
// it stays there.
CBalken::CBalken(CZavFile* pOwner, int nTyp) : CWBauteil(pOwner, nTyp) {}

// The two object lists are not copied: the new beam starts without them and makes its own when
// first asked.
CBalken::CBalken(const CBalken& src)
    : CWBauteil(src), m_bEinzelstab(src.m_bEinzelstab), m_nBeamMode(src.m_nBeamMode),
      m_nUngueltigOrg(src.m_nUngueltigOrg)
{}

CBalken::~CBalken() { LeaveModule(); }

CObList& CBalken::Listed(std::unique_ptr<CObList>& pList)
{
    if (!pList)
        pList = std::make_unique<CObList>();
    return *pList;
}

void CBalken::LeaveModule()
{
    // While the element empties itself its modules may be gone already.
    if (!IsInModulList() || (m_pZavFile && m_pZavFile->IsClearing()))
        return;
    // The cast gives null when there is no parent or it is not a CModul; then there is no list to
    // leave.
    CModul* pModul = dynamic_cast<CModul*>(GetParentModul());
    if (!pModul || !pModul->m_plBauteile)
        return;
    if (POSITION pos = pModul->m_plBauteile->Find(this))
        pModul->m_plBauteile->RemoveAt(pos);
}

CString CBalken::DumpState(const CString& strPrefix) { return CWBauteil::DumpState(strPrefix); }

bool CBalken::IsBalken() { return true; }

void CBalken::AddUngueltigCount(int n) { m_nUngueltigOrg += n; }

// Registers the object only; the number from AddUngueltigCount is kept apart and does not change
// here.
void CBalken::AddUngueltigOrg(C3DObject* pObject)
{
    if (pObject)
        Listed(m_pUngueltigOrg).AddTail(pObject);
}

CString CBalken::GetLineText(bool /*bStrip*/) { return GetName(); }

// ---- member comparison -------------------------------------------------------

namespace
{
bool SameSize(C3DObject* a, C3DObject* b)
{
    for (int n = 1; n <= 3; ++n)
    {
        if (!CTools::IsEqual(a->GetPropertyValue(n), b->GetPropertyValue(n)))
            return false;
    }
    return true;
}

CString NameOf(C3DObject* p)
{
    CBalken* pBeam = dynamic_cast<CBalken*>(p);
    return pBeam ? pBeam->GetLineText(false) : p->GetName();
}

// Both without the link, or both with links whose records match.
bool SameLink(C3DObject* a, C3DObject* b)
{
    if (!a || !b)
        return a == b;
    return CBalken::RecordTextsMatch(a->GetOrgString(), b->GetOrgString());
}

bool OperationsEqual(C3DObject* a, C3DObject* b)
{
    if (a->IsDeactivated() != b->IsDeactivated() ||
        !CBalken::RecordTextsMatch(a->GetOrgString(), b->GetOrgString()))
        return false;
    // The vertices go through ListsDiffer and so come back to this function, which compares them
    // by the same rules as the operations themselves.
    if (a->IsPPBearbeitung() &&
        (!b->IsPPBearbeitung() ||
         CBalken::OperationListsDiffer(a->GetVertexList(), b->GetVertexList())))
        return false;
    return SameLink(a->GetParentModul(), b->GetParentModul()) &&
           SameLink(a->GetParentUnit(), b->GetParentUnit()) &&
           SameLink(a->GetParentRBE(), b->GetParentRBE());
}

template <class List>
std::vector<C3DObject*> ActiveOf(List* pList)
{
    std::vector<C3DObject*> v;
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(pList->GetNext(pos));
        if (p && !p->IsDeactivated())
            v.push_back(p);
    }
    return v;
}

// Equality of operations is an equivalence, so pairing each operation with
// the first unused equal one decides the multiset comparison.
template <class List>
bool ListsDiffer(List* pList1, List* pList2)
{
    // A missing list counts as different, even when both are missing.
    if (!pList1 || !pList2)
        return true;
    const std::vector<C3DObject*> a = ActiveOf(pList1);
    std::vector<C3DObject*> b = ActiveOf(pList2);
    // With equal sizes, a partner for each entry of a leaves none of b over, so one pass is
    // enough.
    if (a.size() != b.size())
        return true;
    for (C3DObject* p : a)
    {
        // A used partner is set to null and skipped from then on. Records A, A, B against A, B, B:
        // the first A takes the only A, the second finds none, and the lists differ.
        auto it = std::find_if(b.begin(), b.end(),
                               [p](C3DObject* q) { return q && OperationsEqual(p, q); });
        if (it == b.end())
            return true;
        *it = nullptr;
    }
    return false;
}

CString NormalisedRecord(CString s)
{
    // Text from the first semicolon on does not count. "PP  10, 20 ,5;x" becomes "PP 10,20,5".
    const int nEnd = s.Find(L';');
    if (nEnd >= 0)
        s = s.Left(nEnd);
    s.Replace(L'\t', L' ');
    // One pass only halves a run of spaces, hence the loop. It must come before the comma steps,
    // which take away a single space on either side.
    while (s.Find(L"  ") >= 0)
        s.Replace(L"  ", L" ");
    s.Replace(L", ", L",");
    s.Replace(L" ,", L",");
    return s;
}
} // namespace

bool CBalken::OperationListsDiffer(CObList* pList1, CObList* pList2)
{
    return ListsDiffer(pList1, pList2);
}

bool CBalken::OperationListsDiffer(CPtrList* pList1, CPtrList* pList2)
{
    return ListsDiffer(pList1, pList2);
}

bool CBalken::RecordTextsMatch(const CString& a, const CString& b)
{
    return NormalisedRecord(a) == NormalisedRecord(b);
}

int CBalken::CountActive(CObList* pList)
{
    return pList ? static_cast<int>(ActiveOf(pList).size()) : 0;
}

bool CBalken::IsSameMember(C3DObject* a, C3DObject* b)
{
    if (!a || !b)
        return false;
    if (a == b)
        return true;
    if (a->IsDeactivated() != b->IsDeactivated() || !SameSize(a, b) || NameOf(a) != NameOf(b))
        return false;
    // These are the lists that Render draws; the first one that differs decides.
    for (OperationLists::Member pList : OperationLists::Of(OperationLists::Walk::kBeamDraw))
    {
        if (OperationListsDiffer(a->*pList, b->*pList))
            return false;
    }
    return true;
}

bool CBalken::IsSameAs(C3DObject* pOther)
{
    if (!pOther)
        return false;
    if (pOther == this)
        return true;
    return pOther->IsBalken() && IsSameMember(this, pOther);
}

bool CBalken::IsSameSize(C3DObject* pOther)
{
    if (!pOther)
        return false;
    if (pOther == this)
        return true;
    // Unlike IsSameAs, this also asks for the same index but ignores name and operations.
    return pOther->IsBalken() && SameSize(this, pOther) && GetIndex() == pOther->GetIndex();
}
