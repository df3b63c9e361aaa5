// CScriptMacroRunner: macro files through the script engine.
#include "app/CScriptMacroRunner.h"

#include "platform/CStringList.h"
#include "core/ZavLimits.h"
#include "script/ScriptEngine.h"
#include "zavfile/CZavFile.h"

#include <chrono>
#include <string>

int CScriptMacroRunner::AddMacro(CZavEditorDoc*, const CString& strPath)
{
    CString str = strPath;
    str.Trim();
    str.MakeUpper();
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        if (m_entries[i].Str() == str.Str())
            return -static_cast<int>(i);
    }
    m_entries.push_back(str);
    return 1;
}

int CScriptMacroRunner::Resolve(int nPosition) const
{
    if (nPosition == -1)
        return static_cast<int>(m_entries.size()) - 1;
    return nPosition < static_cast<int>(m_entries.size()) ? nPosition : -1;
}

void CScriptMacroRunner::SelectMacro(CZavEditorDoc*, int nPosition)
{
    m_nSelected = Resolve(nPosition);
}

BOOL CScriptMacroRunner::RunMacro(CZavEditorDoc*, int nPosition, CString& strError)
{
    const int n = Resolve(nPosition);
    if (n < 0)
    {
        strError = L"no such macro entry";
        return FALSE;
    }
    CStringList lines;
    if (!CZavFile::ReadFileLines(m_entries[n], lines, nullptr))
    {
        strError = m_entries[n] + L": the file cannot be read";
        return FALSE;
    }
    std::wstring text;
    for (POSITION pos = lines.GetHeadPosition(); pos;)
        text += lines.GetNext(pos).Str() + L"\n";
    ScriptEngine engine;
    engine.SetDialogs(m_pDialogs);
    // The limits of the editor INI (ZavLimits), so that no macro runs away.
    engine.SetMemoryBudget(ZavLimits::MacroMemoryBytes());
    engine.SetStepLimit(ZavLimits::MacroStepLimit());
    engine.SetTimeLimit(std::chrono::milliseconds(ZavLimits::MacroTimeLimitMs()));
    if (engine.AddCode(text))
        return TRUE;
    const ScriptError& e = engine.Error();
    strError.Format(L"%s: %s, line %li: %s", static_cast<LPCTSTR>(m_entries[n]), e.Source.c_str(),
                    e.Line, e.Description.c_str());
    return FALSE;
}

void CScriptMacroRunner::RemoveMacro(CZavEditorDoc*, int nPosition)
{
    const int n = Resolve(nPosition);
    if (n >= 0)
        m_entries.erase(m_entries.begin() + n);
}
