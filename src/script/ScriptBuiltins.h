// ScriptBuiltins: the language's built-in functions (Len, Mid, CInt,
// UBound, MsgBox, ...) and vb... constants, found by lower-case name.
#pragma once

#include <chrono>
#include <string>

#include "script/ScriptValue.h"

class ScriptDialogs;

struct ScriptBuiltinCall
{
    ScriptValue* args = nullptr; // not owned; count evaluated arguments
    int count = 0;
    wchar_t sep = L'.';               // the engine's decimal separator
    ScriptDialogs* dialogs = nullptr; // not owned, never null
    // When the run must end; null: no time limit. A long builtin looks at
    // it as it goes and ends with "Script timeout".
    const std::chrono::steady_clock::time_point* deadline = nullptr;
    ScriptValue result;
};

class ScriptBuiltins
{
public:
    using Fn = int (*)(ScriptBuiltinCall&); // 0 or a run-time error number
    struct Entry
    {
        const wchar_t* name; // lower case
        int minArgs;
        int maxArgs;
        Fn fn;
    };
    static int Find(const std::wstring& lower); // index or -1
    static const Entry& At(int index);
    static bool FindConstant(const std::wstring& lower, ScriptValue& out);
};
