// CEinzelStabDlg: the single-member grid: rows, selection and editing.
#include "view/CEinzelStabDlg.h"

#include "view/CBalkenData.h"
#include "view/CChildFrame.h"
#include "view/CGridView.h"
#include "view/CViewForm.h"
#include "view/CViewText.h"
#include "view/CZavEdView.h"

#include "core/CTools.h"
#include "model/C3DObject.h"
#include "parts/beams/CBalken.h"
#include "zavfile/CZavFile.h"

#include <QFontMetrics>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace
{
constexpr COLORREF kLightYellow = RGB(255, 255, 224);
constexpr COLORREF kDone = RGB(208, 208, 160);

// Counts decimal digits by repeated division: 120 goes 120, 12, 1 and gives 3. Zero and negative
// numbers give 1.
int Digits(int n)
{
    int d = 1;
    for (; n >= 10; n /= 10)
        ++d;
    return d;
}

// Pads with leading zeros, so that texts of equal width compare like their numbers: Padded(7, 3)
// gives 007. A number with more digits than nDigits is not cut.
CString Padded(int n, int nDigits)
{
    CString s;
    s.Format(L"%0*i", nDigits, n);
    return s;
}

COLORREF UngueltigColour(int nCode)
{
    switch (nCode)
    {
    case 2: return RGB(240, 230, 140);
    case 3: return RGB(0, 255, 0);
    case 4: return RGB(255, 165, 0);
    case 5: return RGB(255, 215, 0);
    case 6: return RGB(255, 140, 0);
    case 7: return RGB(240, 128, 128);
    case 8: return RGB(220, 20, 60);
    case 9: return RGB(255, 0, 0);
    case 11: return RGB(128, 128, 128);
    default: return CGridModel::kTemplateColour;
    }
}

CString Text(int nId, const wchar_t* pszSection = CViewText::kLanguageTexts)
{
    return CViewText::Get(nId, pszSection);
}

// Base 10 is fixed because of the padded texts: with automatic detection 010 would read as octal
// 8. A text that doesn't start with a number gives 0, which GroupOfRow rejects.
int ToInt(const CString& s) { return static_cast<int>(wcstol(s, nullptr, 10)); }
} // namespace

CEinzelStabDlg::CEinzelStabDlg(QWidget* pParent) : QDialog(pParent, Qt::Window)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(8);
    setFont(f);
    m_pGridView = new CGridView(m_grid, this);
    QVBoxLayout* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(m_pGridView);
    m_grid.m_onBeginEdit = [this](int r, int c) { return OnBeginEdit(r, c); };
    m_grid.m_onEndEdit = [this](int r, int c, const CString& s) { return OnEndEdit(r, c, s); };
    m_pGridView->m_onSelChanging = [this](int r, int c) { OnSelChanging(r, c); };
    m_pGridView->m_onSelChanged = [this](int r, int c, bool bCtrl, bool bShift) {
        OnSelChanged(r, c, bCtrl, bShift);
    };
    m_pGridView->m_onRightClick = [this](int r, int c) { OnRightClick(r, c); };
    move(700, 67);
}

CEinzelStabDlg::~CEinzelStabDlg() = default;

// Both pointers are only borrowed and may be null. The grid keeps its old rows until the next
// Refresh.
void CEinzelStabDlg::SetView(CZavEdView* pView, CZavFile* pFile)
{
    m_pView = pView;
    m_pFile = pFile;
}

// Works in two passes: the first gathers the candidate beams and the selected one, the second
// groups identical candidates. Rows come in the list order of their first members; a null file
// gives no rows.
std::vector<std::unique_ptr<CBalkenData>> CEinzelStabDlg::CollectRows(CZavFile* pFile)
{
    std::vector<std::unique_ptr<CBalkenData>> rows;
    CObList* pList = pFile ? pFile->GetObjectList() : nullptr;
    C3DObject* pSelected = nullptr;
    std::vector<C3DObject*> candidates;
    for (POSITION pos = pList ? pList->GetHeadPosition() : nullptr; pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(pList->GetNext(pos));
        if (p->GetSelectState())
        {
            C3DObject* pOrg = p->IsBalkenBearbeitung() ? p->GetOrgWerkstueck() : nullptr;
            // A selected processing object stands for the beam it works on. With several selected
            // objects the last in list order decides, even if it leads to no beam.
            pSelected = p->IsBalken() ? p : (pOrg && pOrg->IsBalken() ? pOrg : nullptr);
        }
        if (p->IsBalken() && p->GetUmgekantet() == 0)
            candidates.push_back(p);
    }
    std::vector<bool> taken(candidates.size(), false);
    for (size_t i = 0; i < candidates.size(); ++i)
    {
        if (taken[i])
            continue;
        std::vector<C3DObject*> group{candidates[i]};
        for (size_t j = i + 1; j < candidates.size(); ++j)
        {
            // Each later candidate is compared with the group's first member only. For A, B, A2
            // with A2 identical to A, the groups are {A, A2} and {B}, and A2 is skipped when its
            // own turn comes.
            if (!taken[j] && CBalken::IsSameMember(candidates[i], candidates[j]))
            {
                taken[j] = true;
                group.push_back(candidates[j]);
            }
        }
        const bool bHas =
            pSelected && std::find(group.begin(), group.end(), pSelected) != group.end();
        rows.push_back(std::make_unique<CBalkenData>(std::move(group), bHas));
    }
    return rows;
}

// Even a forced call returns while m_bSyncing is set: SelectMemberOfRow then still holds a pointer
// into m_rows, which a rebuild would free.
void CEinzelStabDlg::Refresh(bool bForce)
{
    if (!(m_bVisible || bForce) || m_bSyncing)
        return;
    // Tells OnEndEdit that the rows changed under an open edit.
    m_bRebuilt = true;
    m_rows.clear();
    // The sort order is read before the grid is emptied and applied again once the new rows are
    // in.
    const int nSortColumn = m_grid.GetSortColumn();
    const bool bAscending = m_grid.GetSortAscending();
    SetUpGrid();
    SetHeadings();
    FillRows();
    if (nSortColumn >= 0)
        m_grid.SortItems(nSortColumn, bAscending);
    m_nSelectedNumber = -1;
    for (const auto& pRow : m_rows)
    {
        // The element's offset in the vector plus one is the number shown in column 0: the third
        // group gets 3. Sorting moves grid rows but leaves this number alone.
        if (pRow->m_bHasSelected)
            m_nSelectedNumber = static_cast<int>(&pRow - &m_rows.front()) + 1;
    }
    // Must follow the sorting, as the number is looked up in the rows' final places.
    if (m_nSelectedNumber >= 0)
        SelectRowByNumber(m_nSelectedNumber, 1);
    const QFontMetrics fm(font());
    m_grid.AutoSize(
        [&fm](const CString& s) { return fm.horizontalAdvance(CViewText::ToQt(s)) + 12; },
        fm.height() + 6);
    m_pGridView->Reload();
}

void CEinzelStabDlg::SetUpGrid()
{
    m_grid.ClearSelection();
    m_grid.DeleteNonFixedRows();
    m_grid.SetDefaultBkColour(kLightYellow);
    m_grid.SetColumnCount(6);
    m_grid.SetRowCount(1);
    m_grid.SetFixedRowCount(1);
    m_grid.SetFixedColumnCount(1);
}

void CEinzelStabDlg::SetHeadings()
{
    setWindowTitle(CViewText::ToQt(Text(40002)));
    m_grid.SetItemText(0, 0, L"#  ");
    m_grid.SetItemText(0, 1, Text(1013) + L":");
    // The three names stand in the order in which FillRows writes the sizes: width, height,
    // length.
    m_grid.SetItemText(0, 2,
                       Text(1036) + L":" + L" X " + Text(1038) + L":" + L" X " + Text(1034) + L":");
    m_grid.SetItemText(0, 3, Text(22370, CViewText::kEditorTexts) + L":");
    m_grid.SetItemText(0, 4, Text(22371, CViewText::kEditorTexts) + L":");
    m_grid.SetItemText(0, 5, Text(1052) + L":");
}

void CEinzelStabDlg::FillRows()
{
    if (!m_pFile)
        return;
    m_rows = CollectRows(m_pFile);
    // The maxima are needed before the first row is written, so that a column has one width
    // throughout: counts 5 and 120 become 005 and 120.
    int nMaxCount = 0, nMaxEinzel = 0;
    for (const auto& p : m_rows)
    {
        nMaxCount = std::max(nMaxCount, p->m_nCount);
        nMaxEinzel = std::max(nMaxEinzel, p->m_nEinzelCount);
    }
    const int nRowDigits = Digits(static_cast<int>(m_rows.size()));
    for (size_t i = 0; i < m_rows.size(); ++i)
    {
        const CBalkenData& d = *m_rows[i];
        const int r = m_grid.InsertRow(Padded(static_cast<int>(i) + 1, nRowDigits));
        CString strSize;
        strSize.Format(L"%s X %s X %s",
                       static_cast<LPCTSTR>(CTools::DoubleToString(d.m_Breite.GetValue())),
                       static_cast<LPCTSTR>(CTools::DoubleToString(d.m_Hoehe.GetValue())),
                       static_cast<LPCTSTR>(CTools::DoubleToString(d.m_Laenge.GetValue())));
        CString strIndex;
        strIndex.Format(L"%i", d.m_nIndex);
        m_grid.SetItemText(r, 1, d.m_strName);
        m_grid.SetItemText(r, 2, strSize);
        m_grid.SetItemText(r, 3, Padded(d.m_nCount, Digits(nMaxCount)));
        m_grid.SetItemText(r, 4, Padded(d.m_nEinzelCount, Digits(nMaxEinzel)));
        m_grid.SetItemText(r, 5, strIndex);
        ColourRow(r, d);
    }
}

// A row counts as done when its single members reach its member count, such as 3 of 3, or when it
// is deactivated; this takes precedence over the code's colour. Column 0 keeps its own colour.
void CEinzelStabDlg::ColourRow(int nRow, const CBalkenData& d)
{
    const COLORREF c = d.m_nEinzelCount >= d.m_nCount || d.m_bDeactivated
                           ? kDone
                           : UngueltigColour(d.m_nUngueltig);
    for (int col = 1; col <= 5; ++col)
        m_grid.SetItemBkColour(nRow, col, c);
}

// ---- selection ------------------------------------------------------------------

void CEinzelStabDlg::OnSelChanging(int nRow, int nCol)
{
    // The row being left is kept as the starting point of a Shift range.
    m_nPrevRow = m_nRow;
    m_nRow = nRow;
    m_nCol = nCol;
}

void CEinzelStabDlg::OnSelChanged(int nRow, int nCol, bool bCtrl, bool bShift)
{
    m_nChangedRow = nRow;
    m_nChangedCol = nCol;
    // Counted before SyncSelection alters the selection, which needs the count to recognise that
    // all data cells are selected.
    m_nChangedSelCount = m_grid.GetSelectedCount();
    SyncSelection(bCtrl, bShift);
}

void CEinzelStabDlg::OnRightClick(int nRow, int nCol)
{
    // A right click sets the current and the changed cell together and then acts like a plain
    // click without modifier keys.
    m_nPrevRow = m_nRow;
    m_nRow = m_nChangedRow = nRow;
    m_nCol = m_nChangedCol = nCol;
    SyncSelection(false, false);
}

// Widens the cell selection to whole rows: Shift selects from the previous row to the current one,
// Ctrl on a selected row takes it out, and otherwise the selection is replaced.
void CEinzelStabDlg::SyncDataRow(bool bCtrl, bool bShift)
{
    const int nLastCol = m_grid.GetColumnCount() - 1;
    const int nFirstRow = m_grid.GetFixedRowCount();
    if (bShift)
    {
        m_grid.ClearSelection();
        m_grid.SetFocusCell(m_nRow, m_nCol);
        m_grid.SetSelectedRange(m_nPrevRow < 0 ? nFirstRow : m_nPrevRow, 1, m_nRow, nLastCol);
        return;
    }
    m_grid.SetFocusCell(m_nRow, m_nCol);
    int nSelected = 0;
    // In the number column nothing is counted, so Ctrl there selects the row and never takes it
    // out.
    if (m_nChangedCol != 0 && !(m_nChangedCol == -1 && m_nCol == 0))
    {
        for (int c = 1; c <= 4; ++c)
            nSelected += m_grid.IsCellSelected(m_nRow, c) ? 1 : 0;
    }
    // One selected cell in columns 1 to 4 isn't enough to treat the row as already selected; two
    // are. Resetting the rows and columns to -1 makes SelectMemberOfRow clear the form's selection
    // too.
    if (bCtrl && nSelected > 1)
    {
        for (int c = 0; c <= nLastCol; ++c)
            m_grid.SetCellSelected(m_nRow, c, false);
        m_grid.SetFocusCell(-1, -1);
        m_nRow = m_nCol = m_nChangedRow = m_nChangedCol = -1;
        return;
    }
    m_grid.ClearSelection();
    m_grid.SetSelectedRange(m_nChangedRow, 1, m_nRow, nLastCol);
}

// Brings the grid, the form and the 3D view to the same selection. m_bSyncing holds off Refresh
// meanwhile, so every way out has to reset it.
void CEinzelStabDlg::SyncSelection(bool bCtrl, bool bShift)
{
    m_bSyncing = true;
    // After a Ctrl deselection there is no current cell, so the changed cell takes its place.
    if (m_nRow == -1 && m_nCol == -1 && m_nChangedRow != -1)
    {
        m_nRow = m_nChangedRow;
        m_nCol = m_nChangedCol;
    }
    if (m_nRow == -1 && m_nCol == -1)
        return void(m_bSyncing = false);
    const int nDataCells = (m_grid.GetRowCount() - m_grid.GetFixedRowCount()) *
                           (m_grid.GetColumnCount() - m_grid.GetFixedColumnCount());
    // Ctrl with all data cells selected leaves the grid's selection as it is; four data rows make
    // 4 * 5 = 20 cells. A click on the heading row selects the remembered member's row again,
    // wherever it now stands.
    if (m_nRow != 0 && !(bCtrl && nDataCells == m_nChangedSelCount && m_nCol != 0))
        SyncDataRow(bCtrl, bShift);
    else if (m_nRow == 0)
    {
        m_grid.ClearSelection();
        SelectRowByNumber(m_nSelectedNumber, 1);
    }
    if (m_nRow > 0)
        m_nSelectedNumber = ToInt(m_grid.GetItemText(m_nRow, 0));
    SelectMemberOfRow();
    m_bSyncing = false;
}

// Everything is deselected first, so that one member at most ends up selected. Without a group the
// form's selection is cleared and the view repainted.
void CEinzelStabDlg::SelectMemberOfRow()
{
    if (m_pFile)
        m_pFile->DeselectAll(true);
    CViewForm* pForm = m_pView ? m_pView->GetForm() : nullptr;
    CBalkenData* pGroup = m_nRow > 0 ? GroupOfRow(m_nRow) : nullptr;
    if (!pGroup)
    {
        if (pForm)
            pForm->ClearSelection();
        if (m_pView)
            m_pView->RepaintWindow();
        return;
    }
    if (pGroup->m_pMembers.empty())
        return;
    // Prefers the first member not yet flagged as a single member: with two of five flagged by
    // OnEndEdit, the third is taken. If all are flagged, it stays with the first.
    C3DObject* pMember = pGroup->m_pMembers.front();
    for (C3DObject* p : pGroup->m_pMembers)
    {
        CBalken* pBalken = dynamic_cast<CBalken*>(p);
        if (pBalken && !pBalken->GetEinzelstabFlag())
        {
            pMember = p;
            break;
        }
    }
    pMember->SetSelectState(1);
    if (pForm)
        pForm->SelectObjectById(static_cast<int>(pMember->GetId()));
    if (m_pView)
        m_pView->ShowObjectInView(pMember);
}

// Goes by the number in column 0, since the grid row no longer matches the index in m_rows after
// sorting. The group belongs to m_rows and is valid until the next rebuild.
CBalkenData* CEinzelStabDlg::GroupOfRow(int nRow) const
{
    const int nNumber = ToInt(m_grid.GetItemText(nRow, 0));
    if (nNumber < 1 || nNumber > static_cast<int>(m_rows.size()))
        return nullptr;
    return m_rows[static_cast<size_t>(nNumber - 1)].get();
}

void CEinzelStabDlg::SelectRowByNumber(int nNumber, int nCol)
{
    if (nNumber < 0)
        return;
    // If the number isn't found, it serves as the row itself, which is right for an unsorted grid
    // with one heading row.
    int nRow = nNumber;
    for (int r = m_grid.GetFixedRowCount(); r < m_grid.GetRowCount(); ++r)
    {
        if (ToInt(m_grid.GetItemText(r, 0)) == nNumber)
        {
            nRow = r;
            break;
        }
    }
    m_nRow = nRow;
    m_nCol = nCol;
    m_grid.SetSelectedRange(nRow, 0, nRow, m_grid.GetColumnCount() - 1);
    m_grid.SetFocusCell(nRow, nCol);
}

// ---- editing (column 4) ------------------------------------------------------------

bool CEinzelStabDlg::OnBeginEdit(int nRow, int nCol)
{
    if (nCol != 4)
        return false;
    // Cleared here so that OnEndEdit can tell whether a Refresh came during the edit.
    m_bRebuilt = false;
    m_nEditOldValue = ToInt(m_grid.GetItemText(nRow, nCol));
    return true;
}

bool CEinzelStabDlg::OnEndEdit(int nRow, int nCol, const CString& strText)
{
    if (nCol != 4 || !CTools::IsDigits(strText))
        return false;
    const int nNew = ToInt(strText);
    const int nLimit = ToInt(m_grid.GetItemText(nRow, 3));
    if (nNew != m_nEditOldValue)
    {
        CBalkenData* pGroup = GroupOfRow(nRow);
        if (!pGroup)
            return false;
        // The first nNew beams get the flag and the others lose it: 2 in a group of five flags
        // members 0 and 1. An entry above the group's size flags them all, and the stored count is
        // capped to match.
        int n = 0;
        for (C3DObject* p : pGroup->m_pMembers)
        {
            if (CBalken* pBalken = dynamic_cast<CBalken*>(p))
                pBalken->SetEinzelstabFlag(n++ < nNew);
        }
        pGroup->m_nEinzelCount = std::min(nNew, pGroup->m_nCount);
        for (int c = 1; c <= 5; ++c)
            m_grid.SetItemBkColour(nRow, c, nNew < nLimit ? kLightYellow : kDone);
    }
    // After a rebuild nRow may show another group, so the text isn't written.
    if (m_bRebuilt)
        return false;
    CString str;
    str.Format(L"%i", std::min(nNew, nLimit));
    m_grid.SetItemText(nRow, nCol, str);
    return true;
}

// ---- window -----------------------------------------------------------------------

void CEinzelStabDlg::showEvent(QShowEvent* e)
{
    // Must be set before Refresh, which otherwise returns at once; FitToGrid then needs the sizes
    // that Refresh has worked out.
    m_bVisible = true;
    Refresh(false);
    FitToGrid();
    QDialog::showEvent(e);
}

// Capping one side adds 10 to the other. The width is tested first: 650 x 395 becomes 600 x 405,
// then 610 x 400, so the final width can exceed 600.
void CEinzelStabDlg::FitToGrid()
{
    int w = m_grid.GetTotalWidth() + 20, h = m_grid.GetTotalHeight() + 40;
    if (w > 600)
    {
        w = 600;
        h += 10;
    }
    if (h > 400)
    {
        h = 400;
        w += 10;
    }
    resize(w, h);
    raise();
}

// Only hides the dialog, so it can be shown again, and stops unforced refreshes until then.
// QDialog::reject isn't called, so no finished or rejected signal is sent.
void CEinzelStabDlg::reject()
{
    m_bVisible = false;
    hide();
}
