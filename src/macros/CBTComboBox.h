// CBTComboBox: a drop-down list of the element navigator that passes the
// search keys to its page: Ctrl+F, or any key with Ctrl while F3 is down,
// sends the page the search message with the list's index (backwards with
// Shift); Ctrl+O asks the main window for the Open command. Until the page
// gives it an owner the keys do nothing.
#pragma once

#include "view/CKeyState.h"

#include <QComboBox>

class CMenuViewDlg;

class CBTComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit CBTComboBox(QWidget* pParent = nullptr) : QComboBox(pParent) {}
    void SetOwner(CMenuViewDlg* pOwner, int nIndex)
    {
        m_pOwner = pOwner;
        m_nIndex = nIndex;
    }
    CMenuViewDlg* GetOwner() const { return m_pOwner; }
    int GetIndex() const { return m_nIndex; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    CMenuViewDlg* m_pOwner = nullptr;
    int m_nIndex = -1; // 0 side, 1 layer, 2 kinds
    CKeyState m_keys;
};
