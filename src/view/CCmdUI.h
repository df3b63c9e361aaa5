// CCmdUI: the state an update handler gives one command: enabled, and a
// check mark for the items that carry one.
#pragma once

class CCmdUI
{
public:
    void Enable(bool bEnable) { m_bEnabled = bEnable; }
    void SetCheck(int nCheck)
    {
        m_bCheckable = true;
        m_nCheck = nCheck;
    }
    bool IsEnabled() const { return m_bEnabled; }
    bool IsCheckable() const { return m_bCheckable; }
    int GetCheck() const { return m_nCheck; }

private:
    bool m_bEnabled = true;
    bool m_bCheckable = false;
    int m_nCheck = 0;
};
