// CInstallSettings: the installation settings of ZavInstall.INI in the
// program folder, section [Setup]:
//   AdministratorAccount  the account let in below the required operator
//                         level; empty: nobody is let in that way
//   ProgramPath           the program's path as the plant database names it
//                         (KommandoZeile); empty: the running executable
#pragma once

#include "platform/CString.h"

class CInstallSettings
{
public:
    static CString GetInstallIniPath();
    static CString GetAdministratorAccount();
    static CString GetProgramPath();
    // The running executable's full path.
    static CString GetExecutablePath();
};
