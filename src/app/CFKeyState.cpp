// CFKeyState: press arms, the matching release runs.
#include "app/CFKeyState.h"

// Arms a command on a plain press and answers kRun when a release brings the same command; keys
// with Ctrl or Alt pass.
CFKeyState::Action CFKeyState::OnKey(const Key& key, unsigned nCommand)
{
    const unsigned nCmd = (!key.bCtrl && !key.bAlt && key.bTopActive) ? nCommand : 0;
    if (nCmd == 0 || nCmd == kNoCommand)
        return kPass;
    if (key.bShift)
        return kShowStatus;
    // Checked before the release, since auto-repeat can deliver releases while the key is held.
    if (key.bRepeat)
        return kPass;
    if (!key.bPress)
    {
        const bool bRun = m_bArmed && nCmd == m_nArmed;
        m_bArmed = false;
        return bRun ? kRun : kPass;
    }
    m_nArmed = nCmd;
    m_bArmed = true;
    return kPass;
}
