// CSpinButton: an up-down control with a buddy text field, as a dialog's
// spin button with an automatic buddy: its arrows (and the buddy's Up and
// Down keys) step the integer the buddy shows, within the range, stopping at
// the limits; the position is the buddy's integer.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

class CSpinButton : public QWidget
{
public:
    explicit CSpinButton(QWidget* pParent);

    void SetBuddy(QLineEdit* pBuddy);
    QLineEdit* GetBuddy() const { return m_pBuddy; }
    void SetRange(int nLower, int nUpper);
    int GetLower() const { return m_nLower; }
    int GetUpper() const { return m_nUpper; }
    // Sets the position (within the range) and shows it in the buddy.
    void SetPos(int nPos);
    // The buddy's integer within the range; the last position when the
    // buddy holds no integer.
    int GetPos() const;
    // One arrow press: +1 up, -1 down.
    void Step(int nDelta);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    int Clamp(int n) const;

    QLineEdit* m_pBuddy = nullptr;
    QToolButton* m_pUp;
    QToolButton* m_pDown;
    int m_nLower = 0;
    int m_nUpper = 100;
    mutable int m_nPos = 0;
};
