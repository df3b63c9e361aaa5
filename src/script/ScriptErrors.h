// ScriptErrors: the error record that the engine fills when a block fails,
// and the language's error numbers with their texts.
#pragma once

#include <string>

struct ScriptError
{
    long Number = 0;
    std::wstring Source;
    std::wstring Description;
    std::wstring Text; // the text of the line on which the error stands
    long Line = 0;     // 1-based line in the text given to AddCode
    long Column = 0;   // 0-based column of the failing statement or token
};

class ScriptErrors
{
public:
    // Raised when the step or time limit stops a run; On Error cannot trap it.
    static constexpr long kTimeout = 9001;
    // Raised when the host's stop check asks to end the run; untrappable too.
    static constexpr long kStopped = 9002;
    static constexpr const wchar_t* kRuntimeSource = L"VBScript runtime error";
    static constexpr const wchar_t* kCompileSource = L"VBScript compilation error";

    // The language's text for an error number; "Unknown runtime error" else.
    static const wchar_t* Text(long number);
};
