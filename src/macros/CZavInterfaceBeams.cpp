// CZavInterface: the intersection of two lines, and the cutting and joining
// of the beams that a macro has put on the two object stacks.
#include "macros/CZavInterface.h"

#include "view/CElementWindowCalls.h"

#include "calc/CCalculat.h"
#include "model/C3DObject.h"
#include "parts/beams/CBalken.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavObjectList.h"

#include <unordered_set>

namespace
{
constexpr int kOutlineResult = 10000;

std::vector<C3DObject*> ListedObjects(CZavFile& f)
{
    std::vector<C3DObject*> v;
    CZavObjectList* pList = f.GetObjectList();
    for (POSITION pos = pList->GetHeadPosition(); pos;)
        v.push_back(static_cast<C3DObject*>(pList->GetNext(pos)));
    return v;
}

void RecalculateAll(CZavFile& f)
{
    for (C3DObject* p : ListedObjects(f))
        p->Recalculate();
}

// The object behind p in the list, null at the tail.
C3DObject* ObjectBehind(CZavObjectList& list, C3DObject* p)
{
    POSITION pos = list.FindObject(p);
    if (pos)
        list.GetNext(pos);
    return pos ? static_cast<C3DObject*>(list.GetAt(pos)) : nullptr;
}

// The objects between p and pBehind, the object behind it before a join
// (null: the tail), which the join placed there; false when pBehind is not
// met.
bool PlacedBehind(CZavObjectList& list, C3DObject* p, C3DObject* pBehind,
                  std::vector<C3DObject*>& placed)
{
    POSITION pos = list.FindObject(p);
    if (!pos)
        return false;
    list.GetNext(pos);
    while (pos)
    {
        C3DObject* q = static_cast<C3DObject*>(list.GetNext(pos));
        if (q == pBehind)
            return true;
        placed.push_back(q);
    }
    return pBehind == nullptr;
}

// Joins A and B within a run of joins and gives the objects the join added,
// in list order; known holds the objects listed before and is kept so. A
// join only adds, right behind the two parts: when what stands there now is
// as many objects as the list grew by, those are the added ones, found
// without a walk of the list. Else the list is walked against known.
std::vector<C3DObject*> JoinInRun(CZavFile& f, C3DObject* pA, C3DObject* pB, int nKind,
                                  const double* c, std::unordered_set<C3DObject*>& known, bool& bOk)
{
    CZavObjectList& list = *f.GetObjectList();
    const INT_PTR nBefore = list.GetCount();
    C3DObject* const pBehindA = ObjectBehind(list, pA);
    C3DObject* const pBehindB = ObjectBehind(list, pB);
    bOk = CBalken::BalkenVerbinden(pA, pB, nKind, c[0], c[1], c[2]);
    std::vector<C3DObject*> placedA, placedB;
    const bool bFound =
        pA != pB && PlacedBehind(list, pA, pBehindA, placedA) &&
        PlacedBehind(list, pB, pBehindB, placedB) &&
        static_cast<INT_PTR>(placedA.size() + placedB.size()) == list.GetCount() - nBefore;
    std::vector<C3DObject*> added;
    if (bFound)
    {
        const bool bAFirst = list.IndexOf(pA) < list.IndexOf(pB);
        added = bAFirst ? placedA : placedB;
        const std::vector<C3DObject*>& second = bAFirst ? placedB : placedA;
        added.insert(added.end(), second.begin(), second.end());
        known.insert(added.begin(), added.end());
        return added;
    }
    const std::vector<C3DObject*> listed = ListedObjects(f);
    for (C3DObject* p : listed)
    {
        if (!known.count(p))
            added.push_back(p);
    }
    known = std::unordered_set<C3DObject*>(listed.begin(), listed.end());
    return added;
}
} // namespace

// c holds the two lines and then the script's x and y, which stay where the
// segments do not meet; both are stored either way.
int32_t CZavInterface::IntersectLine(const double* c)
{
    double x = c[8];
    double y = c[9];
    const bool bMet = ::IntersectLine(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], &x, &y);
    const bool bStored = SetTempParam(kOutlineResult, x);
    return SetTempParam(kOutlineResult + 1, y) && bStored && bMet ? kOutlineResult : 0;
}

// The beams the walk of the ALL_ entries visits: every other beam up to the
// master list's last object as it was before the first step.
std::vector<C3DObject*> CZavInterface::OtherBeams(C3DObject* pStack1)
{
    std::vector<C3DObject*> v;
    if (!pStack1->IsBalken())
        return v;
    for (C3DObject* p : ListedObjects(*m_pZavFile))
    {
        if (p->IsBalken() && p != pStack1)
            v.push_back(p);
    }
    return v;
}

// Cuts A at B. The pieces join the master list, marked as the run's, and A
// goes with its operations; a refused cut changes nothing. The draw lists
// follow when the element rebuilds its lists.
bool CZavInterface::CutOne(C3DObject* pA, C3DObject* pB)
{
    bool bGoes = false;
    if (!AppendPieces(pA, pB, bGoes))
        return false;
    if (bGoes)
        m_pZavFile->DeleteObject(pA, false);
    return true;
}

// CutOne but for A's deletion: bGoes says whether A is to go.
bool CZavInterface::AppendPieces(C3DObject* pA, C3DObject* pB, bool& bGoes)
{
    std::vector<C3DObject*> pieces;
    bGoes = false;
    if (!CBalken::CutBeam(pA, pB, pieces))
        return false;
    CZavFile& f = *m_pZavFile;
    for (C3DObject* p : pieces)
    {
        Tag(p);
        f.GetObjectList()->AddTail(p);
        f.UpdateCategoryList(p, false);
    }
    bGoes = !pieces.empty();
    return true;
}

void CZavInterface::AfterBeamChange()
{
    m_pZavFile->RebuildAll();
    m_pParentWindow->ShowChangedElement();
}

bool CZavInterface::BeamsCut()
{
    const bool bA = PopActual(1, true);
    C3DObject* pA = bA ? GetActual() : nullptr;
    const bool bB = PopActual(2, true);
    C3DObject* pB = bB ? GetActual() : nullptr;
    if (!pA || !pB)
        return false;
    const bool bOk = CutOne(pA, pB);
    RecalculateAll(*m_pZavFile);
    AfterBeamChange();
    return bOk;
}

bool CZavInterface::AllBeamsCut()
{
    C3DObject* pB = PopActual(1, true) ? GetActual() : nullptr;
    if (!pB)
        return false;
    bool bOk = false;
    // The cut beams go once every piece is in: a deletion between the
    // additions would have the element numbered again at each addition.
    // The list and the lines each deletion meets are the same.
    std::vector<C3DObject*> cut;
    for (C3DObject* pO : OtherBeams(pB))
    {
        bool bGoes = false;
        bOk = AppendPieces(pO, pB, bGoes);
        if (bGoes)
            cut.push_back(pO);
    }
    CZavObjectList& list = *m_pZavFile->GetObjectList();
    for (C3DObject* pO : cut)
    {
        // A beam that went with another's block is not deleted twice.
        if (list.Contains(pO))
            m_pZavFile->DeleteObject(pO, false);
    }
    RecalculateAll(*m_pZavFile);
    AfterBeamChange();
    return bOk;
}

// Joins A and B; the records the join adds are marked as the run's.
bool CZavInterface::JoinOne(C3DObject* pA, C3DObject* pB, int nKind, const double* c)
{
    const std::vector<C3DObject*> before = ListedObjects(*m_pZavFile);
    const std::unordered_set<C3DObject*> known(before.begin(), before.end());
    const bool bOk = CBalken::BalkenVerbinden(pA, pB, nKind, c[0], c[1], c[2]);
    for (C3DObject* p : ListedObjects(*m_pZavFile))
    {
        if (!known.count(p))
        {
            Tag(p);
            m_pZavFile->UpdateCategoryList(p, false);
        }
    }
    return bOk;
}

bool CZavInterface::BeamsJoin(int nKind, const double* c)
{
    C3DObject* pA = PopActual(1, true) ? GetActual() : nullptr;
    C3DObject* pB = PopActual(2, true) ? GetActual() : nullptr;
    if (!pA || !pB)
        return false;
    const bool bOk = JoinOne(pA, pB, nKind, c);
    for (C3DObject* p : ListedObjects(*m_pZavFile))
        p->SetParentBauteil(p->GetParentBauteil());
    AfterBeamChange();
    return bOk;
}

bool CZavInterface::AllBeamsJoin(int nKind, const double* c)
{
    C3DObject* pA = PopActual(1, true) ? GetActual() : nullptr;
    if (!pA)
        return false;
    bool bOk = false;
    const std::vector<C3DObject*> listed = ListedObjects(*m_pZavFile);
    std::unordered_set<C3DObject*> known(listed.begin(), listed.end());
    for (C3DObject* pO : OtherBeams(pA))
    {
        // The records the join adds are marked as the run's.
        for (C3DObject* p : JoinInRun(*m_pZavFile, pA, pO, nKind, c, known, bOk))
        {
            Tag(p);
            m_pZavFile->UpdateCategoryList(p, false);
        }
    }
    RecalculateAll(*m_pZavFile);
    AfterBeamChange();
    return bOk;
}

// ---- the script's entries ---------------------------------------------------------------------

void CZavInterface::RegisterBeamEntries()
{
    m_dispatch.Method(L"INTERSECTLINE",
                      [this](double c1, double c2, double c3, double c4, double c5, double c6,
                             double c7, double c8, double x, double y) {
                          const double c[10] = {c1, c2, c3, c4, c5, c6, c7, c8, x, y};
                          return IntersectLine(c);
                      });
    m_dispatch.Method(L"BEAMS_CUT", [this] { return BeamsCut(); });
    m_dispatch.Method(L"ALL_BEAMS_CUT", [this] { return AllBeamsCut(); });
    m_dispatch.Method(L"BEAMS_PZF", [this](int32_t kind, double c1, double c2, double c3) {
        const double c[3] = {c1, c2, c3};
        return BeamsJoin(kind, c);
    });
    m_dispatch.Method(L"ALL_BEAMS_PZF", [this](int32_t kind, double c1, double c2, double c3) {
        const double c[3] = {c1, c2, c3};
        return AllBeamsJoin(kind, c);
    });
}
