// CMacroServices: where the macro runner gets its macros and its automation
// object. The macros module installs its builder and automation object;
// until then a macro is its file behind "Option Explicit" (CPlainMacro)
// and "theApp" has no members.
#pragma once

#include "platform/CString.h"

#include <functional>
#include <memory>

class CMacroAutomation;
class CMacroSource;

class CMacroServices
{
public:
    using MacroMaker = std::function<std::unique_ptr<CMacroSource>(const CString& strPath,
                                                                   const CString& strGlobals)>;
    using AutomationMaker = std::function<std::unique_ptr<CMacroAutomation>()>;

    CMacroServices() = delete;
    // Empty makers restore the plain ones.
    static void Install(MacroMaker macro, AutomationMaker automation);
    static std::unique_ptr<CMacroSource> MakeMacro(const CString& strPath,
                                                   const CString& strGlobals);
    static std::unique_ptr<CMacroAutomation> MakeAutomation();
    // The macro globals file: "globvars.WMK" in the program's folder.
    static CString GetGlobalsPath();
    // Seconds a run may take (the macro time limit of the editor INI,
    // ZavLimits). A run always has a limit, so an unattended macro ends.
    static int GetTimeLimitSeconds();
};
