// CElementMacroRunner: the macro list and one run.
#include "view/CElementMacroRunner.h"

#include "core/ZavLimits.h"
#include "platform/Paths.h"

#include "view/CMacroAutomation.h"
#include "view/CMacroGuard.h"
#include "view/CMacroServices.h"
#include "view/CMacroSource.h"
#include "view/CViewText.h"
#include "view/ProgramText.h"

#include "script/ScriptEngine.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavSnapshot.h"

#include <chrono>
#include <string>
#include <vector>

namespace
{
// Keeps a list of macro sources and runs one of them at a time against an element. Run readies the
// shared automation object, resets and loads the script engine, pushes an undo snapshot and
// executes the built script. Afterwards it compares the element with that snapshot to tell whether
// anything changed. A script error goes through BuildReport, which translates the position in the
// combined script into a macro file and line before FormatError lays out the text. The running
// flag makes a nested run return at once.
constexpr int kTextErrorHeading = 21241;

CString ToC(const std::wstring& s) { return CString(s.c_str()); }

// The element differs from the newest undo snapshot.
bool ChangedSinceSnapshot(CZavFile* pFile)
{
    // Without a document or a snapshot there is nothing to compare with, which counts as
    // unchanged.
    if (!pFile || pFile->m_olUndo.IsEmpty())
        return false;
    const CZavSnapshot* pNewest = static_cast<CZavSnapshot*>(pFile->m_olUndo.GetTail());
    std::unique_ptr<CZavSnapshot> pNow(pFile->TakeSnapshot());
    return !(pNow->SameLines(*pNewest) && pNow->SameHeader(*pNewest));
}
// The carriage return counts as blank because the script is split at line feeds only, so a CRLF
// line keeps its "\r".
bool IsBlank(const std::wstring& s) { return s.find_first_not_of(L" \t\r") == std::wstring::npos; }

// A block left open is found at the end of the script, on the empty line
// after the last line feed, which lies in no file of the macro: name the
// last line that holds code instead, with its text.
void MoveOffTrailingBlankLines(const CString& strScript, long& nLine, long& nColumn,
                               std::wstring& strText)
{
    // Starting with one empty line makes a final line feed yield a last, empty entry, the very
    // line the engine may name.
    std::vector<std::wstring> lines(1);
    for (wchar_t c : strScript.Str())
    {
        if (c == L'\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    if (nLine < 1 || static_cast<size_t>(nLine) > lines.size())
        return;
    for (size_t i = static_cast<size_t>(nLine) - 1; i < lines.size(); ++i)
        if (!IsBlank(lines[i]))
            return; // not at the end of the script
    long nAt = nLine;
    while (nAt > 1 && IsBlank(lines[nAt - 1]))
        --nAt;
    std::wstring& strLast = lines[nAt - 1];
    if (IsBlank(strLast))
        return;
    if (!strLast.empty() && strLast.back() == L'\r')
        strLast.pop_back();
    nLine = nAt;
    nColumn = static_cast<long>(strLast.size());
    strText = strLast;
}
} // namespace

CElementMacroRunner::CElementMacroRunner() : m_strGlobals(CMacroServices::GetGlobalsPath()) {}

// Defined here, where the macro and automation types are complete, as the unique_ptr members need
// them to delete their objects.
CElementMacroRunner::~CElementMacroRunner() = default;

int CElementMacroRunner::Add(const CString& strPath)
{
    CString str = strPath;
    str.Trim();
    ZavUpperCaseWindowsPath(str);
    for (size_t i = 0; i < m_macros.size(); ++i)
    {
        // The comparison ignores case, and a path already listed makes no second macro: a match
        // with the third entry returns -2.
        if (m_macros[i]->GetPath().CompareNoCase(str) == 0)
            return -static_cast<int>(i);
    }
    m_macros.push_back(MakeMacro(str));
    return 1;
}

// The list keeps ownership. The pointer survives later additions, which move only the owning
// pointers, but not the removal of its entry. On an empty list -1 becomes -1 again and gives null.
CMacroSource* CElementMacroRunner::GetMacroAt(int nIndex) const
{
    if (nIndex == -1)
        nIndex = GetCount() - 1;
    if (nIndex < 0 || nIndex >= GetCount())
        return nullptr;
    return m_macros[static_cast<size_t>(nIndex)].get();
}

// Destroys the macro and moves later entries down by one, so indexes held by callers shift. The
// entry must not be the one a run is using, since Run works on a reference to it.
BOOL CElementMacroRunner::Remove(int nIndex)
{
    if (nIndex == -1)
        nIndex = GetCount() - 1;
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    m_macros.erase(m_macros.begin() + nIndex);
    return TRUE;
}

std::unique_ptr<CMacroSource> CElementMacroRunner::MakeMacro(const CString& strPath) const
{
    return CMacroServices::MakeMacro(strPath, m_strGlobals);
}

void CElementMacroRunner::PrepareAutomation(CMacroSource& macro, const RunContext& ctx)
{
    // Window and document are set only when the object is made, so one runner has to stay with one
    // window and element. The id, the deletion and the path below are repeated for each run.
    if (!m_pAutomation)
    {
        m_pAutomation = CMacroServices::MakeAutomation();
        m_pAutomation->SetParentWindow(ctx.pWindow);
        m_pAutomation->SetDocument(ctx.pFile);
    }
    m_pAutomation->SetMacroId(macro.GetId());
    m_pAutomation->RemoveMacroObjects(ctx.nDeleteFlag);
    m_pAutomation->SetMacroPath(macro.GetPath());
}

CElementMacroRunner::RunResult CElementMacroRunner::Run(CMacroSource& macro, ScriptEngine& engine,
                                                        const RunContext& ctx, CString& strReport,
                                                        bool& bChanged)
{
    bChanged = false;
    // Leaves before the engine, the automation object or the undo list is touched, so the run
    // under way keeps its state.
    if (m_bMacroRunning)
        return kRefused;
    PrepareAutomation(macro, ctx);
    engine.Reset();
    engine.AddObject(L"theApp", m_pAutomation->GetDispatch(), true);
    engine.SetDialogs(ctx.pDialogs);
    engine.SetMemoryBudget(ZavLimits::MacroMemoryBytes());
    engine.SetStepLimit(ZavLimits::MacroStepLimit());
    engine.SetTimeLimit(std::chrono::seconds(CMacroServices::GetTimeLimitSeconds()));
    engine.SetStopCheck(ctx.stopCheck);
    // Counted before the push, so that the end of the run can tell whether the push lengthened the
    // list.
    const int nUndoSteps = ctx.pFile ? ctx.pFile->GetUndoCount() : 0;
    if (ctx.pFile)
        ctx.pFile->PushUndo();
    bool bRan = false;
    CString strScript;
    {
        // The guard covers building and executing the script; its scope ends before the element is
        // compared with the snapshot.
        CMacroGuard guard(&m_bMacroRunning);
        // A script that cannot be built never reaches the engine. Its report names just the
        // macro's path, as there is no error position, and the result is kScriptError.
        if (!macro.BuildScript(strScript))
            strReport = CViewText::Get(kTextErrorHeading) + L":\r\n\r\n" + macro.GetPath();
        else if (!(bRan = engine.AddCode(strScript.Str())))
            strReport = BuildReport(macro, engine, strScript);
    }
    // The stop check belongs to this run's context, so the engine must not keep it for later.
    engine.SetStopCheck({});
    const bool bStopped = !bRan && engine.Error().Number == ScriptErrors::kStopped;
    bChanged = ChangedSinceSnapshot(ctx.pFile);
    // A run that changed nothing is no step to undo.
    if (!bChanged && ctx.pFile && ctx.pFile->GetUndoCount() > nUndoSteps)
        ctx.pFile->DropNewestUndo();
    // A stop also makes AddCode fail and so fills the report; it is emptied because the operator's
    // own stop is not an error to show.
    if (bStopped)
        strReport.Empty();
    return bRan ? kRan : bStopped ? kStopped : kScriptError;
}

CString CElementMacroRunner::BuildReport(const CMacroSource& macro, const ScriptEngine& engine,
                                         const CString& strScript) const
{
    const ScriptError& err = engine.Error();
    CString strFile;
    long nLine = err.Line;
    long nColumn = err.Column;
    std::wstring strText = err.Text;
    // This has to precede MapScriptLine: it works on line numbers of the whole built script, while
    // the mapping replaces nLine with a line of the macro's file.
    MoveOffTrailingBlankLines(strScript, nLine, nColumn, strText);
    macro.MapScriptLine(strFile, nLine);
    return CViewText::Get(kTextErrorHeading) + L":\r\n\r\n" +
           FormatError(strFile, nLine, nColumn, err.Number, ToC(err.Description), ToC(err.Source),
                       ToC(strText));
}

CString CElementMacroRunner::FormatError(const CString& strFile, long nLine, long nColumn,
                                         long nNumber, const CString& strDescription,
                                         const CString& strSource, const CString& strText)
{
    // The labels in the program's language, the layout as the format has it.
    CString str;
    // The casts hand plain character pointers to the variadic call. The translated labels are
    // temporaries that live until the statement ends, long enough for Format to read them.
    str.Format(L"%s(%ld, %ld)\r\n\r\n%s\t\t%ld\r\n\r\n%s\t%s\r\n\r\n%s\t\t%s\r\n\r\n%s\t\t%s",
               static_cast<LPCTSTR>(strFile), nLine, nColumn,
               static_cast<LPCTSTR>(ProgramText::TrC("Error-#:")), nNumber,
               static_cast<LPCTSTR>(ProgramText::TrC("Description:")),
               static_cast<LPCTSTR>(strDescription),
               static_cast<LPCTSTR>(ProgramText::TrC("Source:")), static_cast<LPCTSTR>(strSource),
               static_cast<LPCTSTR>(ProgramText::TrC("Text:")), static_cast<LPCTSTR>(strText));
    return str;
}
