// CMacroGuard: keeps an element window's running flag set for exactly one
// macro run, however the run ends.
#pragma once

class CMacroGuard
{
public:
    explicit CMacroGuard(int* pFlag) : m_pFlag(pFlag) { *m_pFlag = 1; }
    ~CMacroGuard() { *m_pFlag = 0; }
    CMacroGuard(const CMacroGuard&) = delete;
    CMacroGuard& operator=(const CMacroGuard&) = delete;

private:
    int* m_pFlag;
};
