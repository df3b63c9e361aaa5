// CMacroAutomation: the automation object "theApp" of one element window,
// as the macro runner drives it: it is told its window and element, marks
// what a run adds with the macro's id, removes or unmarks what earlier runs
// of that macro added, and resolves relative file names against the
// macro's path. Its script object is handed to the script engine.
#pragma once

#include "platform/CString.h"

class CElementWindowCalls;
class CZavFile;
class ScriptObject;

class CMacroAutomation
{
public:
    virtual ~CMacroAutomation() = default;
    virtual void SetParentWindow(CElementWindowCalls* pWindow) = 0;
    virtual void SetDocument(CZavFile* pFile) = 0;
    virtual void SetMacroId(int nId) = 0;
    // Nonzero: deletes the objects marked with the current id; zero:
    // clears their mark.
    virtual void RemoveMacroObjects(int nFlag) = 0;
    virtual void SetMacroPath(const CString& strPath) = 0;
    // The object the script sees as "theApp" (owned by the automation).
    virtual ScriptObject* GetDispatch() = 0;
};
