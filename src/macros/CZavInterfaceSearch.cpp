// CZavInterface: the tests on the actual object, the searches over the
// element's objects, the selection of an owning part, the counts and the
// two object stacks of the element's walker.
#include "macros/CZavInterface.h"

#include "model/C3DObject.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavObjectList.h"

// Finds objects in the element and keeps the last one found in m_pActual, which the other macro
// methods then work on. Each search or pop clears m_pActual through StartSearch, asks the document
// or its walker, and reports whether something was found. Readers go through GetActual, which
// looks the pointer up in the element's list and gives null once the object has left it, so
// m_pActual should not be used directly without that check. The tests and counts leave m_pActual
// as it is.
C3DObject* CZavInterface::GetActual() const
{
    // The object may have gone since the search that found it.
    if (!m_pActual || !m_pZavFile || !m_pZavFile->GetObjectList() ||
        !m_pZavFile->GetObjectList()->Contains(m_pActual))
        return nullptr;
    return m_pActual;
}

// Clears the actual object before the check, so a search that is refused leaves none behind
// instead of the result of an earlier one.
bool CZavInterface::StartSearch()
{
    m_pActual = nullptr;
    return CanAdd();
}

// The common path of the type tests. False can mean that CanAdd refused, that there is no actual
// object, or that the test itself failed; test is never called with null.
template <class F>
bool CZavInterface::TestActual(F test)
{
    if (!CanAdd())
        return false;
    C3DObject* p = GetActual();
    return p && test(p);
}

bool CZavInterface::IsActualBeam()
{
    return TestActual([](C3DObject* p) { return p->IsBalken(); });
}

bool CZavInterface::IsActualPlate()
{
    return TestActual([](C3DObject* p) { return p->IsPlatte(); });
}

bool CZavInterface::IsActualProcessing()
{
    return TestActual([](C3DObject* p) { return p->IsBearbeitung(); });
}

bool CZavInterface::IsActualBeamProcessing()
{
    return TestActual([](C3DObject* p) { return p->IsBalkenBearbeitung(); });
}

bool CZavInterface::IsActualPlateProcessing()
{
    return TestActual([](C3DObject* p) { return p->IsPlattenBearbeitung(); });
}

// Moves the selection from the selected object to the part that owns it. An object without an
// owning part stays selected and becomes the actual one, so true means that something is selected,
// not that a step up was made.
bool CZavInterface::SelectParent()
{
    if (!StartSearch())
        return false;
    C3DObject* pSelected = m_pZavFile->FindSelected(true);
    if (C3DObject* pPart = pSelected ? pSelected->GetParentBauteil() : nullptr)
    {
        // The old selection goes first, so that the search below finds the parent and not the
        // child.
        m_pZavFile->DeselectAll();
        pPart->SetSelectState(1);
    }
    m_pActual = m_pZavFile->FindSelected(true);
    return m_pActual != nullptr;
}

// Climbs from the selected object to the nearest beam above it. On failure with a selection, the
// start object is both selected and actual again, so here false doesn't mean that m_pActual is
// null.
bool CZavInterface::SelectParentBeam()
{
    if (!StartSearch())
        return false;
    C3DObject* pStart = m_pZavFile->FindSelected(true);
    if (!pStart)
        return false;
    m_pActual = pStart;
    // The step comes before the test, so a beam that is selected at the start is not itself the
    // answer; the search goes on to a beam that owns it.
    do
    {
        m_pActual = m_pActual->GetParentBauteil();
        if (m_pActual)
        {
            m_pZavFile->DeselectAll();
            m_pActual->SetSelectState(1);
        }
    } while (m_pActual && !m_pActual->IsBalken());
    if (m_pActual)
        return true;
    // The climb ran out of parents and has moved the selection on its way, so both the actual
    // object and the selection are put back to the start.
    m_pActual = pStart;
    m_pZavFile->DeselectAll();
    pStart->SetSelectState(1);
    return false;
}

// The selected searches keep a place of their own: the next one continues
// after the object the last one returned, and the walk of FINDNEXT is left
// where it was.
bool CZavInterface::FindFirstSelected()
{
    if (!StartSearch())
        return false;
    m_pActual = m_pZavFile->GetIteration()->FindFirstSelectedApart();
    return m_pActual != nullptr;
}

bool CZavInterface::FindNextSelected()
{
    if (!StartSearch())
        return false;
    m_pActual = m_pZavFile->GetIteration()->FindNextSelectedApart();
    return m_pActual != nullptr;
}

bool CZavInterface::FindLast()
{
    if (!StartSearch())
        return false;
    m_pActual = m_pZavFile->FindLast();
    return m_pActual != nullptr;
}

bool CZavInterface::FindFirst()
{
    if (!StartSearch())
        return false;
    m_pActual = m_pZavFile->FindFirst(true);
    return m_pActual != nullptr;
}

// The place in the walk is kept by the document, not by m_pActual, which StartSearch has just
// cleared.
bool CZavInterface::FindNext()
{
    if (!StartSearch())
        return false;
    m_pActual = m_pZavFile->FindNext(true);
    return m_pActual != nullptr;
}

bool CZavInterface::FindFirstType(int nTyp)
{
    if (!StartSearch())
        return false;
    m_pActual = m_pZavFile->FindFirstType(nTyp, true);
    return m_pActual != nullptr;
}

bool CZavInterface::FindNextType(int nTyp)
{
    if (!StartSearch())
        return false;
    m_pActual = m_pZavFile->FindNextType(nTyp, true);
    return m_pActual != nullptr;
}

// 0 stands both for an empty element and for a refusal by CanAdd.
int CZavInterface::GetCount() { return CanAdd() ? m_pZavFile->GetCount() : 0; }

int CZavInterface::GetCountType(int nTyp) { return CanAdd() ? m_pZavFile->CountType(nTyp) : 0; }

// nStack 1 is the first stack, any other value the second. The document's own position is pushed;
// m_pActual is not handed over. With an empty element the result is true although nothing was
// pushed.
bool CZavInterface::PushActual(int nStack)
{
    if (!CanAdd())
        return false;
    // An empty element has no position to push: a later pop then finds
    // what was there before, never a position the search did not set.
    if (m_pZavFile->GetCount() == 0)
        return true;
    if (nStack == 1)
        m_pZavFile->PushActual1();
    else
        m_pZavFile->PushActual2();
    return true;
}

// bTake is true for the POPACTUAL entries and false for SELECTSTACKACTUAL. When the stack yields
// no object, the actual object stays cleared and the result is false.
bool CZavInterface::PopActual(int nStack, bool bTake)
{
    if (!StartSearch())
        return false;
    m_pActual = nStack == 1 ? m_pZavFile->PopActual1(bTake) : m_pZavFile->PopActual2(bTake);
    return m_pActual != nullptr;
}

// ---- the script's entries ---------------------------------------------------------------------

void CZavInterface::RegisterSearchEntries()
{
    m_dispatch.Method(L"ISBEAM", [this] { return IsActualBeam(); });
    m_dispatch.Method(L"ISPLATE", [this] { return IsActualPlate(); });
    m_dispatch.Method(L"ISPROCESSING", [this] { return IsActualProcessing(); });
    m_dispatch.Method(L"ISBEAMPROCESSING", [this] { return IsActualBeamProcessing(); });
    m_dispatch.Method(L"ISPLATEPROCESSING", [this] { return IsActualPlateProcessing(); });
    m_dispatch.Method(L"SELECTPARENT", [this] { return SelectParent(); });
    m_dispatch.Method(L"SELECTPARENTBEAM", [this] { return SelectParentBeam(); });
    m_dispatch.Method(L"FINDFIRSTSELECTED", [this] { return FindFirstSelected(); });
    m_dispatch.Method(L"FINDNEXTSELECTED", [this] { return FindNextSelected(); });
    m_dispatch.Method(L"FINDLAST", [this] { return FindLast(); });
    m_dispatch.Method(L"FINDFIRST", [this] { return FindFirst(); });
    m_dispatch.Method(L"FINDNEXT", [this] { return FindNext(); });
    m_dispatch.Method(L"FINDFIRSTTYPE", [this](int32_t t) { return FindFirstType(t); });
    m_dispatch.Method(L"FINDNEXTTYPE", [this](int32_t t) { return FindNextType(t); });
    m_dispatch.Method(L"GETCOUNT", [this] { return static_cast<int32_t>(GetCount()); });
    m_dispatch.Method(L"GETCOUNTTYPE",
                      [this](int32_t t) { return static_cast<int32_t>(GetCountType(t)); });
}

void CZavInterface::RegisterStackEntries()
{
    // The numbers in the entry names and the nStack arguments must agree, so that a push and its
    // pop meet on the same stack.
    m_dispatch.Method(L"PUSHACTUAL1", [this] { return PushActual(1); });
    m_dispatch.Method(L"POPACTUAL1", [this] { return PopActual(1, true); });
    m_dispatch.Method(L"SELECTSTACKACTUAL1", [this] { return PopActual(1, false); });
    m_dispatch.Method(L"PUSHACTUAL2", [this] { return PushActual(2); });
    m_dispatch.Method(L"POPACTUAL2", [this] { return PopActual(2, true); });
    m_dispatch.Method(L"SELECTSTACKACTUAL2", [this] { return PopActual(2, false); });
}
