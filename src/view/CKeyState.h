// CKeyState: which keys are held, from the key presses and releases a
// window receives; auto-repeated events change nothing. It stands in for
// the held-key queries of the keyboard state.
#pragma once

#include <set>

class QKeyEvent;

class CKeyState
{
public:
    // Both return FALSE for an auto-repeated event.
    bool OnPress(const QKeyEvent* pEvent);
    bool OnRelease(const QKeyEvent* pEvent);
    void Press(int nKey) { m_held.insert(nKey); }
    void Release(int nKey) { m_held.erase(nKey); }
    bool IsHeld(int nKey) const { return m_held.count(nKey) != 0; }
    bool IsAnyHeld(std::initializer_list<int> keys) const;
    void Clear() { m_held.clear(); }

private:
    std::set<int> m_held; // Qt::Key values
};
