// CMenuViewDlg: the element navigator page (page 202, the "Ansicht" tab of
// the element window's left tab view). Three drop-down lists choose a
// side, a layer and a kind of record; choosing selects the first matching
// object in the property form and the 3D view, Ctrl+F and Ctrl+Shift+F in
// the kinds list step to the next and previous one. The page is thin: the
// lists and handlers are CMenuViewLogic's, mirrored into the controls.
#pragma once

#include "macros/CMenuViewLogic.h"

#include "view/CChildDialog.h"
#include "view/CMenuViewCalls.h"

class CBTComboBox;
class CChildFrame;
class QGroupBox;
class QLabel;

class CMenuViewDlg : public CChildDialog, public CMenuViewCalls, public CMenuViewHost
{
    Q_OBJECT

public:
    static constexpr unsigned kPageId = 202;
    static constexpr unsigned kGroupId = 1431;
    static constexpr unsigned kSideLabelId = 1434;
    static constexpr unsigned kSideComboId = 1435;
    static constexpr unsigned kLayerLabelId = 1436;
    static constexpr unsigned kLayerComboId = 1437;
    static constexpr unsigned kKindsLabelId = 14446;
    static constexpr unsigned kKindsComboId = 14447;

    explicit CMenuViewDlg(QWidget* pParent = nullptr);
    ~CMenuViewDlg() override;
    // Makes the tab views create this page for page id 202.
    static void RegisterPage();
    // The main window's Open command (57601), queued.
    static void PostOpenCommand();

    // the navigator's calls
    void RefillFromFile(CZavFile* pFile) override;
    void FillFromElement(C3DObject* pObject, int nListIndex, bool bFollow) override;
    void SearchStep(bool bBackwards) override { OnSearchMessage(2, bBackwards); }
    // Message 2048 from a list: only the kinds list (2) searches.
    void OnSearchMessage(int nCombo, bool bBackwards);

    // the page hooks
    void UpdatePage() override;
    bool OnEnterKey(QWidget* pFocus) override;
    bool OnSelectionChange(unsigned nId, bool bClosedWithEnter) override;

    CMenuViewLogic& GetLogic() { return m_logic; }
    CBTComboBox* GetCombo(int nCombo) const;

    // what the logic needs of the element window
    CZavFile* GetNavigatorFile() override;
    CViewForm* GetNavigatorForm() override;
    bool HasNavigatorView() override;
    C3DObject* GetViewSelection() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    CChildFrame* Frame() const;
    int ComboOf(unsigned nId) const;
    // The logic's combos into the controls, without their signals.
    void Mirror();
    void TakeSelection(int nCombo);

    // declaration order as the page keeps them: kinds, layer, side
    CBTComboBox* m_pKinds = nullptr;
    CBTComboBox* m_pLayers = nullptr;
    CBTComboBox* m_pSides = nullptr;
    QGroupBox* m_pGroup = nullptr;
    QLabel* m_pSideLabel = nullptr;
    QLabel* m_pLayerLabel = nullptr;
    QLabel* m_pKindsLabel = nullptr;
    CMenuViewLogic m_logic;
};
