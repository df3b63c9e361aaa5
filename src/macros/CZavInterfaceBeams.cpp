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
    std::vector<C3DObject*> pieces;
    if (!CBalken::CutBeam(pA, pB, pieces))
        return false;
    CZavFile& f = *m_pZavFile;
    for (C3DObject* p : pieces)
    {
        Tag(p);
        f.GetObjectList()->AddTail(p);
        f.UpdateCategoryList(p, false);
    }
    if (!pieces.empty())
        f.DeleteObject(pA, false);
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
    for (C3DObject* pO : OtherBeams(pB))
        bOk = CutOne(pO, pB);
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
    for (C3DObject* pO : OtherBeams(pA))
        bOk = JoinOne(pA, pO, nKind, c);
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
