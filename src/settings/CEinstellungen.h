// CEinstellungen: the settings holder of the main frame. Its getters read
// the editor INI each time they are asked: the manual's viewer and file,
// the default element and the z adjusting switch. The settings sheet is not
// part of this program yet: OnSettingsCommand says so.
#pragma once

#include "platform/CString.h"

class CEinstellungen
{
public:
    // [ZavWorks] Doku_viewer, Doku_sheet; [General] Default_file.
    CString GetDokuViewer() const;
    CString GetDokuSheet() const;
    CString GetDefaultFile() const;
    // [General] Z_adjusting, false by default.
    bool GetZAdjusting() const;

    // Command 32872: tells the operator that the sheet is not there; FALSE.
    BOOL OnSettingsCommand(const CString& strMessage);
};
