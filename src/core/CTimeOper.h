// CTimeOper: the current local date and time as short texts for the stamp
// of the editor's marker line; the time comes from the platform clock.
#pragma once

#include "platform/CObject.h"
#include "platform/CString.h"

class CTimeOper : public CObject
{
    DECLARE_DYNAMIC(CTimeOper)

public:
    CTimeOper() = default;
    ~CTimeOper() override = default;

    // HH:MM:SS, 24-hour clock.
    CString GetTimeString() const;
    // DD/MM/YY.
    CString GetDateString() const;
};
