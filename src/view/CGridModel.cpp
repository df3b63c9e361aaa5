// CGridModel: cells, selection, sorting, sizes and editing.
#include "view/CGridModel.h"

#include <algorithm>
#include <numeric>

// Holds a table as rows of cells and answers for their text, colour, selection and size. Access by
// row and column passes this range check, so a position outside the grid is ignored on writing and
// gives a default on reading. Sorting moves whole rows below the fixed ones, and editing asks the
// owner's callbacks before it begins and before it is final. Column widths are a stored result of
// AutoSize and do not follow later text changes.
bool CGridModel::IsValid(int nRow, int nCol) const
{
    return nRow >= 0 && nRow < GetRowCount() && nCol >= 0 && nCol < m_nColumns;
}

// Existing rows are resized too, because sorting and AutoSize index each row up to m_nColumns
// without a check. Cells beyond the new count are lost; a negative count becomes 0.
void CGridModel::SetColumnCount(int n)
{
    m_nColumns = std::max(n, 0);
    for (std::vector<Cell>& row : m_rows)
        row.resize(static_cast<size_t>(m_nColumns));
}

void CGridModel::SetRowCount(int n)
{
    m_rows.resize(static_cast<size_t>(std::max(n, 0)),
                  std::vector<Cell>(static_cast<size_t>(m_nColumns)));
}

void CGridModel::DeleteNonFixedRows()
{
    // Only ever shrinks: with fewer rows than the fixed count, a resize would append rows that
    // have no cells.
    if (GetRowCount() > m_nFixedRows)
        m_rows.resize(static_cast<size_t>(m_nFixedRows));
    m_nFocusRow = m_nFocusCol = -1;
}

int CGridModel::InsertRow(const CString& strHeading)
{
    m_rows.emplace_back(static_cast<size_t>(m_nColumns));
    const int nRow = GetRowCount() - 1;
    SetItemText(nRow, 0, strHeading);
    return nRow;
}

void CGridModel::SetItemText(int nRow, int nCol, const CString& str)
{
    if (IsValid(nRow, nCol))
        m_rows[nRow][nCol].strText = str;
}

CString CGridModel::GetItemText(int nRow, int nCol) const
{
    return IsValid(nRow, nCol) ? m_rows[nRow][nCol].strText : CString();
}

void CGridModel::SetItemBkColour(int nRow, int nCol, COLORREF c)
{
    if (IsValid(nRow, nCol))
        m_rows[nRow][nCol].crBack = c;
}

COLORREF CGridModel::GetItemBkColour(int nRow, int nCol) const
{
    // The template colour marks a cell without its own colour, so a new default shows in all such
    // cells at once.
    if (!IsValid(nRow, nCol) || m_rows[nRow][nCol].crBack == kTemplateColour)
        return m_crDefault;
    return m_rows[nRow][nCol].crBack;
}

void CGridModel::SortItems(int nCol, bool bAscending)
{
    if (nCol < 0 || nCol >= m_nColumns || GetRowCount() <= m_nFixedRows)
        return;
    m_nSortColumn = nCol;
    m_bSortAscending = bAscending;
    // Rows with equal texts keep their order, and colour and selection travel with their row. The
    // comparison is textual, so "10" comes before "9".
    std::stable_sort(m_rows.begin() + m_nFixedRows, m_rows.end(),
                     [nCol, bAscending](const std::vector<Cell>& a, const std::vector<Cell>& b) {
                         const int c = a[nCol].strText.Compare(b[nCol].strText);
                         // Descending uses c > 0 rather than the negation of ascending, since
                         // equal texts must compare false for a valid sort order.
                         return bAscending ? c < 0 : c > 0;
                     });
}

void CGridModel::OnHeaderClick(int nCol)
{
    // The first click on column 2 sorts ascending, the second descending; a click on column 0 then
    // starts ascending again.
    const bool bAscending = nCol == m_nSortColumn ? !m_bSortAscending : true;
    SortItems(nCol, bAscending);
}

void CGridModel::SetFocusCell(int nRow, int nCol)
{
    m_nFocusRow = nRow;
    m_nFocusCol = nCol;
}

void CGridModel::ClearSelection()
{
    for (std::vector<Cell>& row : m_rows)
        for (Cell& c : row)
            c.bSelected = false;
}

// Corners may come in any order and are inclusive: (3,2) to (1,1) marks six cells. Earlier
// selections stay.
void CGridModel::SetSelectedRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol)
{
    for (int r = std::min(nMinRow, nMaxRow); r <= std::max(nMinRow, nMaxRow); ++r)
        for (int c = std::min(nMinCol, nMaxCol); c <= std::max(nMinCol, nMaxCol); ++c)
            SetCellSelected(r, c, true);
}

void CGridModel::SetCellSelected(int nRow, int nCol, bool bSelected)
{
    if (IsValid(nRow, nCol))
        m_rows[nRow][nCol].bSelected = bSelected;
}

bool CGridModel::IsCellSelected(int nRow, int nCol) const
{
    return IsValid(nRow, nCol) && m_rows[nRow][nCol].bSelected;
}

int CGridModel::GetSelectedCount() const
{
    int n = 0;
    for (const std::vector<Cell>& row : m_rows)
        n += static_cast<int>(
            std::count_if(row.begin(), row.end(), [](const Cell& c) { return c.bSelected; }));
    return n;
}

bool CGridModel::BeginEdit(int nRow, int nCol)
{
    if (!IsValid(nRow, nCol) || nRow < m_nFixedRows || nCol < m_nFixedColumns)
        return false;
    // An owner that set no callback accepts every cell that is not fixed.
    return !m_onBeginEdit || m_onBeginEdit(nRow, nCol);
}

bool CGridModel::EndEdit(int nRow, int nCol, const CString& strText)
{
    if (!IsValid(nRow, nCol))
        return false;
    const CString strOld = GetItemText(nRow, nCol);
    // The new text is stored before the owner is asked, so the callback already reads it from the
    // grid.
    SetItemText(nRow, nCol, strText);
    if (!m_onEndEdit || m_onEndEdit(nRow, nCol, strText))
        return true;
    SetItemText(nRow, nCol, strOld);
    return false;
}

void CGridModel::AutoSize(const std::function<int(const CString&)>& measure, int nRowHeight)
{
    // Starting from 0 lets columns shrink. Texts measuring 40, 65 and 30 give a width of 65.
    m_widths.assign(static_cast<size_t>(m_nColumns), 0);
    for (const std::vector<Cell>& row : m_rows)
        for (int c = 0; c < m_nColumns; ++c)
            m_widths[c] = std::max(m_widths[c], measure(row[c].strText));
    m_nRowHeight = nRowHeight;
}

int CGridModel::GetColumnWidth(int nCol) const
{
    // A column added since the last AutoSize has no stored width and reports 0.
    return nCol >= 0 && nCol < static_cast<int>(m_widths.size()) ? m_widths[nCol] : 0;
}

int CGridModel::GetTotalWidth() const
{
    return std::accumulate(m_widths.begin(), m_widths.end(), 0);
}

int CGridModel::GetTotalHeight() const { return m_nRowHeight * GetRowCount(); }
