// CColorListBox: a list box whose items each carry their own text colour
// (COLORREF 0x00BBGGRR); the property form picks the colours of its object
// list. CDetailListBox, the form's object list, turns its selection, keys
// and double clicks into the form's commands.
#pragma once

#include "view/CKeyState.h"

#include "platform/WinTypes.h"

#include <QColor>
#include <QListWidget>

#include <vector>

class CChildFrame;
class CViewForm;

class CColorListBox : public QListWidget
{
    Q_OBJECT

public:
    explicit CColorListBox(QWidget* pParent = nullptr);

    // The new item's index.
    int AddItem(const QString& strText, COLORREF colour);

    struct Row
    {
        QString strText;
        COLORREF colour;
    };
    // Makes the list hold exactly these rows, as clear() and AddItem for each
    // would (no current row, scrolled to the top), but keeps the items that
    // lead and end both lists: a change of a few rows in a long list takes
    // out and puts in only those.
    void SetRows(const std::vector<Row>& rows);

    // How an item is drawn: the fill behind a selected item and the text
    // colour, from its record's colour (none for an item without record).
    struct ItemLook
    {
        bool bFill;
        QColor fill;
        QColor text;
    };
    static ItemLook LookOf(bool bHasRecord, COLORREF colour, bool bSelected, bool bDisabled,
                           const QPalette& palette);
    static constexpr int kColourRole = static_cast<int>(Qt::UserRole) + 1;
};

class CDetailListBox : public CColorListBox
{
    Q_OBJECT

public:
    explicit CDetailListBox(QWidget* pParent = nullptr);
    void SetForm(CViewForm* pForm) { m_pForm = pForm; }
    void SetElementWindow(CChildFrame* pFrame) { m_pFrame = pFrame; }
    // Selects n with up to two neighbours visible on each side.
    void SelectAround(int n);

signals:
    void OpenFileRequested(); // Ctrl+O: the main window's open command
    void NewFileRequested();  // Ctrl+N: message 2031

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void OnSelChange();
    bool RunKeyChain(QKeyEvent* e, bool bCtrl, bool bShift);
    void TurnElement();
    bool IsNavigationHeld() const;

    CViewForm* m_pForm = nullptr;
    CChildFrame* m_pFrame = nullptr;
    CKeyState m_keys;
    bool m_bSelecting = false;
    bool m_bPointerHeld = false; // a button pressed over the list: no scrolling
};
