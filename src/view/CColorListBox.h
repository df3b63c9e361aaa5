// CColorListBox: a list box whose items each carry their own text colour
// (COLORREF 0x00BBGGRR); the property form picks the colours of its object
// list. CDetailListBox, the form's object list, turns its selection, keys
// and double clicks into the form's commands.
#pragma once

#include "view/CKeyState.h"

#include "platform/CString.h"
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
    ~CColorListBox() override;

    // The new item's index.
    int AddItem(const QString& strText, COLORREF colour);

    struct Row
    {
        CString strText;
        COLORREF colour;
    };
    // Makes the list hold exactly these rows, as clear() and AddItem for each
    // would (no current row, scrolled to the top), but keeps the items that
    // lead and end both lists: a change of a few rows in a long list takes
    // out and puts in only those. The rows last given are kept while
    // nothing else changes the list: they are compared instead of the
    // items' texts (a text shared with a record by its buffer), and with
    // the count unchanged only the rows that differ take their new text.
    void SetRows(std::vector<Row> rows);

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

private:
    bool SameAsShown(int nRow, const Row& r) const;
    void TakeRows(std::vector<Row>& rows, int nFirst, int nEnd);

    std::vector<Row> m_vShown; // the rows of the last SetRows, while known
    bool m_bShownKnown = false;
    bool m_bOwnChange = false; // SetRows changes the items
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
