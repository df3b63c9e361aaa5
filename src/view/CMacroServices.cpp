// The makers of macros and automation objects, and the run limits.
#include "view/CMacroServices.h"

#include "view/CMacroAutomation.h"
#include "view/CPlainMacro.h"

#include "core/CTools.h"
#include "core/ZavLimits.h"
#include "platform/PrivateProfile.h"
#include "script/ScriptHostObject.h"

namespace
{
// "theApp" without members: a macro that reaches for the element ends
// with an error.
class CEmptyAutomation : public CMacroAutomation
{
public:
    // The setters drop what they are told, since an object without members has no use for a
    // window, element, id or path.
    void SetParentWindow(CElementWindowCalls*) override {}
    void SetDocument(CZavFile*) override {}
    void SetMacroId(int) override {}
    // Nothing was ever marked through this object, so there is nothing to delete or unmark.
    void RemoveMacroObjects(int) override {}
    void SetMacroPath(const CString&) override {}
    // Points into this automation, so the script must not use it after the automation is
    // destroyed.
    ScriptObject* GetDispatch() override { return &m_object; }

private:
    ScriptHostObject m_object;
};

// A static inside a function is built on first use, so the order in which source files initialise
// does not matter.
CMacroServices::MacroMaker& Macros()
{
    static CMacroServices::MacroMaker s_maker;
    return s_maker;
}

CMacroServices::AutomationMaker& Automations()
{
    static CMacroServices::AutomationMaker s_maker;
    return s_maker;
}
} // namespace

void CMacroServices::Install(MacroMaker macro, AutomationMaker automation)
{
    // Both makers are replaced together; passing one empty brings back the plain version of that
    // one.
    Macros() = std::move(macro);
    Automations() = std::move(automation);
}

std::unique_ptr<CMacroSource> CMacroServices::MakeMacro(const CString& strPath,
                                                        const CString& strGlobals)
{
    // An empty std::function tests false, and calling it would throw.
    if (Macros())
        return Macros()(strPath, strGlobals);
    return std::make_unique<CPlainMacro>(strPath);
}

std::unique_ptr<CMacroAutomation> CMacroServices::MakeAutomation()
{
    if (Automations())
        return Automations()();
    return std::make_unique<CEmptyAutomation>();
}

CString CMacroServices::GetGlobalsPath() { return CTools::GetExeDir() + L"globvars" + L".WMK"; }

int CMacroServices::GetTimeLimitSeconds()
{
    // Whole seconds only: 2500 ms gives 2.
    return static_cast<int>(ZavLimits::MacroTimeLimitMs() / 1000);
}
