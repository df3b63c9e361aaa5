// ScriptEngine: the script control of the editor: Reset, AddObject, AddCode
// and the error record of the last failure. AddCode compiles a block and
// runs its top level synchronously; nothing thrown leaves the engine.
//
// Run limits: SetStepLimit (statements and loop turns per AddCode) and
// SetTimeLimit stop a runaway script with error 9001 "Script timeout",
// which On Error Resume Next does not trap. The time limit is checked every
// 1024 statements and after every megabyte of text that statements made or
// that builtins took or gave, so that long builtins cannot run far past it.
// The library sets neither by default; the editor's macro runner sets both.
// SetStopCheck gives a function that the engine calls as often as it looks
// at the clock; when it answers true the run ends with error 9002 "Script
// stopped", which On Error Resume Next does not trap either (the operator's
// Esc in the editor).
//
// Memory: the strings and arrays of a run may hold at most the memory
// budget (SetMemoryBudget; kDefaultMemoryBudget unless set); what would
// grow beyond it fails with error 7 "Out of memory", and so does an
// allocation that fails anywhere during a run, a host's included. The
// builtins that make long texts (String, Space, Replace, Join, Split, ...)
// are bounded by the budget, so that none runs long; they read their text
// arguments in place and ask the budget before a result is made. A block's
// text, tokens and tree are charged as well: a block too large for the
// budget fails to compile with 1001 "Out of memory".
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "script/ScriptDialogs.h"
#include "script/ScriptErrors.h"
#include "script/ScriptObject.h"
#include "script/ScriptValue.h"

class ScriptProgram;
class ScriptVm;
struct ScriptBlock;
struct ScriptParseError;

class ScriptEngine
{
public:
    ScriptEngine();
    ~ScriptEngine();
    ScriptEngine(const ScriptEngine&) = delete;
    ScriptEngine& operator=(const ScriptEngine&) = delete;

    // Drops every block, variable, procedure and added object.
    void Reset();
    // Adds a named object (not owned: it must outlive the session up to the
    // next Reset). With globalMembers its members are also global names.
    // False when the name is empty or taken.
    bool AddObject(const std::wstring& name, ScriptObject* object, bool globalMembers);
    // Compiles and runs one block. False on an error, then Error() tells it.
    bool AddCode(const std::wstring& text);
    const ScriptError& Error() const { return m_error; }

    // Calls a Sub or Function of the session (false and Error() on failure).
    bool Run(const std::wstring& name, std::vector<ScriptValue>& args, ScriptValue& result);
    // The value of a global variable or constant; false when there is none.
    bool GetGlobal(const std::wstring& name, ScriptValue& out) const;

    // Settings, kept over Reset.
    void SetDialogs(ScriptDialogs* dialogs);            // not owned; null: headless answers
    void SetStepLimit(uint64_t steps);                  // 0: no limit
    void SetTimeLimit(std::chrono::milliseconds limit); // 0: no limit
    void SetDecimalSeparator(wchar_t separator);        // of number texts; '.' by default
    void SetMemoryBudget(size_t bytes);                 // 0: no budget
    void SetStopCheck(std::function<bool()> stop);      // empty: none
    static constexpr size_t kDefaultMemoryBudget = size_t(512) << 20;

private:
    // Cuts, tokenizes and parses a block: 0 or the compile error's number.
    int Compile(const std::wstring& text, ScriptBlock& block, ScriptParseError& pe);
    void FillRuntimeError();
    // Runs one entry of the engine, turning anything thrown into error 7
    // (allocation failures) or 51 "Internal error".
    template <class F>
    bool Guarded(F run);

    std::unique_ptr<ScriptProgram> m_program;
    std::unique_ptr<ScriptVm> m_vm;
    ScriptHeadlessDialogs m_headless;
    ScriptDialogs* m_dialogs = nullptr; // not owned
    ScriptError m_error;
    const std::vector<std::wstring>* m_lines = nullptr; // lines of the block being run
};
