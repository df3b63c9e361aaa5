// CScriptMacroRunner: macro files of a batch run through the script engine.
#include "app/CScriptMacroRunner.h"

#include "app/CZavEditorDoc.h"
#include "platform/TermSignal.h"

#include "script/ScriptEngine.h"
#include "view/CMacroSource.h"

CScriptMacroRunner::CScriptMacroRunner(ScriptDialogs* pDialogs)
    : m_pDialogs(pDialogs), m_pEngine(std::make_unique<ScriptEngine>())
{}

CScriptMacroRunner::~CScriptMacroRunner() = default;

int CScriptMacroRunner::AddMacro(CZavEditorDoc*, const CString& strPath)
{
    return m_runner.Add(strPath);
}

void CScriptMacroRunner::SelectMacro(CZavEditorDoc*, int)
{
    // A batch shows no preview.
}

BOOL CScriptMacroRunner::RunMacro(CZavEditorDoc* pDoc, int nPosition, CString& strError)
{
    CMacroSource* pMacro = m_runner.GetMacroAt(nPosition);
    if (!pMacro)
    {
        strError = L"no such macro entry";
        return FALSE;
    }
    CElementMacroRunner::RunContext ctx;
    ctx.pFile = pDoc ? pDoc->GetZavFile() : nullptr;
    ctx.pDialogs = m_pDialogs;
    // Nobody presses Esc in a batch: an end signal stops the macro.
    ctx.stopCheck = [] { return ZavTermSignal() != 0; };
    bool bChanged = false;
    const CElementMacroRunner::RunResult r =
        m_runner.Run(*pMacro, *m_pEngine, ctx, strError, bChanged);
    if (bChanged && pDoc)
        pDoc->SetModifiedFlag(TRUE);
    return r == CElementMacroRunner::kRan;
}

void CScriptMacroRunner::RemoveMacro(CZavEditorDoc*, int nPosition) { m_runner.Remove(nPosition); }
