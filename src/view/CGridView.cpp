// CGridView: the grid model in a table view.
#include "view/CGridView.h"

#include "view/CGridModel.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QMouseEvent>

// Adapts the grid to Qt's table view: the adapter reads texts and colours from the grid and writes
// edits back through its EndEdit. The view turns mouse presses into sorting, selection and
// callbacks, and asks BeginEdit before an editor opens. The grid is shared by reference and must
// outlive both. It sends no signals of its own, so Reload has to follow changes made to it
// directly.
class CGridTableModel : public QAbstractTableModel
{
public:
    explicit CGridTableModel(CGridModel& grid) : m_grid(grid) {}
    // Answers with the size last announced, not the grid's present one, because Qt expects a
    // model's size to change only inside a reset or an insert or remove notice.
    int rowCount(const QModelIndex&) const override { return m_nRows; }
    int columnCount(const QModelIndex&) const override { return m_nColumns; }
    QVariant data(const QModelIndex& index, int nRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int nRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // Every cell is flagged editable; fixed cells are turned away later, by BeginEdit in the
        // view's edit.
        return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
    }
    // A change of the grid's size resets the table; else the cells are
    // shown anew, so that a click in progress (a double click) goes on.
    void Reload()
    {
        if (m_nRows == m_grid.GetRowCount() && m_nColumns == m_grid.GetColumnCount())
        {
            // An empty table has no valid corner indexes to announce.
            if (m_nRows > 0 && m_nColumns > 0)
                emit dataChanged(index(0, 0), index(m_nRows - 1, m_nColumns - 1));
            return;
        }
        // The grid may have changed already; the stored counts catch up between the two reset
        // calls, so the view never sees a size it was not told of.
        beginResetModel();
        m_nRows = m_grid.GetRowCount();
        m_nColumns = m_grid.GetColumnCount();
        endResetModel();
    }

private:
    bool IsFixed(const QModelIndex& i) const
    {
        return i.row() < m_grid.GetFixedRowCount() || i.column() < m_grid.GetFixedColumnCount();
    }
    CGridModel& m_grid;
    int m_nRows = 0, m_nColumns = 0; // the size the table last showed
};

QVariant CGridTableModel::data(const QModelIndex& index, int nRole) const
{
    const int r = index.row(), c = index.column();
    if (nRole == Qt::DisplayRole || nRole == Qt::EditRole)
    {
        const CString str = m_grid.GetItemText(r, c);
        return QString::fromWCharArray(str, str.GetLength());
    }
    if (nRole == Qt::BackgroundRole)
    {
        // The order sets the priority: selection colour over the grey of fixed cells, and that
        // over the cell's own colour.
        if (m_grid.IsCellSelected(r, c))
            return QColor(0, 120, 215);
        if (IsFixed(index))
            return QColor(212, 208, 200);
        const COLORREF cr = m_grid.GetItemBkColour(r, c);
        // A COLORREF keeps red in its lowest byte: 0x00C8D0D4 gives red 212, green 208, blue 200.
        return QColor(cr & 0xFF, (cr >> 8) & 0xFF, (cr >> 16) & 0xFF);
    }
    if (nRole == Qt::ForegroundRole && m_grid.IsCellSelected(r, c))
        return QColor(255, 255, 255);
    return QVariant();
}

bool CGridTableModel::setData(const QModelIndex& index, const QVariant& value, int nRole)
{
    if (nRole != Qt::EditRole)
        return false;
    const bool bAccepted = m_grid.EndEdit(index.row(), index.column(),
                                          CString(value.toString().toStdWString().c_str()));
    // The row is announced after a refusal as well, so the restored text is drawn, along with
    // other cells of the row the owner may have changed.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount({}) - 1));
    return bAccepted;
}

CGridView::CGridView(CGridModel& grid, QWidget* pParent)
    : QTableView(pParent), m_grid(grid), m_pModel(new CGridTableModel(grid))
{
    // The view becomes the model's parent and deletes it.
    m_pModel->setParent(this);
    setModel(m_pModel);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Qt's own selection is off because the grid keeps the selected cells and data() colours them.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setMouseTracking(true); // tool tips
}

CGridView::~CGridView() = default;

void CGridView::Reload()
{
    // Comes first, so that the columns exist in the table before their widths are set.
    m_pModel->Reload();
    for (int c = 0; c < m_grid.GetColumnCount(); ++c)
        setColumnWidth(c, m_grid.GetColumnWidth(c));
    // The rows as high as the grid says: the dialog takes its size from it.
    if (m_grid.GetRowHeight() > 0)
    {
        // Without this, the header would hold low rows at the style's minimum height.
        verticalHeader()->setMinimumSectionSize(0);
        verticalHeader()->setDefaultSectionSize(m_grid.GetRowHeight());
    }
}

bool CGridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // These triggers skip the owner's question: a mere move of the current cell arrives here as
    // CurrentChanged, which is not among the enabled triggers.
    if (trigger == QAbstractItemView::NoEditTriggers ||
        trigger == QAbstractItemView::CurrentChanged)
        return QTableView::edit(index, trigger, event);
    if (!m_grid.BeginEdit(index.row(), index.column()))
        return false;
    return QTableView::edit(index, trigger, event);
}

void CGridView::mousePressEvent(QMouseEvent* e)
{
    const QModelIndex index = indexAt(e->position().toPoint());
    QTableView::mousePressEvent(e);
    if (!index.isValid())
        return;
    const int r = index.row(), c = index.column();
    if (e->button() == Qt::RightButton)
    {
        if (m_onRightClick)
            m_onRightClick(r, c);
    }
    else
    {
        const bool bCtrl = e->modifiers() & Qt::ControlModifier;
        const bool bShift = e->modifiers() & Qt::ShiftModifier;
        // Called while the old selection still stands; m_onSelChanged follows once the new one is
        // set. Shift is only passed on there, and extending a range is left to that handler.
        if (m_onSelChanging)
            m_onSelChanging(r, c);
        if (r < m_grid.GetFixedRowCount())
            m_grid.OnHeaderClick(c);
        else if (!bCtrl)
            m_grid.ClearSelection();
        // Without Ctrl the cell always ends up selected. With Ctrl it toggles: on a selected cell
        // the expression is !(true && true), so it is deselected.
        m_grid.SetCellSelected(r, c, !(bCtrl && m_grid.IsCellSelected(r, c)));
        if (m_onSelChanged)
            m_onSelChanged(r, c, bCtrl, bShift);
    }
    Reload();
}
