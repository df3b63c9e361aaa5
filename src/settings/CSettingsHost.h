// CSettingsHost: what the settings sheet and the settings command need of
// the main window: its language, the window the sheet is shown over, the
// refresh after a change, and the receiver of the ZavWorks settings.
#pragma once

#include "platform/CString.h"

class QWidget;

class CSettingsHost
{
public:
    virtual ~CSettingsHost() = default;

    virtual int GetLanguage() const = 0;
    // The owner of the sheet's window; null for none.
    virtual QWidget* GetSheetParent() const { return nullptr; }
    // Every element window is told the settings changed.
    virtual void NotifySettingsChanged() = 0;
    // New light sources, filled from the settings; the windows redraw.
    virtual void RecreateLights() = 0;
    // One ZavWorks setting (message 2032): index 4 carries nValue, the
    // others the whole text.
    virtual void OnWorksSetting(int nIndex, const CString& strText, int nValue) = 0;
};
