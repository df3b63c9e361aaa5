// CCmdUI: the update request of one command: a handler enables it and sets
// a check mark for the items that carry one. The main frame disables a
// command that no handler answers.
#pragma once

class CCmdUI
{
public:
    CCmdUI() = default;
    explicit CCmdUI(int nId) : m_nID(nId) {}
    int GetId() const { return m_nID; }
    void Enable(bool bEnable = true)
    {
        m_bEnabled = bEnable;
        m_bHandled = true;
    }
    void SetCheck(int nCheck = 1)
    {
        m_bCheckable = true;
        m_nCheck = nCheck;
        m_bHandled = true;
    }
    bool IsEnabled() const { return m_bEnabled; }
    bool IsCheckable() const { return m_bCheckable; }
    int GetCheck() const { return m_nCheck; }
    bool IsHandled() const { return m_bHandled; }

private:
    int m_nID = 0;
    bool m_bEnabled = true;
    bool m_bCheckable = false;
    int m_nCheck = 0;
    bool m_bHandled = false;
};
