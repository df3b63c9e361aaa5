// CGridView: a CGridModel shown in a QTableView: the fixed row and column
// drawn grey, selected cells highlighted, clicks passed on as the grid's
// selection notifications, a click into the heading row sorting by that
// column, and editing that the model may refuse at its beginning and end.
#pragma once

#include <QTableView>

#include <functional>

class CGridModel;
class CGridTableModel;

class CGridView : public QTableView
{
    Q_OBJECT

public:
    CGridView(CGridModel& grid, QWidget* pParent = nullptr);
    ~CGridView() override;
    // After the grid changed: the table shows it anew.
    void Reload();

    // the notifications: (row, column) of the grid, with Ctrl and Shift
    std::function<void(int, int)> m_onSelChanging;
    std::function<void(int, int, bool, bool)> m_onSelChanged;
    std::function<void(int, int)> m_onRightClick;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    CGridModel& m_grid;
    CGridTableModel* m_pModel;
};
