// Held keys from press and release events.
#include "view/CKeyState.h"

#include <QKeyEvent>

// Auto-repeats are dropped before the set of held keys is touched, so callers can use the result
// to act once per real press or release.
bool CKeyState::OnPress(const QKeyEvent* e)
{
    if (e->isAutoRepeat())
        return false;
    Press(e->key());
    return true;
}

bool CKeyState::OnRelease(const QKeyEvent* e)
{
    if (e->isAutoRepeat())
        return false;
    Release(e->key());
    return true;
}

bool CKeyState::IsAnyHeld(std::initializer_list<int> keys) const
{
    for (int k : keys)
        if (IsHeld(k))
            return true;
    return false;
}
