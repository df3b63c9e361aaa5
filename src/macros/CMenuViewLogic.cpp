// The element navigator's lists, handlers and selection rule.
#include "macros/CMenuViewLogic.h"

#include "view/CViewForm.h"
#include "view/CViewText.h"

#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "model/C3DObject.h"
#include "platform/CStringList.h"
#include "platform/MessageSink.h"
#include "zavfile/CZavFile.h"

#include <algorithm>

namespace
{
int s_nRetranslations = 0; // program-wide: the first two re-translations keep the side combo

// Does not move to the nearest entry: a selection out of range becomes -1. With 3 entries, 2 stays
// 2 and 3 gives -1.
int ClampSelection(int nSel, const CMenuViewCombo& combo)
{
    return nSel >= 0 && nSel < static_cast<int>(combo.entries.size()) ? nSel : -1;
}
} // namespace

// ---- mapping between entries and values --------------------------------------------------

int CMenuViewLogic::SideOfEntry(int nEntry) const
{
    if (nEntry < 0)
        return -1;
    // With no side list the combo holds the four fixed entries of FillSideCombo, in the order 0 to
    // 3, so the entry number is the side itself.
    if (m_sides.empty())
        return nEntry < static_cast<int>(m_combos[kSideCombo].entries.size()) ? nEntry : -1;
    // With the sides {0, 2, 3}, entry 1 is side 2, entry 2 is kAllSides, and entry 3 gives -1.
    return nEntry < static_cast<int>(m_sides.size()) ? m_sides[static_cast<size_t>(nEntry)] : -1;
}

int CMenuViewLogic::PositionOfSide(int nSide) const
{
    if (m_sides.empty())
        return -1;
    // BuildSideList adds sides in rising order and kAllSides last, so a list of four is {0, 1, 2,
    // 3} and position and side are the same number.
    if (m_sides.size() >= 4)
        return nSide;
    const auto it = std::find(m_sides.begin(), m_sides.end(), nSide);
    return it != m_sides.end() ? static_cast<int>(it - m_sides.begin()) : nSide;
}

int CMenuViewLogic::LayerOfEntry(int nEntry) const
{
    if (nEntry < 0)
        return -1;
    // Without a layer list the entry number itself serves as the layer.
    if (m_layers.empty())
        return nEntry;
    return nEntry < static_cast<int>(m_layers.size()) ? m_layers[static_cast<size_t>(nEntry)] : -1;
}

// The reverse of LayerOfEntry for a filled list: with the layers {1, 4}, layer 4 is at position 1,
// and layer 2 gives -1.
int CMenuViewLogic::PositionOfLayer(int nLayer) const
{
    const auto it = std::find(m_layers.begin(), m_layers.end(), nLayer);
    return it != m_layers.end() ? static_cast<int>(it - m_layers.begin()) : -1;
}

CString CMenuViewLogic::SideText(int nSide)
{
    switch (nSide)
    {
    case 0: return CViewText::Get(1062, CViewText::kLanguageTexts);
    case 1: return CViewText::Get(1063, CViewText::kLanguageTexts);
    case 2: return CViewText::Get(22350);
    // kAllSides ends here, as does a number outside 0 to 2.
    default: return CViewText::Get(21015);
    }
}

// ---- the lists ------------------------------------------------------------------------------

void CMenuViewLogic::BuildSideList(CZavFile* pFile)
{
    m_sides.clear();
    for (int nSide = 0; nSide <= 2; ++nSide)
    {
        C3DObject* p = pFile->FindFirstOfKind(nSide);
        // The file may answer with an object of another side as a fallback, so the object's own
        // side is checked. If side 1 is asked for and an object of side 2 comes back, side 1 is
        // not listed.
        if (p && p->GetLayerSide() == nSide)
            m_sides.push_back(nSide);
    }
    // Must stay the last entry: RefillCombos falls back to the end of the list, and PositionOfSide
    // relies on the rising order.
    if (pFile->HasVisibleListedObject())
        m_sides.push_back(kAllSides);
}

void CMenuViewLogic::BuildLayerList(CZavFile* pFile, int nSide)
{
    // Beams and the objects on them carry their own layer number (1 for a
    // beam), so the side without a face lists its layers like the faces do;
    // a fixed layer 0 would find none of its objects.
    m_layers.clear();
    // The choice of all sides has the single layer 0. A side outside 0 to 3, such as -1 for no
    // selection, leaves the list empty.
    if (nSide == kAllSides)
        m_layers.push_back(0);
    else if (nSide >= 0 && nSide <= 2)
        pFile->CollectSideLayers(nSide, &m_layers);
}

void CMenuViewLogic::BuildKindsList(CZavFile* pFile, int nSide, int nLayer)
{
    m_kinds.clear();
    CStringList names;
    pFile->CollectLayerObjects(nSide, nLayer, &names);
    // GetNext returns the name at pos and moves pos on; it becomes null after the last name, which
    // ends the loop. An empty list never enters it.
    for (POSITION pos = names.GetHeadPosition(); pos;)
        m_kinds.push_back(names.GetNext(pos));
}

void CMenuViewLogic::ClearLists()
{
    m_sides.clear();
    m_layers.clear();
    m_kinds.clear();
}

// ---- the combos ------------------------------------------------------------------------------

void CMenuViewLogic::FillSideCombo()
{
    CMenuViewCombo& combo = m_combos[kSideCombo];
    combo.entries.clear();
    combo.nSel = -1;
    // Offers all four sides when there is no side list. SideOfEntry depends on this order.
    if (m_sides.empty())
    {
        for (int nSide = 0; nSide <= kAllSides; ++nSide)
            combo.entries.push_back(SideText(nSide));
        return;
    }
    for (int nSide : m_sides)
        combo.entries.push_back(SideText(nSide));
}

void CMenuViewLogic::FillLayerCombo()
{
    CMenuViewCombo& combo = m_combos[kLayerCombo];
    combo.entries.clear();
    combo.nSel = -1;
    for (int nLayer : m_layers)
        combo.entries.push_back(CTools::IntToString(nLayer));
}

void CMenuViewLogic::FillKindsCombo()
{
    CMenuViewCombo& combo = m_combos[kKindsCombo];
    combo.entries.clear();
    combo.nSel = -1;
    for (const CString& strKind : m_kinds)
    {
        // Trim changes the string it is called on, so the blank test uses a copy and the entry
        // keeps its spaces. Blank names are dropped, so positions in this combo can differ from
        // those in m_kinds; selections must be looked up in the combo's entries.
        CString strTrimmed = strKind;
        if (!strTrimmed.Trim().IsEmpty())
            combo.entries.push_back(strKind);
    }
}

void CMenuViewLogic::RefillFromFile(CZavFile* pFile)
{
    if (!pFile)
        pFile = m_pHost ? m_pHost->GetNavigatorFile() : nullptr;
    if (!pFile)
        return;
    // The side list comes first because RefillCombos fills the side combo from it and maps the
    // selection through it.
    BuildSideList(pFile);
    RefillCombos(pFile);
}

void CMenuViewLogic::RefillCombos(CZavFile* pFile)
{
    for (int i = 0; i < 3; ++i)
    {
        m_combos[i].nIndex = i;
        m_combos[i].bOwned = true;
    }
    // The old selections are read before the fill methods reset them to -1. With nothing selected,
    // the side starts at entry 3 and the layer at entry 0.
    const int nSideSel = m_combos[kSideCombo].nSel < 0 ? 3 : m_combos[kSideCombo].nSel;
    const int nLayerSel = m_combos[kLayerCombo].nSel < 0 ? 0 : m_combos[kLayerCombo].nSel;
    FillSideCombo();
    CMenuViewCombo& sides = m_combos[kSideCombo];
    const int nSideCount = static_cast<int>(sides.entries.size());
    // A selection past the end moves to the last entry. With the sides {0, 2, 3} and nothing
    // selected, 3 is not below 3, so entry 2 is taken, which is kAllSides.
    sides.nSel = nSideSel < nSideCount ? nSideSel : nSideCount - 1;
    const int nSide = SideOfEntry(sides.nSel);
    BuildLayerList(pFile, nSide);
    FillLayerCombo();
    m_nCurrentSide = nSide; // the side whose layers the layer combo holds
    m_combos[kLayerCombo].nSel = ClampSelection(nLayerSel, m_combos[kLayerCombo]);
    const int nLayer = LayerOfEntry(m_combos[kLayerCombo].nSel);
    // Without a valid layer there is nothing to collect kinds for, so the kinds combo is not
    // refilled.
    if (nLayer == -1)
        return;
    BuildKindsList(pFile, nSide, nLayer);
    FillKindsCombo();
}

// ---- following the property form ------------------------------------------------------------

void CMenuViewLogic::SideAndLayerOf(C3DObject* pObject, int nListIndex, int& nSide, int& nLayer)
{
    nSide = 0;
    nLayer = 0;
    // No list index or no object counts as side 0, layer 0.
    if (nListIndex == -1 || !pObject)
        return;
    if (pObject->GetTyp() != ZavTyp::kTXT)
    {
        nSide = pObject->GetLayerSide();
        nLayer = pObject->GetLayerNumber();
        return;
    }
    CZavFile* pFile = m_pHost ? m_pHost->GetNavigatorFile() : nullptr;
    // A kTXT object takes no side of its own here. If IsObjectInFile holds for it, the pair -1, -1
    // is returned, which FillFromElement turns into kAllSides and layer 0. Otherwise it borrows
    // side and layer from the part before it, and stays at 0, 0 if there is none.
    if (pFile && pFile->IsObjectInFile(pObject))
    {
        nSide = -1;
        nLayer = -1;
    }
    else if (C3DObject* pPart = pFile ? pFile->FindPreviousPart(pObject) : nullptr)
    {
        nSide = pPart->GetLayerSide();
        nLayer = pPart->GetLayerNumber();
    }
}

void CMenuViewLogic::FillFromElement(C3DObject* pObject, int nListIndex, bool bFollow)
{
    int nSide = 0, nLayer = 0;
    SideAndLayerOf(pObject, nListIndex, nSide, nLayer);
    if (!bFollow)
        return;
    nSide = nSide == -1 ? kAllSides : nSide;
    nLayer = nLayer == -1 ? 0 : nLayer;
    CZavFile* pFile = m_pHost ? m_pHost->GetNavigatorFile() : nullptr;
    if (!pFile || !m_pHost->GetNavigatorForm() || !m_pHost->HasNavigatorView())
        return;
    // Layers depend on the side alone, so they are collected again just when the side changes.
    // Code that refills the layer combo must set m_nCurrentSide with it, or this test compares
    // with the wrong side.
    if (nSide != m_nCurrentSide)
    {
        BuildLayerList(pFile, nSide);
        FillLayerCombo();
        m_nCurrentSide = nSide;
    }
    // Rebuilt even on the same side, since the layer may be a different one.
    BuildKindsList(pFile, nSide, nLayer);
    FillKindsCombo();
    // The selections are set after the fills, which reset nSel to -1. A side or layer without an
    // entry ends as no selection.
    m_combos[kSideCombo].nSel = ClampSelection(PositionOfSide(nSide), m_combos[kSideCombo]);
    m_combos[kLayerCombo].nSel = ClampSelection(PositionOfLayer(nLayer), m_combos[kLayerCombo]);
    SelectKindName(pObject ? pObject : m_pHost->GetViewSelection());
}

void CMenuViewLogic::SelectKindName(C3DObject* pObject)
{
    // The host is used without a null check: FillFromElement, the one caller, has already returned
    // if there is no host.
    CZavFile* pFile = m_pHost->GetNavigatorFile();
    if (!pObject || !pFile)
        return;
    const CString strName = pFile->GetTypeName(pObject->GetTyp());
    CMenuViewCombo& kinds = m_combos[kKindsCombo];
    if (kinds.nSel >= 0 && kinds.entries[static_cast<size_t>(kinds.nSel)] == strName)
        return;
    const auto it = std::find(kinds.entries.begin(), kinds.entries.end(), strName);
    // If the type's name is not in the list, the kinds combo keeps the -1 that its refill left.
    if (it != kinds.entries.end())
        kinds.nSel = static_cast<int>(it - kinds.entries.begin());
}

// ---- the selection rule and the handlers -----------------------------------------------------

void CMenuViewLogic::OnSelectionChange(int nCombo, bool bClosedWithEnter)
{
    // Guards the array accesses below, which use the number as an index.
    if (nCombo < 0 || nCombo > 2)
        return;
    // For one combo, a call with true sets the flag and runs the handler, the next call with false
    // just clears the flag, and a further call with false runs the handler again. Each combo has
    // its own flag.
    if (bClosedWithEnter)
        m_bPending[nCombo] = true;
    else if (m_bPending[nCombo])
    {
        m_bPending[nCombo] = false;
        return;
    }
    RunHandler(nCombo);
}

void CMenuViewLogic::ClearPending()
{
    std::fill(std::begin(m_bPending), std::end(m_bPending), false);
}

void CMenuViewLogic::RunHandler(int nCombo)
{
    if (nCombo == kSideCombo)
        ChooseSide();
    else if (nCombo == kLayerCombo)
        ChooseLayer();
    else
        ChooseKind();
}

void CMenuViewLogic::SelectFound(C3DObject* pObject)
{
    CViewForm* pForm = m_pHost ? m_pHost->GetNavigatorForm() : nullptr;
    // A search that found nothing arrives here as null and leaves the present selection as it is.
    if (!pForm || !m_pHost->HasNavigatorView() || !pObject)
        return;
    // The old object is fetched and deselected before the form selects the new one; asked
    // afterwards, the view could already name the new object.
    if (C3DObject* pSelected = m_pHost->GetViewSelection())
        pSelected->Deselect();
    pForm->SelectObject(pObject);
    pForm->OnSelChangeObjectList();
}

void CMenuViewLogic::ChooseSide()
{
    const int nSide = SideOfEntry(m_combos[kSideCombo].nSel);
    CZavFile* pFile = m_pHost ? m_pHost->GetNavigatorFile() : nullptr;
    if (nSide == -1 || !pFile)
        return;
    // For a single side the layer and kinds combos are not touched here; the object is handed to
    // the form.
    if (nSide != kAllSides)
        return SelectFound(pFile->FindFirstOfKind(nSide));
    if (CViewForm* pForm = m_pHost->GetNavigatorForm())
        pForm->SelectFirstEntry();
    // Done after the form's call, which may lead back into FillFromElement and move the combos.
    // The side is then set to the kAllSides entry, if the list has one, and the layer to its first
    // entry.
    CMenuViewCombo& sides = m_combos[kSideCombo];
    for (int i = 0; i < static_cast<int>(sides.entries.size()); ++i)
    {
        if (SideOfEntry(i) == kAllSides)
            sides.nSel = i;
    }
    m_combos[kLayerCombo].nSel = m_combos[kLayerCombo].entries.empty() ? -1 : 0;
}

// The object to select for a side and layer: the side's first object, or
// the object of that layer (the nearest layer without one) when the first
// has the side; bOtherSide when the file's fallback had another side.
C3DObject* CMenuViewLogic::LayerObjectOf(CZavFile* pFile, int nSide, int nLayer, bool& bOtherSide)
{
    // Set before the first return, so the caller gets a defined value even when the file has no
    // object.
    bOtherSide = false;
    C3DObject* pFirst = pFile->FindFirstOfKind(nSide);
    if (!pFirst)
        return nullptr;
    if (pFirst->GetLayerSide() != nSide)
    {
        bOtherSide = true;
        return pFirst;
    }
    return pFile->FindLayerObject(nLayer, pFirst);
}

void CMenuViewLogic::ChooseLayer()
{
    const int nSide = SideOfEntry(m_combos[kSideCombo].nSel);
    int nLayer = LayerOfEntry(m_combos[kLayerCombo].nSel);
    // A layer means nothing without a side, so the operator is told and the layer choice is taken
    // back. A missing layer or file, by contrast, ends quietly below.
    if (nSide == -1)
    {
        const CString strCaption = CViewText::Get(21013) + L" [MenuViewDlg - 1]";
        ZavMessageBox(CViewText::Get(21246), strCaption, MB_OK | MB_ICONERROR);
        m_combos[kLayerCombo].nSel = -1;
        return;
    }
    CZavFile* pFile = m_pHost ? m_pHost->GetNavigatorFile() : nullptr;
    if (nLayer == -1 || !pFile)
        return;
    bool bOtherSide = false;
    // The flag is not needed here: an object of another side is selected just the same.
    SelectFound(LayerObjectOf(pFile, nSide, nLayer, bOtherSide));
}

void CMenuViewLogic::ChooseKind() { FindKind(true, false); }

void CMenuViewLogic::OnSearchMessage(int nCombo, bool bBackwards)
{
    if (nCombo == kKindsCombo)
        FindKind(false, bBackwards);
}

// With bFirst the search starts at the object of the chosen side and layer; without it, at the
// view's selected object and in the direction asked for.
void CMenuViewLogic::FindKind(bool bFirst, bool bBackwards)
{
    const CMenuViewCombo& kinds = m_combos[kKindsCombo];
    CZavFile* pFile = m_pHost ? m_pHost->GetNavigatorFile() : nullptr;
    if (kinds.nSel < 0 || !pFile)
        return;
    // The entry's text is turned back into a type number, so the entries must stay keywords that
    // GetTypeFromKeyword knows.
    const int nKind = CTools::GetTypeFromKeyword(kinds.entries[static_cast<size_t>(kinds.nSel)]);
    const int nSide = SideOfEntry(m_combos[kSideCombo].nSel);
    const int nLayer = LayerOfEntry(m_combos[kLayerCombo].nSel);
    if (!bFirst)
    {
        C3DObject* pStart = m_pHost->HasNavigatorView() ? m_pHost->GetViewSelection() : nullptr;
        // Stepping needs a starting object; with none selected in the view nothing happens.
        if (pStart)
            SelectFound(pFile->SearchFrom(nSide, nLayer, nKind, pStart, !bBackwards));
        return;
    }
    bool bOtherSide = false;
    C3DObject* p = LayerObjectOf(pFile, nSide, nLayer, bOtherSide);
    // An object of another side is selected whatever its kind, without the layer check below.
    if (!p || bOtherSide)
        return SelectFound(p);
    // LayerObjectOf may return an object of the nearest layer. If layer 3 is chosen and the object
    // is on layer 2, the selection stays as it is.
    if (p->GetLayerSide() != nSide || p->GetLayerNumber() != nLayer)
        return;
    // The starting object is tested first and taken if it already has the kind; otherwise the
    // search goes forward from it.
    SelectFound(p->GetTyp() == nKind ? p : pFile->SearchFrom(nSide, nLayer, nKind, p, true));
}

// ---- re-translation ----------------------------------------------------------------------------

void CMenuViewLogic::RetranslateSides()
{
    // The counter is shared by all instances: two pages updated once each use up both skipped
    // calls, and the third call refills, whichever page makes it.
    if (s_nRetranslations < 2)
    {
        ++s_nRetranslations;
        return;
    }
    // Saved because FillSideCombo resets it. The side list itself is not rebuilt, so the same
    // entry still means the same side.
    const int nSel = m_combos[kSideCombo].nSel;
    FillSideCombo();
    m_combos[kSideCombo].nSel = ClampSelection(nSel, m_combos[kSideCombo]);
}

void CMenuViewLogic::ResetRetranslateCounter() { s_nRetranslations = 0; }
