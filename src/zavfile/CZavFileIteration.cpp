// CZavFileIteration: walking, finders, counts, extents, Z ranges and the
// position stacks.
#include "zavfile/CZavFileIteration.h"
#include "core/ZavKeyword.h"
#include "core/ZavTyp.h"

#include "core/ZavConstants.h"
#include "core/CTools.h"
#include "model/C3DObject.h"
#include "model/CModul.h"
#include "zavfile/CZavRecordType.h"
#include "zavfile/CZavObjectList.h"

#include <climits>

namespace
{
C3DObject* At(CZavObjectList* pList, POSITION pos)
{
    return static_cast<C3DObject*>(pList->GetAt(pos));
}

bool IsPart(C3DObject* p) { return p->IsPlatte() || p->IsBalken(); }

// Named record types pass by type number, and a board of whichever type passes through the default
// branch.
bool IsPointHost(C3DObject* p)
{
    switch (p->GetTyp())
    {
    case ZavTyp::kPFY:
    case ZavTyp::kPFZ:
    case ZavTyp::kPSF:
    case ZavTyp::kPSG:
    case ZavTyp::kPAF:
    case ZavTyp::kPML:
    case ZavTyp::kPSZ:
    case ZavTyp::kPZF: return true;
    default: return p->IsPlatte();
    }
}

// Upper edge of an object: its lower Z plus its height, so Z 100 with height 22 gives 122.
CReal TopZ(C3DObject* p) { return CReal(double(p->GetZLU()) + double(p->GetHoehe())); }
} // namespace

CZavFileIteration::CZavFileIteration(CZavObjectList* pObjects)
    : m_plObjects(pObjects), m_nRangeLayer(INT_MIN)
{
    ResetRanges(true, true);
}

// Empties the two lists the iteration keeps for itself; the object list handed to the constructor
// is not deleted here.
CZavFileIteration::~CZavFileIteration()
{
    m_lstActual1.RemoveAll();
    m_lstActual2.RemoveAll();
}

// Clears the old selection, labels included, before marking the hit, which leaves one selected
// object. A null hit or bSelect false leaves the selection as it was, so a search that finds
// nothing does not lose it.
C3DObject* CZavFileIteration::Select(C3DObject* pObject, bool bSelect)
{
    if (pObject && bSelect)
    {
        DeselectAll(true);
        pObject->SetSelectState(1);
    }
    return pObject;
}

// Common walk of the FindFirst and FindNext families. With bSelected set, the select state alone
// decides and nTyp is ignored; otherwise kNone matches every type.
C3DObject* CZavFileIteration::Walk(POSITION pos, int nTyp, bool bSelect, bool bSelected)
{
    m_posNext = pos;
    if (!m_plObjects)
        return nullptr;
    while (m_posNext)
    {
        // GetNext moves m_posNext on before the object is tested. After a hit m_posCurrent
        // therefore stands on the hit and m_posNext behind it, where the next call resumes. At the
        // end m_posNext is null, and a further FindNext returns null.
        m_posCurrent = m_posNext;
        C3DObject* p = static_cast<C3DObject*>(m_plObjects->GetNext(m_posNext));
        if (bSelected ? p->GetSelectState() != 0 : (nTyp == ZavTyp::kNone || p->GetTyp() == nTyp))
            return Select(p, bSelect);
    }
    return nullptr;
}

// Restarts the one cursor, m_posNext, that the plain, typed and selected walks share. A second
// such walk started inside a loop moves the outer loop's place too; FindFirstSelectedApart is the
// form for nesting.
C3DObject* CZavFileIteration::FindFirst(bool bSelect)
{
    m_nTypeFilter = ZavTyp::kNone;
    return Walk(m_plObjects ? m_plObjects->GetHeadPosition() : nullptr, ZavTyp::kNone, bSelect,
                false);
}

C3DObject* CZavFileIteration::FindNext(bool bSelect)
{
    m_nTypeFilter = ZavTyp::kNone;
    return Walk(m_posNext, ZavTyp::kNone, bSelect, false);
}

C3DObject* CZavFileIteration::FindFirstType(int nTyp, bool bSelect)
{
    m_nTypeFilter = nTyp;
    return Walk(m_plObjects ? m_plObjects->GetHeadPosition() : nullptr, nTyp, bSelect, false);
}

// The type to match comes from the argument, not from the stored filter, so a caller may go on
// from the same place with another type.
C3DObject* CZavFileIteration::FindNextType(int nTyp, bool bSelect)
{
    m_nTypeFilter = nTyp;
    return Walk(m_posNext, nTyp, bSelect, false);
}

C3DObject* CZavFileIteration::FindFirstSelected()
{
    m_nTypeFilter = ZavTyp::kNone;
    return Walk(m_plObjects ? m_plObjects->GetHeadPosition() : nullptr, ZavTyp::kNone, false, true);
}

C3DObject* CZavFileIteration::FindNextSelected()
{
    m_nTypeFilter = ZavTyp::kNone;
    return Walk(m_posNext, ZavTyp::kNone, false, true);
}

// Walks the selected objects on a cursor of its own, m_posNextSelected, and leaves the shared
// m_posNext and m_posCurrent alone.
C3DObject* CZavFileIteration::FindFirstSelectedApart()
{
    m_posNextSelected = m_plObjects ? m_plObjects->GetHeadPosition() : nullptr;
    return FindNextSelectedApart();
}

C3DObject* CZavFileIteration::FindNextSelectedApart()
{
    while (m_plObjects && m_posNextSelected)
    {
        C3DObject* p = static_cast<C3DObject*>(m_plObjects->GetNext(m_posNextSelected));
        if (p->GetSelectState() != 0)
            return p;
    }
    return nullptr;
}

void CZavFileIteration::DeselectAll(bool bClearLabels)
{
    if (!m_plObjects)
        return;
    // A registered callback takes over the whole deselection, labels included; the loop below runs
    // only without one.
    if (m_pfnDeselect)
    {
        m_pfnDeselect(m_pDeselectArg, bClearLabels);
        return;
    }
    for (POSITION pos = m_plObjects->GetHeadPosition(); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(m_plObjects->GetNext(pos));
        p->SetSelectState(0);
        if (bClearLabels)
            p->SetLabelPositionValid(false);
    }
}

// Searches from the tail, so the first match met is the last one in list order. Null when there is
// no list or no match.
template <class Pred>
C3DObject* CZavFileIteration::LastWhere(Pred pred) const
{
    if (!m_plObjects)
        return nullptr;
    for (POSITION pos = m_plObjects->GetTailPosition(); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(m_plObjects->GetPrev(pos));
        if (pred(p))
            return p;
    }
    return nullptr;
}

// Neither this nor ListNext tests for a missing list; the caller has to do so first, as
// MoveModuleMembers does.
POSITION CZavFileIteration::ListHead() const { return m_plObjects->GetHeadPosition(); }

C3DObject* CZavFileIteration::ListNext(POSITION& pos) const
{
    return static_cast<C3DObject*>(m_plObjects->GetNext(pos));
}

// Starts at the last selected object, tests that one too, then climbs through its parents until
// the predicate holds. With three listed objects at most four are tested.
template <class Pred>
C3DObject* CZavFileIteration::SelectedUp(Pred pred) const
{
    // The parent chain of a broken file could loop; it is bounded by the list.
    int nSteps = GetCount() + 1;
    for (C3DObject* p = FindSelected(true); p && nSteps-- > 0; p = p->GetParentBauteil())
    {
        if (pred(p))
            return p;
    }
    return nullptr;
}

C3DObject* CZavFileIteration::FindLast() const
{
    return m_plObjects && !m_plObjects->IsEmpty() ? At(m_plObjects, m_plObjects->GetTailPosition())
                                                  : nullptr;
}

C3DObject* CZavFileIteration::FindLastBeam() const
{
    return LastWhere([](C3DObject* p) { return p->IsBalken(); });
}

C3DObject* CZavFileIteration::FindLastPlate() const
{
    return LastWhere([](C3DObject* p) { return p->IsPlatte(); });
}

C3DObject* CZavFileIteration::FindLastPart() const { return LastWhere(IsPart); }

C3DObject* CZavFileIteration::FindLastPointHost() const { return LastWhere(IsPointHost); }

// The end record of a module counts as a hit, so with a module last in the list the result is its
// end and not a beam inside it. Membership is read from the module flag here, where CZavFile's
// method of the same name asks for the parent module.
C3DObject* CZavFileIteration::FindLastTopLevelBeam() const
{
    return LastWhere([](C3DObject* p) {
        return p->GetTyp() == ZavTyp::kEndModul || (p->IsBalken() && !p->IsInModulList());
    });
}

C3DObject* CZavFileIteration::FindSelected(bool bFromEnd) const
{
    auto selected = [](C3DObject* p) { return p->GetSelectState() != 0; };
    return bFromEnd ? LastWhere(selected) : FirstWhere(selected);
}

C3DObject* CZavFileIteration::FindSelectedBeam() const
{
    return SelectedUp([](C3DObject* p) { return p->IsBalken(); });
}

C3DObject* CZavFileIteration::FindSelectedPlate() const
{
    return SelectedUp([](C3DObject* p) { return p->IsPlatte(); });
}

C3DObject* CZavFileIteration::FindSelectedPart() const { return SelectedUp(IsPart); }

C3DObject* CZavFileIteration::FindSelectedPointHost() const { return SelectedUp(IsPointHost); }

C3DObject* CZavFileIteration::FindFirstPartOrModule() const
{
    return FirstWhere([](C3DObject* p) { return IsPart(p) || p->GetTyp() == ZavTyp::kModul; });
}

C3DObject* CZavFileIteration::FindByMacroRunTag(int nTag) const
{
    return FirstWhere([nTag](C3DObject* p) { return p->GetMacroRunTag() == nTag; });
}

BOOL CZavFileIteration::IsEmpty() const { return !m_plObjects || m_plObjects->IsEmpty(); }

int CZavFileIteration::GetCount() const
{
    return m_plObjects ? static_cast<int>(m_plObjects->GetCount()) : 0;
}

int CZavFileIteration::CountType(int nTyp) const
{
    int n = 0;
    // The predicate answers false for each object, which keeps the search going to the end of the
    // list and turns it into a plain visit. The other visiting methods below use the same form.
    FirstWhere([&n, nTyp](C3DObject* p) {
        n += p->GetTyp() == nTyp;
        return false;
    });
    return n;
}

BOOL CZavFileIteration::HasVertices() const
{
    return FirstWhere([](C3DObject* p) { return p->IsPP(); }) != nullptr;
}

// An empty list has no parts either and gives TRUE.
BOOL CZavFileIteration::HasNoParts() const { return FirstWhere(IsPart) == nullptr; }

BOOL CZavFileIteration::HasNoBoards() const
{
    return FirstWhere([](C3DObject* p) { return p->IsPlatte(); }) == nullptr;
}

BOOL CZavFileIteration::HasBoardOnSide(int nSide) const
{
    return FirstWhere([nSide](C3DObject* p) {
               return p->IsPlatte() && p->GetLayerSide() == nSide;
           }) != nullptr;
}

BOOL CZavFileIteration::IsOnlyMarkerText() const
{
    // The count is tested first, so FindLast has an object to return when its text is asked for.
    return GetCount() == 1 && FindLast()->ContainsText(CString(ZavText::kEditorMarker));
}

// Highest file index among the objects with this macro number: indices 0, 3 and 1 give 3. The
// result is -1 when no object carries the number.
int CZavFileIteration::GetMaxMacroFileIndex(int nNumber) const
{
    int nMax = -1;
    FirstWhere([&nMax, nNumber](C3DObject* p) {
        if (p->GetMacroObjectNumber() == nNumber && p->GetMacroFileIndex() > nMax)
            nMax = p->GetMacroFileIndex();
        return false;
    });
    return nMax;
}

// TRUE when the board's height range overlaps the beams' range or lies within it; touching from
// outside is not enough. With beams from 0 to 120, a board from 100 to 130 is in the zone, while
// boards from -15 to 0 and from 120 to 135 are not.
BOOL CZavFileIteration::IsBoardInBeamZone(C3DObject* pObject) const
{
    if (!pObject || !pObject->IsPlatte())
        return FALSE;
    const CReal min = GetMinBeamZ();
    // INT_MAX as the minimum means there is no beam zone to compare with.
    if (min == INT_MAX)
        return FALSE;
    const CReal max = GetMaxBeamTopZ();
    const CReal z = pObject->GetZLU();
    const CReal top = TopZ(pObject);
    // The board reaches across the lower edge of the zone, or starts on it.
    if (z <= min && top > min)
        return TRUE;
    // The board reaches across the upper edge, or ends on it.
    if (top >= max && z < max)
        return TRUE;
    return z >= min && top <= max;
}

void CZavFileIteration::SaveAllStates()
{
    FirstWhere([](C3DObject* p) {
        p->SaveState();
        return false;
    });
}

void CZavFileIteration::ClearLabelPositions()
{
    FirstWhere([](C3DObject* p) {
        p->SetLabelPositionValid(false);
        return false;
    });
}

void CZavFileIteration::RecalcNailRows()
{
    FirstWhere([](C3DObject* p) {
        if (p->GetTyp() == ZavTyp::kNR)
        {
            p->SetToolIndex(1);
            p->CalcGeometry();
        }
        return false;
    });
}

// Moves the module's members, then brings its end record into line with the module. The module
// itself is not moved here: the end's origin is taken from the module's present one without adding
// dx or dy, so the module must already stand at its new place.
void CZavFileIteration::MoveModuleMembers(C3DObject* pModul, CReal dx, CReal dy, CReal dz)
{
    if (!m_plObjects || !pModul)
        return;
    for (POSITION pos = ListHead(); pos;)
    {
        C3DObject* p = ListNext(pos);
        // The type test is a numeric range, so it depends on the order of the ZavTyp values. An
        // object must carry the module flag and also name this very module as its parent.
        if (p->GetTyp() >= ZavTyp::kOG && p->GetTyp() <= ZavTyp::kBT6 && p->IsInModulList() &&
            p->GetParentModul() == pModul)
            p->MoveBy(dx, dy, dz);
    }
    const CZavRecordType* pClass = CZavRecordTypes::Find(pModul->GetTyp());
    C3DObject* pEnd = pClass && pClass->pfnEndRecord ? pClass->pfnEndRecord(pModul) : nullptr;
    // Without an end record the members stay moved and nothing else is left to update.
    if (!pEnd)
        return;
    const CString strLine = pModul->GetOrgString();
    // NextToken consumes the string it reads, so it works on a copy and strLine stays whole for
    // the text below.
    CString strRest = strLine;
    const CString strToken = CTools::NextToken(strRest, false);
    // A line that is no plain MODUL record (a deactivated one) would leave
    // the end without its keyword: the end keeps its line then. Otherwise
    // the end is "END" and the MODUL line, blanks and all, as the reader
    // gives it.
    if (strToken != ZavText::KeywordOf(ZavTyp::kModul))
        return;
    // Cutting at the first M drops blanks before the keyword, so "  MODUL A;" becomes "ENDMODUL
    // A;" and not "END  MODUL A;".
    const int nKeyword = strLine.Find(L'M');
    pEnd->SetText(CString(L"END") + strLine.Mid(nKeyword < 0 ? 0 : nKeyword));
    // Its values are the module's, as a read of the two lines gives them:
    // the sizes and name, and the origin at the module's far corner. They
    // come from the module's values, which a turn changes before it
    // rebuilds the module's line.
    CModul* pEndModul = dynamic_cast<CModul*>(pEnd);
    if (!pEndModul)
        return;
    pEndModul->SetLaenge(pModul->GetLaenge());
    pEndModul->SetBreite(pModul->GetBreite());
    pEndModul->SetHoehe(pModul->GetHoehe());
    pEndModul->SetName(pModul->GetName());
    // A module at 1000, 500 with length 6000 and width 2400 puts its end at 7000, 2900.
    pEndModul->SetOriginXY(pModul->GetXLU() + pModul->GetLaenge(),
                           pModul->GetYLU() + pModul->GetBreite());
}
