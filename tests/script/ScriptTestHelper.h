// Helpers for the script engine's conformance tables: run a snippet and
// describe the global "r" (or the error) as one comparable text.
#pragma once

#include <string>

#include "script/ScriptEngine.h"

namespace scripttest
{

// "Integer:3", "Double:0.5", "String:ab", "Boolean:True", "Empty:", "Null:",
// "Variant():a|b" for a 1-D array, "Object:" or "Nothing:".
std::wstring Describe(const ScriptValue& v);

// Runs `code` in a fresh engine (plus optional host object) and returns
// Describe(r), or "#<number>" when AddCode fails, "#<n>@<line>:<column>"
// with withPlace.
std::wstring Run(const std::wstring& code, bool withPlace = false);
std::wstring RunIn(ScriptEngine& engine, const std::wstring& code, bool withPlace = false);

// Narrow text of a wide one for test failure messages.
std::string Narrow(const std::wstring& w);

struct Case
{
    const wchar_t* code;
    const wchar_t* expected;
};

} // namespace scripttest
