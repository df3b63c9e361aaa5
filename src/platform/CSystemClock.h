// CSystemClock: the real clock (local time zone, CLOCK_MONOTONIC ticks).
#pragma once

#include "platform/Clock.h"

class CSystemClock : public CClock
{
public:
    ZavLocalTime Now() const override;
    uint64_t Ticks() const override;
    void Sleep(DWORD nMilliseconds) override;
};
