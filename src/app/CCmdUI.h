// CCmdUI: the update request of one command: a handler enables it and sets
// its check mark; a command that no handler answers is disabled.
#pragma once

class CCmdUI
{
public:
    explicit CCmdUI(int nId) : m_nID(nId) {}
    int GetId() const { return m_nID; }
    void Enable(bool bEnable = true)
    {
        m_bEnabled = bEnable;
        m_bHandled = true;
    }
    void SetCheck(int nCheck = 1)
    {
        m_nCheck = nCheck;
        m_bHandled = true;
    }
    bool IsEnabled() const { return m_bEnabled; }
    int GetCheck() const { return m_nCheck; }
    bool IsHandled() const { return m_bHandled; }

private:
    int m_nID;
    bool m_bEnabled = true;
    int m_nCheck = 0;
    bool m_bHandled = false;
};
