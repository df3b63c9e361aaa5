// CSG: the reference-face check, the beta case and the side code that the
// processing update asks a saw cut for.
#include "operations/sawcuts/CSG.h"

#include "core/ZavTyp.h"
#include "operations/sawcuts/SawCutSupport.h"

// TRUE means the origin lies more than 0.5 inside its reference face. On side 1 with width 100, y
// 99.4 counts as off, while 99.5 or 120 does not. The end faces of a beam report TRUE without the
// mark.
BOOL CSG::CheckReferenceFace()
{
    C3DObject* pPart = GetParentBauteil();
    if (!pPart)
        return FALSE;
    const double m = 0.5;
    bool bOff = false;
    switch (GetBezugsebeneSide())
    {
    case 1: bOff = dY < pPart->GetBreite() - m; break;
    case 2: bOff = dZ < pPart->GetHoehe() - m; break;
    case 3: bOff = dY > m; break;
    case 4: bOff = dZ > m; break;
    case 5: bOff = dX > m; break;
    case 6: bOff = dX < pPart->GetLaenge() - m; break;
    default: return FALSE;
    }
    if (!bOff)
        return FALSE;
    const bool bEnd = GetBezugsebeneSide() >= 5;
    if (!bEnd || !ZavTyp::IsBeam(pPart->GetTyp()))
        SetUngueltig(7);
    return TRUE;
}

// Without a folded beta, or off faces 1 to 4, the face number itself comes back, so the result
// mixes face numbers with the codes 1 and -99.
int CSG::GetBetaCase()
{
    const CReal b = SawCutSupport::FoldBeta(m_dBeta);
    const int e = m_nBezugsebene;
    if (b == 0 || e < 1 || e > 4)
        return e;
    const bool bCase = e == 2 || (e == 1 && b < 0) || (e == 3 && b > 0);
    return (nBreite > nHoehe && bCase) ? 1 : -99;
}

int CSG::ValidateCut()
{
    if (IsDeactivated())
        return -99;
    int r = -99;
    if (!IsBezugsebeneSet())
    {
        const int s = m_nBezugsebene % 10;
        if (s == 5 || s == 7)
            r = 5;
        else if (s == 6 || s == 8)
            r = 6;
    }
    // Any nonzero beta discards the side code found above, even when GetBetaCase gives -99.
    return m_dBeta != 0 ? GetBetaCase() : r;
}
