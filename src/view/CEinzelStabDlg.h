// CEinzelStabDlg: the single-member list of the element window's 3D view: a
// modeless popup with a grid of the element's beams and webs, identical
// members in one row with their count; in column 4 the operator states how
// many of a row are produced as single members. Selecting a row selects one
// of its members in the property form and in the 3D view.
#pragma once

#include "view/CGridModel.h"

#include <QDialog>

#include <memory>
#include <vector>

class CBalkenData;
class CGridView;
class CZavEdView;
class CZavFile;

class CEinzelStabDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CEinzelStabDlg(QWidget* pParent = nullptr);
    ~CEinzelStabDlg() override;

    void SetView(CZavEdView* pView, CZavFile* pFile);
    // Rebuilds the grid while the dialog is shown (or when forced), never
    // while a selection is being passed on.
    void Refresh(bool bForce);
    // The rows of an element: identical members grouped (also for the
    // benchmark, without a dialog).
    static std::vector<std::unique_ptr<CBalkenData>> CollectRows(CZavFile* pFile);
    bool IsShownByUser() const { return m_bVisible; }
    CGridModel& Grid() { return m_grid; }
    CGridView* GetGridView() const { return m_pGridView; }
    const std::vector<std::unique_ptr<CBalkenData>>& Rows() const { return m_rows; }
    int GetSelectedNumber() const { return m_nSelectedNumber; }

    // the grid's notifications
    void OnSelChanging(int nRow, int nCol);
    void OnSelChanged(int nRow, int nCol, bool bCtrl, bool bShift);
    void OnRightClick(int nRow, int nCol);
    bool OnBeginEdit(int nRow, int nCol);
    bool OnEndEdit(int nRow, int nCol, const CString& strText);

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    void SetUpGrid();
    void SetHeadings();
    void FillRows();
    void ColourRow(int nRow, const CBalkenData& data);
    void SyncSelection(bool bCtrl, bool bShift);
    void SyncDataRow(bool bCtrl, bool bShift);
    void SelectMemberOfRow();
    void SelectRowByNumber(int nNumber, int nCol);
    CBalkenData* GroupOfRow(int nRow) const;
    void FitToGrid();

    CGridModel m_grid;
    CGridView* m_pGridView = nullptr;
    std::vector<std::unique_ptr<CBalkenData>> m_rows;
    CZavEdView* m_pView = nullptr;
    CZavFile* m_pFile = nullptr;
    int m_nRow = -1, m_nCol = -1, m_nPrevRow = -1;
    int m_nChangedRow = -1, m_nChangedCol = -1, m_nChangedSelCount = 0;
    int m_nSelectedNumber = -1;
    int m_nEditOldValue = -1;
    bool m_bRebuilt = false;
    bool m_bSyncing = false;
    bool m_bVisible = false;
};
