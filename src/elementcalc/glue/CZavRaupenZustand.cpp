// CZavRaupenZustand: the transition table.
#include "elementcalc/glue/CZavRaupenZustand.h"

#include "elementcalc/glue/RaupenPunkt.h"

// Tracks whether a bead is inside a board and inside a PSF region, and tells from the two flags
// when the glue must switch.
int CZavRaupenZustand::GetState() const
{
    if (m_bInPlatte && m_bInPSF)
        return 2;
    if (m_bInPlatte)
        return 3;
    return m_bInPSF ? 1 : 0;
}

int CZavRaupenZustand::Transition(int nArt, int nSchaltung)
{
    struct Row
    {
        int nArt, nSchaltung, nBefore;
        BYTE CZavRaupenZustand::*pFlag;
        BYTE bNew;
        int nResult;
    };
    using Z = CZavRaupenZustand;
    // A board from 100 to 900 with a PSF region from 300 to 500 passes through states 0, 3, 2, 3
    // and 0 and yields on, off, on, off.
    static constexpr Row kRows[] = {
        {RaupenArt::kPlatte, 0, 0, &Z::m_bInPlatte, 1, 0},
        {RaupenArt::kPlatte, 0, 1, &Z::m_bInPlatte, 1, 2},
        {RaupenArt::kPlatte, 1, 3, &Z::m_bInPlatte, 0, 1},
        {RaupenArt::kPlatte, 1, 2, &Z::m_bInPlatte, 0, 2},
        {RaupenArt::kPSF, 0, 0, &Z::m_bInPSF, 1, 2},
        {RaupenArt::kPSF, 0, 3, &Z::m_bInPSF, 1, 1},
        {RaupenArt::kPSF, 1, 1, &Z::m_bInPSF, 0, 2},
        {RaupenArt::kPSF, 1, 2, &Z::m_bInPSF, 0, 0},
    };
    const int nBefore = GetState();
    for (const Row& r : kRows)
        if (r.nArt == nArt && r.nSchaltung == nSchaltung && r.nBefore == nBefore)
        {
            this->*r.pFlag = r.bNew;
            return r.nResult;
        }
    // A crossing that does not fit the current state leaves both flags unchanged.
    return Schaltung::kKeine;
}
