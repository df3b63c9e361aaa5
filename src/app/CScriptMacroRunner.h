// CScriptMacroRunner: the macro runner of a batch run: the element
// window's macro list and run (CElementMacroRunner) without a window, on
// the document's element, with the automation object "theApp" and the run
// limit of every macro run. A run reports whether the macro ran to its end;
// a script error or a time-out gives the error report.
#pragma once

#include "app/CMacroRunner.h"

#include "view/CElementMacroRunner.h"

#include <memory>

class ScriptDialogs;
class ScriptEngine;

class CScriptMacroRunner : public CMacroRunner
{
public:
    // dialogs: not owned; null gives the engine's headless answers.
    explicit CScriptMacroRunner(ScriptDialogs* pDialogs = nullptr);
    ~CScriptMacroRunner() override;

    int AddMacro(CZavEditorDoc* pDoc, const CString& strPath) override;
    void SelectMacro(CZavEditorDoc* pDoc, int nPosition) override;
    BOOL RunMacro(CZavEditorDoc* pDoc, int nPosition, CString& strError) override;
    void RemoveMacro(CZavEditorDoc* pDoc, int nPosition) override;

private:
    ScriptDialogs* m_pDialogs;
    std::unique_ptr<ScriptEngine> m_pEngine;
    CElementMacroRunner m_runner;
};
