// CScriptMacroRunner: the macro runner of the editor until the element
// window runs macros itself: it runs a macro file's text through the script
// engine, with no automation object, so a macro that reaches for the
// element ends with an error (and the batch saves nothing).
#pragma once

#include "app/CMacroRunner.h"

#include <vector>

class ScriptDialogs;

class CScriptMacroRunner : public CMacroRunner
{
public:
    // dialogs: not owned; null gives the engine's headless answers.
    explicit CScriptMacroRunner(ScriptDialogs* pDialogs = nullptr) : m_pDialogs(pDialogs) {}

    int AddMacro(CZavEditorDoc* pDoc, const CString& strPath) override;
    void SelectMacro(CZavEditorDoc* pDoc, int nPosition) override;
    BOOL RunMacro(CZavEditorDoc* pDoc, int nPosition, CString& strError) override;
    void RemoveMacro(CZavEditorDoc* pDoc, int nPosition) override;

private:
    int Resolve(int nPosition) const;

    ScriptDialogs* m_pDialogs;
    std::vector<CString> m_entries;
    int m_nSelected = -1;
};
