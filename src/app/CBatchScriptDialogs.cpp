// CBatchScriptDialogs: script prompts on standard error.
#include "app/CBatchScriptDialogs.h"

#include "platform/CString.h"

#include <cstdio>

namespace
{
// Makes the prompts of an unattended script visible: both overrides pass title and prompt to
// Print, which writes one UTF-8 entry to standard error, and then leave the answer to the headless
// base class.
void Print(const std::wstring& title, const std::wstring& prompt)
{
    const CString str = CString(L"[") + CString(title) + L"] " + CString(prompt);
    std::fprintf(stderr, "%s\n", str.ToUtf8().c_str());
    std::fflush(stderr);
}
} // namespace

int CBatchScriptDialogs::MsgBox(const std::wstring& prompt, int buttons, const std::wstring& title)
{
    Print(title, prompt);
    // The qualified call reaches the base version; without it the method would call itself.
    return ScriptHeadlessDialogs::MsgBox(prompt, buttons, title);
}

std::wstring CBatchScriptDialogs::InputBox(const std::wstring& prompt, const std::wstring& title,
                                           const std::wstring& defaultText, bool& cancelled)
{
    // Printed first, so the prompt is on record before the base class answers.
    Print(title, prompt);
    return ScriptHeadlessDialogs::InputBox(prompt, title, defaultText, cancelled);
}
