// CMenuViewLogic: what the element navigator does, without a window: the
// three lists (sides, layers of a side, kinds of a side and layer), the
// entries and selections of its three drop-down lists, the choose handlers,
// the search step and the pending-flag rule that keeps one Enter from
// running a handler twice. The page (CMenuViewDlg) mirrors the combos into
// its controls; everything it needs of the element window comes through a
// CMenuViewHost.
#pragma once

#include "platform/CString.h"

#include <vector>

class C3DObject;
class CViewForm;
class CZavFile;

// What the navigator needs of its element window; each may be null.
class CMenuViewHost
{
public:
    virtual ~CMenuViewHost() = default;
    virtual CZavFile* GetNavigatorFile() = 0;
    virtual CViewForm* GetNavigatorForm() = 0;
    virtual bool HasNavigatorView() = 0;
    virtual C3DObject* GetViewSelection() = 0;
};

// One drop-down list: its entry texts and selected entry (-1: none).
struct CMenuViewCombo
{
    std::vector<CString> entries;
    int nSel = -1;
    int nIndex = -1;     // 0 side, 1 layer, 2 kinds; -1 until the first refill
    bool bOwned = false; // the search keys do nothing until the first refill
};

class CMenuViewLogic
{
public:
    static constexpr int kSideCombo = 0;
    static constexpr int kLayerCombo = 1;
    static constexpr int kKindsCombo = 2;
    static constexpr int kAllSides = 3;

    explicit CMenuViewLogic(CMenuViewHost* pHost) : m_pHost(pHost) {}

    // Null: the host's file; nothing happens without one.
    void RefillFromFile(CZavFile* pFile);
    void RefillCombos(CZavFile* pFile);
    // The property form selected the object (null: none) at the list index.
    void FillFromElement(C3DObject* pObject, int nListIndex, bool bFollow);
    // The selection rule of one combo; bClosedWithEnter: the list closed
    // up while Enter was down.
    void OnSelectionChange(int nCombo, bool bClosedWithEnter);
    // Showing the page clears the pending flags.
    void ClearPending();
    bool IsPending(int nCombo) const { return m_bPending[nCombo]; }
    // The search message of a combo (2048): only the kinds combo searches.
    void OnSearchMessage(int nCombo, bool bBackwards);
    // The side combo after a re-translation: from the third call on it is
    // refilled with its selection kept.
    void RetranslateSides();
    static void ResetRetranslateCounter();

    void ChooseSide();
    void ChooseLayer();
    void ChooseKind();

    CMenuViewCombo& Combo(int n) { return m_combos[n]; }
    const CMenuViewCombo& Combo(int n) const { return m_combos[n]; }
    const std::vector<int>& GetSideList() const { return m_sides; }
    const std::vector<int>& GetLayerList() const { return m_layers; }
    const std::vector<CString>& GetKindsList() const { return m_kinds; }
    int GetCurrentSide() const { return m_nCurrentSide; }
    // the mapping between entries and values
    int SideOfEntry(int nEntry) const;
    int PositionOfSide(int nSide) const;
    int LayerOfEntry(int nEntry) const;
    int PositionOfLayer(int nLayer) const;
    static CString SideText(int nSide);
    // Empties the three lists (the window goes).
    void ClearLists();

private:
    void BuildSideList(CZavFile* pFile);
    void BuildLayerList(CZavFile* pFile, int nSide);
    void BuildKindsList(CZavFile* pFile, int nSide, int nLayer);
    void FillSideCombo();
    void FillLayerCombo();
    void FillKindsCombo();
    void RunHandler(int nCombo);
    void SelectKindName(C3DObject* pObject);
    void SideAndLayerOf(C3DObject* pObject, int nListIndex, int& nSide, int& nLayer);
    void FindKind(bool bFirst, bool bBackwards);
    C3DObject* LayerObjectOf(CZavFile* pFile, int nSide, int nLayer, bool& bOtherSide);
    // Deselects the view's object; the form selects the found one.
    void SelectFound(C3DObject* pObject);

    CMenuViewHost* m_pHost;
    CMenuViewCombo m_combos[3];
    int m_nCurrentSide = 2;
    bool m_bPending[3] = {false, false, false};
    std::vector<int> m_sides;
    std::vector<int> m_layers;
    std::vector<CString> m_kinds;
};
