// CElementMacroRunner: the macro list of one element window and the run of
// one macro against the window's element: the automation object "theApp"
// (made on the first run, kept for the window's life), one undo snapshot
// per run, the script handed to the script engine, and the error report
// with the line mapped back to the macro file. It holds no widget: the
// element window adds the pages and pictures around it, and a run without
// a window (the command-line batch) uses it as it is.
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <functional>
#include <memory>
#include <vector>

class CElementWindowCalls;
class CMacroAutomation;
class CMacroSource;
class CZavFile;
class ScriptDialogs;
class ScriptEngine;

class CElementMacroRunner
{
public:
    enum RunResult
    {
        kRan,         // the script ran to its end
        kScriptError, // a script error or a time-out; the report tells it
        kRefused,     // another run is under way: nothing ran
        kStopped      // the operator stopped the run (the stop check said so)
    };

    CElementMacroRunner();
    ~CElementMacroRunner();
    CElementMacroRunner(const CElementMacroRunner&) = delete;
    CElementMacroRunner& operator=(const CElementMacroRunner&) = delete;

    // path trimmed and upper-cased; 1 when appended, else minus the index
    // of the entry that holds it (0 for the head).
    int Add(const CString& strPath);
    // The entry at the index (-1 the last), or null.
    CMacroSource* GetMacroAt(int nIndex) const;
    // Deletes the entry; FALSE when there is none at the index.
    BOOL Remove(int nIndex);
    int GetCount() const { return static_cast<int>(m_macros.size()); }
    // A macro made for a path, not listed (a run by path).
    std::unique_ptr<CMacroSource> MakeMacro(const CString& strPath) const;

    bool IsRunning() const { return m_bMacroRunning != 0; }
    // The running flag that a window reads (while set, a run, a removal or
    // closing the window is refused).
    const int* GetRunningFlag() const { return &m_bMacroRunning; }

    struct RunContext
    {
        CZavFile* pFile = nullptr;              // the element; null: no document
        CElementWindowCalls* pWindow = nullptr; // the automation's window
        ScriptDialogs* pDialogs = nullptr;      // null: headless answers
        int nDeleteFlag = 0;                    // delete the objects of earlier runs
        std::function<bool()> stopCheck;        // asked during the run; empty: none
    };
    // Runs the macro in the engine; on kScriptError strReport holds the
    // error box text. bChanged tells whether the element changed.
    RunResult Run(CMacroSource& macro, ScriptEngine& engine, const RunContext& ctx,
                  CString& strReport, bool& bChanged);
    CMacroAutomation* GetAutomation() const { return m_pAutomation.get(); }

    // The body of the error report of a script error.
    static CString FormatError(const CString& strFile, long nLine, long nColumn, long nNumber,
                               const CString& strDescription, const CString& strSource,
                               const CString& strText);

private:
    void PrepareAutomation(CMacroSource& macro, const RunContext& ctx);
    CString BuildReport(const CMacroSource& macro, const ScriptEngine& engine,
                        const CString& strScript) const;

    std::vector<std::unique_ptr<CMacroSource>> m_macros;
    std::unique_ptr<CMacroAutomation> m_pAutomation;
    CString m_strGlobals;
    int m_bMacroRunning = 0;
};
