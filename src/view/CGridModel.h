// CGridModel: the grid the single-member dialog needs, without a window:
// cells with text and background colour, fixed rows and columns, a focus
// cell, a selection of cells, sorting of the non-fixed rows by the text of
// one column, sizes from the cell texts, and in-place editing that the
// owner may refuse at its beginning and at its end (a refused end restores
// the old text). CGridView shows it in a QTableView.
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <functional>
#include <vector>

class CGridModel
{
public:
    static constexpr COLORREF kTemplateColour = 0xFFFFFFFF; // the ordinary cells' colour

    void SetColumnCount(int n);
    void SetRowCount(int n);
    void SetFixedRowCount(int n) { m_nFixedRows = n; }
    void SetFixedColumnCount(int n) { m_nFixedColumns = n; }
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    int GetColumnCount() const { return m_nColumns; }
    int GetFixedRowCount() const { return m_nFixedRows; }
    int GetFixedColumnCount() const { return m_nFixedColumns; }
    // Deletes every row but the fixed ones.
    void DeleteNonFixedRows();
    // A row at the end with its heading in column 0; its index.
    int InsertRow(const CString& strHeading);

    void SetItemText(int nRow, int nCol, const CString& str);
    CString GetItemText(int nRow, int nCol) const;
    void SetItemBkColour(int nRow, int nCol, COLORREF c);
    // The cell's own colour, or the template's.
    COLORREF GetItemBkColour(int nRow, int nCol) const;
    void SetDefaultBkColour(COLORREF c) { m_crDefault = c; }

    // sorting: the column's texts compared as text, fixed rows stay
    void SetSortColumn(int nCol) { m_nSortColumn = nCol; }
    int GetSortColumn() const { return m_nSortColumn; }
    void SetSortAscending(bool b) { m_bSortAscending = b; }
    bool GetSortAscending() const { return m_bSortAscending; }
    void SortItems(int nCol, bool bAscending);
    // A click into a column's heading: sorts by it, a second click on the
    // same heading the other way round.
    void OnHeaderClick(int nCol);

    // focus and selection
    void SetFocusCell(int nRow, int nCol);
    int GetFocusRow() const { return m_nFocusRow; }
    int GetFocusColumn() const { return m_nFocusCol; }
    void ClearSelection();
    void SetSelectedRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol);
    void SetCellSelected(int nRow, int nCol, bool bSelected);
    bool IsCellSelected(int nRow, int nCol) const;
    int GetSelectedCount() const;

    // editing
    std::function<bool(int nRow, int nCol)> m_onBeginEdit;
    std::function<bool(int nRow, int nCol, const CString& strNew)> m_onEndEdit;
    bool BeginEdit(int nRow, int nCol);
    // Puts the text in and asks the owner; a refusal restores the old text.
    bool EndEdit(int nRow, int nCol, const CString& strText);

    // sizes: each column as wide as its widest text (measure gives a
    // text's width), each row nRowHeight high
    void AutoSize(const std::function<int(const CString&)>& measure, int nRowHeight);
    int GetColumnWidth(int nCol) const;
    int GetRowHeight() const { return m_nRowHeight; }
    int GetTotalWidth() const;
    int GetTotalHeight() const;

private:
    struct Cell
    {
        CString strText;
        COLORREF crBack = kTemplateColour;
        bool bSelected = false;
    };
    bool IsValid(int nRow, int nCol) const;

    std::vector<std::vector<Cell>> m_rows;
    int m_nColumns = 0;
    int m_nFixedRows = 0, m_nFixedColumns = 0;
    COLORREF m_crDefault = RGB(255, 255, 255);
    int m_nSortColumn = -1;
    bool m_bSortAscending = true;
    int m_nFocusRow = -1, m_nFocusCol = -1;
    std::vector<int> m_widths;
    int m_nRowHeight = 0;
};
