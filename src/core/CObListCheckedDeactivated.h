// CObListCheckedDeactivated: a scope guard that switches the duplicate check
// of CObListChecked off for the time of one file read.
#pragma once

class CObListCheckedDeactivated
{
public:
    CObListCheckedDeactivated();
    // Restores the state the guard found, so a nested read keeps the check
    // off until the outermost guard ends.
    virtual ~CObListCheckedDeactivated();

    CObListCheckedDeactivated(const CObListCheckedDeactivated&) = delete;
    CObListCheckedDeactivated& operator=(const CObListCheckedDeactivated&) = delete;

private:
    bool m_bPrevious; // the switch as the guard found it
};
