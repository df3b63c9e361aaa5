// CZavRaupenZustand: the state machine that merges a bead's board and PSF
// crossings into switching: glue flows where the bead is inside a board
// region and not inside a PSF region.
#pragma once

#include "platform/CObject.h"
#include "platform/WinTypes.h"

class CZavRaupenZustand : public CObject
{
public:
    // 2 in both, 3 board only, 1 PSF only, 0 neither.
    int GetState() const;
    // The switching at a point of the kind and state: 0 on, 1 off, 2 none.
    int Transition(int nArt, int nSchaltung);

    BYTE m_bInPlatte = 0;
    BYTE m_bInPSF = 0;
};
